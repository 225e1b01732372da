#pragma once
// The desktop platform's default conversion of a date-time into text, as
// lists and pages show a date-time that was given no format of its own: the
// locale's short date, one blank and its long time, the time left out when
// it is exactly midnight.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace app {

// A stored date-time's day and time as stored, without a time zone: long
// lists read thousands, and a zoned date-time asks the system's zone rules
// each time. Nothing for Null and for a value that is no date-time.
struct StoredDateTime {
    QDate date;
    QTime time;
    // Seconds counted from the start of the Julian day count: differences
    // and order of wall-clock times.
    qint64 wallSeconds() const { return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000; }
};
std::optional<StoredDateTime> ReadStoredDateTime(const QVariant& stored);

// "" for an invalid date-time.
QString DefaultDateTimeText(const QDateTime& value, const QLocale& locale = QLocale());
QString DefaultDateTimeText(const StoredDateTime& value, const QLocale& locale = QLocale());
// A stored date-time; "" for Null and for a text that is no date-time.
QString DefaultDateTimeText(const QVariant& stored, const QLocale& locale = QLocale());

}  // namespace app
