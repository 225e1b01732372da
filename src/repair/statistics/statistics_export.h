#pragma once
// The statistics list written to a workbook: the title, the report-date
// range of the last refresh, the list's header and every line of the result,
// the totals included, whatever page the list shows.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "repair/statistics/statistics_row.h"

namespace platform {
class FlexGrid;
}

namespace repair {

// The file written for a chosen path: its file name without the extension,
// plus ".xlsx" ("a.b/表.xls" → "a.b/表.xlsx", "表" → "表.xlsx").
QString StatisticsWorkbookPath(const QString& chosen);

// Writes `rows` (the orders, then the totals) under StatisticsWorkbookPath(chosen);
// the header texts and column widths come from the list `grid`. Reports success
// or the error itself; a failure writes no file. `progress` gets 1..rows.size().
bool ExportStatisticsTable(const QList<StatisticsRow>& rows, const platform::FlexGrid& grid, const QDate& from,
                           const QDate& to, const QString& chosen, const std::function<void(int)>& progress);

}  // namespace repair
