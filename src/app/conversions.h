#pragma once
// The desktop platform's conversions, kept once for every window: the texts
// of date and text cells and the values they bind, recognising a date in a
// typed text, the number a text starts with, and decimal numbers
// read and formatted exactly (scaled integers, never compared as doubles).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace app {

// Whether `text` is a day ("yyyy-MM-dd") or a moment ("yyyy-MM-dd HH:mm:ss")
// that exists, as the embedded database keeps them: long lists show such a
// text as it stands, without a parser or the time zone.
bool IsStoredDay(QStringView text);
bool IsStoredMoment(QStringView text);
// The number the ASCII digits text[from, from + length) spell; -1 where one
// is no digit (the parts of a stored day or moment).
int StoredNumber(QStringView text, int from, int length);
// A stored date as a cell or box shows it ("yyyy-MM-dd"); "" for Null.
QString DateText(const QVariant& stored);
// A stored time as the lists show it: "yyyy-MM-dd hh:mm", "" for Null.
QString MinuteTimeText(const QVariant& stored);
// A day as the grids and boxes show it: "yyyy-MM-dd".
QString DayText(const QDate& day);
// The date a cell or box holds ("yyyy-MM-dd", or any form RecognizeDate takes).
std::optional<QDate> DateOfText(const QString& text);
// A date cell's value to bind: Null for an empty text, else the date (an
// unreadable text gives Null; callers check first).
QVariant DateOrNull(const QString& text);
// A date-time box's value to bind ("yyyy-mm-dd hh:mm" and the forms
// RecognizeDateTime takes): Null for an empty or unreadable text.
QVariant DateTimeOrNull(const QString& text);
// A text cell's value to bind: Null for an empty text.
QVariant TextOrNull(const QString& text);

// A date typed year first ("2019-7-3", "2019/07/03", "2019.7.3"), optionally
// followed by a time ("2019-7-3 8:05", "2019-7-3 08:05:09"), blanks around it
// allowed. Nothing for a day or time that does not exist ("2019-02-30",
// "2019-7-3 25:00") and for any other text.
std::optional<QDateTime> RecognizeDateTime(const QString& text);
// The day of such a text.
std::optional<QDate> RecognizeDate(const QString& text);

// The number a text starts with, as the old platform read it: blanks, tabs
// and line breaks are skipped wherever they stand ("1 2" is 12), then an
// optional sign, digits with at most one point and an exponent (E or D);
// "&H" and "&O" start a hexadecimal or octal whole number. 0 when the text
// starts with no number ("abc", "", "-"). Nothing when the number overflows
// (a "&H"/"&O" number beyond 32 bits, a decimal beyond the double range),
// where the old platform raised an overflow error: the caller decides what
// that means for its value.
std::optional<double> LeadingNumber(const QString& text);

// A decimal number that is the whole text (blanks around it allowed): an
// optional sign, digits with at most one point. Its value times 10^decimals,
// rounded half away from zero; nothing for any other text ("1.2.3", "12-3",
// "1e2", "") and beyond 18 digits.
std::optional<qint64> ReadScaled(const QString& text, int decimals);

// The number a text starts with, as LeadingNumber reads it, times
// 10^decimals: exactly, halves away from zero, for a decimal as typed
// ("1.005元" gives 101 for 2); through a double only with an exponent or a
// "&H"/"&O" number. Nothing where LeadingNumber gives nothing and beyond 18
// digits.
std::optional<qint64> LeadingScaled(const QString& text, int decimals);

// A scaled value written with `decimals` places ("0.00" for 2): 150 → "1.50".
QString FormatScaled(qint64 scaled, int decimals);

// A scaled value wider than 64 bits: a product of amounts and counts before
// it is checked against what a column holds.
using WideScaled = __int128;
// ReadScaled and LeadingScaled up to 38 digits.
std::optional<WideScaled> ReadWideScaled(const QString& text, int decimals);
std::optional<WideScaled> LeadingWideScaled(const QString& text, int decimals);
// FormatScaled of a wide value: whole however long.
QString FormatWideScaled(WideScaled scaled, int decimals);

// A number in its shortest plain decimal form, up to ten places and
// without exponent: 35 → "35", 10.5 → "10.5", -0 → "0".
QString PlainNumber(double value);

// A stored number (double, integer or decimal text) formatted with `decimals`
// places, halves away from zero on the decimal value as written (2.675 →
// "2.68"), whole however long (the embedded database reads the largest
// amount back as 1e16: "10000000000000000.00"); the empty text for Null and
// for a value that is not a number.
QString FormatFixed(const QVariant& value, int decimals);
// The value FormatFixed writes, times 10^decimals; nothing where it writes
// the empty text or more than 18 digits. Read per cell by long lists: no
// text on the common paths.
std::optional<qint64> ScaledValue(const QVariant& value, int decimals);

// FormatFixed read back as a number; 0 for Null and for a value that is not
// a number. Long lists call it for every amount, so a value that lies clear
// of a half needs no text.
double FixedValue(const QVariant& value, int decimals);

}  // namespace app
