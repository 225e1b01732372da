// 刷新 of 维修统计 driven as a user does: ticks in the tree, filter boxes,
// the refusals, the list of orders with its totals, and the immediate
// refresh from the two lists.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>
#include <functional>

#include "app/child_window.h"
#include "app/window_registry.h"
#include "db/connection.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "repair/date_range_picker.h"
#include "repair/paged_grid.h"
#include "repair/statistics/statistics_window.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace {

using repair::frm维修统计;
using testsupport::click;

// 1001 manages area 1 (offices 01 and 2) and area 10 (offices 1 and 11).
// 1004 and 10041 both have 强 in their names; 10041 holds 1004.
const QString kAreas = QStringLiteral(
    "INSERT INTO 区域设置 (ID, 区域编号, 区域名称) VALUES (6, '1', '东区'), (8, '10', '北区');"
    "INSERT INTO 区域管理人员 (区域号, 工号, 姓名) VALUES ('1', '1001', '张伟'), ('10', '1001', '张伟');"
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('2', '碧水湾'), ('1', '一号院'),"
    " ('11', '十一号院');"
    "INSERT INTO 区域对应管理处 (ID, 区域码, 管理处码) VALUES (22, '1', '2'), (23, '1', '01'), (27, '10', '11'),"
    " (28, '10', '1');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1004', '陈志强'), ('10041', '王强'), ('1006', '赵德胜');");

// Orders of March 2026 in every state the filters tell apart; Z1 was
// reported before the range.
const QString kFixture = kAreas + QStringLiteral(R"(
INSERT INTO PG派工单 (编号, 管理处, 区域DH, 报修时间, 报修来源, 派工日期, 是否销单, 撤消时间, 联系单处理结果, 上级派工,
  维修情况, 报修人, 地址, 维修人, 维修评价分值) VALUES
 ('A1', '01', '1', '2026-03-10 09:00:00', '业户报修', '2026-03-10 10:00:00', 1, NULL, NULL, 1, NULL, '张三',
  '1栋101', '1004', '4,5'),
 ('A2', '01', '1', '2026-03-10 09:00:00', NULL, NULL, 0, NULL, NULL, 1, NULL, '张三 丰', '2栋', '10041', NULL),
 ('A3', '01', '1', '2026-03-10 09:00:00', '内部报修', NULL, 0, '2026-03-10 11:00:00', NULL, 1, '报修人取消', '李四',
  '3栋', NULL, NULL),
 ('A4', '01', '1', '2026-03-10 09:00:00', '微信报修', '2026-03-10 10:00:00', 0, NULL, '作废', 1, '报修人取消后转注销',
  '王五', '4栋', '1006', NULL),
 ('A5', '01', '1', '2026-03-10 09:00:00', '业户报修', NULL, 0, NULL, NULL, 0, NULL, '赵六', '5栋', NULL, NULL),
 ('A6', '2', '3', '2026-03-10 09:00:00', '业户报修', '2026-03-10 10:00:00', 1, NULL, NULL, 1, '转注销', '钱七', '6栋',
  '1006', '3'),
 ('B1', '1', '10', '2026-03-10 09:00:00', '验房报修', NULL, 0, NULL, NULL, 1, NULL, '孙八', '7栋', NULL, NULL),
 ('B2', '11', '10', '2026-03-10 09:00:00', '验房报修', NULL, 0, NULL, NULL, 1, NULL, '周九', '8栋', NULL, NULL),
 ('Z1', '01', '1', '2026-01-05 09:00:00', '业户报修', NULL, 0, NULL, NULL, 1, NULL, '吴十', '9栋', NULL, NULL);
)");

// Runs the window on the orders above. Tests take a window from openMarch, change its boxes, press
// Command4 to refresh, and read the grid back through column or orders. Expected message boxes are
// announced through messages before the action that raises them.
class StatisticsRefresh : public testsupport::WindowTest {
protected:
    StatisticsRefresh() : WindowTest(kFixture) {}
    void SetUp() override {
        // The login is staff number 1001, who manages both areas of the fixture, and it is in
        // place before the base class sets up.
        login({"1001", "张伟", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
    }

    // A fresh window over March, both areas ticked.
    frm维修统计* openMarch() {
        // Ticks and typed texts would carry over from an earlier case, so a window still open is
        // closed, and the closing is left to settle before the next is opened. Pointers from an
        // earlier call must not be used afterwards.
        if (app::isLoaded<frm维修统计>()) {
            app::CloseWindow(app::defaultInstance<frm维修统计>());
            testsupport::settle();
        }
        frm维修统计* w = open<frm维修统计>();
        testsupport::retypeText(w->Text1[0], "2026-03-01");
        testsupport::retypeText(w->Text1[1], "2026-03-31");
        tickKey(w->TreeView1, "ID6");
        tickKey(w->TreeView1, "ID8");
        return w;
    }
    // Keys are built from row IDs, not from area or office codes: ID6 is the area whose ID is 6,
    // and S27 the row 27 that ties office 11 to area 10.
    static void tickKey(platform::KeyedTree* tree, const QString& key, bool on = true) {
        testsupport::tickNode(tree, key, on);
    }
    // Clears the boxes the window opens with, so that a case starts from no state filter at all.
    static void untickAll(frm维修统计* w) {
        for (int n = 1; n <= 12; ++n)
            testsupport::setTicked(w->Check[n], false);
    }
    // Column `col` of the rows shown.
    static QStringList column(const platform::FlexGrid* grid, int col) {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r)
            out << grid->textMatrix(r, col);
        return out;
    }
    // The order numbers shown, without the totals line.
    static QStringList orders(const platform::FlexGrid* grid) {
        // Column 2 holds the order number. The totals line is recognised by 合计 in column 1 of the
        // last row, and the emptiness check comes first, so a grid with just its header gives an
        // empty list.
        QStringList out = column(grid, 2);
        if (!out.isEmpty() && grid->textMatrix(grid->rows() - 1, 1) == "合计")
            out.removeLast();
        return out;
    }
    // `n` more orders of office 01 in March, numbered on from the last.
    void addOrders(int n) {
        // These orders carry 上级派工 1 and no void time, so the opening defaults list them. Staff
        // 1006 and a material cost of 1 are the same on each.
        for (int i = 0; i < n; ++i)
            database.run(QStringLiteral("INSERT INTO PG派工单 (编号, 管理处, 报修时间, 上级派工, 维修人, 材料费) "
                                        "VALUES ('N%1', '01', '2026-03-11 09:00:00', 1, '1006', 1)")
                             .arg(++added_, 3, 10, QLatin1Char('0')));
    }
    // Counts on across calls, so a second batch does not reuse the numbers of the first.
    int added_ = 0;
};

TEST_F(StatisticsRefresh, FiltersNarrowTheOrdersAsTheirBoxesSay) {
    // Expected orders follow the office codes compared as text, 01, 1, 11, 2, which puts A6 last.
    // A5 misses the defaults because its 上级派工 is 0, and A3 because it has a void time. A4 has no
    // such time and counts as open, though its 作废 also places it among the voided. Z1 lies outside
    // March and appears in no case.
    const struct {
        const char* name;
        std::function<void(frm维修统计*)> set;
        QStringList orders;
    } cases[] = {
        // Centre orders, closed or open and not voided.
        {"opening defaults", [](frm维修统计*) {}, {"A1", "A2", "A4", "B1", "B2", "A6"}},
        {"no box", untickAll, {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "A6"}},
        {"已作废", [](frm维修统计* w) { untickAll(w), testsupport::setTicked(w->Check[8]); }, {"A3", "A4"}},
        {"已作废 and 未作废",
         [](frm维修统计* w) { untickAll(w), testsupport::setTicked(w->Check[8]), testsupport::setTicked(w->Check[9]); },
         {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "A6"}},
        // Voided without being closed: neither closed nor open.
        {"已销单 and 未销单",
         [](frm维修统计* w) { untickAll(w), testsupport::setTicked(w->Check[2]), testsupport::setTicked(w->Check[7]); },
         {"A1", "A2", "A4", "A5", "B1", "B2", "A6"}},
        {"报修人取消", [](frm维修统计* w) { untickAll(w), testsupport::setTicked(w->Check[10]); }, {"A3", "A4"}},
        {"报修人取消 with 转注销",
         [](frm维修统计* w) {
             // Ticked together, both remarks must be present: A3 has just the first and A6 just
             // the second, so A4 alone remains.
             untickAll(w), testsupport::setTicked(w->Check[10]), testsupport::setTicked(w->Check[11]);
         },
         {"A4"}},
        {"微信报修 with no source",
         [](frm维修统计* w) { untickAll(w), testsupport::choose(w, "Combo1", "微信报修"); },
         {"A2", "A4"}},
        {"报修人 keeps its blank",
         [](frm维修统计* w) { untickAll(w), testsupport::retypeText(w->Text1[3], "张三 "); },
         {"A2"}},
        {"报修地址 trimmed",
         [](frm维修统计* w) { untickAll(w), testsupport::retypeText(w->Text1[4], "  1栋 "); },
         {"A1"}},
        // 1004 is part of 10041, so 陈志强 also finds 王强's order.
        {"维修人 by a staff number inside a longer one",
         [](frm维修统计* w) { untickAll(w), testsupport::retypeText(w->Text1[2], "陈志强"); },
         {"A1", "A2"}},
        {"维修人 named by several staff",
         [](frm维修统计* w) { untickAll(w), testsupport::retypeText(w->Text1[2], "强"); },
         {"A1", "A2"}},
        {"按区域 within the ticked areas",
         [](frm维修统计* w) {
             // By area, the order's own 区域DH decides, not its office. A6 belongs to office 2 of
             // area 1 but carries area 3, so it drops out although area 1 is ticked.
             untickAll(w), testsupport::setTicked(w->Option2);
             tickKey(w->TreeView1, "ID8", false);
         },
         {"A1", "A2", "A3", "A4", "A5"}},
        {"offices 1 and 11 apart",
         [](frm维修统计* w) {
             // Taking S27 away leaves office 1 of area 10. Codes must match whole, or 1 would also
             // bring in the orders of 01 and 11.
             untickAll(w);
             tickKey(w->TreeView1, "ID6", false);
             tickKey(w->TreeView1, "S27", false);
         },
         {"B1"}},
        {"office 11 alone",
         [](frm维修统计* w) {
             // The reverse of the case before: with S28 gone, office 11 alone is left.
             untickAll(w);
             tickKey(w->TreeView1, "ID6", false);
             tickKey(w->TreeView1, "S28", false);
         },
         {"B2"}},
    };
    for (const auto& k : cases) {
        frm维修统计* w = openMarch();
        k.set(w);
        click(w, "Command4");
        EXPECT_EQ(orders(w->MSFlexGrid1), k.orders) << k.name;
    }
    // Each case finds at least one order, so no refresh may have raised a message.
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(StatisticsRefresh, ScoresShowOnlyWithTheClosedBoxTicked) {
    const struct {
        bool closedBox;
        QStringList scores;
    } cases[] = {{true, {"4 分|5 分", "3 分|", "7 分|5 分"}}, {false, {"|", "|", "|", "|"}}};
    // With the closed box on, A1 and A6 are listed with 4|5 and 3 alone, and the totals line adds
    // them to 7 and 5. With it off, three orders and the totals come up, and their scores stay
    // empty, the sums included.
    for (const auto& k : cases) {
        frm维修统计* w = openMarch();
        untickAll(w);
        testsupport::setTicked(w->Check[2], k.closedBox);
        testsupport::setTicked(w->Check[5]);
        testsupport::setTicked(w->Check[1]);
        click(w, "Command4");
        QStringList shown;
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r)
            shown << w->MSFlexGrid1->textMatrix(r, 25) + "|" + w->MSFlexGrid1->textMatrix(r, 26);
        EXPECT_EQ(shown, k.scores) << k.closedBox;
    }
}

TEST_F(StatisticsRefresh, RefusalsKeepTheListAndFindingNothingEmptiesIt) {
    frm维修统计* w = openMarch();
    click(w, "Command4");
    const QStringList listed = orders(w->MSFlexGrid1);
    // Six orders by the opening defaults, which puts the totals on row 7.
    ASSERT_EQ(listed.size(), 6);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(7, 0), "7");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(7, 1), "合计");
    EXPECT_EQ(w->Label19->text(), "第 01 页 共 01 页");
    EXPECT_EQ(w->RefreshedFrom, QDate(2026, 3, 1));

    // No office ticked, then no staff by that name: the list stays as it was,
    // and so do the days of the last refresh.
    testsupport::retypeText(w->Text1[0], "2026-03-05");
    tickKey(w->TreeView1, "ID6", false);
    tickKey(w->TreeView1, "ID8", false);
    messages.expect("请勾选统计管理区域或管理处！");
    click(w, "Command4");
    // The list survives the refusal, but the collected offices do not. The refresh on picking a
    // source depends on this.
    EXPECT_TRUE(w->SelectedOffices.isEmpty());
    // One area is ticked again so that the refresh gets past the office check and reaches the
    // staff name.
    tickKey(w->TreeView1, "ID6");
    testsupport::retypeText(w->Text1[2], "无此人");
    messages.expect("没有满足维修人条件的数据!");
    click(w, "Command4");
    // The second refusal puts the cursor in the box whose text it could not match.
    EXPECT_TRUE(w->Text1[2]->hasFocus());
    EXPECT_EQ(orders(w->MSFlexGrid1), listed);
    // Seven because the stored rows include the totals line.
    EXPECT_EQ(w->StatisticsRows.size(), 7);
    EXPECT_EQ(w->RefreshedFrom, QDate(2026, 3, 1));

    // Nothing meets the conditions, or a date box holds no date: the list
    // empties.
    const struct {
        const char* start;
        const char* reporter;
    } nothing[] = {{"2026-03-01", "没有这人"}, {"三月一日", ""}, {"2026-03-31 ", ""}};
    for (const auto& k : nothing) {
        // This closes the window `w` points to, so from here on the test works with the new
        // pointer alone.
        frm维修统计* again = openMarch();
        click(again, "Command4");
        // The grid must hold orders first, or the emptying checked below would prove nothing.
        ASSERT_GT(again->MSFlexGrid1->rows(), 1);
        testsupport::retypeText(again->Text1[0], k.start);
        // The end moves back to the 30th, so the third case, starting on the 31st, runs from a
        // later day to an earlier one. The first case fails on the reporter and the second on a
        // start that is no date.
        testsupport::retypeText(again->Text1[1], "2026-03-30");
        testsupport::retypeText(again->Text1[3], k.reporter);
        messages.expect("无满足统计条件的数据，请重新设置统计条件！");
        click(again, "Command4");
        // One row is the header alone: an empty result has no totals line either.
        EXPECT_EQ(again->MSFlexGrid1->rows(), 1) << k.start;
        EXPECT_TRUE(again->StatisticsRows.isEmpty());
        EXPECT_EQ(again->Label19->text(), "第 00 页 共 00 页");
    }
    EXPECT_TRUE(messages.done());
}

TEST_F(StatisticsRefresh, TheCalendarRefusesAStartAfterTheEnd) {
    frm维修统计* w = openMarch();
    click(w, "Command3(0)");
    // Announced before the click, as the message comes up while the day is being picked. 2 April
    // lies after the end of 31 March set by openMarch.
    messages.expect("开始日期不能大于截至日期,请重新设置日期!");
    testsupport::clickDay(w, "MonthView1", QDate(2026, 4, 2));
    EXPECT_TRUE(messages.done());
}

TEST_F(StatisticsRefresh, PagesCountTheTotalsLine) {
    // Creates N001 to N020 once. The cases cut them back to 19, 14 and 13, so they have to stand
    // in falling order, as deleted orders are not added again.
    addOrders(20);
    const struct {
        int extraOrders;
        int pageSize;
        const char* label;
        const char* lastPage;
    } cases[] = {
        // 6 listed by default, with the extra ones of office 01.
        {19, 10, "第 01 页 共 03 页", "21:N018 22:N019 23:B1 24:B2 25:A6 26:合计"},
        {14, 20, "第 01 页 共 02 页", "21:合计"},
        {13, 20, "第 01 页 共 01 页", ""},
    };
    // Rows are the extra orders, the 6 listed by default and the totals. 19 + 6 + 1 = 26 make
    // three pages of 10; 14 + 6 + 1 = 21 spill one row over a page of 20, and 13 + 6 + 1 = 20 just
    // fill it.
    for (const auto& k : cases) {
        // The LIKE keeps the deletion to the added orders; by comparison alone Z1 would go too,
        // since Z sorts after N.
        database.run(QStringLiteral("DELETE FROM PG派工单 WHERE 编号 > 'N%1' AND 编号 LIKE 'N%'")
                         .arg(k.extraOrders, 3, 10, QLatin1Char('0')));
        frm维修统计* w = openMarch();
        // Set after opening, because the window works out a page size from its own height, and
        // before the refresh, which counts the pages.
        w->pager->PageSize = k.pageSize;
        click(w, "Command4");
        EXPECT_EQ(w->Label19->text(), QString::fromUtf8(k.label)) << k.extraOrders;
        // A case without a last page has a single page, so there is nowhere to turn to.
        if (QString::fromUtf8(k.lastPage).isEmpty())
            continue;
        click(w, "Image2(3)");
        QStringList last;
        // The final row is read from column 1, where the totals line has 合计, and the others from
        // column 2. In the first case A1, A2 and A4 come before N001, which puts N018 at serial
        // 21.
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r)
            last << w->MSFlexGrid1->textMatrix(r, 0) + ":" +
                        (r == w->MSFlexGrid1->rows() - 1 ? w->MSFlexGrid1->textMatrix(r, 1)
                                                         : w->MSFlexGrid1->textMatrix(r, 2));
        EXPECT_EQ(last.join(" "), QString::fromUtf8(k.lastPage)) << k.extraOrders;
    }
}

TEST_F(StatisticsRefresh, PickingASourceRefreshesOnlyAfterOfficesWereCollected) {
    frm维修统计* w = openMarch();
    // Down moves the list to its next entry, as a pick does.
    const auto pickNext = [](QComboBox* combo) { QTest::keyClick(combo, Qt::Key_Down); };

    // Areas are ticked, but no refresh has collected their offices yet, so the pick leaves the
    // grid with its header alone and raises no message.
    pickNext(w->Combo1);  // 业户报修, before any refresh
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    click(w, "Command4");
    // A5 has the same source but is no centre order, and the opening defaults still apply.
    EXPECT_EQ(orders(w->MSFlexGrid1), QStringList({"A1", "A6"}));
    messages.expect("无满足统计条件的数据，请重新设置统计条件！");
    // The one order with this source, A3, is voided. The message proves that the pick itself ran a
    // refresh.
    pickNext(w->Combo1);  // 内部报修: nothing of the centre that is not voided
    EXPECT_TRUE(messages.done());
    pickNext(w->Combo1);  // 微信报修
    EXPECT_EQ(orders(w->MSFlexGrid1), QStringList({"A2", "A4"}));

    // A refresh that found no ticked office stops it again.
    tickKey(w->TreeView1, "ID6", false);
    tickKey(w->TreeView1, "ID8", false);
    messages.expect("请勾选统计管理区域或管理处！");
    click(w, "Command4");
    tickKey(w->TreeView1, "ID6");
    // An area is ticked again, yet the refused refresh left no collected offices, so the pick does
    // nothing and the orders of the earlier source stay.
    pickNext(w->Combo1);
    EXPECT_EQ(orders(w->MSFlexGrid1), QStringList({"A2", "A4"}));
    // Typing into 报修部位 refreshes nothing.
    testsupport::typeText(w->Combo2, "厨");
    EXPECT_TRUE(messages.done());
}

TEST_F(StatisticsRefresh, AClickSelectsTheWholeRow) {
    frm维修统计* w = openMarch();
    // A click on the header row of an empty list, which has no order to select.
    testsupport::clickCell(w->MSFlexGrid1, 0, 4);  // nothing listed yet
    click(w, "Command4");
    testsupport::clickCell(w->MSFlexGrid1, 2, 5);
    EXPECT_EQ(w->MSFlexGrid1->row(), 2);
    // The selection runs from column 0 to column 26, the last one, whichever cell was clicked;
    // here it was column 5.
    EXPECT_EQ(w->MSFlexGrid1->col(), 0);
    EXPECT_EQ(w->MSFlexGrid1->rowSel(), 2);
    EXPECT_EQ(w->MSFlexGrid1->colSel(), 26);
}

TEST_F(StatisticsRefresh, ATallerWindowTakesMoreRowsAndKeepsThePageCount) {
    frm维修统计* w = openMarch();
    // The window sits in a frame of the MDI area, and the frame is what a user resizes. It is
    // shown normal first so that the sizes below apply to it.
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    frame->showNormal();
    frame->resize(1000, 500);
    // Lets the resize reach the window, which works out its page size from the new height.
    QApplication::processEvents();
    const int rows = w->pager->PageSize;
    click(w, "Command4");
    const QString label = w->Label19->text();
    frame->resize(1000, 900);
    QApplication::processEvents();
    EXPECT_GT(w->pager->PageSize, rows);
    // The list is not loaded again by the resize, so the label still shows the page count of the
    // last refresh.
    EXPECT_EQ(w->Label19->text(), label);
    // Lower than two header rows: still a row a page.
    frame->resize(1000, 120);
    QApplication::processEvents();
    EXPECT_EQ(w->pager->PageSize, 1);
}

TEST_F(StatisticsRefresh, EveryRowOfAFullPageShowsAboveTheScrollBar) {
    // With the 6 default orders and the totals this makes 87 rows, enough to fill the first page
    // at the heights tried.
    addOrders(80);
    frm维修统计* w = openMarch();
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    frame->showNormal();
    platform::FlexGrid* grid = w->MSFlexGrid1;
    // The heights leave different remainders after whole rows, so a page size rounded the wrong
    // way shows at one of them.
    for (const int height : {480, 555, 640, 777}) {
        SCOPED_TRACE(height);
        frame->resize(1000, height);
        QApplication::processEvents();
        // Refreshed after the resize, so that the page is filled by the new page size; the events
        // processed next let the grid lay out its scroll bars.
        click(w, "Command4");
        QApplication::processEvents();
        // The bar takes its height from the rows. Without it on screen the test would not cover
        // the case it is named for.
        ASSERT_TRUE(grid->horizontalScrollBar()->isVisible());
        const int last = grid->rows() - 1;
        ASSERT_EQ(last, w->pager->PageSize) << "a full page";
        // The viewport's geometry leaves out the scroll bar, so its bottom edge is the lowest line
        // a row can use.
        const QRect rows = grid->viewport()->geometry();
        EXPECT_LE(grid->cellRect(last, 2).bottom(), rows.bottom());
        // Not a row fewer than fits.
        EXPECT_GT(grid->cellRect(last, 2).bottom() + grid->cellRect(last, 2).height(), rows.bottom());
    }
}

TEST_F(StatisticsRefresh, TheStatementsOfARefreshDoNotGrowWithTheOrders) {
    QStringList statements;
    // Hooks into the connection to note the text of the statements it runs; the empty status lets
    // them go ahead. The hook refers to the local list and so must be taken off before the test
    // ends.
    db::Connection::setStatementLimiterForTests([&](QSqlQuery& q, int) -> db::Status {
        statements << q.lastQuery();
        return {};
    });
    QList<qsizetype> counts;
    for (int more : {0, 30}) {
        addOrders(more);
        frm维修统计* w = openMarch();
        // A staff name makes the refresh look up staff numbers as well, so that lookup is counted
        // too. The added orders belong to 赵德胜, number 1006, and stay in the list.
        testsupport::retypeText(w->Text1[2], "赵德胜");
        // Drops what opening the window and filling its boxes ran, leaving the statements of the
        // refresh alone.
        statements.clear();
        click(w, "Command4");
        // Shows that the longer list was really read: in the second round the 30 added orders, A4,
        // A6 and the totals make 33 rows.
        EXPECT_GT(w->StatisticsRows.size(), more);
        counts << statements.size();
    }
    // Reached even if a check above failed, as those are EXPECTs, so later tests do not run with
    // this hook.
    db::Connection::setStatementLimiterForTests(nullptr);
    // The staff named, the staff's names, the list.
    EXPECT_EQ(counts, QList<qsizetype>({3, 3}));
}

}  // namespace
