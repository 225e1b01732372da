#pragma once
// The hourly board's rules on values: hour headings, which columns take
// input, and what a load of today writes into an item's row of the day.
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace equipment {

// The state of one hour: 0 未开机, 1 正常, 2 故障, 3 修理中; empty: nothing entered.
using HourState = std::optional<int>;
using DayStates = std::array<HourState, 24>;

enum StateCode { kNotRunning = 0, kNormal = 1, kFault = 2, kUnderRepair = 3 };

// Grid columns: two name columns, one per hour, then 安放地点.
constexpr int kFirstHourCol = 2;
constexpr int kPlaceCol = 26;
constexpr int kBoardCols = 27;

// "0:00" … "23:00": the hour without a leading zero.
QString HourHeading(int hour);
// The stored column of an hour: 状态00 … 状态23.
QString StateColumn(int hour);

// Whether a column takes input now: the current hour's or the previous
// hour's (none before 0:00).
bool IsEntryColumn(int col, int currentHour);

// What a new row of today gets from the latest earlier row's 状态23 (Null or
// no earlier row: 0).
int CarriedState(const HourState& lastHourOfEarlierDay);

// The state a load of today writes into the current hour of an existing row,
// or nothing when the hour is set: the latest state recorded before it,
// else `carried` (what a new row would get).
HourState CurrentHourFill(const DayStates& row, int currentHour, int carried);

// The states of a new row of today: `carried` from 00 up to the current hour.
DayStates NewDayStates(int carried, int currentHour);

}  // namespace equipment
