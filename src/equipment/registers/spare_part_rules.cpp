/*
 * Turns both texts into numbers, splits each into whole digits and a power of ten, multiplies the
 * digits as 128-bit integers and writes the product out by hand, so no binary fraction error
 * reaches the amount. DecimalOf does the splitting and DigitsOf the writing of bare digits;
 * SparePartAmount handles sign, length, trailing zeros and the choice between plain and exponent
 * form.
 */
#include "equipment/registers/spare_part_rules.h"

#include <QLocale>
#include <optional>

#include "app/conversions.h"

namespace equipment {

namespace {

// A decimal as digits times 10^exponent.
struct Decimal {
    // A shortest double has at most 17 digits, so the product of two stays within 34 and fits in
    // 128 bits.
    __int128 digits = 0;
    int exponent = 0;
};

// The shortest decimal that reads back as `value`: what the user typed.
Decimal DecimalOf(double value) {
    QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);  // "-1.25e+02"
    Decimal d;
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    d.exponent = text.mid(e + 1).toInt();
    text.truncate(e);
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // Each decimal dropped with the point lowers the exponent: "-1.25e+02" becomes digits 125
        // with exponent 2 - 2 = 0, then -125.
        d.exponent -= int(text.size() - point - 1);
        text.remove(point, 1);
    }
    for (QChar c : text)
        if (c.isDigit())
            d.digits = d.digits * 10 + c.digitValue();
    if (negative)
        d.digits = -d.digits;
    return d;
}

// Needs v >= 0, as a negative remainder would give no digit; the caller takes the sign off first.
// Zero gives "0".
QString DigitsOf(__int128 v) {
    QString out;
    do {
        out.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    } while (v > 0);
    return out;
}

}  // namespace

QString SparePartAmount(const QString& quantity, const QString& unitPrice) {
    // An overflowing text reads as 0, as a number that is not one.
    const double a = app::LeadingNumber(quantity).value_or(0);
    const double b = app::LeadingNumber(unitPrice).value_or(0);
    // Zero must leave here: the loop below that strips trailing zeros would never end on it.
    if (a == 0 || b == 0)
        return QStringLiteral("0");
    const Decimal x = DecimalOf(a), y = DecimalOf(b);
    __int128 digits = x.digits * y.digits;
    int exponent = x.exponent + y.exponent;
    const bool negative = digits < 0;
    if (negative)
        digits = -digits;
    // 15 significant digits, halves away from zero.
    int count = int(DigitsOf(digits).size());
    while (count > 15) {
        const int last = int(digits % 10);
        digits /= 10;
        ++exponent;
        --count;
        if (last >= 5) {
            ++digits;
            if (DigitsOf(digits).size() > count)
                ++count;
        }
    }
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
        --count;
    }
    QString text = DigitsOf(digits);
    // 12.5 times 4 is 125 * 4 = 500 with exponent -1, stripped to 5 with exponent 1; the magnitude
    // is 1 - 1 + 1 = 1, so one zero is appended and "50" results.
    const int magnitude = count - 1 + exponent;  // the power of ten of the first digit
    if (magnitude >= 15 || magnitude < -15) {
        QString mantissa = text.left(1);
        if (text.size() > 1)
            mantissa += QLatin1Char('.') + text.mid(1);
        text = mantissa + (magnitude < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               QStringLiteral("%1").arg(std::abs(magnitude), 2, 10, QLatin1Char('0'));
    } else if (exponent > 0) {
        text += QString(exponent, QLatin1Char('0'));
    } else if (exponent < 0) {
        const int decimals = -exponent;
        // Pads so that a digit stands before the point: 5 with exponent -2 becomes "005", then
        // "0.05".
        if (text.size() <= decimals)
            text.prepend(QString(decimals - text.size() + 1, QLatin1Char('0')));
        text.insert(text.size() - decimals, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + text : text;
}

}  // namespace equipment
