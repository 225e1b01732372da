// The grid's cell looks: colours, bold text and pictures per cell, per row
// and per column, kept only for the cells that have one.
#include "platform/flex_grid.h"
#include "platform/flex_grid_view.h"

#include <QPalette>

#include <memory>
#include <vector>

namespace platform {

using detail::FlexGridState;

namespace {
// Applies one change to a cell's look while keeping storage sparse: a look left empty is erased,
// and a row with no looks left gives up its map. Row and column must be checked by the caller. The
// change may run twice, first on a probe and then on the real look, so it must give the same
// result each time.
template <class Apply>
void changeLook(detail::FlexGridState& s, int row, int col, Apply apply) {
    auto& looks = s.rows[size_t(row)].looks;
    if (!looks) {
        // Removing a setting from a row that has none changes nothing.
        detail::CellLook probe;
        apply(probe);
        if (probe.empty())
            return;
        looks = std::make_unique<detail::RowLooks>();
    }
    // The lookup adds an empty look if the cell had none, which is why emptiness is tested again
    // after the change.
    detail::CellLook& look = (*looks)[col];
    apply(look);
    if (look.empty())
        looks->erase(col);
    if (looks->empty())
        looks.reset();
}
}  // namespace

// Shared path of the single-cell setters: check, change, then notify. The name passed in what goes
// to the range check.
void FlexGrid::updateLook(int row, int col, const char* what, const std::function<void(detail::CellLook&)>& change) {
    if (!cellOk(row, col, what))
        return;
    changeLook(*s_, row, col, change);
    lookChanged(row, col);
}

void FlexGrid::lookChanged(int row, int col) { looksChanged(row, col, col); }

// The answer comes from foreAt, which is given the cell's position as well as its own look, if it
// has one.
QColor FlexGrid::cellForeColor(int row, int col) const {
    if (!cellOk(row, col, "cellForeColor"))
        return {};
    return s_->foreAt(row, col, s_->look(row, col));
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color) {
    updateLook(row, col, "setCellForeColor", [&](detail::CellLook& l) { l.fore = color; });
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    if (!cellOk(row, col, "cellBackColor"))
        return {};
    return s_->backAt(row, col, s_->look(row, col));
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    updateLook(row, col, "setCellBackColor", [&](detail::CellLook& l) { l.back = color; });
}

// Entry i belongs to column firstCol + i, and a null entry leaves its cell as it was. The whole
// run is announced once at the end instead of per cell.
void FlexGrid::setCellBackColors(int row, int firstCol, std::span<const QColor* const> colors) {
    if (colors.empty())
        return;
    // Four colours from column 3 end at column 6. Both ends are checked before anything changes,
    // so a run that sticks out changes nothing.
    const int lastCol = firstCol + int(colors.size()) - 1;
    if (!cellOk(row, firstCol, "setCellBackColors") || !cellOk(row, lastCol, "setCellBackColors"))
        return;
    for (size_t i = 0; i < colors.size(); ++i)
        if (const QColor* color = colors[i])
            changeLook(*s_, row, firstCol + int(i), [color](detail::CellLook& l) { l.back = *color; });
    looksChanged(row, firstCol, lastCol);
}

bool FlexGrid::cellFontBold(int row, int col) const {
    if (!cellOk(row, col, "cellFontBold"))
        return false;
    // A cell without a look of its own has no entry, and counts as not bold.
    const detail::CellLook* l = s_->look(row, col);
    return l && l->bold;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    updateLook(row, col, "setCellFontBold", [&](detail::CellLook& l) { l.bold = bold; });
}

QPixmap FlexGrid::cellPicture(int row, int col) const {
    if (!cellOk(row, col, "cellPicture"))
        return {};
    const QPixmap* picture = s_->picture(row, col);
    return picture ? *picture : QPixmap();
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture) {
    if (!cellOk(row, col, "setCellPicture"))
        return;
    s_->setPicture(row, col, picture);
    lookChanged(row, col);
}

// Only pointers to the list's pictures are gathered. They stay valid because the list outlives the
// call below.
void FlexGrid::setCellPictures(int row, int firstCol, const QList<QPixmap>& pictures) {
    std::vector<const QPixmap*> each;
    each.reserve(size_t(pictures.size()));
    for (const QPixmap& picture : pictures)
        each.push_back(&picture);
    setCellPictures(row, firstCol, std::span<const QPixmap* const>(each));
}

// A null pointer skips its cell, while a pointer to a null pixmap is passed on to setPicture for
// that cell.
void FlexGrid::setCellPictures(int row, int firstCol, std::span<const QPixmap* const> pictures) {
    if (pictures.empty())
        return;
    const int lastCol = firstCol + int(pictures.size()) - 1;
    if (!cellOk(row, firstCol, "setCellPictures") || !cellOk(row, lastCol, "setCellPictures"))
        return;
    FlexGridState& s = *s_;
    // A run of one light looks its palette slot up once.
    const QPixmap* last = nullptr;
    // The -1 is never stored: last starts as null, so the first real picture looks up its slot
    // before the index is used.
    int index = -1;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const QPixmap* picture = pictures[i];
        if (!picture)
            continue;
        if (picture->isNull()) {
            s.setPicture(row, firstCol + int(i), *picture);
            continue;
        }
        // Compares addresses, not pixels. For entries A, null, A the slot is looked up once, as
        // skipped entries leave last alone; equal pictures held in two objects are looked up
        // twice.
        if (picture != last) {
            last = picture;
            index = s.paletteSlot(*picture);
        }
        s.setPictureIndex(row, firstCol + int(i), index);
    }
    looksChanged(row, firstCol, lastCol);
}

// With Redraw off nothing is told: turning it on repaints every part.
void FlexGrid::looksChanged(int row, int firstCol, int lastCol) {
    if (!s_->redraw)
        return;
    model_->cellsChanged(row, firstCol, row, lastCol);
    // Testing the first column is enough: fixed columns come first, so a run that starts in the
    // data area cannot reach a fixed cell further right.
    if (s_->isFixed(row, firstCol))
        fixedLookChanged();
}

QColor FlexGrid::rowBackColor(int row) const {
    return rowOk(row, "rowBackColor") ? s_->rows[size_t(row)].band : QColor();
}

// Setting the same colour again returns early and repaints nothing. Otherwise the whole row is
// announced, provided there is a column to announce.
void FlexGrid::setRowBackColor(int row, const QColor& color) {
    FlexGridState& s = *s_;
    if (!rowOk(row, "setRowBackColor") || s.rows[size_t(row)].band == color)
        return;
    s.rows[size_t(row)].band = color;
    if (s.redraw && s.colCount() > 0)
        model_->cellsChanged(row, 0, row, s.colCount() - 1);
}

QColor FlexGrid::rowForeColor(int row) const {
    return rowOk(row, "rowForeColor") ? s_->rows[size_t(row)].fore : QColor();
}

void FlexGrid::setRowForeColor(int row, const QColor& color) {
    FlexGridState& s = *s_;
    if (!rowOk(row, "setRowForeColor") || s.rows[size_t(row)].fore == color)
        return;
    s.rows[size_t(row)].fore = color;
    if (s.redraw && s.colCount() > 0)
        model_->cellsChanged(row, 0, row, s.colCount() - 1);
}

// Stores the two column limits as given, without a range check. A change can alter the look of any
// row, so all cells are announced.
void FlexGrid::setRowColourColumns(int first, int last) {
    FlexGridState& s = *s_;
    if (s.rowColourFrom == first && s.rowColourTo == last)
        return;
    s.rowColourFrom = first;
    s.rowColourTo = last;
    if (s.redraw && s.rowCount() > 0 && s.colCount() > 0)
        model_->cellsChanged(0, 0, s.rowCount() - 1, s.colCount() - 1);
}

QColor FlexGrid::colForeColor(int col) const {
    return colOk(col, "colForeColor") ? s_->cols[size_t(col)].fore : QColor();
}

void FlexGrid::setColForeColor(int col, const QColor& color) {
    FlexGridState& s = *s_;
    if (!colOk(col, "setColForeColor") || s.cols[size_t(col)].fore == color)
        return;
    // One colour serves the whole column, so the cells from the first row to the last are
    // announced.
    s.cols[size_t(col)].fore = color;
    if (s.redraw && s.rowCount() > 0)
        model_->cellsChanged(0, col, s.rowCount() - 1, col);
}

// Until a valid colour is set, the palette's button colour is used, read afresh at each call so
// that it follows a palette change.
QColor FlexGrid::backColorFixed() const {
    return s_->backColorFixed.isValid() ? s_->backColorFixed : palette().color(QPalette::Button);
}

// Passing an invalid colour goes back to the palette's one.
void FlexGrid::setBackColorFixed(const QColor& color) {
    s_->backColorFixed = color;
    fixedLookChanged();
}

QVariant FlexGrid::rowData(int row) const { return rowOk(row, "rowData") ? s_->rows[size_t(row)].data : QVariant(); }

// The value is only kept with the row; no cell change is announced.
void FlexGrid::setRowData(int row, const QVariant& value) {
    if (rowOk(row, "setRowData"))
        s_->rows[size_t(row)].data = value;
}

}  // namespace platform
