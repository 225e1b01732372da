// 设备运行记录: the state calendar and the day panel's records. The clock
// stands at Thursday 2026-07-23 10:00; July 2026 starts on a Wednesday, so
// day d sits in cell d + 2.
#include "equipment/operation/state_calendar_window.h"
#include "../cell_shown.h"
#include "client/menu_commands.h"
#include "db/query.h"
#include "operation_fixture.h"
#include "platform/flex_grid.h"
#include "platform/image_combo.h"
#include "support/captions_in_view.h"

#include <QScrollBar>

namespace operation_test {
namespace {

using equipment::frm设备运行记录;
using testsupport::rowsOf;

// Holds just for a calendar laid out from 1 July: four leading columns, then one per day. 1 July
// gives 4, 5 July gives 8 and 1 August gives 35. After another quarter is chosen the columns must
// be worked out differently.
int Column(int month, int day) { return 4 + QDate(2026, month, day).dayOfYear() - QDate(2026, 7, 1).dayOfYear(); }
// Cells count from 0 on a Sunday, so Wednesday 1 July is cell 3 and the 24th is cell 26.
int Cell(int julyDay) { return julyDay + 2; }

// Builds one INSERT, ended by a semicolon so that several can be joined into one script. The state
// goes in unquoted, as a number, and the texts are not escaped, so a quote in an argument would
// break the statement.
QString RecordRow(const QString& equipment, int month, int day, const QString& time, const QString& state,
                  const QString& recorder = QStringLiteral("王强")) {
    return QStringLiteral(
               "INSERT INTO 设备运行记录 (设备编号, 年, 月, 日, 时间, 状态, 状态说明, 记录人) VALUES"
               " ('%1', 2026, %2, %3, '%4', %5, '说明', '%6');")
        .arg(equipment)
        .arg(month)
        .arg(day)
        .arg(time, state, recorder);
}

const QColor kStopped = QPalette().color(QPalette::Base);
// The seeded records tie this and the next two colours to the stored states 1, 2 and 3, in that
// order.
const QColor kRunning(0, 255, 0);
const QColor kFaultRunning(255, 192, 128);
const QColor kAwaitingRepair(255, 0, 0);

// Seeds plans and records, sets the clock and gives the tests short ways to the calendar and the
// record list. The row numbers in the tests depend on these seeds: E01 fills rows 3 to 6 and E04
// rows 7 and 8.
class StateWindowTest : public OperationWindowTest {
protected:
    // Each seed serves a case. E04 is planned in August alone, yet belongs to the quarter; E02's
    // March plan lies outside it, and F01 must not show under the chosen department. The records
    // of May and June give E04 and E01 the state they enter the quarter with.
    StateWindowTest()
        : OperationWindowTest(SlotRow(1, "E01", "08:00", "17:30", "A") + PlanRow("E01", 7, 1, 31, 1) +
                              PlanRow("E04", 8, 1, 31, 1) + PlanRow("F01", 7, 1, 31, 1) + PlanRow("E02", 3, 1, 5, 1) +
                              RecordRow("E04", 5, 1, "09:00", "2") + RecordRow("E01", 6, 30, "12:00", "3") +
                              RecordRow("E01", 7, 5, "08:30", "1") + RecordRow("F01", 7, 2, "06:00", "1") +
                              RecordRow("E01", 7, 20, "11:00", "9")) {}
    void SetUp() override {
        OperationWindowTest::SetUp();
        // Must come before a window is opened, because the window picks its year and quarter from
        // the clock.
        clock.set(QDateTime(QDate(2026, 7, 23), QTime(10, 0)));
    }
    // Choosing the department fills the calendar and enables Command4, so rows that a test adds
    // for the first fill must be in the database before this call.
    frm设备运行记录* openWithDepartment() {
        w = open<frm设备运行记录>();
        testsupport::choose(w, "Combo1", kDepartment);
        return w;
    }
    platform::FlexGrid* calendar() const { return grid(w, "MSFlexGrid1"); }
    // An invalid colour means that the cell was not painted, which the tests check with isValid().
    QColor at(int row, int month, int day) const { return calendar()->cellBackColor(row, Column(month, day)); }
    platform::ImageCombo* records() const { return child<platform::ImageCombo>(w, "ImageCombo1"); }
    frm设备运行记录* w = nullptr;
};

TEST_F(StateWindowTest, TheCalendarPaintsEachBlockFromItsOwnStates) {
    w = open<frm设备运行记录>();
    EXPECT_EQ(w->windowTitle(), "设备运行记录");
    EXPECT_EQ(text(w, "Combo3"), "三季度");
    // Four leading columns and 31 + 31 + 30 days.
    EXPECT_EQ(calendar()->cols(), 4 + 92);
    // Without a department there are just the three heading rows, so data starts at row 3.
    EXPECT_EQ(calendar()->rows(), 3);
    EXPECT_FALSE(enabled(w, "Command4"));
    EXPECT_EQ(text(w, "Text3"), "张伟");
    testsupport::choose(w, "Combo1", kDepartment);
    EXPECT_TRUE(enabled(w, "Command4"));
    // A block has 00:00, the distinct times of the piece's records within the quarter, and 24:00.
    // E01's record of 30 June at 12:00 therefore adds no row, though its state still counts.
    EXPECT_EQ(testsupport::gridRows(calendar(), 2),
              QStringList({"1|E01 水泵|00:00", "1|E01 水泵|08:30", "1|E01 水泵|11:00", "1|E01 水泵|24:00",
                           "2|E04 空压机|00:00", "2|E04 空压机|24:00"}));
    // E01 starts the quarter awaiting repair and runs from 5 July 08:30.
    EXPECT_EQ(at(3, 7, 1), kAwaitingRepair);
    // Each row shows the state in force at its time. On 5 July the 00:00 row still has the old
    // state, while the 08:30 row and those below it have the new one, which carries on into 6
    // July.
    EXPECT_EQ(at(3, 7, 5), kAwaitingRepair);
    EXPECT_EQ(at(4, 7, 5), kRunning);
    EXPECT_EQ(at(6, 7, 5), kRunning);
    EXPECT_EQ(at(3, 7, 6), kRunning);
    // A stored state 9 on 20 July paints nothing from its row on.
    EXPECT_EQ(at(4, 7, 20), kRunning);
    EXPECT_FALSE(at(5, 7, 20).isValid());
    EXPECT_FALSE(at(3, 7, 21).isValid());
    // E04's last state before the quarter is its own, older than E01's; up to now today.
    EXPECT_EQ(at(7, 7, 22), kFaultRunning);
    EXPECT_EQ(at(7, 7, 23), kFaultRunning);
    // Row 8 is E04's 24:00, later than the clock's 10:00, so it stays unpainted on the 23rd
    // although the 00:00 row above is painted.
    EXPECT_FALSE(at(8, 7, 23).isValid());
    EXPECT_FALSE(at(7, 7, 24).isValid());
    // The legend carries the colours.
    EXPECT_EQ(child<QLabel>(w, "Label4(5)")->palette().color(QPalette::Window), kRunning);

    // A quarter without plans lists nothing; another year lays the quarter out again.
    testsupport::choose(w, "Combo3", "四季度");
    EXPECT_EQ(testsupport::gridRows(calendar(), 2), QStringList());
    testsupport::choose(w, "Combo2", "2027");
    EXPECT_EQ(calendar()->cols(), 4 + 92);
}

// Scrolled until one day of October is left at the left edge, the month
// over it reads as the beginning of "10月", not as "0月".
TEST_F(StateWindowTest, AMonthCutAtTheLeftEdgeShowsItsBeginning) {
    openWithDepartment();
    testsupport::choose(w, "Combo3", "四季度");
    platform::FlexGrid* g = calendar();
    // 1 October is column 4, so the 31st is column 34.
    const int october31 = 4 + 30;
    // The bar counts the columns that scroll, so the fixed ones are taken off to bring column 34
    // to the left edge.
    g->horizontalScrollBar()->setValue(october31 - g->fixedCols());
    const QRect day = g->cellRect(0, october31);
    ASSERT_EQ(day.left(), g->viewport()->geometry().left()) << "31 October must be the first day in view";
    ASSERT_EQ(g->textMatrix(0, october31), "10月");
    const QImage beginning = testsupport::captionBeginning(*g, 0, october31, "10月", day.width());
    // Two null images compare equal, so without this check the comparison below could pass with
    // nothing drawn.
    ASSERT_FALSE(beginning.isNull());
    const QImage shown = testsupport::headerCellStart(*g, day, day.width());
    EXPECT_TRUE(shown == beginning) << "ink by column: " << testsupport::inkColumns(shown)
                                    << "\n  its beginning: " << testsupport::inkColumns(beginning);
}

TEST_F(StateWindowTest, TheDayPanelChecksAndStoresRecords) {
    openWithDepartment();
    testsupport::click(w, "Command4");
    EXPECT_EQ(text(w, "Label1(20)"), "今天：2026年07月23日 星期4");
    EXPECT_EQ(text(w, "Combo6"), "7");
    EXPECT_FALSE(enabled(w, "Picture3"));
    pick(w, "EE01");
    EXPECT_TRUE(enabled(w, "Picture3"));

    // The panel is open and a piece is picked, but no day is chosen yet; the save asks for the day
    // before it looks at the state.
    messages.expect(QStringLiteral("请选择日期"));
    testsupport::click(w, "Command1");
    messages.expect(QStringLiteral("不能输入大于今天的记录"));
    clickDay(w, Cell(24));
    EXPECT_FALSE(enabled(w, "Command1"));
    EXPECT_FALSE(enabled(w, "Command2"));

    // A day without records adds at once; a state must be chosen.
    clickDay(w, Cell(6));
    EXPECT_EQ(text(w, "Command2"), "取消新增");
    EXPECT_TRUE(enabled(w, "Command1"));
    messages.expect(QStringLiteral("请选择运行状态"));
    testsupport::click(w, "Command1");
    testsupport::click(w, "Option1(0)");
    testsupport::click(w, "Command1");
    // What was left untouched is stored too: the time as 00:00, the empty description as null and
    // the recorder as the name shown since opening.
    EXPECT_EQ(rowsOf("SELECT 时间, 状态, 状态说明, 记录人 FROM 设备运行记录 WHERE 日 = 6"),
              QStringList({"00:00|0|<null>|张伟"}));
    EXPECT_EQ(text(w, "Command2"), "新增记录");

    // A day that has records does not start an addition. Saving stays disabled until a record is
    // chosen, which loads its time, recorder and state.
    clickDay(w, Cell(5));
    EXPECT_EQ(testsupport::comboTexts(records()), QStringList({"08:30"}));
    EXPECT_FALSE(enabled(w, "Command1"));
    testsupport::choose(w, "ImageCombo1", "08:30");
    EXPECT_EQ(text(w, "Text1(0)"), "08");
    EXPECT_EQ(text(w, "Text3"), "王强");
    EXPECT_TRUE(child<QRadioButton>(w, "Option1(1)")->isChecked());
    // Starting an addition keeps the loaded values, so saving at once would repeat 08:30 and is
    // refused. The panel stays in adding mode, and the next save still adds.
    testsupport::click(w, "Command2");
    messages.expect(QStringLiteral("您想新增的运行记录已经存在，请核对"));
    testsupport::click(w, "Command1");
    EXPECT_EQ(text(w, "Command2"), "取消新增");

    // 7 and 5 make 07:05; the recorder shown stays; quote, semicolon and Chinese unchanged.
    retype(w, "Text1(0)", "7");
    retype(w, "Text1(1)", "5");
    child<QPlainTextEdit>(w, "Text2")->setFocus();
    // Selects the old description so that the typed text replaces it.
    QTest::keyClick(child<QWidget>(w, "Text2"), Qt::Key_A, Qt::ControlModifier);
    testsupport::typeText(child<QWidget>(w, "Text2"), QStringLiteral("含'引号;中文"));
    testsupport::click(w, "Option1(3)");
    testsupport::click(w, "Command1");
    EXPECT_EQ(text(w, "Text1(0)"), "07");
    EXPECT_EQ(rowsOf("SELECT 时间, 状态, 状态说明, 记录人 FROM 设备运行记录 WHERE 日 = 5 ORDER BY ID"),
              QStringList({"08:30|1|说明|王强", "07:05|3|含'引号;中文|王强"}));
    // The list follows the order of storing, not the time. The new record becomes the current one,
    // so the edits below change it and not the 08:30 record.
    EXPECT_EQ(testsupport::comboTexts(records()), QStringList({"08:30", "07:05"}));
    EXPECT_EQ(records()->currentText(), "07:05");

    // Changing a record onto another one's time is accepted; 24 is no hour.
    retype(w, "Text1(0)", "24");
    messages.expect(QStringLiteral("时间非法"));
    testsupport::click(w, "Command1");
    retype(w, "Text1(0)", "08");
    retype(w, "Text1(1)", "30");
    testsupport::click(w, "Command1");
    // The check for an existing time applies to additions; a change may leave two records at
    // 08:30.
    EXPECT_EQ(rowsOf("SELECT 时间 FROM 设备运行记录 WHERE 日 = 5 ORDER BY ID"), QStringList({"08:30", "08:30"}));

    // Closing after a save refills the calendar.
    testsupport::click(w, "Command7");
    EXPECT_EQ(at(3, 7, 5), kAwaitingRepair);
    // Both 08:30 records fall on this row, and the one stored later, with state 3, decides the
    // colour. Before the save this cell was kRunning.
    EXPECT_EQ(at(4, 7, 5), kAwaitingRepair);
}

// The box joins code and name with a blank, so cutting its text at the first blank would give SP
// instead of SP 01. The LIKE 'SP%' in the last query would also bring up a record stored under
// such a cut code.
TEST_F(StateWindowTest, APieceWhoseCodeHoldsABlankKeepsItsRecords) {
    database.run("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('SP 01', '软水泵', '0101', 'D1');" +
                 RecordRow("SP 01", 7, 5, "08:30", "1"));
    openWithDepartment();
    testsupport::click(w, "Command4");
    pick(w, "ESP 01");
    EXPECT_EQ(text(w, "Text4"), "SP 01 软水泵");
    clickDay(w, Cell(5));
    EXPECT_EQ(testsupport::comboTexts(records()), QStringList({"08:30"}));
    testsupport::click(w, "Command2");
    retype(w, "Text1(0)", "09");
    retype(w, "Text1(1)", "00");
    testsupport::click(w, "Option1(2)");
    testsupport::click(w, "Command1");
    EXPECT_EQ(rowsOf("SELECT 设备编号, 时间, 状态 FROM 设备运行记录 WHERE 日 = 5 AND 设备编号 LIKE 'SP%' ORDER BY ID"),
              QStringList({"SP 01|08:30|1", "SP 01|09:00|2"}));
}

TEST_F(StateWindowTest, ALongEquipmentNameShowsWholeInItsBlock) {
    database.run(
        "INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES"
        " ('E06', '冷冻水循环泵一号机房东侧备用机组', '0101', 'D1');" +
        PlanRow("E06", 7, 1, 31, 1));
    openWithDepartment();
    platform::FlexGrid* g = calendar();
    int block = -1;
    // Finds the first row of the E06 block by its text, so the test does not depend on where the
    // block is sorted. The blank after the code keeps longer codes from matching.
    for (int r = 3; r < g->rows() && block < 0; ++r)
        if (g->textMatrix(r, 1).startsWith("E06 "))
            block = r;
    ASSERT_GE(block, 0);
    EXPECT_EQ(g->mergedRange(block, 1).height(), 2);  // 00:00 and 24:00
    EXPECT_EQ(equipment_test::CutInCell(*g, block, 1), "");
    // The pump's short name leaves its block as high as before.
    EXPECT_EQ(g->rowHeight(3), g->rowHeight(0));
}

TEST_F(StateWindowTest, ADescriptionOfSeveralLinesIsStoredWithCrLfAndShownAsTyped) {
    openWithDepartment();
    testsupport::click(w, "Command4");
    pick(w, "EE01");
    clickDay(w, Cell(5));
    testsupport::choose(w, "ImageCombo1", "08:30");
    retype(w, "Text1(0)", "08");
    child<QPlainTextEdit>(w, "Text2")->clear();
    testsupport::type(w, "Text2", QStringLiteral("漏水\n已关阀"));
    testsupport::click(w, "Command1");
    // The box separates lines with a line feed alone, while the stored text has a carriage return
    // before it. Reading the record back must undo this.
    EXPECT_EQ(rowsOf("SELECT 状态说明 FROM 设备运行记录 WHERE 设备编号 = 'E01' AND 日 = 5"),
              QStringList({"漏水\r\n已关阀"}));
    testsupport::choose(w, "ImageCombo1", "08:30");
    EXPECT_EQ(text(w, "Text2"), "漏水\n已关阀");
}

TEST_F(StateWindowTest, AChangeToARecordDeletedMeanwhileWritesNothingAndSaysSo) {
    openWithDepartment();
    testsupport::click(w, "Command4");
    pick(w, "EE01");
    clickDay(w, Cell(5));
    testsupport::choose(w, "ImageCombo1", "08:30");
    // The record vanishes after the panel has loaded it, so the save finds nothing to change. The
    // count of 0 shows that it was not inserted anew either.
    database.run("DELETE FROM 设备运行记录 WHERE 设备编号 = 'E01' AND 日 = 5");
    messages.expect(QStringLiteral("该运行记录已被他人删除，本次操作未保存！"));
    testsupport::click(w, "Command1");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备运行记录 WHERE 设备编号 = 'E01' AND 日 = 5"), QStringList({"0"}));
    // Nothing was saved, so closing keeps the calendar as it was read.
    const QStringList before = testsupport::gridRows(calendar(), 2);
    testsupport::click(w, "Command7");
    EXPECT_EQ(testsupport::gridRows(calendar(), 2), before);
}

TEST_F(StateWindowTest, ClosingWithoutASaveKeepsTheCalendar) {
    openWithDepartment();
    const QStringList before = testsupport::gridRows(calendar(), 2);
    // Written past the window, as a marker: a refill on closing would give E01's block a 13:00
    // row.
    ASSERT_TRUE(db::execute(QStringLiteral("INSERT INTO 设备运行记录 (设备编号, 年, 月, 日, 时间, 状态) VALUES"
                                           " ('E01', 2026, 7, 9, '13:00', 0)"))
                    .ok());
    testsupport::click(w, "Command4");
    testsupport::click(w, "Command7");
    EXPECT_EQ(testsupport::gridRows(calendar(), 2), before);
}

// The commands must be installed on the main window before its menu entries are clicked. The
// second click has to leave one window of the class, not open another.
TEST_F(StateWindowTest, TheMenuOpensEachWindowOnce) {
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("运行计划管理"), QStringLiteral("frm设备运行计划")), 1);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("运行记录"), QStringLiteral("frm设备运行记录")), 1);
}

// Weekdays appear as digits from 1 for Monday, but Sunday reads 日 instead of 7. The clock moves
// while the panel is closed, and opening it again writes the line anew.
TEST_F(StateWindowTest, TheTodayLineOnMondayAndSunday) {
    clock.set(QDateTime(QDate(2026, 7, 20), QTime(9, 0)));
    openWithDepartment();
    testsupport::click(w, "Command4");
    EXPECT_EQ(text(w, "Label1(20)"), "今天：2026年07月20日 星期1");
    testsupport::click(w, "Command7");
    clock.set(QDateTime(QDate(2026, 7, 26), QTime(9, 0)));
    testsupport::click(w, "Command4");
    EXPECT_EQ(text(w, "Label1(20)"), "今天：2026年07月26日 星期日");
}

}  // namespace
}  // namespace operation_test
