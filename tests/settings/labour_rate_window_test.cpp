/*
 * Drives the labour rate window with mouse clicks and key strokes and compares its grid, its
 * buttons and the rate table after the steps. The fixture seeds three rates and finds the controls
 * by object name once a test has opened the window. Most tests first grant the permission, choose
 * an office in the tree, then work on a grid row below the header. Expected messages are queued
 * before the click or key that raises them, and the grid is often compared with the stored
 * records, because an edit reaches the database only with a save.
 */
#include <QCheckBox>
#include <QDateEdit>

#include "platform/tree_view.h"
#include "settings/labour_rate_window.h"
#include "settings_fixture.h"

namespace {

using platform::FlexGrid;
using platform::KeyedTree;
using platform::MsgAnswer;
using settings::frm维修工时标准设置;
using settingstest::clickCell;
using settingstest::gridRows;
using settingstest::rowsOf;

// 翠湖花园 has an ended rate and the rate in force; 金桂苑 only an ended one.
const char* kRates = R"sql(
INSERT INTO PG维修工时收费标准设置 (管理处代号, 工时单价, 设置日期, 终止日期, 备注) VALUES
  ('01', 45, '2025-01-01 00:00:00', NULL, '2025年起执行'),
  ('01', 40, '2024-01-01 00:00:00', '2024-12-31 00:00:00', NULL),
  ('02', 42.5, '2024-01-01 00:00:00', '2025-12-31 00:00:00', NULL);
)sql";

// The seeded records get their IDs in insertion order: 1 is the 45 rate, 2 the ended 40 rate, 3
// the rate of office 02. The next record saved is therefore 4, which the add test checks, so
// another seeded rate shifts that number.
class LabourRates : public settingstest::SettingsWindowTest {
protected:
    LabourRates() : SettingsWindowTest(QString::fromUtf8(kRates)) {}

    // The permission row has to be stored before open(), because the tests expect the office tree
    // to be filled as soon as the window is there. Without this row the same login sees no office.
    void openAsManager() {
        database.run(
            "INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('区域管理人员', '0102', '010201');");
        w = open<frm维修工时标准设置>();
    }
    // Takes the tree key, such as 01G, and not the bare office code. The node is scrolled into
    // view first, since a click at a position outside the viewport would not hit it.
    void chooseOffice(const QString& key) {
        tree()->ensureNodeVisible(key);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->nodeRect(key).center());
    }

    // Null until a test assigns it from open(); the accessors below search inside it, so they may
    // be called only afterwards.
    frm维修工时标准设置* w = nullptr;
    KeyedTree* tree() { return child<KeyedTree>(w, "TreeView1"); }
    FlexGrid* rates() { return grid(w, "MSFlexGrid1"); }
    QLineEdit* editor() { return child<QLineEdit>(w, "Text1"); }
    QDateEdit* picker() { return child<QDateEdit>(w, "DTPicker1"); }
    // Gives the caption of Command1, then for Command1, 2, 5 and 3 the caption when enabled or a
    // dash when not, then the visible editors. Command1 thus counts twice: "新增 - - - -" means that
    // even adding is off, "新增 新增 - - -" that only adding is on.
    QString state() {
        QString s = button(w, "Command1")->text();
        for (const char* b : {"Command1", "Command2", "Command5", "Command3"})
            s += button(w, b)->isEnabled() ? " " + button(w, b)->text() : QString(" -");
        return s + (editor()->isVisible() ? " [编辑框]" : "") + (picker()->isVisible() ? " [日期]" : "");
    }
    // Ordered by ID and not by start date as in the grid, so first() stays the 45 rate even when
    // the grid lists the older 40 rate above it. A database NULL reads as <null>, which keeps it
    // apart from an empty text.
    QStringList stored() {
        return rowsOf(
            "SELECT 工时单价, 设置日期, 终止日期, 备注 FROM PG维修工时收费标准设置 WHERE 管理处代号 = '01' ORDER BY ID");
    }
};

TEST_F(LabourRates, AUserWithoutThePermissionSeesTheOfficesOfTheDepartmentOnly) {
    w = open<frm维修工时标准设置>();  // 工程管理部 runs no office
    EXPECT_EQ(w->windowTitle(), "工时收费标准设置");
    EXPECT_EQ(tree()->nodeCount(), 0);
    EXPECT_EQ(state(), "新增 - - - -");
    EXPECT_EQ(rates()->rows(), 1);
}

TEST_F(LabourRates, AReceptionistSeesTheOfficesHerDepartmentRuns) {
    // The user is changed before the window opens, since the tree is filled for whoever is logged
    // in at that moment.
    login({"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"});
    w = open<frm维修工时标准设置>();
    // The closed 北岸新村 is run by the same department and is listed.
    EXPECT_EQ(tree()->childKeys(), QStringList({"01G", "04G"}));
    EXPECT_EQ(tree()->text("04G"), "04 北岸新村");
}

TEST_F(LabourRates, AnOfficeListsItsRatesInForceByStartDateAndAllOfThemWithTheBoxTicked) {
    openAsManager();
    EXPECT_EQ(tree()->childKeys(), QStringList({"01G", "02G", "03G", "04G"}));
    const QStringList headers = {"序", "工时单价（元）", "执行日期", "终止日期", "备注", ""};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(rates()->textMatrix(0, c), headers[c]);
    // The hidden sixth column carries the record's ID, so it must stay in the grid although nobody
    // sees it.
    EXPECT_EQ(rates()->colWidth(5), 0);

    chooseOffice("01G");
    EXPECT_EQ(state(), "新增 新增 - - -");
    // The second argument is the last column to include: 4 gives columns 0 to 4, leaving out the
    // hidden ID.
    EXPECT_EQ(gridRows(rates(), 4), QStringList({"1|45.00|2025-01-01||2025年起执行"}));
    auto* ended = child<QCheckBox>(w, "Check1");
    EXPECT_EQ(ended->text(), "显示已终止收费标准");
    // Ticking the box lists the office again at once; the office need not be chosen a second time.
    ended->click();
    EXPECT_EQ(gridRows(rates(), 4),
              QStringList({"1|40.00|2024-01-01|2024-12-31|", "2|45.00|2025-01-01||2025年起执行"}));
    // Row 1 is the ended rate, because 2024-01-01 sorts before 2025-01-01. Its end date is red,
    // while the background marks the rate in force; a cell without a background of its own returns
    // an invalid colour.
    EXPECT_EQ(rates()->cellForeColor(1, 3), QColor(255, 0, 0));
    EXPECT_EQ(rates()->cellBackColor(2, 1), QColor(245, 245, 159));
    EXPECT_FALSE(rates()->cellBackColor(1, 1).isValid());
    ended->click();
    chooseOffice("02G");
    EXPECT_EQ(rates()->rows(), 1);
}

TEST_F(LabourRates, ANewRateIsEnteredCellByCellAndRefusedUnlessItIsANumberOtherThanZero) {
    openAsManager();
    chooseOffice("01G");
    button(w, "Command1")->click();
    EXPECT_EQ(state(), "取消新增 取消新增 保存 - - [编辑框]");
    EXPECT_EQ(rates()->rows(), 3);
    EXPECT_EQ(w->focusWidget(), editor());
    // The x is refused while typing, so the message must be queued before the keys are sent; the 4
    // typed before it stays.
    messages.expect("只能输入数字和小数点");
    QTest::keyClicks(editor(), "4x");
    EXPECT_EQ(editor()->text(), "4");
    // Enter on the rate moves on to the start date, today when empty.
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(rates()->textMatrix(2, 2), "2026-03-18");
    EXPECT_EQ(state(), "取消新增 取消新增 保存 - - [日期]");

    // These texts go straight into the grid cell, past the key filter, so that the check made by
    // 保存 is what refuses them. "0.00" is a number but equals zero; "12-3" and "4,5" hold digits
    // without being numbers.
    const char* refused[] = {"0", "0.00", "", "abc", "12-3", "4,5"};
    for (const char* rate : refused) {
        rates()->setTextMatrix(2, 1, QString::fromUtf8(rate));
        messages.expect("工时单价不能为空，请输入工时单价！");
        button(w, "Command2")->click();
        EXPECT_EQ(messages.shown().last().title, "提示") << rate;
    }
    rates()->setTextMatrix(2, 1, "48.5");
    // With a valid rate in place the save gets as far as the date check. Two stored records
    // afterwards show that none of the refused saves wrote anything.
    rates()->setTextMatrix(2, 2, "");
    messages.expect("执行日期不能为空，请输入设置执行日期！");
    button(w, "Command2")->click();
    EXPECT_EQ(stored().size(), 2);

    clickCell(rates(), 2, 2);
    picker()->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(rates()->textMatrix(2, 2), "2026-04-01");
    // A note is typed freely; Enter on it saves the row.
    clickCell(rates(), 2, 4);
    EXPECT_EQ(state(), "取消新增 取消新增 保存 - - [编辑框]");
    // The quote and the semicolon would break a statement put together from raw text; the note has
    // to come back unchanged.
    settingstest::typeText(editor(), "含'夜间'; 加班");
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(stored(), QStringList({"45|2025-01-01 00:00:00|<null>|2025年起执行",
                                     "40|2024-01-01 00:00:00|2024-12-31 00:00:00|<null>",
                                     "48.5|2026-04-01 00:00:00|<null>|含'夜间'; 加班"}));
    EXPECT_EQ(rates()->textMatrix(2, 5), "4");
    EXPECT_EQ(state(), "新增 新增 保存 终止 删除");
    // The earlier rate stays as it was: replacing a rate is ending the old one.
    chooseOffice("01G");
    // Choosing the office again reads the records afresh, so the stored 48.5 now shows as 48.50.
    // The new rate is listed although its start, 2026-04-01, is still ahead of the test's day,
    // 2026-03-18.
    EXPECT_EQ(gridRows(rates(), 4),
              QStringList({"1|45.00|2025-01-01||2025年起执行", "2|48.50|2026-04-01||含'夜间'; 加班"}));
}

// 保存 takes what the rate or note editor holds, Enter pressed or not, with
// the save's own checks: a rate it refuses leaves the stored one as it was.
TEST_F(LabourRates, SaveTakesWhatTheEditorHoldsWithoutEnter) {
    openAsManager();
    chooseOffice("01G");
    // The cases run in order on one record and build on each other: the second still expects the
    // 50 saved by the first, and the refused 0 of the third must leave both earlier changes in
    // place.
    const struct {
        int col;
        const char* typed;
        const char* refused;  // the save's message, nullptr: saved
        const char* stored;
    } cases[] = {
        {1, "50", nullptr, "50|2025-01-01 00:00:00|<null>|2025年起执行"},
        {4, "夜间加倍", nullptr, "50|2025-01-01 00:00:00|<null>|夜间加倍"},
        {1, "0", "工时单价不能为空，请输入工时单价！", "50|2025-01-01 00:00:00|<null>|夜间加倍"},
    };
    for (const auto& c : cases) {
        clickCell(rates(), 1, c.col);
        ASSERT_TRUE(editor()->hasFocus()) << c.typed;
        settingstest::typeText(editor(), QString::fromUtf8(c.typed));  // over the selected text
        if (c.refused)
            messages.expect(c.refused);
        button(w, "Command2")->click();
        EXPECT_EQ(stored().first(), c.stored) << c.typed;
        // Holds for the refused case too: the cell and the editor go on showing 0 while the record
        // keeps 50, so the user can correct the entry.
        EXPECT_EQ(rates()->textMatrix(1, c.col), QString::fromUtf8(c.typed));
        EXPECT_EQ(editor()->text(), QString::fromUtf8(c.typed));
    }
    EXPECT_TRUE(messages.done());
}

TEST_F(LabourRates, ClickingAnotherRowOrCancellingDropsTheUnsavedRate) {
    openAsManager();
    chooseOffice("01G");
    button(w, "Command1")->click();
    clickCell(rates(), 2, 1);  // the new row itself: still adding
    EXPECT_EQ(state(), "取消新增 取消新增 保存 - - [编辑框]");
    // Leaving the new row for a saved one drops it without a question, taking the grid from three
    // rows back to two, and the editor is filled from the row clicked.
    clickCell(rates(), 1, 1);
    EXPECT_EQ(rates()->rows(), 2);
    EXPECT_EQ(state(), "新增 新增 保存 终止 删除 [编辑框]");
    EXPECT_EQ(editor()->text(), "45.00");

    // The first click adds a row and turns the caption into 取消新增, so the second click on the same
    // button takes the row away again.
    button(w, "Command1")->click();
    button(w, "Command1")->click();
    EXPECT_EQ(rates()->rows(), 2);
    EXPECT_EQ(state(), "新增 新增 - - -");

    // An empty end date opens no editor: an end is begun by 终止.
    clickCell(rates(), 1, 3);
    EXPECT_EQ(state(), "新增 新增 保存 终止 删除");
}

TEST_F(LabourRates, EndingARateTakesEffectWithSaveAndTheEndDateCanBeMovedLater) {
    openAsManager();
    chooseOffice("01G");
    clickCell(rates(), 1, 1);
    messages.expect("是否要终止所选工时单价标准？", MsgAnswer::No);
    button(w, "Command5")->click();
    EXPECT_EQ(rates()->textMatrix(1, 3), "");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);

    // Yes brings a second message, the reminder to save, so both are queued in the order in which
    // they appear.
    messages.expect("是否要终止所选工时单价标准？", MsgAnswer::Yes);
    messages.expect("终止确认请按保存按钮");
    button(w, "Command5")->click();
    // Today goes into the cell only. The record still has no end date until 保存, which is why the
    // day can first be moved to 2026-03-31.
    EXPECT_EQ(rates()->textMatrix(1, 3), "2026-03-18");
    EXPECT_TRUE(picker()->isVisible());
    EXPECT_EQ(stored().first(), "45|2025-01-01 00:00:00|<null>|2025年起执行");
    picker()->setDate(QDate(2026, 3, 31));
    button(w, "Command2")->click();
    EXPECT_EQ(stored().first(), "45|2025-01-01 00:00:00|2026-03-31 00:00:00|2025年起执行");

    // With an end date, 终止 asks nothing and opens the picker on it.
    messages.expect("终止确认请按保存按钮");
    button(w, "Command5")->click();
    EXPECT_EQ(picker()->date(), QDate(2026, 3, 31));
    // Now that the cell holds a date, a click on it opens the picker, unlike the empty end date in
    // the test above.
    clickCell(rates(), 1, 3);
    EXPECT_TRUE(picker()->isVisible());
    picker()->setDate(QDate(2026, 6, 30));
    button(w, "Command2")->click();
    EXPECT_EQ(stored().first(), "45|2025-01-01 00:00:00|2026-06-30 00:00:00|2025年起执行");

    // The end, 2026-06-30, is later than the test's day, yet the rate is gone from the list: with
    // the box unticked, having an end date at all is what hides a rate.
    chooseOffice("01G");
    EXPECT_EQ(rates()->rows(), 1);
}

TEST_F(LabourRates, DeletingAsksAndRenumbersAndTheLastRowLeavesTheHeaderAlone) {
    openAsManager();
    chooseOffice("01G");
    child<QCheckBox>(w, "Check1")->click();
    // With the box ticked row 1 is the ended 40 rate, so the delete must remove record 2 and the
    // 45 rate moves up from number 2 to 1.
    clickCell(rates(), 1, 4);
    messages.expect("确定要删除所选工时单价吗？", MsgAnswer::No);
    button(w, "Command3")->click();
    EXPECT_EQ(messages.shown().last().title, "提示");
    EXPECT_EQ(stored().size(), 2);
    messages.expect("确定要删除所选工时单价吗？", MsgAnswer::Yes);
    button(w, "Command3")->click();
    EXPECT_EQ(stored(), QStringList({"45|2025-01-01 00:00:00|<null>|2025年起执行"}));
    EXPECT_EQ(gridRows(rates(), 2), QStringList({"1|45.00|2025-01-01"}));
    EXPECT_EQ(state(), "新增 新增 - - -");

    // The row that moved up has to be clicked before it can be deleted, because 删除 is off again
    // after a delete.
    clickCell(rates(), 1, 2);
    messages.expect("确定要删除所选工时单价吗？", MsgAnswer::Yes);
    button(w, "Command3")->click();
    EXPECT_EQ(rates()->rows(), 1);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(state(), "新增 新增 - - -");
}

}  // namespace
