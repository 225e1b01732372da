// Corrections of an order's intake fields, and the equipment pick that the
// frame carries though nothing opens it.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "repair/centre_dispatch/centre_dispatch.h"
#include "repair/centre_dispatch/centre_list.h"
#include "repair/centre_dispatch/centre_window.h"
#include "repair/order_numbering.h"

namespace repair {

using platform::Twips;

// Builds the two pickers through one lambda. The tree and button parameters are references to the
// window's pointers, so each call fills the members that the click handlers use later.
void frm报修派工::buildEquipmentPanels() {
    auto treePanel = [this](const char* name, const QString& title, platform::KeyedTree*& tree, const char* treeName,
                            QPushButton*& choose, const char* chooseName, QPushButton*& cancel,
                            const char* cancelName) {
        QFrame* panel = app::FloatingPanel(this, QString::fromUtf8(name));
        tree = app::named<platform::KeyedTree>(panel, QString::fromUtf8(treeName));
        choose = app::NewButton(panel, QString::fromUtf8(chooseName), QStringLiteral("选择"));
        cancel = app::NewButton(panel, QString::fromUtf8(cancelName), QStringLiteral("取消"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(choose);
        buttons->addWidget(cancel);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(2, 2, 2, 4);
        layout->addWidget(app::PanelTitleRow(panel, title));
        layout->addWidget(tree, 1);
        layout->addLayout(buttons);
        panel->resize(Twips::toPixelsX(5200), Twips::toPixelsY(5200));
        return panel;
    };
    Picture5 = treePanel("Picture5", QStringLiteral("报修设备"), TreeView2, "TreeView2", Command19, "Command19",
                         Command20, "Command20");
    Picture6 = treePanel("Picture6", QStringLiteral("套内设备选择"), TreeView3, "TreeView3", Command21, "Command21",
                         Command22, "Command22");
    // TreeView2_NodeClick enables it once a fitting node is clicked. Command21 needs no such
    // start, since its handler copes with an empty selection.
    Command19->setEnabled(false);
}

void frm报修派工::Command23_Click() {
    // The check reads the visible texts, while the write below takes location, level and category
    // from remembered_. An emptied box is therefore refused and set back to its remembered item
    // before the message appears.
    if (const auto refusal = CheckCorrections(Combo6->currentText(), Combo7->currentText(), Combo8->currentText())) {
        // The box takes back its remembered item.
        if (auto* box = findChild<QComboBox*>(refusal->focus); box && rememberedOf(box))
            box->setCurrentText(*rememberedOf(box));
        refused(refusal);
        return;
    }
    // Combo5 without a chosen item gives an empty manner, which SaveCorrections stores as Null.
    const Correction correction{Combo1->currentText(), Combo5->currentIndex() < 0 ? QString() : Combo5->currentText(),
                                remembered_.location, remembered_.level, remembered_.category};
    const db::Result<int> changed = SaveCorrections(order_.number, correction);
    if (!changed) {
        app::ShowSystemError(changed.error());
        return;
    }
    // No row changed: the list, the boxes and the unsaved mark stay as they were.
    if (*changed == 0) {
        app::Inform(OrderTakenMessage(order_.number));
        return;
    }
    // The list is patched in place, without a reload. Source and manner share one cell, as in
    // "微信报修 微信"; an order that is not in the list has no row to patch.
    if (const int row = listRowOfOrder(); row >= 1) {
        MSFlexGrid1->setTextMatrix(row, kCentreSource, correction.source + QLatin1Char(' ') + correction.manner);
        MSFlexGrid1->setTextMatrix(row, kCentreLocation, correction.location);
        MSFlexGrid1->setTextMatrix(row, kCentreLevel, correction.level);
    }
    // A text typed that names no item is not stored: the boxes show what is.
    for (QComboBox* box : {Combo6, Combo7, Combo8})
        if (box->currentText() != *rememberedOf(box))
            box->setCurrentText(*rememberedOf(box));
    // Marked after the boxes were set back, so the state taken as saved is the stored one. Until
    // then Command12_Click refuses to dispatch.
    savedCorrections_.markSaved();
    app::Inform(QStringLiteral("修改信息已保存!"));
}

// The tree and the contractors by node are emptied and filled together, because
// PickPublicEquipment reads both.
void frm报修派工::设备列表() {
    TreeView2->clear();
    EquipmentNodeContractors_.clear();
    LoadEquipmentTree(TreeView2, app::Login().CurrentDeptCode, EquipmentNodeContractors_);
}

// A key such as "S12" enables the choice; a key with another first letter disables it again.
void frm报修派工::TreeView2_NodeClick(const QString& key) { Command19->setEnabled(key.startsWith(QLatin1Char('S'))); }

void frm报修派工::Command19_Click() {
    // Without a pick the panel stays open and the boxes keep their texts.
    const auto pick = PickPublicEquipment(*TreeView2, TreeView2->selectedKey(), EquipmentNodeContractors_);
    if (!pick)
        return;
    Text1[7]->setText(pick->name);
    equipmentKey_ = pick->key;
    Text1[8]->setText(pick->maintainer);
    Picture5->hide();
}

void frm报修派工::Command21_Click() {
    const QString key = TreeView3->selectedKey();
    if (!key.isEmpty()) {
        const QString text = TreeView3->text(key);
        const qsizetype mark = text.indexOf(QLatin1Char('<'));
        // Cuts the text two characters before the "<": in "ABCDE  <X>" the mark is at 7 and
        // "ABCDE" remains. The lower bound of 0 matters because left() with a negative length
        // returns the whole string.
        Text1[7]->setText(mark < 0 ? text : text.left(std::max<qsizetype>(0, mark - 2)));
        Text1[8]->setText(suiteContractors_.value(key));
        // The contractor is looked up by the full key, but the key kept has lost its first
        // character: "T15" is kept as "15".
        equipmentKey_ = key.mid(1);
    }
    Picture6->hide();
}

}  // namespace repair
