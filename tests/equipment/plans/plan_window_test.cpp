// The plan window: departments, the query, the plan list and the opinions.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "client/menu_commands.h"
#include "plan_fixture.h"
#include "support/menu_windows.h"

namespace plans_test {
namespace {

using platform::MsgAnswer;
using testsupport::rowsOf;

// Drives the plan window through its controls and checks what the grids, labels and buttons show,
// with the table read back where a plan is made. A query picks plans by kind and period: several
// fill the plan list and wait for a click, one is selected at once, none gives a message that may
// offer a new plan. The selected plan then decides the labels, the approval steps and whether the
// editor is open. Further fixtures cover a very long plan, a user without a listed department and
// the demo data.
class PlanQueryTest : public PlanWindowTest {
protected:
    // Two yearly plans of 2026, one rejected and one still waiting, make a yearly query find
    // several; the single plan of May makes a monthly query find one. The rejection's opinion has
    // three lines, and the waiting step has no name, answer or time yet.
    PlanQueryTest()
        : PlanWindowTest(
              PlanRow("YHJHD12026000001", "2026", 1, "'2026-01-05 09:00:00'", "'2026-01-08 10:00:00'", "0", "120") +
              PlanRow("YHJHD12026000002", "2026", 1, "'2026-01-10 09:00:00'") +
              PlanRow("YHJHD1202605000003", "2026年5月", 0) +
              "INSERT INTO 设备养护计划审批 (计划编号, 环节, 部门, 岗位, 姓名, 审批意见, 同意, 审批时间) VALUES"
              " ('YHJHD12026000001', 1, 'D2', 'P9', '王强', '同意', 1, '2026-01-06 10:00:00'),"
              " ('YHJHD12026000001', 2, 'D1', 'P1', '李明', '费用偏高\r\n请重做\r\n再报', 0,"
              " '2026-01-08 10:00:00'),"
              " ('YHJHD12026000002', 1, 'D2', 'P9', NULL, NULL, NULL, NULL);") {}
};

TEST_F(PlanQueryTest, TheWindowOpensOnTheUsersDepartmentWithNothingChosen) {
    openPlans();
    EXPECT_EQ(w->windowTitle(), "设备、设施保养计划");
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo1")), QStringList({kDepartment}));
    // The department is listed but not chosen, so nothing is queried until the user picks it.
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentIndex(), -1);
    EXPECT_EQ(text("Text1"), "2026");
    EXPECT_EQ(text("Combo2"), "3月");
    EXPECT_FALSE(enabled("Combo2"));
    for (const char* off : {"Command1(1)", "Command5", "Frame2", "Command7", "Command8"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_FALSE(child<QWidget>(w, "Picture1")->isVisible());
    // Two rows are the headings alone; a plan's first line stands in row 2.
    EXPECT_EQ(lines()->rows(), 2);
    // The yearly layout has 39 columns, the monthly one 6.
    EXPECT_EQ(lines()->cols(), 39);
    // 查询 without a department does nothing.
    testsupport::click(w, "Command1(0)");
    // The plan list has one heading row, so a count of 1 means it is empty.
    EXPECT_EQ(planList()->rows(), 1);
}

TEST_F(PlanQueryTest, SeveralPlansShowTheListAndAClickSelectsOne) {
    query(true);
    EXPECT_TRUE(child<QWidget>(w, "Picture1")->isVisible());
    // The plan of May is left out, being a monthly one. Amounts show two decimals, and a plan
    // without a budget leaves the cell empty.
    EXPECT_EQ(testsupport::gridRows(planList()),
              QStringList({"1|YHJHD12026000001|120.00|审批未通过", "2|YHJHD12026000002||审批中"}));
    // While the list waits for a click no plan is current, so the label has no number behind it.
    EXPECT_EQ(label("Label1(7)"), "计划编号：");

    testsupport::click(w, "MSFlexGrid3", 1, 1);
    EXPECT_FALSE(child<QWidget>(w, "Picture1")->isVisible());
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD12026000001        预算额：120.00");
    EXPECT_EQ(label("Label1(5)"), "状态：审批未通过");
    EXPECT_TRUE(enabled("Command8"));
    // The editor stays shut for a rejected plan, as its submission date is still set.
    EXPECT_FALSE(enabled("Frame2"));
    // The decided steps, the rejection's long opinion in a taller row.
    EXPECT_EQ(testsupport::gridRows(grid(w, "MSFlexGrid2")),
              QStringList({"1|管理处|王强|√|同意", "2|工程部|李明|×|费用偏高\n请重做\n再报"}));
    EXPECT_GT(grid(w, "MSFlexGrid2")->rowHeight(2), grid(w, "MSFlexGrid2")->rowHeight(1));

    // The picture button brings the list back; a pending step shows its department only.
    testsupport::click(w, "Command1(1)");
    testsupport::click(w, "MSFlexGrid3", 2, 1);
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD12026000002        预算额：");
    EXPECT_EQ(testsupport::gridRows(grid(w, "MSFlexGrid2")), QStringList({"1|管理处|||"}));
}

TEST_F(PlanQueryTest, OnePlanIsSelectedAtOnce) {
    query(false, "2026", "5月");
    EXPECT_FALSE(child<QWidget>(w, "Picture1")->isVisible());
    // The list can still be opened although it was skipped.
    EXPECT_TRUE(enabled("Command1(1)"));
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD1202605000003        预算额：");
    EXPECT_EQ(label("Label1(5)"), "状态：未提交");
    // An unsubmitted plan opens the editor and the buttons that go with it; the rejected plan
    // above had the editor shut.
    for (const char* on : {"Frame2", "Command5", "Command7"})
        EXPECT_TRUE(enabled(on)) << on;
    EXPECT_FALSE(enabled("Command8"));
    EXPECT_EQ(lines()->cols(), 6);
    // The editor is fixed to the plan's month.
    EXPECT_EQ(text("Combo4"), "5月");
    EXPECT_FALSE(enabled("Combo4"));

    // Another kind lays the grid out anew and keeps the plan.
    testsupport::click(w, "Option1(0)");
    // The grid goes from 6 columns back to the yearly 39, and its two rows are again the headings,
    // as this plan has no lines.
    EXPECT_EQ(lines()->cols(), 39);
    EXPECT_EQ(lines()->rows(), 2);
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD1202605000003        预算额：");
    EXPECT_FALSE(enabled("Combo2"));
}

TEST_F(PlanQueryTest, PastPeriodsAreNotFoundAndLaterOnesOfferANewPlan) {
    struct Case {
        bool yearly;
        const char* year;
        const char* month;
    } past[] = {{true, "2025", ""}, {false, "2025", "7月"}, {false, "2027", "2月"}};
    for (const Case& c : past) {
        // The expected box is queued before the query, because it is answered while the query is
        // still running.
        messages.expect("未找到计划");
        query(c.yearly, c.year, c.month);
        EXPECT_TRUE(messages.done()) << c.year << c.month;
        EXPECT_FALSE(enabled("Command1(1)"));
    }
    messages.expect("未找到计划，是否要新建计划？", MsgAnswer::No);
    query(true, "2027");
    EXPECT_TRUE(messages.done());
    // Answering 否 must leave the three plans of the fixture and add none.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备年度维护计划"), QStringList({"3"}));

    messages.expect("未找到计划，是否要新建计划？", MsgAnswer::Yes);
    query(false, "2026", "4月");
    EXPECT_EQ(label("Label1(5)"), "状态：新建计划");
    // The serial runs on across kinds and periods: 1 to 3 are used by the other plans, so April
    // 2026 gets 04 and then 000004.
    EXPECT_EQ(label("Label1(7)"), "计划编号：YHJHD1202604000004        预算额：");
    // The list now holds the new plan alone, under its stored status 未提交, while the label above
    // calls it 新建计划.
    EXPECT_EQ(testsupport::gridRows(planList()), QStringList({"1|YHJHD1202604000004||未提交"}));
    EXPECT_EQ(rowsOf("SELECT 部门, 年月, 年度, Serial_number FROM 设备年度维护计划 WHERE Serial_number = 4"),
              QStringList({"D1|2026年4月|0|4"}));
    // The editor adds to the new plan in its month.
    EXPECT_EQ(button(w, "Command2")->text(), "取消");
    EXPECT_FALSE(enabled("Command4"));
    EXPECT_EQ(text("Combo4"), "4月");
}

TEST_F(PlanQueryTest, TheMenuOpensOneMaximisedWindow) {
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("保养计划管理"), QStringLiteral("frm设备设施保养计划")), 1);
    auto* window = main->findChild<QWidget*>(QStringLiteral("frm设备设施保养计划"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(window->parentWidget())->isMaximized());
}

// Restored by the menu bar's button and sized by the user, it keeps that size
// when it comes to the front again, from the menu too.
TEST_F(PlanQueryTest, RestoredItStaysAsTheUserSizedItInFrontAgain) {
    client::InstallMenuCommands(*main);
    QAction* item = main->menuItem(QStringLiteral("保养计划管理"));
    // Triggering a disabled action does nothing, so the item is enabled first.
    item->setEnabled(true);
    item->trigger();
    QApplication::processEvents();
    auto* frame = qobject_cast<QMdiSubWindow*>(main->mdiArea()->activeSubWindow());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->isMaximized());
    // A maximised subwindow has its restore button in the main window's menu bar, not on a title
    // bar of its own.
    ASSERT_TRUE(testsupport::ClickMenuBarButton(*main, QStyle::SC_MdiNormalButton));
    EXPECT_FALSE(frame->isMaximized());
    frame->resize(700, 500);
    QApplication::processEvents();
    // Stops here if the size was not taken, since the comparison at the end would then prove
    // nothing.
    ASSERT_EQ(frame->size(), QSize(700, 500));

    openOtherWindows(frame->widget());
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame);
    // The menu must bring the open window forward without maximising it again.
    item->trigger();
    QApplication::processEvents();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame);
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), QSize(700, 500));
}

// A yearly plan of a thousand pieces and one, each with a line in March.
class LongPlanTest : public PlanWindowTest {
protected:
    // The recursive query counts from 1 to 1001 and adds 1000, giving the codes Q1001 to Q2001,
    // which are equally long and so sort as text in number order. The pieces are inserted first
    // because the lines are selected from them.
    LongPlanTest()
        : PlanWindowTest(PlanRow("YHJHD12026000001", "2026", 1) +
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001)"
                         " INSERT INTO 设备 (编号, 名称, 类型, 部门编号) SELECT 'Q' || (1000 + i), '水泵', '0101', 'D1'"
                         " FROM n;"
                         "INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用)"
                         " SELECT 'YHJHD12026000001', 编号, '3月', '检查', 1 FROM 设备 WHERE 编号 LIKE 'Q%';") {}
};

TEST_F(LongPlanTest, NumbersFromAThousandOnShowWhole) {
    query(true);
    // Two heading rows and 1001 lines make 1003, so row 1002 is the last and carries number 1001.
    ASSERT_EQ(lines()->rows(), 1003);
    EXPECT_EQ(lines()->textMatrix(1002, 0), "1001");
    EXPECT_EQ(cutNumbersAndNames(), QStringList());
}

class NoDepartmentTest : public PlanWindowTest {
protected:
    // The user of D3 is logged in before the base set-up, which then already runs under that
    // department.
    void SetUp() override {
        login({"1003", "赵敏", "D3", "财务部", "P3", "会计"});
        WindowTest::SetUp();
    }
};

// With nothing to choose, 查询 neither fills the list nor shows a message.
TEST_F(NoDepartmentTest, ADepartmentWhoseEquipmentWasScrappedBeforeThisYearIsNotListed) {
    openPlans();
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->count(), 0);
    testsupport::click(w, "Command1(0)");
    EXPECT_EQ(planList()->rows(), 1);
    EXPECT_TRUE(messages.shown().isEmpty());
}

// The demo company: 翠湖花园's plans of this year.
class DemoPlans : public testsupport::WindowTest {
protected:
    // Loads the demo's own scripts in place of the plan rows used by the other fixtures.
    DemoPlans()
        : WindowTest(testsupport::demoFiles({"010_staff.sql", "075_department_links.sql", "076_staff_details.sql",
                                             "110_estates.sql", "220_equipment.sql", "230_maintenance_plans.sql"})) {}
    void SetUp() override {
        // The demo dates its plans by the day it is loaded.
        clock.set(QDateTime::currentDateTime());
        login({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"});
        WindowTest::SetUp();
    }
};

TEST_F(DemoPlans, TheApprovedYearlyPlanShowsItsLiftAndPumpInMarchAndOctober) {
    auto* w = open<equipment::frm设备设施保养计划>();
    testsupport::choose(w, "Combo1", "0201 翠湖花园管理处");
    // The year is worked out from today's date because the demo plans carry the year in which they
    // are loaded; a fixed one would fail next year.
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(testsupport::gridRows(grid(w, "MSFlexGrid3")),
              QStringList({"1|YHJH0201" + year + "000001|3000.00|审批未通过",
                           "2|YHJH0201" + year + "000002|4460.00|审批通过"}));
    testsupport::click(w, "MSFlexGrid3", 2, 1);
    platform::FlexGrid* lines = grid(w, "MSFlexGrid1");
    // Two heading rows and one row for each of the two pieces.
    ASSERT_EQ(lines->rows(), 4);
    EXPECT_EQ(lines->textMatrix(2, 1), "DT-01 1栋1号客梯");
    // The lift's work for March is one cell of three lines, which is why its row must be taller
    // than the pump's.
    EXPECT_EQ(lines->textMatrix(2, 6), "曳引钢丝绳清洁润滑\n制动器间隙检查\n门机皮带更换");
    EXPECT_EQ(lines->textMatrix(2, 21), "2000.00");
    EXPECT_EQ(lines->textMatrix(3, 1), "SB-01 生活水泵");
    EXPECT_GT(lines->rowHeight(2), lines->rowHeight(3));
    EXPECT_EQ(testsupport::gridRows(grid(w, "MSFlexGrid2")), QStringList({"1|工程管理部|李明华|√|同意"}));
    // The picker holds the department's equipment in service.
    EXPECT_TRUE(child<platform::KeyedTree>(w, "TreeView1")->contains("EDT-01-M-B"));
    EXPECT_FALSE(child<platform::KeyedTree>(w, "TreeView1")->contains("ESB-02"));
}

}  // namespace
}  // namespace plans_test
