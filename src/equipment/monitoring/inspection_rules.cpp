/*
 * Turns the raw texts of an inspection into what the lists show: a standard value is parsed into a
 * lower and an upper bound, a reading is compared with them, and the result becomes a conclusion
 * with an abnormal flag. JudgeInspection() parses the standard on each call, while InspectionJudge
 * keeps the parsed bounds by standard text and hands the other types on to JudgeInspection(). The
 * remaining functions split typed names, strip line breaks and word the state of a repair order;
 * they keep no state.
 */
#include "equipment/monitoring/inspection_rules.h"

#include "app/conversions.h"
#include "app/workbook_path.h"

namespace equipment {

namespace {

// The number at the start of a text; 0 when it starts with none. A plain
// decimal is read directly: readings are mostly that, and the general reader
// matches a pattern.
double NumberOf(const QString& text) {
    // "12.5" and "-3" pass as plain; "12.", "12kg", an empty text or more than 15 characters go to
    // the general reader.
    const qsizetype n = text.size();
    qsizetype i = n > 0 && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    const qsizetype digits = i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    bool plain = i > digits;
    if (plain && i < n && text[i] == u'.') {
        const qsizetype fraction = ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        plain = i > fraction;
    }
    if (plain && i == n && n <= 15)
        return text.toDouble();
    return app::LeadingNumber(text).value_or(0.0);
}

// The number after the first `mark`.
double BoundAfter(const QString& standard, QChar mark) { return NumberOf(standard.mid(standard.indexOf(mark) + 1)); }

}  // namespace

// "10-20" gives the bounds 10 and 20, both allowed. A bound that is not set stays infinite, so its
// side never fails a finite reading.
NumericStandard::NumericStandard(const QString& standardText) {
    QString standard = standardText.trimmed();
    // Must precede the search for marks: ">" is tried before "≥" and "=" before "<", so ">=5"
    // would otherwise be taken as ">" and "<=8" as "=", a lower bound.
    standard.replace(QStringLiteral(">="), QStringLiteral("≥"));
    standard.replace(QStringLiteral("<="), QStringLiteral("≤"));
    if (const qsizetype dash = standard.indexOf(u'-'); dash >= 0) {
        lower_ = NumberOf(standard.left(dash));
        upper_ = NumberOf(standard.mid(dash + 1));
        return;
    }
    // The first mark of the list decides.
    static const struct {
        QChar mark;
        bool atLeast;
        bool inclusive;
    } kMarks[] = {
        {u'>', true, false}, {u'=', true, true}, {u'≥', true, true}, {u'<', false, false}, {u'≤', false, true}};
    for (const auto& m : kMarks) {
        if (!standard.contains(m.mark))
            continue;
        const double bound = BoundAfter(standard, m.mark);
        if (m.atLeast)
            lower_ = bound;
        else
            upper_ = bound;
        lowerOpen_ = m.atLeast && !m.inclusive;
        upperOpen_ = !m.atLeast && !m.inclusive;
        return;
    }
    // Without a mark both bounds are the same number: for "50", 49.9 is low, 50 normal and 50.1
    // high.
    lower_ = upper_ = NumberOf(standard);
}

// For ">10" a reading of 10 equals the open lower bound and is low; for "≥10" it is normal. The
// returned references are to the namespace constants, so they outlive this object.
const QString& NumericStandard::conclusion(const QString& reading) const {
    const double value = NumberOf(reading.trimmed());
    if (value < lower_ || (lowerOpen_ && value == lower_))
        return kConclusionLow;
    if (value > upper_ || (upperOpen_ && value == upper_))
        return kConclusionHigh;
    return kConclusionNormal;
}

QString NumericConclusion(const QString& standard, const QString& reading) {
    return NumericStandard(standard).conclusion(reading);
}

Judgement InspectionJudge::judge(const QString& dataType, const QString& standard, const QString& reading) {
    if (dataType == QLatin1String("Numeric")) {
        // The key is the text as given, so "50" and "50 " are parsed separately. Lookup and insert
        // are used because NumericStandard has no default constructor for operator[].
        auto found = numeric_.constFind(standard);
        if (found == numeric_.cend())
            found = numeric_.insert(standard, NumericStandard(standard));
        const QString& conclusion = found->conclusion(reading);
        return {reading, conclusion, conclusion != kConclusionNormal};
    }
    return JudgeInspection(dataType, standard, reading);
}

Judgement JudgeInspection(const QString& dataType, const QString& standard, const QString& reading) {
    if (dataType == QLatin1String("Numeric")) {
        const QString conclusion = NumericConclusion(standard, reading);
        return {reading, conclusion, conclusion != kConclusionNormal};
    }
    if (dataType == QLatin1String("Boolean")) {
        // The comparison is case-sensitive and ignores blanks around the word.
        if (reading.trimmed() == QLatin1String("false"))
            return {kConclusionFailed, kConclusionFailed, true};
        return {standard, standard, false};
    }
    if (dataType == QLatin1String("String"))
        return {reading, standard, false};
    return {reading, QString(), false};
}

// "A，B,,C" gives A, B and C. Pieces are not trimmed, and ",B" keeps its empty first piece.
QStringList InspectorNames(const QString& typed) {
    QString text = typed;
    text.replace(QStringLiteral("，"), QStringLiteral(","));
    if (text.isEmpty())
        return {};
    const QStringList pieces = text.split(u',');
    QStringList names{pieces.first()};
    for (qsizetype i = 1; i < pieces.size(); ++i)
        if (!pieces[i].isEmpty())
            names << pieces[i];
    return names;
}

QString WithoutLineBreaks(QString text) { return text.remove(QStringLiteral("\r\n")); }

// The latest stage wins, so the order of the tests matters: an order both dispatched and closed
// reads 已销单, and a voided one reads 已作废撤消 whatever else is set.
QString RepairStateText(const OrderDates& order) {
    if (!order.found)
        return QString();
    if (order.voided)
        return QStringLiteral("已作废撤消");
    if (order.closed)
        return QStringLiteral("已销单");
    if (order.dispatched)
        return QStringLiteral("已派工");
    return QStringLiteral("未派工");
}

QString InspectionWorkbookPath(const QString& chosen) { return app::StatisticsWorkbookPath(chosen); }

}  // namespace equipment
