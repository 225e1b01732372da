/*
 * Pins a process-wide clock to a chosen moment and releases it again, checking that it reads in
 * local time and whole seconds either way. The pinned moment is static state shared by the tests,
 * so the fixture's TearDown releases it after each one, also when an expectation has failed.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/fixed_clock.h"

using platform::Clock;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::reset(); }
};

TEST_F(ClockTest, FixedMomentDropsTheFractionWithoutRoundingUp) {
    // Rounding 23:59:59.999 up would move "today" to the next year.
    Clock::setFixed(QDateTime(QDate(2019, 12, 31), QTime(23, 59, 59, 999)));
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2019, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(Clock::now().time().msec(), 0);
    EXPECT_EQ(Clock::today(), QDate(2019, 12, 31));
    EXPECT_EQ(Clock::currentHour(), 23);
    EXPECT_TRUE(Clock::isFixed());
}

TEST_F(ClockTest, FixedMomentIsGivenInLocalTime) {
    const QDateTime utc(QDate(2021, 3, 1), QTime(6, 30), Qt::UTC);
    Clock::setFixed(utc);
    EXPECT_EQ(Clock::now().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(Clock::now().toSecsSinceEpoch(), utc.toSecsSinceEpoch());
    EXPECT_EQ(Clock::currentHour(), utc.toLocalTime().time().hour());
}

TEST_F(ClockTest, ResetReturnsToTheSystemClockInWholeSeconds) {
    Clock::setFixed(QDateTime(QDate(2000, 1, 1), QTime(8, 0)));
    Clock::reset();
    EXPECT_FALSE(Clock::isFixed());
    const QDateTime now = Clock::now();
    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
    EXPECT_LE(qAbs(now.secsTo(QDateTime::currentDateTime())), 2);
}

TEST_F(ClockTest, FixedClockGuardSetsAdvancesAndResets) {
    {
        testsupport::FixedClock clock(QStringLiteral("2019-07-03 23:59:30"));
        EXPECT_EQ(Clock::today(), QDate(2019, 7, 3));
        // 23:59:30 plus 45 seconds is 30 seconds up to midnight and 15 beyond it, so date, hour
        // and seconds must all roll over together, to 2019-07-04 00:00:15.
        clock.advanceSeconds(45);
        EXPECT_EQ(Clock::now(), QDateTime(QDate(2019, 7, 4), QTime(0, 0, 15)));
        EXPECT_EQ(Clock::currentHour(), 0);
    }
    EXPECT_FALSE(Clock::isFixed());
}

}  // namespace
