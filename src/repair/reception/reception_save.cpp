// Saving the entry panel: a new report, or the changes to an opened order.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/codes.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "repair/order_numbering.h"
#include "repair/orders/order_entry.h"
#include "repair/reception/reception_window.h"
#include "repair/report_source_rule.h"

namespace repair {

namespace {

// The text of a box that takes only its own items: empty while none is chosen.
QString chosenText(const QComboBox* box) { return box->currentIndex() >= 0 ? box->currentText() : QString(); }

}  // namespace

// Collects the boxes, keys and worker choice into one value. Boxes read through chosenText give an
// empty text unless an item is chosen; Combo6, Combo7 and Combo8 are taken as written.
OrderEntry frm报修接待::entryValues() const {
    OrderEntry e;
    e.报修来源 = chosenText(Combo4);
    e.报修方式 = chosenText(Combo5);
    e.地址 = entryText(1);
    e.室ID = addressKey_;
    e.报修人 = entryText(2);
    e.reporterKey = reporterKey_;
    e.联系电话 = entryText(3);
    e.报修时间 = entryText(8);
    e.预约时间 = entryText(9);
    e.报修内容 = entryText(10);
    e.报修部位 = Combo7->currentText();
    e.维修项目 = chosenText(Combo1);
    e.维修等级 = Combo6->currentText();
    // The grade may be free text, so the entry also says whether it is one of the listed grades.
    e.gradeListed = Combo6->findText(Combo6->currentText()) >= 0;
    e.报修类别 = chosenText(Combo2);
    e.预约时段 = chosenText(Combo11);
    e.接待人 = Combo8->currentText();
    e.设备名称 = entryText(6);
    e.设备ID = equipmentKey_;
    e.维修单位 = entryText(7);
    e.保修 = Check4->isChecked();
    e.费用自理 = Check5->isChecked();
    e.上级派工 = Check7->isChecked();
    e.workerNames = Text8->text();
    e.维修人 = workerChoice_.workers;
    // The office the entry shows, whatever the address panel was left on.
    const QString office = Combo10->currentIndex() >= 0 ? app::CodeOf(Combo10->currentText()) : QString();
    // The code is looked up among the loaded offices to get the commercial flag with it. Without a
    // match both office fields keep the defaults of OrderEntry.
    for (const OfficeEntry& entry : OfficeEntries_)
        if (!office.isEmpty() && entry.OfficeCode == office) {
            e.管理处 = entry.OfficeCode;
            e.commercialOffice = entry.commercial;
            break;
        }
    return e;
}

void frm报修接待::showMannerToSave() {
    // The manner forced by the source stays in its box even when a later check refuses.
    const QString manner = ReportSourceMannerRule::MannerToSave(chosenText(Combo4), chosenText(Combo5));
    if (manner != chosenText(Combo5)) {
        const QSignalBlocker quiet(Combo5);
        Combo5->setCurrentIndex(Combo5->findText(manner));
    }
}

// Returns true when the caller has to stop. The box to correct is found by its object name; if
// there is none, only the focus move is dropped.
bool frm报修接待::refused(const std::optional<Refusal>& refusal) {
    if (!refusal)
        return false;
    platform::MsgBox::information(refusal->message, refusal->title);
    if (auto* focus = findChild<QWidget*>(refusal->focus))
        focus->setFocus();
    return true;
}

void frm报修接待::Command29_Click() {
    if (addMode_.on())
        SaveNewOrder();
    else
        SaveOrderChanges();
}

// Nothing in the list or the records of the shown order changes until the save has succeeded, so
// after a refusal or an error the user can correct the entry and save again in add mode.
void frm报修接待::SaveNewOrder() {
    const OrderEntry entry = entryValues();
    showMannerToSave();
    if (refused(CheckNewOrder(entry)))
        return;
    const auto saved = repair::SaveNewOrder(entry, app::Login());
    if (!saved) {
        app::ShowSystemErrorNoBlank(saved.error());
        return;
    }
    Text7[0]->setText(saved->number);
    // From here on the panel shows a saved order: these records let the next save, the pictures
    // and the print find it.
    openedOrder_ = ReceivedOrder{saved->number, entry.上级派工};
    panelOrder_ = PanelOrder{saved->id, saved->number};
    panelOffice_ = entry.管理处;
    // The new order heads the list.
    MSFlexGrid1->setRedraw(false);
    // A list with only its heading grows to two rows; otherwise a blank row is inserted at 1 and
    // the others move down.
    if (MSFlexGrid1->rows() < 2)
        MSFlexGrid1->setRows(2);
    else
        MSFlexGrid1->addItem(QString(), 1);
    // The insertion shifted the rows, so column 0 is counted anew: the former row 1 now reads 2.
    for (int row = 1; row < MSFlexGrid1->rows(); ++row)
        MSFlexGrid1->setTextMatrix(row, 0, QString::number(row));
    MSFlexGrid1->setRow(1);
    rewriteListRow(1, saved->id);
    MSFlexGrid1->setRedraw(true);
    markEntrySaved();
    lockOffice(true);
    app::Inform(NewOrderSavedMessage(saved->number));
    Picture10->setEnabled(true);
    // Left only after the save, so that the next Command29 goes to SaveOrderChanges and does not
    // create a second order.
    addMode_.leave();
}

void frm报修接待::SaveOrderChanges() {
    // Runs first, so that both readings of the entry below take the manner the source demands.
    showMannerToSave();
    if (refused(CheckOrderChanges(entryValues())))
        return;
    const auto changed = repair::SaveOrderChanges(openedOrder_, entryValues());
    if (!changed) {
        app::ShowSystemErrorNoBlank(changed.error());
        return;
    }
    // No row changed means the order was no longer as it had been opened. The entry is not marked
    // as saved and the user's changes stay in the boxes.
    if (*changed == 0) {
        app::Inform(OrderTakenMessage(openedOrder_.number));
        return;
    }
    // The stored flag follows the save, because the next one is again made against openedOrder_.
    openedOrder_.上级派工 = Check7->isChecked();
    markEntrySaved();
    const int row = MSFlexGrid1->row();
    // The current row may have moved to another order since this one was opened, so its number is
    // compared before the row is rewritten. The last column holds the ID.
    if (row >= 1 && MSFlexGrid1->textMatrix(row, 2) == openedOrder_.number)
        rewriteListRow(row, MSFlexGrid1->textMatrix(row, MSFlexGrid1->cols() - 1).toLongLong());
    app::Inform(OrderSavedMessage(openedOrder_.number));
}

}  // namespace repair
