/*
 * Tests filling a grid from a query, widening its columns to their texts, and writing row numbers.
 * The fixture sets up a small table and a grid with a header; a fill runs the statement, hands
 * each record to a row writer, and cuts the grid to the rows that were accepted. The same writer
 * serves the successful, empty and failing statements, so the row counts can be compared between
 * them.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QStyle>
#include <limits>

#include "app/list_fill.h"
#include "db/query.h"
#include "platform/flex_grid.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using app::FillGridRows;
using app::ListFill;
using platform::FlexGrid;

const char* kRows = R"sql(
CREATE TABLE 清单 (ID INTEGER, 名称 TEXT, 金额 INTEGER);
INSERT INTO 清单 VALUES (1, '甲', 100), (2, '乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙', 250), (3, '丙', NULL), (4, '丁', 75);
)sql";

class ListFillTest : public ::testing::Test {
protected:
    ListFillTest() : database(QString::fromUtf8(kRows)) {
        grid.setFormatString(QStringLiteral("^序|<名称 |>金额"));
        grid.setFixedCols(0);
    }
    // Writes every record but the one without an amount.
    static bool writeRow(FlexGrid& g, int row, const db::Rows& r) {
        // Returning false gives the row back for the next record: 丙 is refused, so 丁 lands in row
        // 3 and not in row 4.
        if (r.isNull(2))
            return false;
        g.setRowTexts(row, {QString::number(row), r.text(1), r.text(2)});
        return true;
    }
    testsupport::TestDatabase database;
    FlexGrid grid;
};

TEST_F(ListFillTest, EachRecordTakesTheNextRowUnderTheHeaderAndTheRestIsCut) {
    // Far more rows than the query yields, with text in the last one, so that leftovers of the
    // earlier list would show up in the counts below.
    grid.setRows(300);  // a longer list before
    grid.setTextMatrix(299, 1, QStringLiteral("旧"));
    const db::Result<int> written = FillGridRows(
        grid, {QStringLiteral("SELECT ID, 名称, 金额 FROM 清单 ORDER BY ID"), {}}, writeRow);
    ASSERT_TRUE(written.ok()) << written.error().message().toStdString();
    EXPECT_EQ(*written, 3);
    // The header plus the three accepted records.
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(testsupport::gridRows(&grid),
              QStringList({"1|甲|100", "2|乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙|250", "3|丁|75"}));
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("名称"));
    // Painting must be switched on again when the fill returns, or the grid would stay frozen on
    // screen.
    EXPECT_TRUE(grid.redraw());

    // Bound values pick the rows; nothing found leaves the header alone.
    EXPECT_EQ(*FillGridRows(grid, {QStringLiteral("SELECT ID, 名称, 金额 FROM 清单 WHERE ID > ?"), {9}}, writeRow), 0);
    EXPECT_EQ(grid.rows(), 1);
}

TEST_F(ListFillTest, ChosenColumnsWidenToTheirLongestTextAndNeverNarrow) {
    grid.setColWidth(0, 5000);
    const int wide = grid.colWidth(0);
    const int nameWidth = grid.colWidth(1);
    const int amountWidth = grid.colWidth(2);
    ASSERT_TRUE(FillGridRows(grid, {QStringLiteral("SELECT ID, 名称, 金额 FROM 清单 ORDER BY ID"), {}}, writeRow,
                             ListFill{.widenFrom = 0, .widenTo = 1, .currentOnLast = true})
                    .ok());
    EXPECT_EQ(grid.colWidth(0), wide);         // wide enough already: kept
    EXPECT_GT(grid.colWidth(1), nameWidth);    // the long name shows whole
    EXPECT_EQ(grid.colWidth(2), amountWidth);  // not asked for
    // With currentOnLast the current row is the last one written, here the third.
    EXPECT_EQ(grid.row(), 3);
}

TEST_F(ListFillTest, AWidenedColumnLeavesItsTextRoomBetweenTheCellMarginsAndTheGridLine) {
    // Texts whose widths end in a fraction of a pixel, which a wrapping cell
    // would break onto a second line when short of it.
    grid.setWordWrap(true);
    const QFontMetricsF metrics(grid.font());
    // Qt's item views keep the focus frame margin plus one pixel free on each side of a text; a
    // style margin of 2 therefore takes 2 × (2 + 1) = 6 pixels.
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    for (const char* text : {"工程管理部 工程部经理 李明华", "2026-02-22 10:00:00", "TJ-01(2026)-00000021"}) {
        grid.setRows(2);
        // Widening never narrows a column, so the width is set back for each text; otherwise a
        // longer text before it could hide a shortage.
        grid.setColWidth(1, 100);
        grid.setTextMatrix(1, 1, QString::fromUtf8(text));
        app::WidenToLongestTexts(grid, 1, 1);
        // One pixel goes to the grid line. The comparison stays fractional: with margins of 6, a
        // text 100.4 wide needs a column of at least 108.
        EXPECT_GE(grid.columnWidth(1) - 1 - margins, metrics.horizontalAdvance(QString::fromUtf8(text))) << text;
    }
}

TEST_F(ListFillTest, AFailedStatementIsReportedAndLeavesTheHeader) {
    // Starts with data rows present, so that a single row afterwards proves the failed fill
    // removed them.
    grid.setRows(5);
    const db::Result<int> written = FillGridRows(grid, {QStringLiteral("SELECT 没有的列 FROM 清单"), {}}, writeRow);
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(grid.rows(), 1);
}

TEST(RowNumber, ShowsTheDecimalDigitsOfTheNumber) {
    // The smallest qint64 has no positive counterpart, so code that negates the number before
    // taking its digits would overflow on it.
    for (const qint64 n : {qint64(0), qint64(7), qint64(10), qint64(305), qint64(2147483647), qint64(-42),
                           std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(QStringView(app::RowNumber(n)).toString(), QString::number(n)) << n;
}

}  // namespace
