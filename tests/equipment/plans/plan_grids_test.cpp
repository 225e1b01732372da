// The plan grid's yearly matrix and monthly list.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../cell_shown.h"
#include "equipment/plans/plan_grids.h"
#include "platform/flex_grid.h"
#include "support/test_database.h"
#include "support/text_height.h"
#include "support/window_test.h"

namespace {

using equipment::MatrixIdCol;
using platform::FlexGrid;

// Plan P of pump 0101 in months 10, 1 and 2 (stored out of order), pump
// 0102 in March without cost, a line of a month that is none and a line of
// equipment that is gone.
const QString kLines = QStringLiteral(
    "INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('0101', '冷却水泵', '01', 'D1'), ('0102', '冷冻水泵', '01', 'D1'),"
    " ('0103', '补水泵', '01', 'D1');"
    "INSERT INTO 设备年度养护计划详细 (ID, 计划编号, 设备编号, 月份, 内容, 费用) VALUES"
    " (7, 'P', '0102', '3月', '清洗', NULL), (3, 'P', '0101', '10月', '大修', 900),"
    " (1, 'P', '0101', '1月', NULL, 10.5), (2, 'P', '0101', '2月', '加油', 20),"
    " (4, 'P', '0103', '十三月', '无', 1), (5, 'P', '0999', '1月', '已无设备', 1), (6, 'Q', '0101', '1月', '别的计划', 1);");

class PlanGridsTest : public ::testing::Test {
protected:
    testsupport::TestDatabase database{kLines};
    FlexGrid grid;
    void SetUp() override {
        grid.resize(1200, 400);
        equipment::LayOutYearlyMatrix(grid);
    }
    // The row's cells of columns 0, 1, the months' content and cost, the IDs and the code.
    QString rowOf(int row) const {
        QStringList cells{grid.textMatrix(row, 0), grid.textMatrix(row, 1)};
        for (int m = 1; m <= 12; ++m)
            if (!grid.textMatrix(row, MatrixIdCol(m)).isEmpty() || !grid.textMatrix(row, 2 * m).isEmpty())
                cells << QStringLiteral("%1:%2/%3#%4")
                             .arg(m)
                             .arg(grid.textMatrix(row, 2 * m), grid.textMatrix(row, 2 * m + 1),
                                  grid.textMatrix(row, MatrixIdCol(m)));
        cells << grid.textMatrix(row, equipment::kMatrixCodeCol);
        return cells.join(QLatin1Char('|'));
    }
};

TEST_F(PlanGridsTest, TheYearlyMatrixHasOneRowPerEquipmentAndAColumnPairPerMonth) {
    ASSERT_TRUE(equipment::LoadYearlyMatrix(grid, "P").ok());
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(rowOf(2), "1|0101 冷却水泵|1:/10.50#1|2:加油/20.00#2|10:大修/900.00#3|0101");
    EXPECT_EQ(rowOf(3), "2|0102 冷冻水泵|3:清洗/#7|0102");
    EXPECT_EQ(rowOf(4), "3|0103 补水泵|0103");
    // The content columns of months 1, 2 and 10 and their ID columns.
    EXPECT_EQ(grid.textMatrix(2, 20), "大修");
    for (int col : {26, 27, 35})
        EXPECT_FALSE(grid.textMatrix(2, col).isEmpty()) << col;
    EXPECT_EQ(grid.row(), 4);

    // Headings: a month over its pair, 序 and 设备名称 over both header rows.
    EXPECT_EQ(grid.textMatrix(0, 20), "10月");
    EXPECT_EQ(grid.textMatrix(1, 20), "维保内容");
    EXPECT_EQ(grid.textMatrix(1, 21), "预算");
    EXPECT_EQ(grid.mergedRange(0, 20), QRect(20, 0, 2, 1));
    EXPECT_EQ(grid.mergedRange(0, 1), QRect(1, 0, 1, 2));
    EXPECT_EQ(grid.colWidth(MatrixIdCol(1)), 0);
    EXPECT_EQ(grid.colWidth(equipment::kMatrixCodeCol), 0);
}

TEST_F(PlanGridsTest, TheMonthlyListShowsOneMonthWithACostOfNullAsZero) {
    equipment::LayOutMonthlyList(grid);
    ASSERT_TRUE(equipment::LoadMonthlyList(grid, "P", "3月").ok());
    EXPECT_EQ(testsupport::gridRows(&grid), QStringList({"1|0102 冷冻水泵|清洗|0.00|7|0102"}));
    ASSERT_TRUE(equipment::LoadMonthlyList(grid, "P", "4月").ok());
    EXPECT_EQ(grid.rows(), 1);
    // The content takes what the other columns leave.
    const int width = qRound(grid.width() * grid.twipsPerPixelX());
    EXPECT_NEAR(grid.colWidth(2), width - 3800, 15);

    // Back to the matrix: the first two columns keep the list's widths.
    const int seq = grid.colWidth(0), name = grid.colWidth(1);
    EXPECT_NEAR(seq, 400, 15);
    EXPECT_NEAR(name, 2000, 15);
    equipment::LayOutYearlyMatrix(grid);
    EXPECT_EQ(grid.colWidth(0), seq);
    EXPECT_EQ(grid.colWidth(1), name);
    EXPECT_EQ(grid.rows(), 2);
}

TEST_F(PlanGridsTest, RowsGrowByLinesInUnitsOfTheLineHeight) {
    auto line = [](qint64 id, const char* code, int month, const QString& content) {
        return equipment::MaintenancePlanLine{id, code, "泵", equipment::MonthText(month), content, 1};
    };
    const QString wide = QString(40, QChar(0x5FB7));  // far wider than its column
    equipment::FillYearlyMatrix(
        grid, {line(1, "A", 1, "短"), line(2, "B", 1, "一\r\n二\r\n三"), line(3, "C", 1, "一\r\n二\r\n三"),
               line(4, "C", 2, "短"), line(5, "D", 1, wide)});
    const double h = testsupport::laidOutTextHeight(QStringLiteral("德"), grid.font()) * grid.twipsPerPixelY();
    const double tolerance = 2 * grid.twipsPerPixelY();
    // One line: n = 2, three units; three lines: n = 4, five units.
    EXPECT_NEAR(grid.rowHeight(2), 3 * h, tolerance);
    EXPECT_NEAR(grid.rowHeight(3), 5 * h, tolerance);
    // A later short month does not lower the row.
    EXPECT_EQ(grid.rowHeight(4), grid.rowHeight(3));
    // A line wider than its column counts the lines it wraps into.
    const int t = qRound(grid.pixelsToShow(wide) * grid.twipsPerPixelX());
    EXPECT_GT(grid.rowHeight(5), (2 + t / 2500) * h);
}

TEST_F(PlanGridsTest, TheApprovalsMatrixSetsItsOwnWidthsAndGrowsToTheText) {
    const equipment::MatrixLook look{grid.twipsToShow(QStringLiteral("序")) + 90, 2000,
                                     equipment::RowGrowth::TextHeight};
    equipment::LayOutYearlyMatrix(grid, look);
    EXPECT_NEAR(grid.colWidth(0), look.seqWidth, 15);
    EXPECT_NEAR(grid.colWidth(1), 2000, 15);
    equipment::FillYearlyMatrix(grid, {{1, "A", "泵", "3月", "一\r\n二\r\n三", 1200}}, look);
    const double h = testsupport::laidOutTextHeight(QStringLiteral("德"), grid.font()) * grid.twipsPerPixelY();
    EXPECT_NEAR(grid.rowHeight(2), 3 * h + 90, 2 * grid.twipsPerPixelY());
    EXPECT_EQ(grid.textMatrix(2, 7), "1200.00");
}

// The plan window's matrix and list and the approval window's matrix: a long
// content of one line wraps in its raised row, the first month and a later one.
TEST_F(PlanGridsTest, ALongOneLineContentShowsWholeInEveryLayout) {
    const QString wide = QStringLiteral("检查压缩机运行电流、冷媒压力与油位，清洗冷凝器翅片并紧固全部电气接线端子");
    auto line = [](qint64 id, const char* code, int month, const QString& content) {
        return equipment::MaintenancePlanLine{id, code, "泵", equipment::MonthText(month), content, 1};
    };
    const QList<equipment::MaintenancePlanLine> lines = {line(1, "A", 1, wide), line(2, "B", 1, "短"),
                                                         line(3, "B", 2, wide)};
    const equipment::MatrixLook approval{grid.twipsToShow(QStringLiteral("序")) + 90, 2000,
                                         equipment::RowGrowth::TextHeight};
    for (const equipment::MatrixLook& look : {equipment::MatrixLook{}, approval}) {
        equipment::LayOutYearlyMatrix(grid, look);
        equipment::FillYearlyMatrix(grid, lines, look);
        for (const auto& [row, col] : {std::pair{2, 2}, std::pair{3, 4}})
            EXPECT_EQ(equipment_test::CutInCell(grid, row, col), "") << int(look.growth);
    }
    database.run(
        "INSERT INTO 设备年度养护计划详细 (ID, 计划编号, 设备编号, 月份, 内容, 费用) VALUES"
        " (8, 'P', '0102', '5月', '" +
        wide + "', 1);");
    equipment::LayOutMonthlyList(grid);
    ASSERT_TRUE(equipment::LoadMonthlyList(grid, "P", "5月").ok());
    grid.setColWidth(equipment::kListContent, 2500);
    ASSERT_TRUE(equipment::LoadMonthlyList(grid, "P", "5月").ok());
    EXPECT_EQ(equipment_test::CutInCell(grid, 1, equipment::kListContent), "");
}

}  // namespace
