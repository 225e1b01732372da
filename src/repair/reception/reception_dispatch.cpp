// The dispatch strip of the entry panel: choosing the workers, the office's
// own dispatch, the hand-over to the repair centre and voiding.
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "repair/order_numbering.h"
#include "repair/orders/order_list.h"
#include "repair/reception/reception_window.h"

namespace repair {

using platform::MsgBox;
using platform::Twips;

void frm报修接待::buildWorkerChoice() {
    Picture11 = app::named<QFrame>(this, QStringLiteral("Picture11"));
    app::SetUpFloatingPanel(Picture11);
    List3 = app::named<QListWidget>(Picture11, QStringLiteral("List3"));
    // In this mode each click toggles one worker, so several can be chosen without holding a key.
    List3->setSelectionMode(QAbstractItemView::MultiSelection);
    Command1 = app::NewButton(Picture11, QStringLiteral("Command1"), QStringLiteral("确定"));
    Command3 = app::NewButton(Picture11, QStringLiteral("Command3"), QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(Picture11);
    layout->setContentsMargins(2, 2, 2, 4);
    layout->addWidget(List3, 1);
    layout->addLayout(buttons);
    Picture11->resize(Twips::toPixelsX(4200), Twips::toPixelsY(3000));
}

void frm报修接待::Command35_Click() {
    // The category is the part of the entry before the first blank; with no entry selected it is
    // empty.
    const QString category = Combo2->currentIndex() >= 0 ? Combo2->currentText().section(QLatin1Char(' '), 0, 0)
                                                         : QString();
    const auto choices = LoadWorkerChoices(panelOffice_, category, entryText(7), {AreaCodes_});
    // Emptied before the result is checked: after a failed read the old names are gone and the
    // panel keeps its visibility.
    List3->clear();
    if (!choices) {
        app::ShowSystemError(choices.error());
        return;
    }
    List3->addItems(choices->entries);
    dropBelow(Picture11, Text8);
    // A second click on the button closes the panel. The list is read afresh on each click, so
    // earlier selections in it are lost.
    Picture11->setVisible(!Picture11->isVisible());
    Picture11->raise();
}

void frm报修接待::Command1_Click() {
    QStringList chosen;
    for (int i = 0; i < List3->count(); ++i)
        if (List3->item(i)->isSelected())
            chosen << List3->item(i)->text();
    // The choice is kept beside the displayed names because dispatching uses both: CheckDispatch
    // looks at the text of Text8, while the order is written from workerChoice_.
    workerChoice_ = TakeWorkerChoice(chosen);
    Text8->setText(workerChoice_.names);
    Picture11->hide();
}

// Common ending of dispatch and hand-over. `changed` holds an error or the number of orders
// changed, and the buttons are switched off only when that number is not zero.
void frm报修接待::orderMovedOn(const db::Result<int>& changed) {
    if (!changed) {
        app::ShowSystemError(changed.error());
        return;
    }
    if (*changed == 0) {
        app::Inform(OrderTakenMessage(panelOrder_.number));
        return;
    }
    const int row = MSFlexGrid1->row();
    // The selected row may show another order than the panel does, or be the heading row 0, so the
    // number is compared before the row is rewritten.
    if (row >= 1 && MSFlexGrid1->textMatrix(row, kColNumber) == panelOrder_.number)
        rewriteListRow(row, panelOrder_.id);
    for (QPushButton* b : {Command29, Command37, Command38})
        b->setEnabled(false);
}

// Takes the present content as the saved state. The equipment key is compared by value and needs
// its own copy beside the two trackers.
void frm报修接待::markEntrySaved() {
    savedEntry_.markSaved();
    savedAppointment_.markSaved();
    savedEquipmentKey_ = equipmentKey_;
}

// Shows the message itself when it returns true, so callers only have to stop.
bool frm报修接待::entryUnsaved() {
    // A dispatched or handed-over order takes no more changes: what was
    // typed or picked into it and not yet saved would be lost.
    const bool edited = savedEntry_.any() || savedEquipmentKey_ != equipmentKey_;
    if (redispatching_) {
        // A re-dispatch writes the workers and the appointment, and the
        // panel offers no save for the rest.
        if (!edited)
            return false;
        app::Inform(QStringLiteral("任务单已修改，重新派工不保存预约时间以外的修改，请重新打开任务单!"));
        return true;
    }
    // Appointment changes count only here, for a first dispatch or a hand-over. The re-dispatch
    // branch above lets them pass because it writes them itself.
    if (!edited && !savedAppointment_.any())
        return false;
    app::Inform(QStringLiteral("任务单已修改，请先保存任务单"));
    return true;
}

void frm报修接待::Command37_Click() {
    if (entryUnsaved())
        return;
    // The checks run before the question, so the user is not asked to confirm a dispatch that
    // would be refused.
    if (refused(CheckDispatch(Combo13->currentText(), Text8->text())))
        return;
    if (!MsgBox::question(DispatchQuestion(panelOrder_.number), app::kPromptTitle, platform::MsgIcon::Exclamation))
        return;
    if (redispatching_) {
        RedispatchPanelOrder();
        return;
    }
    // Empty pieces are skipped, so "01,,02" gives the two codes 01 and 02.
    const Dispatch dispatch{workerChoice_, dispatcher_, entryText(7),
                            AreaCodeList_.split(QLatin1Char(','), Qt::SkipEmptyParts)};
    orderMovedOn(DispatchOrder(panelOrder_, dispatch));
}

// Asks for no worker or dispatcher, unlike Command37_Click, as the order goes on to the repair
// centre.
void frm报修接待::Command38_Click() {
    if (entryUnsaved())
        return;
    if (!MsgBox::question(HandOverQuestion(panelOrder_.number), app::kPromptTitle, platform::MsgIcon::Exclamation))
        return;
    orderMovedOn(HandOverOrder(panelOrder_));
}

void frm报修接待::Command36_Click() {
    const int row = MSFlexGrid1->row();
    const bool listed = row >= 1 && MSFlexGrid1->textMatrix(row, kColNumber) == panelOrder_.number;
    // Read from the list's cell, so the question reflects what the list last showed. An order that
    // is not in the selected row counts as not shown as dispatched.
    const bool dispatchShown = listed && !MSFlexGrid1->textMatrix(row, kColDispatched).isEmpty();
    if (!MsgBox::question(VoidQuestion(panelOrder_.number, dispatchShown), app::kPromptTitle,
                          platform::MsgIcon::Exclamation))
        return;
    const auto changed = VoidOrder(panelOrder_, app::Login().CurrentStaffName);
    if (!changed) {
        app::ShowSystemError(changed.error());
        return;
    }
    // Zero changed orders means the voiding did not take hold; the row keeps its colour and the
    // buttons stay enabled.
    if (*changed == 0) {
        app::Inform(OrderTakenMessage(panelOrder_.number));
        return;
    }
    // The row stays, greyed, until the list is reloaded.
    if (listed)
        for (int col = 0; col < MSFlexGrid1->cols(); ++col)
            MSFlexGrid1->setCellBackColor(row, col, palette().color(QPalette::Button));
    for (QPushButton* b : {Command36, Command37, Command38})
        b->setEnabled(false);
}

}  // namespace repair
