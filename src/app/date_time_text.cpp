#include "app/date_time_text.h"

#include "db/query.h"

namespace app {

namespace {

// The long time without the time zone, which the desktop's long time does not show.
QString LongTimeFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    QString plain;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            plain += c;
    }
    return plain.simplified();
}

}  // namespace

QString DefaultDateTimeText(const QDateTime& value, const QLocale& locale) {
    if (!value.isValid())
        return QString();
    const QString day = locale.toString(value.date(), QLocale::ShortFormat);
    if (value.time() == QTime(0, 0))
        return day;
    // One format per locale: long lists convert a date-time per row.
    thread_local QString localeName;
    thread_local QString timeFormat;
    if (localeName != locale.name() || timeFormat.isEmpty()) {
        localeName = locale.name();
        timeFormat = LongTimeFormat(locale);
    }
    return day + QLatin1Char(' ') + locale.toString(value.time(), timeFormat);
}

QString DefaultDateTimeText(const QVariant& stored, const QLocale& locale) {
    if (stored.isNull())
        return QString();
    return DefaultDateTimeText(db::parseDateTime(stored), locale);
}

}  // namespace app
