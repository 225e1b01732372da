#include "app/list_fill.h"

#include <algorithm>

#include "platform/flex_grid.h"

namespace app {

namespace {

// A rough width: Chinese characters count twice.
int Weight(const QString& text) {
    int weight = 0;
    for (QChar c : text)
        weight += c.unicode() >= 0x2E80 ? 2 : 1;
    return weight;
}

}  // namespace

void WidenToLongestTexts(platform::FlexGrid& grid, int first, int last) {
    if (first < 0)
        return;
    for (int c = first; c <= last && c < grid.cols(); ++c) {
        if (grid.colWidth(c) == 0)
            continue;
        int widest = -1, widestRow = 0;
        for (int r = grid.fixedRows(); r < grid.rows(); ++r)
            if (const int w = Weight(grid.textMatrix(r, c)); w > widest) {
                widest = w;
                widestRow = r;
            }
        if (widest <= 0)
            continue;
        const int wanted = grid.twipsToShow(grid.textMatrix(widestRow, c));
        if (wanted > grid.colWidth(c))
            grid.setColWidth(c, wanted);
    }
}

db::Result<int> FillGridRows(platform::FlexGrid& grid, const db::Statement& statement, const RowWriter& writeRow,
                             const ListFill& options) {
    const int header = grid.fixedRows();
    grid.setRows(header);
    db::NoTimeout noLimit;  // a long list may take its time
    db::Result<db::Rows> rows = db::select(statement.sql, statement.args);
    if (!rows)
        return rows.error();
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    int next = header;
    while (rows->next()) {
        if (next >= grid.rows())
            grid.setRows(std::max(header + 64, grid.rows() * 2));
        if (writeRow(grid, next, *rows))
            ++next;
    }
    grid.setRows(next);
    if (options.currentOnLast && next > header)
        grid.setRow(next - 1);
    WidenToLongestTexts(grid, options.widenFrom, options.widenTo);
    grid.setRedraw(redraw);
    if (rows->error())
        return *rows->error();
    return next - header;
}

}  // namespace app
