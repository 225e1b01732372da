// 工程项目类别及审批环节设置: categories added, changed and deleted from the
// panel, steps entered row by row with the department tree and post list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "client/menu_commands.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "projects/category_settings/category_window.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace {

using projects::frm工程项目类别及审批环节设置;
using testsupport::clickCell;
using testsupport::comboTexts;
using testsupport::gridRows;
using testsupport::listTexts;
using testsupport::rowsOf;

// P1 is held by 1001 and 1002 (the lower number counts), P2's holder has
// left, P3 is held by 1003. 土建 is two rows of one name; 消防 is used by a
// project; 土建's step of department D9 is stored but not listed.
const QString kFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部'), ('D2', '财务部');"
    "INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('D2', 'D1', '2020-01-01 00:00:00');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P1', '工程员', 'D1'), ('P2', '主管', 'D1'),"
    " ('P3', '会计', 'D2');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张伟'), ('1002', '李娜'), ('1003', '王芳'), ('1004', '赵强');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('1002', 'P1', NULL), ('1001', 'P1', NULL),"
    " ('1004', 'P2', '2025-01-01 00:00:00'), ('1003', 'P3', NULL);"
    "INSERT INTO 零星工程项目类别 (ID, 类别, 字, 平行) VALUES (1, '土建', 'TJ', 0), (2, '设备', NULL, 1),"
    " (3, '土建', 'XX', 0), (4, '消防', 'XF', 1);"
    "INSERT INTO 零星工程立项审批环节设置 (ID, 类别, 序, 部门, 岗位, 决策) VALUES (1, '土建', 1, 'D1', 'P1', 0),"
    " (2, '土建', 3, 'D9', 'P1', 0), (3, '土建', 2, 'D2', 'P3', 1), (4, '设备', 1, 'D1', 'P2', 1),"
    " (5, '消防', 1, 'D2', 'P3', 0);"
    "INSERT INTO 零星工程立项记录 (立项编号, 工程类别) VALUES ('LX-01(2026)-00000001', '消防');");

// Runs each test against the real window over a database filled from kFixture. SetUp logs in as
// 1001 before the base SetUp and opens the window after it, so every test starts with the window
// loaded and no category chosen. The helpers drive the widgets by object name, while categories()
// and steps() read the tables directly, so a test can compare what the window shows with what was
// stored.
class CategoryWindow : public testsupport::WindowTest {
protected:
    CategoryWindow() : WindowTest(kFixture) {}
    void SetUp() override {
        login({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
        WindowTest::SetUp();
        w = open<frm工程项目类别及审批环节设置>();
    }

    // The list holds two 土建: items are picked by their place, as the kit's choose does by text.
    void choose(int index) {
        // QComboBox emits activated only for a user's pick, not for setCurrentIndex, so the signal
        // is emitted by hand after the index has moved. A failed ASSERT_LT leaves only this
        // helper; the calling test runs on.
        QComboBox* combo = child<QComboBox>(w, "Combo1");
        ASSERT_LT(index, combo->count());
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QComboBox* list() const { return child<QComboBox>(w, "Combo1"); }
    QFrame* panel() const { return child<QFrame>(w, "Picture1"); }
    // The numbered boxes and buttons carry their index in the object name, as in "Text1(0)". The
    // temporary byte array lives until the end of the full expression, so the pointer stays valid
    // while child searches.
    QLineEdit* box(int i) { return child<QLineEdit>(w, QStringLiteral("Text1(%1)").arg(i).toUtf8().constData()); }
    QPushButton* panelCommand(int i) {
        return child<QPushButton>(w, QStringLiteral("Command4(%1)").arg(i).toUtf8().constData());
    }
    void panelButton(int i) { testsupport::click(w, QStringLiteral("Command4(%1)").arg(i).toUtf8().constData()); }
    QToolButton* drop(int i) {
        return child<QToolButton>(w, QStringLiteral("Command1(%1)").arg(i).toUtf8().constData());
    }
    QCheckBox* parallel() { return child<QCheckBox>(w, "Check1"); }
    void clickLabel2() { testsupport::click(w, "Label2"); }
    void clickNode(const QString& key) {
        platform::KeyedTree* tree = child<platform::KeyedTree>(w, "TreeView2");
        tree->ensureNodeVisible(key);  // the user opens the parents first
        const QRect r = tree->nodeRect(key);
        // An empty rectangle means the node is not on show; its centre would send the click to
        // some other place, and the test would fail later for a less obvious reason.
        ASSERT_FALSE(r.isEmpty()) << key.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    }
    void clickPost(int row) {
        QListWidget* posts = child<QListWidget>(w, "List1");
        // Item rectangles are in viewport coordinates, so the click goes to the viewport rather
        // than to the list itself. The row must exist, since item() gives null beyond the end.
        QTest::mouseClick(posts->viewport(), Qt::LeftButton, {}, posts->visualItemRect(posts->item(row)).center());
    }
    // Department and post of a grid row picked as the user does: cell, drop button, node; cell, drop button, entry.
    void pickDepartment(int row, const QString& key) {
        // The cell click comes first because it brings up Command1(0), which in turn opens the
        // tree. Keys are the department number with "$" before it, for example "$D2".
        testsupport::click(w, "MSFlexGrid1", row, projects::kStepDepartment);
        ASSERT_TRUE(drop(0)->isVisible());
        testsupport::click(w, "Command1(0)");
        ASSERT_TRUE(child<QWidget>(w, "TreeView2")->isVisible());
        clickNode(key);
    }
    void pickPost(int entry) {
        // No cell is clicked here: the post drop button must already be showing, as it is in the
        // step entry test, where the post cell was clicked and a department picked beforehand.
        ASSERT_TRUE(drop(1)->isVisible());
        testsupport::click(w, "Command1(1)");
        ASSERT_TRUE(child<QWidget>(w, "List1")->isVisible());
        clickPost(entry);
    }
    // Sorting by ID puts the newest row last, which is what the tests rely on when they look at
    // last(). Fields are joined with "|" and a database NULL reads "<null>", so it can be told
    // from an empty text.
    static QStringList categories() { return rowsOf("SELECT ID, 类别, 字, 平行 FROM 零星工程项目类别 ORDER BY ID"); }
    static QStringList steps() {
        return rowsOf("SELECT ID, 类别, 序, 部门, 岗位, 决策 FROM 零星工程立项审批环节设置 ORDER BY ID");
    }
    // Folds list text, letters, number of parallel categories, caption of the add button and panel
    // visibility into one list, so a single comparison covers everything a save should have
    // changed.
    QStringList state() {
        return {list()->currentText(), w->CategoryLetters.join(','), QString::number(w->CategoryParallelFlags.count(1)),
                panelCommand(0)->text(), panel()->isVisible() ? "panel" : "-"};
    }

    // Set in SetUp and valid only while the window is open; the last test closes it and does not
    // touch the pointer afterwards.
    frm工程项目类别及审批环节设置* w = nullptr;
};

TEST_F(CategoryWindow, ListsTheCategoriesAndTheStepsOfTheChosenOneWithTheirHolders) {
    EXPECT_EQ(w->windowTitle(), "工程项目类别及审批环节设置");
    EXPECT_EQ(comboTexts(list()), QStringList({"土建", "设备", "土建", "消防"}));
    EXPECT_EQ(list()->currentIndex(), -1);
    // Letters and parallel flags are held by list position, in step with the combo entries. The
    // NULL letters of 设备 become an empty text so that the later entries keep their places.
    EXPECT_EQ(w->CategoryLetters, QStringList({"TJ", "", "XX", "XF"}));
    EXPECT_EQ(w->CategoryParallelFlags, QList<int>({0, 1, 0, 1}));
    EXPECT_EQ(grid(w, "MSFlexGrid1")->rows(), 1);
    // The step ID column has zero width: the user does not see it, but gridRows still reads it as
    // the last field of a row.
    EXPECT_EQ(grid(w, "MSFlexGrid1")->colWidth(projects::kStepId), 0);
    EXPECT_EQ(testsupport::dumpTree(*child<platform::KeyedTree>(w, "TreeView2")),
              QStringList({"D1 工程部", "  D2 财务部"}));
    EXPECT_FALSE(button(w, "Command3")->isEnabled());
    for (QWidget* hidden : {child<QWidget>(w, "Picture1"), child<QWidget>(w, "TreeView2"), child<QWidget>(w, "List1"),
                            child<QWidget>(w, "Command1(0)"), child<QWidget>(w, "Command1(1)")})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();

    choose(0);
    // Rows follow 序, not ID: the step with ID 3 has 序 2 and comes second. The step with ID 2
    // belongs to the unlisted D9 and is left out, so row 3 is the empty row for the next step.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1")),
              QStringList({"1|D1 工程部|P1 工程员 [张伟]||1", "2|D2 财务部|P3 会计 [王芳]|是|3", "3||||"}));
    choose(1);
    // The only holder of P2 has a leaving date, so the brackets stay empty.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1")), QStringList({"1|D1 工程部|P2 主管 []|是|4", "2||||"}));
}

TEST_F(CategoryWindow, PanelRefusesABlankNameAndWritesNothingWithoutACategory) {
    clickLabel2();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_FALSE(panelCommand(2)->isEnabled());
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added: the panel starts 15
    // twips below the list's lower edge.
    EXPECT_EQ(panel()->y(), list()->geometry().bottom() + 1 + platform::Twips::toPixelsY(15));
    box(0)->setText("   ");
    // The expected message is registered before the click that raises it, here and in the other
    // tests.
    messages.expect("请输入类别名称!");
    panelButton(1);
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    // Outside add mode and with nothing chosen 保存 only empties the boxes.
    box(0)->setText("新类");
    box(1)->setText("NL");
    panelButton(1);
    EXPECT_EQ(box(0)->text(), "");
    EXPECT_EQ(box(1)->text(), "");
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(categories().size(), 4);
}

TEST_F(CategoryWindow, AddsACategoryAsTypedAndSelectsIt) {
    clickLabel2();
    parallel()->setChecked(true);
    panelButton(0);
    EXPECT_EQ(panelCommand(0)->text(), "取消新增");
    // 新增 leaves the tick as it is.
    EXPECT_TRUE(parallel()->isChecked());
    panelButton(0);
    EXPECT_EQ(panelCommand(0)->text(), "新增");
    // Command4(0) switches add mode on and off; this third click leaves it on, as the insert below
    // needs.
    panelButton(0);
    // The blanks, quote and semicolon must reach the table unchanged, so the name is neither
    // trimmed nor able to break the SQL statement.
    testsupport::typeText(box(0), QStringLiteral(" 屋面'防水;改造 "));
    panelButton(1);
    EXPECT_EQ(categories().last(), "5| 屋面'防水;改造 |<null>|1");
    // Five letter entries, the second and fifth empty, join to "TJ,,XX,XF,". The flags 0, 1, 0, 1
    // and the new 1 give the count of 3.
    EXPECT_EQ(state(), QStringList({" 屋面'防水;改造 ", "TJ,,XX,XF,", "3", "取消新增", "-"}));
    EXPECT_EQ(list()->currentData().toLongLong(), 5);
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1")), QStringList({"1||||"}));

    // Still in add mode: the next 保存 adds again, letters kept as typed.
    clickLabel2();
    // The new category is the fifth entry, so the panel is opened on zero-based index 4.
    EXPECT_EQ(w->Picture1->openedOn(), 4);
    // Off and on again: the caption shows that the panel was still in add mode when it was
    // reopened.
    panelButton(0);
    panelButton(0);
    EXPECT_EQ(panelCommand(0)->text(), "取消新增");
    parallel()->setChecked(false);
    box(0)->setText("绿化");
    testsupport::typeText(box(1), "l;x");  // the box takes two characters
    panelButton(1);
    EXPECT_EQ(categories().last(), "6|绿化|l;|0");
    EXPECT_EQ(w->CategoryLetters.last(), "l;");
}

TEST_F(CategoryWindow, ChangesTheCategoryThePanelWasOpenedOnAndLeavesItsStepsTheirName) {
    choose(1);
    clickLabel2();
    EXPECT_EQ(box(0)->text(), "设备");
    EXPECT_EQ(box(1)->text(), "");
    EXPECT_TRUE(parallel()->isChecked());
    EXPECT_TRUE(panelCommand(2)->isEnabled());
    // Another pick in the list meanwhile does not redirect the change.
    choose(3);
    box(0)->setText("设备'更新");
    box(1)->setText("SB");
    parallel()->setChecked(false);
    panelButton(1);
    // Only ID 2 is changed, although the list stood on 消防 when 保存 was clicked.
    EXPECT_EQ(categories(), QStringList({"1|土建|TJ|0", "2|设备'更新|SB|0", "3|土建|XX|0", "4|消防|XF|1"}));
    EXPECT_EQ(comboTexts(list()), QStringList({"土建", "设备'更新", "土建", "消防"}));
    EXPECT_EQ(w->CategoryLetters, QStringList({"TJ", "SB", "XX", "XF"}));
    EXPECT_EQ(w->CategoryParallelFlags, QList<int>({0, 0, 0, 1}));
    EXPECT_FALSE(panel()->isVisible());
    // Steps are tied to a category by its name, not its ID. The rename does not touch them, so
    // this one stays under 设备.
    EXPECT_TRUE(steps().contains("4|设备|1|D1|P2|1"));
    // Under its new name the category lists no steps.
    choose(1);
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1")), QStringList({"1||||"}));

    // A category deleted by someone else meanwhile is not written.
    clickLabel2();
    // The row goes behind the window's back, so the list still offers it until 保存 finds nothing to
    // change and the list is loaded afresh.
    database.run("DELETE FROM 零星工程项目类别 WHERE ID = 2;");
    messages.expect("该类别已被删除!");
    panelButton(1);
    EXPECT_EQ(comboTexts(list()), QStringList({"土建", "土建", "消防"}));
    EXPECT_EQ(categories().size(), 3);
}

TEST_F(CategoryWindow, DeletesEveryCategoryOfTheNameWithItsStepsUnlessAProjectUsesIt) {
    expectNoLockWhileABoxIsUp();
    choose(3);
    clickLabel2();
    // Project LX-01(2026)-00000001 in the fixture has 消防 as its category, which blocks the
    // deletion; neither the category nor its step may go.
    messages.expect("消防 类别已经使用，不能删除");
    panelButton(2);
    EXPECT_EQ(messages.shown().last().title, platform::programTitle());
    EXPECT_EQ(messages.shown().last().buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(categories().size(), 4);
    EXPECT_EQ(steps().size(), 5);
    panelButton(3);
    EXPECT_FALSE(panel()->isVisible());

    // Both 土建 go, with every step of the name, even after 设备 was picked meanwhile.
    choose(2);
    // The panel is opened on the second 土建, ID 3, yet the deletion goes by name: categories 1 and
    // 3 vanish with steps 1, 2 and 3, including the D9 step that the grid never showed.
    clickLabel2();
    choose(1);
    panelButton(2);
    EXPECT_EQ(categories(), QStringList({"2|设备|<null>|1", "4|消防|XF|1"}));
    EXPECT_EQ(steps(), QStringList({"4|设备|1|D1|P2|1", "5|消防|1|D2|P3|0"}));
    EXPECT_EQ(comboTexts(list()), QStringList({"设备", "消防"}));
    EXPECT_EQ(list()->currentIndex(), -1);
    EXPECT_EQ(w->CategoryLetters, QStringList({"", "XF"}));
    EXPECT_EQ(grid(w, "MSFlexGrid1")->rows(), 1);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(CategoryWindow, EntersAStepRowByRowAndKeepsItsNumberWhenChanged) {
    // 设备 has one stored step, so grid row 2 is the empty row in which the new step is entered.
    choose(1);
    // No department picked yet: the post drop button has nothing to show.
    testsupport::click(w, "MSFlexGrid1", 2, projects::kStepPost);
    ASSERT_TRUE(drop(1)->isVisible());
    testsupport::click(w, "Command1(1)");
    EXPECT_FALSE(child<QWidget>(w, "List1")->isVisible());

    pickDepartment(2, "$D2");
    EXPECT_FALSE(child<QWidget>(w, "TreeView2")->isVisible());
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List1")), QStringList({"P3 会计 [王芳]"}));
    pickPost(0);
    EXPECT_FALSE(child<QWidget>(w, "List1")->isVisible());
    testsupport::click(w, "MSFlexGrid1", 2, projects::kStepDecisive);
    // The second argument leaves out the ID column. The unsaved row is still the last one; a fresh
    // empty row follows only after the save.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1"), 3).last(), "2|D2 财务部|P3 会计 [王芳]|是");
    testsupport::click(w, "Command2");
    EXPECT_EQ(steps().last(), "6|设备|2|D2|P3|1");
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1")),
              QStringList({"1|D1 工程部|P2 主管 []|是|4", "2|D2 财务部|P3 会计 [王芳]|是|6", "3||||"}));

    // A new department leaves the post as it was; the decisive mark toggles off.
    pickDepartment(2, "$D1");
    // A post without a holder is listed with no brackets, whereas the grid shows "[]" for it.
    EXPECT_EQ(listTexts(child<QListWidget>(w, "List1")), QStringList({"P1 工程员 [张伟]", "P2 主管 "}));
    testsupport::click(w, "MSFlexGrid1", 2, projects::kStepDecisive);
    testsupport::click(w, "Command2");
    // ID 6 and 序 2 are unchanged and the count stays at six: saving a row that has an ID updates
    // it instead of adding another.
    EXPECT_EQ(steps().last(), "6|设备|2|D1|P3|0");
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1"), 3).at(1), "2|D1 工程部|P3 会计 [王芳]|");
    EXPECT_EQ(steps().size(), 6);
}

TEST_F(CategoryWindow, RefusesAStepRowWithoutCategoryDepartmentOrPost) {
    messages.expect("请先选择工程类别!");
    testsupport::click(w, "Command2");
    choose(1);
    // The empty row for the next step is the current one.
    messages.expect("请选择审批部门!");
    testsupport::click(w, "Command2");
    // A decisive mark alone does not make the row complete; the department is still asked for
    // first, and the post only once a department is there.
    testsupport::click(w, "MSFlexGrid1", 2, projects::kStepDecisive);
    messages.expect("请选择审批部门!");
    testsupport::click(w, "Command2");
    pickDepartment(2, "$D1");
    messages.expect("请选择审批岗位!");
    testsupport::click(w, "Command2");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(steps().size(), 5);
}

TEST_F(CategoryWindow, StepsAndANameLeftUnsavedAreAskedAboutBeforeTheyGo) {
    const QStringList before = steps();
    choose(1);
    pickDepartment(2, "$D1");
    // Saved and refused, the steps stay under their category; dropped, the next one shows.
    const QString question = QStringLiteral("审批环节已修改，是否保存？");
    // Yes starts the save, which fails because row 2 has a department but no post, so the question
    // is followed by the refusal.
    messages.expect(question, platform::MsgAnswer::Yes).expect("请选择审批岗位!");
    choose(3);
    // choose(3) has already moved the combo, so the window must set it back to 设备 for the list to
    // match the steps still shown.
    EXPECT_EQ(list()->currentText(), "设备");
    EXPECT_EQ(grid(w, "MSFlexGrid1")->textMatrix(2, projects::kStepDepartment), "D1 工程部");
    messages.expect(question, platform::MsgAnswer::No);
    choose(3);
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid1")), QStringList({"1|D2 财务部|P3 会计 [王芳]||5", "2||||"}));
    // Neither the refused save nor the dropped changes reached the table.
    EXPECT_EQ(steps(), before);

    clickLabel2();
    box(0)->setText(QStringLiteral("消防改造"));
    messages.expect(QStringLiteral("工程类别已修改，是否保存？"), platform::MsgAnswer::No);
    // Command4(3) closes the panel and asks first only because the name was edited; in the
    // deletion test it closed an unedited panel without a question.
    panelButton(3);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(categories().last(), "4|消防|XF|1");
    EXPECT_TRUE(messages.done());
}

TEST_F(CategoryWindow, OpensOnceFromTheMenuAndClosesWith退出) {
    client::InstallMenuCommands(*main);
    // SetUp has already opened the window, so both menu clicks must come back to that one.
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("工程项目类别及审批环节设置"),
                                        QStringLiteral("frm工程项目类别及审批环节设置")),
              1);
    testsupport::click(w, "Command5");
    testsupport::settle();
    EXPECT_FALSE(app::isLoaded<frm工程项目类别及审批环节设置>());
}

}  // namespace
