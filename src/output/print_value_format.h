#pragma once
// Values as the print formats print them: patterns in the system's notation
// ("yyyy-mm-dd hh:mm", "0.00", "#,##0.00", "第0页"), the plain text of a value
// without a pattern, and the number readings of stored texts.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "app/conversions.h"

namespace output {

// The text of a value printed without a pattern: Null as "", numbers in plain
// decimal form (at most 15 significant digits, so a sum of amounts prints as
// the amount), dates as "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", texts unchanged.
QString PlainText(const QVariant& value);

// `value` formatted with `pattern`. Dates, and texts that read as a date, take
// the date pattern letters (yyyy, yy, m, mm, d, dd, h, hh, n, nn, s, ss, m
// after an hour being minutes, AM/PM); numbers, and texts that read as a
// number, take the number placeholders (0, #, the point, the thousands comma,
// %, up to three sections positive;negative;zero), rounded half away from zero
// in exact decimal. Characters in double quotes or after a backslash, and any
// other characters, print as they stand. A text that reads as neither prints
// unchanged; Null prints "". An empty pattern gives PlainText().
QString FormatValue(const QVariant& value, const QString& pattern);

// The number a text starts with, as the old platform read one.
using app::LeadingNumber;

// That number times `factor` plus `offset`; nothing when it overflows.
inline std::optional<double> ScaledLeadingNumber(const QString& text, double factor, double offset = 0) {
    const std::optional<double> v = LeadingNumber(text);
    return v ? std::optional<double>(*v * factor + offset) : std::nullopt;
}

// Whether the whole text (blanks around it allowed) is a decimal number.
bool ReadsAsNumber(const QString& text);

// A date or date and time written year first ("2019-7-3 8:05"); nothing for
// other texts and for days that do not exist.
inline std::optional<QDateTime> ReadDateText(const QString& text) { return app::RecognizeDateTime(text); }

// Rounds to a whole number, halves to the even one (as the printer settings
// and counts did). Nothing for a value beyond the 64-bit range, infinity or
// NaN, where the old platform raised an overflow error.
std::optional<qint64> RoundHalfEven(double value);

}  // namespace output
