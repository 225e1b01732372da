/*
 * Checks the window that assigns an outside contractor and a period to the repair categories of a
 * management office. A test picks an area, which fills the office list and the grid, edits cells
 * through a combo box or date picker laid over them, and saves the grid as a whole. An editor
 * writes its value into the cell when it loses focus, so the helpers end by focusing the grid. The
 * tests share one seeded set of areas, offices, categories and rows, and the expected IDs and
 * dates follow from it and from the fixture's fixed clock.
 */
#include <QDateEdit>
#include <QStatusBar>

#include "settings/contractor_window.h"
#include "settings/reference_routines.h"
#include "settings_fixture.h"

namespace {

using platform::FlexGrid;
using settings::frm报修类别对应外委单位;
using settingstest::clickCell;
using settingstest::comboTexts;
using settingstest::gridRows;
using settingstest::listTexts;
using settingstest::rowsOf;

// 东区 holds 翠湖花园 and the closed 北岸新村, 西区 金桂苑, 空区 nothing.
// 翠湖花园 was saved before 消防 was put in force; 空调 has ended since.
// The repair centre and the engineering department are of the repair kind.
const char* kContractors = R"sql(
INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001', '东区', 1), ('002', '西区', 2), ('003', '空区', 3);
INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('001', '04'), ('001', '01'), ('002', '02');
INSERT INTO PG报修类别设置 (类别编号, 类别名称, 终止日期, 流水号) VALUES
  ('001', '水电维修', NULL, 1), ('002', '电梯故障', NULL, 2), ('003', '空调维修', '2025-12-31 00:00:00', 3),
  ('004', '消防设施', NULL, 4);
INSERT INTO PG报修类别对应外委单位 (ID, 管理处代号, 管理处名称, 报修类别代号, 报修类别名称, 外委单位名称, 开始日期, 结束日期,
                                   czydh, updatedate) VALUES
  (1, '01', '翠湖花园', '001', '水电维修', NULL, NULL, NULL, '1001 周建国', '2025-01-01 09:00:00'),
  (2, '01', '翠湖花园', '002', '电梯故障', '恒通电梯维保', '2025-01-01 00:00:00', '2026-12-31 00:00:00', '1001 周建国',
   '2025-01-01 09:00:00'),
  (3, '01', '翠湖花园', '003', '空调维修', '凉风空调', '2025-01-01 00:00:00', '2025-12-31 00:00:00', '1001 周建国',
   '2025-01-01 09:00:00');
UPDATE 职能部门new SET 工程维修类 = 1 WHERE 职能部门编号 IN ('0301', '0102');
)sql";

class Contractors : public settingstest::SettingsWindowTest {
protected:
    Contractors() : SettingsWindowTest(QString::fromUtf8(kContractors)) {}

    // The base has to be set up first; the window opened here reads the seeded tables.
    void SetUp() override {
        SettingsWindowTest::SetUp();
        w = open<frm报修类别对应外委单位>();
    }

    frm报修类别对应外委单位* w = nullptr;
    QComboBox* areas() { return child<QComboBox>(w, "Combo1"); }
    QListWidget* offices() { return child<QListWidget>(w, "List1"); }
    FlexGrid* categories() { return grid(w, "MSFlexGrid1"); }
    QComboBox* contractor() { return child<QComboBox>(w, "Combo2"); }
    QDateEdit* picker() { return child<QDateEdit>(w, "DTPicker1"); }
    // Picks an area by its place in the box, starting at 0, and runs pending events so that their
    // effects are in place before a check.
    void chooseArea(int index) {
        areas()->setCurrentIndex(index);
        QApplication::processEvents();
    }
    // Types into the contractor box and leaves it.
    void setContractor(int row, const QString& name) {
        // The click opens the box over column 2, and focusing the grid afterwards makes it write
        // back. An empty name types nothing after the clear, so the cell ends up empty.
        clickCell(categories(), row, 2);
        contractor()->lineEdit()->clear();
        settingstest::typeText(contractor()->lineEdit(), name);
        categories()->setFocus();
    }
    // Column 3 is the start date and column 4 the end date; the picker writes back on losing
    // focus, as the contractor box does.
    void setDate(int row, int col, const QDate& day) {
        clickCell(categories(), row, col);
        picker()->setDate(day);
        categories()->setFocus();
    }
    // Takes the office code and returns its rows by ID, with the user and time of the last save at
    // the end, so a test can tell rewritten rows from untouched ones.
    QStringList stored(const char* office) {
        return rowsOf(
            "SELECT ID, 报修类别代号, 报修类别名称, 管理处名称, 外委单位名称, 开始日期, 结束日期, czydh, updatedate"
            " FROM PG报修类别对应外委单位 WHERE 管理处代号 = ? ORDER BY ID",
            {office});
    }
};

TEST_F(Contractors, OpensWithEveryAreaAndTheUserInTheStatusBar) {
    EXPECT_EQ(w->windowTitle(), "报修类别对应外委单位设置");
    EXPECT_EQ(child<QLabel>(w, "Label1(1)")->text(), "报修类别对应外委单位设置");
    EXPECT_EQ(child<QLabel>(w, "Label1(4)")->text(), "");
    QStringList panels;
    for (QLabel* p : w->StatusPanels)
        panels << p->text();
    EXPECT_EQ(panels, QStringList({"操作员", "李明华", "部门", "工程管理部", "岗位", "工程部经理"}));
    EXPECT_EQ(comboTexts(areas()), QStringList({"001 东区", "002 西区", "003 空区"}));
    EXPECT_EQ(areas()->currentIndex(), -1);
    EXPECT_EQ(offices()->count(), 0);
    const QStringList headers = {"序", "报修类别", "外委单位", "开始日期", "结束日期", "", "", ""};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(categories()->textMatrix(0, c), headers[c]);
    // The zero-width columns carry the keys of a row: category code, office code and the ID of the
    // stored row, which is 0 while nothing is stored.
    for (int c : {5, 6, 7})
        EXPECT_EQ(categories()->colWidth(c), 0);
    EXPECT_FALSE(picker()->isVisible());
    EXPECT_FALSE(contractor()->isVisible());
}

TEST_F(Contractors, AnOfficeListsEveryCategoryInForceAlsoOnesPutInForceAfterItsFirstSave) {
    chooseArea(0);
    // 东区 is linked to offices 04 and 01, but the closed 04 is left out.
    EXPECT_EQ(listTexts(offices()), QStringList({"01 翠湖花园"}));
    EXPECT_EQ(child<QLabel>(w, "Label1(4)")->text(), "翠湖花园");
    EXPECT_EQ(w->OfficeCode, "01");
    // 空调维修 ended on 2025-12-31, before the fixture's today, so it is missing although a row is
    // stored for it. 消防设施 has no stored row yet and is listed with ID 0.
    EXPECT_EQ(gridRows(categories()),
              QStringList({"1|水电维修||||001|01|1", "2|电梯故障|恒通电梯维保|2025-01-01|2026-12-31|002|01|2",
                           "3|消防设施||||004|01|0"}));
    // Repair departments first, shorter codes first, then names stored before.
    EXPECT_EQ(comboTexts(contractor()), QStringList({"工程管理部", "维修服务中心", "凉风空调", "恒通电梯维保"}));

    chooseArea(1);
    EXPECT_EQ(gridRows(categories()),
              QStringList({"1|水电维修||||001|02|0", "2|电梯故障||||002|02|0", "3|消防设施||||004|02|0"}));
}

TEST_F(Contractors, AnOfficeNamedLikeMarkupIsShownAsNamed) {
    // A label that took the name for rich text would swallow the tag and show 翠湖花园.
    const QString name = QStringLiteral("翠湖<b>花园");
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 设置管理处 SET Gyd_name = ? WHERE GYD_DH = '01'"), {name}).ok());
    chooseArea(1);  // the window read the offices when it opened: read them again
    chooseArea(0);
    EXPECT_EQ(testsupport::shownText(w, "Label1(4)"), name);
}

TEST_F(Contractors, EditorsOpenOverTheClickedCellAndWriteIntoItWhenLeft) {
    chooseArea(0);
    clickCell(categories(), 2, 2);
    ASSERT_TRUE(contractor()->isVisible());
    EXPECT_EQ(contractor()->currentText(), "恒通电梯维保");
    const QRect cell = categories()->cellRect(2, 2);
    // The cell's rectangle is relative to the grid, the editor's position to the window, so the
    // corner is mapped before they are compared.
    const QPoint cellLeft = categories()->mapTo(w, cell.topLeft());
    EXPECT_EQ(contractor()->x(), cellLeft.x());
    EXPECT_EQ(contractor()->width(), cell.width());
    // The box keeps its own height and is centred on the cell; the two halves are divided
    // separately, as integers, so the sum has to stay in this form to match to the pixel.
    EXPECT_EQ(contractor()->y(), cellLeft.y() + cell.height() / 2 - contractor()->height() / 2);
    EXPECT_EQ(categories()->cellBackColor(2, 2), QColor(Qt::white));
    contractor()->lineEdit()->clear();
    settingstest::typeText(contractor()->lineEdit(), "鑫达机电");
    categories()->setFocus();
    EXPECT_FALSE(contractor()->isVisible());
    EXPECT_EQ(categories()->textMatrix(2, 2), "鑫达机电");

    // A date cell opens the picker on its date, an empty one on today.
    clickCell(categories(), 2, 4);
    EXPECT_EQ(picker()->date(), QDate(2026, 12, 31));
    EXPECT_EQ(picker()->displayFormat(), "yyyy-MM-dd");
    categories()->setFocus();
    clickCell(categories(), 3, 3);
    EXPECT_EQ(picker()->date(), QDate(2026, 3, 18));
    picker()->setDate(QDate(2026, 4, 1));
    categories()->setFocus();
    EXPECT_EQ(categories()->textMatrix(3, 3), "2026-04-01");
    EXPECT_FALSE(picker()->isVisible());
    // Other columns open nothing.
    clickCell(categories(), 1, 1);
    EXPECT_FALSE(picker()->isVisible());
    EXPECT_FALSE(contractor()->isVisible());
}

TEST_F(Contractors, SavingChecksThePeriodsOfRowsWithAContractorThenWritesEveryRow) {
    chooseArea(0);
    setContractor(3, "安泰消防");
    // Row 3 now has a contractor and a start but no end, which is enough for the first refusal.
    setDate(3, 3, QDate(2026, 10, 1));
    messages.expect("开始日期或结束日期没有设置!");
    button(w, "Command1")->click();
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    // The end a day before the start.
    setDate(3, 4, QDate(2026, 9, 30));
    messages.expect("结束日期不能小于开始日期!");
    button(w, "Command1")->click();
    EXPECT_EQ(stored("01").size(), 3);
    // The seeded rows were stamped in 2025, so a later stamp would mean that a refused save had
    // written something.
    EXPECT_TRUE(rowsOf("SELECT updatedate FROM PG报修类别对应外委单位 WHERE updatedate > '2026-01-01'").isEmpty());

    // The same day for both is a valid period; a row without a contractor escapes the rules.
    setDate(3, 4, QDate(2026, 10, 1));
    // Row 1 gets a start without an end, which passes because it names no contractor.
    setDate(1, 3, QDate(2026, 1, 1));
    setContractor(2, "");  // dropping a contractor keeps its dates
    button(w, "Command1")->click();
    // Rows 1 and 2 are updated and 消防设施 is inserted as 4. Row 3 belongs to the ended category,
    // which the grid does not list, so it keeps its old user and time.
    EXPECT_EQ(stored("01"),
              QStringList({"1|001|水电维修|翠湖花园|<null>|2026-01-01 00:00:00|<null>|1002 李明华|2026-03-18 10:20:00",
                           "2|002|电梯故障|翠湖花园|<null>|2025-01-01 00:00:00|2026-12-31 00:00:00|1002 李明华|"
                           "2026-03-18 10:20:00",
                           "3|003|空调维修|翠湖花园|凉风空调|2025-01-01 00:00:00|2025-12-31 00:00:00|1001 周建国|"
                           "2025-01-01 09:00:00",
                           "4|004|消防设施|翠湖花园|安泰消防|2026-10-01 00:00:00|2026-10-01 00:00:00|1002 李明华|"
                           "2026-03-18 10:20:00"}));
    // Reloaded: the inserted row shows its ID, and the new name is offered for every office.
    EXPECT_EQ(categories()->textMatrix(3, 7), "4");
    EXPECT_TRUE(comboTexts(contractor()).contains("安泰消防"));
}

TEST_F(Contractors, AnOfficeNeverSavedGetsOneRowPerCategoryInForce) {
    chooseArea(1);
    button(w, "Command1")->click();
    // The seed uses IDs 1 to 3, so the three new rows get 4 to 6. The ended 003 gets none, and
    // empty cells are stored as Null.
    EXPECT_EQ(stored("02"),
              QStringList({"4|001|水电维修|金桂苑|<null>|<null>|<null>|1002 李明华|2026-03-18 10:20:00",
                           "5|002|电梯故障|金桂苑|<null>|<null>|<null>|1002 李明华|2026-03-18 10:20:00",
                           "6|004|消防设施|金桂苑|<null>|<null>|<null>|1002 李明华|2026-03-18 10:20:00"}));
    EXPECT_EQ(gridRows(categories(), 7).last(), "3|消防设施||||004|02|6");

    // An area without offices leaves the office shown before; 保存 still writes its rows.
    chooseArea(2);
    EXPECT_EQ(offices()->count(), 0);
    EXPECT_EQ(child<QLabel>(w, "Label1(4)")->text(), "金桂苑");
    // Moves the clock so that the second save can be told from the first; a single distinct time
    // afterwards means that all rows of the office were written again.
    clock.set(QStringLiteral("2026-03-19 08:00:00"));
    button(w, "Command1")->click();
    EXPECT_EQ(rowsOf("SELECT DISTINCT updatedate FROM PG报修类别对应外委单位 WHERE 管理处代号 = '02'"),
              QStringList({"2026-03-19 08:00:00"}));
}

// The rows of an office are written together: when one of them is gone, the
// rows written before it are taken back too.
TEST_F(Contractors, ASaveThatMeetsARowGoneWritesNothing) {
    chooseArea(0);
    setContractor(3, "安泰消防");
    setDate(3, 3, QDate(2026, 1, 1));
    setDate(3, 4, QDate(2026, 12, 31));
    // Row 2 vanishes after the grid was loaded. Row 1 is saved before it and 消防设施 would come after
    // it, so the failure falls in the middle of the save.
    database.run("DELETE FROM PG报修类别对应外委单位 WHERE ID = 2;");
    expectNoLockWhileABoxIsUp();
    messages.expect(settings::kRecordGone);
    button(w, "Command1")->click();
    // Row 1 still names its old user, so its update was undone, and no row was added for 消防设施.
    EXPECT_EQ(rowsOf("SELECT ID, czydh FROM PG报修类别对应外委单位 ORDER BY ID"),
              QStringList({"1|1001 周建国", "3|1001 周建国"}));
}

TEST_F(Contractors, QuotesSemicolonsAndChineseAreStoredAndShownBackUnchanged) {
    const QString name = QStringLiteral("O'Brien; \"恒通\" 电梯 --");
    chooseArea(0);
    setContractor(1, name);
    // A row with a contractor needs both dates in the right order; without them the save would be
    // refused before the name reached the database.
    setDate(1, 3, QDate(2026, 1, 1));
    setDate(1, 4, QDate(2026, 12, 31));
    button(w, "Command1")->click();
    EXPECT_EQ(rowsOf("SELECT 外委单位名称 FROM PG报修类别对应外委单位 WHERE ID = 1"), QStringList({name}));
    // The grid was read again after the save, so this is the stored name coming back.
    EXPECT_EQ(categories()->textMatrix(1, 2), name);
    EXPECT_TRUE(comboTexts(contractor()).contains(name));
}

}  // namespace
