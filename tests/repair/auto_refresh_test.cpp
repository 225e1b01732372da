/*
 * Drives the auto-refresh count tick by tick and checks on which tick a reload falls due. The
 * count lives in the AutoRefresh object and carries over from call to call, so the order of calls
 * decides the expected numbers. A full period leaves the count at 1, because the reloading tick is
 * already the first of the next period. A restart or a tick with the box off puts it back to 0,
 * which is why some waits are 59 ticks and others 60.
 */
#include <gtest/gtest.h>

#include "repair/auto_refresh.h"

namespace {

using repair::AutoRefresh;

// Ticks until the first reload; the number of ticks it took (0: none within `limit`).
int TicksToReload(AutoRefresh& r, const QString& minutes, int limit = 2000, bool panel = false) {
    for (int t = 1; t <= limit; ++t)
        if (r.tick(true, minutes, panel).reload)
            return t;
    return 0;
}

TEST(AutoRefresh, FirstReloadAfterAFullPeriodLaterOnesOneTickSooner) {
    AutoRefresh r;
    AutoRefresh::Tick first = r.tick(true, "1", false);
    EXPECT_EQ(first.secondsLeft, "59");
    EXPECT_FALSE(first.reload);
    EXPECT_EQ(TicksToReload(r, "1"), 59);  // tick 60 of the count
    EXPECT_EQ(r.counter(), 1);
    EXPECT_EQ(TicksToReload(r, "1"), 59);
    EXPECT_EQ(TicksToReload(r, "2"), 119);  // the count carried on from 1
}

TEST(AutoRefresh, TheReloadingTickShowsTheNextPeriod) {
    AutoRefresh r;
    for (int t = 1; t < 60; ++t)
        r.tick(true, "1", false);
    const AutoRefresh::Tick due = r.tick(true, "1", false);
    EXPECT_TRUE(due.reload);
    EXPECT_EQ(due.secondsLeft, "59");
}

TEST(AutoRefresh, EntryPanelSkipsTheReloadAndTheCountStartsAgain) {
    AutoRefresh r;
    // The limit is exactly one period: tick 60 falls due, the panel holds the reload back, and the
    // count still drops to 1, so the reload is lost and not postponed.
    EXPECT_EQ(TicksToReload(r, "1", 60, true), 0);
    EXPECT_EQ(r.counter(), 1);
    EXPECT_EQ(TicksToReload(r, "1"), 59);
}

TEST(AutoRefresh, MinutesTypedOneThenFiveRestartAtFifteen) {
    AutoRefresh r;
    for (int t = 0; t < 30; ++t)
        r.tick(true, "1", false);
    r.restart();  // the minutes box changed to "15"
    EXPECT_EQ(r.counter(), 0);
    // 15 minutes are 900 ticks in full; without the restart the 30 ticks already counted would
    // shorten the wait.
    EXPECT_EQ(TicksToReload(r, "15"), 900);
}

TEST(AutoRefresh, NoMinutesOrBoxOffNeverReloads) {
    const struct {
        bool on;
        const char* minutes;
        bool hideSeconds, hideBoth;
    } cases[] = {
        {true, "0", false, true}, {true, "", false, true}, {true, "abc", false, true}, {false, "1", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        AutoRefresh r;
        for (int t = 0; t < 200; ++t) {
            const AutoRefresh::Tick tick = r.tick(c.on, c.minutes, false);
            ASSERT_FALSE(tick.reload);
            EXPECT_EQ(tick.hideSeconds, c.hideSeconds);
            EXPECT_EQ(tick.hideBoth, c.hideBoth);
            EXPECT_FALSE(tick.secondsLeft.has_value());
        }
        EXPECT_EQ(r.counter(), 0);
    }
}

TEST(AutoRefresh, SwitchingOffResetsTheCount) {
    AutoRefresh r;
    for (int t = 0; t < 30; ++t)
        r.tick(true, "1", false);
    r.tick(false, "1", false);
    EXPECT_EQ(TicksToReload(r, "1"), 60);
}

}  // namespace
