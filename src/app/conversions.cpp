/*
 * Turns stored and typed values into dates, numbers and fixed-decimal text. Stored dates take a
 * quick path when their text already has the expected layout and otherwise go through
 * db::parseDateTime; typed dates go through the one pattern in RecognizeDateTime. Amounts are
 * integers scaled by a power of ten: ReadScaledAs and LeadingScaledAs read them and
 * FormatMagnitude writes them, for the 64-bit and the wide type alike. A double near a half is
 * rounded by its decimal text, not by its binary value.
 */
#include "app/conversions.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "db/query.h"

namespace app {

// Reads without a bounds check, so the caller must have tested the size of t. Gives -1 at the
// first character that is not an ASCII digit.
int StoredNumber(QStringView t, int from, int length) {
    int n = 0;
    for (int i = from; i < from + length; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

namespace {

// Whether text starts with "yyyy-MM-dd" of a real day.
bool StartsWithDay(QStringView t) {
    // Reads as far as t[9], so both callers test the size before calling.
    return t[4] == u'-' && t[7] == u'-' &&
           QDate::isValid(StoredNumber(t, 0, 4), StoredNumber(t, 5, 2), StoredNumber(t, 8, 2));
}

}  // namespace

bool IsStoredDay(QStringView t) { return t.size() == 10 && StartsWithDay(t); }

// The size test comes first because the later ones index as far as t[18].
bool IsStoredMoment(QStringView t) {
    return t.size() == 19 && t[10] == u' ' && t[13] == u':' && t[16] == u':' && StartsWithDay(t) &&
           QTime::isValid(StoredNumber(t, 11, 2), StoredNumber(t, 14, 2), StoredNumber(t, 17, 2));
}

// A text in the stored layout is cut to its first ten characters without a parse. Everything else
// is parsed, and a value that cannot be parsed gives an empty text.
QString DateText(const QVariant& stored) {
    if (stored.typeId() == QMetaType::QString) {
        const QString& t = *static_cast<const QString*>(stored.constData());
        if (IsStoredDay(t) || IsStoredMoment(t))
            return t.left(10);
    }
    const QDateTime when = db::parseDateTime(stored);
    return when.isValid() ? when.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Unlike DateText, this hands back the value's own text when it cannot be parsed.
QString MinuteTimeText(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString) {
        // The embedded database keeps "yyyy-MM-dd HH:mm:ss": no parse needed.
        const QString t = v.toString();
        // Only the length and three separators are tested: 2024-05-01 08:30:15 gives 2024-05-01
        // 08:30.
        if (t.size() >= 16 && t[4] == QLatin1Char('-') && t[10] == QLatin1Char(' ') && t[13] == QLatin1Char(':'))
            return t.left(16);
    }
    const QDateTime d = db::parseDateTime(v);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : v.toString();
}

QString DayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

std::optional<QDate> DateOfText(const QString& text) { return RecognizeDate(text); }

// An unrecognised text becomes a Null that still carries the QDate type; DateTimeOrNull and
// TextOrNull do the same with their types.
QVariant DateOrNull(const QString& text) {
    const std::optional<QDate> day = DateOfText(text);
    return day ? QVariant(*day) : QVariant(QMetaType::fromType<QDate>());
}

QVariant DateTimeOrNull(const QString& text) {
    const std::optional<QDateTime> at = RecognizeDateTime(text);
    return at ? QVariant(*at) : QVariant(QMetaType::fromType<QDateTime>());
}

// Only an empty text becomes Null; a text of blanks is kept.
QVariant TextOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

std::optional<QDateTime> RecognizeDateTime(const QString& text) {
    // The second separator must repeat the first, so 2024/5/1 8:30 is read and 2024-5/1 is
    // refused. A time needs hours and minutes; seconds are optional.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    QTime time(0, 0);
    // Seconds left out are an empty capture, which toInt turns into 0. Without any time the moment
    // is midnight.
    if (!m.captured(5).isEmpty())
        time = QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    // The pattern only counts digits, so 2024-02-30 or an hour of 25 gets this far and is refused
    // here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

// A time in the text must be valid too, although it is then dropped: 2024-5-1 25:00 gives no date.
std::optional<QDate> RecognizeDate(const QString& text) {
    const std::optional<QDateTime> when = RecognizeDateTime(text);
    if (!when)
        return std::nullopt;
    return when->date();
}

namespace {

// The text without the blanks, tabs and line breaks a number may hold.
QString WithoutBlanks(const QString& text) {
    QString s;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    return s;
}

// A decimal number at the start of a text without blanks; the exponent is
// the second group.
const QRegularExpression& LeadingDecimal() {
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    return re;
}

}  // namespace

// Reads as much of the text as forms a number: 12abc gives 12, and a text that starts with no
// number gives 0. Nothing is returned only for a number that is too large, so callers can tell
// that from 0.
std::optional<double> LeadingNumber(const QString& text) {
    const QString s = WithoutBlanks(text);
    // &H starts a hexadecimal and &O an octal number: &H1F gives 31 and &O17 gives 15. Any other
    // character after the & gives 0.
    if (s.startsWith(QLatin1Char('&')) && s.size() > 1) {
        const QChar kind = s[1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base == 0)
            return 0;
        qint64 value = 0;
        for (qsizetype i = 2; i < s.size(); ++i) {
            const int digit = s[i].isDigit() ? s[i].digitValue()
                              : (base == 16 && s[i].toUpper() >= QLatin1Char('A') && s[i].toUpper() <= QLatin1Char('F'))
                                  ? s[i].toUpper().unicode() - 'A' + 10
                                  : -1;
            if (digit < 0 || digit >= base)
                break;
            value = value * base + digit;
            // Tested after each digit, so the value is within 32 bits before the next
            // multiplication and the qint64 cannot overflow.
            if (value > 0xFFFFFFFFLL)
                return std::nullopt;
        }
        return double(value);
    }
    const QRegularExpressionMatch m = LeadingDecimal().match(s);
    if (!m.hasMatch())
        return 0;
    QString number = m.captured(0);
    number.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    const double value = number.toDouble();
    // An exponent too large for a double, as in 1e999, ends up here.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// ReadScaled into an integer of up to `maxDigits` decimal digits.
template <class Int>
std::optional<Int> ReadScaledAs(const QString& text, int decimals, int maxDigits) {
    // By hand rather than by a pattern: long lists read an amount per cell.
    if (decimals < 0)
        return std::nullopt;
    // One pass marks where the whole and the fraction digits begin and end; the value is computed
    // only after the whole text has been accepted.
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    while (p != end && p->isSpace())
        ++p;
    bool negative = false;
    if (p != end && (*p == QLatin1Char('+') || *p == QLatin1Char('-')))
        negative = *p++ == QLatin1Char('-');
    const QChar* whole = p;
    while (p != end && p->isDigit())
        ++p;
    const QChar* const wholeEnd = p;
    const QChar* fraction = p;
    const QChar* fractionEnd = p;
    if (p != end && *p == QLatin1Char('.')) {
        fraction = ++p;
        while (p != end && p->isDigit())
            ++p;
        fractionEnd = p;
    }
    while (p != end && p->isSpace())
        ++p;
    // Anything left over refuses the text, and so does a lack of digits on both sides of the
    // point: 5. and .5 are read, a lone point is not.
    if (p != end || (whole == wholeEnd && fraction == fractionEnd))
        return std::nullopt;
    // Leading zeros must not count towards maxDigits; the last digit stays, so 000 is still 0.
    while (wholeEnd - whole > 1 && whole->digitValue() == 0)
        ++whole;
    // Bounds the value before any arithmetic: 18 digits stay below 10^18, which a qint64 holds
    // even when rounding adds one.
    if ((wholeEnd - whole) + decimals > maxDigits)
        return std::nullopt;
    Int value = 0;
    for (const QChar* c = whole; c != wholeEnd; ++c)
        value = value * 10 + c->digitValue();
    const qsizetype places = fractionEnd - fraction;
    // Missing decimals count as zeros. With two decimals 12.5 gives 1250, while 12.345 gives 1234
    // here and 1235 after the rounding below.
    for (int i = 0; i < decimals; ++i)
        value = value * 10 + (i < places ? fraction[i].digitValue() : 0);
    // Half away from zero: the first dropped digit decides.
    if (places > decimals && fraction[decimals].digitValue() >= 5)
        ++value;
    // The sign comes last so that rounding works on the magnitude: -12.345 gives -1235.
    return negative ? -value : value;
}

// LeadingScaled into an integer of up to `maxDigits` digits; a number with
// an exponent goes through a double and must lie within `limit`.
template <class Int>
std::optional<Int> LeadingScaledAs(const QString& text, int decimals, int maxDigits, double limit) {
    // A text that is a plain number throughout ends here; the rest handles trailing text, inner
    // blanks, exponents and the & forms.
    if (const std::optional<Int> whole = ReadScaledAs<Int>(text, decimals, maxDigits))
        return whole;
    const QString s = WithoutBlanks(text);
    if (!s.startsWith(QLatin1Char('&'))) {
        // With two decimals 12.5abc is cut to 12.5 and gives 1250; a text that starts with no
        // number counts as 0.
        const QRegularExpressionMatch m = LeadingDecimal().match(s);
        if (!m.hasMatch())
            return 0;
        // Without an exponent the digits as written decide, not a double.
        if (m.capturedLength(2) == 0)
            return ReadScaledAs<Int>(m.captured(0), decimals, maxDigits);
    }
    const std::optional<double> number = LeadingNumber(text);
    if (!number)
        return std::nullopt;
    // With two decimals 1e3 becomes 100000. The limit is tested before the cast because converting
    // a double beyond the integer's range is undefined.
    const double scaled = *number * std::pow(10.0, decimals);
    if (!std::isfinite(scaled) || std::fabs(scaled) > limit)
        return std::nullopt;
    return Int(std::round(scaled));
}

// FormatScaled of the magnitude `rest` (of a negative value when `negative`).
template <class Unsigned>
QString FormatMagnitude(Unsigned rest, bool negative, int decimals) {
    // Written backwards into a buffer: one allocation per text.
    char16_t buffer[72];
    // The position of the first character written so far. The 39 digits of a 128-bit magnitude
    // with point and sign take 41 of the 72 places.
    int at = 72;
    const int places = std::clamp(decimals, 0, 24);
    // Goes on after the digits run out until one stands before the point: 5 with two places is
    // written as 5, 0, point, 0 and reads 0.05. With no places the point is never written.
    for (int written = 1;; ++written) {
        buffer[--at] = char16_t(u'0' + int(rest % 10));
        rest /= 10;
        if (written == places)
            buffer[--at] = u'.';
        if (rest == 0 && written > places)
            break;
    }
    if (negative)
        buffer[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(buffer + at), 72 - at);
}

}  // namespace

std::optional<qint64> ReadScaled(const QString& text, int decimals) { return ReadScaledAs<qint64>(text, decimals, 18); }

std::optional<qint64> LeadingScaled(const QString& text, int decimals) {
    return LeadingScaledAs<qint64>(text, decimals, 18, 9e17);
}

QString FormatScaled(qint64 scaled, int decimals) {
    // Negated as unsigned, because the magnitude of the lowest qint64 does not fit a qint64.
    return FormatMagnitude(scaled < 0 ? quint64(0) - quint64(scaled) : quint64(scaled), scaled < 0, decimals);
}

std::optional<WideScaled> ReadWideScaled(const QString& text, int decimals) {
    return ReadScaledAs<WideScaled>(text, decimals, 38);
}

std::optional<WideScaled> LeadingWideScaled(const QString& text, int decimals) {
    return LeadingScaledAs<WideScaled>(text, decimals, 38, 1e37);
}

QString FormatWideScaled(WideScaled scaled, int decimals) {
    using Magnitude = unsigned __int128;
    return FormatMagnitude(scaled < 0 ? Magnitude(0) - Magnitude(scaled) : Magnitude(scaled), scaled < 0, decimals);
}

namespace {

// The decimal a stored double stands for: the shortest form that reads back
// as the double is the decimal that was written.
QString DoubleText(double number, int decimals) {
    // Fifteen significant digits drop the binary noise: the sum of 0.1 and 0.2 gives 0.3.
    QString text = QString::number(number, 'g', 15);
    // ReadScaledAs takes no exponent, so such numbers are written out, with six more places than
    // asked for so that rounding still sees the digits it drops.
    if (text.contains(QLatin1Char('e')))
        text = QString::number(number, 'f', decimals + 6);
    return text;
}

// The decimal text of a stored number that is not Null.
QString StoredNumberText(const QVariant& value, int decimals) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return DoubleText(value.toDouble(), decimals);
    default: return value.toString();
    }
}

}  // namespace

// Gives nothing for Null, for negative decimals and for a number that needs more than 18 digits;
// FormatFixed then tries the wide type.
std::optional<qint64> ScaledValue(const QVariant& value, int decimals) {
    if (value.isNull() || !value.isValid() || decimals < 0)
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // With two decimals 12.34 gives 1234 directly. 1.005 lands at about 100.5, too near a
        // half, so its text decides and gives 101.
        if (decimals <= 6) {
            const double scaled = number * std::pow(10.0, decimals);
            const double whole = std::nearbyint(scaled);
            // Clear of a half, the fifteen digits a stored double stands for
            // round the same way as the double itself.
            if (std::isfinite(scaled) && std::abs(scaled) < 1e12 && std::abs(scaled - whole) < 0.4)
                return qint64(whole);
        }
        return ReadScaled(DoubleText(number, decimals), decimals);
    }
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qint64 number = value.toLongLong();
        // Below 10^12, six multiplications by ten stay below 10^18 and cannot overflow. Larger
        // numbers go through their text, where the digits are counted.
        if (decimals <= 6 && std::abs(number) < 1000000000000LL) {
            qint64 scaled = number;
            for (int i = 0; i < decimals; ++i)
                scaled *= 10;
            return scaled;
        }
        break;
    }
    default: break;
    }
    return ReadScaled(value.toString(), decimals);
}

// Shows at most ten places without trailing zeros: 1.5000000000 becomes 1.5. Chopping stops at the
// point, so 100 keeps its zeros.
QString PlainNumber(double value) {
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative number is rounded to -0.0000000000 and chopped to -0.
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// Near a half the value goes through FormatFixed, so 2.675 with two decimals gives 2.68. Null
// gives 0 on either path, as an empty text converts to 0.
double FixedValue(const QVariant& value, int decimals) {
    const int type = value.typeId();
    if (decimals >= 0 && decimals <= 6 &&
        (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int)) {
        const double scale = std::pow(10.0, decimals);
        const double scaled = value.toDouble() * scale;
        const double whole = std::nearbyint(scaled);
        // Away from a half the written decimals cannot change the rounding,
        // and whole / scale is the double nearest the rounded decimal.
        if (std::isfinite(scaled) && std::abs(scaled) < 1e15 && std::abs(scaled - whole) < 0.4)
            return whole / scale;
    }
    return FormatFixed(value, decimals).toDouble();
}

// Tries an integer of 18 digits, then one of 38, then Qt's own formatting for doubles beyond both.
// Null, negative decimals and a text that is no number give an empty text.
QString FormatFixed(const QVariant& value, int decimals) {
    if (const std::optional<qint64> scaled = ScaledValue(value, decimals))
        return FormatScaled(*scaled, decimals);
    if (value.isNull() || !value.isValid() || decimals < 0)
        return QString();
    // Longer than an amount column holds: shown whole, never as nothing.
    if (const std::optional<WideScaled> wide = ReadWideScaled(StoredNumberText(value, decimals), decimals))
        return FormatWideScaled(*wide, decimals);
    // A double such as 1e300 has too many digits even for the wide type but still gets a text;
    // infinity and NaN do not.
    const int type = value.typeId();
    if ((type == QMetaType::Double || type == QMetaType::Float) && std::isfinite(value.toDouble()))
        return QString::number(value.toDouble(), 'f', std::min(decimals, 24));
    return QString();
}

}  // namespace app
