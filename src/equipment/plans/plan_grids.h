#pragma once
// The plan grid in its two layouts: the yearly matrix (one row per
// equipment, a content and a cost column per month, the lines' IDs and the
// code in hidden columns) and the monthly list (one row per line). The plan
// window edits lines in these cells; the approval window shows the same
// matrix with widths and a height rule of its own.
#include <QList>
#include <QString>

#include "db/result.h"
#include "equipment/plans/plan_store.h"

namespace platform {
class FlexGrid;
}

namespace equipment {

// Yearly matrix: columns 0 and 1 the number and the equipment, then per
// month m (1..12) its content and cost, the line's ID in 25 + m, the code last.
constexpr int kMatrixCols = 39;
constexpr int kMatrixCodeCol = 38;
constexpr int MatrixContentCol(int month) { return 2 * month; }
constexpr int MatrixCostCol(int month) { return 2 * month + 1; }
constexpr int MatrixIdCol(int month) { return 25 + month; }
// The month of a content or cost column; 0 for columns 0 and 1.
constexpr int MonthOfMatrixCol(int col) { return col < 2 || col > 25 ? 0 : col / 2; }

// Monthly list columns.
enum MonthListColumn { kListSeq = 0, kListEquipment, kListContent, kListCost, kListId, kListCode, kListCols };

// How a row grows for its content.
enum class RowGrowth {
    // The plan window: a new row counts its text lines (wrapped ones too)
    // in units of the height of "德"; a later month raises it to its text.
    LineUnits,
    // The approval window: every month raises the row to its text.
    TextHeight,
};

struct MatrixLook {
    int seqWidth = -1;   // twips; -1 keeps the width the column has
    int nameWidth = -1;  // twips; -1 keeps it
    RowGrowth growth = RowGrowth::LineUnits;
};

// Lays the grid out as the empty yearly matrix: two merged header rows.
void LayOutYearlyMatrix(platform::FlexGrid& grid, const MatrixLook& look = {});
// Lays it out as the empty monthly list.
void LayOutMonthlyList(platform::FlexGrid& grid);

// Fills the yearly matrix with lines sorted by equipment and month (the
// first line of a piece in its first month); the last data row becomes current.
void FillYearlyMatrix(platform::FlexGrid& grid, QList<MaintenancePlanLine> lines, const MatrixLook& look = {});
// Reads the plan's lines and fills the matrix.
db::Status LoadYearlyMatrix(platform::FlexGrid& grid, const QString& number, const MatrixLook& look = {});
// Fills the monthly list with the plan's lines of `month`.
db::Status LoadMonthlyList(platform::FlexGrid& grid, const QString& number, const QString& month);
// Writes one line into data row `row` of the monthly list.
void WriteMonthlyRow(platform::FlexGrid& grid, int row, const MaintenancePlanLine& line);

// "#0.00" of a stored amount; empty for Null.
QString PlanAmount(const QVariant& amount);
// A stored text as a cell shows it: its line breaks as a box gives them.
QString CellText(const QString& content);

// The row-height rules, in twips of the grid's font.
// A new row: its text lines, wrapped lines counted, plus one, in units of
// the height of "德", plus one unit.
void GrowForNewRow(platform::FlexGrid& grid, int row, int col);
// The height of the cell's whole text, wrapped as the grid wraps it, plus 90.
void GrowForText(platform::FlexGrid& grid, int row, int col);

}  // namespace equipment
