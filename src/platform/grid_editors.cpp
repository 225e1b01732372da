#include "platform/grid_editors.h"

#include <QWidget>

#include "platform/flex_grid.h"

namespace platform {

QRect CellRectIn(FlexGrid& grid, int row, int col, const QWidget* host) {
    QRect r = grid.cellRect(row, col);
    if (row >= grid.fixedRows() && (r.isEmpty() || !grid.viewport()->geometry().contains(r.center()))) {
        grid.setTopRow(row);
        r = grid.cellRect(row, col);
    }
    if (r.isEmpty())
        return {};
    return QRect(grid.mapTo(host, r.topLeft()), r.size());
}

void BandRow(FlexGrid& grid, int row, int firstCol, int lastCol, const QColor& colour) {
    grid.setBandColumns(firstCol, lastCol);
    grid.setRowBackColor(row, row % 2 == 0 ? colour : QColor());
    for (int c = firstCol; c <= lastCol; ++c)
        grid.setCellBackColor(row, c, QColor());  // the band shows through
}

GridEditors::GridEditors(FlexGrid* grid, std::initializer_list<QWidget*> editors) : grid_(grid), editors_(editors) {}

bool GridEditors::show(QWidget* editor, int row, int col, EditorFit fit, bool focus) const {
    const QRect cell = CellRectIn(*grid_, row, col, editor->parentWidget());
    if (cell.isEmpty())
        return false;
    switch (fit) {
    case EditorFit::Cell: editor->setGeometry(cell); break;
    case EditorFit::Middle: {
        const int height = editor->sizeHint().height();
        editor->setGeometry(cell.left(), cell.top() + cell.height() / 2 - height / 2, cell.width(), height);
        break;
    }
    case EditorFit::RightEdge: editor->move(cell.right() + 1 - editor->width(), cell.top()); break;
    case EditorFit::Below: editor->move(cell.left(), cell.bottom() + 1); break;
    }
    editor->show();
    editor->raise();
    if (focus)
        editor->setFocus();
    return true;
}

void GridEditors::hide() const {
    for (QWidget* editor : editors_)
        editor->hide();
}

}  // namespace platform
