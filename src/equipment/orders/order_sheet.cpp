// The order sheet: showing an order, entering a hand-made one, saving,
// voiding, dispatching, closing and leaving.
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "equipment/orders/order_window.h"
#include "platform/clock.h"
#include "platform/list_view.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"

namespace equipment {

using platform::MsgBox;

namespace {

// The list's columns the sheet writes back.
enum ListColumn {
    // These are positions in the row that OrderListTexts builds: 0 left empty, 1 number, 2 name, 3
    // maintainer, 4 to 7 the dates. A change of that order has to be made here too.
    kSerialColumn = 0,
    kNameColumn = 2,
    kDispatchColumn = 5,
    kDoneColumn = 6,
    kCloseColumn = 7,
    kIdColumn = kOrderIdColumn
};

}  // namespace

// Without a selected row the ID is 0, and showOrder then keeps the boxes as they are, merely
// hiding the calendar and leaving entry mode.
void frm养护单管理::显示维保单() {
    const int row = ListView1->selectedRow();
    showOrder(row >= 0 ? ListView1->text(row, kIdColumn).toLongLong() : 0);
}

void frm养护单管理::showOrder(qint64 id) {
    if (id != 0) {
        db::Result<std::optional<MaintenanceOrder>> read = ReadOrder(id);
        if (!read) {
            app::ShowSystemError(read.error());
        } else if (*read) {
            const MaintenanceOrder& o = **read;
            // The position in this array is the box index, so the order must follow SheetBox: slot
            // 4 is the plan, slot 10 the dispatcher.
            const QString texts[kSheetBoxCount] = {o.plannedDay, o.number,      o.name,    o.maintainer, o.plan,
                                                   o.content,    o.result,      o.doneDay, o.doneBy,     o.acceptedBy,
                                                   o.dispatcher, o.dispatchDay, o.closer,  o.closeDay};
            for (int i = 0; i < kSheetBoxCount; ++i)
                setBoxText(i, texts[i]);
            equipmentCode_ = o.equipment;
            planLine_ = o.planLine;
            shownId_ = o.id;
            shownNumber_ = o.number;
            shownVoided_ = o.voided;
            // The boxes now hold what is stored, so both groups start clean and UnsavedWork
            // reports later typing, not the loading.
            savedBoxes_.markSaved();
            stepBoxes_.markSaved();
            // While the sheet is hidden the rule is left alone; the generation branch of
            // Command1_Click applies it itself once it has opened the sheet.
            if (Picture3->isVisible()) {
                Command4->setEnabled(true);
                applyEditRule();
            }
        }
    }
    MonthView1->hide();
    adding_.leave();
}

// Two groups are watched apart because they are stored by different writes: savedBoxes_ by
// saveSheet, stepBoxes_ by dispatching or closing.
QString frm养护单管理::UnsavedWork() const {
    return savedBoxes_.any() || stepBoxes_.any() ? QStringLiteral("养护单") : QString();
}

bool frm养护单管理::SaveUnsavedWork() {
    // The sheet goes first, since dispatchShown refuses to run while savedBoxes_ still holds
    // edits.
    if (savedBoxes_.any() && !saveSheet())
        return false;
    if (!stepBoxes_.any())
        return true;
    // The dispatch's and the closing's boxes are stored only by their step.
    return Command6->isEnabled() ? closeShown() : dispatchShown();
}

void frm养护单管理::DropUnsavedWork() {
    // A new order is emptied by whatever goes on; a shown one is read again.
    if (!entering() && shownId_ != 0)
        showOrder(shownId_);
}

// One button with two roles, told apart by entering(): during entry it abandons the new order and
// returns, otherwise it starts a generation or a hand-made order.
void frm养护单管理::Command1_Click() {
    if (entering()) {
        emptyBoxes();
        std::array<bool, kSheetBoxCount> all;
        all.fill(true);
        setEditable(all);
        calendarBox_ = kPlannedDayBox;
        Command1->setEnabled(true);
        adding_.leave();
        for (QPushButton* b : {Command2, Command3, Command4, Command5, Command6})
            b->setEnabled(false);
        Picture3->hide();
        // The sheet is hidden: the next order is opened by 查看养护单.
        Command9->setText(QStringLiteral("查看养护单"));
        return;
    }
    // Asked before anything below refills or empties the boxes, because typing not yet stored
    // would be lost there.
    if (!app::MayLeaveWork(*this))
        return;
    if (MsgBox::show(QStringLiteral("是否根据维保月份计划自动生成维保单"), platform::MsgButtons::YesNo) ==
        platform::MsgAnswer::Yes) {
        计划维保单();
        Picture3->show();
        Picture3->raise();
        // The generated list stays reachable: the sheet opens as 查看养护单
        // opens it, on the first order when there is one.
        if (shownId_ != 0) {
            Command4->setEnabled(true);
            applyEditRule();
            Command9->setText(QStringLiteral("关闭查看"));
            Command9->setEnabled(true);
        } else {
            setWritingButtons(false, false);
            Command9->setEnabled(false);
        }
        return;
    }
    // Read before the boxes are emptied, so that a failure leaves the order on show untouched.
    db::Result<QString> preview = PreviewOrderNumber();
    if (!preview) {
        app::ShowSystemError(preview.error());
        return;
    }
    emptyBoxes();
    // ID 0 means that no stored order is on show; DropUnsavedWork tests for it before reading an
    // order again.
    shownId_ = 0;
    shownNumber_.clear();
    shownVoided_ = false;
    setEditable(EntryEditable());
    // This number is just a preview. If it shows WBD000042 and another user stores that number
    // first, the insert moves on to WBD000043 and saveSheet puts the final number in the box.
    setBoxText(kNumberBox, *preview);
    Command8->show();
    adding_.enter();
    setWritingButtons(false, false);
    Command4->setEnabled(false);
    calendarBox_ = kPlannedDayBox;
    Picture3->show();
    Picture3->raise();
    Command2->setEnabled(true);
    Command9->setEnabled(false);
}

std::optional<OrderEntry> frm养护单管理::entryOfSheet() {
    // A blank day is accepted; a day that is filled in but not recognised stops the save and puts
    // the focus back on its box.
    const QString day = boxText(kPlannedDayBox).trimmed();
    if (!day.isEmpty() && !app::RecognizeDate(day)) {
        MsgBox::plain(QStringLiteral("请输入合法维保日期"));
        focusBox(kPlannedDayBox);
        return std::nullopt;
    }
    // A blank box is stored as an empty text, never as Null.
    const auto text = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    // The equipment code comes from equipmentCode_, not from a box, while the name is taken as it
    // stands in the sheet.
    return OrderEntry{app::DateOrNull(day), text(boxText(kMaintainerBox)), text(equipmentCode_),
                      text(boxText(kEquipmentBox)), text(boxText(kContentBox))};
}

// True means that the write did not go through and the user has been told, so callers just stop.
// False means that it was written.
bool frm养护单管理::reportTaken(const db::Result<app::WriteOutcome>& write) {
    if (!write) {
        app::ShowSystemError(write.error());
        return true;
    }
    if (*write == app::WriteOutcome::Taken) {
        MsgBox::plain(OrderTakenText(shownNumber_));
        return true;
    }
    return false;
}

void frm养护单管理::Command2_Click() { saveSheet(); }

// Returns true once the order is stored. A new order is inserted and gets its own list row; a
// shown one is updated by its number and its existing row is refreshed.
bool frm养护单管理::saveSheet() {
    const std::optional<OrderEntry> entry = entryOfSheet();
    if (!entry)
        return false;
    if (entering()) {
        db::Result<StoredOrder> stored = InsertHandMadeOrder(chosenDepartment(), chosenMonth(), *entry);
        if (!stored) {
            app::ShowSystemError(stored.error());
            return false;
        }
        // Read back by the new row's ID rather than its number, as the database may hold a number
        // twice; the list row is then built from the stored texts.
        db::Result<std::optional<MaintenanceOrder>> read = ReadOrder(stored->id);
        if (!read || !*read) {
            if (!read)
                app::ShowSystemError(read.error());
            return false;
        }
        QStringList texts = OrderListTexts(**read);
        // OrderListTexts leaves this column empty. With four rows in the list, the new one gets 5.
        texts[kSerialColumn] = QString::number(ListView1->rowCount() + 1);
        ListView1->selectRow(ListView1->addRow(texts));
        setBoxText(kNumberBox, stored->number);
        shownId_ = stored->id;
        shownNumber_ = stored->number;
        shownVoided_ = false;
        savedBoxes_.markSaved();
        Command9->setText(QStringLiteral("关闭查看"));
        Command9->setEnabled(true);
        adding_.leave();
        // The stored order takes the rule of a shown one at once: 出单人 and
        // 出单日期 open for the dispatch.
        Command4->setEnabled(true);
        applyEditRule();
        return true;
    }
    // SaveOrder matches only an order not yet dispatched, closed or voided, so a change by another
    // user ends here as Taken and the typing stays in the boxes.
    if (reportTaken(SaveOrder(shownNumber_, *entry)))
        return false;
    savedBoxes_.markSaved();
    db::Result<std::optional<MaintenanceOrder>> read = ReadOrderByNumber(shownNumber_);
    // The update is already stored at this point, so a failed read still counts as saved; the list
    // row simply keeps its old texts.
    if (!read) {
        app::ShowSystemError(read.error());
        return true;
    }
    // The order may have no row in the list, which gives a negative row. Columns 2 to 7 are
    // rewritten; the serial, number and ID stay.
    if (const int row = rowOfOrder(shownId_); row >= 0 && *read) {
        const QStringList texts = OrderListTexts(**read);
        for (int col = kNameColumn; col <= kCloseColumn; ++col)
            ListView1->setText(row, col, texts[col]);
    }
    Command5->setEnabled(true);
    adding_.leave();
    return true;
}

void frm养护单管理::Command3_Click() {
    const QString number = shownNumber_;
    if (MsgBox::show(QStringLiteral("确认要作废") + number + QStringLiteral("维保单?"), platform::MsgButtons::YesNo) !=
        platform::MsgAnswer::Yes)
        return;
    // VoidOrder also clears the flag of the order's plan line, so a later generation can make a
    // new order for it.
    if (reportTaken(VoidOrder(number, platform::Clock::today())))
        return;
    // The list query leaves out voided orders, so the row goes at once; renumbering then closes
    // the gap, and rows 1, 3, 4 become 1, 2, 3.
    if (const int row = rowOfOrder(shownId_); row >= 0)
        ListView1->removeRow(row);
    renumberList();
    // The voided order shows as stored: typing not saved goes with it.
    showOrder(shownId_);
    // Set again although showOrder reads it, because a failed read there leaves the old value. The
    // empty array below locks all the boxes.
    shownVoided_ = true;
    setEditable({});
    Command1->setEnabled(true);
    setWritingButtons(false, false);
}

void frm养护单管理::renumberList() {
    for (int row = 0; row < ListView1->rowCount(); ++row)
        ListView1->setText(row, kSerialColumn, QString::number(row + 1));
}

void frm养护单管理::Command5_Click() { dispatchShown(); }

bool frm养护单管理::dispatchShown() {
    // The dispatch writes only its own two boxes and locks the others:
    // edits of the order not yet saved would be lost.
    if (savedBoxes_.any()) {
        MsgBox::plain(QStringLiteral("养护单已修改，请先保存养护单"));
        return false;
    }
    if (boxText(kDispatcherBox).isEmpty()) {
        MsgBox::plain(QStringLiteral("请输入派单人"));
        focusBox(kDispatcherBox);
        return false;
    }
    // An unrecognised day is replaced by today's date but not dispatched with: the user sees the
    // proposal and has to dispatch again.
    const std::optional<QDate> day = app::RecognizeDate(boxText(kDispatchDayBox));
    if (!day) {
        MsgBox::plain(QStringLiteral("请输入合法派单日期"));
        setBoxText(kDispatchDayBox, app::DayText(platform::Clock::today()));
        focusBox(kDispatchDayBox);
        return false;
    }
    // The write matches only an undispatched order, so of two users dispatching the same one, the
    // second is told it was taken.
    if (reportTaken(DispatchOrder(shownNumber_, boxText(kDispatcherBox), *day)))
        return false;
    if (const int row = rowOfOrder(shownId_); row >= 0)
        ListView1->setText(row, kDispatchColumn, app::DayText(*day));
    // Dispatched: the closing boxes open and the others lock at once.
    applyEditRule();
    return true;
}

void frm养护单管理::Command6_Click() { closeShown(); }

bool frm养护单管理::closeShown() {
    struct Check {
        int box;
        const char* message;
        bool date;
    };
    static constexpr Check kChecks[] = {
        {kResultBox, "请输入完成情况", false}, {kDoneDayBox, "请输入合法完成日期", true},
        {kDoneByBox, "请输入完成人", false},   {kAcceptedByBox, "请输入验收人", false},
        {kCloserBox, "请输入销单人", false},   {kCloseDayBox, "请输入合法销单日期", true},
    };
    // The table's order is the order of asking, and the first box that fails ends the attempt.
    // With the result filled in and "abc" as the done day, that box gets today's date and the
    // focus, and nothing is written.
    for (const Check& c : kChecks) {
        const QString text = boxText(c.box);
        if (c.date ? app::RecognizeDate(text).has_value() : !text.isEmpty())
            continue;
        MsgBox::plain(QString::fromUtf8(c.message));
        if (c.date)
            setBoxText(c.box, app::DayText(platform::Clock::today()));
        else if (c.box == kCloserBox)
            setBoxText(c.box, app::Login().CurrentStaffName);
        focusBox(c.box);
        return false;
    }
    // The loop has recognised both texts by now, so the optionals hold a value; moving these lines
    // above it would break that.
    const QDate done = *app::RecognizeDate(boxText(kDoneDayBox));
    const QDate closed = *app::RecognizeDate(boxText(kCloseDayBox));
    // The braces fill OrderClosing by position, so their order must follow its members. CloseOrder
    // matches only a dispatched order that is neither closed nor voided.
    if (reportTaken(CloseOrder(shownNumber_, {boxText(kResultBox), done, boxText(kDoneByBox), boxText(kAcceptedByBox),
                                              boxText(kCloserBox), closed})))
        return false;
    if (const int row = rowOfOrder(shownId_); row >= 0) {
        ListView1->setText(row, kDoneColumn, app::DayText(done));
        ListView1->setText(row, kCloseColumn, app::DayText(closed));
    }
    // Closed: nothing more to type.
    applyEditRule();
    return true;
}

void frm养护单管理::Command7_Click() { app::CloseWindow(this); }

}  // namespace equipment
