// The route window: planning departments, the route grid with its two
// drop-downs, moves, saves and deletes.
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>

#include "approval_fixture.h"
#include "client/menu_commands.h"
#include "equipment/approval/route_window.h"
#include "support/case_names.h"

namespace approval_test {
namespace {

using platform::MsgAnswer;
using testsupport::click;
using testsupport::clickItem;
using testsupport::clickNode;
using testsupport::gridRows;
using testsupport::rowsOf;

const QString kRouteRows = QStringLiteral(
    "SELECT 计划部门, 环节号, 部门, 岗位 FROM 设备养护计划审批流程 ORDER BY 计划部门, 环节号, ID");

class RouteWindowTest : public testsupport::WindowTest {
protected:
    RouteWindowTest() : WindowTest(kCompany + RouteRows({"D1|1|D1|P1", "D1|2|D1|P2", "D1|3|D1|P3"})) {}
    void SetUp() override {
        login({"S1", "张三", "D1", "工程部", "P1", "主管"});
        WindowTest::SetUp();
        w = open<equipment::frm设备设施养护计划审批流程>();
    }
    platform::FlexGrid* route() const { return grid(w, "MSFlexGrid1"); }
    bool shown(const char* name) const { return child<QWidget>(w, name)->isVisible(); }
    QString mode() const { return StatusPanel(w, 2); }
    // Fills the blank row by the two picks: a department node, then a post.
    void addStep(const QString& departmentKey, const QString& post) {
        const int blank = route()->rows() - 1;
        click(w, "MSFlexGrid1", blank, 1);
        clickNode(w, "TreeView1", departmentKey);
        click(w, "MSFlexGrid1", blank, 2);
        clickItem(w, "List2", post);
    }

    equipment::frm设备设施养护计划审批流程* w = nullptr;
};

TEST_F(RouteWindowTest, OffersDepartmentsWithEquipmentInServiceAndListsEveryStepOnce) {
    EXPECT_EQ(w->windowTitle(), "设备设施养护计划审批流程");
    // 财务部's only equipment was scrapped last year; 管理处's this year.
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List1")), QStringList({"D1 工程部", "D2 管理处"}));
    for (const char* hidden : {"TreeView1", "List2", "Command6", "Command7"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // The tree follows the display positions: 管理处 before 工程部.
    EXPECT_EQ(child<platform::KeyedTree>(w, "TreeView1")->childKeys(), QStringList({"$D2", "$D1", "$D3"}));

    clickItem(w, "List1", "D1 工程部");
    // Two holders share the brackets; a post nobody holds keeps its step.
    EXPECT_EQ(gridRows(route(), 2), QStringList({"1|D1 工程部|P1 主管(张三)", "2|D1 工程部|P2 技术员(李四、王五)",
                                                 "3|D1 工程部|P3 文员()", "||"}));
    EXPECT_EQ(route()->row(), 3);
    EXPECT_TRUE(testsupport::cutTexts(route()).isEmpty()) << testsupport::cutTexts(route()).join('\n').toStdString();
}

TEST_F(RouteWindowTest, ADepartmentWithoutRouteShowsTheBlankRowAndRefusesToSave) {
    click(w, "Command3");  // nothing before a department is chosen
    clickItem(w, "List1", "D2 管理处");
    EXPECT_EQ(gridRows(route(), 2), QStringList({"||"}));
    messages.expect("至少有一个审批环节！");
    click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(kRouteRows).size(), 3);
}

TEST_F(RouteWindowTest, TwoPicksAddANumberedStepAndOpenTheTreeOnTheNewBlankRow) {
    clickItem(w, "List1", "D2 管理处");
    click(w, "MSFlexGrid1", 1, 1);
    EXPECT_EQ(mode(), "新增状态");
    EXPECT_TRUE(shown("TreeView1"));
    EXPECT_TRUE(shown("Command6"));
    EXPECT_FALSE(button(w, "Command4")->isEnabled());
    clickNode(w, "TreeView1", "$D1");
    EXPECT_EQ(route()->textMatrix(1, 1), "D1 工程部");
    EXPECT_TRUE(shown("TreeView1"));

    click(w, "MSFlexGrid1", 1, 2);
    EXPECT_TRUE(shown("List2"));
    EXPECT_TRUE(shown("Command7"));
    // Posts in force with today's holders, the head post first, one item per holder.
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List2")),
              QStringList({"P1 主管(张三)", "P2 技术员(李四)", "P2 技术员(王五)"}));
    clickItem(w, "List2", "P2 技术员(王五)");
    EXPECT_EQ(gridRows(route(), 2), QStringList({"1|D1 工程部|P2 技术员(王五)", "||"}));
    EXPECT_EQ(route()->row(), 2);
    EXPECT_EQ(route()->col(), 1);
    EXPECT_TRUE(shown("TreeView1"));
    EXPECT_FALSE(shown("List2"));
    EXPECT_EQ(mode(), "新增状态");
    EXPECT_EQ(rowsOf(kRouteRows).size(), 3);  // stored only by 保存

    // The same post again is accepted.
    addStep("$D1", "P2 技术员(李四)");
    click(w, "Command3");
    EXPECT_EQ(rowsOf(kRouteRows), QStringList({"D1|1|D1|P1", "D1|2|D1|P2", "D1|3|D1|P3", "D2|1|D1|P2", "D2|2|D1|P2"}));
    click(w, "MSFlexGrid1", 1, 1);
    EXPECT_EQ(mode(), "修改状态");
    EXPECT_TRUE(button(w, "Command4")->isEnabled());
    // A second save rewrites the stored rows instead of adding them again.
    click(w, "Command3");
    EXPECT_EQ(rowsOf(kRouteRows).size(), 5);
}

TEST_F(RouteWindowTest, AnotherDepartmentEmptiesThePostAndAStepWithoutPostIsRefused) {
    clickItem(w, "List1", "D1 工程部");
    click(w, "MSFlexGrid1", 2, 1);
    EXPECT_EQ(mode(), "修改状态");
    clickNode(w, "TreeView1", "$D2");
    EXPECT_EQ(gridRows(route(), 2).at(1), "2|D2 管理处|");
    messages.expect("第 2 审批环节未选择岗位！");
    click(w, "Command3");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(kRouteRows), QStringList({"D1|1|D1|P1", "D1|2|D1|P2", "D1|3|D1|P3"}));

    click(w, "MSFlexGrid1", 2, 2);
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List2")), QStringList({"P9 经理(赵六)"}));
    clickItem(w, "List2", "P9 经理(赵六)");
    // A changed step row adds no row: the tree opens on the blank row.
    EXPECT_EQ(route()->rows(), 5);
    EXPECT_EQ(route()->row(), 4);
    click(w, "Command3");
    EXPECT_EQ(rowsOf(kRouteRows), QStringList({"D1|1|D1|P1", "D1|2|D2|P9", "D1|3|D1|P3"}));
}

TEST_F(RouteWindowTest, MovesStayInsideTheRouteAndSaveTheirNumbers) {
    clickItem(w, "List1", "D1 工程部");
    const QStringList loaded = gridRows(route(), 2);
    struct Case {
        int row;
        const char* button;
    };
    // ↑ on step 1, ↓ on the last step and either on the blank row change nothing.
    for (const Case& c :
         {Case{1, "Command1(0)"}, Case{3, "Command1(1)"}, Case{4, "Command1(0)"}, Case{4, "Command1(1)"}}) {
        click(w, "MSFlexGrid1", c.row, 1);
        click(w, c.button);
        EXPECT_EQ(gridRows(route(), 2), loaded) << c.row << c.button;
    }
    click(w, "MSFlexGrid1", 1, 1);
    click(w, "Command1(1)");
    click(w, "Command1(1)");
    EXPECT_EQ(gridRows(route(), 2), QStringList({"1|D1 工程部|P2 技术员(李四、王五)", "2|D1 工程部|P3 文员()",
                                                 "3|D1 工程部|P1 主管(张三)", "||"}));
    EXPECT_EQ(route()->row(), 3);
    EXPECT_EQ(rowsOf(kRouteRows), QStringList({"D1|1|D1|P1", "D1|2|D1|P2", "D1|3|D1|P3"}));
    click(w, "Command3");
    EXPECT_EQ(rowsOf(kRouteRows), QStringList({"D1|1|D1|P2", "D1|2|D1|P3", "D1|3|D1|P1"}));
}

TEST_F(RouteWindowTest, ADeleteAsksThenStoresTheOtherRowsNumberedOneToN) {
    clickItem(w, "List1", "D1 工程部");
    addStep("$D2", "P9 经理(赵六)");
    click(w, "MSFlexGrid1", 3, 1);
    click(w, "Command1(0)");  // 文员 up to step 2, 技术员 down to 3
    click(w, "MSFlexGrid1", 2, 1);
    messages.expect("确认要删除第 2 审批环节？", MsgAnswer::No);
    click(w, "Command4");
    EXPECT_EQ(route()->rows(), 6);
    EXPECT_EQ(rowsOf(kRouteRows).size(), 3);

    messages.expect("确认要删除第 2 审批环节？", MsgAnswer::Yes);
    click(w, "Command4");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(kRouteRows), QStringList({"D1|1|D1|P1", "D1|2|D1|P2", "D1|3|D2|P9"}));
    EXPECT_EQ(gridRows(route(), 2), QStringList({"1|D1 工程部|P1 主管(张三)", "2|D1 工程部|P2 技术员(李四、王五)",
                                                 "3|D2 管理处|P9 经理(赵六)", "||"}));
    EXPECT_EQ(route()->row(), 4);
    EXPECT_TRUE(shown("TreeView1"));
    EXPECT_EQ(mode(), "新增状态");
}

TEST_F(RouteWindowTest, DeletingTheOnlyStepLeavesTheBlankRowWithTheTreeOpen) {
    clickItem(w, "List1", "D2 管理处");
    addStep("$D2", "P9 经理(赵六)");
    click(w, "Command3");
    click(w, "MSFlexGrid1", 1, 1);
    messages.expect("确认要删除第 1 审批环节？", MsgAnswer::Yes);
    click(w, "Command4");
    EXPECT_EQ(gridRows(route(), 2), QStringList({"||"}));
    EXPECT_EQ(route()->row(), 1);
    EXPECT_TRUE(shown("TreeView1"));
    EXPECT_EQ(mode(), "新增状态");
    EXPECT_EQ(rowsOf(kRouteRows).size(), 3);
}

// D1's route with its first step moved down and left: another department
// clicked, 退出 or the title bar's ×. 是 stores the route as shown and goes
// on, 否 drops the move and goes on, 取消 stays on D1 with the move.
struct RouteLeave {
    const char* name;
    std::function<void(QWidget*)> act;
    bool closes;
};

const RouteLeave kRouteLeaves[] = {
    {"AnotherDepartment", [](QWidget* w) { clickItem(w, "List1", "D2 管理处"); }, false},
    {"Exit", [](QWidget* w) { click(w, "Command5"); }, true},
    {"TitleBarClose", [](QWidget* w) { qobject_cast<QMdiSubWindow*>(w->parentWidget())->close(); }, true},
};

const QString kRouteQuestion = QStringLiteral("审批流程已修改，是否保存？");
const QStringList kStoredRoute = {"D1|1|D1|P1", "D1|2|D1|P2", "D1|3|D1|P3"};
const QStringList kMovedRoute = {"D1|1|D1|P2", "D1|2|D1|P1", "D1|3|D1|P3"};

class RouteLeaveAnswered : public RouteWindowTest,
                           public ::testing::WithParamInterface<std::tuple<RouteLeave, MsgAnswer>> {
protected:
    QString chosenDepartment() const {
        const QListWidgetItem* item = child<QListWidget>(w, "List1")->currentItem();
        return item ? item->text() : QString();
    }
};

TEST_P(RouteLeaveAnswered, StoresDropsOrKeepsTheMove) {
    const auto& [leave, answer] = GetParam();
    clickItem(w, "List1", "D1 工程部");
    click(w, "MSFlexGrid1", 1, 1);
    click(w, "Command1(1)");
    const QStringList moved = gridRows(route(), 2);
    QPointer<QWidget> alive(w);
    messages.expect(kRouteQuestion, answer);
    leave.act(w);
    testsupport::settle();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(kRouteRows), answer == MsgAnswer::Yes ? kMovedRoute : kStoredRoute);
    if (answer == MsgAnswer::Cancel) {
        ASSERT_TRUE(alive);
        EXPECT_EQ(chosenDepartment(), "D1 工程部");
        EXPECT_EQ(gridRows(route(), 2), moved);
        return;
    }
    EXPECT_EQ(bool(alive), !leave.closes);
    if (leave.closes)
        return;
    EXPECT_EQ(chosenDepartment(), "D2 管理处");
    EXPECT_EQ(gridRows(route(), 2), QStringList({"||"}));
    // Back on D1, the route shows as stored and nothing is asked.
    clickItem(w, "List1", "D1 工程部");
    EXPECT_EQ(gridRows(route(), 2).first(),
              answer == MsgAnswer::Yes ? "1|D1 工程部|P2 技术员(李四、王五)" : "1|D1 工程部|P1 主管(张三)");
}

INSTANTIATE_TEST_SUITE_P(Leaves, RouteLeaveAnswered,
                         ::testing::Combine(::testing::ValuesIn(kRouteLeaves),
                                            ::testing::Values(MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel)),
                         testsupport::NameWithAnswer<RouteLeave>);

// Nothing changed, the drop-downs opened, or a move saved: no action asks.
class RouteLeaveUnasked : public RouteWindowTest, public ::testing::WithParamInterface<std::tuple<RouteLeave, bool>> {};

TEST_P(RouteLeaveUnasked, NothingIsAsked) {
    const auto& [leave, saved] = GetParam();
    clickItem(w, "List1", "D1 工程部");
    click(w, "MSFlexGrid1", 1, 2);
    click(w, "MSFlexGrid1", 1, 1);
    if (saved) {
        click(w, "Command1(1)");
        click(w, "Command3");
    }
    QPointer<QWidget> alive(w);
    leave.act(w);
    testsupport::settle();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(bool(alive), !leave.closes);
    EXPECT_EQ(rowsOf(kRouteRows), saved ? kMovedRoute : kStoredRoute);
}

INSTANTIATE_TEST_SUITE_P(Leaves, RouteLeaveUnasked,
                         ::testing::Combine(::testing::ValuesIn(kRouteLeaves), ::testing::Bool()),
                         testsupport::NameWithFlag<RouteLeave>("RightAfterSaving", "NothingChanged"));

// A step begun on the blank row (a department, no post yet) is work that no
// save can take: 是 says what is missing and the user stays; 否 drops it.
TEST_F(RouteWindowTest, AStepBegunWithoutItsPostIsRefusedUntilDroppedOrFinished) {
    clickItem(w, "List1", "D2 管理处");
    click(w, "MSFlexGrid1", 1, 1);
    clickNode(w, "TreeView1", "$D1");
    messages.expect(kRouteQuestion, MsgAnswer::Yes).expect("第 1 审批环节未选择岗位！");
    clickItem(w, "List1", "D1 工程部");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(child<QListWidget>(w, "List1")->currentItem()->text(), "D2 管理处");
    EXPECT_EQ(gridRows(route(), 2), QStringList({"|D1 工程部|"}));
    EXPECT_EQ(rowsOf(kRouteRows), kStoredRoute);

    messages.expect(kRouteQuestion, MsgAnswer::No);
    clickItem(w, "List1", "D1 工程部");
    EXPECT_TRUE(messages.done());
    clickItem(w, "List1", "D2 管理处");
    EXPECT_EQ(gridRows(route(), 2), QStringList({"||"}));
}

TEST_F(RouteWindowTest, TheMenuOpensOneWindow) {
    click(w, "Command5");
    testsupport::settle();
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("养护计划审批流程设置"),
                                        QStringLiteral("frm设备设施养护计划审批流程")),
              1);
}

}  // namespace
}  // namespace approval_test
