/*
 * Checks how a new repair order gets its number and serial, and that its row is saved with them.
 * Each case builds a database of its own, asks NextSerialNumber for an order with some field
 * values and compares both the returned result and the stored row. A hook on the claim lets a test
 * take the chosen number first, which shows that the next one is then tried.
 */
#include <gtest/gtest.h>

#include <utility>

#include "db/claim.h"
#include "db/query.h"
#include "repair/order_numbering.h"
#include "support/test_database.h"

namespace {

using testsupport::TestDatabase;

// `count` orders numbered 1.. with their serials.
QString ordersUpTo(int count) {
    // arg() replaces only the lowest-numbered marker, %1, so the %08d meant for SQL's printf
    // survives. A count of 2 inserts 00000001 with serial 1 and 00000002 with serial 2. The count
    // must be at least 1, as the first row is inserted regardless.
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "INSERT INTO PG派工单 (编号, 流水号) SELECT printf('%08d', i), i FROM n;")
        .arg(count);
}

TEST(OrderNumbering, TakesTheNextFreeNumber) {
    const struct {
        const char* name;
        QString fixture;
        const char* number;
        qint64 serial;
    } cases[] = {
        {"empty table", QString(), "00000001", 1},
        // A row left over without its serial is stepped past.
        {"stray 00000042", ordersUpTo(41) + "INSERT INTO PG派工单 (编号) VALUES ('00000042');", "00000043", 43},
        {"beyond eight digits", "INSERT INTO PG派工单 (编号, 流水号) VALUES ('99999999', 99999999);", "100000000",
         100000000},
    };
    for (const auto& c : cases) {
        // Built inside the loop, so no case sees the rows of another.
        TestDatabase database(c.fixture);
        const db::Result<repair::NumberedOrder> order = repair::NextSerialNumber(
            {{"报修人", "张三"}, {"报修时间", QDateTime({2024, 3, 1}, {9, 30})}});
        ASSERT_TRUE(order.ok()) << c.name << ": " << order.error().description.toStdString();
        EXPECT_EQ(order->number, c.number) << c.name;
        EXPECT_EQ(order->serial, c.serial) << c.name;
        // Reading the row back by the returned ID shows that number, serial and the caller's
        // fields all landed in the same row.
        const db::Record row = *db::firstRow("SELECT 编号, 流水号, 报修人, 报修时间 FROM PG派工单 WHERE ID = ?",
                                             {order->id});
        EXPECT_EQ(row.text("编号"), c.number) << c.name;
        EXPECT_EQ(row.toInt(1), c.serial) << c.name;
        EXPECT_EQ(row.text("报修人"), "张三") << c.name;
        EXPECT_EQ(row.text("报修时间"), "2024-03-01 09:30:00") << c.name;
    }
}

TEST(OrderNumbering, ANumberTakenBeforeTheInsertGivesTheNextOne) {
    TestDatabase database(ordersUpTo(1));
    // Another workstation saves the number just chosen, without a serial, once.
    bool raced = false;
    db::ClaimHook hook([&](const db::CodeRow& row) {
        // exchange returns the old value, so only the first call inserts. Order 1 exists, 00000002
        // is chosen and taken here, and the second try gets 00000003. Without the flag each new
        // choice would be taken as well.
        if (!std::exchange(raced, true)) {
            ASSERT_TRUE(db::execute("INSERT INTO PG派工单 (编号, 报修人) VALUES (?, N'他人')", {row.code}).ok());
        }
    });
    const db::Result<repair::NumberedOrder> order = repair::NextSerialNumber({{"报修人", "我"}});
    ASSERT_TRUE(order.ok()) << order.error().description.toStdString();
    EXPECT_EQ(order->number, "00000003");
    EXPECT_EQ(order->serial, 3);
    QStringList rows;
    Q_UNUSED(db::forEach("SELECT 编号, 报修人 FROM PG派工单 ORDER BY 编号", {},
                         [&](const db::Rows& r) { rows << r.text(0) + "|" + r.text(1); }));
    EXPECT_EQ(rows, QStringList({"00000001|", "00000002|他人", "00000003|我"}));
}

TEST(OrderNumbering, TakenMessageNamesTheOrder) {
    EXPECT_EQ(repair::OrderTakenMessage("00000007"), "任务单【00000007】已被他人处理，本次操作未保存！");
}

}  // namespace
