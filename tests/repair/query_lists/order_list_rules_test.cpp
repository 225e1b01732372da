// The query lists' rules without a window: timeliness, source texts, row
// heights, periods, the key filter and the filter clauses.
#include "repair/query_lists/order_list_rules.h"

#include <gtest/gtest.h>

#include <QList>

#include "platform/beep.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace repair {
namespace {

// Calls the rules behind the query lists directly with literal values, so a failure points at one
// rule and not at a window. Times are written as texts: At needs the full date and time with
// seconds, and W turns the result into wall-clock seconds, or into nothing for an empty text. The
// current time is passed in as an argument, which keeps the verdicts the same on every run. The
// filter clauses are the exception: they are appended to a real statement and run on a small test
// database.
QDateTime At(const char* text) { return QDateTime::fromString(QString::fromUtf8(text), "yyyy-MM-dd HH:mm:ss"); }
// The wall-clock time of a text; nothing for "".
WallTime W(const char* text) { return *text ? WallTimeOf(At(text)) : std::nullopt; }

TEST(Timeliness, VerdictsOfBothListsWithThirtyMinutes) {
    // Every "not arrived" case below is measured from this moment.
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
        // Minutes are compared with the allowed 30. Without an arrival, a coming appointment gives
        // 未到预约时间, up to 30 minutes past gives 无修理记录 and more gives 不及时: 10:00:30 to 10:20:30 is
        // 20, 09:35:30 is 45. Without an appointment the report time takes its place.
        EXPECT_EQ(TimelinessVerdict(W(c.reported), W(c.appointment), W(c.arrival), now, 30),
                  QString::fromUtf8(c.verdict))
            << c.appointment << " / " << c.arrival;
    }
}

// A minute counts when the clock passes a full minute: 09:00:59 to 09:01:00 is one second but
// gives 1, while the 59 seconds from 09:01:00 to 09:01:59 give 0.
TEST(Timeliness, MinutesCountBoundariesAndTheBoxReadsItsLeadingNumber) {
    EXPECT_EQ(MinutesBetween(*W("2026-03-18 09:00:59"), *W("2026-03-18 09:01:00")), 1);
    EXPECT_EQ(MinutesBetween(*W("2026-03-18 09:01:00"), *W("2026-03-18 09:01:59")), 0);
    EXPECT_EQ(MinutesBetween(*W("2026-03-31 23:59:00"), *W("2026-04-01 00:01:00")), 2);
    // An earlier second time gives a negative count, which is why an early arrival is within the
    // limit.
    EXPECT_EQ(MinutesBetween(*W("2026-03-18 10:00:00"), *W("2026-03-18 09:00:00")), -60);
    // Reading stops where the number ends, so "12-3" gives 12; a text without a leading number
    // gives 0. Fractions and a minus sign are kept.
    for (const auto& [text, minutes] : QList<std::pair<QString, double>>{
             {"30", 30}, {"", 0}, {".", 0}, {"-", 0}, {"1.5", 1.5}, {"-5", -5}, {"12-3", 12}})
        EXPECT_EQ(AllowedMinutes(text), minutes) << text.toStdString();
    // A box without a number allows no minute: arrival at the appointment only.
    const WallTime t = W("2026-03-18 09:00:00");
    // With 0 allowed, a difference of 0 is still timely; wall time is in seconds, so adding 60
    // makes it 1 minute and late.
    EXPECT_EQ(TimelinessVerdict(t, t, t, *t, AllowedMinutes("")), "及时");
    EXPECT_EQ(TimelinessVerdict(t, t, *t + 60, *t, AllowedMinutes("-")), "不及时");
}

TEST(KeyNumFilter, PassesNumberKeysAndBeepsOnOthers) {
    QList<std::pair<int, int>> beeps;
    platform::SetBeepRecorder([&](int hz, int ms) { beeps.append({hz, ms}); });
    // Besides digits, point and minus, the control keys 8 (backspace) and 13 (enter) must pass, or
    // the box could not be corrected or left by key.
    for (int key : {int('0'), int('9'), 8, int('.'), 13, int('-')})
        EXPECT_EQ(KeyNum(key, "30"), key);
    EXPECT_TRUE(beeps.isEmpty());
    // A result of 0 drops the key.
    for (int key : {int('a'), int(' '), int('+'), 0xFFFF})
        EXPECT_EQ(KeyNum(key, "30"), 0);
    // Removed before the test ends, because the recorder refers to the local list.
    platform::SetBeepRecorder({});
    // Four refused keys, four equal beeps: the list is built from a count and a value.
    EXPECT_EQ(beeps, (QList<std::pair<int, int>>(4, {600, 50})));
}

// A Null source marks a mobile order. Its method, here 电话, is then ignored, and an empty name
// still leaves the prefix with its blank. Other orders join source and method, with no trailing
// blank when the method is Null.
TEST(SourceText, MobileOrdersShowTheMessengerName) {
    EXPECT_EQ(OfficeSourceText(QVariant(), "电话", "小明"), "微信名 小明");
    EXPECT_EQ(OfficeSourceText(QVariant(), QVariant(), ""), "微信名 ");
    EXPECT_EQ(OfficeSourceText("业户报修", "电话", "小明"), "业户报修 电话");
    EXPECT_EQ(OfficeSourceText("内部报修", QVariant(), ""), "内部报修");
}

TEST(RowHeight, GrowsByWholeColumnWidths) {
    // The arguments are text width, column width and header row height. The whole columns in the
    // text plus one give the rows: 2500 / 1000 is 2, plus 1 is 3, times 300 is 900.
    EXPECT_EQ(ContentRowHeight(2500, 1000, 300), 900);  // 2.5 columns: three header rows
    // An exact multiple gets the extra row too: 2 + 1 rows.
    EXPECT_EQ(ContentRowHeight(2000, 1000, 300), 900);
    EXPECT_EQ(ContentRowHeight(1001, 1000, 300), 600);
    // A text that fits its column asks for no height of its own.
    EXPECT_EQ(ContentRowHeight(1000, 1000, 300), std::nullopt);
    // A column of width 0 must give no height either, as it cannot be divided by.
    EXPECT_EQ(ContentRowHeight(500, 0, 300), std::nullopt);
}

TEST(Period, HalfOpenRangesOfMonthsAndDays) {
    // In month mode only the first date counts and the two days may be empty; the end rolls over
    // into the next year.
    const db::DateRange december = ListPeriod(true, QDate(2026, 12, 31), {}, {});
    EXPECT_EQ(december.from, At("2026-12-01 00:00:00"));
    EXPECT_EQ(december.until, At("2027-01-01 00:00:00"));
    // In day mode the month date is ignored, and the end is the midnight after the last day.
    const db::DateRange day = ListPeriod(false, QDate(2026, 12, 31), QDate(2026, 3, 5), QDate(2026, 3, 5));
    EXPECT_EQ(day.from, At("2026-03-05 00:00:00"));
    EXPECT_EQ(day.until, At("2026-03-06 00:00:00"));
    const db::DateRange backwards = ListPeriod(false, {}, QDate(2026, 3, 6), QDate(2026, 3, 5));
    // Equal bounds are enough here: from is March 6th 00:00 and until is March 5th plus one day,
    // the same moment, so the range is empty.
    EXPECT_GE(backwards.from, backwards.until);
}

// One order per state in March, two just outside it.
const QString kFilterOrders = QStringLiteral(
    "INSERT INTO PG派工单 (ID, 编号, 报修来源, 报修部位, 报修时间, 派工日期, 销单日期, 维修完成, 是否回访, 跟随单编号,"
    " 地址, 维修人) VALUES"
    " (1, 'B1', '业户报修', '自用部位', '2026-03-01 00:00:00', NULL, NULL, 0, 0, NULL, '翠湖1栋', NULL),"
    " (2, 'B2', NULL, '公共部位', '2026-03-10 08:00:00', '2026-03-10 09:00:00', NULL, 0, 0, NULL,"
    " 'A座''; 泵房', '1004'),"
    " (3, 'B3', '业户报修', 'O''Brien;楼顶', '2026-03-11 08:00:00', '2026-03-11 09:00:00',"
    " '2026-03-12 09:00:00', 1, 0, 'B5', '翠湖2栋', '1003'),"
    " (4, 'B4', '内部报修', '自用部位', '2026-03-12 08:00:00', '2026-03-12 09:00:00', '2026-03-13 09:00:00',"
    " 0, 1, NULL, '翠湖3栋', '1003,1004'),"
    " (5, 'B5', '内部报修', '公共部位', '2026-03-31 23:59:59', '2026-04-01 08:00:00', '2026-04-02 09:00:00',"
    " NULL, 0, NULL, '翠湖4栋', NULL),"
    " (6, 'B6', '业户报修', '自用部位', '2026-04-01 00:00:00', NULL, NULL, 0, 0, NULL, '翠湖5栋', NULL),"
    " (7, 'B7', NULL, '公共部位', '2026-02-28 23:59:59', NULL, NULL, 0, 0, NULL, 'A座''; 泵房', '1004');");

TEST(FilterClauses, EachTickedBoxFindsItsOrders) {
    testsupport::TestDatabase database(kFilterOrders);
    // The edges are tested by B1 at exactly the start, B5 one second before the end, B6 at the end
    // itself and B7 one second before the start.
    const db::DateRange march{At("2026-03-01 00:00:00"), At("2026-04-01 00:00:00")};
    // The numbers of the orders the filters find.
    const auto found = [&](OrderListFilters f) {
        // The period is overwritten here, so each case below names only the filter it is about.
        f.period = march;
        // The condition on ID holds for every order; it gives the statement a WHERE that the
        // appended clauses can follow.
        db::Statement s{QStringLiteral("SELECT PG派工单.编号 FROM PG派工单 WHERE PG派工单.ID > 0"), {}};
        AppendOrderFilters(s, f);
        // The order clause can be added only now, after the filters have put their conditions and
        // arguments into the statement.
        return testsupport::rowsOf(s.sql + QStringLiteral(" ORDER BY PG派工单.编号"), s.args).join(' ');
    };
    const QString march5 = "B1 B2 B3 B4 B5";
    EXPECT_EQ(found({}), march5);
    // The mobile source looks for Null: B2 has it, and B7 too, but that lies in February.
    EXPECT_EQ(found({.source = kMobileSource}), "B2");
    EXPECT_EQ(found({.source = "业户报修"}), "B1 B3");
    EXPECT_EQ(found({.source = "业户报修", .location = "O'Brien;楼顶"}), "B3");
    EXPECT_EQ(found({.location = "公共部位"}), "B2 B5");
    // 未完成: a closed order with 维修完成 0 or Null.
    const struct {
        const char* state;
        const char* orders;
    } states[] = {{"报修中", "B1"}, {"已派工", "B2"},    {"已消单", "B3 B4 B5"},
                  {"已回访", "B4"}, {"未完成", "B4 B5"}, {"其他", "B1 B2 B3 B4 B5"}};
    // The states overlap. 已消单 takes every closed order, finished or not, so B4 is found under 已消单,
    // 已回访 and 未完成. An unknown state such as 其他 adds no condition and finds all of March.
    for (const auto& c : states)
        EXPECT_EQ(found({.state = QString::fromUtf8(c.state)}), c.orders) << c.state;
    EXPECT_EQ(found({.followUpsOnly = true}), "B3");
    EXPECT_EQ(found({.searchColumn = kSearchAddress, .searchText = "'; 泵"}), "B2");
    // B4 is found inside its list '1003,1004', so the worker search also matches part of the text.
    EXPECT_EQ(found({.searchColumn = kSearchWorkers, .searchText = "1004"}), "B2 B4");
    // An unknown search column adds no condition; its name does not get into the statement.
    EXPECT_EQ(found({.searchColumn = "随便", .searchText = "x"}), march5);
    // Filters narrow each other: source and state leave B4 and B5, and of these only B4 has worker
    // 1004. B2 has that worker too but fails the source.
    EXPECT_EQ(found({.source = "内部报修", .state = "未完成", .searchColumn = kSearchWorkers, .searchText = "1004"}),
              "B4");
}

}  // namespace
}  // namespace repair
