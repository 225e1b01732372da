#include <algorithm>
#include <vector>

#include "platform/flex_grid_state.h"

namespace platform::detail {

Merges computeMerges(const FlexGridState& st) {
    Merges m;
    const int R = st.rowCount();
    const int C = st.colCount();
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
                if ((c - 1 < fc) != (c < fc))
                    continue;
                if (fixedOnly && !(st.isFixed(r, c) && st.isFixed(r, c - 1)))
                    continue;
                const QStringView t = st.text(r, c);
                if (t.isEmpty() || t != st.text(r, c - 1))
                    continue;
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
            if (mr)
                while (c + w < C && h[at(r, c + w)] && coveredTo[size_t(c + w)] < r)
                    ++w;
            int ht = 1;
            if (!v.empty()) {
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
