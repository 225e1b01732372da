// The statistics list page by page: cell formats, the totals line, paging
// and columns that widen for good.
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/flex_grid.h"
#include "repair/paged_grid.h"
#include "repair/statistics/statistics_row.h"
#include "repair/statistics/statistics_window.h"
#include "support/window_test.h"

namespace {

using repair::StatisticsCellText;
using repair::StatisticsRow;

// Builds an order with the office, the number and the address filled. Text slot k is shown in
// column k + 1, as column 0 holds the serial, and number slot k in column 21 + k. So the address
// in texts[5] is read back from column 6.
StatisticsRow Order(const QString& no, std::array<double, 6> numbers = {}, const QString& address = "短地址") {
    StatisticsRow r;
    r.texts[0] = QStringLiteral("翠湖花园");
    r.texts[1] = no;
    r.texts[5] = address;
    r.numbers = numbers;
    return r;
}

TEST(StatisticsRow, CellsShowAmountsAndScoresAndLeaveZerosEmpty) {
    // The six numbers land in columns 21 to 26. 1.234 in slot 3 comes out as 1.23 in column 24, 4
    // in slot 4 as a score with its unit, and the zeros at both ends as empty cells.
    const StatisticsRow r = Order("R1", {0, 12.5, 12.5, 1.234, 4, 0});
    const struct {
        int column;
        const char* text;
    } cases[] = {
        {1, "翠湖花园"}, {2, "R1"}, {21, ""}, {22, "12.50"}, {23, "12.50"}, {24, "1.23"}, {25, "4 分"}, {26, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatisticsCellText(r, c.column), QString::fromUtf8(c.text)) << c.column;
}

TEST(StatisticsRow, TotalsRoundHoursToThreeDecimalsAndShowTwo) {
    const StatisticsRow total = repair::TotalsRow(
        {Order("R1", {10.004, 2.5, 12.504, 0.3334, 4, 5}), Order("R2", {0, 0.125, 0.125, 0.3334, 5, 0})});
    EXPECT_EQ(total.texts[0], "合计");
    EXPECT_TRUE(total.texts[1].isEmpty());
    EXPECT_DOUBLE_EQ(total.numbers[0], 10.0);
    // The hours add up to 0.3334 + 0.3334 = 0.6668, kept as 0.667 in the row and shown as 0.67 in
    // the cell.
    EXPECT_DOUBLE_EQ(total.numbers[3], 0.667);
    EXPECT_DOUBLE_EQ(total.numbers[4], 9);
    EXPECT_EQ(StatisticsCellText(total, 24), "0.67");
    EXPECT_EQ(StatisticsCellText(total, 26), "5 分");
}

class StatisticsPages : public testsupport::WindowTest {
protected:
    // `orders` orders and the totals, loaded at `pageSize` a page, page 1 shown.
    repair::frm维修统计* showOrders(int orders, int pageSize, const QString& address = "短地址") {
        auto* w = open<repair::frm维修统计>();
        w->StatisticsRows.clear();
        for (int i = 1; i <= orders; ++i)
            w->StatisticsRows << Order(QStringLiteral("R%1").arg(i), {0, 1, 1, 1, 5, 5}, address);
        // The totals are computed before the row is appended, so they sum the orders alone.
        w->StatisticsRows << repair::TotalsRow(w->StatisticsRows);
        w->pager->PageSize = pageSize;
        // The count handed over includes the totals line, and the page size is set before it: 25
        // orders at 10 a page are 26 rows on three pages.
        w->pager->loaded(int(w->StatisticsRows.size()));
        w->pager->CurrentPage = 1;
        w->ShowStatisticsPage(1);
        return w;
    }
    // Row 0 is the header, so reading starts at row 1. Column 1 holds the office on an order and
    // 合计 on the totals line, which tells the two apart.
    static QStringList serials(const platform::FlexGrid* grid) {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r)
            out << grid->textMatrix(r, 0) + ":" + grid->textMatrix(r, 1);
        return out;
    }
};

TEST_F(StatisticsPages, TheTotalsLineTakesThePositionAfterTheOrders) {
    repair::frm维修统计* w = showOrders(25, 10);
    EXPECT_EQ(w->Label19->text(), "第 01 页 共 03 页");
    testsupport::click(w, "Image2(3)");
    EXPECT_EQ(serials(w->MSFlexGrid1),
              QStringList({"21:翠湖花园", "22:翠湖花园", "23:翠湖花园", "24:翠湖花园", "25:翠湖花园", "26:合计"}));
    // The last page holds rows 21 to 26, so the totals stand on its sixth row. Column 22 sums 25
    // orders of 1 each.
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(6, 22), "25.00");
    EXPECT_EQ(w->Label19->text(), "第 03 页 共 03 页");

    const struct {
        int orders;
        const char* label;
    } cases[] = {{19, "第 01 页 共 01 页"}, {20, "第 01 页 共 02 页"}};
    // At 20 a page, 19 orders and the totals just fill one page; one order more pushes the totals
    // onto a second.
    for (const auto& c : cases)
        EXPECT_EQ(showOrders(c.orders, 20)->Label19->text(), QString::fromUtf8(c.label)) << c.orders;
}

TEST_F(StatisticsPages, AReportOfSeveralLinesShowsWholeOnItsRow) {
    auto* w = open<repair::frm维修统计>();
    StatisticsRow order = Order(QStringLiteral("R1"));
    // The text mixes both kinds of line break. Either kind must turn into a single blank, with no
    // stray carriage return left in the cell.
    order.texts[8] = QStringLiteral("厨房水槽下水堵塞\r\n台面下柜门受潮变形\n请带疏通工具");
    w->StatisticsRows = {order, repair::TotalsRow({order})};
    w->pager->PageSize = 10;
    w->pager->loaded(2);
    w->ShowStatisticsPage(1);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 9), "厨房水槽下水堵塞 台面下柜门受潮变形 请带疏通工具");
    EXPECT_EQ(testsupport::cutTexts(w->MSFlexGrid1), QStringList());
}

TEST_F(StatisticsPages, ALongAddressWidensItsColumnForGood) {
    repair::frm维修统计* w = showOrders(2, 10);
    const int narrow = w->MSFlexGrid1->colWidth(6);
    // The later calls go unassigned and the widths are read through the first pointer, so this
    // relies on open handing back the window that is already open.
    showOrders(2, 10, "翠湖花园二期十八栋三单元一千八百零八室东侧阳台外墙");
    const int wide = w->MSFlexGrid1->colWidth(6);
    EXPECT_GT(wide, narrow);
    // Short addresses again: the column must keep the width the long one gave it.
    showOrders(2, 10);
    EXPECT_EQ(w->MSFlexGrid1->colWidth(6), wide);
}

}  // namespace
