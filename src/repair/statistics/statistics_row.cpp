/*
 * Turns a StatisticsRow into cell texts and adds up a result's closing totals line. Both rely on
 * the same layout: column c is texts[c - 1] up to 20 and numbers[c - 21] from there to 26.
 */
#include "repair/statistics/statistics_row.h"

#include <cmath>

namespace repair {

namespace {

double RoundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace

QString StatisticsCellText(const StatisticsRow& row, int column) {
    if (column >= 1 && column <= 20)
        return row.texts[column - 1];
    if (column < 21 || column > 26)
        return QString();
    const double value = row.numbers[column - 21];
    if (value == 0)
        return QString();
    if (column <= 24)
        return QString::number(value, 'f', 2);
    return QString::number(std::llround(value)) + QStringLiteral(" 分");
}

StatisticsRow TotalsRow(const QList<StatisticsRow>& orders) {
    StatisticsRow total;
    total.texts[0] = QStringLiteral("合计");
    for (const StatisticsRow& r : orders)
        for (int i = 0; i < 6; ++i)
            total.numbers[i] += r.numbers[i];
    // Rounding the finished sums removes binary residue: 0.1 + 0.2 adds up to 0.30000000000000004
    // and becomes 0.3.
    const int decimals[6] = {2, 2, 2, 3, 0, 0};
    for (int i = 0; i < 6; ++i)
        total.numbers[i] = RoundTo(total.numbers[i], decimals[i]);
    return total;
}

}  // namespace repair
