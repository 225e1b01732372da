#pragma once
// Ended assignments show their staff number struck through. The grid keeps a
// mark on the row (its row data), so the mark moves with the row, and this
// delegate draws the marked rows' cell in one column with a struck font.
#include <QStyledItemDelegate>

namespace platform {
class FlexGrid;
}

namespace settings {

class StruckColumnDelegate : public QStyledItemDelegate {
public:
    // Installs itself on `grid`; `column` is the column drawn struck.
    StruckColumnDelegate(platform::FlexGrid* grid, int column);
    int column() const { return column_; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    platform::FlexGrid* grid_;
    int column_;
};

void SetRowStruck(platform::FlexGrid& grid, int row, bool struck);
bool IsRowStruck(const platform::FlexGrid& grid, int row);
// Whether the cell is drawn with a struck font.
bool IsCellStruck(const platform::FlexGrid& grid, int row, int col);

}  // namespace settings
