#pragma once
// Editors laid over the cells of a grid: a line edit, a date picker, a combo
// or a drop-down button that lies on the cell being edited, as the old
// windows floated their controls over a flexible grid.
//
// An editor laid on cells stays on them: when the grid scrolls, its columns
// or rows change size, or the grid moves or is resized, the editor follows
// its cells and shows only where they are in view, so it never lies over
// another cell and a click on a cell in view reaches the grid. It keeps
// following until it is hidden or laid on other cells.
//
// While it is laid, a click on the grid's scroll bars or fixed cells (a
// column's edge dragged, a caption clicked) leaves the keys and its text
// with it, no click reaching the window, and when the user's keys
// on the grid move its current cell off the editor's cells the editor
// leaves: what is typed never reaches a cell other than the one it shows on.
// A window writes what an editor holds to LaidCells(), not to the grid's
// current cell.
#include <QColor>
#include <QList>
#include <QRect>
#include <functional>
#include <initializer_list>
#include <optional>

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

// The cells an editor serves: one cell, or the block from (row, col) to
// (lastRow, lastCol) (a merged cell, a row's cells side by side).
struct CellSpan {
    CellSpan(int r, int c) : row(r), col(c), lastRow(r), lastCol(c) {}
    CellSpan(int r, int c, int lastR, int lastC) : row(r), col(c), lastRow(lastR), lastCol(lastC) {}
    int row;
    int col;
    int lastRow;
    int lastCol;
};

// Where an editor lies, given the rect its cells cover in the coordinates of
// the editor's parent (cells scrolled out of view lie outside the grid).
using EditorPlace = std::function<QRect(const QRect& cells, const QWidget& editor)>;

// How an editor lies on its cell.
enum class EditorFit {
    Cell,       // covers the cell
    Middle,     // the cell's width at the editor's own height, centred on the cell
    Top,        // the cell's width at the editor's own height, at the cell's top (a combo)
    RightEdge,  // its own size, in the cell's top right corner (a drop-down button)
    Below,      // its own size, under the cell's left end (a drop-down list)
};
EditorPlace PlaceFor(EditorFit fit);

// What of an editor shows while its cells scroll.
enum class EditorClip {
    View,   // the part over the grid's data cells in view: an editor or a button on a cell
    Rows,   // the part level with the data rows in view: a marker beside a row
    Whole,  // all of it while any of its cells is in view, else nothing: a list or panel dropped from a cell
};

// Lays `editor` (a child of the grid or of one of its ancestors) at `place`
// for `cells` of `grid`, shows it above its siblings and keeps it on those
// cells, cut to `clip`, until it is hidden or laid again. A part cut away is
// neither drawn nor clicked: the click reaches what lies under it. The grid
// is not scrolled. Cells without area leave the editor as it was: false then.
bool LayOnCells(QWidget* editor, FlexGrid& grid, CellSpan cells, const EditorPlace& place,
                EditorClip clip = EditorClip::View);

// The cells `editor` lies on while it is laid on cells of `grid` and not
// hidden since: the cell what it holds belongs to, whatever the grid's
// current cell is. None while it is not laid there.
std::optional<CellSpan> LaidCells(const QWidget* editor, const FlexGrid& grid);
// The same, with the first of those cells made the grid's current cell: for
// a window that goes on from an editor's cell (Enter to the next column) by
// the grid's current cell.
std::optional<CellSpan> CurrentToLaidCells(const QWidget* editor, FlexGrid& grid);

// How a window puts what `editor` holds into `cells`, the cells it lies on,
// as its Enter does, with the same checks but without going on to another
// cell: false when what it holds is refused (the window has said why). An
// editor that writes its cell as it is typed, or a button, needs none.
// A click on the grid's cells while the editor is open and holds a text
// other than its cell's runs the commit first: the click goes on once it is
// put in, and a refusal keeps the editor, the click never reaching the grid.
// So does a key that leaves the cell: Tab and Shift+Tab, which then move the
// focus; in a line edit the up, down and page keys, which then move the
// grid's current cell, the grid taking the keys; and the grid's own moving
// keys while it has the keys. A refusal keeps the editor and its keys, the
// move not taken; Esc and the keys that stay in the editor run nothing. The
// focus moved to another control runs nothing either: the editor stays open
// with its text, asking nothing, until one of these or a save puts it in.
using EditorCommit = std::function<bool(const CellSpan& cells)>;
void SetEditorCommit(QWidget* editor, EditorCommit commit);

// The commit of `editor` alone, while it is open on `grid` (its Enter, before
// going on): true when it has none or is not open there.
bool CommitEditor(const QWidget* editor, FlexGrid& grid);

// For an action that reads `grid` (a save, a booking): each editor open on
// it that has a commit puts what it holds into its cells first. False when
// one refused it: the action stops there, writing nothing. The editors stay
// open, showing what their cells now hold.
bool CommitOpenEditors(FlexGrid& grid);

// The editors a window floats over one grid. Each editor is a child of the
// widget it lies in (the window, or a panel that holds the grid).
class GridEditors {
public:
    GridEditors() = default;
    GridEditors(FlexGrid* grid, std::initializer_list<QWidget*> editors);

    // Lays `editor` on cell (row, col), scrolled into view, shown above its
    // siblings and, with `focus`, focused; it stays on that cell as the grid
    // scrolls (a drop-down list whole while the cell shows). A cell without
    // area leaves the editor as it was: false then.
    bool show(QWidget* editor, int row, int col, EditorFit fit = EditorFit::Cell, bool focus = true) const;
    // The same at a place of the window's own, for one cell or a block of them.
    bool show(QWidget* editor, CellSpan cells, const EditorPlace& place, EditorClip clip = EditorClip::View,
              bool focus = false) const;
    // Hides every editor of the set.
    void hide() const;

private:
    FlexGrid* grid_ = nullptr;
    QList<QWidget*> editors_;
};

}  // namespace platform
