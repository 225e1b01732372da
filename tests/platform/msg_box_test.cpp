// Real message boxes, as the user sees them (no script installed).
#include "platform/msg_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/fonts.h"
#include "support/drawn_faces.h"
#include "support/scripted_messages.h"

namespace {

using platform::MsgBox;

struct ShownBox {
    QString title;
    QString text;
    int width = 0;
    QString textFaces;    // the fonts drawing the text
    QString buttonFaces;  // and the caption of its button
};

// Shows a real box and reads it while it is open, then presses its default button.
ShownBox showAndRead(const QString& text, const QString& title) {
    ShownBox shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.title = box->windowTitle();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown.text = testsupport::readAs(label->text(), label->textFormat());
            shown.textFaces = testsupport::familiesDrawing(shown.text, label->font());
        }
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            shown.buttonFaces = testsupport::familiesDrawing(ok->text() + QStringLiteral("OK 1"), ok->font());
        shown.width = box->width();
        box->accept();
    });
    MsgBox::information(text, title);
    return shown;
}

// The title bar holds the title, in bold on most desktops, beside the window's
// icon and three buttons, each at least as wide as the bar's font is high.
int widthForTitle(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * metrics.height();
}

TEST(MsgBox, AShortTextLeavesRoomForTheWholeTitle) {
    const struct {
        const char* text;
        const char* title;
    } cases[] = {
        {"保存成功！", "维修服务任务单打印及派工确认提示"},
        {"OK", "Repair order dispatch confirmation"},
        {"已销单", ""},  // the program's own title
    };
    for (const auto& c : cases) {
        const ShownBox shown = showAndRead(QString::fromUtf8(c.text), QString::fromUtf8(c.title));
        const QString title = *c.title ? QString::fromUtf8(c.title) : platform::programTitle();
        ASSERT_EQ(shown.title, title);
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text));
        EXPECT_GE(shown.width, widthForTitle(title)) << c.title;
    }
}

// A box draws its Latin letters, digits and Chinese from one face, as the
// windows do, not the Latin from one font and the Chinese from another.
TEST(MsgBox, DrawsLatinDigitsAndChineseFromOneFace) {
    const ShownBox shown = showAndRead(QStringLiteral("Cuihu Property 2026年12月 维修单 00000123 已保存"),
                                       QStringLiteral("提示"));
    EXPECT_EQ(shown.textFaces, platform::PackagedFamily(platform::kDesktopFaceName).toLower());
    EXPECT_EQ(shown.buttonFaces, platform::PackagedFamily(platform::kDesktopFaceName).toLower());
}

// Names and notes come from users: whatever looks like a tag in them is text
// too, and a picture it names is not loaded.
TEST(MsgBox, ShowsTheWholeTextAsTyped) {
    for (const char* text : {"确认删除 曳引绳'; DROP TABLE x;--<script>alert(1)</script> 备品备件吗？",
                             "巡检标签<b>", "<i>斜体</i>建筑", "<img src=\"file:///etc/hosts\">图纸"}) {
        const ShownBox shown = showAndRead(QString::fromUtf8(text), QStringLiteral("提示"));
        EXPECT_EQ(shown.text.toStdString(), text);
    }
}

}  // namespace
