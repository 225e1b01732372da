/*
 * Holds the calendar, time slot and state rules of the operation windows as plain functions that
 * touch neither widgets nor the database; today and the current time are passed in. Periods become
 * months and then days, which serve as columns, while BlockTimes turns recorded times into rows.
 * PaintStateBlock walks the records over such a block and reports each cell to paint through a
 * callback. Times are compared as text throughout, which works only for zero-padded HH:MM.
 */
#include "equipment/operation/operation_rules.h"

#include <QVariant>
#include <algorithm>

namespace equipment {

int DaysInMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

// Weeks start with Sunday in cell 0: Qt's 7 for Sunday becomes 0, and Monday to Saturday stay 1 to
// 6.
int FirstDayCell(int year, int month) { return QDate(year, month, 1).dayOfWeek() % 7; }

QList<int> MonthsOfPeriod(int period) {
    QList<int> months;
    // Anything but 1 to 4 means the whole year; period 2 gives months 4 to 6.
    if (period <= 0 || period > 4) {
        for (int m = 1; m <= 12; ++m)
            months << m;
    } else {
        for (int m = 3 * period - 2; m <= 3 * period; ++m)
            months << m;
    }
    return months;
}

// Integer division groups the months by three: August gives 7 / 3 + 1 = 3.
int QuarterOf(int month) { return (month - 1) / 3 + 1; }

QList<QDate> DaysOfPeriod(int year, int period) {
    QList<QDate> days;
    for (int m : MonthsOfPeriod(period))
        for (int d = 1; d <= DaysInMonth(year, m); ++d)
            days << QDate(year, m, d);
    return days;
}

QString WeekdayText(const QDate& day) {
    const int weekday = day.dayOfWeek();  // Monday 1 .. Sunday 7
    return weekday == 7 ? QStringLiteral("日") : QString::number(weekday);
}

QList<CellRun> RunsOf(const QList<bool>& marked) {
    QList<CellRun> runs;
    for (int i = 0; i < marked.size(); ++i) {
        if (!marked[i])
            continue;
        int last = i;
        while (last + 1 < marked.size() && marked[last + 1])
            ++last;
        runs.append({i, last});
        // Continues behind the run just stored, so each marked cell falls in exactly one run: yes,
        // yes, no, yes gives 0-1 and 3-3.
        i = last;
    }
    return runs;
}

// The control is not part of the key, so slots that differ only in it share one.
QString SlotKey(const TimeSlot& slot) {
    return slot.start + QLatin1Char('|') + slot.end + QLatin1Char(' ') + slot.content;
}

QString SlotTimeText(const QString& start, const QString& end) {
    // An end in the hour after midnight is marked as the next day: 16:00 and 00:30 give
    // 16:00-次日00:30.
    return start + QLatin1Char('-') + (end.startsWith(QStringLiteral("00")) ? QStringLiteral("次日") : QString()) + end;
}

QString SlotCaption(const TimeSlot& slot) {
    return slot.start + QLatin1Char('-') + slot.end + QLatin1Char('(') + slot.control + QLatin1Char(')');
}

// A choice other than a daily run clashes with whatever is planned, and a planned continuous run
// clashes with every choice. Two daily runs clash only when start and end are both equal.
bool Clashes(const QString& chosenControl, const QString& chosenStart, const QString& chosenEnd,
             const TimeSlot& planned) {
    if (chosenControl != kDailyRun)
        return true;
    if (planned.control == kContinuousRun)
        return true;
    return planned.control == kDailyRun && planned.start == chosenStart && planned.end == chosenEnd;
}

// 7 becomes 07 and 123 stays as it is; negative numbers and texts that are no number come back
// unchanged.
QString TwoDigits(const QString& text) {
    bool number = false;
    const int value = text.toInt(&number);
    if (!number || value < 0)
        return text;
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

bool IsTimeOfDay(const QString& text) {
    // The length is tested first so that text[2] exists; 8:00 fails here, and 24:00 fails the hour
    // range below.
    if (text.size() != 5 || text[2] != QLatin1Char(':'))
        return false;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = text.left(2).toInt(&hourOk);
    const int minute = text.right(2).toInt(&minuteOk);
    return hourOk && minuteOk && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

QString TodayLine(const QDate& today) {
    const int weekday = today.dayOfWeek();
    return QStringLiteral("今天：") + today.toString(QStringLiteral("yyyy年MM月dd日")) + QStringLiteral(" 星期") +
           (weekday == 7 ? QStringLiteral("日") : QString::number(weekday));
}

int OperationStateOf(const QVariant& stored) {
    // NULL, a value that is no number and a number outside 0 to 3 all count as no state.
    if (stored.isNull() || !stored.isValid())
        return kNoState;
    bool ok = false;
    const int state = stored.toInt(&ok);
    return ok && state >= 0 && state <= 3 ? state : kNoState;
}

QStringList BlockTimes(const QStringList& recordedTimes) {
    QStringList rows{QStringLiteral("00:00")};
    for (const QString& time : recordedTimes)
        if (time != QStringLiteral("00:00") && time != QStringLiteral("24:00") && !rows.contains(time))
            rows << time;
    // The sort leaves 00:00 at the top and runs before 24:00 is added: 14:30, 08:00, 14:30 gives
    // 00:00, 08:00, 14:30, 24:00.
    std::sort(rows.begin() + 1, rows.end());
    rows << QStringLiteral("24:00");
    return rows;
}

// Needs the records in day and time order, each time present in rows, and days within one year,
// since columns are matched by month and day alone. The lambdas share state, so every paint must
// happen before the record that changes it is applied.
void PaintStateBlock(const QStringList& rows, const QList<QDate>& days, int initial, const QList<StateRecord>& records,
                     const QDate& today, const QString& now, const std::function<void(int, int, int)>& paint) {
    const int bottom = int(rows.size()) - 1;
    int state = initial;
    auto paintRows = [&](int col, int from, int to) {
        if (state == kNoState || days[col] > today)
            return;
        for (int r = from; r <= to; ++r)
            paint(r, col, state);
    };
    // The days from `from` on: whole before today, today up to now, later blank.
    auto paintOnFrom = [&](int from) {
        for (int col = from; col < days.size(); ++col) {
            if (days[col] < today) {
                paintRows(col, 0, bottom);
                continue;
            }
            // With now at 10:15 the 08:00 row is painted and the 14:00 row is not.
            if (days[col] == today && state != kNoState)
                for (int r = 0; r <= bottom; ++r)
                    if (rows[r] < now)
                        paint(r, col, state);
            return;
        }
    };
    if (records.isEmpty()) {
        paintOnFrom(0);
        return;
    }
    int current = -1;
    int changeRow = 0;
    // Walks a column's rows from `from`: rows before the record's time keep the
    // old state, its own row takes the new one.
    auto walk = [&](int col, int from, const StateRecord& record) {
        for (int r = from; r <= bottom; ++r) {
            if (rows[r] == record.time) {
                state = record.state;
                paintRows(col, r, r);
                changeRow = r;
                return;
            }
            paintRows(col, r, r);
        }
    };
    for (const StateRecord& record : records) {
        // A further record on the same day resumes at the last change; if its time is the same,
        // its state replaces the earlier one.
        if (current >= 0 && days[current].month() == record.month && days[current].day() == record.day) {
            walk(current, changeRow, record);
            continue;
        }
        int found = -1;
        for (int col = current + 1; col < days.size(); ++col)
            if (days[col].month() == record.month && days[col].day() == record.day) {
                found = col;
                break;
            }
        if (found < 0)
            continue;
        // Before the new record changes the state, the old one fills the rest of its own day and
        // all the days between. With changes on day 1 and day 3, day 2 is painted whole in day 1's
        // state.
        if (current >= 0)
            paintRows(current, changeRow, bottom);
        for (int col = current + 1; col < found; ++col)
            paintRows(col, 0, bottom);
        walk(found, 0, record);
        current = found;
    }
    if (current < 0 || days[current] >= today)
        return;
    // walk already painted the row of the last change, so the remainder starts one row below it.
    paintRows(current, changeRow + 1, bottom);
    paintOnFrom(current + 1);
}

}  // namespace equipment
