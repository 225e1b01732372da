/*
 * Pure functions on hours and states, without database or clock; hours passed in must lie in 0 to
 * 23, as they index the day's array.
 */
#include "equipment/monitoring/monitoring_rules.h"

namespace equipment {

QString HourHeading(int hour) { return QString::number(hour) + QStringLiteral(":00"); }

QString StateColumn(int hour) { return QStringLiteral("状态%1").arg(hour, 2, 10, QLatin1Char('0')); }

bool IsEntryColumn(int col, int currentHour) {
    const int hour = col - kFirstHourCol;
    // At hour 0 column 1 gives hour -1, which equals currentHour - 1; the second test keeps that
    // name column closed.
    return hour == currentHour || (hour == currentHour - 1 && hour >= 0);
}

int CarriedState(const HourState& lastHourOfEarlierDay) { return lastHourOfEarlierDay.value_or(kNotRunning); }

HourState CurrentHourFill(const DayStates& row, int currentHour, int carried) {
    if (row[currentHour])
        return std::nullopt;
    // With 07 = 2 and 08 empty, hour 9 gets 2.
    for (int hour = currentHour - 1; hour >= 0; --hour)
        if (row[hour])
            return row[hour];
    return carried;
}

DayStates NewDayStates(int carried, int currentHour) {
    DayStates states{};
    for (int hour = 0; hour <= currentHour; ++hour)
        states[hour] = carried;
    return states;
}

}  // namespace equipment
