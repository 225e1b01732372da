// 设备设施类别: the category tree with its descriptions, adding under the
// selected node, renaming in place, refusals, and deleting leaves only.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "client/menu_commands.h"
#include "equipment/ledger/category_window.h"
#include "equipment/ledger/ledger_images.h"
#include "ledger_fixture.h"
#include "platform/msg_box.h"
#include "support/case_names.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace {

using equipment::frm设备设施类别;
using equipment_test::boxOf;
using equipment_test::retype;
using platform::MsgAnswer;
using testsupport::click;

// Asked when a changed category is about to be left; 是, 否 and 取消 are the three answers tried
// below.
const QString kQuestion = QStringLiteral("设备设施类别已修改，是否保存？");
using testsupport::dumpKeyedTree;
using testsupport::rowsOf;

// 0101 has a child; 02 is used by a piece of equipment.
const QString kCategories = QStringLiteral(
    "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别, 说明) VALUES ('01', '机电', NULL, 0, '机电设备'),"
    " ('0101', '电梯', '01', 1, NULL), ('010101', '客梯', '0101', 2, NULL), ('02', '消防', NULL, 0, NULL),"
    " ('10', '暖通', NULL, 0, NULL), ('9', '其它', NULL, 0, NULL);"
    "INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('XF-1', '消防泵', '02', 'D1');");

// Opens the category window for a logged-in user and reads its tree and boxes as well as the table
// behind them.
class CategoryWindow : public testsupport::WindowTest {
protected:
    // The rows are a parameter so that derived fixtures can start from their own table, or from an
    // empty one.
    explicit CategoryWindow(const QString& fixture = kCategories) : WindowTest(fixture) {}
    void SetUp() override {
        // Logged in before the window opens, because its status bar shows the user's name,
        // department and post.
        login({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
        w = open<frm设备设施类别>();
    }
    void clickNode(const QString& key) { testsupport::clickNode(w, "TreeView1", key); }
    platform::KeyedTree* tree() { return child<platform::KeyedTree>(w, "TreeView1"); }
    // Code, name and description, in this order.
    QStringList boxes() { return {boxOf(w, "Text1"), boxOf(w, "Text2"), boxOf(w, "Text3")}; }
    // Retypes all three boxes: without a description it empties that box too, so saving an
    // existing category this way clears its stored description.
    void fill(const QString& code, const QString& name, const QString& description = QString()) {
        retype(w, "Text1", code);
        retype(w, "Text2", name);
        retype(w, "Text3", description);
    }
    // Ordered by ID and not by code, so that the category added last is the last entry, which the
    // tests read with last().
    static QStringList categories() {
        return rowsOf("SELECT 编号, 名称, 上级编号, 级别, 说明 FROM 设备类别 ORDER BY ID");
    }

    // Set in SetUp and no longer valid once the window has closed; tests that may close it watch
    // it through a QPointer or read the table alone afterwards.
    frm设备设施类别* w = nullptr;
};

// A node's key is "S" and the code, its text the code, a blank and the name. The window opens with
// the root selected and expanded and the levels below closed.
TEST_F(CategoryWindow, ShowsTheTreeByLevelAndCodeAndFillsTheBoxesFromAClick) {
    EXPECT_EQ(w->windowTitle(), "设备、设施类别");
    // Shorter codes first among siblings.
    EXPECT_EQ(dumpKeyedTree(*tree()),
              QStringList({"ROOT|类别索引", "  S9|9 其它", "  S01|01 机电", "    S0101|0101 电梯",
                           "      S010101|010101 客梯", "  S02|02 消防", "  S10|10 暖通"}));
    EXPECT_TRUE(tree()->isExpanded("ROOT"));
    EXPECT_FALSE(tree()->isExpanded("S01"));
    EXPECT_EQ(tree()->selectedKey(), "ROOT");
    // Equal cache keys mean the very same picture, not merely one that looks alike, so LedgerImage
    // has to hand out shared copies.
    EXPECT_EQ(tree()->nodeIcon("ROOT").cacheKey(), equipment::LedgerImage(equipment::kRootPicture).cacheKey());
    EXPECT_EQ(tree()->nodeIcon("S02").cacheKey(), equipment::LedgerImage(equipment::kCategoryPicture).cacheKey());
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), "说明：设备、设施类别设置为多级设置，设置子类别时请选择上级类别。");
    auto* bar = child<QWidget>(w, "StatusBar1");
    EXPECT_EQ(child<QLabel>(bar, "Panel2")->text(), "张伟");
    EXPECT_EQ(child<QLabel>(bar, "Panel4")->text(), "工程部");
    EXPECT_EQ(child<QLabel>(bar, "Panel6")->text(), "工程员");

    clickNode("S01");
    EXPECT_EQ(boxes(), QStringList({"01", "机电", "机电设备"}));
    clickNode("S0101");
    EXPECT_EQ(boxes(), QStringList({"0101", "电梯", ""}));  // a Null description shows empty
    // The root stands for no category, so going back to it must clear what the last click filled
    // in.
    clickNode("ROOT");
    EXPECT_EQ(boxes(), QStringList({"", "", ""}));
}

// The new category goes under 010101, which has level 2, and so gets level 3 and that code as its
// parent.
TEST_F(CategoryWindow, AddsUnderTheSelectedNodeOneLevelDownAndARenameKeepsLevelAndParent) {
    clickNode("S010101");
    // The same button starts and cancels adding; its caption tells which mode the window is in.
    click(w, "Command1");
    EXPECT_EQ(button(w, "Command1")->text(), "取消添加");
    EXPECT_EQ(boxes(), QStringList({"", "", ""}));
    // Quote, semicolon and line break are ordinary text here and must reach the table unharmed.
    fill("01010101", "观光'梯;", "玻璃'轿厢;\n全景");
    click(w, "Command2");
    // Stored with CR LF, as the shared database holds line breaks; the box shows them as typed.
    EXPECT_EQ(categories().last(), "01010101|观光'梯;|010101|3|玻璃'轿厢;\r\n全景");
    // A successful save ends the adding and selects the new node, so the next save edits that
    // category.
    EXPECT_EQ(button(w, "Command1")->text(), "添加");
    EXPECT_EQ(tree()->selectedKey(), "S01010101");
    EXPECT_EQ(tree()->parentKey("S01010101"), "S010101");
    EXPECT_EQ(boxes(), QStringList({"01010101", "观光'梯;", "玻璃'轿厢;\n全景"}));

    // In browse mode a save renames and describes the clicked category only.
    retype(w, "Text2", "观光电梯");
    // An emptied description is stored as Null and not as an empty text.
    retype(w, "Text3", "");
    click(w, "Command2");
    EXPECT_EQ(categories().last(), "01010101|观光电梯|010101|3|<null>");

    // A top category stays at the top.
    clickNode("S02");
    fill("02", "消防系统");
    click(w, "Command2");
    // Parent Null and level 0 are kept: a rename does not work the level out anew.
    EXPECT_EQ(rowsOf("SELECT 名称, 上级编号, 级别 FROM 设备类别 WHERE 编号 = '02'"),
              QStringList({"消防系统|<null>|0"}));
    // The node shows the new name without the window being opened again.
    EXPECT_EQ(tree()->text("S02"), "02 消防系统");
}

// Each refusal shows a single message, writes nothing and leaves the window in its mode with the
// typing kept.
TEST_F(CategoryWindow, RefusesEmptyBoxesTakenCodesAndAnySaveThatIsNotTheClickedCategory) {
    struct Case {
        const char* what;
        // The parent of the new category while adding, otherwise the category being edited.
        QString node;
        bool adding;
        QString code;
        QString name;
        QString message;
    } cases[] = {
        {"no code", "S01", true, "", "新类", "类别编号不能为空，请输入！"},
        {"no name", "S01", true, "0199", "", "类别名称不能为空，请输入！"},
        {"a taken code, under another parent", "S0101", true, "02", "新类", "编号已经存在，请输入新的编号"},
        {"a code holding a blank", "S01", true, "01 99", "新类", "类别编号不能含有空格，请重新输入！"},
        {"a changed code", "S0101", false, "0102", "电梯", "设备分类编号不能修改，保存失败！"},
        {"another category's code", "S0101", false, "02", "电梯", "设备分类编号不能修改，保存失败！"},
        {"the root in browse mode", "ROOT", false, "02", "消防", "设备分类编号不能修改，保存失败！"},
    };
    // Compared in full after each case, so a save that hit some other row would show as well.
    const QStringList before = categories();
    for (const Case& c : cases) {
        clickNode(c.node);
        if (c.adding)
            click(w, "Command1");
        // Typed after Command1, since starting to add empties the boxes.
        fill(c.code, c.name);
        messages.expect(c.message);
        click(w, "Command2");
        EXPECT_TRUE(messages.done()) << c.what;
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None) << c.what;
        EXPECT_EQ(categories(), before) << c.what;
        // A refused save keeps the mode.
        EXPECT_EQ(button(w, "Command1")->text(), c.adding ? "取消添加" : "添加") << c.what;
        // Cancelling drops the typing without a question. Left in adding mode, the next case's
        // click would merely choose a parent.
        if (c.adding) {
            click(w, "Command1");
        } else {
            // ...and the typing: leaving it asks.
            messages.expect(kQuestion, MsgAnswer::No);
            // S01 is not the node of any browse case, so this click does leave the changed one.
            // The answer No drops the typing, and the next case starts clean.
            clickNode("S01");
            EXPECT_TRUE(messages.done()) << c.what;
        }
    }
}

// The typed 0199 is dropped unasked, and the boxes are filled again from the node that stayed
// selected.
TEST_F(CategoryWindow, CancellingAnAddShowsTheSelectedCategoryAgain) {
    clickNode("S0101");
    click(w, "Command1");
    testsupport::type(w, "Text1", "0199");
    click(w, "Command1");
    EXPECT_EQ(button(w, "Command1")->text(), "添加");
    EXPECT_EQ(boxes(), QStringList({"0101", "电梯", ""}));
}

// A category with children is refused outright, before any question; one used by equipment may be
// deleted.
TEST_F(CategoryWindow, DeletesALeafAfterTheQuestionAndLeavesItsEquipment) {
    click(w, "Command3");  // the root: nothing happens
    clickNode("S0101");
    // 010101 hangs under this one.
    messages.expect("该设备类别下存在子类别，不能删除！");
    click(w, "Command3");

    clickNode("S02");
    messages.expect("您确定要删除该设备、设施类别吗？", MsgAnswer::No);
    click(w, "Command3");
    // All six rows of kCategories are still there after No.
    EXPECT_EQ(categories().size(), 6);
    messages.expect("您确定要删除该设备、设施类别吗？", MsgAnswer::Yes);
    click(w, "Command3");
    // The last box is the question itself, so no further message follows a successful deletion.
    EXPECT_EQ(messages.shown().last().title, "提示");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown().last().buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 编号 FROM 设备类别 WHERE 编号 = '02'"), QStringList());
    // The piece keeps the code 02 although that category no longer exists.
    EXPECT_EQ(rowsOf("SELECT 类型 FROM 设备 WHERE 编号 = 'XF-1'"), QStringList({"02"}));
    EXPECT_FALSE(tree()->contains("S02"));
    // The root is selected, so that 添加 puts a new category at the top.
    EXPECT_EQ(tree()->selectedKey(), "ROOT");
    EXPECT_EQ(boxes(), QStringList({"", "", ""}));
    // No node is clicked first: the new category gets parent Null and level 0 from the root
    // selected by the deletion.
    click(w, "Command1");
    fill("03", "安防");
    click(w, "Command2");
    EXPECT_EQ(categories().last(), "03|安防|<null>|0|<null>");
}

// While adding, a click on a node chooses the new category's parent: the
// boxes keep what is typed and take none of the parent's values.
TEST_F(CategoryWindow, WhileAddingAClickChoosesTheParentAndKeepsTheTyping) {
    // Adding starts under 02, but the click on 01 further down replaces that choice.
    clickNode("S02");
    click(w, "Command1");
    // Typed before the parent is chosen, so that there is something the click could overwrite.
    fill("0102", "扶梯");
    clickNode("S01");
    EXPECT_EQ(boxes(), QStringList({"0102", "扶梯", ""}));
    click(w, "Command2");
    // Parent 01 with level 0 + 1 = 1.
    EXPECT_EQ(categories().last(), "0102|扶梯|01|1|<null>");
    EXPECT_EQ(tree()->parentKey("S0102"), "S01");
}

// A category typed over and left: another category clicked, 添加, 退出 or
// the title bar's ×. 是 stores the boxes and goes on, 否 drops them and
// goes on, 取消 stays on the category with its typing.
struct CategoryLeave {
    const char* name;
    // Leaves the category in one of the four ways; the window may be gone when it returns.
    std::function<void(frm设备设施类别*)> act;
    // What the window shows once the action went on; none for a close.
    QStringList boxes;
};

// Three empty texts and an empty list mean different things: after 添加 the window stays open with
// empty boxes, while {} marks an action that closes it. The title bar belongs to the sub-window
// around w, so the close goes to the parent.
const CategoryLeave kCategoryLeaves[] = {
    {"AnotherCategory", [](auto* w) { testsupport::clickNode(w, "TreeView1", "S02"); }, {"02", "消防", ""}},
    {"Add", [](auto* w) { click(w, "Command1"); }, {"", "", ""}},
    {"Exit", [](auto* w) { click(w, "Command4"); }, {}},
    {"TitleBarClose", [](auto* w) { qobject_cast<QMdiSubWindow*>(w->parentWidget())->close(); }, {}},
};

// Pairs each way of leaving with each answer, as the answer must mean the same whichever way is
// taken.
class CategoryLeaveAnswered : public CategoryWindow,
                              public ::testing::WithParamInterface<std::tuple<CategoryLeave, MsgAnswer>> {};

TEST_P(CategoryLeaveAnswered, StoresDropsOrKeepsTheTyping) {
    const auto& [leave, answer] = GetParam();
    clickNode("S01");
    retype(w, "Text3", "机电设备，含电梯");
    // Turns null when the window is destroyed, whereas w would go on pointing at it.
    QPointer<QWidget> alive(w);
    messages.expect(kQuestion, answer);
    leave.act(w);
    // Lets pending events run, so that a closed window is really gone before the pointer is
    // checked.
    testsupport::settle();
    EXPECT_TRUE(messages.done());
    // 否 and 取消 both leave the stored text alone; they differ only in what the window does next.
    EXPECT_EQ(rowsOf("SELECT 说明 FROM 设备类别 WHERE 编号 = '01'"),
              QStringList({answer == MsgAnswer::Yes ? "机电设备，含电梯" : "机电设备"}));
    // 取消 stops the action itself: no other node is selected, no adding begins and no window
    // closes.
    if (answer == MsgAnswer::Cancel) {
        ASSERT_TRUE(alive);
        EXPECT_EQ(tree()->selectedKey(), "S01");
        EXPECT_EQ(boxes(), QStringList({"01", "机电", "机电设备，含电梯"}));
        EXPECT_EQ(button(w, "Command1")->text(), "添加");
        return;
    }
    // Nothing of the window may be touched after a close, so the test ends here.
    if (leave.boxes.isEmpty()) {
        EXPECT_FALSE(alive);
        return;
    }
    ASSERT_TRUE(alive);
    EXPECT_EQ(boxes(), leave.boxes);
    // Back on the category, it shows what is stored.
    if (button(w, "Command1")->text() == "取消添加")
        click(w, "Command1");
    // This shows the category in browse mode only, which is why an adding begun by the action is
    // cancelled first: otherwise the click would choose a parent and leave the boxes empty.
    clickNode("S01");
    EXPECT_EQ(boxOf(w, "Text3"), answer == MsgAnswer::Yes ? "机电设备，含电梯" : "机电设备");
}

// Four ways of leaving by three answers make twelve cases.
INSTANTIATE_TEST_SUITE_P(Leaves, CategoryLeaveAnswered,
                         ::testing::Combine(::testing::ValuesIn(kCategoryLeaves),
                                            ::testing::Values(MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel)),
                         testsupport::NameWithAnswer<CategoryLeave>);

// Nothing typed, or typed and saved: no action asks.
class CategoryLeaveUnasked : public CategoryWindow,
                             public ::testing::WithParamInterface<std::tuple<CategoryLeave, bool>> {};

// Typing alone does not decide whether to ask: once saved, the boxes equal the stored category and
// there is nothing to lose.
TEST_P(CategoryLeaveUnasked, NothingIsAsked) {
    const auto& [leave, saved] = GetParam();
    clickNode("S01");
    if (saved) {
        retype(w, "Text3", "机电设备，含电梯");
        click(w, "Command2");
    }
    QPointer<QWidget> alive(w);
    leave.act(w);
    testsupport::settle();
    EXPECT_TRUE(messages.done());
    // The two actions that close the window must do so, and the other two must leave it open.
    EXPECT_EQ(bool(alive), !leave.boxes.isEmpty());
}

// Four ways of leaving, each with and without a save before it.
INSTANTIATE_TEST_SUITE_P(Leaves, CategoryLeaveUnasked,
                         ::testing::Combine(::testing::ValuesIn(kCategoryLeaves), ::testing::Bool()),
                         testsupport::NameWithFlag<CategoryLeave>("RightAfterSaving", "NothingTyped"));

// A new category typed and the window closed: 是 adds it under the parent chosen.
TEST_F(CategoryWindow, ANewCategoryTypedIsAddedUnderItsParentOnClosing) {
    // Adding starts at the root, and the click then makes 0101 the parent. Its level is 1, so the
    // new category is stored with level 2.
    click(w, "Command1");
    clickNode("S0101");
    fill("010102", "货梯");
    messages.expect(kQuestion, MsgAnswer::Yes);
    click(w, "Command4");
    EXPECT_TRUE(messages.done());
    // Read from the table alone, as the window has been closed by now.
    EXPECT_EQ(categories().last(), "010102|货梯|0101|2|<null>");
}

TEST_F(CategoryWindow, TheMenuOpensOneWindow) {
    client::InstallMenuCommands(*main);
    // The second click on the menu entry must not add a window of its own.
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("设备设施类别设置"), QStringLiteral("frm设备设施类别")), 1);
}

// A category stored with a blank in its code, under which a node's text
// "code name" no longer tells the code from the name.
class BlankCodeCategory : public CategoryWindow {
protected:
    // The node's text becomes "SP 1 软水 设备". Cut at the first blank it would give the code SP and
    // the name "1 软水 设备".
    BlankCodeCategory()
        : CategoryWindow(QStringLiteral("INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别, 说明)"
                                        " VALUES ('SP 1', '软水 设备', NULL, 0, '说明');")) {}
};

// New codes with a blank are refused, but one already stored can still be opened and saved.
TEST_F(BlankCodeCategory, UnchangedSavesKeepItsName) {
    clickNode("SSP 1");
    EXPECT_EQ(boxes(), QStringList({"SP 1", "软水 设备", "说明"}));
    // Saved twice, because a first save that filled the boxes wrongly would do its damage in the
    // table with the second.
    for (int save = 0; save < 2; ++save) {
        click(w, "Command2");
        EXPECT_EQ(categories(), QStringList({"SP 1|软水 设备|<null>|0|说明"})) << save;
        EXPECT_EQ(boxes(), QStringList({"SP 1", "软水 设备", "说明"})) << save;
    }
    EXPECT_EQ(tree()->text("SSP 1"), "SP 1 软水 设备");
}

class EmptyCategoryTable : public CategoryWindow {
protected:
    // An empty fixture text leaves the category table without rows.
    EmptyCategoryTable() : CategoryWindow(QString()) {}
};

// With no category at all the root must still be there and selected, as it is the one place to add
// the first category from.
TEST_F(EmptyCategoryTable, ShowsOnlyTheRootAndASaveThereAddsATopCategory) {
    EXPECT_EQ(dumpKeyedTree(*tree()), QStringList({"ROOT|类别索引"}));
    click(w, "Command1");
    fill("01", "机电");
    click(w, "Command2");
    EXPECT_EQ(categories(), QStringList({"01|机电|<null>|0|<null>"}));
    EXPECT_EQ(dumpKeyedTree(*tree()), QStringList({"ROOT|类别索引", "  S01|01 机电"}));
}

}  // namespace
