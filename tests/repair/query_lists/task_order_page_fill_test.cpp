// A double-click on either list shows its order on the task-order view.
#include <QLocale>

#include "app/window_registry.h"
#include "db/query.h"
#include "output/task_order_view_window.h"
#include "query_lists_fixture.h"
#include "repair/query_lists/department_orders_window.h"
#include "repair/query_lists/office_orders_window.h"

namespace query_lists_test {
namespace {

using output::frm维修服务任务单查看;
using testsupport::doubleClick;

// Double-clicks rows of the query lists and reads what the task-order view then shows. Both lists
// fill the same default instance of the view, so several tests fill it twice to see that nothing
// of the earlier order stays behind. These are the indexes of the view's tick labels; ticks()
// reports the shown ones in this order, so expected lists must follow it.
const int kTicks[] = {87, 88, 68, 69, 71, 72, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84};

// Each test starts with the office list already filled for area 001, so rowOf can find the area's
// orders of March without a further query.
class PageFillTest : public QueryListTest {
protected:
    void SetUp() override {
        QueryListTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        office = open<repair::frm报修统计New>();
        testsupport::clickNode(tree(office), "ID1");
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        QueryListTest::TearDown();
    }
    static frm维修服务任务单查看* view() { return app::defaultInstance<frm维修服务任务单查看>(); }
    static QString field(int index) { return view()->Label2(index)->text(); }
    static QList<int> ticks() {
        QList<int> shown;
        // isHidden asks for the label's own state; isVisible would also depend on the windows
        // around it.
        for (int t : kTicks)
            if (!view()->Label1(t)->isHidden())
                shown << t;
        return shown;
    }
    // The mark of a voided order consists of two parts, and both must show.
    static bool stamped() { return !view()->Label3->isHidden() && !view()->Shape1->isHidden(); }
    repair::frm报修统计New* office = nullptr;
};

TEST_F(PageFillTest, TheHeaderRowOpensNothing) {
    // Row 0 is the header, which has no order to open.
    doubleClick(office, "MSFlexGrid1", 0, 2);
    EXPECT_FALSE(app::isLoaded<frm维修服务任务单查看>());
}

TEST_F(PageFillTest, TheRowsOrderFillsThePage) {
    doubleClick(office, "MSFlexGrid1", rowOf(office, "A001"), 4);
    ASSERT_TRUE(app::isLoaded<frm维修服务任务单查看>());
    EXPECT_EQ(list(office)->colSel(), repair::kOfficeListColumns - 1);  // the whole row
    EXPECT_EQ(field(20), "A001");
    EXPECT_EQ(field(18), "翠湖花园");
    EXPECT_EQ(field(2), "2026/3/10 09:00:00");
    EXPECT_EQ(field(8), "2026/3/10 08:00:00");
    EXPECT_EQ(field(10), "2026/3/11 09:00:00");
    EXPECT_EQ(field(15), "0.00");
    EXPECT_EQ(field(14), "12.50");
    // The total is labour plus material: 0 + 12.5, always with two decimals.
    EXPECT_EQ(field(16), "12.50");
    EXPECT_EQ(field(24), "其他");
    EXPECT_EQ(field(25), "");
    EXPECT_EQ(ticks(), QList<int>({87, 68, 71, 75, 79, 80, 84}));
    EXPECT_FALSE(stamped());

    // The second fill goes over A001's page, so the visit and tick values of that order must be
    // gone.
    doubleClick(office, "MSFlexGrid1", rowOf(office, "A002"), 1);
    EXPECT_EQ(list(office)->textMatrix(list(office)->row(), 0), "×2");
    EXPECT_TRUE(stamped());
    EXPECT_EQ(field(15), "1234.00");
    EXPECT_EQ(field(14), "0.50");
    EXPECT_EQ(field(16), "1234.50");
    // Null is not shown alike everywhere: a missing appointment reads 无, a missing visit time
    // stays empty.
    EXPECT_EQ(field(2), "无");
    EXPECT_EQ(field(10), "");
    // 公共部位 as the page has it; not visited (Null) ticks 其他.
    EXPECT_EQ(ticks(), QList<int>({88, 68, 72, 79, 84}));
    EXPECT_EQ(field(25), "");

    doubleClick(office, "MSFlexGrid1", rowOf(office, "A006"), 1);
    EXPECT_FALSE(stamped());
    // A location outside the standard ones is written out in this field, which is empty for A001
    // and A002.
    EXPECT_EQ(field(25), "楼顶水箱");
    EXPECT_EQ(field(0), "");
    EXPECT_EQ(field(1), "无");
}

TEST_F(PageFillTest, AnOfficeNamedLikeMarkupIsShownAsNamed) {
    // The name changes after the list was filled, and the page still shows the new one, so it is
    // read at the double-click. A label that took the text as markup would lose the <b>.
    ASSERT_TRUE(db::execute("UPDATE 设置管理处 SET Gyd_name = N'翠湖<b>花园' WHERE Gyd_name = N'翠湖花园'"));
    doubleClick(office, "MSFlexGrid1", rowOf(office, "A001"), 1);
    EXPECT_EQ(testsupport::shownText(view(), "Label2(18)"), "翠湖<b>花园");
}

TEST_F(PageFillTest, ADeletedOrderLeavesThePageAsItWas) {
    doubleClick(office, "MSFlexGrid1", rowOf(office, "A001"), 1);
    ASSERT_TRUE(db::execute("DELETE FROM PG派工单 WHERE 编号 = 'A006'"));
    // The list still has the row of A006, but its order is gone from the database; the page must
    // keep A001 and not turn blank.
    doubleClick(office, "MSFlexGrid1", rowOf(office, "A006"), 1);  // no box
    EXPECT_EQ(field(20), "A001");
}

TEST_F(PageFillTest, EitherListsFillReplacesTheOthers) {
    doubleClick(office, "MSFlexGrid1", rowOf(office, "A002"), 1);
    ASSERT_TRUE(stamped());
    auto* department = open<repair::frm报修统计>();
    testsupport::clickNode(tree(department), "$D1");
    testsupport::click(department, "Command1");
    // A009 has no office, so it is opened from the department list, where D1 is its department.
    // The stamp left by the voided A002 has to disappear.
    doubleClick(department, "MSFlexGrid1", rowOf(department, "A009"), 1);
    EXPECT_EQ(field(20), "A009");
    EXPECT_EQ(field(18), "");         // no office
    EXPECT_EQ(field(2), "2026/3/6");  // a date alone at midnight
    EXPECT_EQ(field(15), "0.00");
    EXPECT_FALSE(stamped());
}

}  // namespace
}  // namespace query_lists_test
