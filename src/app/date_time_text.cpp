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

// The digits of text[from, from + count); -1 when one is not a digit.
int Digits(const QString& text, int from, int count) {
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

}  // namespace

std::optional<StoredDateTime> ReadStoredDateTime(const QVariant& stored) {
    if (stored.isNull())
        return std::nullopt;
    if (stored.typeId() == QMetaType::QString) {
        // The embedded database keeps "yyyy-MM-dd HH:mm:ss".
        const QString t = stored.toString();
        if (t.size() == 19 && t[4] == u'-' && t[7] == u'-' && t[10] == u' ' && t[13] == u':' && t[16] == u':') {
            const QDate date(Digits(t, 0, 4), Digits(t, 5, 2), Digits(t, 8, 2));
            const QTime time(Digits(t, 11, 2), Digits(t, 14, 2), Digits(t, 17, 2));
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
    const QString day = locale.toString(value.date, QLocale::ShortFormat);
    if (value.time == QTime(0, 0))
        return day;
    // One format per locale: long lists convert a date-time per row.
    thread_local QString localeName;
    thread_local QString timeFormat;
    if (localeName != locale.name() || timeFormat.isEmpty()) {
        localeName = locale.name();
        timeFormat = LongTimeFormat(locale);
    }
    return day + QLatin1Char(' ') + locale.toString(value.time, timeFormat);
}

QString DefaultDateTimeText(const QVariant& stored, const QLocale& locale) {
    const std::optional<StoredDateTime> value = ReadStoredDateTime(stored);
    return value ? DefaultDateTimeText(*value, locale) : QString();
}

}  // namespace app
