#pragma once
// The count table of 维修统计直方图 written to a workbook: title, date line,
// headings, one row per office and the total, then the conditions counted.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "repair/statistics/count_query.h"

namespace platform {
class FlexGrid;
}

namespace repair {

// What the lines under the table state: the range and boxes of the last
// refresh, and the whole location, manner and slot lists.
struct CountExportConditions {
    QString from, to;     // as typed; a date is written yyyy-MM-dd
    QStringList parts;    // location entries after "全部", "code name"
    QStringList manners;  // entries after "全部"
    QStringList timeSlots;
    std::array<QString, kTextMeasures> texts;
};

// Writes `grid` (heading row, office rows, total row) under
// StatisticsWorkbookPath(chosen); counts go in as numbers. Reports success or
// the error itself; a failure writes no file. `progress` gets 1..rows - 1.
bool ExportCountTable(const platform::FlexGrid& grid, const CountExportConditions& conditions, const QString& chosen,
                      const std::function<void(int)>& progress);

}  // namespace repair
