// Plan numbers, status words and the writes that keep a plan's budget.
#include <gtest/gtest.h>

#include "db/claim.h"
#include "db/query.h"
#include "equipment/plans/plan_store.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using equipment::PlanPeriod;
using testsupport::rowsOf;

// Runs the plan store's calls against a database made afresh for each test, and the status and
// text functions without one. NextPlanNumber both chooses a number and inserts the plan's row, so
// the tests read the table back as well as the result. Lines are then added, rewritten and deleted
// under a plan, and each write hands back the new budget. Once 提交日期 is set the same calls answer
// Taken and leave the rows as they are.
class PlanRecordsTest : public ::testing::Test {
protected:
    testsupport::TestDatabase database;
};

TEST_F(PlanRecordsTest, NumbersRunOverTheWholeTableAndStepPastTakenOnes) {
    const db::Result<equipment::NewPlan> first = equipment::NextPlanNumber({"D1", "2019", 0});
    ASSERT_TRUE(first.ok());
    // The number is YHJH, the department, the year and a serial of six digits: D1, 2019 and 1 give
    // YHJHD12019000001. An empty table starts at 1.
    EXPECT_EQ(first->number, "YHJHD12019000001");

    // October 2019 of another department carries the month before the serial.
    const db::Result<equipment::NewPlan> october = equipment::NextPlanNumber({"D2", "2019", 10});
    ASSERT_TRUE(october.ok());
    EXPECT_EQ(october->number,
              "YHJHD220191"
              "0000002");

    // A number taken by hand above the largest serial is stepped past.
    database.run(
        "INSERT INTO 设备年度维护计划 (计划编号, 部门, 年月, Serial_number, 年度)"
        " VALUES ('YHJHD12020000003', 'D1', '2020', 1, 1)");
    // The largest Serial_number is 2, from the October plan, since the row made by hand carries
    // serial 1. The candidate 3 would repeat that row's number, so 4 is taken and stored as the
    // serial.
    const db::Result<equipment::NewPlan> stepped = equipment::NextPlanNumber({"D1", "2020", 0});
    ASSERT_TRUE(stepped.ok());
    EXPECT_EQ(stepped->number, "YHJHD12020000004");
    EXPECT_EQ(
        rowsOf("SELECT 计划编号, 部门, 年月, 年度, Serial_number, 预算, 提交日期 FROM 设备年度维护计划"
               " ORDER BY ID"),
        QStringList({"YHJHD12019000001|D1|2019|1|1|<null>|<null>", "YHJHD2201910000002|D2|2019年10月|0|2|<null>|<null>",
                     "YHJHD12020000003|D1|2020|1|1|<null>|<null>", "YHJHD12020000004|D1|2020|1|4|<null>|<null>"}));
}

TEST_F(PlanRecordsTest, ANumberTakenWhileItIsBuiltIsNotTakenTwice) {
    // A second user saves the same number between the choice and the insert.
    int hooked = 0;
    // The hook is handed the chosen number before the plan's own insert. The counter makes it save
    // a rival row just once, so the second attempt can succeed.
    db::ClaimHook hook([&](const db::CodeRow& row) {
        if (hooked++ == 0) {
            ASSERT_TRUE(db::execute("INSERT INTO 设备年度维护计划 (计划编号, 部门, 年月, Serial_number, 年度)"
                                    " VALUES (?, 'D9', '2019', 1, 1)",
                                    {row.code})
                            .ok());
        }
    });
    const db::Result<equipment::NewPlan> plan = equipment::NextPlanNumber({"D1", "2019", 0});
    ASSERT_TRUE(plan.ok());
    // Number 1 went to D9, so the choice is made again over a table whose largest serial is now 1.
    EXPECT_EQ(plan->number, "YHJHD12019000002");
    EXPECT_EQ(plan->serial, 2);
}

TEST(PlanStatusTest, StatusWords) {
    const QVariant null;
    const QVariant day(QStringLiteral("2019-05-01 10:00:00"));
    // The submission date is looked at first: {null, day, 1} is still 未提交 although a decision is
    // there. A decision without a result, {day, day, null}, counts as not passed.
    struct Case {
        QVariant submitted, decided, passed;
        const char* status;
    } cases[] = {
        {null, null, null, "未提交"}, {day, null, null, "审批中"},    {day, day, 1, "审批通过"},
        {day, day, 0, "审批未通过"},  {day, day, null, "审批未通过"}, {null, day, 1, "未提交"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equipment::PlanStatus(c.submitted, c.decided, c.passed), QString::fromUtf8(c.status));
}

TEST(PlanPeriodTest, YearsAndMonths) {
    EXPECT_EQ((PlanPeriod{"D1", "2019", 3}).text(), "2019年3月");
    // Month 0 marks a yearly plan, whose text is the bare year.
    EXPECT_EQ((PlanPeriod{"D1", "2019", 0}).text(), "2019");
    // With a month the parts are D1, 2019, 12 and 000007.
    EXPECT_EQ(equipment::PlanNumberText({"D1", "2019", 12}, 7), "YHJHD1201912000007");
    // The year becomes part of the plan number, so a trailing blank, Chinese numerals, a letter or
    // a wrong length is refused.
    for (const char* bad : {"", "19", "2019 ", "二〇一九", "20a9", "20190"})
        EXPECT_FALSE(equipment::IsPlanYear(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(equipment::IsPlanYear("2019"));
    EXPECT_EQ(equipment::MonthOfText("10月"), 10);
    // A month out of range gives 0, the value a yearly plan carries.
    EXPECT_EQ(equipment::MonthOfText("13月"), 0);
}

TEST_F(PlanRecordsTest, LineWritesKeepTheBudgetAndStopAtASubmittedPlan) {
    database.run(
        "INSERT INTO 设备年度维护计划 (计划编号, 部门, 年月, Serial_number, 年度) VALUES ('P1', 'D1', '2019', 1, 1)");
    const db::Result<equipment::SavedLine> a = equipment::AddPlanLine("P1", "0101", "3月", "甲", 100);
    const db::Result<equipment::SavedLine> b = equipment::AddPlanLine("P1", "0102", "3月", "乙", 20.5);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(b->budget.toDouble(), 120.5);
    const db::Result<equipment::SavedLine> rewritten = equipment::RewritePlanLine("P1", a->id, "甲'", 50);
    ASSERT_TRUE(rewritten.ok());
    // The line's old 100 gives way to 50, so 120.5 becomes 70.5.
    EXPECT_EQ(rewritten->budget.toDouble(), 70.5);
    ASSERT_TRUE(equipment::DeletePlanLine("P1", a->id).ok());
    const db::Result<equipment::SavedLine> last = equipment::DeletePlanLine("P1", b->id);
    ASSERT_TRUE(last.ok());
    // A plan without lines has no budget.
    EXPECT_TRUE(last->budget.isNull());
    EXPECT_EQ(rowsOf("SELECT 预算 FROM 设备年度维护计划"), QStringList({"<null>"}));

    // Submitted meanwhile: nothing is written.
    const db::Result<equipment::SavedLine> c = equipment::AddPlanLine("P1", "0101", "4月", "丙", 10);
    ASSERT_TRUE(c.ok());
    // The date is set directly in the table, as another user's submission would look to the calls
    // below. No approval step is written by this.
    database.run("UPDATE 设备年度维护计划 SET 提交日期 = '2019-05-01 00:00:00'");
    // The three calls run while the list is built, before the loop checks the first result.
    for (const db::Result<equipment::SavedLine>& late :
         {equipment::AddPlanLine("P1", "0102", "5月", "丁", 10), equipment::RewritePlanLine("P1", c->id, "戊", 1),
          equipment::DeletePlanLine("P1", c->id)}) {
        ASSERT_TRUE(late.ok());
        // A refused write is not a database error: the result is ok and its outcome says Taken.
        EXPECT_EQ(late->write, app::WriteOutcome::Taken);
    }
    EXPECT_EQ(rowsOf("SELECT 设备编号, 月份, 内容, 费用 FROM 设备年度养护计划详细"), QStringList({"0101|4月|丙|10"}));
    EXPECT_EQ(equipment::DeletePlan("P1").value(), app::WriteOutcome::Taken);
    EXPECT_EQ(equipment::SubmitPlan("P1", {"D2", "P9"}, QDateTime::currentDateTime()).value(),
              app::WriteOutcome::Taken);
    // A second submission must not leave an approval step behind for a plan it did not submit.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备养护计划审批"), QStringList({"0"}));
}

}  // namespace
