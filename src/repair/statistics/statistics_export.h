#pragma once
// The statistics list written to a workbook: the title, the report-date
// range of the last refresh, the list's header and every line of the result,
// the totals included, whatever page the list shows.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "repair/statistics/statistics_row.h"

class QProgressBar;

namespace platform {
class FlexGrid;
class Workbook;
class Worksheet;
}  // namespace platform

namespace repair {

inline const QString kExportFont = QStringLiteral("微软雅黑");
inline const QColor kExportFill(0xC0, 0xC0, 0xFF);

// Rows 1 to 4 of a statistics sheet: `title` across the grid's columns, the
// report-date line across A:G, the grid's headings filled, its widths in
// twips ÷ 110.
void WriteExportHead(platform::Worksheet& sheet, const platform::FlexGrid& grid, const QString& title,
                     const QString& from, const QString& to);

// A window's export button: `busy` hidden meanwhile, the save dialog proposing
// `stem` and today's date in the work folder, Cancel reported as such; else
// `write` runs with `bar` shown over 0..steps. Everything is shown back after.
using ExportWriter = std::function<void(const QString& chosen, const std::function<void(int)>& progress)>;
void RunExportHandOff(QWidget* parent, const QList<QWidget*>& busy, const QString& stem, QProgressBar* bar, int steps,
                      const ExportWriter& write);

// Saves `book` under StatisticsWorkbookPath(chosen) and informs `done`; a
// failure shows its error and writes no file.
bool SaveExportWorkbook(platform::Workbook& book, const QString& chosen, const QString& done);

// Writes `rows` (the orders, then the totals) under StatisticsWorkbookPath(chosen);
// the header texts and column widths come from the list `grid`. Reports success
// or the error itself; a failure writes no file. `progress` gets 1..rows.size().
bool ExportStatisticsTable(const QList<StatisticsRow>& rows, const platform::FlexGrid& grid, const QDate& from,
                           const QDate& to, const QString& chosen, const std::function<void(int)>& progress);

}  // namespace repair
