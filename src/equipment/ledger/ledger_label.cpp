// 设备台账: the QR inspection label of the selected node.
#include <QLineEdit>

#include "app/prompts.h"
#include "equipment/ledger/item_store.h"
#include "equipment/ledger/label_panel.h"
#include "equipment/ledger/label_rules.h"
#include "equipment/ledger/ledger_tree.h"
#include "equipment/ledger/ledger_window.h"
#include "output/qr_code.h"
#include "output/qr_label.h"
#include "platform/tree_view.h"

namespace equipment {

void frm设备台账::Command8_Click() {
    const QString key = TreeView1->selectedKey();
    if (key.isEmpty()) {
        app::ShowSystemError({QStringLiteral("91"), QStringLiteral("没有选中设备节点")});
        return;
    }
    if (key == kLedgerRoot)
        return;
    const QString nodeText = TreeView1->text(key);
    // The key holds the code whole; the text is cut at its blanks.
    const QString code = key.mid(1);
    const db::Result<QList<LabelItem>> items = ReadLabelItems(code);
    if (!items) {
        app::ShowSystemError(items.error());
        return;
    }
    const db::Result<QString> place = ReadPlace(code);
    if (!place) {
        app::ShowSystemError(place.error());
        return;
    }
    if (!encoder_)
        encoder_ = std::make_unique<output::clsQRCode>();
    // Checked before anything is drawn: the last label stays as it was.
    const std::optional<QImage> symbol = output::LabelSymbol(*encoder_, InspectionLabelText(Text3->text(), code, nodeText, *items));
    if (!symbol)
        return;
    Picture10->move((width() - Picture10->width()) / 2, (height() - Picture10->height()) / 2);
    Picture10->show();
    Picture10->raise();
    Picture10->drawLabel(*symbol, LabelCodeLine(nodeText), LabelPlaceLine(*place));
}

}  // namespace equipment
