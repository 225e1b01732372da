#include "platform/flex_grid.h"

#include "platform/cell_text.h"
#include "platform/flex_grid_view.h"
#include "platform/quiet_scroll_bars.h"
#include "platform/twips.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QtDebug>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform {

using CellAlign = FlexGrid::CellAlign;
using MergeMode = FlexGrid::MergeMode;
using SelMode = FlexGrid::SelMode;

using detail::FlexGridState;

// ---------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), s_(std::make_unique<FlexGridState>()) {
    model_ = new detail::FlexGridModel(this);
    topBand_ = new detail::FixedBand(Qt::Horizontal, this);
    leftBand_ = new detail::FixedBand(Qt::Vertical, this);
    setHorizontalHeader(topBand_);
    setVerticalHeader(leftBand_);
    QTableView::setModel(model_);
    setItemDelegate(new detail::CellPainter(this, model_));
    corner_ = new detail::FixedCorner(this);
    setCornerButtonEnabled(false);

    topBand_->setSectionResizeMode(QHeaderView::Interactive);
    leftBand_->setSectionResizeMode(QHeaderView::Fixed);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QTableView::setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    viewport()->setMouseTracking(true);
    for (QWidget* w : {topBand_->viewport(), leftBand_->viewport(), static_cast<QWidget*>(corner_)})
        w->installEventFilter(this);

    connect(topBand_, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        FlexGridState& s = *s_;
        if (s.pushingLayout || s.resetOpen || c < s.fixedCols || c >= s.colCount())
            return;
        s.cols[size_t(c)].widthPx = size;  // the user dragged a column edge
        if (s.pressed) {
            s.resizedWhilePressed = true;
            s.givingCol = -1;  // the widths are the user's now
        }
    });

    // Captions stand over the part of their column in view (see FixedBand),
    // so a sideways scroll redraws the whole header, not the strip it uncovers.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, topBand_->viewport(), qOverload<>(&QWidget::update));

    updateDefaultSizes();
    // A new grid is 2 x 2 with one fixed row and column, the current cell below and right of them.
    setCols(2);
    setRows(2);
    setFixedRows(1);
    setFixedCols(1);
    setCurrentCell(1, 1, 1, 1);
}

FlexGrid::~FlexGrid() {
    // Detach the view first: tearing it down must not ask a model whose rows are gone.
    disconnect(topBand_, nullptr, this, nullptr);
    QTableView::setModel(nullptr);
    delete model_;
}

// --- checks and geometry helpers ------------------------------------------

bool FlexGrid::rowOk(int row, const char* what) const {
    if (row >= 0 && row < s_->rowCount())
        return true;
    qWarning("FlexGrid %s %s: row %d outside 0..%d", qPrintable(objectName()), what, row, s_->rowCount() - 1);
    return false;
}

bool FlexGrid::colOk(int col, const char* what) const {
    if (col >= 0 && col < s_->colCount())
        return true;
    qWarning("FlexGrid %s %s: column %d outside 0..%d", qPrintable(objectName()), what, col, s_->colCount() - 1);
    return false;
}

bool FlexGrid::cellOk(int row, int col, const char* what) const {
    if (row >= 0 && row < s_->rowCount() && col >= 0 && col < s_->colCount())
        return true;
    qWarning("FlexGrid %s %s: cell (%d, %d) outside %d x %d", qPrintable(objectName()), what, row, col, s_->rowCount(),
             s_->colCount());
    return false;
}

int FlexGrid::rowPx(int row) const {
    const int h = s_->rows[size_t(row)].heightPx;
    return h < 0 ? s_->defaultRowPx : h;
}

int FlexGrid::colPx(int col) const {
    const int w = s_->cols[size_t(col)].widthPx;
    return w < 0 ? s_->defaultColPx : w;
}

int FlexGrid::shownColPx(int col) const {
    const FlexGridState& s = *s_;
    if (col != s.givingCol)
        return colPx(col);
    int others = 0;
    for (int c = s.fixedCols; c < s.colCount(); ++c)
        if (c != col)
            others += colPx(c);
    const int caption = s.fixedRows > 0 ? pixelsToShow(s.text(0, col).toString()) : 0;
    return std::max(caption, std::min(colPx(col), viewport()->width() - others));
}

void FlexGrid::fitGivingCol() {
    FlexGridState& s = *s_;
    const int c = s.givingCol;
    if (s.resetOpen || c < s.fixedCols || c >= s.colCount())
        return;
    const int px = shownColPx(c);
    if (horizontalHeader()->sectionSize(c) == px)
        return;
    s.pushingLayout = true;
    horizontalHeader()->resizeSection(c, px);
    s.pushingLayout = false;
}

void FlexGrid::setColGivingWay(int col) {
    s_->givingCol = col;
    applyViewLayout();
}

bool FlexGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize && s_->givingCol >= 0)
        fitGivingCol();
    return QTableView::viewportEvent(event);
}

int FlexGrid::fixedRowTop(int row) const {
    int y = 0;
    for (int r = 0; r < row && r < s_->rowCount(); ++r)
        y += rowPx(r);
    return y;
}

int FlexGrid::fixedColLeft(int col) const {
    int x = 0;
    for (int c = 0; c < col && c < s_->colCount(); ++c)
        x += colPx(c);
    return x;
}

double FlexGrid::twipsPerPixelX() const { return Twips::fromPixelsXF(1.0); }
double FlexGrid::twipsPerPixelY() const { return Twips::fromPixelsYF(1.0); }

// Text is laid out in fractions of a pixel: a column a fraction short cuts it.
int FlexGrid::pixelsToShow(const QString& text) const {
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text))) + cellMarginPixels();
}

int FlexGrid::cellMarginPixels() const {
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
}

int FlexGrid::twipsToShow(const QString& text) const {
    // Rounded up, so that the width in pixels it gives back is not a pixel short.
    return int(std::ceil(Twips::fromPixelsXF(pixelsToShow(text)) - 1e-6));
}

// --- dimensions --------------------------------------------------------------

int FlexGrid::rows() const { return s_->rowCount(); }
int FlexGrid::cols() const { return s_->colCount(); }
int FlexGrid::fixedRows() const { return s_->fixedRows; }
int FlexGrid::fixedCols() const { return s_->fixedCols; }

void FlexGrid::setRows(int rows) {
    FlexGridState& s = *s_;
    if (rows < 0) {
        qWarning("FlexGrid %s setRows: %d rows", qPrintable(objectName()), rows);
        return;
    }
    const int old = s.rowCount();
    if (rows == old)
        return;
    const bool batch = model_->batching();
    s.syncing = true;
    if (rows > old) {
        if (!batch)
            model_->beginRowsIn(old, rows - 1);
        s.rows.resize(size_t(rows));
        s.cells.resize(size_t(rows) * s.cols.size());
        if (!batch)
            model_->endRowsIn();
    } else {
        if (!batch)
            model_->beginRowsOut(rows, old - 1);
        s.rows.erase(size_t(rows), s.rows.size());
        s.releaseCells(s.at(rows, 0), s.cells.size());
        s.cells.resize(size_t(rows) * s.cols.size());
        s.compactTexts();
        if (!batch)
            model_->endRowsOut();
    }
    s.syncing = false;
    if (s.fixedRows > rows) {
        s.fixedRows = rows;
        applyViewLayout();
    }
    afterStructureChange(std::min(old, rows));
}

void FlexGrid::setCols(int cols) {
    FlexGridState& s = *s_;
    if (cols < 0) {
        qWarning("FlexGrid %s setCols: %d columns", qPrintable(objectName()), cols);
        return;
    }
    const int old = s.colCount();
    if (cols == old)
        return;
    const bool batch = model_->batching();
    s.syncing = true;
    // Cells are stored row after row: every row gets its new width.
    auto relayout = [&s, old, cols] {
        detail::CellTable cells(size_t(s.rowCount()) * size_t(cols));
        const int keep = std::min(old, cols);
        for (int r = 0; r < s.rowCount(); ++r) {
            const size_t from = size_t(r) * size_t(old);
            std::copy_n(s.cells.begin() + std::ptrdiff_t(from), keep,
                        cells.begin() + std::ptrdiff_t(size_t(r) * size_t(cols)));
            s.releaseCells(from + size_t(keep), from + size_t(old));  // dropped columns lose their texts
        }
        s.cells = std::move(cells);
        s.cols.resize(size_t(cols));
    };
    if (cols > old) {
        if (!batch)
            model_->beginColsIn(old, cols - 1);
        relayout();
        if (!batch)
            model_->endColsIn();
    } else {
        if (!batch)
            model_->beginColsOut(cols, old - 1);
        relayout();
        s.compactTexts();
        for (detail::GridRow& r : s.rows) {
            if (r.looks) {
                r.looks->eraseFrom(cols);
                if (r.looks->empty())
                    r.looks.reset();
            }
        }
        if (!batch)
            model_->endColsOut();
    }
    s.syncing = false;
    s.fixedCols = std::min(s.fixedCols, cols);
    applyViewLayout();
    afterStructureChange(0);
}

void FlexGrid::setFixedRows(int fixedRows) {
    FlexGridState& s = *s_;
    if (fixedRows < 0 || fixedRows > s.rowCount()) {
        qWarning("FlexGrid %s setFixedRows: %d outside 0..%d", qPrintable(objectName()), fixedRows, s.rowCount());
        return;
    }
    const int old = s.fixedRows;
    if (fixedRows == old)
        return;
    s.fixedRows = fixedRows;
    applyViewLayout();
    if (s.colCount() > 0) {
        if (s.redraw)
            model_->cellsChanged(std::min(old, fixedRows), 0, std::max(old, fixedRows) - 1, s.colCount() - 1);
        else
            s.dataDirty = true;
    }
    markMergesDirty();
    syncSelection();
}

void FlexGrid::setFixedCols(int fixedCols) {
    FlexGridState& s = *s_;
    if (fixedCols < 0 || fixedCols > s.colCount()) {
        qWarning("FlexGrid %s setFixedCols: %d outside 0..%d", qPrintable(objectName()), fixedCols, s.colCount());
        return;
    }
    const int old = s.fixedCols;
    if (fixedCols == old)
        return;
    s.fixedCols = fixedCols;
    applyViewLayout();
    if (s.rowCount() > 0) {
        if (s.redraw)
            model_->cellsChanged(0, std::min(old, fixedCols), s.rowCount() - 1, std::max(old, fixedCols) - 1);
        else
            s.dataDirty = true;
    }
    markMergesDirty();
    syncSelection();
}

// Rows were added or removed at or after `fromRow`.
void FlexGrid::afterStructureChange(int fromRow) {
    FlexGridState& s = *s_;
    const int before = std::max(s.row, s.rowSel);
    const int oldRow = s.row, oldCol = s.col, oldRowSel = s.rowSel, oldColSel = s.colSel;
    clampCurrent();
    markMergesDirty();
    const bool moved = oldRow != s.row || oldCol != s.col || oldRowSel != s.rowSel || oldColSel != s.colSel;
    // The view shifted its selection along with the rows; put it back on the same row numbers.
    if (!moved && fromRow <= before)
        syncSelection();
}

void FlexGrid::clampCurrent() {
    const FlexGridState& s = *s_;
    const int lastRow = std::max(0, s.rowCount() - 1);
    const int lastCol = std::max(0, s.colCount() - 1);
    setCurrentCell(std::clamp(s.row, 0, lastRow), std::clamp(s.col, 0, lastCol), std::clamp(s.rowSel, 0, lastRow),
                   std::clamp(s.colSel, 0, lastCol));
}

// --- texts -------------------------------------------------------------------

QString FlexGrid::textMatrix(int row, int col) const {
    if (!cellOk(row, col, "textMatrix"))
        return QString();
    return s_->text(row, col).toString();
}

QStringView FlexGrid::textView(int row, int col) const {
    if (!cellOk(row, col, "textView"))
        return {};
    return s_->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    FlexGridState& s = *s_;
    if (!cellOk(row, col, "setTextMatrix"))
        return;
    const bool replaced = !s.text(row, col).isEmpty();
    s.putText(row, col, text);
    if (replaced)
        s.compactTexts();
    if (s.redraw) {
        model_->cellsChanged(row, col, row, col);
        if (s.isFixed(row, col))
            fixedLookChanged();
    } else {
        s.dataDirty = true;
    }
    if (s.mergeMode != MergeMode::Never && (s.cols[size_t(col)].merge || s.mergeRows.count(row)))
        markMergesDirty();
}

void FlexGrid::setRowTexts(int row, const QStringList& texts) {
    FlexGridState& s = *s_;
    if (!rowOk(row, "setRowTexts"))
        return;
    for (int c = 0; c < s.colCount(); ++c)
        s.putText(row, c, c < texts.size() ? QStringView(texts.at(c)) : QStringView());
    rowTextsWritten(row);
}

void FlexGrid::setRowTexts(int row, std::initializer_list<QStringView> texts) {
    FlexGridState& s = *s_;
    if (!rowOk(row, "setRowTexts"))
        return;
    const QStringView* text = texts.begin();
    for (int c = 0; c < s.colCount(); ++c)
        s.putText(row, c, c < int(texts.size()) ? text[c] : QStringView());
    rowTextsWritten(row);
}

void FlexGrid::rowTextsWritten(int row) {
    FlexGridState& s = *s_;
    s.compactTexts();
    if (s.colCount() > 0) {
        if (s.redraw) {
            model_->cellsChanged(row, 0, row, s.colCount() - 1);
            if (row < s.fixedRows || s.fixedCols > 0)
                fixedLookChanged();
        } else {
            s.dataDirty = true;
        }
    }
    if (s.mergeMode != MergeMode::Never)
        markMergesDirty();
}

void FlexGrid::addItem(const QString& tabSeparatedText, int index) {
    const int at = index == -1 ? rows() : index;
    if (at < 0 || at > rows()) {
        qWarning("FlexGrid %s addItem: index %d outside 0..%d", qPrintable(objectName()), index, rows());
        return;
    }
    insertRowAt(at, tabSeparatedText);
}

void FlexGrid::insertRowAt(int at, QStringView tabSeparatedText) {
    FlexGridState& s = *s_;
    const bool batch = model_->batching();
    if (!batch) {
        s.syncing = true;
        model_->beginRowsIn(at, at);
    }
    s.rows.insert(size_t(at), 1);
    s.cells.insert(s.at(at, 0), s.cols.size());
    // Fields beyond the last column are dropped.
    int c = 0;
    for (QStringView field : tabSeparatedText.tokenize(QLatin1Char('\t'))) {
        if (c >= s.colCount())
            break;
        s.putText(at, c++, field);
    }
    if (!batch) {
        model_->endRowsIn();
        s.syncing = false;
        // The view moved its hidden (fixed) rows down along with the insert.
        if (at < std::max(s.fixedRows, s.viewHiddenRows) + 1)
            applyViewLayout();
    }
    afterStructureChange(at);
}

void FlexGrid::removeItem(int row) {
    FlexGridState& s = *s_;
    if (!rowOk(row, "removeItem"))
        return;
    if (row < s.fixedRows) {
        qWarning("FlexGrid %s removeItem: row %d is fixed", qPrintable(objectName()), row);
        return;
    }
    const bool batch = model_->batching();
    if (!batch) {
        s.syncing = true;
        model_->beginRowsOut(row, row);
    }
    s.rows.erase(size_t(row), size_t(row) + 1);
    s.releaseCells(s.at(row, 0), s.at(row + 1, 0));
    s.cells.erase(s.at(row, 0), s.at(row + 1, 0));
    s.compactTexts();
    if (!batch) {
        model_->endRowsOut();
        s.syncing = false;
    }
    afterStructureChange(row);
}

void FlexGrid::clear() {
    FlexGridState& s = *s_;
    for (detail::GridRow& r : s.rows) {
        r.looks.reset();
        r.band = QColor();
        r.fore = QColor();
    }
    s.clearPictures();
    s.pool = detail::TextPool();
    std::fill(s.cells.begin(), s.cells.end(), detail::TextRef());
    if (s.rowCount() > 0 && s.colCount() > 0) {
        if (s.redraw) {
            model_->cellsChanged(0, 0, s.rowCount() - 1, s.colCount() - 1);
            fixedLookChanged();
        } else {
            s.dataDirty = true;
        }
    }
    markMergesDirty();
}

// --- format string -------------------------------------------------------------
//
// "<Name   |^Qty|>Price;|North|South" reads as:
// - The part before the first ';' lists the columns, separated by '|'. It sets
//   Cols (fixedCols() is lowered only if it no longer fits) and puts the header
//   texts into row 0, whatever fixedRows() is.
// - An item may start with '<', '^' or '>': left, centred or right alignment of
//   the column's data cells. Without one the column gets general alignment.
//   Fixed cells keep their own alignment (centred unless set).
// - A column is as wide as its item as written, blanks included, plus the cell
//   margins: padding with blanks is how a column is widened. The text is
//   measured in the grid's font; each padding blank counts half a Chinese
//   character of that font, or, with PadBlanks::InFont, is measured in it too.
//   The header text itself is stored without the surrounding blanks.
// - The part after ';' lists row headers: item k goes to column 0 of row k and
//   Rows becomes the number of items. Item 0 is the corner cell; left empty, the
//   corner keeps the text from the column part. Column 0 widens to fit the
//   widest row header. Alignment markers are not read there.
// - An empty part leaves its dimension alone.
void FlexGrid::setFormatString(const QString& format, PadBlanks blanks) {
    FlexGridState& s = *s_;
    s.formatString = format;
    const int semi = format.indexOf(QLatin1Char(';'));
    const QString colPart = semi < 0 ? format : format.left(semi);
    const QString rowPart = semi < 0 ? QString() : format.mid(semi + 1);
    const QFontMetricsF metrics(font());
    const double halfWidth = metrics.horizontalAdvance(QChar(0x4E2D)) / 2;
    auto widthOf = [&](const QString& text) {
        if (blanks == PadBlanks::InFont)
            return pixelsToShow(text);
        const QString shown = text.trimmed();
        const qsizetype pad = text.size() - shown.size();
        return int(std::ceil(metrics.horizontalAdvance(shown) + double(pad) * halfWidth)) + cellMarginPixels();
    };

    if (!colPart.isEmpty()) {
        const QStringList items = colPart.split(QLatin1Char('|'));
        setCols(int(items.size()));
        if (rows() < 1)
            setRows(1);
        for (int c = 0; c < int(items.size()); ++c) {
            QString item = items[c];
            CellAlign align = CellAlign::General;
            if (!item.isEmpty()) {
                switch (item.at(0).unicode()) {
                case '<': align = CellAlign::Left; break;
                case '^': align = CellAlign::Centre; break;
                case '>': align = CellAlign::Right; break;
                default: break;
                }
                if (align != CellAlign::General)
                    item.remove(0, 1);
            }
            s.cols[size_t(c)].align = align;
            s.cols[size_t(c)].widthPx = widthOf(item);
            setTextMatrix(0, c, item.trimmed());
        }
    }
    if (!rowPart.isEmpty()) {
        const QStringList items = rowPart.split(QLatin1Char('|'));
        setRows(int(items.size()));
        if (cols() < 1)
            setCols(1);
        int widest = 0;
        for (int r = 0; r < int(items.size()); ++r) {
            const QString text = items[r].trimmed();
            if (r > 0 || !text.isEmpty())
                setTextMatrix(r, 0, text);
            widest = std::max(widest, widthOf(items[r]));
        }
        if (widest > colPx(0))
            s.cols[0].widthPx = widest;
    }
    applyViewLayout();
    if (s.redraw && s.rowCount() > 0 && s.colCount() > 0)
        model_->cellsChanged(0, 0, s.rowCount() - 1, s.colCount() - 1);  // alignments
}

QString FlexGrid::formatString() const { return s_->formatString; }

// --- layout ----------------------------------------------------------------------

int FlexGrid::colWidth(int col) const {
    if (!colOk(col, "colWidth"))
        return 0;
    return Twips::fromPixelsX(colPx(col));
}

void FlexGrid::setColWidth(int col, int twips) {
    if (!colOk(col, "setColWidth"))
        return;
    s_->cols[size_t(col)].widthPx = twips < 0 ? -1 : Twips::toPixelsX(twips);
    applyViewLayout();
}

int FlexGrid::rowHeight(int row) const {
    if (!rowOk(row, "rowHeight"))
        return 0;
    return Twips::fromPixelsY(rowPx(row));
}

int FlexGrid::heightForLines(int lines) const { return Twips::fromPixelsY(linesPx(lines)); }

// Lines are measured as the cells lay them out: a line holding Latin and
// Chinese letters, so the fallback font's taller glyphs count too and every
// default row is as high as one with Chinese text.
int FlexGrid::linesPx(int lines) const {
    QTextLayout layout(QStringLiteral("Ag的"), font());
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setLineWidth(1e6);
    const qreal line = textLine.height();
    layout.endLayout();
    const qreal leading = QFontMetricsF(font()).leading();
    constexpr int kCellMarginPx = 4;  // the grid line and a pixel or two of air
    return qCeil(std::max(1, lines) * (leading + line)) + kCellMarginPx;
}

void FlexGrid::setRowHeight(int row, int twips) {
    FlexGridState& s = *s_;
    if (!rowOk(row, "setRowHeight"))
        return;
    s.rows[size_t(row)].heightPx = twips < 0 ? -1 : Twips::toPixelsY(twips);
    s.anyRowHeight = s.anyRowHeight || twips >= 0;
    if (s.resetOpen)
        return;
    if (row < s.fixedRows) {
        applyFixedLayout();
    } else {
        s.pushingLayout = true;
        verticalHeader()->resizeSection(row, rowPx(row));
        s.pushingLayout = false;
    }
}

CellAlign FlexGrid::colAlignment(int col) const {
    return colOk(col, "colAlignment") ? s_->cols[size_t(col)].align : CellAlign::General;
}

void FlexGrid::setColAlignment(int col, CellAlign align) {
    FlexGridState& s = *s_;
    if (!colOk(col, "setColAlignment"))
        return;
    s.cols[size_t(col)].align = align;
    if (s.redraw && s.rowCount() > 0)
        model_->cellsChanged(0, col, s.rowCount() - 1, col);
}

bool FlexGrid::colPicturesCentred(int col) const {
    return colOk(col, "colPicturesCentred") && s_->cols[size_t(col)].picturesCentred;
}

void FlexGrid::setColPicturesCentred(int col, bool centred) {
    FlexGridState& s = *s_;
    if (!colOk(col, "setColPicturesCentred"))
        return;
    s.cols[size_t(col)].picturesCentred = centred;
    if (s.redraw && s.rowCount() > 0)
        model_->cellsChanged(0, col, s.rowCount() - 1, col);
}

CellAlign FlexGrid::fixedAlignment(int col) const {
    return colOk(col, "fixedAlignment") ? s_->cols[size_t(col)].fixedAlign : CellAlign::Centre;
}

void FlexGrid::setFixedAlignment(int col, CellAlign align) {
    FlexGridState& s = *s_;
    if (!colOk(col, "setFixedAlignment"))
        return;
    s.cols[size_t(col)].fixedAlign = align;
    if (s.redraw && s.rowCount() > 0)
        model_->cellsChanged(0, col, s.rowCount() - 1, col);
    fixedLookChanged();
}

void FlexGrid::updateDefaultSizes() {
    FlexGridState& s = *s_;
    s.defaultRowPx = linesPx(1);
    s.defaultColPx = Twips::toPixelsX(960);
    s.pushingLayout = true;
    verticalHeader()->setDefaultSectionSize(s.defaultRowPx);
    horizontalHeader()->setDefaultSectionSize(s.defaultColPx);
    s.pushingLayout = false;
    applyViewLayout();
}

// Brings the view's headers in line with the grid: fixed rows and columns are
// hidden in the view (the bands draw them), the others get their sizes.
void FlexGrid::applyViewLayout() {
    FlexGridState& s = *s_;
    if (s.resetOpen)
        return;
    s.pushingLayout = true;
    const int R = s.rowCount();
    const int upto = std::min(R, std::max(s.fixedRows, s.viewHiddenRows) + 1);
    for (int r = 0; r < upto; ++r) {
        setRowHidden(r, r < s.fixedRows);
        if (r >= s.fixedRows)
            verticalHeader()->resizeSection(r, rowPx(r));
    }
    s.viewHiddenRows = s.fixedRows;
    for (int c = 0; c < s.colCount(); ++c) {
        setColumnHidden(c, c < s.fixedCols);
        if (c >= s.fixedCols)
            horizontalHeader()->resizeSection(c, shownColPx(c));
    }
    s.pushingLayout = false;
    applyFixedLayout();
}

void FlexGrid::applyFixedLayout() {
    const FlexGridState& s = *s_;
    topBand_->setVisible(s.fixedRows > 0);
    leftBand_->setVisible(s.fixedCols > 0);
    updateGeometries();
    fixedLookChanged();
}

void FlexGrid::fixedLookChanged() {
    topBand_->viewport()->update();
    leftBand_->viewport()->update();
    corner_->update();
}

void FlexGrid::updateGeometries() {
    QTableView::updateGeometries();
    if (!corner_)
        return;
    if (topBand_->isHidden() || leftBand_->isHidden()) {
        corner_->hide();
        return;
    }
    corner_->setGeometry(leftBand_->x(), topBand_->y(), leftBand_->width(), topBand_->height());
    corner_->raise();
    corner_->show();
}

void FlexGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateDefaultSizes();
    else if (event->type() == QEvent::PaletteChange)
        fixedLookChanged();
}

// --- redraw --------------------------------------------------------------------------

bool FlexGrid::redraw() const { return s_->redraw; }

void FlexGrid::setRedraw(bool on) {
    FlexGridState& s = *s_;
    if (on == s.redraw)
        return;
    s.redraw = on;
    if (!on) {
        holdCellPaint(true);
        return;
    }
    if (s.resetOpen) {
        // The reset lays the grid out again, at once rather than later: the
        // scroll bars repaint only where that changed them.
        QuietScrollBars quiet(*this);
        s.syncing = true;
        model_->finishReset();
        s.resetOpen = false;
        s.dataDirty = false;
        s.syncing = false;
        s.spansStale = true;
        if (s.anyRowHeight) {
            // The reset left the header's row sizes where the old rows were.
            s.pushingLayout = true;
            verticalHeader()->setDefaultSectionSize(s.defaultRowPx);
            for (int r = s.fixedRows; r < s.rowCount(); ++r)
                if (s.rows[size_t(r)].heightPx >= 0)
                    verticalHeader()->resizeSection(r, s.rows[size_t(r)].heightPx);
            s.pushingLayout = false;
        }
        applyViewLayout();
        doItemsLayout();
    } else if (s.dataDirty) {
        s.dataDirty = false;
        if (s.rowCount() > 0 && s.colCount() > 0)
            model_->cellsChanged(0, 0, s.rowCount() - 1, s.colCount() - 1);
    }
    syncSelection();
    if (s.mergesDirty || s.spansStale)
        ensureMerges();
    holdCellPaint(false);
}

// Only the parts that show cells wait for Redraw: holding the whole grid
// would repaint its frame, scroll bars and the window under it afterwards.
void FlexGrid::holdCellPaint(bool hold) {
    for (QWidget* w : {viewport(), static_cast<QWidget*>(topBand_), static_cast<QWidget*>(leftBand_),
                       static_cast<QWidget*>(corner_)})
        w->setUpdatesEnabled(!hold);
}

}  // namespace platform
