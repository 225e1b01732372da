/*
 * Fills a grid from a query and widens columns to their longest texts. The fill runs the
 * statement, lets a callback write the rows for each record, colours and measures them as they
 * come, then cuts the spare rows and sets the widths. Measuring has two stages: a cheap sum of
 * advances picks one text per column, and the grid computes the width for that text alone.
 * Redrawing is off while the rows are written.
 */
#include "app/list_fill.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/flex_grid.h"
#include "platform/text_width.h"

namespace app {

namespace {

// The widest text of each widened column, noted as rows are written by the
// sum of its letters' advances (a number of wide letters outgrows one of the
// same length with narrow ones): only that one is laid out at the end.
class WidestTexts {
public:
    // A negative `first` turns widening off, and `last` may lie past the final column. Columns of
    // width 0 are left out, so hidden columns stay hidden.
    WidestTexts(const platform::FlexGrid& grid, int first, int last) {
        if (first < 0)
            return;
        for (int c = first; c <= last && c < grid.cols(); ++c)
            if (grid.colWidth(c) != 0)
                columns_.push_back({c, 0, QString()});
        if (!columns_.empty())
            meter_.emplace(grid.font(), 1.0);
    }
    // The meter is used only inside the loop, so it is not touched when no column is widened and
    // it was never made.
    void note(const platform::FlexGrid& grid, int row) {
        for (Column& col : columns_) {
            const QStringView text = grid.textView(row, col.index);
            if (const double w = meter_->pixels(text); w > col.width) {
                col.width = w;
                col.text = text.toString();
            }
        }
    }
    void widen(platform::FlexGrid& grid) const {
        for (const Column& col : columns_) {
            if (col.width <= 0)
                continue;
            const int wanted = grid.twipsToShow(col.text);
            if (wanted > grid.colWidth(col.index))
                grid.setColWidth(col.index, wanted);
        }
    }

private:
    struct Column {
        int index;
        double width;
        QString text;
    };
    std::vector<Column> columns_;
    std::optional<platform::TextWidthMeter> meter_;  // made only for a list that widens
};

}  // namespace

void WidenToLongestTexts(platform::FlexGrid& grid, int first, int last) {
    WidestTexts widest(grid, first, last);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        widest.note(grid, r);
    widest.widen(grid);
}

// The first call that finds columns records their widths. Every call starts again from those, so a
// column can shrink back once its long text is gone.
void RefittedColumns::fit(platform::FlexGrid& grid) {
    if (designed_.empty())
        for (int c = first_; c <= last_ && c < grid.cols(); ++c)
            designed_.push_back(grid.colWidth(c));
    for (int i = 0; i < int(designed_.size()) && first_ + i < grid.cols(); ++i)
        grid.setColWidth(first_ + i, designed_[size_t(i)]);
    WidenToLongestTexts(grid, first_, last_);
}

// Measures the whole column, not just the new text. The width can only grow here, so true means it
// became wider.
bool WriteWidened(platform::FlexGrid& grid, int row, int col, const QString& text) {
    grid.setTextMatrix(row, col, text);
    const int before = grid.colWidth(col);
    WidenToLongestTexts(grid, col, col);
    return grid.colWidth(col) != before;
}

db::Result<int> FillGridRows(platform::FlexGrid& grid, const db::Statement& statement, const RowWriter& writeRow,
                             const ListFill& options) {
    // A writer that returns false counts as zero rows, so the next record is written over the same
    // row.
    return FillGridRowGroups(
        grid, statement,
        [&](platform::FlexGrid& g, int row, const db::Rows& record) { return writeRow(g, row, record) ? 1 : 0; },
        options);
}

// With one fixed row the first growth gives 65 rows; later 800 rows become 900.
void GrowToRow(platform::FlexGrid& grid, int row) {
    // Rows come in steps of an eighth: the grid's arrays still double their
    // room, but rows made and cut again would be zeroed pages for nothing.
    if (row >= grid.rows())
        grid.setRows(std::max({grid.fixedRows() + 64, grid.rows() + grid.rows() / 8, row + 1}));
}

db::Result<int> FillGridRowGroups(platform::FlexGrid& grid, const db::Statement& statement, const RowsWriter& writeRows,
                                  const ListFill& options) {
    const int header = grid.fixedRows();
    // Cleared before the query runs, so a failed query leaves an empty list rather than the old
    // rows.
    grid.setRows(header);
    db::NoTimeout noLimit;  // a long list may take its time
    db::Result<db::Rows> rows = db::select(statement.sql, statement.args);
    if (!rows)
        return rows.error();
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    const bool banded = options.band.colour.isValid();
    if (banded)
        grid.setRowColourColumns(options.band.from, options.band.to);
    // Colours left by an earlier fill are reset in every column first; with no colours given, they
    // stay as they are.
    if (!options.columnColours.isEmpty()) {
        for (int c = 0; c < grid.cols(); ++c)
            grid.setColForeColor(c, QColor());
        for (const auto& [column, colour] : options.columnColours)
            grid.setColForeColor(column, colour);
    }
    WidestTexts widest(grid, options.widenFrom, options.widenTo);
    int next = header;
    while (rows->next()) {
        GrowToRow(grid, next);
        // Only row `next` is sure to exist here; a writer of several rows must call GrowToRow for
        // the others.
        const int written = writeRows(grid, next, *rows);
        for (int r = next; r < next + written; ++r) {
            // The band goes by grid row number, header included: with one fixed row, the second
            // data row is the first one coloured.
            if (banded && r % 2 == 0)
                grid.setRowBackColor(r, options.band.colour);
            widest.note(grid, r);
        }
        next += written;
    }
    // Drops the rows made in advance, and with them anything written for a final record that
    // counted as zero rows.
    grid.setRows(next);
    if (options.currentOnLast && next > header)
        grid.setRow(next - 1);
    widest.widen(grid);
    grid.setRedraw(redraw);
    // A read that breaks off midway is reported only now, so the rows already read stay in a
    // finished, redrawn grid.
    if (rows->error())
        return *rows->error();
    // The number of grid rows written, which differs from the number of records when a writer
    // skips some or writes several.
    return next - header;
}

}  // namespace app
