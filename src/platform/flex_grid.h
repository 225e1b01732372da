#pragma once
// The grid nearly every window shows: texts addressed by (row, col), grey
// fixed rows and columns counted inside rows()/cols() (row 0 is the header row
// when fixedRows() is 1), widths and heights in twips, a "|"-separated format
// string for the headers, merged cells, per-cell colours and pictures.
//
// Built on QTableView over a model of text rows; fixed rows are drawn by the
// horizontal header, fixed columns by the vertical one, so they stay in place
// while the data scrolls. Do not replace the model or the headers. The cell
// looks are in flex_grid_looks.cpp, the current cell, selection, mouse and
// keys in flex_grid_input.cpp, merging in flex_grid_merges.cpp.
//
// Out-of-range rows and columns: reads give an empty text (or a default value)
// and writes are ignored; both log a warning naming the call, so a window that
// computes a wrong index shows up in the log and in tests.
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

namespace platform {

namespace detail {
class FlexGridModel;
class FixedBand;
class FixedCorner;
struct FlexGridState;
struct CellLook;
}  // namespace detail

class FlexGrid : public QTableView {
    Q_OBJECT

public:
    // General: numbers to the right, other text to the left.
    enum class CellAlign { General, Left, Centre, Right };
    // Which equal neighbours are drawn as one cell (see setMergeCells).
    enum class MergeMode { Never, Free, RestrictRows, RestrictColumns, RestrictAll, FixedOnly };
    // Free: any rectangle of cells; ByRow / ByColumn: whole rows or columns.
    enum class SelMode { Free, ByRow, ByColumn };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // --- Dimensions (fixed rows and columns included). A new grid has 2 x 2
    // cells with one fixed row and one fixed column.
    int rows() const;
    void setRows(int rows);  // lowers fixedRows() when it no longer fits
    int cols() const;
    void setCols(int cols);  // lowers fixedCols() when it no longer fits
    int fixedRows() const;
    void setFixedRows(int fixedRows);  // 0..rows()
    int fixedCols() const;
    void setFixedCols(int fixedCols);  // 0..cols()

    // --- Texts
    QString textMatrix(int row, int col) const;
    // The text of a cell without a copy; valid until the grid next changes.
    QStringView textView(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Replaces a whole row: texts beyond cols() are dropped, missing ones left empty.
    void setRowTexts(int row, const QStringList& texts);
    // The same from views, for fills that would otherwise build a list per row.
    void setRowTexts(int row, std::initializer_list<QStringView> texts);
    // Tab-separated texts into a new row from column 0, appended (index -1) or
    // inserted before `index` (0..rows()); fields beyond cols() are dropped.
    void addItem(const QString& tabSeparatedText, int index = -1);
    // Removes a non-fixed row; fixed rows cannot be removed.
    void removeItem(int row);
    // Empties every cell, the fixed ones included, and drops cell colours, bold
    // and pictures; dimensions, widths, alignments, merge flags and row data stay.
    void clear();

    // --- Layout. Twips: 1440 per inch, converted with the screen's logical DPI
    // (platform::Twips, 15 per pixel at 96 dpi); values read back are whole
    // pixels in twips.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);  // -1: back to the default width
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);  // -1: default height; 0 hides the row
    int heightForLines(int lines) const;    // twips of a row that shows that many lines of text
    // Where the columns add to more than the grid shows, column `col` gives up
    // the difference in the view, never narrower than its caption, so the
    // columns after it stay in view; -1: none. colWidth() keeps the width
    // set; the user dragging a column edge ends it.
    void setColGivingWay(int col);
    CellAlign colAlignment(int col) const;  // data cells
    void setColAlignment(int col, CellAlign align);
    CellAlign fixedAlignment(int col) const;  // fixed cells, centred unless set
    void setFixedAlignment(int col, CellAlign align);
    // The pictures of the data cells of `col` sit at the cell's left, before
    // its text, unless centred in the cell (over the text).
    bool colPicturesCentred(int col) const;
    void setColPicturesCentred(int col, bool centred);
    QString formatString() const;
    // How the blanks that pad a format string's items are measured: each as
    // wide as half a Chinese character of the grid's font, as a blank of 宋体
    // is (layouts padded in 宋体, the faces' default; a stand-in face's blank
    // is far narrower), or in the grid's font itself (layouts padded in
    // 微软雅黑, whose blank is about as narrow as the stand-in's: the project
    // windows and the repair windows designed in that face).
    enum class PadBlanks { HalfWidth, InFont };
    void setFormatString(const QString& format, PadBlanks blanks = PadBlanks::HalfWidth);  // rules in flex_grid.cpp
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    // The width of a column (pixels, twips) that shows `text` whole on one
    // line: the text in the grid's font, the cell's margins and its grid line.
    int pixelsToShow(const QString& text) const;
    // What a cell takes beyond its text: its two text margins and its grid line.
    int cellMarginPixels() const;
    int twipsToShow(const QString& text) const;

    // --- Merged cells: in a merge row (horizontally) or merge column
    // (vertically), neighbours with the same non-empty text show as one cell.
    MergeMode mergeCells() const;
    void setMergeCells(MergeMode mode);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    // The cells shown together with (row, col): x/left is the column, y/top the
    // row; a 1 x 1 rectangle when the cell stands alone.
    QRect mergedRange(int row, int col) const;

    // --- Cell look. An invalid colour or a null picture removes the setting.
    // A cell's colours are its own, else its row's (band, text colour), else
    // its column's text colour; cellForeColor/cellBackColor give what is shown.
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    // Back colours for the cells (row, firstCol) onwards, one per entry; a
    // null entry leaves its cell as it is. A calendar sets a row of days at once.
    void setCellBackColors(int row, int firstCol, std::span<const QColor* const> colors);
    // A row's colours: a band (back colour) and a text colour (a list showing
    // a state by colour), for the cells of a data row in the row-colour
    // columns (fixed ones too), every scrolling column unless set. They move
    // with their row; clear() drops them.
    QColor rowBackColor(int row) const;
    void setRowBackColor(int row, const QColor& color);
    QColor rowForeColor(int row) const;
    void setRowForeColor(int row, const QColor& color);
    void setRowColourColumns(int first, int last);
    // The text colour of a column's data cells (action columns of a list).
    QColor colForeColor(int col) const;
    void setColForeColor(int col, const QColor& color);
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    QPixmap cellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap& picture);
    // Pictures for the cells (row, firstCol) onwards, one per entry; a null
    // pixmap takes the cell's picture away. Boards set a row of lights at once.
    void setCellPictures(int row, int firstCol, const QList<QPixmap>& pictures);
    // The same without copying pixmaps (a board's row of lights): a null
    // entry leaves its cell's picture as it is.
    void setCellPictures(int row, int firstCol, std::span<const QPixmap* const> pictures);
    QColor backColorFixed() const;
    void setBackColorFixed(const QColor& color);  // invalid: the palette's button colour

    // A value carried by each row (a key, usually); it moves with its row.
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& value);

    // --- Current cell and selection. Setting row or col moves the current cell
    // and collapses the selection onto it; setRowSel/setColSel then extend it.
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);
    int rowSel() const;
    void setRowSel(int row);
    int colSel() const;
    void setColSel(int col);
    SelMode selectionMode() const;
    void setSelectionMode(SelMode mode);
    // First non-fixed row shown below the fixed rows.
    int topRow() const;
    void setTopRow(int row);
    // Scrolls the view sideways so that `col` is the first non-fixed column shown.
    void setLeftCol(int col);
    // Cell under the mouse at the last mouse event over the grid; -1 outside the cells.
    int mouseRow() const;
    int mouseCol() const;
    // Where the cell is drawn, in the grid's coordinates (merges not applied).
    // Empty while Redraw is off or for a row or column of zero size.
    QRect cellRect(int row, int col) const;

    // With Redraw off nothing is painted and changes are collected, so filling
    // many cells costs only the storing; turning it on shows the result at once.
    bool redraw() const;
    void setRedraw(bool on);

    // A widget laid over the grid's cells (an editor) that keeps the keys
    // while the user works the grid's scroll bars and fixed cells (drags a
    // column's edge, scrolls): a press there leaves the focus with it while
    // it has it. Without a keeper, or while it has not the focus (hidden),
    // such a press focuses the grid.
    void setFocusKeeper(QWidget* keeper);
    QWidget* focusKeeper() const;

signals:
    void clicked();        // mouse released over the grid (fixed cells included)
    void doubleClicked();  // a double click over the grid
    void rowColChange();   // row() or col() changed
    void movedByKeys();    // row() or col() moved by the user's keys (arrows, pages, home, end)
    void selChange();      // the selected range changed

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

public:
    void keyboardSearch(const QString& search) override;  // no type-ahead: texts are not keys
    // As QTableView's, except that a cell wider (taller) than the view, which
    // no scroll shows whole, leaves the view where it is that way while part
    // of it is in view: a click on it does not move what the user sees.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    friend class detail::FlexGridModel;
    friend class detail::FixedBand;
    friend class detail::FixedCorner;

    bool rowOk(int row, const char* what) const;
    bool colOk(int col, const char* what) const;
    bool cellOk(int row, int col, const char* what) const;
    int rowPx(int row) const;
    int linesPx(int lines) const;
    int colPx(int col) const;
    int shownColPx(int col) const;  // colPx, or less for the column giving way
    void fitGivingCol();
    int fixedRowTop(int row) const;              // y of a fixed row inside the fixed band
    int fixedColLeft(int col) const;             // x of a fixed column inside the fixed band
    QPoint cellAt(const QPoint& gridPos) const;  // (col, row), -1 when none
    void trackMouse(QWidget* from, const QPoint& pos);

    void resizeRowStore(int rows);
    void insertRowAt(int at, QStringView tabSeparatedText);
    void afterStructureChange(int fromRow);
    void clampCurrent();
    void applyViewLayout();
    void applyFixedLayout();
    void syncSelection();
    void setCurrentCell(int row, int col, int rowSel, int colSel);
    void markMergesDirty();
    void ensureMerges() const;
    void rebuildMerges();
    void fixedLookChanged();
    void rowTextsWritten(int row);  // after a whole row's texts were put
    void updateLook(int row, int col, const char* what, const std::function<void(detail::CellLook&)>& change);
    void lookChanged(int row, int col);
    void looksChanged(int row, int firstCol, int lastCol);
    void holdCellPaint(bool hold);
    void updateDefaultSizes();

    std::unique_ptr<detail::FlexGridState> s_;
    detail::FlexGridModel* model_ = nullptr;
    detail::FixedBand* topBand_ = nullptr;
    detail::FixedBand* leftBand_ = nullptr;
    detail::FixedCorner* corner_ = nullptr;
    QPointer<QWidget> focusKeeper_;
};

}  // namespace platform
