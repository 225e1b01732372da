#pragma once
// The desktop platform's default conversion of a date-time into text, as
// lists and pages show a date-time that was given no format of its own: the
// locale's short date, one blank and its long time, the time left out when
// it is exactly midnight.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace app {

// "" for an invalid date-time.
QString DefaultDateTimeText(const QDateTime& value, const QLocale& locale = QLocale());
// A stored date-time; "" for Null and for a text that is no date-time.
QString DefaultDateTimeText(const QVariant& stored, const QLocale& locale = QLocale());

}  // namespace app
