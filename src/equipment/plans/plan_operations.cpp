// Creation, submission, deletion and copy of plans.
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "app/prompts.h"
#include "equipment/plans/plan_grids.h"
#include "equipment/plans/plan_window.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/wait_cursor.h"

namespace equipment {

using platform::FlexGrid;
using platform::MsgBox;

namespace {

// Shared by two refusals in Command7_Click: the early one, when plans_ already shows the plan past
// 未提交, and the late one, when DeletePlan reports Taken.
const QString kSubmittedNoDelete = QStringLiteral("该计划已经提交了审批，不能删除");

// The refusal of a new plan while the period has one of `status`.
void ShowLivePlan(const QString& year, const QString& status) {
    // With year 2019 and status 审批中 the text reads 2019年度有审批中的计划. The month is not named, even
    // when the period is a monthly one.
    MsgBox::plain(year + QStringLiteral("年度有") + status + QStringLiteral("的计划，目前不能建新的计划"));
}

}  // namespace

// Empty means the caller must stop. A bad year has then already been reported here, so callers add
// no message of their own for it.
std::optional<PlanPeriod> frm设备设施保养计划::chosenPeriod() const {
    const QString department = chosenDepartment();
    if (department.isEmpty())
        return std::nullopt;
    // The year goes into 年月 and the plan number.
    if (!IsPlanYear(Text1->text())) {
        MsgBox::plain(QStringLiteral("年度必须是四位数字的年份"));
        return std::nullopt;
    }
    // Combo2 lists 1月 first, so index 2 gives month 3. Month 0 is reserved for a yearly plan,
    // which is how PlanPeriod tells the two kinds apart.
    return PlanPeriod{department, Text1->text(), yearly() ? 0 : Combo2->currentIndex() + 1};
}

void frm设备设施保养计划::Command6_Click() {
    if (!app::MayLeaveWork(*this))
        return;
    // A first check against the list as loaded, which saves a trip to the database. CreatePlan
    // repeats it inside its transaction, because another user may have made a plan since.
    for (const ListedPlan& plan : plans_)
        if (plan.status != kRejected) {
            ShowLivePlan(Text1->text(), plan.status);
            return;
        }
    新建计划();
}

// CreatePlan does the writing; after it succeeds, the list, plans_ and the current plan are
// brought in line by hand, without reading the list again.
void frm设备设施保养计划::新建计划() {
    const std::optional<PlanPeriod> period = chosenPeriod();
    if (!period)
        return;
    const db::Result<CreatedPlan> created = CreatePlan(*period);
    if (!created) {
        app::ShowSystemError(created.error());
        return;
    }
    if (created->write == app::WriteOutcome::Taken) {
        ShowLivePlan(Text1->text(), created->live);
        return;
    }
    FlexGrid& list = *MSFlexGrid3;
    // Row 0 is the heading, so the old row count is both the new row's index and its running
    // number: with two plans listed, rows() is 3 and the new plan becomes row 3.
    const int row = list.rows();
    list.setRows(row + 1);
    list.setRowTexts(row, {QString::number(row), created->plan.number, QString(), kNotSubmitted});
    list.setRow(row);
    // Must go in together with the grid row: the other handlers take grid row r to be plans_[r -
    // 1].
    plans_.append({created->plan.number, period->text(), kNotSubmitted});
    currentPlan_ = created->plan.number;
    currentMonth_ = period->month;
    showBudget(created->budget);
    Label1[kStatusLabel]->setText(QStringLiteral("状态：新建计划"));
    MSFlexGrid1->setRows(MSFlexGrid1->fixedRows());
    MSFlexGrid2->setRows(1);
    clearEditor();
    setPlanButtons(true);
    // Comes after setPlanButtons, so copying stays off for the plan just created whatever that
    // call did to the button.
    Command8->setEnabled(false);
    Command1[1]->setEnabled(true);
    adding_.enter();
    // A line of a yearly plan may choose its month. A monthly plan has one month, so the box is
    // locked on it: month 3 selects index 2.
    Combo4->setEnabled(period->yearly());
    Combo4->setCurrentIndex(period->yearly() ? 0 : period->month - 1);
    // CreatePlan may have filled a monthly plan from an approved yearly one, so its lines are
    // asked for. A new yearly plan starts without lines.
    if (!period->yearly())
        月份详细列表(MonthText(period->month));
    Picture1->hide();
}

// Submission needs a current plan, no pending line edit and a first route step for the department,
// checked in that order before anything is written.
void frm设备设施保养计划::Command5_Click() {
    if (currentPlan_.isEmpty())
        return;
    // A plan under approval keeps its lines: a line being added or edited
    // and not yet confirmed would be locked out of it. Text typed into the
    // editor with neither is no line: 确定 cannot save it.
    if ((adding_.on() || shownLine_ != 0) && editedLine_.any()) {
        MsgBox::plain(QStringLiteral("维保计划已修改，请先确定保存"));
        return;
    }
    // Held in an optional so that reset() can end it before a message box opens; otherwise the
    // wait cursor would still be in force while the user has to answer.
    std::optional<platform::WaitCursor> wait(std::in_place);
    const db::Result<std::optional<RouteStep>> step = FirstRouteStep(chosenDepartment());
    if (!step) {
        wait.reset();
        app::ShowSystemError(step.error());
        return;
    }
    if (!*step) {
        wait.reset();
        MsgBox::plain(Combo1->currentText() + QStringLiteral("的审批路径未设置，请先设置审批路径"));
        return;
    }
    const db::Result<app::WriteOutcome> submitted = SubmitPlan(currentPlan_, **step, platform::Clock::now());
    wait.reset();
    if (!submitted) {
        app::ShowSystemError(submitted.error());
        return;
    }
    // SubmitPlan changed no header row: the plan was submitted or removed after this window loaded
    // it.
    if (*submitted == app::WriteOutcome::Taken) {
        MsgBox::plain(QStringLiteral("该计划已经提交了审批或已被删除"));
        return;
    }
    Command5->setEnabled(false);
    // A plan under approval keeps its lines.
    Frame2->setEnabled(false);
    Label1[kStatusLabel]->setText(QStringLiteral("状态：") + kUnderApproval);
    // plans_ is updated as well as the grid, because Command6_Click and Command7_Click decide from
    // plans_. Without it a delete would get past the first check and be refused only by
    // DeletePlan.
    for (int row = 1; row < MSFlexGrid3->rows(); ++row)
        if (plans_.at(row - 1).number == currentPlan_) {
            plans_[row - 1].status = kUnderApproval;
            MSFlexGrid3->setTextMatrix(row, 3, kUnderApproval);
        }
    MsgBox::plain(QStringLiteral("提交成功"));
}

void frm设备设施保养计划::Command7_Click() {
    if (currentPlan_.isEmpty())
        return;
    if (MsgBox::show(QStringLiteral("是否要删除") + currentPlan_ + QStringLiteral("?"), platform::MsgButtons::YesNo) !=
        platform::MsgAnswer::Yes)
        return;
    // The index is kept for the status check here and for removing the entry after the delete. It
    // stays -1 when the plan is not in plans_, and DeletePlan alone then decides.
    qsizetype at = -1;
    for (qsizetype i = 0; i < plans_.size() && at < 0; ++i)
        if (plans_[i].number == currentPlan_)
            at = i;
    if (at >= 0 && plans_[at].status != kNotSubmitted) {
        MsgBox::plain(kSubmittedNoDelete);
        return;
    }
    std::optional<platform::WaitCursor> wait(std::in_place);
    const db::Result<app::WriteOutcome> deleted = DeletePlan(currentPlan_);
    wait.reset();
    if (!deleted) {
        app::ShowSystemError(deleted.error());
        return;
    }
    if (*deleted == app::WriteOutcome::Taken) {
        MsgBox::plain(kSubmittedNoDelete);
        return;
    }
    if (at >= 0) {
        plans_.removeAt(at);
        // With more than one plan listed the row is taken out and column 0 is renumbered, so
        // deleting row 2 of 3 turns row 3 into 2. The last plan is removed by cutting the grid
        // back to its heading.
        if (MSFlexGrid3->rows() > 2) {
            MSFlexGrid3->removeItem(int(at) + 1);
            for (int row = 1; row < MSFlexGrid3->rows(); ++row)
                MSFlexGrid3->setTextMatrix(row, 0, QString::number(row));
        } else {
            MSFlexGrid3->setRows(1);
        }
    }
    // Cleared after the write succeeded, so a refused or failed delete leaves the plan current and
    // the user can go on with it.
    currentPlan_.clear();
    currentMonth_ = 0;
    Label1[kPlanNumberLabel]->setText(QStringLiteral("计划编号："));
    MSFlexGrid1->setRows(MSFlexGrid1->fixedRows());
    setPlanButtons(false);
    clearEditor();
    MsgBox::plain(QStringLiteral("删除完成"));
}

// The kind chosen decides just the wording of the refusal; both branches end in CopyInto with the
// period from chosenPeriod.
void frm设备设施保养计划::Command8_Click() {
    if (yearly())
        年度计划复制();
    else
        月份计划复制();
}

namespace {

// Copies `source` into the period the window shows, when the source is of
// the kind chosen; the refusals as the user reads them.
void CopyInto(const QString& source, const PlanPeriod& period, const QString& takenMessage) {
    // Two levels: the outer result carries a database error, the inner optional is empty when the
    // source plan no longer exists.
    const db::Result<std::optional<bool>> yearly = PlanIsYearly(source);
    if (!yearly) {
        app::ShowSystemError(yearly.error());
        return;
    }
    if (!*yearly)
        return;
    // Checked before CopyPlan, which does not compare the kinds itself: it would put a yearly
    // plan's twelve months of lines into one month.
    if (**yearly != period.yearly()) {
        MsgBox::plain(period.yearly() ? QStringLiteral("所选计划是月度计划，不能复制为年度计划")
                                      : QStringLiteral("所选计划是年度计划，不能复制为月度计划"));
        return;
    }
    std::optional<platform::WaitCursor> wait(std::in_place);
    const db::Result<std::optional<NewPlan>> copied = CopyPlan(source, period);
    wait.reset();
    if (!copied)
        app::ShowSystemError(copied.error());
    else if (!*copied)
        MsgBox::plain(takenMessage);
}

}  // namespace

void frm设备设施保养计划::年度计划复制() {
    if (const std::optional<PlanPeriod> period = chosenPeriod(); period && !currentPlan_.isEmpty())
        CopyInto(currentPlan_, *period, Text1->text() + QStringLiteral("年度计划已经存在，不能复制"));
}

void frm设备设施保养计划::月份计划复制() {
    if (const std::optional<PlanPeriod> period = chosenPeriod(); period && !currentPlan_.isEmpty())
        CopyInto(
            currentPlan_, *period,
            Text1->text() + QStringLiteral("年") + Combo2->currentText() + QStringLiteral("份计划已经存在，不能复制"));
}

}  // namespace equipment
