#pragma once
// What a FlexGrid holds: its rows, columns, cell texts and looks, and the
// cells it shows as one. Only the grid's own files include this.
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/flex_grid.h"
#include "platform/flex_grid_store.h"

namespace platform::detail {

using CellAlign = FlexGrid::CellAlign;
using MergeMode = FlexGrid::MergeMode;
using SelMode = FlexGrid::SelMode;

struct CellLook {
    QColor fore;
    QColor back;
    bool bold = false;
    bool empty() const { return !fore.isValid() && !back.isValid() && !bold; }
};

// The first entry at or after `col` in a vector of (column, value) sorted by column.
template <class Vec>
auto lowerBound(Vec& v, int col) {
    return std::lower_bound(v.begin(), v.end(), col, [](const auto& e, int c) { return e.first < c; });
}

// The looks a row's cells have of their own, by column, in flat sorted
// vectors: boards set a picture in most cells of a row, left to right, and a
// node per cell made such a fill mostly allocation. A picture is an index
// into the grid's palette, so a board of lights holds a few pixmaps in all.
class RowLooks {
public:
    const CellLook* find(int col) const {
        auto it = lowerBound(looks_, col);
        return it != looks_.end() && it->first == col ? &it->second : nullptr;
    }
    CellLook& operator[](int col) { return slot(looks_, col); }
    void erase(int col) { eraseAt(looks_, col); }

    int picture(int col) const {
        auto it = lowerBound(pictures_, col);
        return it != pictures_.end() && it->first == col ? it->second : -1;
    }
    void setPicture(int col, int index, size_t width) { slot(pictures_, col, width) = index; }
    void reservePictures(size_t more) { pictures_.reserve(pictures_.size() + more); }
    void erasePicture(int col) { eraseAt(pictures_, col); }
    template <class Map>
    void mapPictures(Map map) {
        for (auto& entry : pictures_)
            entry.second = map(entry.second);
    }

    void eraseFrom(int col) {
        looks_.erase(lowerBound(looks_, col), looks_.end());
        pictures_.erase(lowerBound(pictures_, col), pictures_.end());
    }
    bool empty() const { return looks_.empty() && pictures_.empty(); }

private:
    // A row starts with room for a few cells; one that fills up gets room for
    // every column (`width`) at once.
    template <class T>
    static T& slot(std::vector<std::pair<int, T>>& v, int col, size_t width = 0) {
        if (v.empty())
            v.reserve(8);
        else if (v.size() == v.capacity() && width > v.capacity())
            v.reserve(width);
        if (v.empty() || v.back().first < col)  // a row set left to right
            return v.emplace_back(col, T()).second;
        auto it = lowerBound(v, col);
        if (it == v.end() || it->first != col)
            it = v.insert(it, {col, T()});
        return it->second;
    }
    template <class T>
    static void eraseAt(std::vector<std::pair<int, T>>& v, int col) {
        auto it = lowerBound(v, col);
        if (it != v.end() && it->first == col)
            v.erase(it);
    }
    std::vector<std::pair<int, CellLook>> looks_;
    std::vector<std::pair<int, int>> pictures_;
};

struct GridRow {
    QVariant data;
    QColor band;                      // invalid: none
    QColor fore;                      // of its data cells; invalid: none
    int heightPx = -1;                // -1: the default height
    std::unique_ptr<RowLooks> looks;  // most rows have none
};

struct ColInfo {
    QColor fore;       // of the data cells; invalid: none
    int widthPx = -1;  // -1: the default width
    CellAlign align = CellAlign::General;
    CellAlign fixedAlign = CellAlign::Centre;
    bool picturesCentred = false;
    bool merge = false;
};

// A rectangle of cells shown as one (rows top..bottom, columns left..right).
struct Block {
    int top, left, bottom, right;
};

struct Merges {
    std::vector<Block> blocks;
    std::vector<std::vector<int>> byCol;  // per column: blocks touching it, by top row

    int find(int row, int col) const {
        if (col < 0 || col >= int(byCol.size()))
            return -1;
        const std::vector<int>& list = byCol[size_t(col)];
        auto it = std::upper_bound(list.begin(), list.end(), row,
                                   [this](int r, int b) { return r < blocks[size_t(b)].top; });
        if (it == list.begin())
            return -1;
        const int b = *(it - 1);
        return row <= blocks[size_t(b)].bottom ? b : -1;
    }
};

struct FlexGridState {
    RelocatingArray<GridRow> rows;
    std::vector<ColInfo> cols;
    TextPool pool;
    CellTable cells;  // rows x cols, row after row
    int fixedRows = 0;
    int fixedCols = 0;
    std::set<int> mergeRows;
    MergeMode mergeMode = MergeMode::Never;
    SelMode selMode = SelMode::Free;
    int row = 0, col = 0, rowSel = 0, colSel = 0;
    int mouseRow = -1, mouseCol = -1;
    QString formatString;
    QColor backColorFixed;
    int rowColourFrom = 0, rowColourTo = -1;  // row-colour columns; to < 0: the scrolling ones
    int defaultRowPx = 20;
    int defaultColPx = 64;
    bool anyRowHeight = false;  // some row got a height of its own at some time

    bool redraw = true;
    bool resetOpen = false;  // a model reset is open for a Redraw-off batch
    bool dataDirty = false;  // texts changed while Redraw was off
    bool mergesDirty = false;
    bool spansStale = false;
    bool mergeQueued = false;
    Merges merges;

    bool syncing = false;        // the grid itself is moving the view's selection
    bool pushingLayout = false;  // the grid itself is resizing header sections
    int viewHiddenRows = 0;      // leading rows hidden in the view (the fixed ones)
    int givingCol = -1;          // narrowed in the view while the columns overrun it
    bool dragging = false;       // left button went down on a data cell
    bool pressed = false;        // a button went down over the grid: release is a click
    bool resizedWhilePressed = false;

    int rowCount() const { return int(rows.size()); }
    int colCount() const { return int(cols.size()); }
    bool isFixed(int r, int c) const { return r < fixedRows || c < fixedCols; }
    size_t at(int r, int c) const { return size_t(r) * cols.size() + size_t(c); }
    QStringView text(int r, int c) const { return pool.view(cells[at(r, c)]); }
    void putText(int r, int c, QStringView text) {
        TextRef& ref = cells[at(r, c)];
        pool.release(ref);
        ref = pool.add(text);
    }
    // Drops a range of cell texts (removed rows or columns).
    void releaseCells(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            pool.release(cells[i]);
    }
    // Copies the texts still used into a fresh pool once most of it is garbage.
    void compactTexts() {
        if (!pool.wasteful())
            return;
        TextPool fresh;
        for (TextRef& ref : cells)
            ref = fresh.add(pool.view(ref));
        pool = std::move(fresh);
    }
    const CellLook* look(int r, int c) const {
        const auto& looks = rows[size_t(r)].looks;
        if (!looks)
            return nullptr;
        return looks->find(c);
    }

    // The cell pictures, each distinct pixmap once.
    std::vector<QPixmap> palette;
    QHash<qint64, int> paletteIndex;  // by cache key
    size_t collectAt = 64;            // palette size that triggers dropping unused pictures
    std::array<std::pair<qint64, int>, 4> recent{{{0, -1}, {0, -1}, {0, -1}, {0, -1}}};  // key, index
    size_t recentNext = 0;

    const QPixmap* picture(int r, int c) const {
        const auto& looks = rows[size_t(r)].looks;
        const int index = looks ? looks->picture(c) : -1;
        return index < 0 ? nullptr : &palette[size_t(index)];
    }
    void setPicture(int r, int c, const QPixmap& picture) {
        auto& looks = rows[size_t(r)].looks;
        if (picture.isNull()) {
            if (looks) {
                looks->erasePicture(c);
                if (looks->empty())
                    looks.reset();
            }
            return;
        }
        setPictureIndex(r, c, paletteSlot(picture));
    }
    void setPictureIndex(int r, int c, int index) {
        auto& looks = rows[size_t(r)].looks;
        if (!looks)
            looks = std::make_unique<RowLooks>();
        looks->setPicture(c, index, cols.size());
    }
    int paletteSlot(const QPixmap& picture) {
        // A board alternates among a few lights: the last ones answer first.
        const qint64 key = picture.cacheKey();
        for (const auto& [recentKey, index] : recent)
            if (recentKey == key && index >= 0)
                return index;
        const int index = paletteIndexOf(picture, key);
        recent[recentNext] = {key, index};
        recentNext = (recentNext + 1) % recent.size();
        return index;
    }
    int paletteIndexOf(const QPixmap& picture, qint64 key) {
        if (auto it = paletteIndex.constFind(key); it != paletteIndex.cend())
            return *it;
        if (palette.size() >= collectAt)
            collectPictures();
        palette.push_back(picture);
        const int index = int(palette.size()) - 1;
        paletteIndex.insert(key, index);
        return index;
    }
    void forgetRecent() { recent.fill({0, -1}); }
    // Drops the pictures no cell shows any more (pictures replaced over time,
    // say thumbnails), keeping the rest in order.
    void collectPictures() {
        std::vector<int> moved(palette.size(), -1);
        for (GridRow& r : rows)
            if (r.looks)
                r.looks->mapPictures([&](int index) {
                    moved[size_t(index)] = 0;
                    return index;
                });
        std::vector<QPixmap> kept;
        paletteIndex.clear();
        for (size_t i = 0; i < palette.size(); ++i) {
            if (moved[i] < 0)
                continue;
            moved[i] = int(kept.size());
            paletteIndex.insert(palette[i].cacheKey(), moved[i]);
            kept.push_back(std::move(palette[i]));
        }
        palette = std::move(kept);
        forgetRecent();
        for (GridRow& r : rows)
            if (r.looks)
                r.looks->mapPictures([&](int index) { return moved[size_t(index)]; });
        collectAt = std::max<size_t>(64, 2 * palette.size());
    }
    void clearPictures() {
        palette.clear();
        paletteIndex.clear();
        forgetRecent();
        collectAt = 64;
    }
    // Whether a row's colours reach the cell (r, c).
    bool takesRowColours(int r, int c) const {
        if (r < fixedRows)
            return false;
        return rowColourTo < 0 ? c >= fixedCols : c >= rowColourFrom && c <= rowColourTo;
    }
    // The colours shown in a cell: its own, else its row's, else its column's.
    QColor foreAt(int r, int c, const CellLook* own) const {
        if (own && own->fore.isValid())
            return own->fore;
        if (takesRowColours(r, c) && rows[size_t(r)].fore.isValid())
            return rows[size_t(r)].fore;
        return isFixed(r, c) ? QColor() : cols[size_t(c)].fore;
    }
    QColor backAt(int r, int c, const CellLook* own) const {
        if (own && own->back.isValid())
            return own->back;
        return takesRowColours(r, c) ? rows[size_t(r)].band : QColor();
    }
    bool mergeActive() const {
        if (mergeMode == MergeMode::Never)
            return false;
        return !mergeRows.empty() || std::any_of(cols.begin(), cols.end(), [](const ColInfo& c) { return c.merge; });
    }
};

// Finds the cells shown as one. Row by row, h[] says whether a cell joins its
// left neighbour and v[] whether it joins the one above; then rectangles are
// taken greedily from the top left, a horizontal run going down as long as the
// rows below repeat it. Merges never cross the edge between fixed and
// scrolling cells, and empty cells never merge (a blank area keeps its lines).
Merges computeMerges(const FlexGridState& st);

}  // namespace platform::detail
