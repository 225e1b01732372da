#pragma once
// The one way a list window fills its grid from a query: the grid goes back to
// its header rows, the statement runs without the time-out, the grid stops
// drawing, each record is written into the next row by the window's row
// writer, the rows are cut to what was read, and the columns asked for are
// widened to their longest text (never narrowed). The grid's header (format
// string, widths, alignments) is the caller's, set before the fill. Bands and
// column colours are the grid's: the row writer writes texts and what is
// particular to its row.
#include <QColor>
#include <QList>
#include <QStringView>
#include <functional>
#include <utility>
#include <vector>

#include "db/query.h"
#include "db/result.h"

namespace platform {
class FlexGrid;
}

namespace app {

// A row's number as a list's first column shows it (or a record's ID as its
// hidden column keeps it), without a string of its own: pass it where a row's
// texts are given as views.
class RowNumber {
public:
    explicit RowNumber(qint64 n) {
        quint64 v = n < 0 ? 0 - quint64(n) : quint64(n);
        do {
            digits_[--start_] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (n < 0)
            digits_[--start_] = u'-';
    }
    operator QStringView() const { return {digits_ + start_, qsizetype(kRoom - start_)}; }

private:
    static constexpr int kRoom = 20;  // a sign and the digits of the largest qint64
    char16_t digits_[kRoom];
    int start_ = kRoom;
};

// Writes `record` into data row `row` (1 for the first record under one header
// row): its texts, colours, row data. False skips the record; its row is
// used by the next one.
using RowWriter = std::function<bool(platform::FlexGrid& grid, int row, const db::Rows& record)>;

struct ListFill {
    // Columns first..last (shown ones only) widen to their longest text; -1: none.
    int widenFrom = -1;
    int widenTo = -1;
    // Leaves the current row on the last record, as lists that scroll to
    // their newest entry do.
    bool currentOnLast = false;
    // Even grid rows (2, 4, ...) get `colour` behind columns from..to.
    struct Band {
        QColor colour;  // invalid: no band
        int from = 0;
        int to = -1;
    } band{};
    // The text colour of whole columns (a list's action columns); when any
    // is given, the other columns lose theirs.
    QList<std::pair<int, QColor>> columnColours{};
};

// Fills `grid` from `statement`; the number of rows written, or the error
// that stopped the read (the rows read before it stay).
db::Result<int> FillGridRows(platform::FlexGrid& grid, const db::Statement& statement, const RowWriter& writeRow,
                             const ListFill& options = {});

// Writes `record` from data row `row` on, as many rows as it needs (0 skips
// the record); it grows the grid through GrowToRow. The number of rows written.
using RowsWriter = std::function<int(platform::FlexGrid& grid, int row, const db::Rows& record)>;

// FillGridRows for lists that write a record into several rows or none (a
// record followed by the rows it brings along).
db::Result<int> FillGridRowGroups(platform::FlexGrid& grid, const db::Statement& statement, const RowsWriter& writeRows,
                                  const ListFill& options = {});

// Makes row `row` exist, growing the rows in steps: for RowsWriters.
void GrowToRow(platform::FlexGrid& grid, int row);

// Widens each shown column of `first`..`last` of `grid` to its longest text
// (never narrows it). Only the widest-looking text of each column is
// measured, so a long list costs one pass over its texts. For lists filled
// from something else than a query.
void WidenToLongestTexts(platform::FlexGrid& grid, int first, int last);
// Columns `first`..`last` of a grid that shows one record's rows at a time
// (a project's plan, an order's lines). Each fit sets them back to the
// widths they had at the first fit, their design, and widens each to its
// longest text: a column widened for one record's long amount is not left
// wide for the next record.
class RefittedColumns {
public:
    RefittedColumns(int first, int last) : first_(first), last_(last) {}
    void fit(platform::FlexGrid& grid);

private:
    int first_;
    int last_;
    std::vector<int> designed_;  // noted at the first fit
};
// Writes `text` into cell (`row`, `col`) and widens the column to its
// longest text, so what was typed or computed shows whole; whether the
// column grew (an editor over the cell then follows it).
bool WriteWidened(platform::FlexGrid& grid, int row, int col, const QString& text);

}  // namespace app
