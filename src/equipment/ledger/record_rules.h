#pragma once
// What the record dialog checks before it writes, and the values it binds.
#include <QString>
#include <QVariant>
#include <optional>

namespace equipment {

// A box the dialog checks before anything is written.
enum class CheckedKind { Date, Number };
struct CheckedBox {
    QString caption;  // as in "请输入合法" + caption
    CheckedKind kind;
    QString text;
};

// The refusal of a box whose text is no date or no number ("请输入合法" and
// its caption); nothing for an empty box or a valid text. A number is an
// optional sign and digits with at most one point, blanks around it allowed.
std::optional<QString> RefusalOf(const CheckedBox& box);

// The value a box writes: Null for an empty box; a date box its day, a
// number box its trimmed text, any other box its text as typed.
QVariant TextValue(const QString& text);
QVariant DateValue(const QString& text);
QVariant NumberValue(const QString& text);

}  // namespace equipment

namespace equipment {

// A text that reads as a number: blanks around it, an optional sign, digits
// with at most one point, an optional exponent.
bool IsNumberText(const QString& text);

// The data type a standard value suggests: "Numeric" for a number, a limit
// (one of = > < >= <= ≥ ≤ before a number) or a range of two numbers joined
// by "-" (either end may carry a sign: 0.2-0.7, -5--1), blanks around each
// part allowed; else "String", never "Boolean".
QString GuessValueType(const QString& standard);

// The picked run of a code: what stands before it, the run, what follows.
struct CodeSegment {
    QString prefix;
    QString digits;
    QString suffix;
};
// The segment a selection of the code-and-name box picks (`start` and
// `length` in characters), the box starting with the piece's `code`; nothing
// when the selection is no number, holds "-" or a blank, or reaches past the
// code.
std::optional<CodeSegment> PickCodeSegment(const QString& code, int start, int length);

// The numbers of a picked run: its value, its width and the largest number
// of that width (all nines).
struct CopyRun {
    qint64 value = 0;
    int width = 0;
    qint64 maximum = 0;
};
// Nothing for a run that does not read as a whole number of at most 18 digits.
std::optional<CopyRun> CopyRunOf(const QString& digits);
// The code of a copy: the number with leading zeros up to the run's width.
QString CandidateCode(const CodeSegment& segment, int width, qint64 number);

// The number of copies asked for: the number the count box starts with and
// it rounded half to even; nothing when that is below 1 or overflows.
struct CopyCount {
    double asked = 0;
    qint64 copies = 0;
};
std::optional<CopyCount> CopyCountOf(const QString& text);
// Whether `count` copies from `run` pass its largest number.
bool ExceedsRun(const CopyRun& run, double count);

}  // namespace equipment
