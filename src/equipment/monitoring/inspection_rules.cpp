#include "equipment/monitoring/inspection_rules.h"

#include "app/conversions.h"
#include "repair/statistics/statistics_export.h"

namespace equipment {

namespace {

// The number at the start of a text; 0 when it starts with none.
double NumberOf(const QString& text) { return app::LeadingNumber(text).value_or(0.0); }

// The number after the first `mark`.
double BoundAfter(const QString& standard, const QString& mark) {
    return NumberOf(standard.mid(standard.indexOf(mark) + mark.size()));
}

QString Compare(double reading, double lower, double upper) {
    if (reading < lower)
        return kConclusionLow;
    if (reading > upper)
        return kConclusionHigh;
    return kConclusionNormal;
}

}  // namespace

QString NumericConclusion(const QString& standardText, const QString& readingText) {
    QString standard = standardText.trimmed();
    standard.replace(QStringLiteral(">="), QStringLiteral("≥"));
    standard.replace(QStringLiteral("<="), QStringLiteral("≤"));
    const double reading = NumberOf(readingText.trimmed());
    if (standard.contains(u'-')) {
        const qsizetype dash = standard.indexOf(u'-');
        return Compare(reading, NumberOf(standard.left(dash)), NumberOf(standard.mid(dash + 1)));
    }
    if (standard.contains(u'>'))
        return reading > BoundAfter(standard, QStringLiteral(">")) ? kConclusionNormal : kConclusionLow;
    if (standard.contains(u'='))
        return reading >= BoundAfter(standard, QStringLiteral("=")) ? kConclusionNormal : kConclusionLow;
    if (standard.contains(u'≥'))
        return reading >= BoundAfter(standard, QStringLiteral("≥")) ? kConclusionNormal : kConclusionLow;
    if (standard.contains(u'<'))
        return reading < BoundAfter(standard, QStringLiteral("<")) ? kConclusionNormal : kConclusionHigh;
    if (standard.contains(u'≤'))
        return reading <= BoundAfter(standard, QStringLiteral("≤")) ? kConclusionNormal : kConclusionHigh;
    const double value = NumberOf(standard);
    return Compare(reading, value, value);
}

Judgement JudgeInspection(const QString& dataType, const QString& standard, const QString& reading) {
    if (dataType == QLatin1String("Numeric")) {
        const QString conclusion = NumericConclusion(standard, reading);
        return {reading, conclusion, conclusion != kConclusionNormal};
    }
    if (dataType == QLatin1String("Boolean")) {
        if (reading.trimmed() == QLatin1String("false"))
            return {kConclusionFailed, kConclusionFailed, true};
        return {standard, standard, false};
    }
    if (dataType == QLatin1String("String"))
        return {reading, standard, false};
    return {reading, QString(), false};
}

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

QString InspectionWorkbookPath(const QString& chosen) { return repair::StatisticsWorkbookPath(chosen); }

}  // namespace equipment
