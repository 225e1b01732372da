// Creation, submission, deletion and copy of plans.
#include "plan_fixture.h"

namespace plans_test {
namespace {

using platform::MsgAnswer;
using testsupport::rowsOf;

// D1's yearly plan of 2026: approved, with 0101 in March and October and
// 0102 in March (no cost); a rejected yearly plan of 2025; monthly plans of
// February 2026 (approved) and of March 2026 (rejected).
const QString kPlans =
    PlanRow("YHJHD12026000001", "2026", 1, "'2026-01-05 09:00:00'", "'2026-01-08 10:00:00'", "1", "150") +
    LineRow("YHJHD12026000001", "0101", "3月", "'换油'", "100") +
    LineRow("YHJHD12026000001", "0101", "10月", "'大修'", "50") +
    LineRow("YHJHD12026000001", "0102", "3月", "'清洗'", "NULL") +
    PlanRow("YHJHD12025000002", "2025", 1, "'2025-01-05 09:00:00'", "'2025-01-08 10:00:00'", "0", "80") +
    LineRow("YHJHD12025000002", "0101", "10月", "'大修'", "80") +
    PlanRow("YHJHD1202602000003", "2026年2月", 0, "'2026-01-20 09:00:00'", "'2026-01-25 10:00:00'", "1", "30") +
    LineRow("YHJHD1202602000003", "0101", "2月", "'紧固'", "30") +
    PlanRow("YHJHD1202603000004", "2026年3月", 0, "'2026-02-20 09:00:00'", "'2026-02-25 10:00:00'", "0");

// A new plan gets serial 5 whatever its kind or year, one past the highest seeded. Its number is
// YHJHD1, the period and the serial in six digits, as in YHJHD12027000005 or YHJHD1202603000005. A
// rejected plan leaves its period free for another, while an unsubmitted, pending or approved one
// holds it; several tests below turn on that difference.
class PlanOperationsTest : public PlanWindowTest {
protected:
    PlanOperationsTest() : PlanWindowTest(kPlans) {}
    // A NULL 维保单 reads as 0, so the final 0 in the expected rows shows that a new line starts
    // without one.
    QStringList linesOf(const QString& number) const {
        return rowsOf(
            "SELECT 设备编号, 月份, 内容, 费用, coalesce(维保单, 0) FROM 设备年度养护计划详细"
            " WHERE 计划编号 = ? ORDER BY ID",
            {number});
    }
    // A missing plan gives an empty string, which the delete tests use to tell a deleted header
    // from a kept one. A NULL column still shows as <null>.
    QString header(const QString& number) const {
        return rowsOf("SELECT 部门, 年月, 年度, 预算, Serial_number, 提交日期 FROM 设备年度维护计划 WHERE 计划编号 = ?",
                      {number})
            .join("");
    }
};

TEST_F(PlanOperationsTest, ANewPlanIsRefusedWhileTheListHasALivePlan) {
    query(true);
    messages.expect("2026年度有审批通过的计划，目前不能建新的计划");
    testsupport::click(w, "Command1(1)");
    testsupport::click(w, "Command6");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备年度维护计划"), QStringList({"4"}));
}

// Another user makes the period's plan after this window loaded its list:
// the new plan is refused with that plan's status and nothing is written (two
// plans of a month would give each of its orders twice).
TEST_F(PlanOperationsTest, ANewPlanIsRefusedWhenAnotherUserMadeThePeriodsPlanMeanwhile) {
    struct Case {
        bool yearly;
        QString year, month, others;
        QString refusal;
    };
    // Each period has only a rejected plan in the list.
    const QList<Case> cases = {
        {false, "2026", "3月", PlanRow("YHJHD1202603000009", "2026年3月", 0),
         "2026年度有未提交的计划，目前不能建新的计划"},
        {true, "2025", "3月", PlanRow("YHJHD12025000009", "2025", 1, "'2026-03-18 08:00:00'"),
         "2025年度有审批中的计划，目前不能建新的计划"},
    };
    for (const Case& c : cases) {
        query(c.yearly, c.year, c.month);
        // The rival plan is written after query() filled the list, so the list still shows just a
        // rejected plan. The refusal therefore depends on asking the database again when Command6
        // is clicked.
        database.run(c.others);
        testsupport::click(w, "Command1(1)");
        const QStringList before = rowsOf("SELECT 计划编号 FROM 设备年度维护计划 ORDER BY 计划编号");
        const QString shown = w->currentPlan();
        messages.expect(c.refusal);
        testsupport::click(w, "Command6");
        EXPECT_TRUE(messages.done()) << c.refusal.toStdString();
        EXPECT_EQ(rowsOf("SELECT 计划编号 FROM 设备年度维护计划 ORDER BY 计划编号"), before);
        // The five lines are those of kPlans. The March plan would have taken two more from the
        // approved yearly plan, so the unchanged count shows that no lines were written ahead of
        // the refusal.
        EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备年度养护计划详细"), QStringList({"5"}));
        EXPECT_EQ(w->currentPlan(), shown);
    }
}

TEST_F(PlanOperationsTest, AMonthlyPlanTakesTheMonthsLinesOfTheApprovedYearlyPlan) {
    // March 2026 has only a rejected plan: a new one may be made.
    query(false, "2026", "3月");
    testsupport::click(w, "Command1(1)");
    testsupport::click(w, "Command6");
    const QString number = "YHJHD1202603000005";
    EXPECT_EQ(w->currentPlan(), number);
    // The March lines are taken and the October one stays behind. 0102's missing cost remains NULL
    // in the table, though the list shows 0.00, and adds nothing to the budget of 100.
    EXPECT_EQ(linesOf(number), QStringList({"0101|3月|换油|100|0", "0102|3月|清洗|<null>|0"}));
    EXPECT_EQ(header(number), "D1|2026年3月|0|100|5|<null>");
    EXPECT_EQ(testsupport::gridRows(lines(), 3),
              QStringList({"1|0101 冷却水泵|换油|100.00", "2|0102 冷冻水泵|清洗|0.00"}));
    EXPECT_EQ(testsupport::gridRows(planList()),
              QStringList({"1|YHJHD1202603000004||审批未通过", "2|" + number + "|100.00|未提交"}));
    EXPECT_EQ(label("Label1(7)"), "计划编号：" + number + "        预算额：100.00");
    EXPECT_EQ(label("Label1(5)"), "状态：新建计划");
    EXPECT_EQ(text("Combo4"), "3月");
    EXPECT_FALSE(enabled("Combo4"));
}

TEST_F(PlanOperationsTest, AMonthlyPlanStaysEmptyWhileTheYearlyPlanIsUnderApproval) {
    // Clearing the decision but keeping the submission date puts the yearly plan back under
    // approval. It has an October line, so the empty new plan shows that such a plan's lines are
    // not taken.
    database.run("UPDATE 设备年度维护计划 SET 审批日期 = NULL, 通过 = NULL WHERE 计划编号 = 'YHJHD12026000001'");
    // The question comes up during query(), so its answer has to be registered first.
    messages.expect("未找到计划，是否要新建计划？", MsgAnswer::Yes);
    query(false, "2026", "10月");
    EXPECT_EQ(linesOf(w->currentPlan()), QStringList());
    EXPECT_EQ(header(w->currentPlan()), "D1|2026年10月|0|<null>|5|<null>");
    EXPECT_EQ(lines()->rows(), 1);
}

TEST_F(PlanOperationsTest, SubmissionNeedsARouteAndWritesOnePendingStep) {
    messages.expect("未找到计划，是否要新建计划？", MsgAnswer::Yes);
    query(true, "2027");
    const QString number = w->currentPlan();
    EXPECT_EQ(number, "YHJHD12027000005");

    // A route whose only step is number 2 counts as not set. The refusal must leave the submission
    // date NULL, as the header check shows.
    database.run("UPDATE 设备养护计划审批流程 SET 环节号 = 2");
    messages.expect("D1 工程部的审批路径未设置，请先设置审批路径");
    testsupport::click(w, "Command5");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(header(number), "D1|2027|1|<null>|5|<null>");

    database.run("UPDATE 设备养护计划审批流程 SET 环节号 = 1");
    messages.expect("提交成功");
    testsupport::click(w, "Command5");
    EXPECT_TRUE(messages.done());
    // Step, department and post match the route's row; name, consent and time are NULL while the
    // step is pending.
    EXPECT_EQ(rowsOf("SELECT 计划编号, 环节, 部门, 岗位, 姓名, 同意, 审批时间 FROM 设备养护计划审批"),
              QStringList({number + "|1|D2|P9|<null>|<null>|<null>"}));
    EXPECT_EQ(rowsOf("SELECT 提交日期 FROM 设备年度维护计划 WHERE 计划编号 = ?", {number}),
              QStringList({"2026-03-18 10:20:30"}));
    EXPECT_EQ(label("Label1(5)"), "状态：审批中");
    EXPECT_EQ(planList()->textMatrix(1, 3), "审批中");
    EXPECT_FALSE(enabled("Command5"));
    EXPECT_FALSE(enabled("Frame2"));

    // The delete asks first, then refuses the submitted plan.
    messages.expect("是否要删除" + number + "?", MsgAnswer::Yes).expect("该计划已经提交了审批，不能删除");
    testsupport::click(w, "Command1(1)");
    testsupport::click(w, "Command7");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(header(number).isEmpty(), false);
}

TEST_F(PlanOperationsTest, DeletingTheOnlyPlanEmptiesTheListAndLeavesNoPlanCurrent) {
    messages.expect("未找到计划，是否要新建计划？", MsgAnswer::Yes);
    query(true, "2027");
    const QString number = w->currentPlan();
    // Command2 is not clicked first: a plan just created with no lines takes an add at once.
    pick("E0101");
    testsupport::choose(w, "Combo4", "6月");
    testsupport::click(w, "Command3");
    ASSERT_EQ(linesOf(number).size(), 1);

    messages.expect("是否要删除" + number + "?", MsgAnswer::No);
    testsupport::click(w, "Command1(1)");
    testsupport::click(w, "Command7");
    EXPECT_FALSE(header(number).isEmpty());

    messages.expect("是否要删除" + number + "?", MsgAnswer::Yes).expect("删除完成");
    testsupport::click(w, "Command7");
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(header(number).isEmpty());
    EXPECT_EQ(linesOf(number), QStringList());
    EXPECT_EQ(planList()->rows(), 1);
    EXPECT_EQ(label("Label1(7)"), "计划编号：");
    // With no plan left, the yearly matrix keeps its two heading rows and the plan list its single
    // one.
    EXPECT_EQ(lines()->rows(), 2);
    for (const char* off : {"Frame2", "Command5", "Command7"})
        EXPECT_FALSE(enabled(off)) << off;
}

TEST_F(PlanOperationsTest, ACopyGoesIntoAFreePeriodOfItsKindOnly) {
    // The rejected 2025 plan copied into 2025 (its own period is free) ...
    query(true, "2025");
    testsupport::click(w, "Command1(1)");
    testsupport::click(w, "Command8");
    // The 2025 plan was rejected, so its period is free even for its own copy. The copy takes over
    // the line and the budget of 80, but gets a new serial and no submission date.
    EXPECT_EQ(linesOf("YHJHD12025000005"), QStringList({"0101|10月|大修|80|0"}));
    EXPECT_EQ(header("YHJHD12025000005"), "D1|2025|1|80|5|<null>");
    // ... and once more: the copy now holds the period.
    messages.expect("2025年度计划已经存在，不能复制");
    testsupport::click(w, "Command8");
    EXPECT_TRUE(messages.done());
    // The approved 2026 plan into 2026: taken.
    retype("Text1", "2026");
    // The target period follows the year box as typed, with no new query in between.
    messages.expect("2026年度计划已经存在，不能复制");
    testsupport::click(w, "Command8");
    EXPECT_TRUE(messages.done());

    // A yearly plan is no monthly plan; a year box without a year takes nothing.
    testsupport::click(w, "Option1(1)");
    testsupport::choose(w, "Combo2", "7月");
    // July 2026 has no plan, so the kind alone is the ground for this refusal.
    messages.expect("所选计划是年度计划，不能复制为月度计划");
    testsupport::click(w, "Command8");
    retype("Text1", "25");
    messages.expect("年度必须是四位数字的年份");
    testsupport::click(w, "Command8");
    EXPECT_TRUE(messages.done());
    // Four seeded plans and one copy: none of the four refusals wrote a header.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备年度维护计划"), QStringList({"5"}));
}

TEST_F(PlanOperationsTest, AMonthlyCopyPutsEveryLineIntoTheMonthShown) {
    query(false, "2026", "2月");
    // Combo2 now names the target month while February's plan remains the source. The copied
    // line's month changes with it, from 2月 to 3月; content and cost stay.
    testsupport::choose(w, "Combo2", "3月");
    // March has only a rejected plan.
    testsupport::click(w, "Command1(1)");
    testsupport::click(w, "Command8");
    EXPECT_EQ(linesOf("YHJHD1202603000005"), QStringList({"0101|3月|紧固|30|0"}));
    EXPECT_EQ(header("YHJHD1202603000005"), "D1|2026年3月|0|30|5|<null>");
    messages.expect("2026年3月份计划已经存在，不能复制");
    testsupport::click(w, "Command8");
    EXPECT_TRUE(messages.done());

    // The copy shows in March's list.
    testsupport::click(w, "Command1(0)");
    // Row 1 is the rejected March plan, so the copy is in row 2.
    testsupport::click(w, "MSFlexGrid3", 2, 1);
    EXPECT_EQ(testsupport::gridRows(lines(), 3), QStringList({"1|0101 冷却水泵|紧固|30.00"}));
}

}  // namespace
}  // namespace plans_test
