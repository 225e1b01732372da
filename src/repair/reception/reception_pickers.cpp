// The lists of the entry panel and the pickers that drop down under its
// boxes: the office and its address tree, the report source and manner, the
// public and own equipment, the repair items.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "app/codes.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "repair/reception/reception_window.h"
#include "repair/report_source_rule.h"

namespace repair {

using platform::Twips;

// Fills the lists that do not depend on the chosen office; Combo3 and the address tree are loaded
// by Combo10_Click and Combo3_Click.
void frm报修接待::loadEntryLists() {
    // The icons are made once and kept. They must exist before the first tree is loaded, because
    // the tree loaders take them.
    if (images_.isEmpty())
        images_ = {style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon),
                   style()->standardIcon(QStyle::SP_FileLinkIcon), style()->standardIcon(QStyle::SP_FileIcon)};
    LoadFixedLists(Combo11, Combo4, Combo5, Combo6);
    {
        const platform::WaitCursor wait;
        LoadRepairItemCategories(TreeView4, images_);
    }
    LoadCommonContents(List2);
    LoadRepairCategories(Combo2);
    LoadRepairParts(Combo7);
    // EquipmentMaintainers_ is handed over together with the tree; TreeView2_NodeClick later needs
    // it to find the maintainer of the picked node.
    LoadEquipmentTree(TreeView2, app::Login().CurrentDeptCode, EquipmentMaintainers_, images_);
}

void frm报修接待::LoadAreaDispatchers() {
    // The qualifier is needed: without it the name would resolve to this member, which hides the
    // free function.
    const auto tag = repair::LoadAreaDispatchers(Combo8, Combo13, AreaCodes_);
    if (!tag) {
        app::ShowSystemError(tag.error());
        return;
    }
    // An empty tag leaves dispatcher_ at its former value.
    if (!tag->isEmpty())
        dispatcher_ = *tag;
}

// Compares codes, not item texts, and takes the first match; an empty or unlisted code ends at -1,
// no choice. The signals stay blocked because Combo10_Click and Combo3_Click each set the other's
// box through here and would otherwise set each other off.
void frm报修接待::showOffice(QComboBox* box, const QString& code) {
    int at = -1;
    for (int i = 0; i < box->count() && at < 0 && !code.isEmpty(); ++i)
        if (app::CodeOf(box->itemText(i)) == code)
            at = i;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(at);
}

void frm报修接待::Combo10_Click() {
    // Combo3 and OfficeEntries_ are filled together: Combo3_Click uses the position in the box as
    // the index into the entries, so neither may be changed alone.
    LoadOfficeList(Combo3, OfficeEntries_, app::Login().CurrentStaffNo, AreaCodes_);
    // The address panel opens on the office the entry shows, not on its list's first.
    showOffice(Combo3, Combo10->currentIndex() >= 0 ? app::CodeOf(Combo10->currentText()) : QString());
    // Called directly, since showOffice raised no signal and the tree would still show the former
    // office.
    Combo3_Click();
}

void frm报修接待::Combo3_Click() {
    const int at = Combo3->currentIndex();
    // Without a valid office there are no addresses to offer, so the tree, the label and the keys
    // go; Combo10 is left as it is.
    if (at < 0 || at >= OfficeEntries_.size()) {
        TreeView1->clear();
        Label8[1]->clear();
        clearAddressKeys();
        return;
    }
    const platform::WaitCursor wait;
    // A reference into OfficeEntries_, used to the end of the method. It holds because showOffice
    // does not set off Combo10_Click, which would refill the list.
    const OfficeEntry& office = OfficeEntries_[at];
    commercialAddresses_ = office.commercial;
    LoadAddressTree(TreeView1, office.OfficeCode, office.commercial, ShopUnitEntries_, images_);
    Label8[1]->setText(Combo3->currentText());
    // The entry shows the office whose addresses the panel offers: a new
    // report is saved under it, and an address picked under another is not its.
    showOffice(Combo10, office.OfficeCode);
    // Keys survive a click on the office they belong to: taken under 01, they stay when 01 is
    // chosen again and go when 02 is chosen.
    if (office.OfficeCode != addressOffice_)
        clearAddressKeys();
}

// Both boxes are locked together because a choice in either one moves the other.
void frm报修接待::lockOffice(bool locked) {
    Combo10->setEnabled(!locked);
    Combo3->setEnabled(!locked);
}

// Drops the keys and their office as one unit, while the address, reporter and phone boxes keep
// their text. Code that loads an order has to call this first and set its own keys and house kind
// afterwards.
void frm报修接待::clearAddressKeys() {
    addressKey_.clear();
    reporterKey_.clear();
    addressOffice_.clear();
    // The house kind is the picked room's: it goes with the room.
    Label8[2]->clear();
}

void frm报修接待::Combo4_Click() {
    const QString source = Combo4->currentText();
    if (ReportSourceMannerRule::ClearsReporter(source, addMode_.on())) {
        // Address, reporter and phone go together with their keys, so that no key outlasts the
        // text it stood for.
        for (int i : {1, 2, 3})
            Text7[i]->clear();
        clearAddressKeys();
        Picture3->hide();
    }
    // Both parts of the answer are optional: a missing one leaves that side of Combo5 as it is.
    // The signals are blocked so that this change does not count as the user's choice.
    const ReportSourceMannerRule::MannerBox box = ReportSourceMannerRule::OnSource(source);
    const QSignalBlocker quiet(Combo5);
    if (box.enabled)
        Combo5->setEnabled(*box.enabled);
    if (box.manner)
        Combo5->setCurrentIndex(Combo5->findText(*box.manner));
}

void frm报修接待::Combo5_Click() {
    // The rule returns the manner that may stand for this source. When it equals the chosen one
    // nothing is touched; otherwise the box is put back silently.
    const QString manner = ReportSourceMannerRule::OnManner(Combo4->currentText(), Combo5->currentText());
    if (manner != Combo5->currentText()) {
        const QSignalBlocker quiet(Combo5);
        Combo5->setCurrentIndex(Combo5->findText(manner));
    }
}

void frm报修接待::Combo7_Click() {
    const bool other = OtherLocationEditable(Combo7->currentText());
    // Only the "other" location takes free text. Text already in the box is not erased when the
    // location changes, just locked.
    Text7[4]->setReadOnly(!other);
    if (other)
        Text7[4]->setFocus();
}

// Places the panel under the box in window coordinates. Right-aligned, a box at x 400 of width 200
// and a panel of width 300 give 400 + 200 - 300 = 300, so the right edges meet.
void frm报修接待::dropBelow(QFrame* panel, QWidget* box, bool leftAligned) {
    const QPoint at = box->mapTo(this, QPoint(0, box->height()));
    const int left = leftAligned ? at.x() + Twips::toPixelsX(30) : at.x() + box->width() - panel->width();
    // In a window 800 wide a panel of 300 may start at 0 to 500. The inner max matters when the
    // panel is larger than the window: std::clamp requires that the upper bound is not below the
    // lower.
    panel->move(std::clamp(left, 0, std::max(0, width() - panel->width())),
                std::clamp(at.y() + Twips::toPixelsY(30), 0, std::max(0, height() - panel->height())));
    panel->raise();
}

void frm报修接待::Command23_Click() {
    // Without a source the address panel does not open. With one, each click turns it on or off.
    if (Combo4->currentText().isEmpty())
        return;
    dropBelow(Picture3, Text7[1]);
    // The panel sits at the box's left edge, not 30 twips in.
    Picture3->move(Text7[1]->mapTo(this, QPoint(0, 0)).x(), Picture3->y());
    Picture3->setVisible(!Picture3->isVisible());
    Picture3->raise();
}

void frm报修接待::TreeView1_NodeClick(const QString& key) {
    // The tree is disabled while its click is handled, so that a further click cannot start a
    // second load. It is enabled again before the first return.
    TreeView1->setEnabled(false);
    // The lambda ends the wait cursor with the call, before the boxes are filled.
    const auto click = [&] {
        const platform::WaitCursor wait;
        return AddressNodeClick(TreeView1, key, commercialAddresses_, ShopUnitEntries_, images_);
    }();
    TreeView1->setEnabled(true);
    if (!click)
        return;
    switch (click->kind) {
    case AddressClick::Nothing:
    case AddressClick::RoomsAdded: return;
    case AddressClick::KeysCleared: clearAddressKeys(); return;
    case AddressClick::Picked: {
        const AddressPick& pick = click->pick;
        Text7[1]->setText(pick.address);
        addressKey_ = pick.addressKey;
        // value() yields an empty entry for an index outside the list, so the office is then empty
        // instead of the read going out of range.
        addressOffice_ = OfficeEntries_.value(Combo3->currentIndex()).OfficeCode;
        Text7[2]->setText(pick.reporter);
        reporterKey_ = pick.reporterKey;
        Text7[3]->setText(pick.phone);
        // A pick without a house kind leaves the label as it was.
        if (pick.houseKind)
            Label8[2]->setText(*pick.houseKind);
        // The focus moves on before the panel with the tree is hidden; otherwise Qt would pass it
        // to a widget of its own choice.
        Text7[3]->setFocus();
        Picture3->hide();
        return;
    }
    }
}

void frm报修接待::Command25_Click() {
    switch (EquipmentPanelFor(Combo7->currentText())) {
    case EquipmentPanel::None: return;
    case EquipmentPanel::Public:
        dropBelow(Picture5, Text7[6]);
        Picture5->show();
        Picture6->hide();
        return;
    case EquipmentPanel::Own: {
        dropBelow(Picture6, Text7[6]);
        Picture5->hide();
        // Own equipment is looked up by the reporter's key, so the panel stays as it is until a
        // reporter is known.
        if (reporterKey_.isEmpty())
            return;
        if (Picture6->isVisible()) {
            Picture6->hide();
            return;
        }
        const auto items = OwnEquipmentOf(reporterKey_);
        if (!items) {
            app::ShowSystemError(items.error());
            return;
        }
        // Replaced only after a successful read. The tree is built from this list, and
        // TreeView3_NodeClick searches it again by key.
        ownEquipment_ = *items;
        FillOwnEquipment(TreeView3, ownEquipment_, images_);
        Picture6->show();
        return;
    }
    }
}

// Name, key and maintainer are set together, since the key is saved beside the visible name. A
// node that is no equipment changes nothing and leaves the panel open.
void frm报修接待::TreeView2_NodeClick(const QString& key) {
    const auto pick = PickPublicEquipment(*TreeView2, key, EquipmentMaintainers_);
    if (!pick)
        return;
    Text7[6]->setText(pick->name);
    equipmentKey_ = pick->key;
    Text7[7]->setText(pick->maintainer);
    Picture5->hide();
}

// Looks the key up in the list the tree was filled from; a key without a match changes nothing.
void frm报修接待::TreeView3_NodeClick(const QString& key) {
    for (const OwnEquipment& item : ownEquipment_)
        if (item.key == key) {
            const EquipmentPick pick = PickOwnEquipment(item);
            Text7[6]->setText(pick.name);
            equipmentKey_ = pick.key;
            Text7[7]->setText(pick.maintainer);
            Picture6->hide();
            Text7[6]->setFocus();
            return;
        }
}

void frm报修接待::Command24_Click() {
    dropBelow(Picture8, Text7[5]);
    Picture8->setVisible(!Picture8->isVisible());
    Picture8->raise();
}

void frm报修接待::TreeView4_NodeClick(const QString& key) {
    // A node that yields no repair item leaves the box and the open panel alone, so the user can
    // go on choosing.
    if (const auto item = PickRepairItem(*TreeView4, key)) {
        setEntryText(5, *item);
        Picture8->hide();
    }
}

}  // namespace repair
