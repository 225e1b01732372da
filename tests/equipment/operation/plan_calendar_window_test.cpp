// 设备运行计划: defaults, the picker, time slots, clashes, storing runs, the
// calendar grid and deleting a selected run. March 2026 starts on a Sunday,
// so day d sits in cell d - 1 and in grid column 5 + its day of the year - 1.
#include <functional>

#include "../cell_shown.h"
#include "db/query.h"
#include "equipment/operation/plan_calendar_window.h"
#include "operation_fixture.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace operation_test {
namespace {

using equipment::frm设备运行计划;
using platform::MsgAnswer;
using platform::Twips;
using Look = platform::DayCells::Look;
using testsupport::rowsOf;

int Column(int month, int day) { return 5 + QDate(2026, month, day).dayOfYear() - 1; }

class PlanWindowTest : public OperationWindowTest {
protected:
    explicit PlanWindowTest(const QString& rows = QString()) : OperationWindowTest(rows) {}
    frm设备运行计划* openWithDepartment() {
        w = open<frm设备运行计划>();
        testsupport::choose(w, "Combo1", kDepartment);
        return w;
    }
    // Opens the entry panel on `month`, picks `equipment` (which has slots) and its slot `slot`.
    void enter(const QString& month, const QString& equipment, const QString& slot) {
        testsupport::click(w, "Command4");
        testsupport::choose(w, "Combo6", month);
        messages.expect(QStringLiteral("请选择时间段"));
        pick(w, equipment);
        testsupport::choose(w, "Combo5", slot);
    }
    platform::FlexGrid* calendar() const { return grid(w, "MSFlexGrid1"); }
    // Scrolls the day into view, as a user does, and clicks it.
    void clickDayCell(int row, int col) {
        calendar()->scrollTo(calendar()->model()->index(row, col), QAbstractItemView::PositionAtCenter);
        testsupport::click(w, "MSFlexGrid1", row, col);
    }
    qint64 picture(int index) const {
        return child<QLabel>(w, QStringLiteral("Image1(%1)").arg(index).toUtf8())->pixmap().cacheKey();
    }
    // The columns of `row` showing the picture Image1(index).
    QList<int> picturedColumns(int row, int index) const {
        QList<int> cols;
        for (int c = 5; c < calendar()->cols(); ++c)
            if (calendar()->cellPicture(row, c).cacheKey() == picture(index))
                cols << c;
        return cols;
    }
    static QList<int> Columns(int month, int first, int last) {
        QList<int> cols;
        for (int d = first; d <= last; ++d)
            cols << Column(month, d);
        return cols;
    }
    frm设备运行计划* w = nullptr;
};

TEST_F(PlanWindowTest, OpensOnTheQuarterOfTodayWithThePicker) {
    w = open<frm设备运行计划>();
    EXPECT_EQ(w->windowTitle(), "设备运行计划");
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo1")), QStringList({kDepartment}));
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentIndex(), -1);
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo2")), QStringList({"2025", "2026", "2027"}));
    EXPECT_EQ(text(w, "Combo2"), "2026");
    EXPECT_EQ(text(w, "Combo3"), "一季度");
    EXPECT_EQ(calendar()->cols(), 95);
    EXPECT_EQ(calendar()->rows(), 3);
    EXPECT_EQ(calendar()->textMatrix(0, Column(3, 1)), "3月");
    EXPECT_EQ(calendar()->textMatrix(1, Column(3, 1)), "日");
    EXPECT_EQ(calendar()->textMatrix(1, Column(3, 2)), "1");
    EXPECT_EQ(calendar()->textMatrix(2, Column(3, 31)), "31");
    EXPECT_FALSE(enabled(w, "Command4"));
    EXPECT_FALSE(enabled(w, "Command3"));
    EXPECT_EQ(text(w, "Label1(13)"), "注：结束时间00时表示次日0点");
    // The picker: this year's scrap in red, the motor under its pump, last year's scrap absent.
    auto* tree = child<platform::KeyedTree>(w, "TreeView1");
    EXPECT_EQ(tree->textColor("EE02"), QColor(255, 0, 0));
    EXPECT_EQ(tree->parentKey("EE01-M"), "EE01");
    EXPECT_FALSE(tree->contains("EE03"));
    EXPECT_FALSE(tree->contains("EF01"));
    // 全年 lays out every day of the year.
    testsupport::choose(w, "Combo3", "全年");
    EXPECT_EQ(calendar()->cols(), 370);
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo6")).size(), 12);
}

TEST_F(PlanWindowTest, DecemberOpensOnTheFourthQuarter) {
    clock.set(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
    w = open<frm设备运行计划>();
    EXPECT_EQ(text(w, "Combo3"), "四季度");
    EXPECT_EQ(calendar()->cols(), 5 + 92);
    openWithDepartment();
    testsupport::click(w, "Command4");
    EXPECT_EQ(text(w, "Combo6"), "10");
}

TEST_F(PlanWindowTest, ThePickerButtonAppearsWithoutMovingThePanelsControls) {
    openWithDepartment();
    testsupport::click(w, "Command4");
    auto* panel = child<QWidget>(w, "Picture1");
    auto* slotBox = child<QComboBox>(w, "Combo5");
    auto placeOf = [panel](const char* name) {
        QWidget* control = child<QWidget>(panel, name);
        return QRect(control->mapTo(panel, QPoint()), control->size());
    };
    const QRect slotsBefore = placeOf("Combo5"), equipmentBefore = placeOf("Text4");
    testsupport::click(w, "Text4");
    ASSERT_TRUE(child<QWidget>(w, "Command10")->isVisible());
    EXPECT_EQ(placeOf("Combo5"), slotsBefore);
    EXPECT_EQ(placeOf("Text4"), equipmentBefore);
    // The slot box keeps the room of its arrow.
    EXPECT_GE(slotBox->width(), slotBox->minimumSizeHint().width());
}

// The equipment box, open for typing, shows a long picked name from its start.
TEST_F(PlanWindowTest, APickedLongNameShowsItsBeginning) {
    const QString name = QStringLiteral("一号楼地下二层生活水泵房变频恒压供水设备及其控制柜");
    database.run("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('SB-09', '" + name + "', '01', 'D1');");
    openWithDepartment();
    testsupport::click(w, "Command4");
    pick(w, "ESB-09");
    auto* box = child<QLineEdit>(w, "Text4");
    ASSERT_FALSE(box->isReadOnly());
    ASSERT_EQ(box->text(), "SB-09 " + name);
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width()) << "the name is not cut";
    EXPECT_EQ(box->cursorPosition(), 0);
}

TEST_F(PlanWindowTest, ANewSlotIsCheckedInOrderAndStoredAsTyped) {
    openWithDepartment();
    testsupport::click(w, "Command4");
    pick(w, "EE04");  // no slots: the entry opens at once
    EXPECT_TRUE(enabled(w, "Frame2"));
    EXPECT_EQ(text(w, "Command9"), "取消新增");
    EXPECT_EQ(text(w, "Text4"), "E04 空压机");

    messages.expect(QStringLiteral("请输入计划内容及运行要求"));
    testsupport::click(w, "Command8");
    retype(w, "Text2", QStringLiteral("含'引号;中文"));
    retype(w, "Text1(0)", "24");
    messages.expect(QStringLiteral("开始时间非法"));
    testsupport::click(w, "Command8");
    retype(w, "Text1(0)", "7");
    retype(w, "Text1(1)", "5");
    retype(w, "Text1(2)", "24");
    messages.expect(QStringLiteral("结束时间非法"));
    testsupport::click(w, "Command8");
    EXPECT_EQ(text(w, "Text1(0)"), "07");
    EXPECT_EQ(text(w, "Text1(1)"), "05");
    retype(w, "Text1(2)", "17");
    retype(w, "Text1(3)", "30");
    testsupport::click(w, "Command8");
    EXPECT_EQ(rowsOf("SELECT 设备, 开始时间, 结束时间, 计划内容, 运行控制 FROM 设备运行时段设置"),
              QStringList({"E04|07:05|17:30|含'引号;中文|每天开停"}));
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo5")), QStringList({"07:05-17:30(每天开停)"}));
    EXPECT_EQ(child<QComboBox>(w, "Combo5")->currentIndex(), -1);
    EXPECT_FALSE(enabled(w, "Frame2"));
    EXPECT_EQ(text(w, "Command9"), "新增时间段");

    testsupport::click(w, "Command9");
    messages.expect(QStringLiteral("该时间段已经设置"));
    testsupport::click(w, "Command8");
    // 连续运行 writes 00 into the four boxes.
    testsupport::click(w, "Option1(1)");
    for (const char* box : {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)"})
        EXPECT_EQ(text(w, box), "00") << box;
    testsupport::click(w, "Command8");
    EXPECT_EQ(rowsOf("SELECT 开始时间, 结束时间, 运行控制 FROM 设备运行时段设置 WHERE 运行控制 = ?", {"连续运行"}),
              QStringList({"00:00|00:00|连续运行"}));
}

class PlanClashTest : public PlanWindowTest {
protected:
    PlanClashTest()
        : PlanWindowTest(SlotRow(1, "E01", "08:00", "12:00", "A") + SlotRow(2, "E01", "10:00", "14:00", "B") +
                         SlotRow(3, "E01", "08:00", "12:00", "C") +
                         SlotRow(4, "E01", "00:00", "00:00", "D", "连续运行") + PlanRow("E01", 3, 2, 3, 2) +
                         PlanRow("E01", 3, 5, 6, 3) + PlanRow("E01", 3, 9, 9, 4)) {}
};

TEST_F(PlanClashTest, ClashingPlansTakeTheirDays) {
    openWithDepartment();
    enter("3", "EE01", "08:00-12:00(每天开停)");
    EXPECT_EQ(text(w, "Text2"), "A");
    EXPECT_TRUE(enabled(w, "Picture3"));
    EXPECT_TRUE(enabled(w, "Command1"));
    EXPECT_EQ(days(w)->look(1), Look::Free);  // 10:00-14:00 leaves them free
    EXPECT_EQ(days(w)->look(2), Look::Free);
    for (int taken : {4, 5, 8})  // the same times, the continuous slot
        EXPECT_EQ(days(w)->look(taken), Look::Taken) << taken;
    doubleClickDay(w, 4);
    EXPECT_EQ(days(w)->look(4), Look::Taken);
    doubleClickDay(w, 1);
    EXPECT_EQ(days(w)->look(1), Look::Selected);
    doubleClickDay(w, 1);
    EXPECT_EQ(days(w)->look(1), Look::Free);

    testsupport::choose(w, "Combo5", "00:00-00:00(连续运行)");
    for (int taken : {1, 2, 4, 5, 8})
        EXPECT_EQ(days(w)->look(taken), Look::Taken) << taken;
    EXPECT_EQ(text(w, "Text1(0)"), "00");
}

// Another user stores a plan on days this window showed free, before this
// user's 保存 of the days 11 to 12 and 14: a clashing one refuses the whole
// save, which then shows the days taken; one on other daily times does not.
TEST_F(PlanClashTest, DaysAnotherUserTookMeanwhileAreNotStoredTwice) {
    struct Case {
        QString other;
        QStringList stored;  // start, end and slot of the plans from day 11 on
    };
    const QList<Case> cases = {
        {PlanRow("E01", 3, 12, 12, 1), {"12|12|1"}},
        {PlanRow("E01", 3, 14, 14, 4), {"14|14|4"}},
        {PlanRow("E01", 3, 11, 12, 2), {"11|12|2", "11|12|1", "14|14|1"}},
    };
    openWithDepartment();
    enter("3", "EE01", "08:00-12:00(每天开停)");
    for (const Case& c : cases) {
        database.run("DELETE FROM 设备运行计划 WHERE 开始日期 > 10");
        testsupport::choose(w, "Combo5", "00:00-00:00(连续运行)");
        testsupport::choose(w, "Combo5", "08:00-12:00(每天开停)");
        for (int day : {11, 12, 14})
            doubleClickDay(w, day - 1);
        database.run(c.other);
        const bool refused = c.stored.size() == 1;
        if (refused)
            messages.expect(QStringLiteral("所选日期已有运行计划（可能是他人刚保存的），本次操作未保存！"));
        testsupport::click(w, "Command1");
        EXPECT_TRUE(messages.done()) << c.other.toStdString();
        EXPECT_EQ(rowsOf("SELECT 开始日期, 结束日期, 时段ID FROM 设备运行计划 WHERE 开始日期 > 10 ORDER BY ID"),
                  c.stored);
        if (refused) {
            EXPECT_EQ(days(w)->look(c.stored.first().left(2).toInt() - 1), Look::Taken) << c.other.toStdString();
        }
    }
}

class PlanStoreTest : public PlanWindowTest {
protected:
    PlanStoreTest()
        : PlanWindowTest(SlotRow(1, "E01", "08:00", "17:30", "A") + SlotRow(2, "E01", "22:00", "00:00", "夜")) {}
};

TEST_F(PlanStoreTest, MarkedDaysAreStoredOnceAsRunsAndDrawn) {
    openWithDepartment();
    enter("3", "EE01", "08:00-17:30(每天开停)");
    for (int day : {3, 4, 5, 8, 9})
        doubleClickDay(w, day - 1);
    testsupport::click(w, "Command1");
    const QStringList stored = {"E01|2026|3|3|5|1", "E01|2026|3|8|9|1"};
    const QString plans = QStringLiteral(
        "SELECT 设备, 年度, 月份, 开始日期, 结束日期, 时段ID FROM 设备运行计划 ORDER BY ID");
    EXPECT_EQ(rowsOf(plans), stored);
    // A second 保存 stores nothing again.
    testsupport::click(w, "Command1");
    EXPECT_EQ(rowsOf(plans), stored);
    // The slot had no row yet: one appended with an empty 序.
    EXPECT_EQ(testsupport::gridRows(calendar(), 4), QStringList({"|E01 水泵|A|08:00-17:30|每天开停"}));
    EXPECT_EQ(picturedColumns(3, 0), Columns(3, 3, 5) + Columns(3, 8, 9));

    // The night slot draws in the row the fill would show for it.
    testsupport::choose(w, "Combo5", "22:00-00:00(每天开停)");
    doubleClickDay(w, 5);
    doubleClickDay(w, 6);  // Friday 6 and Saturday 7 (cells 5 and 6)
    testsupport::click(w, "Command1");
    EXPECT_EQ(calendar()->textMatrix(4, 3), "22:00-次日00:00");
    EXPECT_EQ(picturedColumns(4, 0), Columns(3, 6, 7));
}

// After a save the marked days stay: a day marked since is stored as a run
// of its own; a stored day unmarked, or the slot's boxes typed over and the
// new slot not added, is refused with nothing written.
TEST_F(PlanStoreTest, ASaveAfterASaveStoresTheDaysMarkedSinceOrSaysWhyNot) {
    openWithDepartment();
    enter("3", "EE01", "08:00-17:30(每天开停)");
    for (int day : {3, 4, 5})
        doubleClickDay(w, day - 1);
    testsupport::click(w, "Command1");
    const QString plans = QStringLiteral("SELECT 开始日期, 结束日期, 时段ID FROM 设备运行计划 ORDER BY ID");
    ASSERT_EQ(rowsOf(plans), QStringList({"3|5|1"}));
    doubleClickDay(w, 5);  // the 6th
    testsupport::click(w, "Command1");
    const QStringList stored{"3|5|1", "6|6|1"};
    EXPECT_EQ(rowsOf(plans), stored);
    EXPECT_EQ(picturedColumns(3, 0), Columns(3, 3, 6));

    const struct {
        const char* change;
        std::function<void()> make, undo;
        QString message;
    } refused[] = {
        {"a stored day unmarked", [&] { doubleClickDay(w, 3); }, [&] { doubleClickDay(w, 3); },
         "已保存的运行计划不能在此取消，请在计划表中选中后删除"},
        {"the content typed over", [&] { retype(w, "Text2", "B"); }, [&] { retype(w, "Text2", "A"); },
         "时间段已修改，请先添加时间段或重新选择时间段"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.change);
        doubleClickDay(w, 8);  // the 9th, to be stored once the change is undone
        r.make();
        messages.expect(r.message);
        testsupport::click(w, "Command1");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(rowsOf(plans), stored);
        r.undo();
        doubleClickDay(w, 8);
    }
    doubleClickDay(w, 8);
    testsupport::click(w, "Command1");
    EXPECT_EQ(rowsOf(plans), stored + QStringList{"9|9|1"});
}

TEST_F(PlanStoreTest, SavingWithoutAChosenSlotIsRefused) {
    openWithDepartment();
    enter("3", "EE01", "08:00-17:30(每天开停)");
    doubleClickDay(w, 2);
    // The marked day is asked about and let go.
    messages.expect(QStringLiteral("运行计划已修改，是否保存？"), MsgAnswer::No).expect(QStringLiteral("请选择时间段"));
    pick(w, "EE01");  // the list is refilled without a choice
    messages.expect(QStringLiteral("请选择时间段"));
    testsupport::click(w, "Command1");
    EXPECT_TRUE(rowsOf("SELECT ID FROM 设备运行计划").isEmpty());
}

// A pump whose code holds a blank, with a slot of its own.
class BlankCodePlanTest : public PlanWindowTest {
protected:
    BlankCodePlanTest()
        : PlanWindowTest("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('SP 01', '软水泵', '0101', 'D1');" +
                         SlotRow(1, "SP 01", "08:00", "17:30", "A")) {}
    void deleteRun(int firstDay, int lastDay) {
        clickDayCell(3, Column(3, firstDay));
        messages
            .expect(QStringLiteral(
                        "是否要删除\r\n[SP 01 软水泵]设备的“08:00-17:30”时段的\r\n从 3月%1 日到 3月%2 的运行计划?")
                        .arg(firstDay)
                        .arg(lastDay),
                    MsgAnswer::Yes)
            .expect(QStringLiteral("删除完成"));
        testsupport::click(w, "Command3");
        EXPECT_TRUE(messages.done());
    }
    const QString plans = QStringLiteral("SELECT 设备, 月份, 开始日期, 结束日期 FROM 设备运行计划 ORDER BY ID");
};

TEST_F(BlankCodePlanTest, ItsRunsAreStoredUnderTheWholeCodeAndDeleteFromTheGrid) {
    openWithDepartment();
    enter("3", "ESP 01", "08:00-17:30(每天开停)");
    doubleClickDay(w, 2);
    doubleClickDay(w, 3);
    testsupport::click(w, "Command1");
    EXPECT_EQ(rowsOf(plans), QStringList({"SP 01|3|3|4"}));
    testsupport::click(w, "Command7");
    // The row the save drew, then the row the fill reads.
    deleteRun(3, 4);
    EXPECT_EQ(rowsOf(plans), QStringList());
    enter("3", "ESP 01", "08:00-17:30(每天开停)");
    doubleClickDay(w, 7);
    testsupport::click(w, "Command1");
    testsupport::choose(w, "Combo1", kDepartment);
    EXPECT_EQ(testsupport::gridRows(calendar(), 4), QStringList({"1|SP 01 软水泵|A|08:00-17:30|每天开停"}));
    deleteRun(8, 8);
    EXPECT_EQ(rowsOf(plans), QStringList());
}

// A pump's first slot with a plan text far wider than its column.
const QString kLongPlan = QStringLiteral(
    "启动前检查水位与阀门状态，运行中每两小时巡检一次并记录电流电压，停机后关闭进出水阀门");

class LongPlanTextTest : public PlanWindowTest {
protected:
    LongPlanTextTest()
        : PlanWindowTest(SlotRow(1, "E01", "08:00", "17:30", kLongPlan) + SlotRow(2, "E01", "22:00", "06:00", "A") +
                         PlanRow("E01", 3, 1, 5, 1) + PlanRow("E01", 3, 6, 9, 2)) {}
};

TEST_F(LongPlanTextTest, ALongPlanTextShowsWholeInItsRow) {
    openWithDepartment();
    platform::FlexGrid* g = calendar();
    ASSERT_EQ(g->textMatrix(3, 2), kLongPlan);
    // The cell's text area: the column less the text margins, the row's height.
    const int width = Twips::toPixelsX(g->colWidth(2)) - g->cellMarginPixels();
    const QRect needed = QFontMetrics(g->font()).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, kLongPlan);
    EXPECT_TRUE(g->wordWrap()) << "one line of " << QFontMetrics(g->font()).horizontalAdvance(kLongPlan) << " px in "
                               << width << " px";
    EXPECT_LE(needed.height(), Twips::toPixelsY(g->rowHeight(3)));
}

// A piece with a long name and a slot with the long plan text, no plan yet.
class LongTextsSavedTest : public PlanWindowTest {
protected:
    LongTextsSavedTest()
        : PlanWindowTest(
              "INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES"
              " ('E05', '冷冻水循环泵一号机房东侧备用机组', '0101', 'D1');" +
              SlotRow(1, "E05", "08:00", "17:30", kLongPlan)) {}
};

TEST_F(LongTextsSavedTest, ARowAddedBySavingIsAsHighAsTheFillMakesIt) {
    openWithDepartment();
    enter("3", "EE05", "08:00-17:30(每天开停)");
    doubleClickDay(w, 2);
    testsupport::click(w, "Command1");
    platform::FlexGrid* g = calendar();
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(equipment_test::CutInCell(*g, 3, 1), "");
    EXPECT_EQ(equipment_test::CutInCell(*g, 3, 2), "");
    const int saved = g->rowHeight(3);
    testsupport::click(w, "Command7");
    testsupport::choose(w, "Combo1", kDepartment);
    EXPECT_EQ(g->rowHeight(3), saved);
}

class PlanCalendarTest : public PlanWindowTest {
protected:
    PlanCalendarTest()
        : PlanWindowTest(SlotRow(1, "E01", "08:00", "17:30", "A") + SlotRow(2, "E01", "22:00", "00:00", "NULL") +
                         SlotRow(3, "F01", "08:00", "17:30", "A") + PlanRow("E01", 3, 1, 5, 1) +
                         PlanRow("E01", 3, 6, 10, 1) + PlanRow("E01", 2, 20, 28, 1) + PlanRow("E01", 3, 3, 9, 2) +
                         PlanRow("E01", 4, 1, 9, 2) + PlanRow("F01", 3, 1, 9, 3)) {}
    const QString plans = QStringLiteral(
        "SELECT 月份, 开始日期, 结束日期, 时段ID FROM 设备运行计划 WHERE 设备 = 'E01' ORDER BY ID");
};

TEST_F(PlanCalendarTest, TheQuarterShowsARowPerSlotWithItsPlannedDays) {
    openWithDepartment();
    EXPECT_TRUE(enabled(w, "Command4"));
    EXPECT_EQ(testsupport::gridRows(calendar(), 4),
              QStringList({"1|E01 水泵|A|08:00-17:30|每天开停", "1|E01 水泵||22:00-次日00:00|每天开停"}));
    EXPECT_EQ(picturedColumns(3, 0), Columns(2, 20, 28) + Columns(3, 1, 10));
    EXPECT_EQ(picturedColumns(4, 0), Columns(3, 3, 9));  // April lies outside the quarter
    EXPECT_EQ(calendar()->mergedRange(3, 0), calendar()->mergedRange(4, 0));
}

TEST_F(PlanCalendarTest, TouchingPlansSelectAndDeleteAsOneRun) {
    openWithDepartment();
    clickDayCell(3, Column(3, 7));
    EXPECT_EQ(picturedColumns(3, 2), Columns(3, 1, 10));  // a run ends at its month's end
    EXPECT_EQ(picturedColumns(3, 0), Columns(2, 20, 28));
    EXPECT_TRUE(enabled(w, "Command3"));
    messages.expect(
        QStringLiteral("是否要删除\r\n[E01 水泵]设备的“08:00-17:30”时段的\r\n从 3月1 日到 3月10 的运行计划?"),
        MsgAnswer::Yes);
    messages.expect(QStringLiteral("删除完成"));
    testsupport::click(w, "Command3");
    EXPECT_EQ(rowsOf(plans), QStringList({"2|20|28|1", "3|3|9|2", "4|1|9|2"}));
    EXPECT_TRUE(picturedColumns(3, 2).isEmpty());
    EXPECT_EQ(picturedColumns(3, 0), Columns(2, 20, 28));
    EXPECT_FALSE(enabled(w, "Command3"));
    // A slot without 计划内容 deletes as well; the row keeps its texts.
    clickDayCell(4, Column(3, 4));
    messages.expect(
        QStringLiteral("是否要删除\r\n[E01 水泵]设备的“22:00-次日00:00”时段的\r\n从 3月3 日到 3月9 的运行计划?"),
        MsgAnswer::Yes);
    messages.expect(QStringLiteral("删除完成"));
    testsupport::click(w, "Command3");
    EXPECT_EQ(rowsOf(plans), QStringList({"2|20|28|1", "4|1|9|2"}));
    EXPECT_EQ(calendar()->textMatrix(4, 3), "22:00-次日00:00");
}

TEST_F(PlanCalendarTest, ARunAlreadyGoneIsReportedAndKeepsItsPictures) {
    openWithDepartment();
    clickDayCell(3, Column(2, 25));
    EXPECT_EQ(picturedColumns(3, 2), Columns(2, 20, 28));
    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM 设备运行计划 WHERE 月份 = 2")).ok());
    messages.expect(
        QStringLiteral("是否要删除\r\n[E01 水泵]设备的“08:00-17:30”时段的\r\n从 2月20 日到 2月28 的运行计划?"),
        MsgAnswer::Yes);
    messages.expect(QStringLiteral("该运行计划已被删除，无法删除本记录\r\n请重新刷新运行计划！"));
    testsupport::click(w, "Command3");
    EXPECT_EQ(picturedColumns(3, 2), Columns(2, 20, 28));
    // No answers No: nothing happens.
    messages.expectPrefix(QStringLiteral("是否要删除"), MsgAnswer::No);
    testsupport::click(w, "Command3");
    EXPECT_EQ(rowsOf(plans).size(), 4);
}

}  // namespace
}  // namespace operation_test
