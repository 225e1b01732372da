#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <functional>

#include "app/globals.h"
#include "documents/routing/routing_fixture.h"
#include "documents/routing/routing_store.h"

namespace testsupport {

using documents::frmXZ文件草稿箱New;
using platform::MsgAnswer;

class CustomPathsTest : public RoutingTest {
protected:
    // The add-step panel's tab of saved paths.
    frmXZ文件草稿箱New* openCustomTab() {
        frmXZ文件草稿箱New* w = openDrafts();
        clickNode(w, "TreeView2", QStringLiteral("自定义文件"));
        click(w, "Label1(37)");
        click(w, "Label1(21)");
        click(w, "Label1(28)");
        return w;
    }

    static QStringList sharedAndForeignRows() {
        return rowsOf(QStringLiteral("SELECT * FROM XZ自定义流转路径详细 WHERE LJID IN (2, 3, 4) ORDER BY ID")) +
               rowsOf(QStringLiteral("SELECT * FROM XZ自定义流转路径设置 WHERE ID IN (2, 3, 4) ORDER BY ID"));
    }
};

// Own and shared paths are offered for adding, own ones only for editing;
// a saved path overwrites the document's steps or is appended after them,
// numbered by place.
TEST_F(CustomPathsTest, SavedPathsAreAddedToTheDocument) {
    frmXZ文件草稿箱New* w = openCustomTab();
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List1")), (QStringList{"A路线", "A路线", "公共", "空路线"}));
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List2")), (QStringList{"A路线", "空路线"}));
    messages.expect(QStringLiteral("请确定你自定义的流转环节"));
    click(w, "Label1(27)");
    choosePath(w, 3);
    EXPECT_EQ(text(w, "Text4"), QStringLiteral("空路线"));
    EXPECT_FALSE(Shown(w, "List1"));
    messages.expect(QStringLiteral("你没有设置具体的流转环节"));
    click(w, "Label1(27)");
    EXPECT_EQ(steps(w), QStringList());

    choosePath(w, 0);
    EXPECT_EQ(text(w, "Label1(36)"), QStringLiteral("流转方式：逐级流转"));
    click(w, "Check7");
    click(w, "Label1(27)");
    EXPECT_FALSE(Shown(w, "Picture13"));
    EXPECT_EQ(steps(w), (QStringList{"1 班长", "2 会计", "3 工程 主管"}));
    // Each step to be answered, with the holder the path was saved with.
    platform::FlexGrid* g = grid(w, "MSFlexGrid2");
    EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("    [ 2 ]\n    财务部\n    会计\n    \n    需回复"));
    EXPECT_EQ(g->textMatrix(0, 2), QStringLiteral("    [ 3 ]\n    工程部\n    工程 主管\n    张伟\n    需回复"));

    // Overwriting again leaves exactly the saved steps.
    click(w, "Label1(21)");
    click(w, "Label1(28)");
    click(w, "Label1(27)");
    EXPECT_EQ(steps(w), (QStringList{"1 班长", "2 会计", "3 工程 主管"}));
    // Appended: the shared path's step 1 becomes 4.
    click(w, "Label1(21)");
    click(w, "Label1(28)");
    choosePath(w, 2);
    EXPECT_EQ(text(w, "Label1(36)"), QStringLiteral("流转方式：平行流转"));
    click(w, "Check7");
    click(w, "Label1(27)");
    EXPECT_EQ(steps(w), (QStringList{"1 班长", "2 会计", "3 工程 主管", "4 会计"}));
}

// In parallel the added steps are numbered 0, whatever the saved path says.
TEST_F(CustomPathsTest, ParallelDocumentTakesSavedStepsAtZero) {
    frmXZ文件草稿箱New* w = openCustomTab();
    click(w, "Option3(1)");
    choosePath(w, 0);
    click(w, "Label1(27)");
    EXPECT_EQ(steps(w), (QStringList{"班长", "会计", "工程 主管"}));
    // Step by step they keep 0, as a save shows.
    click(w, "Option3(0)");
    EXPECT_EQ(savedPath(w), (QStringList{"D4|P5|0|1|0|0", "D3|P4|0|1|0|0", "D1|P1|0|1|0|0"}));
}

// The editor: names unique among one's own paths, posts put in by double
// click (a post without holder stored with Null), replaced, moved and
// deleted with 序号 kept 1..n; shared and other users' rows stay as they are.
TEST_F(CustomPathsTest, EditorKeepsOwnPathsInOrder) {
    const QStringList untouched = sharedAndForeignRows();
    frmXZ文件草稿箱New* w = openCustomTab();
    click(w, "Label1(9)");
    EXPECT_TRUE(Shown(w, "Picture14"));
    EXPECT_EQ(grid(w, "MSFlexGrid3")->rows(), 1);
    EXPECT_FALSE(child<QLabel>(w, "Label1(16)")->isEnabled());

    click(w, "Label1(13)");
    type(w, "Text6", QStringLiteral("A路线"));
    messages.expect(QStringLiteral("A路线已经存在，请输入其他的名称"));
    click(w, "Label1(19)");
    EXPECT_TRUE(Shown(w, "Picture15"));
    // A shared path's name may be taken for an own path.
    retype(w, "Text6", QStringLiteral("公共"));
    click(w, "Label1(19)");
    EXPECT_FALSE(Shown(w, "Picture15"));
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 工号, 单级 FROM XZ自定义流转路径设置 WHERE 路径名称 = N'公共' ORDER BY ID")),
        (QStringList{"00000000|1", "1001|1"}));
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List2")), (QStringList{"A路线", "空路线", "公共"}));
    EXPECT_EQ(text(w, "Text5"), QStringLiteral("公共"));
    EXPECT_EQ(text(w, "Label1(17)"), QStringLiteral("本流转环节设定为 平行流转"));
    platform::FlexGrid* g = grid(w, "MSFlexGrid3");
    EXPECT_EQ(gridRows(g, 4), QStringList{"1||||删除"});

    auto* tree = child<platform::KeyedTree>(w, "TreeView1");
    click(w, "Picture8(7)");
    clickNode(tree, QStringLiteral("$D4"));
    doubleClickNode(tree, QStringLiteral("GP6"));
    EXPECT_FALSE(tree->isVisible());
    click(w, "Picture8(7)");
    doubleClickNode(tree, QStringLiteral("GP5"));
    const QString ownSteps = QStringLiteral(
        "SELECT 序号, 部门编号, 部门名称, 岗位编号, 岗位名称, 审批人, 审批人Eng FROM XZ自定义流转路径详细"
        " WHERE LJID = (SELECT ID FROM XZ自定义流转路径设置 WHERE 工号 = '1001' AND 路径名称 = N'公共') ORDER BY 序号");
    EXPECT_EQ(rowsOf(ownSteps),
              (QStringList{"1|D4|维修 班|P6|夜班 值守|<null>|<null>", "2|D4|维修 班|P5|班长|李强|<null>"}));
    EXPECT_EQ(gridRows(g, 4),
              (QStringList{"1|D4 维修 班|P6 夜班 值守||删除", "2|D4 维修 班|P5 班长|李强|删除", "3||||删除"}));

    // The post of step 1 replaced.
    click(w, "MSFlexGrid3", 1, 1);
    click(w, "Picture8(7)");
    clickNode(tree, QStringLiteral("$D1"));
    doubleClickNode(tree, QStringLiteral("GP1"));
    EXPECT_EQ(rowsOf(ownSteps),
              (QStringList{"1|D1|工程部|P1|工程 主管|张伟|Wei Zhang", "2|D4|维修 班|P5|班长|李强|<null>"}));
    EXPECT_EQ(g->row(), 3);

    // Moves: the first up and the last down change nothing.
    click(w, "MSFlexGrid3", 1, 5);
    click(w, "MSFlexGrid3", 2, 6);
    EXPECT_EQ(rowsOf(ownSteps).first(), QStringLiteral("1|D1|工程部|P1|工程 主管|张伟|Wei Zhang"));
    click(w, "MSFlexGrid3", 2, 5);
    EXPECT_EQ(rowsOf(ownSteps),
              (QStringList{"1|D4|维修 班|P5|班长|李强|<null>", "2|D1|工程部|P1|工程 主管|张伟|Wei Zhang"}));
    EXPECT_EQ(g->textMatrix(1, 2), QStringLiteral("P5 班长"));
    click(w, "MSFlexGrid3", 1, 6);
    EXPECT_EQ(g->textMatrix(2, 2), QStringLiteral("P5 班长"));

    messages.expect(QStringLiteral("确认要删除工程部 工程 主管"), MsgAnswer::No);
    click(w, "MSFlexGrid3", 1, 4);
    messages.expect(QStringLiteral("确认要删除工程部 工程 主管"), MsgAnswer::Yes);
    click(w, "MSFlexGrid3", 1, 4);
    EXPECT_EQ(rowsOf(ownSteps), (QStringList{"1|D4|维修 班|P5|班长|李强|<null>"}));
    EXPECT_EQ(gridRows(g, 4), (QStringList{"1|D4 维修 班|P5 班长|李强|删除", "2||||删除"}));

    // Renaming to its own name passes; the mode box is written as it shows.
    click(w, "Picture8(6)");
    clickItem(w, "List2", QStringLiteral("A路线"));
    EXPECT_EQ(g->rows(), 5);
    click(w, "Label1(16)");
    EXPECT_EQ(text(w, "Text6"), QStringLiteral("A路线"));
    EXPECT_TRUE(child<QCheckBox>(w, "Check2")->isChecked());
    click(w, "Label1(19)");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 路径名称, 单级 FROM XZ自定义流转路径设置 WHERE ID = 1")),
              QStringList{"A路线|0"});
    click(w, "Label1(16)");
    retype(w, "Text6", QStringLiteral("空路线"));
    messages.expect(QStringLiteral("空路线已经存在，请输入其他的名称"));
    click(w, "Label1(19)");
    EXPECT_EQ(sharedAndForeignRows(), untouched);
}

// The name box opens on the path's own flow form, whatever its last use
// left ticked: a rename changes only the name. A new path's box starts
// unticked (parallel) after a rename left it ticked.
TEST_F(CustomPathsTest, NameBoxShowsThePathsOwnFlowForm) {
    frmXZ文件草稿箱New* w = openCustomTab();
    click(w, "Label1(9)");
    auto* byStep = child<QCheckBox>(w, "Check2");
    // Its last use: a new parallel path.
    click(w, "Label1(13)");
    type(w, "Text6", QStringLiteral("平行路线"));
    click(w, "Label1(19)");
    const QString form = QStringLiteral("SELECT 路径名称, 单级 FROM XZ自定义流转路径设置 WHERE 工号 = ? ORDER BY ID");
    const QString staff = app::Login().CurrentStaffNo;
    ASSERT_TRUE(rowsOf(form, {staff}).contains(QStringLiteral("平行路线|1")));

    click(w, "Picture8(6)");
    clickItem(w, "List2", QStringLiteral("A路线"));
    click(w, "Label1(16)");
    EXPECT_TRUE(byStep->isChecked());
    retype(w, "Text6", QStringLiteral("A路线改"));
    click(w, "Label1(19)");
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 路径名称, 单级 FROM XZ自定义流转路径设置 WHERE ID = 1")),
              QStringList{"A路线改|0"});

    click(w, "Picture8(6)");
    clickItem(w, "List2", QStringLiteral("平行路线"));
    click(w, "Label1(16)");
    EXPECT_FALSE(byStep->isChecked());
    click(w, "Label1(20)");
    click(w, "Picture8(6)");
    clickItem(w, "List2", QStringLiteral("A路线改"));
    click(w, "Label1(16)");
    click(w, "Label1(20)");
    click(w, "Label1(13)");
    EXPECT_FALSE(byStep->isChecked());
}

// The post tree opened by "+" belongs to that row: when the arrow keys take
// the row and "+" away, the tree goes too, and "+" on the new row opens it
// for that row.
TEST_F(CustomPathsTest, PostTreeLeavesWithTheAddButton) {
    frmXZ文件草稿箱New* w = openCustomTab();
    click(w, "Label1(9)");
    click(w, "Picture8(6)");
    clickItem(w, "List2", QStringLiteral("A路线"));
    platform::FlexGrid* g = grid(w, "MSFlexGrid3");
    auto* tree = child<platform::KeyedTree>(w, "TreeView1");
    click(w, "MSFlexGrid3", 1, 1);
    click(w, "Picture8(7)");
    ASSERT_TRUE(tree->isVisible());
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->row(), 2);
    EXPECT_FALSE(Shown(w, "Picture8(7)"));
    EXPECT_FALSE(tree->isVisible());

    click(w, "MSFlexGrid3", 2, 1);
    click(w, "Picture8(7)");
    clickNode(tree, QStringLiteral("$D1"));
    doubleClickNode(tree, QStringLiteral("GP1"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 序号, 岗位编号 FROM XZ自定义流转路径详细 WHERE LJID = 1 ORDER BY 序号")),
              (QStringList{"1|P5", "2|P1", "3|P1"}));
}

// A path just added is the one the editor shows, though another of its name
// came meanwhile. A write that changes no row, as the path or step was
// removed elsewhere, says so and the editor reads the paths again.
TEST_F(CustomPathsTest, WritesThatChangeNothingSaySo) {
    const QString changed = QStringLiteral("这个自定义流转路径已在别处修改或删除，列表已重新读取。");
    frmXZ文件草稿箱New* w = openCustomTab();
    click(w, "Label1(9)");
    platform::FlexGrid* g = grid(w, "MSFlexGrid3");
    database.run(
        QStringLiteral("INSERT INTO XZ自定义流转路径设置 (ID, 工号, 路径名称, 单级) VALUES (6, '1001', '新', 0);"
                       "INSERT INTO XZ自定义流转路径详细 (LJID, 序号, 部门编号, 部门名称, 岗位编号, 岗位名称) VALUES"
                       " (6, 1, 'D3', '财务部', 'P4', '会计');"));
    click(w, "Label1(13)");
    type(w, "Text6", QStringLiteral("新"));
    click(w, "Label1(19)");
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List2")), (QStringList{"A路线", "空路线", "新", "新"}));
    EXPECT_EQ(child<QListWidget>(w, "List2")->currentRow(), 3);
    EXPECT_EQ(gridRows(g, 2), QStringList{"1||"});

    // A step replaced, and steps moved, after one was removed elsewhere.
    const QString storedSteps = QStringLiteral(
        "SELECT 序号, 岗位编号 FROM XZ自定义流转路径详细 WHERE LJID = 1 ORDER BY 序号");
    auto* tree = child<platform::KeyedTree>(w, "TreeView1");
    click(w, "Picture8(6)");
    clickItem(w, "List2", QStringLiteral("A路线"));
    database.run(QStringLiteral("DELETE FROM XZ自定义流转路径详细 WHERE LJID = 1 AND 序号 = 1;"));
    click(w, "MSFlexGrid3", 1, 1);
    click(w, "Picture8(7)");
    clickNode(tree, QStringLiteral("$D1"));
    messages.expect(changed);
    doubleClickNode(tree, QStringLiteral("GP1"));
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(gridRows(g, 2), (QStringList{"1|D3 财务部|P4 会计", "2|D1 工程部|P1 工程 主管", "3||"}));
    database.run(QStringLiteral("DELETE FROM XZ自定义流转路径详细 WHERE LJID = 1 AND 序号 = 3;"));
    messages.expect(changed);
    click(w, "MSFlexGrid3", 1, 6);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(storedSteps), (QStringList{"2|P4"}));
    EXPECT_EQ(gridRows(g, 2), (QStringList{"1|D3 财务部|P4 会计", "2||"}));

    // A path renamed, and a step put into one, after it was removed elsewhere.
    click(w, "Picture8(6)");
    clickItem(w, "List2", QStringLiteral("空路线"));
    database.run(QStringLiteral("DELETE FROM XZ自定义流转路径设置 WHERE ID = 5;"));
    click(w, "Label1(16)");
    retype(w, "Text6", QStringLiteral("空路线二"));
    messages.expect(changed);
    click(w, "Label1(19)");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List2")), (QStringList{"A路线", "新", "新"}));
    EXPECT_EQ(g->rows(), 1);
    click(w, "Picture8(6)");
    clickItem(w, "List2", QStringLiteral("A路线"));
    database.run(QStringLiteral("DELETE FROM XZ自定义流转路径设置 WHERE ID = 1;"));
    click(w, "Picture8(7)");
    clickNode(tree, QStringLiteral("$D1"));
    messages.expect(changed);
    doubleClickNode(tree, QStringLiteral("GP1"));
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List2")), (QStringList{"新", "新"}));
    EXPECT_EQ(g->rows(), 1);
    EXPECT_EQ(rowsOf(storedSteps), (QStringList{"2|P4"}));
}

// A name typed in the name box and not confirmed goes through the one gate
// before the box is closed, emptied or left behind: 是 stores it as the
// box's 确定 does and the action goes on, 否 drops it and goes on, 取消
// stays with the typing. A box opened and left as it was asks nothing.
TEST_F(CustomPathsTest, NameBoxTypingIsAskedAboutBeforeItIsLeft) {
    const QString question = QStringLiteral("自定义流转路径已修改，是否保存？");
    const QString names = QStringLiteral(
        "SELECT ID, 路径名称 FROM XZ自定义流转路径设置 WHERE 工号 = '1001' ORDER BY ID");
    struct Action {
        const char* name;
        std::function<void(frmXZ文件草稿箱New*)> act;
        // Whether the action went on.
        std::function<bool(frmXZ文件草稿箱New*)> wentOn;
    };
    const Action actions[] = {
        {"返回", [](auto* w) { click(w, "Label1(15)"); }, [](auto* w) { return !Shown(w, "Picture14"); }},
        {"取消", [](auto* w) { click(w, "Label1(20)"); }, [](auto* w) { return !Shown(w, "Picture15"); }},
        {"编辑", [](auto* w) { click(w, "Label1(9)"); },
         [](auto* w) { return text(w, "Text5").isEmpty() && !Shown(w, "Picture15"); }},
        {"+ 添加", [](auto* w) { click(w, "Label1(13)"); }, [](auto* w) { return text(w, "Text6").isEmpty(); }},
        {"another path",
         [](auto* w) {
             click(w, "Picture8(6)");
             clickItem(w, "List2", QStringLiteral("空路线"));
         },
         [](auto* w) { return text(w, "Text5") == QStringLiteral("空路线") && !Shown(w, "Picture15"); }},
        {"routing panel 返回", [](auto* w) { click(w, "Label1(22)"); }, [](auto* w) { return !Shown(w, "Picture3"); }},
        {"退出", [](auto* w) { click(w, "Label4(4)"); }, [](auto* w) { return w == nullptr; }},
    };
    const QStringList stored = rowsOf(names);
    for (const Action& a : actions) {
        for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes}) {
            SCOPED_TRACE(std::string(a.name) + " answered " + std::to_string(int(answer)));
            database.run(QStringLiteral("UPDATE XZ自定义流转路径设置 SET 路径名称 = 'A路线' WHERE ID = 1;"));
            QPointer<frmXZ文件草稿箱New> w = openCustomTab();
            click(w, "Label1(9)");
            click(w, "Picture8(6)");
            clickItem(w, "List2", QStringLiteral("A路线"));
            click(w, "Label1(16)");
            retype(w, "Text6", QStringLiteral("A路线改"));
            messages.expect(question, answer);
            a.act(w);
            settle();
            EXPECT_TRUE(messages.done()) << messages.texts().join(u'\n').toStdString();
            if (answer == MsgAnswer::Cancel) {
                ASSERT_FALSE(w.isNull());
                EXPECT_FALSE(a.wentOn(w));
                EXPECT_TRUE(Shown(w, "Picture15"));
                EXPECT_EQ(text(w, "Text6"), QStringLiteral("A路线改"));
                EXPECT_EQ(text(w, "Text5"), QStringLiteral("A路线"));
                EXPECT_EQ(rowsOf(names), stored);
            } else {
                EXPECT_TRUE(a.wentOn(w));
                EXPECT_EQ(rowsOf(names).first(),
                          answer == MsgAnswer::Yes ? QStringLiteral("1|A路线改") : QStringLiteral("1|A路线"));
                EXPECT_EQ(rowsOf(names).size(), stored.size());
            }
            if (w) {
                if (answer == MsgAnswer::Cancel)
                    messages.expect(question, MsgAnswer::No);
                app::CloseWindow(w);
                settle();
            }
            // Opened and left as it was, the box asks nothing.
            w = openCustomTab();
            click(w, "Label1(9)");
            click(w, "Picture8(6)");
            clickItem(w, "List2", QStringLiteral("空路线"));
            click(w, "Label1(16)");
            a.act(w);
            settle();
            EXPECT_TRUE(a.wentOn(w));
            if (w) {
                app::CloseWindow(w);
                settle();
            }
        }
    }
}

// A new path typed in the box is stored by 是 as its 确定 stores it; a name
// its 确定 refuses keeps the user in the box with the name typed.
TEST_F(CustomPathsTest, NameBoxSaveThroughTheGateKeepsItsRefusal) {
    const QString question = QStringLiteral("自定义流转路径已修改，是否保存？");
    frmXZ文件草稿箱New* w = openCustomTab();
    click(w, "Label1(9)");
    click(w, "Label1(13)");
    type(w, "Text6", QStringLiteral("空路线"));
    messages.expect(question, MsgAnswer::Yes).expect(QStringLiteral("空路线已经存在，请输入其他的名称"));
    click(w, "Label1(15)");
    EXPECT_TRUE(messages.done());
    EXPECT_TRUE(Shown(w, "Picture14"));
    EXPECT_TRUE(Shown(w, "Picture15"));
    EXPECT_EQ(text(w, "Text6"), QStringLiteral("空路线"));

    retype(w, "Text6", QStringLiteral("新路线"));
    child<QCheckBox>(w, "Check2")->click();
    messages.expect(question, MsgAnswer::Yes);
    click(w, "Label1(15)");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(Shown(w, "Picture14"));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 路径名称, 单级 FROM XZ自定义流转路径设置 WHERE 工号 = '1001' ORDER BY ID")),
              (QStringList{"A路线|0", "空路线|0", "新路线|0"}));
    // Right after the save nothing is asked.
    click(w, "Label1(9)");
    click(w, "Label1(15)");
}

// Every write of a custom path or step is bound to a path of the user.
TEST_F(CustomPathsTest, WritesReachOnlyOwnPaths) {
    const QStringList before = sharedAndForeignRows();
    const QString me = QStringLiteral("1001");
    documents::CustomStep step;
    step.序号 = 9;
    step.postCode = QStringLiteral("P1");
    const QStringList sharedStep = rowsOf(QStringLiteral("SELECT ID FROM XZ自定义流转路径详细 WHERE LJID = 3"));
    ASSERT_EQ(sharedStep.size(), 1);
    EXPECT_EQ(*documents::AddCustomStep(me, 3, step), 0);
    EXPECT_EQ(*documents::ReplaceCustomStep(me, sharedStep.first().toLongLong(), step), 0);
    EXPECT_EQ(*documents::DeleteCustomStep(me, sharedStep.first().toLongLong()), 0);
    EXPECT_EQ(*documents::RenameCustomPath(me, 4, QStringLiteral("改"), 0), 0);
    EXPECT_FALSE(*documents::NumberCustomSteps(me, {sharedStep.first().toLongLong()}));
    EXPECT_EQ(sharedAndForeignRows(), before);
    EXPECT_EQ(*documents::AddCustomStep(me, 5, step), 1);
}

}  // namespace testsupport
