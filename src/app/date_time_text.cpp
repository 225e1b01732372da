/*
 * Brings a stored value or a QDateTime down to a plain day and time, then writes that pair as the
 * locale's default text. The overloads taking a QDateTime and a QVariant both end in the one
 * taking a StoredDateTime, so the midnight rule and the cached texts stand in one place.
 */
#include "app/date_time_text.h"

#include <QHash>

#include "app/conversions.h"
#include "db/query.h"

namespace app {

namespace {

// The long time without the time zone, which the desktop's long time does not show.
QString LongTimeFormat(const QLocale& locale) {
    // Quoted parts are literal words of the format, so a "t" inside them stays and the quotes are
    // kept for the later formatting. "HH:mm:ss t" becomes "HH:mm:ss ", and simplified() takes off
    // the blank left behind.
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

std::optional<StoredDateTime> ReadStoredDateTime(const QVariant& stored) {
    if (stored.isNull())
        return std::nullopt;
    if (stored.typeId() == QMetaType::QString) {
        // The embedded database keeps "yyyy-MM-dd HH:mm:ss".
        const QString t = stored.toString();
        // A text of this shape is decided here and never reaches the general parser: "2019-02-30
        // 08:00:00" makes an invalid QDate and gives nothing. A part that is no digit arrives as
        // -1, which no date or time accepts.
        if (t.size() == 19 && t[4] == u'-' && t[7] == u'-' && t[10] == u' ' && t[13] == u':' && t[16] == u':') {
            const QDate date(StoredNumber(t, 0, 4), StoredNumber(t, 5, 2), StoredNumber(t, 8, 2));
            const QTime time(StoredNumber(t, 11, 2), StoredNumber(t, 14, 2), StoredNumber(t, 17, 2));
            if (date.isValid() && time.isValid())
                return StoredDateTime{date, time};
            return std::nullopt;
        }
    }
    const QDateTime parsed = db::parseDateTime(stored);
    if (!parsed.isValid())
        return std::nullopt;
    return StoredDateTime{parsed.date(), parsed.time()};
}

QString DefaultDateTimeText(const QDateTime& value, const QLocale& locale) {
    if (!value.isValid())
        return QString();
    return DefaultDateTimeText(StoredDateTime{value.date(), value.time()}, locale);
}

QString DefaultDateTimeText(const StoredDateTime& value, const QLocale& locale) {
    // Long lists convert two date-times a row over few days and times: each
    // day's and each second's text is made once per locale.
    struct Texts {
        QString localeName;
        QString timeFormat;
        QHash<qint64, QString> days;
        QHash<int, QString> times;
    };
    thread_local Texts made;
    // The texts hold for one locale name; another name discards them all. The empty format catches
    // the first call on a thread, and as each thread has its own cache no lock is needed.
    if (made.localeName != locale.name() || made.timeFormat.isEmpty()) {
        made = Texts{locale.name(), LongTimeFormat(locale), {}, {}};
    }
    auto day = made.days.find(value.date.toJulianDay());
    if (day == made.days.end())
        day = made.days.insert(value.date.toJulianDay(), locale.toString(value.date, QLocale::ShortFormat));
    if (value.time == QTime(0, 0))
        return *day;
    // Times within the same second share one text: 08:05:09.250 gives key 29109. The insertion
    // below goes into the other hash, so the `day` iterator stays valid.
    const int second = value.time.msecsSinceStartOfDay() / 1000;
    auto time = made.times.find(second);
    if (time == made.times.end())
        time = made.times.insert(second, locale.toString(value.time, made.timeFormat));
    return *day + QLatin1Char(' ') + *time;
}

QString DefaultDateTimeText(const QVariant& stored, const QLocale& locale) {
    const std::optional<StoredDateTime> value = ReadStoredDateTime(stored);
    return value ? DefaultDateTimeText(*value, locale) : QString();
}

}  // namespace app
