// The query lists' rules without a window: timeliness, source texts, row
// heights, periods, the key filter and the filter clauses.
#include "repair/query_lists/order_list_rules.h"

#include <gtest/gtest.h>

#include <QList>

#include "platform/beep.h"

namespace repair {
namespace {

QDateTime At(const char* text) { return QDateTime::fromString(QString::fromUtf8(text), "yyyy-MM-dd HH:mm:ss"); }
// The wall-clock time of a text; nothing for "".
WallTime W(const char* text) { return *text ? WallTimeOf(At(text)) : std::nullopt; }

TEST(Timeliness, VerdictsOfBothListsWithThirtyMinutes) {
    const qint64 now = *W("2026-03-18 10:20:30");
    const struct {
        const char* reported;
        const char* appointment;  // "" for none
        const char* arrival;
        const char* verdict;
    } cases[] = {
        // Arrived: against the appointment, else against the report.
        {"2026-03-18 08:00:00", "2026-03-18 09:00:00", "2026-03-18 08:40:00", "及时"},    // early arrival
        {"2026-03-18 08:00:00", "2026-03-18 09:00:00", "2026-03-18 09:25:00", "及时"},    // 25 minutes
        {"2026-03-18 08:00:00", "2026-03-18 09:00:00", "2026-03-18 09:30:59", "及时"},    // N: seconds do not count
        {"2026-03-18 08:00:00", "2026-03-18 09:00:59", "2026-03-18 09:31:00", "不及时"},  // N + 1 boundaries
        {"2026-03-18 08:00:00", "2026-03-18 09:00:00", "2026-03-18 10:40:00", "不及时"},  // 100 minutes
        {"2026-03-18 08:00:00", "", "2026-03-18 08:05:00", "及时"},
        {"2026-03-18 08:00:00", "", "2026-03-18 08:31:00", "不及时"},
        // Not arrived: against now.
        {"2026-03-18 08:00:00", "2026-03-18 11:00:00", "", "未到预约时间"},
        {"2026-03-18 08:00:00", "2026-03-18 10:10:30", "", "无修理记录"},  // 10 minutes past
        {"2026-03-18 08:00:00", "2026-03-18 10:00:30", "", "无修理记录"},  // 20 minutes past
        {"2026-03-18 08:00:00", "2026-03-18 09:35:30", "", "不及时"},      // 45 minutes past
        {"2026-03-18 10:00:00", "", "", "无修理记录"},
        {"2026-03-18 08:20:30", "", "", "不及时"},  // two hours without appointment
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimelinessVerdict(W(c.reported), W(c.appointment), W(c.arrival), now, 30),
                  QString::fromUtf8(c.verdict))
            << c.appointment << " / " << c.arrival;
    }
}

TEST(Timeliness, MinutesCountBoundariesAndTheBoxReadsItsLeadingNumber) {
    EXPECT_EQ(MinutesBetween(*W("2026-03-18 09:00:59"), *W("2026-03-18 09:01:00")), 1);
    EXPECT_EQ(MinutesBetween(*W("2026-03-18 09:01:00"), *W("2026-03-18 09:01:59")), 0);
    EXPECT_EQ(MinutesBetween(*W("2026-03-31 23:59:00"), *W("2026-04-01 00:01:00")), 2);
    EXPECT_EQ(MinutesBetween(*W("2026-03-18 10:00:00"), *W("2026-03-18 09:00:00")), -60);
    for (const auto& [text, minutes] : QList<std::pair<QString, double>>{
             {"30", 30}, {"", 0}, {".", 0}, {"-", 0}, {"1.5", 1.5}, {"-5", -5}, {"12-3", 12}})
        EXPECT_EQ(AllowedMinutes(text), minutes) << text.toStdString();
    // A box without a number allows no minute: arrival at the appointment only.
    const WallTime t = W("2026-03-18 09:00:00");
    EXPECT_EQ(TimelinessVerdict(t, t, t, *t, AllowedMinutes("")), "及时");
    EXPECT_EQ(TimelinessVerdict(t, t, *t + 60, *t, AllowedMinutes("-")), "不及时");
}

TEST(KeyNumFilter, PassesNumberKeysAndBeepsOnOthers) {
    QList<std::pair<int, int>> beeps;
    platform::SetBeepRecorder([&](int hz, int ms) { beeps.append({hz, ms}); });
    for (int key : {int('0'), int('9'), 8, int('.'), 13, int('-')})
        EXPECT_EQ(KeyNum(key, "30"), key);
    EXPECT_TRUE(beeps.isEmpty());
    for (int key : {int('a'), int(' '), int('+'), 0xFFFF})
        EXPECT_EQ(KeyNum(key, "30"), 0);
    platform::SetBeepRecorder({});
    EXPECT_EQ(beeps, (QList<std::pair<int, int>>(4, {600, 50})));
}

TEST(SourceText, MobileOrdersShowTheMessengerName) {
    EXPECT_EQ(OfficeSourceText(QVariant(), "电话", "小明"), "微信名 小明");
    EXPECT_EQ(OfficeSourceText(QVariant(), QVariant(), ""), "微信名 ");
    EXPECT_EQ(OfficeSourceText("业户报修", "电话", "小明"), "业户报修 电话");
    EXPECT_EQ(OfficeSourceText("内部报修", QVariant(), ""), "内部报修");
}

TEST(RowHeight, GrowsByWholeColumnWidths) {
    EXPECT_EQ(ContentRowHeight(2500, 1000, 300), 900);  // 2.5 columns: three header rows
    EXPECT_EQ(ContentRowHeight(2000, 1000, 300), 900);
    EXPECT_EQ(ContentRowHeight(1001, 1000, 300), 600);
    EXPECT_EQ(ContentRowHeight(1000, 1000, 300), std::nullopt);
    EXPECT_EQ(ContentRowHeight(500, 0, 300), std::nullopt);
}

TEST(Period, HalfOpenRangesOfMonthsAndDays) {
    const db::DateRange december = ListPeriod(true, QDate(2026, 12, 31), {}, {});
    EXPECT_EQ(december.from, At("2026-12-01 00:00:00"));
    EXPECT_EQ(december.until, At("2027-01-01 00:00:00"));
    const db::DateRange day = ListPeriod(false, QDate(2026, 12, 31), QDate(2026, 3, 5), QDate(2026, 3, 5));
    EXPECT_EQ(day.from, At("2026-03-05 00:00:00"));
    EXPECT_EQ(day.until, At("2026-03-06 00:00:00"));
    const db::DateRange backwards = ListPeriod(false, {}, QDate(2026, 3, 6), QDate(2026, 3, 5));
    EXPECT_GE(backwards.from, backwards.until);
}

TEST(FilterClauses, EachTickedBoxAddsItsBoundCondition) {
    const db::DateRange march{At("2026-03-01 00:00:00"), At("2026-04-01 00:00:00")};
    const auto clauses = [&](OrderListFilters f) {
        f.period = march;
        db::Statement s;
        AppendOrderFilters(s, f);
        return s;
    };
    const QString period = " AND PG派工单.报修时间 >= ? AND PG派工单.报修时间 < ?";
    db::Statement s = clauses({});
    EXPECT_EQ(s.sql, period);
    EXPECT_EQ(s.args, (QVariantList{march.from, march.until}));

    EXPECT_EQ(clauses({.source = kMobileSource}).sql, period + " AND PG派工单.报修来源 IS NULL");
    s = clauses({.source = "业户报修", .location = "O'Brien;楼顶"});
    EXPECT_EQ(s.sql, period + " AND PG派工单.报修来源 = ? AND PG派工单.报修部位 = ?");
    EXPECT_EQ(s.args.mid(2), (QVariantList{"业户报修", "O'Brien;楼顶"}));
    const struct {
        const char* state;
        const char* clause;
    } states[] = {
        {"报修中", " AND PG派工单.派工日期 IS NULL"},
        {"已派工", " AND PG派工单.派工日期 IS NOT NULL AND PG派工单.销单日期 IS NULL"},
        {"已消单", " AND PG派工单.销单日期 IS NOT NULL"},
        {"已回访", " AND PG派工单.是否回访 = 1"},
        {"未完成", " AND PG派工单.销单日期 IS NOT NULL AND coalesce(PG派工单.维修完成, 0) = 0"},
        {"其他", ""},
    };
    for (const auto& c : states)
        EXPECT_EQ(clauses({.state = QString::fromUtf8(c.state)}).sql, period + QString::fromUtf8(c.clause));
    EXPECT_EQ(clauses({.followUpsOnly = true}).sql, period + " AND PG派工单.跟随单编号 IS NOT NULL");
    s = clauses({.searchColumn = kSearchAddress, .searchText = "'; 泵"});
    EXPECT_EQ(s.sql, period + " AND PG派工单.地址 LIKE ?");
    EXPECT_EQ(s.args.last().toString(), "%'; 泵%");
    EXPECT_EQ(clauses({.searchColumn = kSearchWorkers, .searchText = "1004"}).sql,
              period + " AND PG派工单.维修人 LIKE ?");
    EXPECT_EQ(clauses({.searchColumn = "随便", .searchText = "x"}).sql, period);
}

}  // namespace
}  // namespace repair
