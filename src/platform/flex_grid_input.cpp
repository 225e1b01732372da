// The grid's current cell and selection, and what the mouse and the keys do
// with them.
#include "platform/flex_grid.h"
#include "platform/flex_grid_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace platform {

using SelMode = FlexGrid::SelMode;

using detail::FlexGridState;

// --- current cell and selection -----------------------------------------------------

int FlexGrid::row() const { return s_->row; }
int FlexGrid::col() const { return s_->col; }
int FlexGrid::rowSel() const { return s_->rowSel; }
int FlexGrid::colSel() const { return s_->colSel; }

// Collapses the selection onto the new cell: with cell (2,1) and selection end (5,3), setRow(4)
// makes both ends (4,1). A caller who wants a range must therefore set the row and column first
// and the far ends after.
void FlexGrid::setRow(int row) {
    if (rowOk(row, "setRow"))
        setCurrentCell(row, s_->col, row, s_->col);
}

void FlexGrid::setCol(int col) {
    if (colOk(col, "setCol"))
        setCurrentCell(s_->row, col, s_->row, col);
}

// Moves only the far end of the range, so the current cell stays and rowColChange is not emitted.
// The new row may lie above the current one; syncSelection sorts the two.
void FlexGrid::setRowSel(int row) {
    if (rowOk(row, "setRowSel"))
        setCurrentCell(s_->row, s_->col, row, s_->colSel);
}

void FlexGrid::setColSel(int col) {
    if (colOk(col, "setColSel"))
        setCurrentCell(s_->row, s_->col, s_->rowSel, col);
}

FlexGrid::SelMode FlexGrid::selectionMode() const { return s_->selMode; }

// The stored ends of the range are left as they are; the mode only decides how far syncSelection
// widens them. The view's behaviour setting does not reselect what is selected already, hence the
// sync.
void FlexGrid::setSelectionMode(SelMode mode) {
    s_->selMode = mode;
    setSelectionBehavior(mode == SelMode::ByRow      ? QAbstractItemView::SelectRows
                         : mode == SelMode::ByColumn ? QAbstractItemView::SelectColumns
                                                     : QAbstractItemView::SelectItems);
    syncSelection();
}

// The setters, mouse, keys and Qt's own moves all end here. It checks no ranges, so callers must
// pass valid indexes. State is stored and shown before any signal goes out, so a handler reads the
// new cell.
void FlexGrid::setCurrentCell(int row, int col, int rowSel, int colSel) {
    FlexGridState& s = *s_;
    // Both flags are worked out before the state is overwritten. They are locals, so a
    // rowColChange handler that moves the cell again does not stop this call's selChange. A moved
    // cell counts as a moved selection too.
    const bool cellMoved = row != s.row || col != s.col;
    const bool selMoved = cellMoved || rowSel != s.rowSel || colSel != s.colSel;
    s.row = row;
    s.col = col;
    s.rowSel = rowSel;
    s.colSel = colSel;
    if (selMoved)
        syncSelection();
    if (cellMoved)
        emit rowColChange();
    if (selMoved)
        emit selChange();
}

// Shows the grid's current cell and selection in the view.
void FlexGrid::syncSelection() {
    FlexGridState& s = *s_;
    QItemSelectionModel* sm = selectionModel();
    // Between the start and end of a model reset the indexes cannot be relied on, so the view is
    // left alone.
    if (s.resetOpen || !sm)
        return;
    const int R = s.rowCount();
    const int C = s.colCount();
    // Setting the index below calls currentChanged. Without this flag that would come back into
    // setCurrentCell and shrink a range to its one current cell.
    s.syncing = true;
    if (R == 0 || C == 0) {
        sm->clear();
        s.syncing = false;
        return;
    }
    // The range may run backwards from the current cell: row 7 with rowSel 3 gives top 3 and
    // bottom 7.
    int top = std::min(s.row, s.rowSel), bottom = std::max(s.row, s.rowSel);
    int left = std::min(s.col, s.colSel), right = std::max(s.col, s.colSel);
    // Whole rows mean the data columns only: with 6 columns, 1 of them fixed, left is 1 and right
    // is 5.
    if (s.selMode == SelMode::ByRow) {
        left = s.fixedCols;
        right = C - 1;
    } else if (s.selMode == SelMode::ByColumn) {
        top = s.fixedRows;
        bottom = R - 1;
    }
    // NoUpdate moves the current index without touching the selection, which the next step
    // replaces in one go.
    sm->setCurrentIndex(model_->index(s.row, s.col), QItemSelectionModel::NoUpdate);
    // When all columns are fixed in row mode, left passes right (2 fixed of 2 gives 2 and 1). Then
    // there is nothing to select, but the current index stays.
    if (top <= bottom && left <= right)
        sm->select(QItemSelection(model_->index(top, left), model_->index(bottom, right)),
                   QItemSelectionModel::ClearAndSelect);
    else
        sm->clearSelection();
    s.syncing = false;
}

// An index change made by syncSelection is ignored, as is an invalid index. Anything else becomes
// the new current cell with a one-cell selection.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (s_->syncing || !current.isValid())
        return;
    // Qt moved the current cell on its own (focus handling): follow it.
    setCurrentCell(current.row(), current.column(), current.row(), current.column());
}

// The empty body turns off Qt's type-ahead search, which would otherwise move the current cell as
// letters are typed.
void FlexGrid::keyboardSearch(const QString&) {}

// In a direction where the cell is larger than the view and already partly in sight, the scroll
// position is kept, as the cell could not fit anyway and the view would only jump.
void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    const QRect cell = visualRect(index);
    const QRect view = viewport()->rect();
    // A cell 900 wide at left -200 in a view 600 wide spans -200 to 699, so it covers the view and
    // the horizontal position is kept.
    const bool keepAcross = cell.width() > view.width() && cell.left() <= view.right() && cell.right() >= view.left();
    const bool keepDown = cell.height() > view.height() && cell.top() <= view.bottom() && cell.bottom() >= view.top();
    if (keepAcross && keepDown)
        return;
    // Qt's scrollTo may move both bars, so both values are noted first and the one to keep is put
    // back afterwards.
    const int across = horizontalScrollBar()->value();
    const int down = verticalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (keepAcross)
        horizontalScrollBar()->setValue(across);
    if (keepDown)
        verticalScrollBar()->setValue(down);
}

// Asks which row lies at the top pixel of the view; with no row there, the first row after the
// fixed ones is given.
int FlexGrid::topRow() const {
    const int r = verticalHeader()->logicalIndexAt(0);
    return r < 0 ? s_->fixedRows : r;
}

void FlexGrid::setTopRow(int row) {
    if (!rowOk(row, "setTopRow") || s_->resetOpen)
        return;
    // A pending layout would leave the scroll bar with an old maximum, and setValue would clamp to
    // that.
    executeDelayedItemsLayout();
    // Per-row scrolling counts the rows the view shows, which are all but the fixed ones.
    verticalScrollBar()->setValue(std::max(0, row - s_->fixedRows));
}

void FlexGrid::setLeftCol(int col) {
    if (!colOk(col, "setLeftCol") || s_->resetOpen)
        return;
    executeDelayedItemsLayout();
    // The view scrolls by the columns it shows (the fixed ones are drawn apart), or by pixels.
    int offset = 0;
    // With 1 fixed column and column 2 hidden, going to column 4 counts columns 1 and 3: an offset
    // of 2 by items, or the sum of their widths by pixels. A fixed column gives 0.
    for (int c = s_->fixedCols; c < col; ++c)
        if (!isColumnHidden(c))
            offset += horizontalScrollMode() == ScrollPerItem ? 1 : columnWidth(c);
    horizontalScrollBar()->setValue(offset);
}

int FlexGrid::mouseRow() const { return s_->mouseRow; }
int FlexGrid::mouseCol() const { return s_->mouseCol; }

// Takes a point in the grid's own coordinates and returns the column in x and the row in y, each
// -1 where there is none. Each area is asked in its own coordinates.
QPoint FlexGrid::cellAt(const QPoint& gridPos) const {
    const FlexGridState& s = *s_;
    auto area = [this](const QWidget* w) { return QRect(w->mapTo(this, QPoint(0, 0)), w->size()); };
    // Adds up the fixed heights from the top: with two rows of 20, y 25 falls in 20 to 39 and
    // gives row 1. The step adds the height of row r before r moves on.
    auto fixedRowAt = [&](int y) {
        for (int r = 0, top = 0; r < s.fixedRows; top += rowPx(r), ++r)
            if (y >= top && y < top + rowPx(r))
                return r;
        return -1;
    };
    auto fixedColAt = [&](int x) {
        for (int c = 0, left = 0; c < s.fixedCols; left += colPx(c), ++c)
            if (x >= left && x < left + colPx(c))
                return c;
        return -1;
    };
    if (s.resetOpen)
        return {-1, -1};
    const QRect vp = area(viewport());
    if (vp.contains(gridPos)) {
        const QPoint p = gridPos - vp.topLeft();
        return {columnAt(p.x()), rowAt(p.y())};
    }
    if (!topBand_->isHidden()) {
        const QRect band = area(topBand_->viewport());
        if (band.contains(gridPos)) {
            const QPoint p = gridPos - band.topLeft();
            return {topBand_->logicalIndexAt(p.x()), fixedRowAt(p.y())};
        }
    }
    if (!leftBand_->isHidden()) {
        const QRect band = area(leftBand_->viewport());
        if (band.contains(gridPos)) {
            const QPoint p = gridPos - band.topLeft();
            return {fixedColAt(p.x()), leftBand_->logicalIndexAt(p.y())};
        }
    }
    if (!corner_->isHidden()) {
        const QRect band = area(corner_);
        if (band.contains(gridPos)) {
            const QPoint p = gridPos - band.topLeft();
            return {fixedColAt(p.x()), fixedRowAt(p.y())};
        }
    }
    return {-1, -1};
}

// Positions arrive relative to the widget that got the event, so they go through grid coordinates.
// Off the cells, the tracked row or column becomes -1.
void FlexGrid::trackMouse(QWidget* from, const QPoint& pos) {
    const QPoint cell = cellAt(from->mapTo(this, pos));
    s_->mouseRow = cell.y();
    s_->mouseCol = cell.x();
}

// The reverse of cellAt: the cell's rectangle in grid coordinates. A cell that is scrolled away
// still gets a rectangle, which may lie outside the visible area.
QRect FlexGrid::cellRect(int row, int col) const {
    const FlexGridState& s = *s_;
    if (!cellOk(row, col, "cellRect") || s.resetOpen)
        return {};
    const_cast<FlexGrid*>(this)->executeDelayedItemsLayout();
    const bool fixedRow = row < s.fixedRows;
    const bool fixedCol = col < s.fixedCols;
    const QWidget* host = nullptr;
    QRect r;
    // Each of the four areas has its own host widget. The scrolling direction takes its position
    // from the view or band header, the fixed direction from the summed fixed sizes.
    if (!fixedRow && !fixedCol) {
        host = viewport();
        r = QRect(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col), QTableView::rowHeight(row));
    } else if (fixedRow && !fixedCol) {
        host = topBand_->viewport();
        r = QRect(topBand_->sectionViewportPosition(col), fixedRowTop(row), topBand_->sectionSize(col), rowPx(row));
    } else if (!fixedRow) {
        host = leftBand_->viewport();
        r = QRect(fixedColLeft(col), leftBand_->sectionViewportPosition(row), colPx(col), leftBand_->sectionSize(row));
    } else {
        host = corner_;
        r = QRect(fixedColLeft(col), fixedRowTop(row), colPx(col), rowPx(row));
    }
    // A hidden row or column has no size, so its cells give an empty rectangle.
    if (r.isEmpty())
        return {};
    return QRect(host->mapTo(this, r.topLeft()), r.size());
}

// --- mouse and keys ----------------------------------------------------------------

// Qt gives a press the focus of the nearest widget up from where it lands
// that takes clicks, unless a widget on the way, or its focus proxy, has the
// focus already: the scroll bars and fixed bands take none, so the grid
// would take it from the keeper. The keeper as their proxy stops that.
void FlexGrid::setFocusKeeper(QWidget* keeper) {
    focusKeeper_ = keeper;
    for (QWidget* w : {static_cast<QWidget*>(horizontalScrollBar()), static_cast<QWidget*>(verticalScrollBar()),
                       static_cast<QWidget*>(topBand_), static_cast<QWidget*>(leftBand_),
                       static_cast<QWidget*>(corner_)})
        w->setFocusProxy(keeper);
}

QWidget* FlexGrid::focusKeeper() const { return focusKeeper_; }

// Qt's own press handling is not called, so the selection is changed here alone. Any button arms a
// click for the release, but only the left one moves the cell or starts a drag.
void FlexGrid::mousePressEvent(QMouseEvent* event) {
    FlexGridState& s = *s_;
    const QPoint pos = event->position().toPoint();
    // Tracked before the cell moves, so that handlers of rowColChange and selChange already read
    // the pressed cell from mouseRow and mouseCol.
    trackMouse(viewport(), pos);
    s.pressed = true;
    s.resizedWhilePressed = false;
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    const int r = rowAt(pos.y());
    const int c = columnAt(pos.x());
    if (event->button() == Qt::LeftButton && r >= 0 && c >= 0) {
        // Shift keeps the current cell as the anchor: from (2,1), a press on (5,3) selects rows 2
        // to 5 and columns 1 to 3.
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            setCurrentCell(s.row, s.col, r, c);
        else
            setCurrentCell(r, c, r, c);
        s.dragging = true;
    }
    event->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    FlexGridState& s = *s_;
    const QPoint pos = event->position().toPoint();
    trackMouse(viewport(), pos);
    // A drag must have begun with a left press on a cell. While the pointer is off the cells, the
    // last range stays.
    if (s.dragging && (event->buttons() & Qt::LeftButton)) {
        const int r = rowAt(pos.y());
        const int c = columnAt(pos.x());
        if (r >= 0 && c >= 0)
            setCurrentCell(s.row, s.col, r, c);
    }
    event->accept();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    FlexGridState& s = *s_;
    trackMouse(viewport(), event->position().toPoint());
    s.dragging = false;
    // The flag is read and cleared before the signal, so a handler that runs its own event loop
    // finds the press finished. A release with no armed press emits nothing.
    const bool click = s.pressed;
    s.pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    FlexGridState& s = *s_;
    trackMouse(viewport(), event->position().toPoint());
    s.dragging = false;
    s.pressed = false;  // no second click after a double click
    event->accept();
    emit doubleClicked();
}

// Mouse over the fixed bands: track the cell and report clicks, but none
// while the focus keeper has the keys; the header underneath still resizes
// columns when its edge is dragged.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    FlexGridState& s = *s_;
    // The mouse cases below only watch: the event still goes to the base filter, whose answer
    // decides whether the band gets it.
    const bool band = watched == topBand_->viewport() || watched == leftBand_->viewport() || watched == corner_;
    if (band) {
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            trackMouse(w, static_cast<QMouseEvent*>(event)->position().toPoint());
            // While an editor laid over the cells has the keys, a press here
            // works the band only (a column's edge): no click reaches the
            // window, which would lay the editor again over what is typed.
            const bool kept = focusKeeper_ && focusKeeper_->hasFocus();
            s.pressed = !kept;
            s.resizedWhilePressed = false;
            if ((focusPolicy() & Qt::ClickFocus) && !kept)
                setFocus(Qt::MouseFocusReason);
            break;
        }
        case QEvent::MouseMove: trackMouse(w, static_cast<QMouseEvent*>(event)->position().toPoint()); break;
        case QEvent::MouseButtonRelease: {
            trackMouse(w, static_cast<QMouseEvent*>(event)->position().toPoint());
            // The press cleared resizedWhilePressed, so if it is set now, a section was resized in
            // between and the release is the end of that drag, not a click.
            const bool click = s.pressed && !s.resizedWhilePressed;
            s.pressed = false;
            if (click)
                emit clicked();
            break;
        }
        case QEvent::MouseButtonDblClick:
            trackMouse(w, static_cast<QMouseEvent*>(event)->position().toPoint());
            // The release that follows a double click finds no armed press, so it adds no second
            // click.
            s.pressed = false;
            if (!(focusKeeper_ && focusKeeper_->hasFocus()))
                emit doubleClicked();
            break;
        default: break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    const FlexGridState& s = *s_;
    const int R = s.rowCount();
    const int C = s.colCount();
    // With no data cell there is nowhere to go. This also keeps the lower bound of each clamp from
    // passing its upper one, which std::clamp requires.
    if (R <= s.fixedRows || C <= s.fixedCols) {
        event->ignore();
        return;
    }
    // With Shift, the keys move the far end of the range and the current cell stays.
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // From a current cell still on a fixed row or column (as after filling), a
    // move lands on the first data cell; the clamp below sees to that.
    int r = extend ? s.rowSel : s.row;
    int c = extend ? s.colSel : s.col;
    // A page is one row less than fits at the default height: a view of 400 with rows of 20 moves
    // 19. It is at least 1, so a very low view still moves, and a zero height cannot divide.
    const int page = std::max(1, viewport()->height() / std::max(1, s.defaultRowPx) - 1);
    switch (event->key()) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_PageUp: r -= page; break;
    case Qt::Key_PageDown: r += page; break;
    case Qt::Key_Home:
        if (ctrl)
            r = s.fixedRows;
        c = s.fixedCols;
        break;
    case Qt::Key_End:
        if (ctrl)
            r = R - 1;
        c = C - 1;
        break;
    default:
        // Other keys belong to the window (its key handlers or an event filter).
        event->ignore();
        return;
    }
    // With 10 rows, 1 fixed, a page of 19 down from row 5 gives 24 and lands on 9; a page up gives
    // -14 and lands on 1.
    r = std::clamp(r, s.fixedRows, R - 1);
    c = std::clamp(c, s.fixedCols, C - 1);
    // Copied because s refers to the live state, which setCurrentCell is about to change.
    const int fromRow = s.row;
    const int fromCol = s.col;
    if (extend)
        setCurrentCell(s.row, s.col, r, c);
    else
        setCurrentCell(r, c, r, c);
    // Brings the end that moved into sight, which under Shift is not the current cell.
    scrollTo(model_->index(r, c));
    event->accept();
    // Growing the range with Shift leaves the current cell in place and so normally emits nothing
    // here; nor does a key pressed at the edge.
    if (s.row != fromRow || s.col != fromCol)
        emit movedByKeys();
}

}  // namespace platform
