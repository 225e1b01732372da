// The plan list: department change, query, plan selection, the approval
// opinions and the change of plan kind.
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/list_fill.h"
#include "app/prompts.h"
#include "app/unsaved_choice.h"
#include "equipment/plans/plan_grids.h"
#include "equipment/plans/plan_window.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"

namespace equipment {

using platform::FlexGrid;
using platform::MsgBox;

namespace {

const QString kNotFound = QStringLiteral("未找到计划");

}  // namespace

void frm设备设施保养计划::年度计划() { LayOutYearlyMatrix(*MSFlexGrid1); }

void frm设备设施保养计划::月度计划() { LayOutMonthlyList(*MSFlexGrid1); }

// Takes the default look, so new rows grow in line units. An error is shown after the grid has
// been finished with the rows it got.
void frm设备设施保养计划::详细列表(const QString& number) {
    if (const db::Status s = LoadYearlyMatrix(*MSFlexGrid1, number); !s)
        app::ShowSystemError(s.error());
}

// Reads currentPlan_, which must already name the plan to show.
void frm设备设施保养计划::月份详细列表(const QString& month) {
    if (const db::Status s = LoadMonthlyList(*MSFlexGrid1, currentPlan_, month); !s)
        app::ShowSystemError(s.error());
}

// The entry's text up to its first space, so "A1 Hall" gives "A1". Empty when nothing is chosen,
// which makes Query do nothing.
QString frm设备设施保养计划::chosenDepartment() const {
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText().section(QLatin1Char(' '), 0, 0);
}

bool frm设备设施保养计划::yearly() const { return Option1[0]->isChecked(); }

void frm设备设施保养计划::Combo1_Click() {
    if (!app::MayChooseOver(Combo1, departmentIndex_, *this))
        return;
    MSFlexGrid1->setRows(MSFlexGrid1->fixedRows());
    // Comes before the query, which may find nothing or several plans and then selects none. The
    // old department's plan must not stay current.
    clearCurrentPlan();
    Query();
}

void frm设备设施保养计划::clearCurrentPlan() {
    currentPlan_.clear();
    // 0 stands for no fixed month, as with a yearly plan.
    currentMonth_ = 0;
    Label1[kPlanNumberLabel]->setText(QStringLiteral("计划编号："));
    Label1[kStatusLabel]->setText(QStringLiteral("状态："));
    setPlanButtons(false);
    clearEditor();
}

// These go together: they are on for a plan not yet submitted, and off for other plans or when
// none is selected.
void frm设备设施保养计划::setPlanButtons(bool open) {
    Frame2->setEnabled(open);
    Command5->setEnabled(open);
    Command7->setEnabled(open);
}

void frm设备设施保养计划::Command1_Click(int index) {
    if (index == 0) {
        // A query shows another plan, or a new one.
        if (app::MayLeaveWork(*this))
            Query();
        return;
    }
    if (Combo1->currentIndex() < 0)
        return;
    Picture1->setVisible(!Picture1->isVisible());
    if (Picture1->isVisible())
        Picture1->raise();
}

void frm设备设施保养计划::Query() {
    const QString department = chosenDepartment();
    if (department.isEmpty())
        return;
    // Month 0 asks for yearly plans. The combo box counts from 0, so its fifth entry is month 5.
    const PlanPeriod period{department, Text1->text(), yearly() ? 0 : Combo2->currentIndex() + 1};
    // Refilled in step with the list grid: the plan of grid row r is plans_[r - 1], and the click
    // and selection code depend on that.
    plans_.clear();
    const db::Result<int> found = app::FillGridRows(
        *MSFlexGrid3, PlansStatement(period),
        [this](FlexGrid& grid, int row, const db::Rows& record) {
            const ListedPlan plan{record.text(1), record.text(3),
                                  PlanStatus(record.value(7), record.value(8), record.value(9))};
            grid.setRowTexts(row, {QString::number(row), plan.number, PlanAmount(record.value(4)), plan.status});
            plans_.append(plan);
            return true;
        },
        app::ListFill{.widenFrom = 1, .widenTo = 3});
    if (!found) {
        app::ShowSystemError(found.error());
        return;
    }
    // A single plan is opened at once; with several the list is brought up for the user to pick
    // from.
    if (*found == 1) {
        Command1[1]->setEnabled(true);
        SelectPlan(1);
        return;
    }
    if (*found > 1) {
        Command1[1]->setEnabled(true);
        Picture1->show();
        Picture1->raise();
        return;
    }
    const QDate today = platform::Clock::today();
    const bool past = Text1->text() < QString::number(today.year()) ||
                      (!yearly() && Combo2->currentIndex() < today.month() - 1);
    if (past) {
        MsgBox::plain(kNotFound);
        Command1[1]->setEnabled(false);
        return;
    }
    if (MsgBox::show(QStringLiteral("未找到计划，是否要新建计划？"), platform::MsgButtons::YesNo) ==
        platform::MsgAnswer::Yes)
        新建计划();
    else
        Command1[1]->setEnabled(false);
}

void frm设备设施保养计划::MSFlexGrid3_Click() {
    // Kept before anything else, because the current row is moved back while the question about
    // unsaved work is open.
    const int row = MSFlexGrid3->row();
    if (MSFlexGrid3->rows() < 2 || row < 1)
        return;
    if (!UnsavedWork().isEmpty()) {
        // With unsaved work the clicked plan is compared by number first. Without it, a click on
        // the current plan simply loads it again.
        const QString clicked = plans_.at(row - 1).number;
        // The plan of the editor's line clicked again keeps its typing.
        if (clicked == currentPlan_)
            return;
        // Until the question is answered the list stays on the plan of the line.
        for (int r = 1; r < MSFlexGrid3->rows(); ++r)
            if (plans_.at(r - 1).number == currentPlan_)
                MSFlexGrid3->setRow(r);
        if (!app::MayLeaveWork(*this))
            return;
        // A save writes the budget into the list: the clicked row stays where it was.
        MSFlexGrid3->setRow(row);
    }
    SelectPlan(row);
}

// Expects a data row, counted from 1. The current plan and month are set first, since the calls
// further down read them.
void frm设备设施保养计划::SelectPlan(int row) {
    const ListedPlan& plan = plans_.at(row - 1);
    currentPlan_ = plan.number;
    const int slash = plan.period.indexOf(QStringLiteral("年"));
    // Only the text after 年 is read as a month. A period without 年 gives 0, so the month stays
    // free in the editor.
    currentMonth_ = slash < 0 ? 0 : MonthOfText(plan.period.mid(slash + 1));
    // The budget comes from the list's cell, as the listed plan holds just number, period and
    // status.
    Label1[kPlanNumberLabel]->setText(QStringLiteral("计划编号：") + plan.number + QStringLiteral("        预算额：") +
                                      MSFlexGrid3->textMatrix(row, 2));
    Label1[kStatusLabel]->setText(QStringLiteral("状态：") + plan.status);
    clearEditor();
    const bool open = plan.status == kNotSubmitted;
    setPlanButtons(open);
    Command8->setEnabled(!open);
    // A plan not yet submitted shows no opinions, so that grid is cut back to its heading row; for
    // others they are read.
    if (open)
        MSFlexGrid2->setRows(1);
    else
        审批意见列表(plan.number);
    // A monthly plan's lines carry its own month: the editor is fixed to it.
    Combo4->setEnabled(currentMonth_ == 0);
    // Month 5 is entry 4; -1 leaves nothing chosen.
    Combo4->setCurrentIndex(currentMonth_ == 0 ? -1 : currentMonth_ - 1);
    // Follows the chosen kind, because Option1_Click has laid the grid out for it. A plan without
    // a month of its own shows the month in Combo2.
    if (yearly())
        详细列表(plan.number);
    else
        月份详细列表(currentMonth_ == 0 ? Combo2->currentText() : MonthText(currentMonth_));
    // Marks the plan's whole row, from column 0 to the last, before the list is hidden.
    MSFlexGrid3->setRow(row);
    MSFlexGrid3->setCol(0);
    MSFlexGrid3->setColSel(MSFlexGrid3->cols() - 1);
    Picture1->hide();
}

void frm设备设施保养计划::审批意见列表(const QString& number) {
    const db::Result<int> steps = app::FillGridRows(
        *MSFlexGrid2, OpinionsStatement(number),
        [](FlexGrid& grid, int row, const db::Rows& record) {
            grid.setTextMatrix(row, 0, QString::number(row));
            grid.setTextMatrix(row, 1, record.text(1));
            grid.setTextMatrix(row, 2, record.text(2));
            // While this field is Null the step shows no mark and no opinion. Otherwise a non-zero
            // decision gives √ and zero gives ×.
            if (!record.isNull(5)) {
                grid.setTextMatrix(row, 3, record.toInt(3) != 0 ? QStringLiteral("√") : QStringLiteral("×"));
                grid.setTextMatrix(row, 4, CellText(record.text(4)));
                // Reads the text back from the cell, so it has to follow the writing.
                GrowForText(grid, row, 4);
            }
            return true;
        },
        app::ListFill{.widenFrom = 1, .widenTo = 3});
    if (!steps)
        app::ShowSystemError(steps.error());
    fitOpinions();
}

void frm设备设施保养计划::Option1_Click(int index) {
    if (!app::MayLeaveWork(*this)) {
        // The kind of the editor's plan stays chosen.
        const QSignalBlocker quiet(Option1[size_t(1 - index)]);
        // There are two buttons, so 1 - index is the other one. Its signals are blocked meanwhile,
        // so checking it again does not bring up the question a second time.
        Option1[size_t(1 - index)]->setChecked(true);
        return;
    }
    // A month matters for monthly plans only, which are index 1.
    Combo2->setEnabled(index == 1);
    Label1[kMonthLabel]->setEnabled(index == 1);
    if (index == 0)
        年度计划();
    else
        月度计划();
    // The grid the editor showed a line of is gone.
    clearEditor();
}

// Brings the list and the label to the same amount without a new query. The list cell matters
// later too: SelectPlan takes the budget from it.
void frm设备设施保养计划::showBudget(const QVariant& budget) {
    const QString text = PlanAmount(budget);
    // Finds the plan by the number in column 1, so it works whichever row is current; if the plan
    // is not listed, only the label changes.
    for (int row = 1; row < MSFlexGrid3->rows(); ++row)
        if (MSFlexGrid3->textMatrix(row, 1) == currentPlan_)
            MSFlexGrid3->setTextMatrix(row, 2, text);
    Label1[kPlanNumberLabel]->setText(QStringLiteral("计划编号：") + currentPlan_ + QStringLiteral("        预算额：") +
                                      text);
}

}  // namespace equipment
