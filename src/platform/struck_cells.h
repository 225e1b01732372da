#pragma once
// Rows of a grid that show one cell struck through (an ended record). The grid
// keeps a mark on the row (its row data), so the mark moves with the row, and
// this delegate draws the marked rows' cell in one column with a struck font.
#include <QStyledItemDelegate>

namespace platform {

class FlexGrid;

class StruckColumnDelegate : public QStyledItemDelegate {
public:
    // Installs itself on `grid`; `column` is the column drawn struck.
    StruckColumnDelegate(FlexGrid* grid, int column);
    int column() const { return column_; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    FlexGrid* grid_;
    int column_;
};

void SetRowStruck(FlexGrid& grid, int row, bool struck);
bool IsRowStruck(const FlexGrid& grid, int row);
// Whether the cell is drawn with a struck font.
bool IsCellStruck(const FlexGrid& grid, int row, int col);

}  // namespace platform
