/*
 * Holds the rules that turn typed text into values or refusals, without touching a widget or the
 * database. One group checks boxes and prepares their values for storing, another guesses whether
 * a standard is numeric. The rest is the arithmetic of the batch copy: the code is cut at the
 * selection, the digits become a start, width and maximum, the count is held against the room
 * left, and each new number is put back between prefix and suffix.
 */
#include "equipment/ledger/record_rules.h"

#include <QRegularExpression>

#include "app/conversions.h"
#include "output/print_value_format.h"

namespace equipment {

// An empty result means the text is accepted, and an empty box passes. Every kind other than Date
// is read as a number.
std::optional<QString> RefusalOf(const CheckedBox& box) {
    if (box.text.isEmpty())
        return std::nullopt;
    const bool valid = box.kind == CheckedKind::Date ? app::RecognizeDate(box.text).has_value()
                                                     : app::ReadScaled(box.text, 2).has_value();
    if (valid)
        return std::nullopt;
    return QStringLiteral("请输入合法") + box.caption;
}

QVariant TextValue(const QString& text) { return app::TextOrNull(text); }

QVariant DateValue(const QString& text) { return app::DateOrNull(text); }

QVariant NumberValue(const QString& text) {
    // Empty text becomes a null of string type; anything else stays a string, trimmed but not
    // converted.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text.trimmed());
}

}  // namespace equipment

namespace equipment {

bool IsNumberText(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

// Tries a plain number, then one after a comparison sign, then a range. For "-5--1" the search
// starts at index 1, past the leading sign, and splits at index 2 into "-5" and "-1", giving
// Numeric.
QString GuessValueType(const QString& standard) {
    const QString text = standard.trimmed();
    bool numeric = IsNumberText(text);
    for (const QString& sign : {QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("≥"), QStringLiteral("≤"),
                                QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("=")})
        if (!numeric && text.startsWith(sign))
            numeric = IsNumberText(text.mid(sign.size()));
    // A range: the "-" that joins two numbers, wherever the ends' own signs stand.
    for (qsizetype at = text.indexOf(QLatin1Char('-'), 1); !numeric && at > 0;
         at = text.indexOf(QLatin1Char('-'), at + 1))
        numeric = IsNumberText(text.left(at)) && IsNumberText(text.mid(at + 1));
    return numeric ? QStringLiteral("Numeric") : QStringLiteral("String");
}

std::optional<CodeSegment> PickCodeSegment(const QString& code, int start, int length) {
    if (start < 0 || length < 0 || start + length > code.size())
        return std::nullopt;
    const QString picked = code.mid(start, length);
    if (!IsNumberText(picked) || picked.contains(QLatin1Char('-')) || picked.contains(QLatin1Char(' ')))
        return std::nullopt;
    return CodeSegment{code.left(start), picked, code.mid(start + length)};
}

std::optional<CopyRun> CopyRunOf(const QString& digits) {
    const int width = int(digits.size());
    // Eighteen nines still fit a qint64, nineteen don't, and the maximum below is built from as
    // many nines as there are digits.
    if (width < 1 || width > 18)
        return std::nullopt;
    bool read = false;
    const std::optional<qint64> value = output::RoundHalfEven(digits.trimmed().toDouble(&read));
    if (!read || !value)
        return std::nullopt;
    // "007" gives value 7, width 3 and maximum 999.
    return CopyRun{*value, width, QString(width, QLatin1Char('9')).toLongLong()};
}

// Pads with zeros but never shortens: 1000 at width 3 stays "1000", so the caller must check the
// maximum first.
QString CandidateCode(const CodeSegment& segment, int width, qint64 number) {
    return segment.prefix + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')) + segment.suffix;
}

std::optional<CopyCount> CopyCountOf(const QString& text) {
    const std::optional<double> asked = app::LeadingNumber(text);
    if (!asked)
        return std::nullopt;
    const std::optional<qint64> copies = output::RoundHalfEven(*asked);
    if (!copies || *copies < 1)
        return std::nullopt;
    return CopyCount{*asked, *copies};
}

bool ExceedsRun(const CopyRun& run, double count) {
    // The room left is exact; only the count is a double.
    return double(run.maximum - run.value) < count;
}

}  // namespace equipment
