// The count chart's statement against the database: its counts read the
// index on the chart's columns alone, never the orders' rows.
#include <gtest/gtest.h>

#include <vector>

#include "repair/statistics/count_query.h"
#include "support/query_plan.h"
#include "support/test_database.h"

namespace {

// Office codes and the March 2026 range must agree with the orders the tests insert, since
// anything outside them is not counted. The order of the two categories matters too: the first
// test reads 水电 at column 14 and 土建 at column 15.
repair::CountFilters EveryStatus() {
    repair::CountFilters f;
    f.days = db::daysRange(QDate(2026, 3, 1), QDate(2026, 3, 31));
    f.offices = QStringList{"01", "02"};
    f.statuses.fill(true);
    f.source = f.part = f.manner = f.slot = QStringLiteral("全部");
    f.categories = {{"1", "水电"}, {"2", "土建"}};
    return f;
}

TEST(CountQuery, EveryStatusAndCategoryIsCountedFromTheIndexAlone) {
    testsupport::TestDatabase db(QStringLiteral(
        "INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '碧水湾');"
        "INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期, 是否销单, 报修类别编号, 报修部位) VALUES"
        " ('a', '01', '2026-03-02 08:00:00', '2026-03-02 09:00:00', 1, '1', '2 厨房'),"
        " ('b', '01', '2026-03-03 08:00:00', NULL, 0, '2', NULL),"
        " ('c', '02', '2026-04-01 08:00:00', NULL, 0, '1', NULL);"));
    const repair::CountFilters filters = EveryStatus();
    // The plan is taken for the same filters that are loaded below. COVERING in SQLite's plan text
    // means the index alone supplies every column read, so a statement that starts to need a
    // column the index lacks loses that word and fails here.
    const QString plan = testsupport::queryPlan(db, repair::OfficeCountStatementOf(filters).statement);
    EXPECT_TRUE(
        plan.contains("SEARCH PG派工单 USING COVERING INDEX ix_PG派工单_计数 (管理处=? AND 报修时间>? AND "
                      "报修时间<?)"))
        << plan.toStdString();

    const db::Result<QList<repair::OfficeCounts>> rows = repair::LoadOfficeCountRows(filters);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 2);
    const QList<std::optional<qint64>>& first = rows->at(0).counts;
    using repair::CountStatus;
    // Counts start at list column 2, so column 13 is first[11]. A missing value is read as 0 here,
    // so these checks do not tell "no value" from zero.
    const auto count = [&](int column) { return first[column - 2].value_or(0); };
    EXPECT_EQ(count(repair::StatusColumn(CountStatus::已派工)), 1);
    EXPECT_EQ(count(repair::StatusColumn(CountStatus::未派工)), 1);
    EXPECT_EQ(count(repair::StatusColumn(CountStatus::已销单)), 1);
    // The statuses overlap: order a is dispatched, closed and not voided at once, while b is
    // undispatched and not voided. That makes 2 here, although the three counts above are 1 each.
    EXPECT_EQ(count(repair::StatusColumn(CountStatus::未作废)), 2);
    EXPECT_EQ(count(13), 1);  // 报修部位: the orders that name a part
    // a is category 1 and b is category 2. Order c is also category 1, but belongs to office 02
    // and to April, so it must not raise this count to 2.
    EXPECT_EQ(count(14), 1);  // the two categories
    EXPECT_EQ(count(15), 1);
    // The other office's order is outside the days.
    for (const std::optional<qint64>& n : rows->at(1).counts)
        EXPECT_FALSE(n.has_value());
}

TEST(CountQuery, VoidedAndNotDispatchedCountWhatTheirConditionsSayWithNullsAndAloneTicked) {
    // Voided by its cancel time, by its contact sheet or by both; Null and
    // other sheet results; dispatched or not.
    testsupport::TestDatabase db(QStringLiteral(
        "INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '碧水湾');"
        "INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期, 撤消时间, 联系单处理结果) VALUES"
        " ('p1', '01', '2026-03-02 08:00:00', '2026-03-02 09:00:00', NULL, NULL),"
        " ('p2', '01', '2026-03-02 08:00:00', NULL, NULL, NULL),"
        " ('p3', '01', '2026-03-02 08:00:00', '2026-03-02 09:00:00', '2026-03-03 09:00:00', NULL),"
        " ('p4', '01', '2026-03-02 08:00:00', NULL, NULL, '作废'),"
        " ('p5', '01', '2026-03-02 08:00:00', NULL, NULL, '完成'),"
        " ('p6', '01', '2026-03-02 08:00:00', '2026-03-02 09:00:00', '2026-03-03 09:00:00', '完成'),"
        " ('p7', '01', '2026-03-02 08:00:00', NULL, '2026-03-03 09:00:00', '作废');"));
    using repair::CountStatus;
    // An empty list keeps the ticks of EveryStatus. The second case ticks two statuses alone, so
    // their counts must come out right even when the statuses beside them are not asked for.
    const struct {
        const char* name;
        std::vector<CountStatus> ticked;
    } cases[] = {
        {"every status", {}},
        {"only the two differences", {CountStatus::未派工, CountStatus::已作废}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        repair::CountFilters filters = EveryStatus();
        if (!c.ticked.empty()) {
            filters.statuses.fill(false);
            for (const CountStatus status : c.ticked)
                filters.statuses[size_t(status)] = true;
        }
        const db::Result<QList<repair::OfficeCounts>> rows = repair::LoadOfficeCountRows(filters);
        ASSERT_TRUE(rows.ok());
        ASSERT_EQ(rows->size(), 2);
        const QList<std::optional<qint64>>& counts = rows->at(0).counts;
        // The optional is returned as it is, unlike in the first test, so that a status without a
        // value can be told from one that counted zero.
        const auto count = [&](CountStatus status) { return counts[repair::StatusColumn(status) - 2]; };
        // p4 and p7 have no dispatch date either, but they are voided, so the count is 2 and not
        // 4.
        EXPECT_EQ(count(CountStatus::未派工), 2);  // p2, p5
        // Three orders have a cancel time (p3, p6, p7) and two a voiding sheet (p4, p7). p7 has
        // both and must count once, giving 4 and not 5.
        EXPECT_EQ(count(CountStatus::已作废), 4);  // p3, p4, p6, p7
        if (c.ticked.empty()) {
            // p1, p3 and p6 have a dispatch date, but p3 and p6 are voided, which leaves p1. With
            // p2 and p5 undispatched this gives the 3 orders not voided, or 7 less the 4 voided.
            EXPECT_EQ(count(CountStatus::已派工), 1);
            EXPECT_EQ(count(CountStatus::未作废), 3);
        } else {
            // An unticked status yields no value rather than zero, and the ticked ones still sit
            // at their usual columns.
            EXPECT_FALSE(count(CountStatus::已派工).has_value());
            EXPECT_FALSE(count(CountStatus::未作废).has_value());
        }
        for (const std::optional<qint64>& n : rows->at(1).counts)
            EXPECT_FALSE(n.has_value());
    }
}

}  // namespace
