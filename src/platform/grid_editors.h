#pragma once
// Editors laid over the cells of a grid: a line edit, a date picker, a combo
// or a drop-down button that lies on the cell being edited, as the old
// windows floated their controls over a flexible grid.
#include <QColor>
#include <QList>
#include <QRect>
#include <initializer_list>

class QWidget;

namespace platform {

class FlexGrid;

// Where a cell of `grid` lies in the coordinates of `host` (an ancestor of
// the grid that holds the editors). The cell is scrolled into view first.
// Empty for a cell without area (a hidden row or column).
QRect CellRectIn(FlexGrid& grid, int row, int col, const QWidget* host);

// Columns first..last of a data row get `colour` on even rows (2, 4, ...)
// and lose any colour on odd ones.
void BandRow(FlexGrid& grid, int row, int firstCol, int lastCol, const QColor& colour);

// How an editor lies on its cell.
enum class EditorFit {
    Cell,       // covers the cell
    Middle,     // the cell's width at the editor's own height, centred on the cell
    RightEdge,  // its own size, in the cell's top right corner (a drop-down button)
    Below,      // its own size, under the cell's left end (a drop-down list)
};

// The editors a window floats over one grid. Each editor is a child of the
// widget it lies in (the window, or a panel that holds the grid).
class GridEditors {
public:
    GridEditors() = default;
    GridEditors(FlexGrid* grid, std::initializer_list<QWidget*> editors);

    // Lays `editor` on cell (row, col), scrolled into view, shown above its
    // siblings and, with `focus`, focused. A cell without area leaves the
    // editor as it was: false then.
    bool show(QWidget* editor, int row, int col, EditorFit fit = EditorFit::Cell, bool focus = true) const;
    // Hides every editor of the set.
    void hide() const;

private:
    FlexGrid* grid_ = nullptr;
    QList<QWidget*> editors_;
};

}  // namespace platform
