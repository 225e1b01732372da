/*
 * Marks a row by storing a text as its row data and draws one column of marked rows struck
 * through. The delegate asks IsCellStruck(), which looks up the grid's current delegate to learn
 * the column, so nothing counts as struck unless a StruckColumnDelegate is installed.
 */
#include "platform/struck_cells.h"

#include "platform/flex_grid.h"

namespace platform {

namespace {
const QString kStruck = QStringLiteral("struck");
}

StruckColumnDelegate::StruckColumnDelegate(FlexGrid* grid, int column)
    : QStyledItemDelegate(grid), grid_(grid), column_(column) {
    grid->setItemDelegate(this);
}

void StruckColumnDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (IsCellStruck(*grid_, index.row(), index.column()))
        option->font.setStrikeOut(true);
}

void SetRowStruck(FlexGrid& grid, int row, bool struck) {
    // Takes the place of any other row data.
    grid.setRowData(row, struck ? QVariant(kStruck) : QVariant());
}

bool IsRowStruck(const FlexGrid& grid, int row) {
    return row >= grid.fixedRows() && row < grid.rows() && grid.rowData(row).toString() == kStruck;
}

bool IsCellStruck(const FlexGrid& grid, int row, int col) {
    const auto* delegate = dynamic_cast<const StruckColumnDelegate*>(grid.itemDelegate());
    return delegate && col == delegate->column() && IsRowStruck(grid, row);
}

}  // namespace platform
