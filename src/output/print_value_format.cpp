/*
 * Turns a value into the text that a pattern asks for. FormatValue tries the value first as a date
 * and then as a decimal number, and falls back to its plain text. Numbers are handled as strings
 * of decimal digits, so rounding, percent and grouping work on the digits a reader sees, not on
 * binary fractions. sectionsOf cuts a pattern at its semicolons, piecesOf then separates literal
 * text from format characters, and the number and date formatters walk over the pieces. No state
 * is kept between calls apart from one compiled expression.
 */
#include "output/print_value_format.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace output {

namespace {

// A decimal number as digits: sign, whole part and fraction, without exponent.
struct Decimal {
    bool negative = false;
    QString whole;     // no leading zeros ("" for zero)
    QString fraction;  // no trailing zeros
    // Relies on both strings being trimmed: an untrimmed "0" or "00" would count as a value other
    // than zero. decimalOf and rounded trim before they ask.
    bool isZero() const { return whole.isEmpty() && fraction.isEmpty(); }
};

const QRegularExpression& numberPattern() {
    // Whole part and fraction are both optional here, so ".5" and "5." match, but so do an empty
    // text and a lone sign. decimalOf sorts those out.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d+))?\\s*$"));
    return re;
}

std::optional<Decimal> decimalOf(const QString& text) {
    const QRegularExpressionMatch m = numberPattern().match(text);
    // At least one digit is needed before the exponent; "", "-", "." and "e5" end here.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString digits = m.captured(2) + m.captured(3);
    // The position of the decimal point within digits. The exponent merely shifts it: "1.5e3" has
    // digits "15" and point 1 + 3 = 4, which the padding below turns into "1500".
    int point = m.captured(2).size();
    if (!m.captured(4).isEmpty())
        point += m.captured(4).toInt();
    // A point left of the first digit needs zeros in front: "1.25e-3" has digits "125" and point
    // -2, so they become "00125" with point 0, which is 0.00125.
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (point > digits.size())
        digits.append(QString(point - digits.size(), QLatin1Char('0')));
    Decimal d;
    d.negative = m.captured(1) == QLatin1String("-");
    d.whole = digits.left(point);
    d.fraction = digits.mid(point);
    // Trimming gives each number a single form; isZero and the digit counts in rounded depend on
    // it.
    while (d.whole.startsWith(QLatin1Char('0')))
        d.whole.remove(0, 1);
    while (d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
    // A negative zero loses its sign, so "-0.00" neither prints a minus nor selects the negative
    // section.
    if (d.isZero())
        d.negative = false;
    return d;
}

QString doubleText(double v) {
    // Also catches negative zero, which would otherwise give "-0".
    if (v == 0)
        return QStringLiteral("0");
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3". Large and small values may come out
    // with an exponent, which numberPattern reads; "inf" and "nan" do not match it and so are no
    // numbers.
    return QString::number(v, 'g', 15);
}

std::optional<Decimal> decimalOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return decimalOf(doubleText(v.toDouble()));
    case QMetaType::QString: return decimalOf(v.toString());
    default:
        bool ok = false;
        // The conversion is only a test for a whole-number type. The digits are taken from
        // toString, so they do not pass through a double.
        v.toLongLong(&ok);
        if (ok)
            return decimalOf(v.toString());
        return std::nullopt;
    }
}

// Rounds to `places` decimals, halves away from zero.
Decimal rounded(Decimal d, int places) {
    if (d.fraction.size() <= places)
        return d;
    // The first dropped digit alone decides, because the digits are exact: 2.345 at two places
    // drops "5" and becomes 2.35.
    const bool up = d.fraction.at(places) >= QLatin1Char('5');
    QString digits = d.whole + d.fraction.left(places);
    if (up) {
        // Carries the one leftwards through the nines until a smaller digit takes it up.
        int i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // The carry ran out of digits. For 9.99 at one place "99" became "00"; the new "1" gives
        // "100", and lengthening whole to two characters makes the split below yield 10 and not
        // 1.00.
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
            d.whole.prepend(QLatin1Char('0'));  // one more whole digit
        }
    }
    Decimal r;
    r.negative = d.negative;
    r.whole = digits.left(d.whole.size());
    r.fraction = digits.mid(d.whole.size());
    while (r.whole.startsWith(QLatin1Char('0')))
        r.whole.remove(0, 1);
    while (r.fraction.endsWith(QLatin1Char('0')))
        r.fraction.chop(1);
    // -0.004 at two places becomes plain zero, without a sign.
    if (r.isZero())
        r.negative = false;
    return r;
}

// One piece of a pattern: a literal text or a format character.
struct Piece {
    bool literal = false;
    QString text;
};

// Splits a pattern into literals (quoted, escaped or plain) and format characters.
QList<Piece> piecesOf(const QString& pattern, const QString& formatChars) {
    QList<Piece> out;
    // Neighbouring literal characters join into one piece, while every format character stays a
    // piece of its own.
    auto addLiteral = [&out](const QString& t) {
        if (!out.isEmpty() && out.last().literal)
            out.last().text += t;
        else
            out.append({true, t});
    };
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            // A quote that is never closed takes the rest of the pattern as literal text.
            const int end = pattern.indexOf(QLatin1Char('"'), i + 1);
            addLiteral(pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1));
            i = end < 0 ? pattern.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            addLiteral(pattern.mid(++i, 1));
        } else if (formatChars.contains(c, Qt::CaseInsensitive)) {
            out.append({false, QString(c)});
        } else {
            addLiteral(QString(c));
        }
    }
    return out;
}

// Splits at semicolons outside quotes. Quotes and backslashes stay in the sections because
// piecesOf still has to interpret them. The list has at least one entry, so callers may read the
// first without a check.
QStringList sectionsOf(const QString& pattern) {
    QStringList sections{QString()};
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // The escaped character is copied along with its backslash, so an escaped semicolon or
        // quote does not split or open anything.
        if (!quoted && c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            sections.last() += c;
            sections.last() += pattern[++i];
            continue;
        }
        if (!quoted && c == QLatin1Char(';'))
            sections.append(QString());
        else
            sections.last() += c;
    }
    return sections;
}

// Tells a number pattern from a date pattern: "0.00" has a digit placeholder, "yyyy-mm-dd" has
// none.
bool hasDigitPlaceholder(const QString& pattern) {
    for (const Piece& p : piecesOf(pattern, QStringLiteral("0#")))
        if (!p.literal)
            return true;
    return false;
}

QString formatNumberSection(Decimal d, const QString& section, bool withSign) {
    const QList<Piece> pieces = piecesOf(section, QStringLiteral("0#.,%"));
    // The first and last placeholder bound the place where the number goes. The percent sign does
    // not count, so in "0.0%" it lands in the suffix and prints there.
    int first = -1, last = -1;
    bool percent = false;
    for (int i = 0; i < pieces.size(); ++i) {
        if (pieces[i].literal)
            continue;
        if (pieces[i].text == QLatin1String("%")) {
            percent = true;
            continue;
        }
        if (first < 0)
            first = i;
        last = i;
    }
    QString prefix, suffix, placeholders;
    for (int i = 0; i < pieces.size(); ++i) {
        const QString t = pieces[i].text;
        if (first >= 0 && i >= first && i <= last) {
            if (!pieces[i].literal)
                placeholders += t;
            else
                suffix += t;  // a literal inside the digits goes after them
        } else if (first < 0 || i < first) {
            prefix += t;
        } else {
            suffix += t;
        }
    }
    if (percent && !d.isZero()) {
        // Multiplies by 100 by moving the point two digits, without floating point: 0.125 has
        // digits "12500" and point 2, giving 12.5. The added zeros make sure there are two digits
        // to move over, and the text built has digits, so decimalOf succeeds.
        const QString digits = d.whole + d.fraction + QStringLiteral("00");
        const int point = d.whole.size() + 2;
        d = *decimalOf(QString(d.negative ? QStringLiteral("-") : QString()) + digits.left(point) + QLatin1Char('.') +
                       digits.mid(point));
    }
    QString number;
    if (!placeholders.isEmpty()) {
        const int dot = placeholders.indexOf(QLatin1Char('.'));
        const QString wholePart = dot < 0 ? placeholders : placeholders.left(dot);
        const QString fractionPart = dot < 0 ? QString() : placeholders.mid(dot + 1).remove(QLatin1Char(','));
        const int maxFraction = int(fractionPart.size());
        // Decimals up to the last 0 are filled with zeros, those after it print only when present:
        // under "0.0#", 2 gives "2.0" and 2.25 gives "2.25".
        const int minFraction = int(fractionPart.lastIndexOf(QLatin1Char('0'))) + 1;
        const int minWhole = int(wholePart.count(QLatin1Char('0')));
        const bool thousands = wholePart.contains(QLatin1Char(','));
        // Rounding must come before padding and grouping, since a carry can add a digit: 999.5
        // under "#,##0" becomes 1000 and then "1,000".
        d = rounded(d, maxFraction);
        QString whole = d.whole;
        if (whole.size() < minWhole)
            whole.prepend(QString(minWhole - whole.size(), QLatin1Char('0')));
        // Goes from right to left, so a comma already inserted does not shift the places still to
        // come: 1234567, 1234,567, 1,234,567.
        if (thousands)
            for (int i = int(whole.size()) - 3; i > 0; i -= 3)
                whole.insert(i, QLatin1Char(','));
        QString fraction = d.fraction.left(maxFraction);
        if (fraction.size() < minFraction)
            fraction.append(QString(minFraction - fraction.size(), QLatin1Char('0')));
        number = whole;
        if (dot >= 0)
            number += QLatin1Char('.') + fraction;
    }
    // Tested after rounding, so -0.001 under "0.00" prints "0.00". The minus stands before the
    // prefix.
    const bool minus = withSign && d.negative && !d.isZero();
    return (minus ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

// The section is chosen by the value before rounding: -0.001 under "0.00;(0.00)" prints "(0.00)".
// A negative section writes its own sign, so the minus is suppressed there. A missing or empty
// section falls back to the first.
QString formatNumber(const Decimal& d, const QString& pattern) {
    const QStringList sections = sectionsOf(pattern);
    if (d.isZero() && sections.size() > 2 && !sections[2].isEmpty())
        return formatNumberSection(d, sections[2], false);
    if (d.negative && sections.size() > 1 && !sections[1].isEmpty()) {
        Decimal positive = d;
        positive.negative = false;
        return formatNumberSection(positive, sections[1], false);
    }
    return formatNumberSection(d, sections[0], true);
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString formatDate(const QDateTime& when, const QString& pattern) {
    // A date uses the first section alone; text after an unquoted semicolon is dropped.
    const QString section = sectionsOf(pattern).value(0);
    // Letters are grouped into runs: "yyyy", "mm", "hh", "AM/PM".
    struct Token {
        bool literal;
        QString text;
    };
    QList<Token> tokens;
    // AM/PM is one format of its own; its M is no month.
    const QChar ampmMark(0xE000);
    // piecesOf knows single characters only, so AM/PM is swapped for one private-use character
    // before the split.
    QString marked = section;
    marked.replace(QStringLiteral("AM/PM"), QString(ampmMark), Qt::CaseInsensitive);
    const QList<Piece> pieces = piecesOf(marked, QStringLiteral("ymdhns") + ampmMark);
    for (const Piece& piece : pieces) {
        if (piece.literal) {
            tokens.append({true, piece.text});
            continue;
        }
        if (piece.text == QString(ampmMark)) {
            tokens.append({false, QStringLiteral("ampm")});
            continue;
        }
        const QString letter = piece.text.toLower();
        if (!tokens.isEmpty() && !tokens.last().literal && tokens.last().text.startsWith(letter))
            tokens.last().text += letter;
        else
            tokens.append({false, letter});
    }
    // Has to be known before the first hour is written, because the marker often follows it.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(),
                                        [](const Token& t) { return t.text == QLatin1String("ampm") && !t.literal; });
    // Finds the nearest format run in one direction, stepping over literals such as the colon in
    // "hh:mm"; an empty text means there is none.
    auto neighbour = [&tokens](int i, int step) -> QString {
        for (int j = i + step; j >= 0 && j < tokens.size(); j += step)
            if (!tokens[j].literal)
                return tokens[j].text;
        return QString();
    };
    const QDate date = when.date();
    const QTime time = when.time();
    QString out;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.literal) {
            out += t.text;
            continue;
        }
        const QString& k = t.text;
        if (k == QLatin1String("ampm")) {
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        } else if (k.startsWith(QLatin1Char('y'))) {
            // Three or more letters give the full year, two its last two digits, and a single y
            // the day of the year.
            if (k.size() >= 3)
                out += QString::number(date.year());
            else if (k.size() == 2)
                out += twoDigits(date.year() % 100);
            else
                out += QString::number(date.dayOfYear());
        } else if (k.startsWith(QLatin1Char('m'))) {
            // In "yyyy-mm-dd hh:mm" the first mm stands between yyyy and dd and is the month,
            // while the second follows hh and is the minute. In "mm:ss" the following seconds
            // decide.
            const bool minute = k.size() <= 2 && (neighbour(i, -1).startsWith(QLatin1Char('h')) ||
                                                  neighbour(i, 1).startsWith(QLatin1Char('s')));
            if (minute)
                out += k.size() == 2 ? twoDigits(time.minute()) : QString::number(time.minute());
            else if (k.size() == 1)
                out += QString::number(date.month());
            else
                out += twoDigits(date.month());
        } else if (k.startsWith(QLatin1Char('d'))) {
            out += k.size() == 1 ? QString::number(date.day()) : twoDigits(date.day());
        } else if (k.startsWith(QLatin1Char('h'))) {
            int hour = time.hour();
            if (twelveHour) {
                // Hours 0 and 12 both print as 12, and 13 prints as 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += k.size() == 1 ? QString::number(hour) : twoDigits(hour);
        } else if (k.startsWith(QLatin1Char('n'))) {
            out += k.size() == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        } else if (k.startsWith(QLatin1Char('s'))) {
            out += k.size() == 1 ? QString::number(time.second()) : twoDigits(time.second());
        }
    }
    return out;
}

std::optional<QDateTime> dateOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return v.toDate().startOfDay();
    case QMetaType::QString: return ReadDateText(v.toString());
    default: return std::nullopt;
    }
}

}  // namespace

QString PlainText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return doubleText(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is left out, so such a value prints like a pure date.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default: return value.toString();
    }
}

QString FormatValue(const QVariant& value, const QString& pattern) {
    if (pattern.isEmpty())
        return PlainText(value);
    if (value.isNull() || !value.isValid())
        return QString();
    // Dates go first, so a text that reads as a date is formatted as one even under a number
    // pattern.
    if (const auto when = dateOf(value))
        return formatDate(*when, pattern);
    if (const auto number = decimalOf(value)) {
        if (!hasDigitPlaceholder(pattern) && value.typeId() != QMetaType::QString) {
            // A number under a date pattern is a day count from 1899-12-30;
            // one beyond the years 100 to 9999 is no date and prints as it stands.
            const double days = value.toDouble();
            if (!(days >= -657434.0 && days < 2958466.0))
                return PlainText(value);
            const qint64 whole = qint64(std::floor(days));
            const QDateTime when(QDate(1899, 12, 30).addDays(whole), QTime(0, 0));
            // The fraction of the day is rounded to whole seconds: 1.5 is day 1, 1899-12-31, plus
            // 43200 seconds, hence 12:00:00.
            return formatDate(when.addSecs(qint64(std::llround((days - double(whole)) * 86400))), pattern);
        }
        return formatNumber(*number, pattern);
    }
    return PlainText(value);
}

bool ReadsAsNumber(const QString& text) { return decimalOf(text).has_value(); }

std::optional<qint64> RoundHalfEven(double value) {
    // From -2^63 up to 2^63 exclusive; NaN fails every comparison, so it is refused too.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(value >= -kLimit && value < kLimit))
        return std::nullopt;
    // With floor the difference lies from 0 up to 1 for negative values too: -2.5 gives floor -3
    // and difference 0.5, and as -3 is odd the result is -2. The additions cannot overflow, since
    // doubles near the limit have no fraction.
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return qint64(floor) + 1;
    if (diff < 0.5)
        return qint64(floor);
    return qint64(floor) % 2 == 0 ? qint64(floor) : qint64(floor) + 1;
}

}  // namespace output
