#pragma once
// One line of the repair statistics: an order's 20 texts and 6 numbers (the
// list's columns 1 to 26), and the totals line that ends every result.
#include <QList>
#include <QString>
#include <array>

namespace repair {

struct StatisticsRow {
    std::array<QString, 20> texts;    // columns 1..20
    std::array<double, 6> numbers{};  // columns 21..26: material, labour, charges, hours, two scores
};

}  // namespace repair

// Its texts move with their buffers, so a growing list moves lines as bytes.
Q_DECLARE_TYPEINFO(repair::StatisticsRow, Q_RELOCATABLE_TYPE);

namespace repair {

// The text of column 1..26 as the list shows it: amounts and hours "0.00",
// scores "N 分", and an empty cell for 0.
QString StatisticsCellText(const StatisticsRow& row, int column);

// "合计" and the sums of the numbers: amounts to cents, hours to three
// decimals, scores whole.
StatisticsRow TotalsRow(const QList<StatisticsRow>& orders);

}  // namespace repair
