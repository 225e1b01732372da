#pragma once
// Day, month and year filters as half-open ranges (col >= from and col < to),
// computed here instead of with engine-specific date functions in SQL.
#include <QDate>
#include <QDateTime>

namespace db {

struct DateRange {
    QDateTime from;   // included
    QDateTime until;  // excluded
};

DateRange dayRange(const QDate& day);
// From the first day through the last day, both included.
DateRange daysRange(const QDate& first, const QDate& last);
DateRange monthRange(int year, int month);
DateRange yearRange(int year);

}  // namespace db
