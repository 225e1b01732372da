#include <gtest/gtest.h>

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
        if (r.isNull(2))
            return false;
        g.setRowTexts(row, {QString::number(row), r.text(1), r.text(2)});
        return true;
    }
    testsupport::TestDatabase database;
    FlexGrid grid;
};

TEST_F(ListFillTest, EachRecordTakesTheNextRowUnderTheHeaderAndTheRestIsCut) {
    grid.setRows(300);  // a longer list before
    grid.setTextMatrix(299, 1, QStringLiteral("旧"));
    const db::Result<int> written = FillGridRows(
        grid, {QStringLiteral("SELECT ID, 名称, 金额 FROM 清单 ORDER BY ID"), {}}, writeRow);
    ASSERT_TRUE(written.ok()) << written.error().message().toStdString();
    EXPECT_EQ(*written, 3);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(testsupport::gridRows(&grid),
              QStringList({"1|甲|100", "2|乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙乙|250", "3|丁|75"}));
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("名称"));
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
    EXPECT_EQ(grid.row(), 3);
}

TEST_F(ListFillTest, AFailedStatementIsReportedAndLeavesTheHeader) {
    grid.setRows(5);
    const db::Result<int> written = FillGridRows(grid, {QStringLiteral("SELECT 没有的列 FROM 清单"), {}}, writeRow);
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(grid.rows(), 1);
}

}  // namespace
