// Order numbers, the generation from the month's plan lines, the writes that
// expect an order's state, and the sheet's rules.
#include <gtest/gtest.h>

#include "db/query.h"
#include "equipment/orders/order_rules.h"
#include "equipment/orders/order_store.h"
#include "order_fixture.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"

namespace orders_test {
namespace {

using app::WriteOutcome;
using testsupport::rowsOf;

// Runs the store functions straight against a test database, with no window. Each test puts in the
// rows it needs itself, so the numbering test starts from an empty order table while the
// generation tests first load the shared plan lines.
class OrderRecordsTest : public ::testing::Test {
protected:
    testsupport::TestDatabase database;
    testsupport::FixedClock clock{QStringLiteral("2026-03-18 10:00:00")};
};

// The preview only reads: it gives the highest serial plus one and doesn't look whether that
// number is in use. The insert does look, so the number stored can be later than the one
// previewed.
TEST_F(OrderRecordsTest, NumbersTakeTheHighestSerialAndStepPastTakenOnes) {
    EXPECT_EQ(*equipment::PreviewOrderNumber(), "WBD000001");
    const db::Result<equipment::StoredOrder> first = equipment::InsertHandMadeOrder("D1", "2026年3月",
                                                                                    {QVariant(), "", "", "", ""});
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->number, "WBD000001");

    // Highest 41, 42 typed by hand under another serial: preview 42, stored 43.
    database.run(
        "INSERT INTO 设备维保单 (维保单编号, Serial_number, 部门, 年月) VALUES ('WBD000041', 41, 'D1', '2026年3月'),"
        " ('WBD000042', 7, 'D1', '2026年3月')");
    EXPECT_EQ(*equipment::PreviewOrderNumber(), "WBD000042");
    const db::Result<equipment::StoredOrder> stepped = equipment::InsertHandMadeOrder("D1", "2026年3月",
                                                                                      {QVariant(), "", "", "", ""});
    ASSERT_TRUE(stepped.ok());
    EXPECT_EQ(stepped->number, "WBD000043");
    EXPECT_EQ(stepped->serial, 43);
    // The row is read back by its ID because the returned serial must be the one stored; the next
    // number is counted from that column.
    EXPECT_EQ(rowsOf("SELECT Serial_number FROM 设备维保单 WHERE ID = ?", {stepped->id}), QStringList({"43"}));

    // 999999 + 1 has seven digits. Six is the least width of the number, so it grows instead of
    // being cut or starting over.
    database.run("UPDATE 设备维保单 SET Serial_number = 999999 WHERE 维保单编号 = 'WBD000041'");
    EXPECT_EQ(*equipment::PreviewOrderNumber(), "WBD1000000");
}

TEST_F(OrderRecordsTest, GenerationMakesOneOrderPerUnflaggedMonthlyLineOfEveryDepartment) {
    database.run(kOrderFixture);
    const db::Result<int> made = equipment::GenerateOrders("2026年3月");
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(*made, 2);
    EXPECT_EQ(rowsOf("SELECT 维保单编号, Serial_number, 部门, 年月, 维保计划编号, 维保ID, 设备, 设备名称, 维保内容,"
                     " coalesce(维保人, 'Null'), coalesce(维保日期, 'Null'), coalesce(派单日期, 'Null')"
                     " FROM 设备维保单 ORDER BY ID"),
              QStringList({"WBD000001|1|D1|2026年3月|YHJHD1202603000001|11|E1|冷却水泵|轴承加油|Null|Null|Null",
                           "WBD000002|2|D2|2026年3月|YHJHD2202603000002|14|F1|生活水泵|水泵检修\r\n换盘根|Null|Null|"
                           "Null"}));
    EXPECT_EQ(rowsOf("SELECT ID, coalesce(维保单, 'Null') FROM 设备年度养护计划详细 ORDER BY ID"),
              QStringList({"11|1", "12|1", "13|Null", "14|1", "15|Null"}));

    // Twice adds nothing; after a void the line gets a new order with a new number.
    EXPECT_EQ(*equipment::GenerateOrders("2026年3月"), 0);
    // Voiding sets the line's flag back to 0, and 0 counts as unflagged just as NULL does. The
    // voided row stays in the table, so its serial still counts: with 1 and 2 used, the
    // replacement gets 3.
    EXPECT_EQ(*equipment::VoidOrder("WBD000001", QDate(2026, 3, 18)), app::WriteOutcome::Written);
    EXPECT_EQ(rowsOf("SELECT 维保单 FROM 设备年度养护计划详细 WHERE ID = 11"), QStringList({"0"}));
    EXPECT_EQ(*equipment::GenerateOrders("2026年3月"), 1);
    EXPECT_EQ(rowsOf("SELECT 维保单编号 FROM 设备维保单 WHERE 维保ID = 11 AND 作废日期 IS NULL"),
              QStringList({"WBD000003"}));
}

// 32767 is the largest signed 16-bit value. The next serial, 32768, is free, but its number is
// held by a row with serial 5, so the two new orders get 32769 and 32770.
TEST_F(OrderRecordsTest, GenerationNumbersPastSixteenBitsAndPastTakenNumbers) {
    database.run(kOrderFixture);
    database.run(
        "INSERT INTO 设备维保单 (维保单编号, Serial_number, 部门, 年月) VALUES ('WBD032767', 32767, 'D9', 'x'),"
        " ('WBD032768', 5, 'D9', 'x')");
    ASSERT_EQ(*equipment::GenerateOrders("2026年3月"), 2);
    EXPECT_EQ(rowsOf("SELECT 维保单编号, Serial_number FROM 设备维保单 WHERE 部门 <> 'D9' ORDER BY ID"),
              QStringList({"WBD032769|32769", "WBD032770|32770"}));
}

// The same border with no number in the way: the first new order must take 32768 itself.
TEST_F(OrderRecordsTest, GenerationAfter32767GivesTheNextSerial) {
    database.run(kOrderFixture);
    database.run(
        "INSERT INTO 设备维保单 (维保单编号, Serial_number, 部门, 年月) VALUES ('WBD032767', 32767, 'D9', 'x')");
    ASSERT_EQ(*equipment::GenerateOrders("2026年3月"), 2);
    EXPECT_EQ(rowsOf("SELECT min(维保单编号) FROM 设备维保单 WHERE 部门 <> 'D9'"), QStringList({"WBD032768"}));
}

TEST_F(OrderRecordsTest, AGenerationThatFailsPartWayLeavesNothing) {
    database.run(kOrderFixture);
    // The second order's insert fails.
    database.run(
        "CREATE TRIGGER refuse BEFORE INSERT ON 设备维保单 WHEN NEW.部门 = 'D2'"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // In SQLite, RAISE(ABORT) undoes only the failing insert. The first order and the flags set
    // before it vanish only if the generation rolls back its whole transaction.
    EXPECT_FALSE(equipment::GenerateOrders("2026年3月").ok());
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备维保单"), QStringList({"0"}));
    EXPECT_EQ(rowsOf("SELECT ID FROM 设备年度养护计划详细 WHERE 维保单 = 1"), QStringList({"12"}));
}

TEST_F(OrderRecordsTest, ALineWhoseFlagDoesNotTakeGetsNoOrder) {
    database.run(kOrderFixture);
    // Line 14's flag changes nothing, as when another user flagged it first.
    database.run(
        "CREATE TRIGGER taken BEFORE UPDATE OF 维保单 ON 设备年度养护计划详细 WHEN NEW.ID = 14"
        " BEGIN SELECT RAISE(IGNORE); END");
    ASSERT_EQ(*equipment::GenerateOrders("2026年3月"), 1);
    EXPECT_EQ(rowsOf("SELECT 维保单编号, 维保ID FROM 设备维保单"), QStringList({"WBD000001|11"}));
    EXPECT_EQ(rowsOf("SELECT ID FROM 设备年度养护计划详细 WHERE 维保单 = 1 ORDER BY ID"), QStringList({"11", "12"}));
}

TEST_F(OrderRecordsTest, ALineThatLostItsEquipmentOnceFlaggedIsReleased) {
    database.run(kOrderFixture);
    database.run(
        "CREATE TRIGGER scrapped AFTER UPDATE OF 维保单 ON 设备年度养护计划详细 WHEN NEW.ID = 14 AND NEW.维保单 = 1"
        " BEGIN DELETE FROM 设备 WHERE 编号 = 'F1'; END");
    ASSERT_EQ(*equipment::GenerateOrders("2026年3月"), 1);
    EXPECT_EQ(rowsOf("SELECT 维保单编号, 维保ID FROM 设备维保单"), QStringList({"WBD000001|11"}));
    // The flag began as NULL, so a 0 here shows that it was set and then taken back.
    EXPECT_EQ(rowsOf("SELECT 维保单 FROM 设备年度养护计划详细 WHERE ID = 14"), QStringList({"0"}));
}

// The four seeded orders are created, dispatched, closed and voided, in the order of their
// numbers. A write that meets another state returns Taken, which is an outcome and not a database
// error.
TEST_F(OrderRecordsTest, WritesStateTheOrdersStateAndReportTakenOtherwise) {
    database.run(OrderRow(1) + OrderRow(2, "'2026-03-10 00:00:00'") +
                 OrderRow(3, "'2026-03-10 00:00:00'", "'2026-03-12 00:00:00'") +
                 OrderRow(4, "NULL", "NULL", "'2026-03-11 00:00:00'"));
    const equipment::OrderEntry entry{QDate(2026, 3, 20), "王五", "E1", "冷却水泵", "内容"};
    const equipment::OrderClosing closing{"完成", QDate(2026, 3, 18), "甲", "乙", "丙", QDate(2026, 3, 18)};
    struct Case {
        const char* number;
        app::WriteOutcome save, voiding, dispatch, close;
    };
    const Case cases[] = {
        {"WBD000002", app::WriteOutcome::Taken, app::WriteOutcome::Taken, app::WriteOutcome::Taken,
         app::WriteOutcome::Written},
        {"WBD000003", app::WriteOutcome::Taken, app::WriteOutcome::Taken, app::WriteOutcome::Taken,
         app::WriteOutcome::Taken},
        {"WBD000004", app::WriteOutcome::Taken, app::WriteOutcome::Taken, app::WriteOutcome::Taken,
         app::WriteOutcome::Taken},
    };
    // Closing comes last because it is the one write that succeeds here: it turns WBD000002 into a
    // closed order, and the three calls before it must meet it still dispatched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(*equipment::SaveOrder(c.number, entry), c.save);
        EXPECT_EQ(*equipment::VoidOrder(c.number, QDate(2026, 3, 18)), c.voiding);
        EXPECT_EQ(*equipment::DispatchOrder(c.number, "李四", QDate(2026, 3, 18)), c.dispatch);
        EXPECT_EQ(*equipment::CloseOrder(c.number, closing), c.close);
    }
    // A created order: saved, dispatched, closed in turn.
    EXPECT_EQ(*equipment::SaveOrder("WBD000001", entry), app::WriteOutcome::Written);
    // An order can't skip the dispatch. The refused closing leaves it as created, so the dispatch
    // that follows still succeeds.
    EXPECT_EQ(*equipment::CloseOrder("WBD000001", closing), app::WriteOutcome::Taken);
    EXPECT_EQ(*equipment::DispatchOrder("WBD000001", "李四", QDate(2026, 3, 18)), app::WriteOutcome::Written);
    EXPECT_EQ(*equipment::SaveOrder("WBD000001", entry), app::WriteOutcome::Taken);
    EXPECT_EQ(rowsOf("SELECT 维保日期, 维保人, 派单人, 派单日期 FROM 设备维保单 WHERE 维保单编号 = 'WBD000001'"),
              QStringList({"2026-03-20 00:00:00|王五|李四|2026-03-18 00:00:00"}));
}

// The rule works on the day texts and the voided flag alone, an empty text meaning that the step
// hasn't been taken. A closing day outweighs the dispatch day beside it.
TEST(OrderRulesTest, TheSheetOpensTheBoxesAndButtonsOfTheOrdersState) {
    using equipment::SheetState;
    struct Case {
        QString closeDay, dispatchDay;
        bool voided;
        SheetState state;
        QList<int> open;
        bool saveVoidDispatch, close;
        int preset;
    };
    // The boxes open in the created and the dispatched state don't overlap, so dispatching locks
    // the order's own entries. The preset is one of the open boxes, or -1 where none is open.
    const Case cases[] = {
        {"2026-03-12", "2026-03-10", false, SheetState::Closed, {}, false, false, -1},
        {"", "2026-03-10", false, SheetState::Dispatched, {6, 7, 8, 9, 12, 13}, false, true, 12},
        {"", "", false, SheetState::Created, {0, 2, 3, 5, 10, 11}, true, false, 10},
        {"", "", true, SheetState::Voided, {}, false, false, -1},
    };
    for (const Case& c : cases) {
        const equipment::SheetRule rule = equipment::OrderSheetEditRule(c.closeDay, c.dispatchDay, c.voided);
        EXPECT_EQ(rule.state, c.state);
        QList<int> open;
        for (int i = 0; i < equipment::kSheetBoxCount; ++i)
            if (rule.editable[size_t(i)])
                open << i;
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(rule.saveVoidDispatch, c.saveVoidDispatch);
        EXPECT_EQ(rule.close, c.close);
        EXPECT_EQ(rule.preset, c.preset);
    }
}

TEST(OrderRulesTest, MonthsEndByTheLeapYearRule) {
    struct Case {
        QDate day;
        int last;
    };
    // Century years decide the rule: 2100 divides by 100 but not by 400 and keeps 28 days, while
    // 2000 divides by 400 and has 29.
    for (const Case& c : {Case{{2024, 2, 10}, 29}, Case{{2023, 2, 1}, 28}, Case{{2100, 2, 28}, 28},
                          Case{{2000, 2, 3}, 29}, Case{{2026, 4, 30}, 30}, Case{{2026, 12, 5}, 31}})
        EXPECT_EQ(equipment::LastOfMonth(c.day).day(), c.last) << c.day.toString().toStdString();
}

}  // namespace
}  // namespace orders_test
