#pragma once
// The rules of the operation plan and state windows that need no window: the
// calendar of a period, runs of marked day cells, time slots and their
// clashes, time texts, the painting of a state block and the today line.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace equipment {

inline const QString kDailyRun = QStringLiteral("每天开停");
inline const QString kContinuousRun = QStringLiteral("连续运行");

// Day cells of a month calendar: 6 rows of 7, Sunday first.
constexpr int kDayCells = 42;

// The days of a month of the real calendar.
int DaysInMonth(int year, int month);
// The cell of day 1 (0 for a Sunday).
int FirstDayCell(int year, int month);
// The months of a period of the period combo: 0 全年, 1..4 the quarters.
QList<int> MonthsOfPeriod(int period);
// The quarter index that holds `month` (1 for January to March).
int QuarterOf(int month);
// The days of a period in date order.
QList<QDate> DaysOfPeriod(int year, int period);
// "日" for Sunday, the digit 1..6 for Monday..Saturday.
QString WeekdayText(const QDate& day);

// A run of consecutive marked cells, by cell index.
struct CellRun {
    int first = 0;
    int last = 0;
    bool operator==(const CellRun&) const = default;
};
// The runs of marked cells in cell order; any unmarked cell ends a run.
QList<CellRun> RunsOf(const QList<bool>& marked);

// A time slot as stored: "HH:MM" texts, content (Null read as "") and run control.
struct TimeSlot {
    QString start;
    QString end;
    QString content;
    QString control;
    bool operator==(const TimeSlot&) const = default;
};
// The key of a calendar row: start, "|", end, " " and the content.
QString SlotKey(const TimeSlot& slot);
// The slot's times as the calendar shows them: an end hour 00 is the next day.
QString SlotTimeText(const QString& start, const QString& end);
// The slot as its list shows it: "08:00-17:30(每天开停)".
QString SlotCaption(const TimeSlot& slot);
// Whether a plan on `planned` takes the days from a slot with the chosen
// control and times: any plan against a continuous slot; a continuous plan
// or one on the very same daily times against a daily slot.
bool Clashes(const QString& chosenControl, const QString& chosenStart, const QString& chosenEnd,
             const TimeSlot& planned);

// A box's text rewritten with two digits when it is a number ("7" -> "07");
// other text unchanged.
QString TwoDigits(const QString& text);
// Whether "HH:MM" is a time of day (00:00 to 23:59).
bool IsTimeOfDay(const QString& text);

// "今天：2026年07月23日 星期4"; Sunday "星期日".
QString TodayLine(const QDate& today);

// Operation states: 0 停机, 1 运行, 2 故障但运行, 3 故障待修; anything else
// (Null included) is kNoState and paints nothing.
constexpr int kNoState = -1;
int OperationStateOf(const QVariant& stored);

// The row times of one equipment's block: "00:00", the recorded times other
// than 00:00 and 24:00 in order, "24:00".
QStringList BlockTimes(const QStringList& recordedTimes);

struct StateRecord {
    int month = 0;
    int day = 0;
    QString time;
    int state = kNoState;
};
// Paints one block: `rows` its row times, `days` the day columns, `initial`
// the state before the period, `records` in date and time order. Days after
// today stay blank; today only down to the last record or, without one on
// today, its rows before `now` ("HH:MM"). `paint` gets (row, day column, state).
void PaintStateBlock(const QStringList& rows, const QList<QDate>& days, int initial, const QList<StateRecord>& records,
                     const QDate& today, const QString& now, const std::function<void(int, int, int)>& paint);

}  // namespace equipment
