// The line editor: it shows one line of the current plan (kept by its ID,
// grid row and month from the grid click or the add) and adds, replaces,
// rewrites and deletes lines; every write recomputes the plan's budget.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "app/conversions.h"
#include "app/lenient_scaled.h"
#include "app/line_breaks.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "equipment/equipment_picker_tree.h"
#include "equipment/plans/plan_grids.h"
#include "equipment/plans/plan_window.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"

namespace equipment {

using platform::FlexGrid;
using platform::MsgBox;

namespace {

const QString kChooseMonth = QStringLiteral("请先选择月份");

// True for an explicit Yes; every other answer counts as a refusal.
bool Asked(const QString& question) {
    return MsgBox::show(question, platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes;
}

// The cost as stored and shown: the number the budget box starts with, in
// exact hundredths (0 without one), so the line and the budget agree.
QString TypedCost(const QString& text) { return app::FormatScaled(app::LenientScaled(text, 2), 2); }

}  // namespace

// The boxes are emptied before showLine, which takes their content as the saved state.
void frm设备设施保养计划::clearEditor() {
    adding_.leave();
    Text4->clear();
    shownEquipment_.clear();
    Text2->clear();
    Text3->setText(QStringLiteral("0"));
    TreeView1->hide();
    showLine(0, 0, 0);
}

// Makes a line the current one; 0, 0, 0 stands for none and turns deletion off. Call it after the
// boxes are filled: it marks them as saved, and a fill that came later would look like the user's
// own typing.
void frm设备设施保养计划::showLine(qint64 id, int row, int month) {
    shownLine_ = id;
    shownRow_ = row;
    shownMonth_ = month;
    Command4->setEnabled(id != 0);
    editedLine_.markSaved();
}

void frm设备设施保养计划::TreeView1_NodeClick(const QString& key) {
    // A node that stands for no equipment gives an empty code. It changes nothing, but the tree
    // closes all the same.
    if (const QString code = PickedEquipment(key); !code.isEmpty()) {
        Text4->setText(TreeView1->text(key));
        shownEquipment_ = code;
    }
    TreeView1->hide();
}

QString frm设备设施保养计划::UnsavedWork() const {
    // A locked editor holds nothing a save could take.
    return Frame2->isEnabled() && editedLine_.any() ? QStringLiteral("维保计划") : QString();
}

// The two messages cover cases in which saveLine would return false without a word, so the user
// learns why the work was not saved.
bool frm设备设施保养计划::SaveUnsavedWork() {
    // Text typed with no line shown and none being added is no line yet.
    if (!adding_.on() && shownLine_ == 0) {
        MsgBox::plain(QStringLiteral("请先点击添加"));
        return false;
    }
    if (Text4->text().isEmpty()) {
        MsgBox::plain(QStringLiteral("请先选择设备"));
        return false;
    }
    return saveLine();
}

void frm设备设施保养计划::DropUnsavedWork() {
    // The cell the editor was filled from fills it again; a line added by
    // 添加 has none.
    if (shownRow_ > 0)
        GridClick(editedCellRow_, editedCellCol_);
    else
        clearEditor();
}

// A monthly list has one header row, so lines start at row 1. The yearly matrix has two, so they
// start at row 2, and the column must belong to a month as well. GridClick makes the same tests.
bool frm设备设施保养计划::lineCell(int row, int col) const {
    const FlexGrid& grid = *MSFlexGrid1;
    if (!yearly())
        return row >= 1 && grid.rows() >= 2;
    return grid.rows() > 2 && row >= 2 && MonthOfMatrixCol(col) != 0;
}

// The clicked cell is noted at once because the grid's current cell is moved while the user is
// asked. In the yearly matrix a line is a row and a month, so another month in the same row is a
// different line.
void frm设备设施保养计划::MSFlexGrid1_Click() {
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (!lineCell(row, col))
        return;
    if (!UnsavedWork().isEmpty()) {
        // The line shown clicked again keeps its typing.
        if (row == shownRow_ && (!yearly() || MonthOfMatrixCol(col) == shownMonth_))
            return;
        // Until the question is answered the grid stays on the line typed over.
        MSFlexGrid1->setRow(editedCellRow_);
        MSFlexGrid1->setCol(editedCellCol_);
        if (!app::MayLeaveWork(*this))
            return;
        // Saving or dropping may have moved the current cell, to an added row or back to the line
        // edited, so the clicked cell is set again before it is loaded.
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setCol(col);
    }
    GridClick(row, col);
}

// Fills the editor from a cell. The cell is remembered first, since DropUnsavedWork comes back
// here with it to restore the boxes. In both layouts showLine runs last, after the texts are in
// place.
void frm设备设施保养计划::GridClick(int row, int col) {
    editedCellRow_ = row;
    editedCellCol_ = col;
    FlexGrid& grid = *MSFlexGrid1;
    if (!yearly()) {
        if (row < 1 || grid.rows() < 2)
            return;
        Text4->setText(grid.textMatrix(row, kListEquipment));
        shownEquipment_ = grid.textMatrix(row, kListCode);
        Text2->setPlainText(grid.textMatrix(row, kListContent));
        Text3->setText(grid.textMatrix(row, kListCost));
        // Stretches the selection over the whole row. The column clicked survives in
        // editedCellCol_.
        grid.setCol(0);
        grid.setColSel(grid.cols() - 1);
        adding_.leave();
        showLine(grid.textMatrix(row, kListId).toLongLong(), row, Combo4->currentIndex() + 1);
        return;
    }
    const int month = MonthOfMatrixCol(col);
    if (grid.rows() <= 2 || row < 2 || month == 0)
        return;
    Text4->setText(grid.textMatrix(row, 1));
    shownEquipment_ = grid.textMatrix(row, kMatrixCodeCol);
    Text2->setPlainText(grid.textMatrix(row, MatrixContentCol(month)));
    Text3->setText(grid.textMatrix(row, MatrixCostCol(month)));
    if (Combo4->isEnabled())
        Combo4->setCurrentIndex(month - 1);
    // A month without a line has an empty ID cell, which reads as 0. The editor then goes into
    // adding mode with the equipment and the month already filled in, so saving creates that line.
    const qint64 id = grid.textMatrix(row, MatrixIdCol(month)).toLongLong();
    if (id != 0)
        adding_.leave();
    else
        adding_.enter();
    showLine(id, row, month);
}

// The button works both ways: pressed while adding, it gives up the entry and loads the grid's
// current cell again.
void frm设备设施保养计划::Command2_Click() {
    if (adding_.on()) {
        GridClick(MSFlexGrid1->row(), MSFlexGrid1->col());
        return;
    }
    adding_.enter();
    // What is typed is the new line's entry: the boxes keep it.
    if (editedLine_.any()) {
        // The fields are reset by hand because showLine would also mark the boxes as saved, and
        // the text kept for the new line would no longer count as unsaved work.
        shownLine_ = 0;
        shownRow_ = 0;
        shownMonth_ = 0;
        Command4->setEnabled(false);
        return;
    }
    Text2->clear();
    Text4->clear();
    shownEquipment_.clear();
    Text3->setText(QStringLiteral("0"));
    showLine(0, 0, 0);
}

// True means stop, for a database error as well as for a plan changed meanwhile, and the user has
// been told. Callers may read the saved result and touch the grid only after false.
bool frm设备设施保养计划::reportTaken(const db::Result<SavedLine>& saved) {
    if (!saved) {
        app::ShowSystemError(saved.error());
        return true;
    }
    if (saved->write == app::WriteOutcome::Taken) {
        MsgBox::plain(QStringLiteral("该计划已经提交了审批或已被他人改动，本次操作未保存"));
        return true;
    }
    return false;
}

void frm设备设施保养计划::Command3_Click() { saveLine(); }

// Three ways lead to the database: an added line, an added line that replaces the one already in
// its month, and a rewrite of the line shown. In each the grid is changed after the write has
// succeeded, so a failure leaves it as it was.
bool frm设备设施保养计划::saveLine() {
    if (Text4->text().isEmpty() || currentPlan_.isEmpty())
        return false;
    if (Combo4->currentIndex() < 0) {
        MsgBox::plain(kChooseMonth);
        return false;
    }
    const QString content = Text2->toPlainText();
    const QString cost = TypedCost(Text3->text());
    FlexGrid& grid = *MSFlexGrid1;
    if (adding_.on()) {
        const int month = Combo4->currentIndex() + 1;
        if (!yearly())
            return saveAdded(shownEquipment_, Text4->text(), month);
        // Looks for the equipment's row in the yearly matrix, to find out whether the month is
        // already taken.
        for (int row = 2; row < grid.rows(); ++row) {
            if (grid.textMatrix(row, kMatrixCodeCol) != shownEquipment_)
                continue;
            const qint64 id = grid.textMatrix(row, MatrixIdCol(month)).toLongLong();
            // The row exists but this month is free, so the search ends and saveAdded fills in the
            // month.
            if (id == 0)
                break;
            if (!Asked(Text4->text() + QStringLiteral(" 的 ") + Combo4->currentText() +
                       QStringLiteral("计划已经存在，是否要替换？")))
                return false;
            // Replacing rewrites the existing line under its own ID, so no second line arises for
            // the same month.
            const db::Result<SavedLine> saved = RewritePlanLine(currentPlan_, id, app::WithCrLf(content), cost);
            if (reportTaken(saved))
                return false;
            grid.setTextMatrix(row, MatrixContentCol(month), content);
            grid.setTextMatrix(row, MatrixCostCol(month), PlanAmount(cost));
            adding_.leave();
            showLine(id, row, month);
            showBudget(saved->budget);
            return true;
        }
        return saveAdded(shownEquipment_, Text4->text(), month);
    }
    if (shownLine_ == 0)
        return false;
    const db::Result<SavedLine> saved = RewritePlanLine(currentPlan_, shownLine_, app::WithCrLf(content), cost);
    if (reportTaken(saved))
        return false;
    // Uses the line's own month and not Combo4, which may have been changed since the line was
    // loaded. The cost goes one column to the right of the content, so the two columns must stay
    // side by side in both layouts.
    const int contentCol = yearly() ? MatrixContentCol(shownMonth_) : int(kListContent);
    grid.setTextMatrix(shownRow_, contentCol, content);
    grid.setTextMatrix(shownRow_, contentCol + 1, PlanAmount(cost));
    GrowForText(grid, shownRow_, contentCol);
    editedLine_.markSaved();
    showBudget(saved->budget);
    return true;
}

// Adds the line of the equipment and `month`: into the equipment's row of
// the yearly matrix, or a new row at the end.
bool frm设备设施保养计划::saveAdded(const QString& code, const QString& text, int month) {
    const QString content = Text2->toPlainText();
    const QString cost = TypedCost(Text3->text());
    const db::Result<SavedLine> saved = AddPlanLine(currentPlan_, code, MonthText(month), app::WithCrLf(content), cost);
    if (reportTaken(saved))
        return false;
    FlexGrid& grid = *MSFlexGrid1;
    int row = -1;
    int contentCol = kListContent;
    if (yearly()) {
        for (int r = 2; r < grid.rows() && row < 0; ++r)
            if (grid.textMatrix(r, kMatrixCodeCol) == code)
                row = r;
        if (row < 0) {
            row = grid.rows();
            grid.setRows(row + 1);
            // Two header rows come first, so row 2 is numbered 1, row 3 is 2 and so on.
            grid.setTextMatrix(row, 0, QString::number(row - 1));
            grid.setTextMatrix(row, 1, text);
            grid.setTextMatrix(row, kMatrixCodeCol, code);
            grid.setRow(row);
        }
        contentCol = MatrixContentCol(month);
        grid.setTextMatrix(row, contentCol, content);
        grid.setTextMatrix(row, MatrixCostCol(month), PlanAmount(cost));
        grid.setTextMatrix(row, MatrixIdCol(month), QString::number(saved->id));
    } else {
        // The old row count is the new row's index. Below, the name is cut out of the text by the
        // code's length: with code "A01", "A01 Pump" gives mid(4), "Pump".
        row = grid.rows();
        grid.setRows(row + 1);
        // The text is the code, a blank and the name.
        WriteMonthlyRow(grid, row, {saved->id, code, text.mid(code.size() + 1), MonthText(month), content, cost});
        grid.setRow(row);
    }
    GrowForText(grid, row, contentCol);
    // A new row's number and name show whole, as after a query.
    app::WidenToLongestTexts(grid, 0, 1);
    // From here the new line is the one shown, so saving again rewrites it instead of adding
    // another.
    adding_.leave();
    showLine(saved->id, row, month);
    showBudget(saved->budget);
    return true;
}

void frm设备设施保养计划::Command4_Click() {
    if (shownLine_ == 0 || currentPlan_.isEmpty())
        return;
    if (Combo4->currentIndex() < 0) {
        MsgBox::plain(kChooseMonth);
        return;
    }
    if (!Asked(QStringLiteral("是否要删除") + Text4->text() + QStringLiteral("的") + Combo4->currentText() +
               QStringLiteral("份的维保计划?")))
        return;
    // The optional lets the wait cursor end right after the deletion, before a message box opens.
    std::optional<platform::WaitCursor> wait(std::in_place);
    const db::Result<SavedLine> deleted = DeletePlanLine(currentPlan_, shownLine_);
    wait.reset();
    if (reportTaken(deleted))
        return;
    FlexGrid& grid = *MSFlexGrid1;
    if (yearly()) {
        // Only this month's cells are emptied: the row stays for the equipment's other months, and
        // the empty ID cell marks the month as free.
        for (int col : {MatrixIdCol(shownMonth_), MatrixContentCol(shownMonth_), MatrixCostCol(shownMonth_)})
            grid.setTextMatrix(shownRow_, col, QString());
    } else if (grid.rows() > 2) {
        // The rows below move up by one, so the sequence numbers are written anew from 1. With a
        // single line left, rows() is 2 and the grid is cut back to its header instead.
        grid.removeItem(shownRow_);
        for (int row = 1; row < grid.rows(); ++row)
            grid.setTextMatrix(row, kListSeq, QString::number(row));
    } else {
        grid.setRows(1);
    }
    // The boxes keep the deleted line's text, but it now counts as saved and belongs to no line,
    // so it raises no question on leaving.
    showLine(0, 0, 0);
    showBudget(deleted->budget);
    MsgBox::plain(QStringLiteral("删除完成"));
}

}  // namespace equipment
