/*
 * Tests the window that keeps repair items and their hours under a tree of categories. A click on
 * a category fills the grid, a click on a grid row fills the text boxes, and saving either inserts
 * a new item or updates the one shown, depending on the mode the add button has set. The tests
 * compare boxes, grid text and button states with the rows of 维修项目工时设置. They share fixture rows
 * chosen for sort order, end dates and code clashes, and today is 2026-03-18 throughout.
 */
#include <QCalendarWidget>
#include <QCheckBox>

#include "db/claim.h"
#include "db/query.h"
#include "platform/popup_place.h"
#include "platform/tree_view.h"
#include "settings/repair_item_hours_window.h"
#include "settings_fixture.h"

namespace {

using platform::FlexGrid;
using platform::KeyedTree;
using platform::MsgAnswer;
using settings::frm维修项目工时设置;
using settingstest::clickCell;
using settingstest::gridRows;
using settingstest::rowsOf;

// Categories 9, 01 and 10 (the tree puts shorter codes first). 01 holds items
// coded 10, 2 and 9, one ended and one whose end is still to come.
const char* kItems = R"sql(
INSERT INTO 维修项目类别 (编号, 名称) VALUES ('10', '门窗'), ('01', '给排水'), ('9', '杂项');
INSERT INTO 维修项目工时设置 (类别编号, 编号, 名称, 工时, 设置日期, 终止日期, 备注, 使用次数) VALUES
  ('9', 'Z1', '清理', 0.25, '2024-01-01 00:00:00', NULL, NULL, 0),
  ('01', '10', '疏通下水道', 1, '2024-01-01 00:00:00', NULL, '不含化粪池', 3),
  ('01', '2', '更换水龙头', 0.5, '2024-01-01 00:00:00', NULL, NULL, 7),
  ('01', '9', '更换角阀', 0.5, '2024-01-01 00:00:00', NULL, NULL, 0),
  ('01', '3', '更换软管', 0.3, '2022-01-01 00:00:00', '2023-12-31 00:00:00', NULL, 0),
  ('01', '4', '检修水泵', 2, '2024-01-01 00:00:00', '2027-01-01 00:00:00', NULL, 0);
)sql";

class RepairItems : public settingstest::SettingsWindowTest {
protected:
    RepairItems() : SettingsWindowTest(QString::fromUtf8(kItems)) {}

    // The window is opened after the base setup, since it lists categories and the items of the
    // first one as soon as it opens.
    void SetUp() override {
        SettingsWindowTest::SetUp();
        w = open<frm维修项目工时设置>();
    }

    frm维修项目工时设置* w = nullptr;
    KeyedTree* tree() { return child<KeyedTree>(w, "TreeView1"); }
    FlexGrid* items() { return grid(w, "MSFlexGrid1"); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(w, name); }
    QCalendarWidget* calendar() { return child<QCalendarWidget>(w, "MonthView1"); }
    // The mode in one string: "新增 保存 删除" while an item is shown, "取消 保存 -" while adding, "新增 - -"
    // when nothing is open.
    QString state() {
        return button(w, "Command1")->text() + (button(w, "Command2")->isEnabled() ? " 保存" : " -") +
               (button(w, "Command3")->isEnabled() ? " 删除" : " -");
    }
    // Listed in the order of the grid columns, not by control name: code, name, hours, start, end,
    // note.
    QStringList boxes() {
        QStringList out;
        for (const char* b : {"Text1", "Text2", "Text4", "Text3", "Text5", "Text6"})
            out << box(b)->text();
        return out;
    }
    void clickNode(const QString& key) {
        // Brought into view first, or the click could land outside the viewport.
        tree()->ensureNodeVisible(key);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->nodeRect(key).center());
    }
    // Leaves the two date boxes alone, so the start date set by 新增 stays; a call without a note
    // empties that box.
    void fill(const QString& code, const QString& name, const QString& hours, const QString& note = QString()) {
        box("Text1")->setText(code);
        box("Text2")->setText(name);
        box("Text4")->setText(hours);
        box("Text6")->setText(note);
    }
};

TEST_F(RepairItems, OpensOnTheFirstCategoryWithItsFirstItemReadyForEditing) {
    EXPECT_EQ(w->windowTitle(), "维修项目工时设置");
    EXPECT_EQ(tree()->childKeys(), QStringList({"Z"}));
    EXPECT_EQ(tree()->text("Z"), "维修项目类别");
    // Keys are the category code plus H, and Z alone is the root; 9 comes before 01 and 10 because
    // shorter codes go first.
    EXPECT_EQ(tree()->childKeys("Z"), QStringList({"9H", "01H", "10H"}));
    EXPECT_EQ(tree()->text("01H"), "01 给排水");
    EXPECT_EQ(tree()->selectedKey(), "9H");
    EXPECT_FALSE(child<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_EQ(child<QCheckBox>(w, "Check1")->text(), "显示已终止项目");
    const QStringList headers = {"序", "项目编号", "项目名称", "工时", "开始日期", "终止日期", "备注", ""};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(items()->textMatrix(0, c), headers[c]);
    // The last column has no header and no width, so the user does not see it.
    EXPECT_EQ(items()->colWidth(7), 0);
    EXPECT_EQ(gridRows(items(), 6), QStringList({"1|Z1|清理|0.25|2024-01-01||"}));
    EXPECT_EQ(boxes(), QStringList({"Z1", "清理", "0.25", "2024-01-01", "", ""}));
    EXPECT_EQ(state(), "新增 保存 删除");
    EXPECT_FALSE(calendar()->isVisible());
}

TEST_F(RepairItems, ItemsListShorterCodesFirstAndEndedOnesOnlyWithTheBoxTicked) {
    clickNode("01H");
    // Both 3 and 4 are left out: an item with an end date is hidden even if that date, 2027-01-01,
    // is still to come.
    EXPECT_EQ(gridRows(items(), 6), QStringList({"1|2|更换水龙头|0.50|2024-01-01||", "2|9|更换角阀|0.50|2024-01-01||",
                                                 "3|10|疏通下水道|1.00|2024-01-01||不含化粪池"}));
    // Even rows are shaded, so row 2 has a colour and row 1 has none.
    EXPECT_EQ(items()->cellBackColor(2, 1), QColor(231, 252, 254));
    EXPECT_FALSE(items()->cellBackColor(1, 1).isValid());
    EXPECT_EQ(box("Text1")->text(), "2");

    child<QCheckBox>(w, "Check1")->click();
    EXPECT_EQ(gridRows(items(), 5),
              QStringList({"1|2|更换水龙头|0.50|2024-01-01|", "2|3|更换软管|0.30|2022-01-01|2023-12-31",
                           "3|4|检修水泵|2.00|2024-01-01|2027-01-01", "4|9|更换角阀|0.50|2024-01-01|",
                           "5|10|疏通下水道|1.00|2024-01-01|"}));
    EXPECT_EQ(items()->cellForeColor(2, 5), QColor(255, 0, 0));
    EXPECT_FALSE(items()->cellForeColor(1, 5).isValid());

    // The root resets the boxes but leaves the grid; a category without items shows the header alone.
    clickNode("Z");
    // Header plus the five items of 01H, still there from the click before.
    EXPECT_EQ(items()->rows(), 6);
    EXPECT_EQ(boxes(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(state(), "新增 - -");
    clickNode("10H");
    EXPECT_EQ(items()->rows(), 1);
    EXPECT_EQ(state(), "新增 - -");
    // 取消 on an empty grid leaves what was typed.
    button(w, "Command1")->click();
    // The click above starts an addition and the next one cancels it; with no row to go back to,
    // the boxes are not refilled.
    box("Text2")->setText("草稿");
    button(w, "Command1")->click();
    EXPECT_EQ(state(), "新增 - -");
    EXPECT_EQ(box("Text2")->text(), "草稿");
}

TEST_F(RepairItems, AddingChecksEachBoxInOrderAndAppendsTheItemAtTheBottom) {
    clickNode("01H");
    button(w, "Command1")->click();
    EXPECT_EQ(state(), "取消 保存 -");
    EXPECT_EQ(box("Text3")->text(), "2026-03-18");
    EXPECT_EQ(w->focusWidget(), box("Text1"));

    // Each line passes the checks before the one it is meant to fail, so the messages show their
    // order: code, name, hours, then duplicates.
    const struct {
        const char* code;
        const char* name;
        const char* hours;
        const char* message;
        const char* focus;
    } refusals[] = {
        {" ", "x", "1", "维修项目编号不能为空，请输入编号！", "Text1"},
        {"05", " ", "1", "维修项目名称不能为空，请输入名称！", "Text2"},
        {"05", "x", "", "工时不能为空，请输入工时！", "Text4"},
        {"05", "x", "abc", "工时必须是数字，请重新输入工时！", "Text4"},  // not silently 0
        {"05", "x", "1.5小时", "工时必须是数字，请重新输入工时！", "Text4"},
        {" 9 ", "x", "1", "已存在相同编号的维修项目，请重新设置维修项目编号！", "Text1"},
        {"Z1", "x", "1", "已存在相同编号的维修项目，请重新设置维修项目编号！", "Text1"},  // of another category
    };
    // A refusal does not end the addition, so the loop can go on filling the same one. The code is
    // trimmed before it is compared: 9 between blanks clashes with 9.
    for (const auto& r : refusals) {
        fill(QString::fromUtf8(r.code), QString::fromUtf8(r.name), QString::fromUtf8(r.hours));
        messages.expect(QString::fromUtf8(r.message));
        button(w, "Command2")->click();
        EXPECT_EQ(messages.shown().last().title, "提示") << r.message;
        EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
        EXPECT_EQ(w->focusWidget(), box(r.focus)) << r.code << r.hours;
    }
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 维修项目工时设置"), QStringList({"6"}));
    EXPECT_EQ(state(), "取消 保存 -");

    // Outer blanks are cut off from code and name, and a note of blanks alone is stored as Null.
    fill(" 05 ", " 更换地漏 ", "1.5", "  ");
    button(w, "Command2")->click();
    EXPECT_EQ(
        rowsOf(
            "SELECT 类别编号, 编号, 名称, 工时, 设置日期, 终止日期, 备注, 使用次数 FROM 维修项目工时设置 WHERE 编号 = '05'"),
        QStringList({"01|05|更换地漏|1.5|2026-03-18 00:00:00|<null>|<null>|0"}));
    // Appended as row 4, though by the sort rule 05 would stand before 10; a new listing would put
    // it there.
    EXPECT_EQ(gridRows(items(), 6).last(), "4|05|更换地漏|1.50|2026-03-18||");
    EXPECT_EQ(items()->row(), 4);
    EXPECT_EQ(items()->cellBackColor(4, 1), QColor(231, 252, 254));
    EXPECT_EQ(state(), "新增 保存 删除");
    // The saved item stays open: a second save updates it, it adds nothing.
    box("Text4")->setText("2");
    button(w, "Command2")->click();
    EXPECT_EQ(rowsOf("SELECT 工时 FROM 维修项目工时设置 WHERE 编号 = '05'"), QStringList({"2"}));
    EXPECT_EQ(items()->rows(), 5);
}

// A second user saves the same code between this window's check and its
// insert: the code stays the other user's and this one is told so.
TEST_F(RepairItems, ACodeTakenWhileSavingIsRefusedWithTheDuplicateMessage) {
    clickNode("01H");
    button(w, "Command1")->click();
    // The rival row goes into category 9, so the clash is on the code alone, across categories.
    // The hook is a local object and must still exist when the save is clicked.
    db::ClaimHook hook([](const db::CodeRow& row) {
        ASSERT_TRUE(db::execute("INSERT INTO 维修项目工时设置 (类别编号, 编号, 名称, 工时) VALUES ('9', ?, N'他人', 1)",
                                {row.code})
                        .ok());
    });
    fill("05", "更换地漏", "1.5");
    messages.expect("已存在相同编号的维修项目，请重新设置维修项目编号！");
    button(w, "Command2")->click();
    EXPECT_EQ(rowsOf("SELECT 类别编号, 名称 FROM 维修项目工时设置 WHERE 编号 = '05'"), QStringList({"9|他人"}));
    EXPECT_EQ(w->focusWidget(), box("Text1"));
    // Still adding, so the user can type another code and save again.
    EXPECT_EQ(state(), "取消 保存 -");
}

TEST_F(RepairItems, SaveAndDeleteActOnTheItemShownAndItsCodeStaysItsOwn) {
    clickNode("01H");
    clickCell(items(), 2, 2);
    EXPECT_EQ(boxes(), QStringList({"9", "更换角阀", "0.50", "2024-01-01", "", ""}));
    // The shown item's code cannot be retyped into another item's.
    EXPECT_TRUE(box("Text1")->isReadOnly());
    box("Text2")->setText("更换三角阀");
    box("Text4")->setText("abc");
    messages.expect("工时必须是数字，请重新输入工时！");
    button(w, "Command2")->click();
    box("Text4")->setText("0.75");
    button(w, "Command2")->click();
    // The query also returns the neighbours 2 and 3, to show that the update touched the open item
    // alone.
    EXPECT_EQ(rowsOf("SELECT 编号, 名称, 工时, 类别编号 FROM 维修项目工时设置 WHERE 名称 LIKE N'更换%' ORDER BY 编号"),
              QStringList({"2|更换水龙头|0.5|01", "3|更换软管|0.3|01", "9|更换三角阀|0.75|01"}));
    EXPECT_EQ(gridRows(items(), 3)[1], "2|9|更换三角阀|0.75");
    // Hours keep two decimals: the box shows them as stored.
    box("Text4")->setText("0.755");
    button(w, "Command2")->click();
    EXPECT_EQ(rowsOf("SELECT 工时 FROM 维修项目工时设置 WHERE 编号 = '9'"), QStringList({"0.76"}));
    EXPECT_EQ(box("Text4")->text(), "0.76");
    EXPECT_EQ(gridRows(items(), 3)[1], "2|9|更换三角阀|0.76");

    // 新增 then a click on the grid ends the addition and shows the row.
    button(w, "Command1")->click();
    clickCell(items(), 1, 3);
    EXPECT_EQ(state(), "新增 保存 删除");
    EXPECT_EQ(box("Text1")->text(), "2");

    messages.expect("确定要删除编号为 ［2］ 的维修项目吗？", MsgAnswer::No);
    button(w, "Command3")->click();
    EXPECT_EQ(messages.shown().last().title, "提示");
    // Header and three items: the No has deleted nothing.
    EXPECT_EQ(items()->rows(), 4);
    messages.expect("确定要删除编号为 ［2］ 的维修项目吗？", MsgAnswer::Yes);
    button(w, "Command3")->click();
    EXPECT_TRUE(rowsOf("SELECT ID FROM 维修项目工时设置 WHERE 编号 = '2'").isEmpty());
    // The lines below the deleted one move up and are renumbered, and the shading is redone: 10
    // goes from row 3 to row 2 and gains the colour.
    EXPECT_EQ(gridRows(items(), 2), QStringList({"1|9|更换三角阀", "2|10|疏通下水道"}));
    EXPECT_EQ(items()->cellBackColor(2, 1), QColor(231, 252, 254));
    EXPECT_EQ(state(), "新增 - -");
    EXPECT_EQ(box("Text1")->text(), "2");  // the boxes keep their text

    // With the root selected the save refuses.
    clickCell(items(), 1, 1);
    // The root clears the boxes but keeps the grid, so the next click opens an item while no
    // category is selected, the case the save turns down.
    clickNode("Z");
    clickCell(items(), 1, 1);
    messages.expect("请选择维修项目对应类别！");
    button(w, "Command2")->click();
}

TEST_F(RepairItems, CalendarsFillTheDateBoxesAndWarnWhenTheEndComesBeforeTheStart) {
    clickNode("01H");
    EXPECT_TRUE(box("Text3")->isReadOnly());
    EXPECT_TRUE(box("Text5")->isReadOnly());
    button(w, "Command1")->click();
    fill("06", "更换阀门", "1");

    child<QToolButton>(w, "Command6")->click();
    ASSERT_TRUE(calendar()->isVisible());
    EXPECT_EQ(calendar()->selectedDate(), QDate(2026, 3, 18));  // empty box: today
    // The box is mapped to window coordinates because the calendar is positioned within w. Here
    // the right edges line up, while the calendar of the start date further down lines up on the
    // left.
    const QRect endBox(box("Text5")->mapTo(w, QPoint(0, 0)), box("Text5")->size());
    EXPECT_TRUE(w->rect().contains(calendar()->geometry()));
    EXPECT_EQ(calendar()->pos(), platform::PlaceBelowOrAbove(calendar()->size(), endBox, w->rect(), Qt::AlignRight));
    EXPECT_EQ(calendar()->geometry().right(), endBox.right());
    // A date after the start: taken, and the calendar closes.
    emit calendar()->clicked(QDate(2026, 12, 31));
    EXPECT_EQ(box("Text5")->text(), "2026-12-31");
    EXPECT_FALSE(calendar()->isVisible());

    // A start after the end: the date stays, the calendar stays open. Dates
    // compare as dates: 2026-9-1 against 2026-12-31 is no error.
    child<QToolButton>(w, "Command5")->click();
    EXPECT_EQ(calendar()->selectedDate(), QDate(2026, 3, 18));
    EXPECT_EQ(calendar()->x(), box("Text3")->mapTo(w, QPoint(0, 0)).x());
    messages.expect("终止日期不能小于开始日期,请重新设置终止日期!");
    // 2027-01-02 lies after the end date 2026-12-31. The box takes it all the same, and the open
    // calendar lets the user choose again.
    emit calendar()->clicked(QDate(2027, 1, 2));
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(box("Text3")->text(), "2027-01-02");
    EXPECT_TRUE(calendar()->isVisible());
    emit calendar()->clicked(QDate(2026, 9, 1));
    EXPECT_FALSE(calendar()->isVisible());

    button(w, "Command2")->click();
    EXPECT_EQ(rowsOf("SELECT 设置日期, 终止日期 FROM 维修项目工时设置 WHERE 编号 = '06'"),
              QStringList({"2026-09-01 00:00:00|2026-12-31 00:00:00"}));
    // With the box unticked the new ended item stays until the category is clicked again.
    EXPECT_EQ(gridRows(items(), 5).last(), "4|06|更换阀门|1.00|2026-09-01|2026-12-31");
    EXPECT_EQ(items()->cellForeColor(4, 5), QColor(255, 0, 0));
    // Listing the category again applies the filter: the ended item goes, leaving the header and
    // three items.
    clickNode("01H");
    EXPECT_EQ(items()->rows(), 4);
}

TEST_F(RepairItems, QuotesSemicolonsAndChineseAreStoredAndShownBackUnchanged) {
    const QString name = QStringLiteral("O'Neil; \"阀\" --");
    const QString note = QStringLiteral("备注'); DELETE FROM 维修项目工时设置; --");
    clickNode("10H");
    button(w, "Command1")->click();
    box("Text1")->setText("A'1;");
    settingstest::typeText(box("Text2"), name);
    box("Text4")->setText("1");
    settingstest::typeText(box("Text6"), note);
    button(w, "Command2")->click();
    EXPECT_EQ(rowsOf("SELECT 编号, 名称, 备注 FROM 维修项目工时设置 WHERE 类别编号 = '10'"),
              QStringList({"A'1;|" + name + "|" + note}));
    // Clicking the category again reloads the item from the table, so the boxes show the stored
    // text rather than what was typed.
    clickNode("10H");
    EXPECT_EQ(boxes(), QStringList({"A'1;", name, "1.00", "2026-03-18", "", note}));
    messages.expect("确定要删除编号为 ［A'1;］ 的维修项目吗？", MsgAnswer::Yes);
    button(w, "Command3")->click();
    // Back to the six fixture rows: the DELETE inside the note was kept as text, and the delete
    // button removed the one item.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 维修项目工时设置"), QStringList({"6"}));
}

}  // namespace
