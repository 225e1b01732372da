// The plan approval window: the steps waiting at the user's post, the plan
// shown, and the agreements and rejections with what they hand on.
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>

#include "approval_fixture.h"
#include "client/menu_commands.h"
#include "db/query.h"
#include "equipment/approval/approval_window.h"
#include "equipment/plans/plan_grids.h"

namespace approval_test {
namespace {

using platform::MsgAnswer;
using testsupport::click;
using testsupport::clickItem;
using testsupport::gridRows;
using testsupport::rowsOf;
using testsupport::type;

// The list shows a plan as its department's name in brackets, one space, then the plan number.
// Tests click items by this whole text, and one cuts the number out again at the space.
const QString kYearly = QStringLiteral("[工程部] YHJHD12026000001");
const QString kMonthly = QStringLiteral("[工程部] YHJHD1202603000003");
const QString kOther = QStringLiteral("[管理处] YHJHD22026000002");

// D1's route has a gap (1, 3, 4); D2's route has one step. Three plans wait
// at P1: D1's yearly and monthly plans and D2's yearly plan.
const QString kPlans = QStringLiteral(
    "INSERT INTO 设备年度维护计划 (计划编号, 部门, 年月, 预算, Serial_number, 年度, 提交日期) VALUES"
    " ('YHJHD12026000001', 'D1', '2026', 1200, 1, 1, '2026-03-01 09:00:00'),"
    " ('YHJHD22026000002', 'D2', '2026', NULL, 2, 1, '2026-03-02 10:00:00'),"
    " ('YHJHD1202603000003', 'D1', '2026年3月', 300, 3, 0, '2026-03-03 11:00:00');"
    "INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用) VALUES"
    " ('YHJHD12026000001', 'E02', '10月', '检查', NULL),"
    " ('YHJHD12026000001', 'E01', '3月', '保养', 1200),"
    " ('YHJHD12026000001', 'E01', '10月', '换油', 0),"
    " ('YHJHD1202603000003', 'E01', '3月', '更换轴承', 300);"
    "INSERT INTO 设备养护计划审批 (计划编号, 环节, 部门, 岗位) VALUES"
    " ('YHJHD12026000001', 1, 'D1', 'P1'), ('YHJHD22026000002', 1, 'D1', 'P1'),"
    " ('YHJHD1202603000003', 1, 'D1', 'P1');");

// Rows come out by plan number as text, so with the seed untouched index 0 is the yearly plan of
// D1, 1 its monthly plan and 2 the plan of D2. A step handed on for the first plan moves the later
// ones down by one.
const QString kSteps = QStringLiteral(
    "SELECT 计划编号, 环节, 部门, 岗位, 姓名, 审批意见, 同意, 审批时间 FROM 设备养护计划审批 ORDER BY 计划编号, 环节");
const QString kHeaders = QStringLiteral("SELECT 计划编号, 审批日期, 通过 FROM 设备年度维护计划 ORDER BY 计划编号");

// Each test starts from the seeded plans and routes with S1 logged in, then opens the window
// itself, so a test can still change the database or the user before the list is read.
class ApprovalWindowTest : public testsupport::WindowTest {
protected:
    ApprovalWindowTest()
        : WindowTest(kCompany + kPlans + RouteRows({"D1|1|D1|P1", "D1|3|D2|P9", "D1|4|D1|P2", "D2|1|D1|P1"})) {}
    void SetUp() override {
        // S1 holds P1 in D1, the post where all three seeded steps wait.
        login({"S1", "张三", "D1", "工程部", "P1", "主管"});
        WindowTest::SetUp();
    }
    // Sets w, which the helpers below read, so this comes before any of them. After the window has
    // closed, w must be set again by another call before it is used.
    void openApprovals() { w = open<equipment::frm设备设施养护计划审批>(); }
    QStringList pending() const { return testsupport::listTexts(child<QListWidget>(w, "List1")); }
    QString header() const { return child<QLabel>(w, "Label1(1)")->text(); }
    // The frame is enabled only while a plan is shown that the user can still decide, so the tests
    // read it as the sign of an open decision.
    bool frameOn() const { return child<QGroupBox>(w, "Frame1")->isEnabled(); }
    platform::FlexGrid* lines() const { return grid(w, "MSFlexGrid1"); }
    platform::FlexGrid* opinions() const { return grid(w, "MSFlexGrid2"); }
    // Shows the plan of `item`, types the opinion and answers the question of `button` with `answer`.
    void decide(const QString& item, const char* button, const QString& question, MsgAnswer answer,
                const QString& opinion = QString()) {
        clickItem(w, "List1", item);
        type(w, "Text1", opinion);
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        messages.expect(question, answer);
        click(w, button);
        // Fails when the expected question was never asked.
        EXPECT_TRUE(messages.done());
    }

    equipment::frm设备设施养护计划审批* w = nullptr;
};

TEST_F(ApprovalWindowTest, ListsTheStepsWaitingAtTheUsersPostByPlanNumber) {
    openApprovals();
    EXPECT_EQ(w->windowTitle(), "设备、设施养护计划审批");
    // The seed inserts the monthly plan last, yet it is listed second: both D1 numbers begin with
    // YHJHD12026, then 00 sorts before 03, and the D2 number follows both.
    EXPECT_EQ(pending(), QStringList({kYearly, kMonthly, kOther}));
    EXPECT_FALSE(frameOn());
    EXPECT_EQ(opinions()->textMatrix(0, 3), "审批意见");
}

TEST_F(ApprovalWindowTest, APostWithoutStepsAndTheSuperUserSeeNothing) {
    database.run("INSERT INTO 设备养护计划审批 (计划编号, 环节, 部门, 岗位) VALUES ('YHJHD12026000001', 9, 'D1', '')");
    // P9 is step 3 of D1's route, but no plan has been handed on that far, so its holder has
    // nothing waiting yet.
    for (const QStringList& user : {QStringList{"S4", "赵六", "D2", "管理处", "P9", "经理"},
                                    QStringList{"超级用户", "超级用户", "", "", "", ""}}) {
        login(user);
        openApprovals();
        EXPECT_TRUE(pending().isEmpty()) << user.join(',').toStdString();
        EXPECT_FALSE(frameOn());
        // The window is closed and its pending events are run before the next login, so the second
        // pass starts with a new window for the other user.
        click(w, "Command4");
        testsupport::settle();
    }
}

TEST_F(ApprovalWindowTest, AYearlyPlanShowsItsHeaderMatrixAndOpinions) {
    openApprovals();
    clickItem(w, "List1", kYearly);
    EXPECT_EQ(header(), "[工程部] YHJHD12026000001   预算：1200.00元    提交时间：2026-03-01 09:00:00");
    EXPECT_TRUE(frameOn());
    using equipment::MatrixContentCol;
    using equipment::MatrixCostCol;
    // Two heading rows and one row per piece of equipment: the plan's three lines become two rows,
    // as both E01 lines share one. E01 comes first although E02 was inserted before it.
    EXPECT_EQ(lines()->rows(), 4);
    EXPECT_EQ(lines()->textMatrix(2, 0), "1");
    EXPECT_EQ(lines()->textMatrix(2, 1), "E01 冷却水泵");
    EXPECT_EQ(lines()->textMatrix(2, MatrixContentCol(3)), "保养");
    EXPECT_EQ(lines()->textMatrix(2, MatrixCostCol(3)), "1200.00");
    // A cost of 0 is shown as 0.00, which keeps it apart from the Null cost of E02 below, shown as
    // an empty cell.
    EXPECT_EQ(lines()->textMatrix(2, MatrixCostCol(10)), "0.00");
    EXPECT_EQ(lines()->textMatrix(3, 1), "E02 冷冻水泵");
    EXPECT_EQ(lines()->textMatrix(3, MatrixContentCol(10)), "检查");
    EXPECT_EQ(lines()->textMatrix(3, MatrixCostCol(10)), "");  // Null cost
    // E02 has no line for March, so the cell is empty just as for a Null cost.
    EXPECT_EQ(lines()->textMatrix(3, MatrixCostCol(3)), "");
    // The waiting step is listed already, with its department but no name or opinion until someone
    // decides.
    EXPECT_EQ(gridRows(opinions()), QStringList({"1|工程部||"}));

    clickItem(w, "List1", kOther);  // a Null budget
    // Unlike a Null cost in the matrix, a Null budget is written out as 0.00.
    EXPECT_EQ(header(), "[管理处] YHJHD22026000002   预算：0.00元    提交时间：2026-03-02 10:00:00");
}

TEST_F(ApprovalWindowTest, AMonthlyPlanListsItsLines) {
    openApprovals();
    clickItem(w, "List1", kMonthly);
    // A monthly plan has no month columns: each line is one row with its number, equipment,
    // content and cost in columns 0 to 3.
    EXPECT_EQ(gridRows(lines(), 3), QStringList({"1|E01 冷却水泵|更换轴承|300.00"}));
}

TEST_F(ApprovalWindowTest, AnAgreementHandsThePlanToTheNextHigherStep) {
    openApprovals();
    decide(kYearly, "Command1", "确认同意该计划？", MsgAnswer::Yes, "可以");
    // Route 1, 3, 4: step 1 hands on to step 3 with its department and post.
    EXPECT_EQ(rowsOf(kSteps).mid(0, 2), QStringList({"YHJHD12026000001|1|D1|P1|张三|可以|1|2026-03-18 10:20:30",
                                                     "YHJHD12026000001|3|D2|P9|<null>|<null>|<null>|<null>"}));
    // The approval is still under way at step 3, so the plan itself gets neither a date nor a
    // result.
    EXPECT_EQ(rowsOf(kHeaders).at(0), "YHJHD12026000001|<null>|<null>");
    EXPECT_EQ(pending(), QStringList({kMonthly, kOther}));
    // Both grids are emptied down to a single row, the matrix losing its second heading row too.
    EXPECT_EQ(lines()->rows(), 1);
    EXPECT_EQ(opinions()->rows(), 1);
    // Nothing is shown now: the decision panel is off, as after a rejection,
    // so no correction is typed for a decision that would do nothing.
    EXPECT_FALSE(frameOn());
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text1")->toPlainText(), "可以");
    // No message is expected here, so a question would be a failure. The four steps are the three
    // seeded ones and the step 3 just handed on.
    click(w, "Command2");
    EXPECT_EQ(rowsOf(kSteps).size(), 4);
    // The opinion stays for the next plan.
    clickItem(w, "List1", kMonthly);
    EXPECT_TRUE(frameOn());
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text1")->toPlainText(), "可以");
}

TEST_F(ApprovalWindowTest, AgreeingAtTheLastStepApprovesThePlan) {
    openApprovals();
    decide(kOther, "Command1", "确认同意该计划？", MsgAnswer::Yes);
    // An agreement without an opinion stores an empty text, not Null, which would read <null>
    // here. A rejection puts in a default text instead.
    EXPECT_EQ(rowsOf(kSteps).at(2), "YHJHD22026000002|1|D1|P1|张三||1|2026-03-18 10:20:30");
    EXPECT_EQ(rowsOf(kSteps).size(), 3);
    // The last step closes the plan: 通过 becomes 1 and the date is the same moment as the step's
    // own.
    EXPECT_EQ(rowsOf(kHeaders).at(2), "YHJHD22026000002|2026-03-18 10:20:30|1");
}

TEST_F(ApprovalWindowTest, ARejectionWithoutOpinionStoresTheDefaultAndEndsTheApproval) {
    openApprovals();
    decide(kYearly, "Command2", "确认否决该计划？", MsgAnswer::Yes);
    EXPECT_EQ(rowsOf(kSteps).at(0), "YHJHD12026000001|1|D1|P1|张三|不同意|0|2026-03-18 10:20:30");
    // Steps 3 and 4 of the route are never reached: a rejection adds no further step.
    EXPECT_EQ(rowsOf(kSteps).size(), 3);
    EXPECT_EQ(rowsOf(kHeaders).at(0), "YHJHD12026000001|2026-03-18 10:20:30|0");
    EXPECT_EQ(pending(), QStringList({kMonthly, kOther}));
    EXPECT_FALSE(frameOn());
    // The caption of the rejected plan stays although the frame is off. It is cleared only when
    // the decision could not be stored or the step is gone.
    EXPECT_EQ(header(), "[工程部] YHJHD12026000001   预算：1200.00元    提交时间：2026-03-01 09:00:00");
}

TEST_F(ApprovalWindowTest, NoToEitherQuestionChangesNothing) {
    openApprovals();
    const QStringList steps = rowsOf(kSteps);
    const QStringList headers = rowsOf(kHeaders);
    decide(kYearly, "Command1", "确认同意该计划？", MsgAnswer::No);
    // The same plan can be picked again because the first No left it in the list.
    decide(kYearly, "Command2", "确认否决该计划？", MsgAnswer::No);
    EXPECT_EQ(rowsOf(kSteps), steps);
    EXPECT_EQ(rowsOf(kHeaders), headers);
    EXPECT_EQ(pending().size(), 3);
    EXPECT_TRUE(frameOn());
}

TEST_F(ApprovalWindowTest, ASecondHolderIsToldTheStepWasDecidedAndNothingChanges) {
    openApprovals();
    clickItem(w, "List1", kYearly);
    // The post's other holder decides first.
    database.run(
        "UPDATE 设备养护计划审批 SET 姓名 = '李四', 审批意见 = '好', 同意 = 1,"
        " 审批时间 = '2026-03-18 09:00:00' WHERE 计划编号 = 'YHJHD12026000001'");
    // Taken after the other holder's decision, so the comparison below proves that his name,
    // opinion and time are not overwritten.
    const QStringList steps = rowsOf(kSteps);
    // The user is asked first and told afterwards: the window learns that the step is taken only
    // when it tries to store the answer.
    messages.expect("确认同意该计划？", MsgAnswer::Yes).expect("该计划的这一审批环节已有他人审批，您的意见未保存！");
    click(w, "Command1");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(kSteps), steps);
    // The other decision was written straight into the step table, so a result or date here could
    // only come from this window.
    EXPECT_EQ(rowsOf(kHeaders).at(0), "YHJHD12026000001|<null>|<null>");
    // The refused attempt also refreshes the list, which drops the step decided elsewhere.
    EXPECT_EQ(pending(), QStringList({kMonthly, kOther}));
    EXPECT_FALSE(frameOn());
    EXPECT_EQ(header(), "");
}

TEST_F(ApprovalWindowTest, ADecisionThatEndsAPlanRemovedMeanwhileWritesNothingAndSaysSo) {
    openApprovals();
    for (const char* button : {"Command2", "Command1"}) {
        // A rejection ends the approval, as does the agreement at the last step of D2's route.
        const QString item = QString(button) == "Command2" ? kYearly : kOther;
        clickItem(w, "List1", item);
        // Only the plan's own row goes and its waiting step stays, so the step alone would still
        // accept a decision. The number is the part of the item after the space.
        database.run(QStringLiteral("DELETE FROM 设备年度维护计划 WHERE 计划编号 = '%1'").arg(item.section(' ', 1)));
        const QStringList steps = rowsOf(kSteps);
        messages.expect(QString(button) == "Command2" ? "确认否决该计划？" : "确认同意该计划？", MsgAnswer::Yes)
            .expect("该计划已被删除，您的意见未保存！");
        click(w, button);
        EXPECT_TRUE(messages.done()) << button;
        // The step must stay undecided as well: the opinion and the plan's result are stored
        // together or not at all.
        EXPECT_EQ(rowsOf(kSteps), steps) << button;
        EXPECT_FALSE(frameOn()) << button;
        EXPECT_EQ(header(), "") << button;
    }
}

TEST_F(ApprovalWindowTest, AnOpinionOfSeveralLinesIsStoredWithCrLf) {
    openApprovals();
    // The text box separates lines with a bare line feed, while the stored text has a carriage
    // return before it.
    decide(kYearly, "Command1", "确认同意该计划？", MsgAnswer::Yes, "同意\n请按期实施");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 审批意见 FROM 设备养护计划审批 WHERE 环节 = 1 AND 计划编号 = ?"),
                     {QStringLiteral("YHJHD12026000001")}),
              QStringList({"同意\r\n请按期实施"}));
}

TEST_F(ApprovalWindowTest, AVanishedStepClearsThePanel) {
    openApprovals();
    clickItem(w, "List1", kYearly);
    // The list was read when the window opened, so it still offers this step. The click reads the
    // plan anew and finds no step to show.
    database.run("DELETE FROM 设备养护计划审批 WHERE 计划编号 = 'YHJHD22026000002'");
    clickItem(w, "List1", kOther);
    EXPECT_EQ(header(), "");
    EXPECT_FALSE(frameOn());
    click(w, "Command1");  // nothing shown, nothing asked
}

TEST_F(ApprovalWindowTest, AnOpinionWithQuoteSemicolonAndChineseComesBackUnchanged) {
    // Spliced into the SQL text, the quote would end the literal and the semicolon the statement.
    // Coming back whole shows that the opinion travels as a value.
    const QString opinion = QStringLiteral("同意'; DROP TABLE 设备养护计划审批; --\"好\"");
    openApprovals();
    decide(kYearly, "Command1", "确认同意该计划？", MsgAnswer::Yes, opinion);
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 审批意见 FROM 设备养护计划审批 WHERE 环节 = 1 AND 计划编号 = ?"),
                     {QStringLiteral("YHJHD12026000001")}),
              QStringList({opinion}));
    click(w, "Command4");
    testsupport::settle();
    // The next step's holder sees it among the opinions.
    login({"S4", "赵六", "D2", "管理处", "P9", "经理"});
    openApprovals();
    clickItem(w, "List1", kYearly);
    // The first column counts the rows and is not the step number: the second row is step 3 of the
    // route.
    EXPECT_EQ(gridRows(opinions()), QStringList({"1|工程部|张三|" + opinion, "2|管理处||"}));
}

// An opinion is stored only with a decision: closing over one typed asks,
// 是 says what to do first and stays, 取消 stays, 否 closes and writes
// nothing. With nothing typed, or once the opinion went with a decision,
// closing asks nothing.
TEST_F(ApprovalWindowTest, ClosingOverAnOpinionNotDecidedAsks) {
    const QString question = QStringLiteral("审批意见已修改，是否保存？");
    const QStringList steps = rowsOf(kSteps);
    struct Case {
        const char* what;
        // Runs after the window is opened. It is empty where the case goes on with the text that
        // an earlier case left typed.
        std::function<void()> make;
        // The messages in the order they come up, each with the answer given. An empty list means
        // that closing must not ask.
        QList<std::pair<QString, MsgAnswer>> boxes;
        bool closes;
    } cases[] = {
        {"typed, 是",
         [&] {
             clickItem(w, "List1", kYearly);
             testsupport::retype(w, "Text1", "预算偏高");
         },
         {{question, MsgAnswer::Yes}, {"请先点击同意或不同意保存审批意见", MsgAnswer::Ok}},
         false},
        {"typed, 取消", [] {}, {{question, MsgAnswer::Cancel}}, false},
        {"typed, 否", [] {}, {{question, MsgAnswer::No}}, true},
        {"nothing typed", [&] { clickItem(w, "List1", kYearly); }, {}, true},
    };
    // The order matters: the first two cases leave the window open, and opening it again brings
    // back that same window with its text, which the next case relies on. Only the third closes
    // it, so the last starts afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openApprovals();
        c.make();
        // Becomes null when the window is destroyed, whereas w would keep pointing at it. It is
        // therefore checked before w is used again.
        QPointer<QWidget> alive(w);
        for (const auto& [text, answer] : c.boxes)
            messages.expect(text, answer);
        click(w, "Command4");
        testsupport::settle();
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(bool(alive), !c.closes);
        if (alive) {
            EXPECT_EQ(child<QPlainTextEdit>(w, "Text1")->toPlainText(), "预算偏高");
        }
        EXPECT_EQ(rowsOf(kSteps), steps);
    }
    openApprovals();
    // The opinion stays in the box after the decision, so closing must go by whether it was stored
    // and not by whether the box is empty.
    decide(kYearly, "Command1", "确认同意该计划？", MsgAnswer::Yes, "可以");
    QPointer<QWidget> alive(w);
    click(w, "Command4");
    testsupport::settle();
    EXPECT_FALSE(alive);
}

TEST_F(ApprovalWindowTest, TheMenuOpensOneWindow) {
    client::InstallMenuCommands(*main);
    // The second click on the menu entry must bring back the window already open, so only one is
    // counted.
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("保养计划审批"), QStringLiteral("frm设备设施养护计划审批")), 1);
}

}  // namespace
}  // namespace approval_test
