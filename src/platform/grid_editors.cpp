#include "platform/grid_editors.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "platform/flex_grid.h"

namespace platform {

namespace {

// A data row not in view goes to the top. A row is in view when at least
// half of it shows, or it fills the view's height; its columns count for
// nothing, so a cell wider than the view, which never shows whole, stays
// where it is.
void ScrollRowIntoView(FlexGrid& grid, int row, int col) {
    if (row < grid.fixedRows())
        return;
    const QRect r = grid.cellRect(row, col);
    const QRect view = grid.viewport()->geometry();
    const int shown = std::min(r.bottom(), view.bottom()) - std::max(r.top(), view.top()) + 1;
    if (r.isEmpty() || (shown * 2 < r.height() && shown < view.height()))
        grid.setTopRow(row);
}

// What an editor that holds a text shows; none for a button or a panel.
std::optional<QString> ShownText(const QWidget* editor) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    return std::nullopt;
}

// Keys in an editor that take the user out of its cells: Tab and Shift+Tab
// to the next control; in a line edit, which has no use for them, the up and
// down keys and the page keys to another row. Left and right move the caret,
// and a combo or a date picker steps its value with the arrows: theirs.
enum class KeyMove { None, Focus, Row };

KeyMove MoveOf(const QWidget* editor, const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return (mods & ~Qt::ShiftModifier) ? KeyMove::None : KeyMove::Focus;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return mods == Qt::NoModifier && qobject_cast<const QLineEdit*>(editor) ? KeyMove::Row : KeyMove::None;
    default: return KeyMove::None;
    }
}

// The control Shift+Tab reaches from `from`, as the window's own focus chain
// would take it.
QWidget* PreviousTabStop(QWidget* from) {
    for (QWidget* w = from->previousInFocusChain(); w && w != from; w = w->previousInFocusChain())
        if (w->window() == from->window() && !from->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

// Keys with which the grid moves its current cell.
bool MovesTheGrid(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

// A press that the grid takes again at the cell first pressed, once that cell
// moved under a commit (a column widened): no editor commits it a second time.
bool redirecting = false;
// A key that an editor handed on to its grid once what it held was put in.
bool handingOn = false;

// Keeps one editor on its cells: a child of the editor, made when it is
// first laid on cells and idle while it is hidden.
class CellAnchor : public QObject {
public:
    explicit CellAnchor(QWidget* editor) : QObject(editor), editor_(editor) {
        setObjectName(QStringLiteral("cellAnchor"));
        editor->installEventFilter(this);
    }

    static CellAnchor* find(const QWidget* editor) {
        for (QObject* child : editor->children())
            if (child->objectName() == QLatin1String("cellAnchor"))
                return static_cast<CellAnchor*>(child);
        return nullptr;
    }

    static CellAnchor* of(QWidget* editor) {
        CellAnchor* anchor = find(editor);
        return anchor ? anchor : new CellAnchor(editor);
    }

    // The cells while the editor is laid on `grid`.
    std::optional<CellSpan> cellsOn(const FlexGrid& grid) const {
        if (grid_ != &grid)
            return std::nullopt;
        return cells_;
    }

    void setCommit(EditorCommit commit) { commit_ = std::move(commit); }

    // What the editor holds into its cells, while it is open on `grid` and
    // they are still there.
    bool commitOn(FlexGrid& grid) const {
        if (grid_ != &grid || !openOnCells())
            return true;
        const EditorCommit commit = commit_;  // the window may lay the editor again meanwhile
        return commit(cells_);
    }

    bool attach(FlexGrid& grid, CellSpan cells, const EditorPlace& place, EditorClip clip) {
        const QRect covered = coveredIn(grid, cells);
        if (covered.isEmpty())
            return false;
        release();
        grid_ = &grid;
        cells_ = cells;
        place_ = place;
        clip_ = clip;
        const auto follow = [this] { this->follow(); };
        links_ << connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, follow)
               << connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, this, follow)
               << connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, follow)
               << connect(grid.verticalHeader(), &QHeaderView::sectionResized, this, follow)
               << connect(&grid, &FlexGrid::movedByKeys, this, [this] { leaveIfMovedOff(); });
        // The latest editor laid, or the one the user is typing in, keeps the
        // keys while the grid's scroll bars and column edges are worked. It
        // stays the keeper once hidden, harmless then: a hidden editor has no
        // keys to keep, and the grid is not asked while it may be going.
        if (editor_->hasFocus() || !grid.focusKeeper() || !grid.focusKeeper()->hasFocus())
            grid.setFocusKeeper(editor_);
        // The grid, its view and whatever lies between it and the editor's
        // parent: a move or a new size of any of them moves the cells. The
        // grid's keys are watched too, even with the editor its child.
        watched_ << grid.viewport();
        if (editor_->parentWidget() == &grid)
            watched_ << &grid;
        for (QWidget* w = &grid; w && w != editor_->parentWidget(); w = w->parentWidget())
            watched_ << w;
        for (QWidget* w : watched_)
            w->installEventFilter(this);
        follow();
        return true;
    }

    void release() {
        for (const QMetaObject::Connection& link : links_)
            disconnect(link);
        links_.clear();
        for (QWidget* w : watched_)
            if (w)
                w->removeEventFilter(this);
        watched_.clear();
        grid_ = nullptr;
        place_ = nullptr;
        editor_->clearMask();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (grid_ && watched == grid_->viewport()) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
                if (mouseOnCells(static_cast<QMouseEvent*>(event)))
                    return true;
                break;
            default: break;
            }
        }
        if (grid_ && watched == grid_.data() && event->type() == QEvent::KeyPress)
            return keyOnGrid(static_cast<QKeyEvent*>(event));
        if (watched == editor_) {
            if (event->type() == QEvent::KeyPress && grid_)
                return keyInEditor(static_cast<QKeyEvent*>(event));
            // Hidden by the window (not just with its parent): the anchor ends.
            if (event->type() == QEvent::Hide && editor_->isHidden() && grid_)
                release();
            else if (event->type() == QEvent::FocusIn && grid_)
                grid_->setFocusKeeper(editor_);
            return false;
        }
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest: follow(); break;
        default: break;
        }
        return false;
    }

private:
    // The rect the cells cover in the editor parent's coordinates; empty when
    // they are outside the grid or have no area.
    QRect coveredIn(FlexGrid& grid, CellSpan c) const {
        if (c.row < 0 || c.col < 0 || c.lastRow >= grid.rows() || c.lastCol >= grid.cols() || c.row > c.lastRow ||
            c.col > c.lastCol)
            return {};
        const QRect covered = grid.cellRect(c.row, c.col) | grid.cellRect(c.lastRow, c.lastCol);
        if (covered.isEmpty())
            return {};
        return QRect(grid.mapTo(editor_->parentWidget(), covered.topLeft()), covered.size());
    }

    void follow() {
        if (!grid_ || following_)
            return;
        const QRect cells = coveredIn(*grid_, cells_);
        // A grid refilling with Redraw off has no places yet: the editor waits.
        if (cells.isEmpty() && !grid_->redraw())
            return;
        following_ = true;
        QWidget* host = editor_->parentWidget();
        QRect at = editor_->geometry();
        if (!cells.isEmpty()) {
            at = place_(cells, *editor_);
            if (at != editor_->geometry())
                editor_->setGeometry(at);
        }
        const QWidget* view = grid_->viewport();
        const QRect shown(view->mapTo(host, QPoint(0, 0)), view->size());
        QRect clip;
        if (!cells.isEmpty()) {
            switch (clip_) {
            case EditorClip::View: clip = shown; break;
            case EditorClip::Rows: clip = QRect(at.left(), shown.top(), at.width(), shown.height()); break;
            case EditorClip::Whole: clip = cells.intersects(shown) ? at : QRect(); break;
            }
        }
        const QRect visible = at & clip;
        if (visible == at)
            editor_->clearMask();
        else if (visible.isEmpty())
            // Nothing of it shows and it takes no clicks, yet it keeps the
            // keys: what is typed still goes into its own cell.
            editor_->setMask(QRegion(-1, -1, 1, 1));
        else
            editor_->setMask(QRegion(visible.translated(-at.topLeft())));
        following_ = false;
    }

    // A press on the grid's cells while the editor is open: the click moves
    // on only once what is typed is in its cells, as Enter puts it there. A
    // refused value keeps the editor and the keys, and the click (its release
    // and double click too) never reaches the grid or the window, whose click
    // would lay the editor again over the cell's old text. True: eaten.
    bool mouseOnCells(QMouseEvent* event) {
        if (event->type() == QEvent::MouseButtonRelease)
            return refused_;
        if (event->type() == QEvent::MouseButtonPress) {
            refused_ = false;
        } else if (refused_) {
            keepKeys();  // the double click of a press refused
            return true;
        }
        if (redirecting || !holdsTyping())
            return false;
        const QPoint at = event->position().toPoint();
        const int row = grid_->rowAt(at.y());
        const int col = grid_->columnAt(at.x());
        const QPointer<FlexGrid> grid = grid_;
        if (!putTyped()) {
            refused_ = true;
            return true;
        }
        if (!grid || row < 0 || col < 0 || row >= grid->rows() || col >= grid->cols() ||
            (grid->rowAt(at.y()) == row && grid->columnAt(at.x()) == col))
            return false;
        // What was put in moved the cell pressed (its column widened): the
        // press goes to that cell where it lies now.
        const QRect cell = grid->cellRect(row, col);
        if (cell.isEmpty())
            return false;
        QWidget* view = grid->viewport();
        const QPointF moved = view->mapFrom(grid.data(), cell.center());
        QMouseEvent again(event->type(), moved, view->mapToGlobal(moved), event->button(), event->buttons(),
                          event->modifiers());
        redirecting = true;
        QCoreApplication::sendEvent(view, &again);
        redirecting = false;
        return true;
    }

    // The editor is open on its cells, which are still there, and has a commit.
    bool openOnCells() const {
        return grid_ && commit_ && !editor_->isHidden() && cells_.lastRow < grid_->rows() &&
               cells_.lastCol < grid_->cols();
    }

    // Open on its cells and holding a text other than its cell's: what is
    // typed would be lost by going elsewhere.
    bool holdsTyping() const {
        if (!openOnCells())
            return false;
        const std::optional<QString> shown = ShownText(editor_);
        return !shown || *shown != grid_->textMatrix(cells_.row, cells_.col);
    }

    // What is typed into its cells, as Enter puts it there. A refusal (the
    // window has said why) keeps the editor, which gets the keys back.
    bool putTyped() {
        const QPointer<QWidget> editor = editor_;
        // The window may lay the editor again meanwhile.
        const EditorCommit commit = commit_;
        const CellSpan cells = cells_;
        if (commit(cells))
            return true;
        if (editor)
            keepKeys();
        return false;
    }

    // A key in the editor that takes the user out of its cells: what is
    // typed goes in first, then the key moves on as it would; a refusal
    // keeps the editor, its text and the keys, the move not taken. True:
    // eaten.
    bool keyInEditor(QKeyEvent* key) {
        const KeyMove move = MoveOf(editor_, key);
        if (move == KeyMove::None || !openOnCells())
            return false;
        const CellSpan cells = cells_;
        const bool down = key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown;
        if (move == KeyMove::Row && (down ? cells.lastRow + 1 >= grid_->rows() : cells.row <= grid_->fixedRows()))
            return false;  // no row beyond: the key leaves nothing
        const QPointer<FlexGrid> grid = grid_;
        const QPointer<QWidget> editor = editor_;
        const QPointer<QWidget> before = move == KeyMove::Focus && key->key() == Qt::Key_Backtab
                                             ? PreviousTabStop(editor_)
                                             : nullptr;
        if (holdsTyping() && !putTyped())
            return true;
        if (!grid || !editor)
            return true;
        if (move == KeyMove::Focus) {
            if (editor->hasFocus())
                return false;
            // The commit put the editor away and the focus went on to the
            // next control: Shift+Tab takes it back to the one before.
            if (before && before->isVisible() && before->isEnabled())
                before->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        // The grid takes the key, and the keys, from the cell typed in.
        grid->setRow(down ? cells.lastRow : cells.row);
        grid->setCol(cells.col);
        grid->setFocus(Qt::OtherFocusReason);
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        handingOn = true;
        QCoreApplication::sendEvent(grid.data(), &again);
        handingOn = false;
        return true;
    }

    // A key on the grid that moves its current cell while the editor holds
    // what is typed (the grid was given the keys): it goes in first, and a
    // refusal keeps the current cell and gives the editor the keys.
    bool keyOnGrid(QKeyEvent* key) {
        if (handingOn || !MovesTheGrid(key) || key->modifiers().testFlag(Qt::ShiftModifier) || !holdsTyping())
            return false;
        return !putTyped();
    }

    // The press gave the grid the keys: they go back to the editor, open
    // with what was refused.
    void keepKeys() {
        if (editor_->isVisible())
            editor_->setFocus(Qt::OtherFocusReason);
    }

    // The user's keys on the grid moved its current cell off the editor's
    // cells: the editor leaves, as it would for a click on another cell, and
    // a click on that cell lays the window's editor there. What it held is in
    // its own cell: the window writes as the user types, or its commit put
    // it there before the key moved.
    void leaveIfMovedOff() {
        if (!grid_)
            return;
        const int row = grid_->row();
        const int col = grid_->col();
        if (row < cells_.row || row > cells_.lastRow || col < cells_.col || col > cells_.lastCol)
            editor_->hide();
    }

    QWidget* editor_;
    QPointer<FlexGrid> grid_;
    CellSpan cells_{0, 0};
    EditorPlace place_;
    EditorClip clip_ = EditorClip::View;
    QList<QMetaObject::Connection> links_;
    QList<QPointer<QWidget>> watched_;
    EditorCommit commit_;
    bool following_ = false;
    bool refused_ = false;  // the last press on the grid was refused by the commit
};

}  // namespace

QRect CellRectIn(FlexGrid& grid, int row, int col, const QWidget* host) {
    ScrollRowIntoView(grid, row, col);
    const QRect r = grid.cellRect(row, col);
    if (r.isEmpty())
        return {};
    return QRect(grid.mapTo(host, r.topLeft()), r.size());
}

void BandRow(FlexGrid& grid, int row, int firstCol, int lastCol, const QColor& colour) {
    grid.setRowColourColumns(firstCol, lastCol);
    grid.setRowBackColor(row, row % 2 == 0 ? colour : QColor());
    for (int c = firstCol; c <= lastCol; ++c)
        grid.setCellBackColor(row, c, QColor());  // the band shows through
}

EditorPlace PlaceFor(EditorFit fit) {
    switch (fit) {
    case EditorFit::Cell: return [](const QRect& cell, const QWidget&) { return cell; };
    case EditorFit::Middle:
        return [](const QRect& cell, const QWidget& editor) {
            const int height = editor.sizeHint().height();
            return QRect(cell.left(), cell.top() + cell.height() / 2 - height / 2, cell.width(), height);
        };
    case EditorFit::Top:
        return [](const QRect& cell, const QWidget& editor) {
            return QRect(cell.left(), cell.top(), cell.width(), editor.sizeHint().height());
        };
    case EditorFit::RightEdge:
        return [](const QRect& cell, const QWidget& editor) {
            return QRect(QPoint(cell.right() + 1 - editor.width(), cell.top()), editor.size());
        };
    case EditorFit::Below:
        return [](const QRect& cell, const QWidget& editor) {
            return QRect(QPoint(cell.left(), cell.bottom() + 1), editor.size());
        };
    }
    return {};
}

bool LayOnCells(QWidget* editor, FlexGrid& grid, CellSpan cells, const EditorPlace& place, EditorClip clip) {
    if (!CellAnchor::of(editor)->attach(grid, cells, place, clip))
        return false;
    editor->show();
    editor->raise();
    return true;
}

std::optional<CellSpan> LaidCells(const QWidget* editor, const FlexGrid& grid) {
    const CellAnchor* anchor = editor ? CellAnchor::find(editor) : nullptr;
    return anchor ? anchor->cellsOn(grid) : std::nullopt;
}

std::optional<CellSpan> CurrentToLaidCells(const QWidget* editor, FlexGrid& grid) {
    const std::optional<CellSpan> cells = LaidCells(editor, grid);
    if (cells && (grid.row() != cells->row || grid.col() != cells->col)) {
        grid.setRow(cells->row);
        grid.setCol(cells->col);
    }
    return cells;
}

void SetEditorCommit(QWidget* editor, EditorCommit commit) { CellAnchor::of(editor)->setCommit(std::move(commit)); }

bool CommitEditor(const QWidget* editor, FlexGrid& grid) {
    const CellAnchor* anchor = editor ? CellAnchor::find(editor) : nullptr;
    return !anchor || anchor->commitOn(grid);
}

bool CommitOpenEditors(FlexGrid& grid) {
    // The editors are children of the grid or of one of its ancestors.
    QList<QPointer<QWidget>> editors;
    for (QWidget* holder = &grid; holder; holder = holder->parentWidget()) {
        for (QObject* child : holder->children())
            if (child->isWidgetType() && CellAnchor::find(static_cast<QWidget*>(child)))
                editors << static_cast<QWidget*>(child);
        if (holder->isWindow())
            break;
    }
    for (const QPointer<QWidget>& editor : editors)
        if (editor && !CommitEditor(editor, grid))
            return false;
    return true;
}

GridEditors::GridEditors(FlexGrid* grid, std::initializer_list<QWidget*> editors) : grid_(grid), editors_(editors) {}

bool GridEditors::show(QWidget* editor, int row, int col, EditorFit fit, bool focus) const {
    return show(editor, CellSpan(row, col), PlaceFor(fit),
                fit == EditorFit::Below ? EditorClip::Whole : EditorClip::View, focus);
}

bool GridEditors::show(QWidget* editor, CellSpan cells, const EditorPlace& place, EditorClip clip, bool focus) const {
    if (cells.row >= 0 && cells.row < grid_->rows() && cells.col >= 0 && cells.col < grid_->cols())
        ScrollRowIntoView(*grid_, cells.row, cells.col);
    if (!LayOnCells(editor, *grid_, cells, place, clip))
        return false;
    if (focus)
        editor->setFocus();
    return true;
}

void GridEditors::hide() const {
    for (QWidget* editor : editors_)
        editor->hide();
}

}  // namespace platform
