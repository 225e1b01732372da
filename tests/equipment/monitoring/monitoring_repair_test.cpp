// 设备监控: internal repair orders from a fault light of today's current or
// previous hour.
#include <gtest/gtest.h>

#include <QFrame>

#include "db/query.h"
#include "monitoring_fixture.h"
#include "platform/msg_box.h"

namespace {

using equipment_test::BoardTest;
using equipment_test::DayRow;
using equipment_test::kPressureRow;
using equipment_test::kSoundRow;
using testsupport::click;
using testsupport::rowsOf;

// Pads to 24 characters so the text can be compared directly with what stored() and lights()
// return. Hours("00000000222") has 11 states for hours 00 to 10, then 13 dots for hours with no
// state.
QString Hours(const QString& first) { return first + QString(24 - first.size(), QLatin1Char('.')); }

// The column order here is the order of the |-separated fields in the expected order row.
const QString kOrderColumns = QStringLiteral(
    "SELECT 编号, 流水号, 部门编号, 部门名称, 管理处, 报修人, 地址, 报修部位, 报修内容, 报修时间, 报修来源"
    " FROM PG派工单 ORDER BY 流水号");

// Item 1 (水泵 压力) has faults in hours 08 to 10, item 2 (水泵 声音) runs normally.
class Repair : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The eleventh character is hour 10, the current one at 10:20:30. A failed insert is fatal
        // in SetUp, so the test body is then skipped.
        ASSERT_TRUE(db::execute(DayRow(1, "2026-03-18", Hours("00000000222"))));
        ASSERT_TRUE(db::execute(DayRow(2, "2026-03-18", Hours("00000000011"))));
    }
    QFrame* panel() const { return child<QFrame>(w, "Frame3"); }
    QString box(int i) const {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid during the lookup.
        return child<QLineEdit>(w, QStringLiteral("Text6(%1)").arg(i).toUtf8().constData())->text();
    }
    // Replaces what the panel filled in; an empty `text` leaves the box blank.
    void retype(int i, const QString& text) {
        auto* edit = child<QLineEdit>(w, QStringLiteral("Text6(%1)").arg(i).toUtf8().constData());
        edit->clear();
        testsupport::typeText(edit, text);
    }
    // Clicks the fault of `row` in `col` and opens the repair panel.
    void openPanel(int row = kPressureRow, int col = 12) {
        // Needs load() first, since `w` is null until then. Grid columns are hour + 2, so the
        // default column 12 is hour 10.
        click(w, "MSFlexGrid1", row, col);
        ASSERT_TRUE(button(w, "Command2")->isEnabled());
        click(w, "Command2");
        ASSERT_TRUE(panel()->isVisible());
    }
};

TEST_F(Repair, RepairIsOfferedForAFaultLightOfTodaysCurrentOrPreviousHourOnly) {
    struct Case {
        int row;
        // Column 12 is hour 10, 11 is hour 09 and 10 is hour 08, a fault too but too old. Column 1
        // lies before the hours.
        int col;
        bool pastDay;
        bool enabled;
    } cases[] = {{kPressureRow, 12, false, true}, {kPressureRow, 11, false, true}, {kPressureRow, 10, false, false},
                 {kSoundRow, 12, false, false},   {kPressureRow, 1, false, false}, {kPressureRow, 12, true, false}};
    // Yesterday has the same faults, so the past case is refused for its day and not for want of a
    // fault light.
    ASSERT_TRUE(db::execute(DayRow(1, "2026-03-17", Hours("00000000222"))));
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << (c.pastDay ? " past" : ""));
        setDay(c.pastDay ? QDate(2026, 3, 17) : QDate(2026, 3, 18));
        click(w, "MSFlexGrid1", kSoundRow, 12);  // a cell that offers nothing first
        click(w, "MSFlexGrid1", c.row, c.col);
        EXPECT_EQ(button(w, "Command2")->isEnabled(), c.enabled);
    }
}

TEST_F(Repair, ThePanelAsksForThePartFirstThenForTheContentAndWritesNothingBefore) {
    load();
    openPanel();
    EXPECT_EQ(box(0), "泵房");
    EXPECT_EQ(box(1), "水泵");
    EXPECT_EQ(box(2), "2026-03-18 10:20:30");
    // The part starts as the equipment name, so it has to be emptied to get the first message.
    EXPECT_EQ(box(3), "水泵");
    EXPECT_EQ(box(4), "");
    // Part and content are now both empty, so the single message shows which one is checked first.
    retype(3, "");
    messages.expect("请输入部位");
    click(w, "Command5");
    EXPECT_TRUE(messages.done());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().at(0).icon, platform::MsgIcon::None);
    retype(3, "叶轮");
    messages.expect("请输入报修内容");
    click(w, "Command5");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单"), QStringList{"0"});
    EXPECT_TRUE(panel()->isVisible());
    click(w, "Command6");
    EXPECT_FALSE(panel()->isVisible());
    // Cancelling leaves hour 10 at 2; opening the panel alone marks nothing.
    EXPECT_EQ(stored(1), QStringList{Hours("00000000222")});
}

TEST_F(Repair, AnOrderIsAddedAndTheHourMarkedUnderRepair) {
    load();
    openPanel();
    // The emptied place is stored as an empty text, while 管理处 is Null: the expected row has
    // nothing between its bars for one and <null> for the other.
    retype(0, "");
    retype(4, "压力过低");
    click(w, "Command5");
    EXPECT_EQ(rowsOf(kOrderColumns), QStringList({"00000001|1|D1|工程部|<null>|张伟||水泵|压力过低|2026-03-18 "
                                                  "10:20:30|内部报修"}));
    // Just hour 10 goes from 2 to 3; the faults of 08 and 09 stay open for orders of their own.
    EXPECT_EQ(equipment_test::BoardTest::stored(1), QStringList{Hours("00000000223")});
    EXPECT_EQ(lights(kPressureRow), Hours("00000000223"));
    EXPECT_FALSE(button(w, "Command2")->isEnabled());
    EXPECT_FALSE(panel()->isVisible());

    // 报修内容 stays for the next order; a reload shows the stored code.
    testsupport::choose(w, "Combo1", "D1 工程部");
    EXPECT_EQ(lights(kPressureRow), Hours("00000000223"));
    openPanel(kPressureRow, 11);
    EXPECT_EQ(box(4), "压力过低");
}

// The board's order takes neither the equipment name nor the time shown:
// those boxes take no typing, so nothing typed is dropped.
TEST_F(Repair, TheBoxesTheOrderDoesNotStoreTakeNoTyping) {
    load();
    openPanel();
    for (const char* shownOnly : {"Text6(1)", "Text6(2)"})
        testsupport::retype(panel(), shownOnly, "2026-03-01 08:00:00");
    EXPECT_EQ(box(1), "水泵");
    EXPECT_EQ(box(2), "2026-03-18 10:20:30");
    retype(4, "压力过低");
    click(w, "Command5");
    EXPECT_EQ(rowsOf("SELECT 报修时间 FROM PG派工单"), QStringList{"2026-03-18 10:20:30"});
}

TEST_F(Repair, AnOrderForAnItemWhoseDayRowWasDeletedMeanwhileIsNotRaised) {
    load();
    openPanel();
    retype(4, "压力过低");
    // Deleted behind the open panel, so the board still shows a fault whose row is gone. Neither
    // an order nor a changed light may result.
    ASSERT_TRUE(db::execute("DELETE FROM 设备监控表 WHERE 项目ID = 1"));
    messages.expect("该监控记录已被他人删除，本次操作未保存！");
    click(w, "Command5");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单"), QStringList{"0"});
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(lights(kPressureRow), Hours("00000000222"));
}

TEST_F(Repair, ATakenNumberIsSkipped) {
    // Counting on from 流水号 1 alone would give 2, but 00000002 is taken by a row whose 流水号 is Null.
    // The new order therefore gets 3 in both columns.
    ASSERT_TRUE(db::execute("INSERT INTO PG派工单 (编号, 流水号) VALUES ('00000001', 1), ('00000002', NULL)"));
    load();
    openPanel();
    retype(4, "异响");
    click(w, "Command5");
    EXPECT_EQ(rowsOf("SELECT 编号, 流水号 FROM PG派工单 WHERE 报修来源 = N'内部报修'"), QStringList{"00000003|3"});
}

TEST_F(Repair, TheOrderAndItsHourStayWithTheCellThePanelWasOpenedFor) {
    load();
    openPanel(kPressureRow, 11);
    // Moves the selection while the panel is open; the order must still mark hour 09 of item 1,
    // the middle 2 of 222.
    click(w, "MSFlexGrid1", kSoundRow, 12);
    retype(4, "压力过低");
    click(w, "Command5");
    EXPECT_EQ(stored(1), QStringList{Hours("00000000232")});
    EXPECT_EQ(stored(2), QStringList{Hours("00000000011")});
    EXPECT_EQ(lights(kPressureRow), Hours("00000000232"));
    EXPECT_EQ(lights(kSoundRow), Hours("00000000011"));
}

TEST_F(Repair, QuotesSemicolonsAndChineseTextAreStoredUnchanged) {
    load();
    openPanel();
    const QString odd = QStringLiteral("O'Neil; DROP TABLE 设备 -- 泵房\"");
    // The digit added to each text tells the three boxes apart, so swapped columns would show.
    for (int i : {0, 3, 4})
        retype(i, odd + QString::number(i));
    click(w, "Command5");
    EXPECT_EQ(rowsOf("SELECT 地址, 报修部位, 报修内容 FROM PG派工单"),
              QStringList{odd + "0|" + odd + "3|" + odd + "4"});
    // Still the fixture's four devices: the typed statement was stored as text and not run.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备"), QStringList{"4"});
}

TEST_F(Repair, BlanksAroundTheTextsAreKept) {
    load();
    openPanel();
    retype(4, "  漏水  ");
    click(w, "Command5");
    EXPECT_EQ(rowsOf("SELECT 报修内容 FROM PG派工单"), QStringList{"  漏水  "});
}

}  // namespace
