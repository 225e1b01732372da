// The entry panel of 设备运行计划: time slots, the month calendar, storing
// the marked runs and deleting a run selected in the grid.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/prompts.h"
#include "app/unsaved_work.h"
#include "equipment/equipment_picker_tree.h"
#include "equipment/operation/operation_frame.h"
#include "equipment/operation/operation_store.h"
#include "equipment/operation/plan_calendar_window.h"
#include "platform/day_cells.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"

namespace equipment {

using platform::DayCells;
using platform::MsgBox;
using Look = platform::DayCells::Look;

namespace {

// The grid's data rows start at row 3. Of the rows above, row 0 holds the month and row 2 the day,
// which is where Command3_Click reads them.
constexpr int kHeaderRows = 3;
// The caption of Command9 doubles as the state of slot entry: Command9_Click compares it with this
// text to decide whether to open or close. Change it through setSlotEntry only.
const QString kAddSlot = QStringLiteral("新增时间段");
const QString kCancelSlot = QStringLiteral("取消新增");

// What the slot boxes show with no slot chosen.
TimeSlot NoSlot() { return {QStringLiteral("00:00"), QStringLiteral("00:00"), QString(), kDailyRun}; }

}  // namespace

// Anything but a checked Option1(1) counts as kDailyRun, no choice at all included.
QString frm设备运行计划::slotControl() const { return Option1[1]->isChecked() ? kContinuousRun : kDailyRun; }

// Joins the boxes exactly as they stand, without padding: "8" and "30" give "8:30", which differs
// from a stored "08:30". Command1_Click compares the result with chosenSlot_.
TimeSlot frm设备运行计划::shownSlot() const {
    return {Text1[0]->text() + QLatin1Char(':') + Text1[1]->text(),
            Text1[2]->text() + QLatin1Char(':') + Text1[3]->text(), Text2->text(), slotControl()};
}

// Marked days are named before a typed slot. SaveUnsavedWork tests in the same order, so the work
// named here is the work it stores.
QString frm设备运行计划::UnsavedWork() const {
    if (unsavedDays())
        return QStringLiteral("运行计划");
    return slotTyped_.any() ? QStringLiteral("时间段") : QString();
}

// The days are stored by 保存 (which refuses while a slot is typed), a slot
// alone by 添加.
bool frm设备运行计划::SaveUnsavedWork() { return unsavedDays() ? Command1_Click() : Command8_Click(); }

// Puts the calendar back to the runs that have an id: their cells are marked again, other marked
// cells are freed, and Taken cells stay Taken.
void frm设备运行计划::DropUnsavedWork() {
    PlanRuns.removeIf([](const PlanRun& run) { return run.id == 0; });
    const QList<bool> stored = storedCells();
    for (int i = 0; i < DayCells::kCells; ++i) {
        if (stored[i])
            Picture3->setLook(i, Look::Selected);
        else if (Picture3->look(i) == Look::Selected)
            Picture3->setLook(i, Look::Free);
    }
    // chosenSlot_ keeps its value when Combo5 is emptied, so the index decides whether it still
    // applies.
    showSlot(Combo5->currentIndex() >= 0 ? chosenSlot_ : NoSlot());
    slotTyped_.markSaved();
}

// The panel stays open when MayLeaveWork answers no.
void frm设备运行计划::closePanel() {
    if (app::MayLeaveWork(*this))
        Picture1->hide();
}

// PlanRun bounds are cell indexes, not day numbers, and both ends count: a run {3, 5} with an id
// sets cells 3, 4 and 5. Runs with id 0 add nothing.
QList<bool> frm设备运行计划::storedCells() const {
    QList<bool> stored(DayCells::kCells, false);
    for (const PlanRun& run : PlanRuns)
        for (int i = run.first; run.id != 0 && i <= run.last && i < DayCells::kCells; ++i)
            stored[i] = true;
    return stored;
}

// Compares in both directions, so a newly marked day and a stored day that was unmarked each
// count. A Taken cell counts as unmarked.
bool frm设备运行计划::unsavedDays() const {
    const QList<bool> stored = storedCells();
    for (int i = 0; i < DayCells::kCells; ++i)
        if ((Picture3->look(i) == Look::Selected) != stored[i])
            return true;
    return false;
}

// Cuts the two digits at each end of a time, so "08:30" fills the boxes with 08 and 30.
// Option1_Click(1) has to come after the boxes are filled: a slot other than kDailyRun then ends
// up showing 00 in all four.
void frm设备运行计划::showSlot(const TimeSlot& slot) {
    Text1[0]->setText(slot.start.left(2));
    Text1[1]->setText(slot.start.right(2));
    Text1[2]->setText(slot.end.left(2));
    Text1[3]->setText(slot.end.right(2));
    Text2->setText(slot.content);
    Option1[slot.control == kDailyRun ? 0 : 1]->setChecked(true);
    if (slot.control != kDailyRun)
        Option1_Click(1);
}

// The caption and the state of Frame2 must change together, since the next click on Command9 goes
// by the caption alone.
void frm设备运行计划::setSlotEntry(bool open) {
    Command9->setText(open ? kCancelSlot : kAddSlot);
    Frame2->setEnabled(open);
    if (open)
        Text1[0]->setFocus();
}

void frm设备运行计划::Command4_Click() {
    Picture1->show();
    Picture1->raise();
    // Combo5_Click marks taken days and Command1_Click stores plans only while this is set.
    addMode_ = true;
    Picture3->setEnabled(false);
    Combo6->setCurrentIndex(0);
    // Called directly so that the month is drawn even if index 0 was already current and the combo
    // reports no change.
    Combo6_Click();
    Combo5->clear();
    Frame2->setEnabled(false);
    Picture3->freeAll();
    // Cells without a caption carry no day of the month and can't be used.
    for (int i = 0; i < DayCells::kCells; ++i)
        Picture3->cell(i)->setEnabled(!Picture3->caption(i).isEmpty());
    PlanRuns.clear();
    slotTyped_.markSaved();
    choices_.hold();
}

// A key that yields no equipment code only closes the tree; the panel keeps its equipment and
// slots.
void frm设备运行计划::TreeView1_NodeClick(const QString& key) {
    TreeView1->hide();
    const QString code = PickedEquipment(key);
    if (code.isEmpty())
        return;
    Text4->setText(TreeView1->text(key));
    equipment_ = code;
    Combo5->clear();
    const auto slotList = ReadSlots(code);
    if (!slotList) {
        app::ShowSystemError(slotList.error());
        return;
    }
    for (const StoredSlot& stored : *slotList)
        Combo5->addItem(SlotCaption(stored.slot), stored.id);
    // Qt makes the first item added to an empty combo current. Going back to -1 leaves the choice
    // to the user, and Command1_Click refuses to store without one.
    Combo5->setCurrentIndex(-1);
    // The last piece's slot left in the boxes would be added under this one.
    // Emptied, not typed over: 保存 stays as it was.
    const bool saveOn = Command1->isEnabled();
    showSlot(NoSlot());
    Command1->setEnabled(saveOn);
    Picture3->setEnabled(false);
    slotTyped_.markSaved();
    choices_.hold();
    // With slots on hand entry is closed and one has to be chosen; with none, entry opens at once
    // so that the first can be typed.
    if (Combo5->count() > 0) {
        setSlotEntry(false);
        MsgBox::show(QStringLiteral("请选择时间段"));
    } else {
        setSlotEntry(true);
    }
}

// Loads the chosen slot and, while adding, marks the days its equipment can't take. The runs are
// forgotten first, even if nothing is chosen, so storedCells no longer counts days stored under
// the previous choice.
void frm设备运行计划::Combo5_Click() {
    PlanRuns.clear();
    if (Combo5->currentIndex() < 0)
        return;
    const auto stored = ReadSlot(Combo5->currentData().toInt());
    if (!stored) {
        app::ShowSystemError(stored.error());
        return;
    }
    // The read succeeded but found no slot with this id; the boxes and chosenSlot_ stay as they
    // were.
    if (!*stored)
        return;
    const TimeSlot& slot = (*stored)->slot;
    // Kept as the reference for later: Command1_Click refuses if the boxes differ from it, and
    // DropUnsavedWork shows it again.
    chosenSlot_ = slot;
    showSlot(slot);
    slotTyped_.markSaved();
    if (!adding())
        return;
    const std::optional<int> year = chosenYear();
    if (!year || Combo6->currentIndex() < 0)
        return;
    // The read isn't limited to the chosen slot. It takes the equipment's plans of the month, and
    // the loop below keeps those whose slot clashes.
    const auto plans = ReadMonthPlans(chosenEquipment(), *year, Combo6->currentText().toInt());
    if (!plans) {
        app::ShowSystemError(plans.error());
        return;
    }
    Picture3->freeAll();
    const QString start = Text1[0]->text() + QLatin1Char(':') + Text1[1]->text();
    const QString end = Text1[2]->text() + QLatin1Char(':') + Text1[3]->text();
    for (const MonthPlan& plan : *plans) {
        if (!Clashes(slotControl(), start, end, plan.slot))
            continue;
        // A plan's days are turned into cells by an offset: days 10 to 12 with day 10 in cell 14
        // take cells 14 to 16. A negative cell skips the plan.
        const int first = Picture3->cellOfDay(plan.firstDay);
        for (int i = first; first >= 0 && i <= first + plan.lastDay - plan.firstDay && i < DayCells::kCells; ++i)
            Picture3->setLook(i, Look::Taken);
    }
    // Reached only once the taken days are marked; the earlier returns leave both controls as they
    // were.
    Picture3->setEnabled(true);
    Command1->setEnabled(true);
}

// The calendar and 保存 are locked because the taken days of the new month aren't known yet. If an
// equipment and a slot are chosen, Combo5_Click reads them and unlocks both.
void frm设备运行计划::Combo6_Click() {
    if (Combo6->currentIndex() < 0)
        return;
    ShowMonthCells(*Picture3, chosenYear(), Combo6->currentText().toInt());
    Picture3->setEnabled(false);
    Command1->setEnabled(false);
    if (!Text4->text().isEmpty() && Combo5->currentIndex() >= 0)
        Combo5_Click();
}

void frm设备运行计划::Command9_Click() { setSlotEntry(Command9->text() == kAddSlot); }

// Index 1 is kContinuousRun, which has no times of its own, so the boxes go to 00. Other choices
// keep the typed times.
void frm设备运行计划::Option1_Click(int index) {
    if (index != 1)
        return;
    for (QLineEdit* box : Text1)
        box->setText(QStringLiteral("00"));
}

// Returns true only when the slot was stored, which SaveUnsavedWork passes on as its own result.
bool frm设备运行计划::Command8_Click() {
    if (Text2->text().isEmpty()) {
        MsgBox::show(QStringLiteral("请输入计划内容及运行要求"));
        return false;
    }
    // The boxes are rewritten before the times are read from them, so the text checked, stored and
    // shown is the same.
    for (QLineEdit* box : Text1)
        box->setText(TwoDigits(box->text()));
    const QString start = Text1[0]->text() + QLatin1Char(':') + Text1[1]->text();
    const QString end = Text1[2]->text() + QLatin1Char(':') + Text1[3]->text();
    if (!IsTimeOfDay(start)) {
        MsgBox::show(QStringLiteral("开始时间非法"));
        return false;
    }
    if (!IsTimeOfDay(end)) {
        MsgBox::show(QStringLiteral("结束时间非法"));
        return false;
    }
    const TimeSlot slot{start, end, Text2->text(), slotControl()};
    const QString equipment = chosenEquipment();
    const auto taken = SlotExists(equipment, slot);
    if (!taken) {
        app::ShowSystemError(taken.error());
        return false;
    }
    if (*taken) {
        MsgBox::show(QStringLiteral("该时间段已经设置"));
        return false;
    }
    const auto id = InsertSlot(equipment, slot);
    if (!id) {
        app::ShowSystemError(id.error());
        return false;
    }
    // Listed, not chosen: an empty combo would choose its first item.
    const int chosen = Combo5->currentIndex();
    Combo5->addItem(SlotCaption(slot), *id);
    Combo5->setCurrentIndex(chosen);
    setSlotEntry(false);
    // The boxes no longer count as unsaved, but chosenSlot_ is unchanged: plans can use the new
    // slot only after it is picked in Combo5.
    slotTyped_.markSaved();
    return true;
}

// Switches a day between free and marked; taken days and cells without a day don't react. A day
// already stored can be unmarked here, but Command1_Click then refuses to save.
void frm设备运行计划::Label2_DblClick(int index) {
    switch (Picture3->look(index)) {
    case Look::Selected: Picture3->setLook(index, Look::Free); break;
    case Look::Free:
        if (!Picture3->caption(index).isEmpty())
            Picture3->setLook(index, Look::Selected);
        break;
    case Look::Taken: break;
    }
}

// Draws into the row that shows the same equipment, content and times, or appends one at the end
// with a blank sequence number. The texts come from the panel, so it must still show the slot that
// was stored.
void frm设备运行计划::drawStoredRun(int month, int firstDay, int lastDay) {
    platform::FlexGrid& g = *MSFlexGrid1;
    const QString times = SlotTimeText(Text1[0]->text() + QLatin1Char(':') + Text1[1]->text(),
                                       Text1[2]->text() + QLatin1Char(':') + Text1[3]->text());
    int row = -1;
    for (int r = kHeaderRows; r < g.rows() && row < 0; ++r)
        if (g.textMatrix(r, 3) == times && g.textMatrix(r, 2) == Text2->text() && g.textMatrix(r, 1) == Text4->text())
            row = r;
    if (row < 0) {
        row = g.rows();
        g.setRows(row + 1);
        g.setRowTexts(row, {QString(), Text4->text(), Text2->text(), times, slotControl()});
        g.setRowData(row, equipment_);
        // As the fill raises it: the name counts unless the row above shows it.
        fitRow(row, g.rowData(row - 1) != QVariant(equipment_));
        g.setMergeRow(row, true);
    }
    drawRun(row, month, firstDay, lastDay);
}

// Stores the days marked since the last save, one plan per run, and draws them in the grid. True
// also means that there was nothing new to store.
bool frm设备运行计划::Command1_Click() {
    if (!adding())
        return false;
    if (Combo5->currentIndex() < 0) {
        MsgBox::show(QStringLiteral("请选择时间段"));
        return false;
    }
    const std::optional<int> year = chosenYear();
    if (!year || Combo6->currentIndex() < 0)
        return false;
    const int month = Combo6->currentText().toInt();
    // The plans take the chosen slot: one typed over and not added would be
    // drawn but not stored.
    if (shownSlot() != chosenSlot_) {
        MsgBox::show(QStringLiteral("时间段已修改，请先添加时间段或重新选择时间段"));
        return false;
    }
    // The days of runs stored before stay theirs; only days marked since
    // make new runs, so a day added after a save is stored by itself.
    QList<bool> marked;
    for (int i = 0; i < DayCells::kCells; ++i)
        marked << (Picture3->look(i) == Look::Selected);
    // Runs left with id 0 by a save that failed are dropped, since they are built again from the
    // cells below.
    PlanRuns.removeIf([](const PlanRun& run) { return run.id == 0; });
    // Takes the stored days out of the marks: with 3 to 5 stored and 3 to 7 marked, only 6 and 7
    // remain for a new run. A stored day found unmarked stops the save before anything is written.
    for (const PlanRun& run : PlanRuns) {
        for (int i = run.first; i <= run.last; ++i) {
            if (!marked[i]) {
                MsgBox::show(QStringLiteral("已保存的运行计划不能在此取消，请在计划表中选中后删除"));
                return false;
            }
            marked[i] = false;
        }
    }
    for (const CellRun& run : RunsOf(marked))
        PlanRuns.append({run.first, run.last, 0});
    QList<DayRange> ranges;
    for (const PlanRun& run : PlanRuns)
        if (run.id == 0)
            ranges << DayRange{Picture3->caption(run.first).toInt(), Picture3->caption(run.last).toInt()};
    if (ranges.isEmpty())
        return true;
    // Three outcomes: an error, an empty value when the days are already planned, or the ids of
    // the new plans.
    const auto ids = InsertPlans(chosenEquipment(), *year, month, ranges, Combo5->currentData().toInt(), chosenSlot_);
    if (!ids) {
        app::ShowSystemError(ids.error());
        return false;
    }
    if (!*ids) {
        MsgBox::show(QStringLiteral("所选日期已有运行计划（可能是他人刚保存的），本次操作未保存！"));
        // The calendar marks the days now taken.
        Combo5_Click();
        return false;
    }
    // Ids are matched by position. This loop skips stored runs just as the one that filled ranges
    // did, so the n-th new run gets the n-th id.
    qsizetype next = 0;
    for (PlanRun& run : PlanRuns) {
        if (run.id != 0)
            continue;
        run.id = (**ids).at(next++);
        drawStoredRun(month, Picture3->caption(run.first).toInt(), Picture3->caption(run.last).toInt());
    }
    return true;
}

void frm设备运行计划::Command3_Click() {
    // Row 0 is a heading, so 0 stands for no selection.
    if (SelectedRow <= 0)
        return;
    const std::optional<int> year = chosenYear();
    if (!year)
        return;
    platform::FlexGrid& g = *MSFlexGrid1;
    const QString c1 = g.textMatrix(SelectedRow, 1);
    const QString c2 = g.textMatrix(SelectedRow, 2);
    const QString c3 = g.textMatrix(SelectedRow, 3);
    const QString month = g.textMatrix(0, SelectedFirstCol);
    const QString firstDay = g.textMatrix(2, SelectedFirstCol);
    const QString lastDay = g.textMatrix(2, SelectedLastCol);
    const QString question = QStringLiteral("是否要删除\r\n[") + c1 + QStringLiteral("]设备的“") + c3 +
                             QStringLiteral("”时段的\r\n从 ") + month + firstDay + QStringLiteral(" 日到 ") +
                             g.textMatrix(0, SelectedLastCol) + lastDay + QStringLiteral(" 的运行计划?");
    if (MsgBox::show(question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return;
    // The row data holds the equipment's code, while column 1 holds the text shown to the user.
    const QString equipment = g.rowData(SelectedRow).toString();
    // The time text has "HH:mm" at either end, so five characters from each side give start and
    // end whatever stands between.
    const QString start = c3.left(5);
    const QString end = c3.right(5);
    // Looked up before deleting so that a missing slot and a missing plan get different messages.
    const auto found = SlotFound(equipment, c2, start, end);
    if (!found) {
        app::ShowSystemError(found.error());
        return;
    }
    if (!*found) {
        MsgBox::show(QStringLiteral("时段信息被删除，无法删除本记录\r\n请重新刷新运行计划！"));
        return;
    }
    // The month comes from the first column alone, less its last character, so the selected run
    // has to lie within one month.
    const auto deleted = DeletePlans(equipment, c2, start, end, *year, month.chopped(1).toInt(), firstDay.toInt(),
                                     lastDay.toInt());
    if (!deleted) {
        app::ShowSystemError(deleted.error());
        return;
    }
    if (*deleted == 0) {
        MsgBox::show(QStringLiteral("该运行计划已被删除，无法删除本记录\r\n请重新刷新运行计划！"));
        return;
    }
    for (int c = SelectedFirstCol; c <= SelectedLastCol; ++c)
        g.setCellPicture(SelectedRow, c, QPixmap());
    // Without this a second click would ask to delete the same run again.
    SelectedRow = SelectedFirstCol = SelectedLastCol = 0;
    Command3->setEnabled(false);
    MsgBox::show(QStringLiteral("删除完成"));
}

}  // namespace equipment
