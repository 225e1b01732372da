// The fill both query lists share: each order once, the follow-ups of every
// record after it, rows as high as their 报修内容 needs.
#include "repair/query_lists/listed_orders.h"

#include <QFont>

#include "platform/text_width.h"
#include "query_lists_fixture.h"

namespace query_lists_test {
namespace {

using repair::Col;
using repair::ListedOrder;

// Drives FillOrderList with small writers in place of those of a real window, so that the tests
// see the shared rules for repeats, follow-ups and row heights.
class ListFillTest : public QueryListTest {
protected:
    // The condition is joined in as it stands. Its question marks remain placeholders, so the
    // caller supplies their values in the same order in the Statement.
    static QString Select(const char* where) {
        return "SELECT " + repair::ListedOrderColumns("PG派工单", "PG派工单.部门编号", "PG派工单.部门名称") +
               " FROM PG派工单 WHERE " + where;
    }
    static repair::OrderListFill Fill(const db::Statement& orders) {
        repair::OrderListFill fill;
        fill.orders = orders;
        fill.font = QFont("微软雅黑", 9);
        // Column 0 records which writer made the row, and for a follow-up also the order it was
        // written for. The content goes into column 8, the one narrowed in the row height test.
        fill.writeOrder = [](platform::FlexGrid& g, int row, const ListedOrder& o, repair::ShownTexts&) {
            g.setRowTexts(row, {"main", "", o.text(Col::Number), "", "", "", "", "", o.text(Col::Content)});
        };
        fill.writeFollowUp = [](platform::FlexGrid& g, int row, const ListedOrder& o, const ListedOrder& main,
                                repair::ShownTexts&) {
            g.setRowTexts(row, {"after " + main.text(Col::Number), "", o.text(Col::Number)});
        };
        return fill;
    }
    void SetUp() override {
        QueryListTest::SetUp();
        grid_.setFont(QFont("微软雅黑", 9));  // the window's font, which its list draws in
        grid_.setCols(10);
        grid_.setRows(1);
    }
    // Reads up to column 2, enough for the mark and the number; the content in column 8 stays out
    // of the comparison.
    QStringList listed() const { return testsupport::gridRows(&grid_, 2); }
    platform::FlexGrid grid_;
};

TEST_F(ListFillTest, AnOrderReadTwiceIsListedOnceWithItsFollowUpsForEachRead) {
    // UNION ALL keeps the repeated record where UNION would merge it, so the fill itself receives
    // order 1 twice. Its main row appears once, but its follow-up is written for both reads.
    repair::OrderListFill fill = Fill(
        {Select("ID = ?") + " UNION ALL " + Select("ID = ?") + " UNION ALL " + Select("ID = ?"), {1, 1, 3}});
    fill.followUps = db::Statement{
        "SELECT " + repair::ListedOrderColumns("F", "F.部门编号", "F.部门名称") +
            ", PG派工单.ID FROM PG派工单 INNER JOIN PG派工单 F ON F.编号 = PG派工单.跟随单编号 WHERE PG派工单.ID = ?",
        {1}};
    ASSERT_TRUE(repair::FillOrderList(grid_, fill));
    // A003 came as a follow-up first: its own record adds no row.
    EXPECT_EQ(listed(), QStringList({"main||A001", "after A001||A003", "after A001||A003"}));
}

TEST_F(ListFillTest, ARowGrowsToShowItsContentWhole) {
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 报修内容 = ? WHERE ID = 1", {"卫生间天花板渗水需要重新做防水处理"}));
    platform::TextWidthMeter meter(QFont("微软雅黑", 9), grid_.twipsPerPixelX());
    const double width = meter.twips("卫生间天花板渗水需要重新做防水处理");
    // The text is 2.5 times as wide as the column, so it wraps to three lines and the row must be
    // three header rows high.
    grid_.setColWidth(8, int(width / 2.5));
    ASSERT_TRUE(repair::FillOrderList(grid_, Fill({Select("ID IN (1, 2)") + " ORDER BY ID", {}})));
    EXPECT_EQ(grid_.rowHeight(1), 3 * grid_.rowHeight(0));
    EXPECT_LT(grid_.rowHeight(2), 2 * grid_.rowHeight(0));  // 灯不亮 fits
}

TEST_F(ListFillTest, EveryRowShowsItsOwnUnitHoweverManyUnitsTheListHas) {
    // More units than the fill keeps joined texts for: the later ones are joined per row.
    QList<QVariantList> orders;
    // 40 orders share 36 units, so the last four return to U0 to U3: order 36 gives "37|U0
    // 单位0|B36". The IDs start at 100, which lets the query leave out the orders of the fixture.
    for (int i = 0; i < 40; ++i)
        orders.append({100 + i, QString("B%1").arg(i), QString("U%1").arg(i % 36), QString("单位%1").arg(i % 36)});
    ASSERT_TRUE(db::executeEach("INSERT INTO PG派工单 (ID, 编号, 部门编号, 部门名称) VALUES (?, ?, ?, ?)", orders));
    repair::OrderListFill fill = Fill({Select("ID >= 100") + " ORDER BY ID", {}});
    // The fill writes these three columns itself, so the writer below has nothing to do.
    fill.columns = {repair::Shown::Serial, repair::Shown::Unit, repair::Shown::Number};
    fill.writeOrder = [](platform::FlexGrid&, int, const ListedOrder&, repair::ShownTexts&) {};
    ASSERT_TRUE(repair::FillOrderList(grid_, fill));
    QStringList expected;
    for (int i = 0; i < 40; ++i)
        expected << QString("%1|U%2 单位%2|B%3").arg(i + 1).arg(i % 36).arg(i);
    EXPECT_EQ(listed(), expected);
}

TEST_F(ListFillTest, FollowUpsReadInAnyOrderComeAfterTheOrderTheyFollow) {
    // The last column of the follow-up query is the ID of the followed order. The fill has to
    // match rows by it, since reading both queries side by side would put A008 under A001.
    repair::OrderListFill fill = Fill({Select("ID IN (1, 7)") + " ORDER BY ID", {}});
    // A008 follows A007 and A003 follows A001, read the other way round.
    fill.followUps = db::Statement{
        "SELECT " + repair::ListedOrderColumns("F", "F.部门编号", "F.部门名称") +
            ", PG派工单.ID FROM PG派工单 INNER JOIN PG派工单 F ON F.编号 = PG派工单.跟随单编号"
            " WHERE PG派工单.ID IN (1, 7) ORDER BY PG派工单.ID DESC",
        {}};
    ASSERT_TRUE(repair::FillOrderList(grid_, fill));
    EXPECT_EQ(listed(), QStringList({"main||A001", "after A001||A003", "main||A007", "after A007||A008"}));
}

}  // namespace
}  // namespace query_lists_test
