/*
 * Checks a label text against the code page before encoding it; each failure shows its own message
 * and gives an empty optional.
 */
#include "output/qr_label.h"

#include "app/prompts.h"
#include "output/qr_code.h"
#include "platform/msg_box.h"
#include "platform/text_codec.h"

namespace output {

std::optional<QImage> LabelSymbol(clsQRCode& encoder, const QString& text) {
    if (const QString refused = platform::Gbk::unencodable(text); !refused.isEmpty()) {
        platform::MsgBox::information(QStringLiteral("标签内容中有二维码无法表示的字符：%1\n请修改后再生成标签。").arg(refused));
        return std::nullopt;
    }
    QImage symbol = encoder.EncodeLabel(text);
    // EncodeLabel picks the smallest version that fits, so a null image means the text is too
    // long.
    if (symbol.isNull()) {
        app::ShowSystemError({QStringLiteral("481"), QStringLiteral("标签内容超出二维码的容量")});
        return std::nullopt;
    }
    return symbol;
}

}  // namespace output
