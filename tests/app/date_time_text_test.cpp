// The default date-time text: the locale's short date and long time, the
// time left out at midnight.
#include "app/date_time_text.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(DefaultDateTimeText, ShortDateLongTimeAndNoTimeAtMidnight) {
    const QLocale china(QLocale::Chinese, QLocale::China);
    const QDate day(2026, 3, 5);
    EXPECT_EQ(DefaultDateTimeText(QDateTime(day, QTime(8, 5, 9)), china), "2026/3/5 08:05:09");
    EXPECT_EQ(DefaultDateTimeText(QDateTime(day, QTime(0, 0)), china), "2026/3/5");
    EXPECT_EQ(DefaultDateTimeText(QDateTime(day, QTime(0, 0, 1)), china), "2026/3/5 00:00:01");
    EXPECT_EQ(DefaultDateTimeText(QVariant("2026-03-05 23:59:00"), china), "2026/3/5 23:59:00");
    EXPECT_EQ(DefaultDateTimeText(QVariant(), china), "");
    EXPECT_EQ(DefaultDateTimeText(QVariant("not a time"), china), "");
    // The long time carries no zone name in any locale.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(DefaultDateTimeText(QDateTime(day, QTime(14, 5, 9)), us), "3/5/26 2:05:09 PM");
}

}  // namespace
}  // namespace app
