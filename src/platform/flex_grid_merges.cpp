/*
 * Joins neighbouring cells of equal text into rectangular blocks, and shows these as spans of the
 * table view. A change to the settings only marks the blocks as out of date. They are worked out
 * again by a queued call, before painting or when a caller asks for a cell's range, so many
 * changes cost one computation. Making the spans is a second step with its own flag, because it
 * has to wait while a model reset is open.
 */
#include <algorithm>
#include <vector>

#include "platform/flex_grid.h"
#include "platform/flex_grid_state.h"

#include <QMetaObject>

namespace platform::detail {

// Works in two passes: first it marks which cells join their left or upper neighbour, then it
// grows rectangles from those marks, top to bottom and left to right.
Merges computeMerges(const FlexGridState& st) {
    Merges m;
    const int R = st.rowCount();
    const int C = st.colCount();
    // Sized before the early return, so each column has its list even when there are no blocks.
    m.byCol.resize(size_t(C));
    if (!st.mergeActive() || R == 0 || C == 0)
        return m;

    const bool fixedOnly = st.mergeMode == MergeMode::FixedOnly;
    const bool restrictRows = st.mergeMode == MergeMode::RestrictRows || st.mergeMode == MergeMode::RestrictAll;
    const bool restrictCols = st.mergeMode == MergeMode::RestrictColumns || st.mergeMode == MergeMode::RestrictAll;
    const int fr = st.fixedRows;
    const int fc = st.fixedCols;
    std::vector<int> mergeCols;
    for (int c = 0; c < C; ++c)
        if (st.cols[size_t(c)].merge)
            mergeCols.push_back(c);
    const bool anyRows = !st.mergeRows.empty();
    // h marks a cell joined to the one on its left, v a cell joined to the one above. Either stays
    // empty when no row or column asks for merging, which saves rows times columns bytes.
    std::vector<char> h(anyRows ? size_t(R) * size_t(C) : 0, 0);
    std::vector<char> v(mergeCols.empty() ? 0 : size_t(R) * size_t(C), 0);
    auto at = [C](int r, int c) { return size_t(r) * size_t(C) + size_t(c); };
    auto isMergeRow = [&](int r) { return anyRows && st.mergeRows.count(r) != 0; };

    for (int r = 0; r < R; ++r) {
        // Restrictions look at the row above / column to the left inside the same
        // area only: the first row under the fixed rows starts afresh.
        const bool sameAreaAbove = r > 0 && (r - 1 < fr) == (r < fr);
        if (isMergeRow(r)) {
            for (int c = 1; c < C; ++c) {
                // Never joins across the edge between fixed and data columns; sameAreaAbove does
                // the same for rows. A block therefore lies wholly in one area.
                if ((c - 1 < fc) != (c < fc))
                    continue;
                if (fixedOnly && !(st.isFixed(r, c) && st.isFixed(r, c - 1)))
                    continue;
                const QStringView t = st.text(r, c);
                if (t.isEmpty() || t != st.text(r, c - 1))
                    continue;
                // Restricted rows join only where the row above, in the same area, joined at the
                // same column. Its marks are ready because rows are handled in order, and a row
                // above that does not merge blocks the join.
                if (restrictRows && sameAreaAbove && !h[at(r - 1, c)])
                    continue;
                h[at(r, c)] = 1;
            }
        }
        if (!v.empty() && sameAreaAbove) {
            for (int c : mergeCols) {
                if (fixedOnly && !st.isFixed(r, c))
                    continue;
                const QStringView t = st.text(r, c);
                if (t.isEmpty() || t != st.text(r - 1, c))
                    continue;
                // The same rule for columns: the column to the left must have joined here already.
                // mergeCols is in rising order, so its mark is set by now.
                if (restrictCols && c > 0 && (c - 1 < fc) == (c < fc) && !v[at(r, c - 1)])
                    continue;
                v[at(r, c)] = 1;
            }
        }
    }

    std::vector<int> coveredTo(size_t(C), -1);  // last row covered by a block, per column
    std::vector<int> allCols(static_cast<size_t>(C));
    for (int c = 0; c < C; ++c)
        allCols[size_t(c)] = c;
    for (int r = 0; r < R; ++r) {
        const bool mr = isMergeRow(r);
        for (int c : mr ? allCols : mergeCols) {
            if (coveredTo[size_t(c)] >= r)
                continue;
            int w = 1;
            // Extends to the right while cells are joined, but stops at a column still covered by
            // a block from above, so blocks do not overlap.
            if (mr)
                while (c + w < C && h[at(r, c + w)] && coveredTo[size_t(c + w)] < r)
                    ++w;
            int ht = 1;
            if (!v.empty()) {
                // A further row is taken only if each of its cells joins upwards and, within the
                // row, to the left. Four equal texts in a 2 by 2 area, with both rows and both
                // columns merging, give width 2, height 2 and the block 0,0 to 1,1.
                for (;; ++ht) {
                    const int rr = r + ht;
                    if (rr >= R)
                        break;
                    bool ok = true;
                    for (int cc = c; cc < c + w && ok; ++cc)
                        ok = v[at(rr, cc)] != 0;
                    for (int cc = c + 1; cc < c + w && ok; ++cc)
                        ok = !h.empty() && h[at(rr, cc)] != 0;
                    if (!ok)
                        break;
                }
            }
            // A single cell is no block, so it is left out and not marked as covered.
            if (w * ht == 1)
                continue;
            const int b = int(m.blocks.size());
            m.blocks.push_back({r, c, r + ht - 1, c + w - 1});
            for (int cc = c; cc < c + w; ++cc) {
                coveredTo[size_t(cc)] = r + ht - 1;
                m.byCol[size_t(cc)].push_back(b);
            }
        }
    }
    return m;
}

}  // namespace platform::detail

namespace platform {

using detail::FlexGridState;

// The grid's merge settings, and its merged blocks as the view shows them.

FlexGrid::MergeMode FlexGrid::mergeCells() const { return s_->mergeMode; }

void FlexGrid::setMergeCells(MergeMode mode) {
    s_->mergeMode = mode;
    markMergesDirty();
}

bool FlexGrid::mergeRow(int row) const { return rowOk(row, "mergeRow") && s_->mergeRows.count(row) != 0; }

void FlexGrid::setMergeRow(int row, bool merge) {
    if (!rowOk(row, "setMergeRow"))
        return;
    if (merge)
        s_->mergeRows.insert(row);
    else
        s_->mergeRows.erase(row);
    markMergesDirty();
}

bool FlexGrid::mergeCol(int col) const { return colOk(col, "mergeCol") && s_->cols[size_t(col)].merge; }

void FlexGrid::setMergeCol(int col, bool merge) {
    if (!colOk(col, "setMergeCol"))
        return;
    s_->cols[size_t(col)].merge = merge;
    markMergesDirty();
}

// The rectangle holds cells, not pixels: x is the column and y the row. The two-point form counts
// both corners in, as the block does.
QRect FlexGrid::mergedRange(int row, int col) const {
    if (!cellOk(row, col, "mergedRange"))
        return QRect();
    ensureMerges();
    const int b = s_->merges.find(row, col);
    if (b < 0)
        return QRect(col, row, 1, 1);
    const detail::Block& blk = s_->merges.blocks[size_t(b)];
    return QRect(QPoint(blk.left, blk.top), QPoint(blk.right, blk.bottom));
}

// Merges are worked out once per batch of changes: on the next turn of the
// event loop, before painting, or when asked for.
void FlexGrid::markMergesDirty() {
    FlexGridState& s = *s_;
    // With merging off and no blocks left there is nothing to undo. If blocks remain after the
    // mode is switched off, the work must still run once to remove them.
    if (!s.mergesDirty && !s.mergeActive() && s.merges.blocks.empty())
        return;
    s.mergesDirty = true;
    // With redraw off the mark stays but nothing is queued; with a call already waiting, that one
    // covers this change too.
    if (!s.redraw || s.mergeQueued)
        return;
    s.mergeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a change made during or after the work can queue a new call.
            s_->mergeQueued = false;
            ensureMerges();
        },
        Qt::QueuedConnection);
}

void FlexGrid::ensureMerges() const {
    FlexGridState& s = *s_;
    if (s.mergesDirty) {
        s.merges = detail::computeMerges(s);
        s.mergesDirty = false;
        s.spansStale = true;
    }
    // Blocks may be computed during a reset, but the spans wait; spansStale stays set so that a
    // later call makes them.
    if (s.spansStale && !s.resetOpen)
        const_cast<FlexGrid*>(this)->rebuildMerges();
}

// Data-area blocks become spans of the view; the bands draw the fixed ones.
void FlexGrid::rebuildMerges() {
    FlexGridState& s = *s_;
    s.spansStale = false;
    clearSpans();
    // Blocks store their last row and column while setSpan wants counts, hence the + 1: rows 2 to
    // 4 make 3. Testing the top left corner is enough, as no block crosses the fixed edge.
    for (const detail::Block& b : s.merges.blocks)
        if (b.top >= s.fixedRows && b.left >= s.fixedCols)
            setSpan(b.top, b.left, b.bottom - b.top + 1, b.right - b.left + 1);
    fixedLookChanged();
}

// The spans must be up to date before the base class paints, since it draws by them.
void FlexGrid::paintEvent(QPaintEvent* event) {
    ensureMerges();
    QTableView::paintEvent(event);
}

}  // namespace platform
