// The board's value rules: which columns take input, what a load of today
// writes into the current hour.
#include <gtest/gtest.h>

#include "equipment/monitoring/monitoring_rules.h"

namespace {

using equipment::DayStates;
using equipment::HourState;

DayStates Day(const QString& states) {
    DayStates day{};
    for (int h = 0; h < states.size() && h < 24; ++h)
        if (states[h] != QLatin1Char('.'))
            day[h] = states[h].digitValue();
    return day;
}

TEST(MonitoringRules, TheCurrentHourTakesTheLatestStateBeforeItElseTheCarriedOne) {
    struct Case {
        const char* row;
        int hour;
        int carried;
        HourState expected;
    } cases[] = {
        {"111111112", 11, 0, 2},      // the state of the last filled hour, gaps left
        {"111111112..3", 12, 0, 3},   // not the one before the first gap
        {"1..........1", 11, 0, {}},  // set: nothing written
        {"....", 3, 2, 2},            // nothing before it: what a new row gets
        {"", 0, 1, 1},                // 0:00 of a new day
        {"3", 0, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equipment::CurrentHourFill(Day(c.row), c.hour, c.carried), c.expected) << c.row << " @" << c.hour;
}

TEST(MonitoringRules, OnlyTheCurrentAndThePreviousHourTakeInput) {
    EXPECT_EQ(equipment::HourHeading(0), "0:00");
    EXPECT_EQ(equipment::HourHeading(23), "23:00");
    struct Case {
        int col;
        int hour;
        bool entry;
    } cases[] = {{12, 10, true}, {11, 10, true}, {10, 10, false}, {13, 10, false}, {2, 0, true},
                 {1, 0, false},  {25, 0, false}, {25, 23, true},  {26, 23, false}};
    for (const Case& c : cases)
        EXPECT_EQ(equipment::IsEntryColumn(c.col, c.hour), c.entry) << c.col << " @" << c.hour;
}

TEST(MonitoringRules, ANewRowCarriesItsStateUpToTheCurrentHour) {
    EXPECT_EQ(equipment::NewDayStates(2, 3), Day("2222"));
    EXPECT_EQ(equipment::CarriedState({}), 0);
    EXPECT_EQ(equipment::CarriedState(3), 3);
}

}  // namespace
