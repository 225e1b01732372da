/*
 * Runs the repair order list against test databases and reads the outcome back from a FlexGrid:
 * which orders a filter admits, in what sequence, and how their texts, colours, dots and sizes
 * look. The usual path is to insert orders, pass an OrderListFilter through Fill, which calls
 * FillGrid1, and compare the numbers now in the grid with the expected ones. A fixed clock decides
 * what counts as today for the fixture's tests; the demo test runs without it. Statement counts
 * and query failures are observed through a hook on db::Connection, which outlasts a single call
 * and has to be removed after use.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/connection.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "repair/orders/order_list.h"
#include "repair/orders/order_states.h"
#include "repair/worker_names.h"
#include "support/fixed_clock.h"
#include "support/query_plan.h"
#include "support/test_database.h"
#include "support/text_height.h"
#include "support/window_test.h"

namespace {

using platform::FlexGrid;
using repair::OrderListFilter;

// Tests choose offices 01 and 02; 09 stays unchosen, so its orders have to be absent. The two
// staff records let worker numbers turn into names. kStates is built from this string, so it must
// stay defined above it: variables of one source file are initialised from top to bottom.
const QString kOffices = QStringLiteral(
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑'), ('09', '别处');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1004', '陈志强'), ('1006', '赵德胜');");

// The numbers come from top to bottom, so comparing them checks the sort order along with the
// selection. Row 0 holds the headers and is skipped; a grid with that row alone gives an empty
// list.
QStringList Numbers(const FlexGrid& g) {
    QStringList n;
    for (int r = 1; r < g.rows(); ++r)
        n << g.textMatrix(r, repair::kColNumber);
    return n;
}

// Orders in every state, all reported this morning.
const QString kStates = kOffices + QStringLiteral(R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期, 撤消时间, 是否销单, 销单日期, 联系单处理结果, 原任务单编号,
                      上级派工, 维修情况) VALUES
  ('A1', '01', '2026-12-15 09:00:00', NULL, NULL, 0, NULL, NULL, NULL, 0, NULL),
  ('A2', '01', '2026-12-15 09:00:00', '2026-12-15 09:30:00', NULL, 0, NULL, NULL, NULL, 0, NULL),
  ('A3', '01', '2026-12-15 09:00:00', NULL, '2026-12-15 09:40:00', 0, NULL, NULL, NULL, 0, NULL),
  ('A4', '01', '2026-12-15 09:00:00', '2026-12-15 09:30:00', NULL, 1, '2026-12-15 09:50:00', NULL, NULL, 0, '报修人取消'),
  ('A5', '01', '2026-12-15 09:00:00', '2026-12-15 09:30:00', NULL, 0, NULL, '作废', NULL, 0, NULL),
  ('A6', '01', '2026-12-15 09:00:00', NULL, NULL, 0, NULL, NULL, 'A4', 1, NULL),
  ('A7', '01', '2026-12-15 09:00:00', '2026-12-15 09:30:00', NULL, 1, '2026-12-15 09:50:00', NULL, NULL, 0, '报修人取消后转注销'),
  ('A8', '01', '2026-12-15 09:00:00', NULL, '2026-12-15 09:40:00', NULL, NULL, NULL, NULL, NULL, '转计划'),
  ('B1', '02', '2026-12-15 09:00:00', NULL, NULL, 0, NULL, NULL, NULL, 0, NULL),
  ('X1', '09', '2026-12-15 09:00:00', NULL, NULL, 0, NULL, NULL, NULL, 0, NULL),
  ('N1', NULL, '2026-12-15 09:00:00', NULL, NULL, 0, NULL, NULL, NULL, 0, NULL);
)");

// The clock stands at 10:00 on 15 December 2026, so the three-day view covers the 13th to the
// 15th. googletest builds a new fixture for each test, so no rows or colours carry over in the
// grid.
class OrderList : public ::testing::Test {
protected:
    testsupport::FixedClock clock{QStringLiteral("2026-12-15 10:00:00")};
    FlexGrid grid;

    // Clears the two boxes that the "as opened" case ticks, so that no state restricts the list. A
    // box ticked afterwards is then the sole cause of any change in the result.
    static OrderListFilter NoBoxes(QStringList offices = {"01"}) {
        OrderListFilter f;
        f.offices = offices;
        f.Check10 = f.Check11 = false;
        return f;
    }
    // A failed status is reported with the database's description, but the test goes on: a fatal
    // ASSERT can't be used in a function that returns a value. A test that wants the failure calls
    // FillGrid1 directly.
    QStringList Fill(const OrderListFilter& f) {
        const db::Status s = repair::FillGrid1(grid, f);
        EXPECT_TRUE(s.ok()) << (s.ok() ? "" : s.error().description.toStdString());
        return Numbers(grid);
    }
};

// Boxes of one pair add up, while different groups intersect. 已派工 gives A7, A5, A4, A2 and 已销单
// gives A7, A4, so both together leave A7 and A4. "As opened" takes the undispatched A8, A6, A3,
// A1 and drops the voided A8 and A3, leaving A6 and A1. 已销单 with 未销单 gives six orders, not eight,
// because A3 and A8, which have a 撤消时间, belong to neither side.
TEST_F(OrderList, StatusBoxesWidenWithinAGroupAndNarrowAcrossGroups) {
    testsupport::TestDatabase db(kStates);
    const struct {
        const char* name;
        std::function<void(OrderListFilter&)> tick;
        QStringList numbers;
    } cases[] = {
        {"as opened", [](OrderListFilter& f) { f.Check10 = f.Check11 = true; }, {"A6", "A1"}},
        {"none", [](OrderListFilter&) {}, {"A8", "A7", "A6", "A5", "A4", "A3", "A2", "A1"}},
        {"已派工", [](OrderListFilter& f) { f.Check1 = true; }, {"A7", "A5", "A4", "A2"}},
        {"已派工 未派工",
         [](OrderListFilter& f) { f.Check1 = f.Check10 = true; },
         {"A8", "A7", "A6", "A5", "A4", "A3", "A2", "A1"}},
        {"已作废", [](OrderListFilter& f) { f.Check2 = true; }, {"A8", "A5", "A3"}},
        {"已作废 未作废",
         [](OrderListFilter& f) { f.Check2 = f.Check11 = true; },
         {"A8", "A7", "A6", "A5", "A4", "A3", "A2", "A1"}},
        {"已销单", [](OrderListFilter& f) { f.Check3 = true; }, {"A7", "A4"}},
        {"未销单", [](OrderListFilter& f) { f.Check12 = true; }, {"A6", "A5", "A2", "A1"}},
        {"已销单 未销单",
         [](OrderListFilter& f) { f.Check3 = f.Check12 = true; },
         {"A7", "A6", "A5", "A4", "A2", "A1"}},
        {"已派工 已销单", [](OrderListFilter& f) { f.Check1 = f.Check3 = true; }, {"A7", "A4"}},
        {"跟随单", [](OrderListFilter& f) { f.Check8 = true; }, {"A6"}},
        {"中心派工", [](OrderListFilter& f) { f.Check9 = true; }, {"A6"}},
        {"报修人取消", [](OrderListFilter& f) { f.Check14 = true; }, {"A7", "A4"}},
        {"报修人取消 转注销", [](OrderListFilter& f) { f.Check14 = f.Check15 = true; }, {"A7"}},
        {"转计划", [](OrderListFilter& f) { f.Check16 = true; }, {"A8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new filter; ticks left from the case before would narrow this
        // one.
        OrderListFilter f = NoBoxes();
        c.tick(f);
        // The orders share one report time, so the expected lists also fix the tie-break: the
        // higher number comes first. It applies across offices too, as B1 before A8 shows below.
        EXPECT_EQ(Fill(f), c.numbers);
    }
    // Only the chosen offices; an order without office is in none.
    EXPECT_EQ(Fill(NoBoxes({"02", "01"})), QStringList({"B1", "A8", "A7", "A6", "A5", "A4", "A3", "A2", "A1"}));
}

// With today the 15th, three days start at midnight of the 13th and end before midnight of the
// 16th. D2 at 00:00:00 and D3 at 23:59:59 are inside; D1, one second before the start, and D4,
// exactly at the end, are outside. Chosen dates include their whole last day: from the 12th to the
// 12th still finds D1 at 23:59:59.
TEST_F(OrderList, DaysAreWholeDaysAtTheirMidnightEdges) {
    testsupport::TestDatabase db(kOffices + R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间) VALUES
  ('D1', '01', '2026-12-12 23:59:59'), ('D2', '01', '2026-12-13 00:00:00'),
  ('D3', '01', '2026-12-15 23:59:59'), ('D4', '01', '2026-12-16 00:00:00');)");
    const struct {
        bool threeDays;
        QDate from, to;
        QStringList numbers;
    } cases[] = {
        {true, {}, {}, {"D3", "D2"}},
        {false, {2026, 12, 12}, {2026, 12, 12}, {"D1"}},
        {false, {2026, 12, 12}, {2026, 12, 16}, {"D4", "D3", "D2", "D1"}},
        {false, {2026, 12, 16}, {2026, 12, 12}, {}},  // reversed: nothing
    };
    for (const auto& c : cases) {
        // The three-day case has null dates, which print as empty text, so its trace is blank.
        SCOPED_TRACE(c.from.toString().toStdString());
        OrderListFilter f = NoBoxes();
        // The three-day view has to work without from and to, which are null in that case.
        f.lastThreeDays = c.threeDays;
        f.from = c.from;
        f.to = c.to;
        EXPECT_EQ(Fill(f), c.numbers);
    }
}

// The cells, colour, dot and row data of orders in each state.
TEST_F(OrderList, RowsShowStateTextsColoursAndDots) {
    // Report times fall by one minute from R9 to R1. The list shows the newest first, so R9 lands
    // in row 1 and case i can be checked against row i + 1.
    testsupport::TestDatabase db(kOffices + R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 报修来源, 报修方式, 上级派工, 提交上级派工日期, 派工日期, 销单日期,
                      维修人, 维修完成, 维修情况, 报修内容, 撤消时间, 联系单编号, 联系单处理日期, 联系单处理结果,
                      打印任务单, 报修人指定维修人) VALUES
  ('R9', '01', '2026-12-15 09:09:00', NULL, 'APP', NULL, NULL, NULL, NULL, NULL, 0, NULL, 'a', NULL, NULL, NULL, NULL, 0, 0),
  ('R8', '01', '2026-12-15 09:08:00', '微信报修', '电话', 1, '2026-12-15 08:30:00', NULL, NULL, NULL, 0, NULL, 'a', NULL, NULL, NULL, NULL, 0, 0),
  ('R7', '01', '2026-12-15 09:07:00', '业户报修', '上门', 1, '2026-12-15 08:30:00', '2026-12-15 09:10:00', NULL, '1006,1004', 0, NULL, 'a', NULL, NULL, NULL, NULL, 0, 0),
  ('R6', '01', '2026-12-15 09:06:00', '内部报修', NULL, 0, NULL, '2026-12-15 09:10:00', '2026-12-15 11:00:00', '1004', 1, '已修好', '漏水', NULL, NULL, NULL, NULL, 0, 0),
  ('R5', '01', '2026-12-15 09:05:00', '业户报修', NULL, 0, NULL, NULL, NULL, NULL, 0, NULL, 'a', '2026-12-15 09:20:00', NULL, NULL, NULL, 0, 0),
  ('R4', '01', '2026-12-15 09:04:00', '业户报修', NULL, 0, NULL, NULL, NULL, NULL, 0, NULL, 'a', '2026-12-15 09:20:00', 'L1', '2026-12-15 09:20:00', '作废', 0, 0),
  ('R3', '01', '2026-12-15 09:03:00', '业户报修', NULL, 0, NULL, '2026-12-15 09:10:00', NULL, NULL, 0, NULL, 'a', NULL, 'L2', NULL, NULL, 0, 0),
  ('R2', '01', '2026-12-15 09:02:00', '业户报修', NULL, 0, NULL, '2026-12-15 09:10:00', NULL, NULL, 0, NULL, 'a', NULL, 'L3', '2026-12-15 09:30:00', '派工', 0, 0),
  ('R1', '01', '2026-12-15 09:01:00', '业户报修', NULL, 0, NULL, '2026-12-15 09:10:00', NULL, '维保单位', 0, NULL, 'a', '2026-12-15 09:20:00', NULL, NULL, NULL, 1, 1);
)");
    Fill(NoBoxes());
    using repair::OrderDot;
    // A default QColor is invalid and stands for a cell without a colour of its own.
    const QColor none;
    // Several rows fix which rule wins. R4 and R5 both have a 撤消时间, but R4's decided sheet
    // outranks the voided colour, and so does the printed mark of R1. R7 was submitted to the
    // centre and then dispatched, so the dispatch time and dot replace those of the centre. Its
    // workers are stored as 1006,1004 yet shown with the name of 1004 first, while 维保单位 in R1
    // matches no staff number and appears as written.
    const struct {
        const char* number;
        const char *source, *dispatched, *done, *workers, *toCentre;
        QColor colour;
        OrderDot dot;
        int data;
    } cases[] = {
        {"R9", "微信报修 APP", "", "否", "", "0", none, OrderDot::NotDispatched, 0},
        {"R8", "微信报修 微信", "提交中心 2026-12-15 08:30", "否", "", "1", none, OrderDot::AtCentre, 0},
        {"R7", "业户报修 上门", "2026-12-15 09:10", "否", "陈志强,赵德胜", "1", none, OrderDot::Dispatched, 0},
        {"R6", "内部报修", "2026-12-15 09:10", "是", "陈志强", "0", none, OrderDot::Closed, 0},
        {"R5", "业户报修", "", "作废", "", "0", repair::kVoidedColour, OrderDot::NotDispatched, 0},
        {"R4", "业户报修", "", "作废", "", "0", repair::kDecidedSheetColour, OrderDot::NotDispatched, 0},
        {"R3", "业户报修", "2026-12-15 09:10", "联系单", "", "0", repair::kOpenSheetColour, OrderDot::Dispatched, 0},
        {"R2", "业户报修", "2026-12-15 09:10", "否", "", "0", repair::kDecidedSheetColour, OrderDot::Dispatched, 0},
        {"R1", "业户报修", "2026-12-15 09:10", "作废", "维保单位", "0", repair::kPrintedColour, OrderDot::Dispatched,
         1},
    };
    // Fatal, because the loop below reads nine data rows and has nothing to compare if they aren't
    // there.
    ASSERT_EQ(grid.rows(), 10);
    for (int i = 0; i < 9; ++i) {
        const auto& c = cases[i];
        const int r = i + 1;
        SCOPED_TRACE(c.number);
        EXPECT_EQ(grid.textMatrix(r, 0), QString::number(r));
        EXPECT_EQ(grid.textMatrix(r, 2), c.number);
        EXPECT_EQ(grid.textMatrix(r, 3), QString::fromUtf8(c.source));
        EXPECT_EQ(grid.textMatrix(r, 15), QString::fromUtf8(c.dispatched));
        EXPECT_EQ(grid.textMatrix(r, 16), QString::fromUtf8(c.done));
        EXPECT_EQ(grid.textMatrix(r, 21), QString::fromUtf8(c.workers));
        EXPECT_EQ(grid.textMatrix(r, 29), QString::fromUtf8(c.toCentre));
        // Sampled columns stand for the whole row: both fixed ones, one in the middle and the
        // hidden column 36.
        for (int col : {1, 2, 16, 36})
            EXPECT_EQ(grid.cellForeColor(r, col), c.colour) << "column " << col;
        // QPixmap has no comparison by content, so both pictures are compared as images.
        EXPECT_EQ(grid.cellPicture(r, 1).toImage(), repair::DotPicture(c.dot).toImage());
        EXPECT_EQ(grid.rowData(r).toInt(), c.data);
    }
    // Row 4 is R6. Its repair notes are appended to the report in the same cell, and its closing
    // time is cut to the minute.
    EXPECT_EQ(grid.textMatrix(4, 9), "漏水【维修情况:已修好】");
    EXPECT_EQ(grid.textMatrix(4, 17), "2026-12-15 11:00");
    // Layout: headers, two fixed columns, the last twelve hidden, row 1 marked.
    EXPECT_EQ(grid.textMatrix(0, 2), "任务单编号");
    EXPECT_EQ(grid.textMatrix(0, 24), "保修");
    EXPECT_EQ(grid.fixedCols(), 2);
    for (int c = repair::kColFirstHidden; c < repair::kOrderListCols; ++c)
        EXPECT_EQ(grid.colWidth(c), 0) << c;
    EXPECT_EQ(grid.fixedAlignment(26), FlexGrid::CellAlign::Centre);
    EXPECT_EQ(grid.row(), 1);
    // The mark runs from row 1 across to column 36, so the whole row appears selected.
    EXPECT_EQ(grid.colSel(), 36);
}

TEST_F(OrderList, ReportLinesMakeTheRowHighEnoughAndColumnsGrowToTheirTexts) {
    const QString longLine(60, QChar(0x6F0F));  // 漏 x 60, far wider than its column
    testsupport::TestDatabase db(kOffices + R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 报修内容, 报修人) VALUES
  ('H3', '01', '2026-12-15 09:00:00', '厨房漏水' || char(13,10) || '卫生间堵塞' || char(13,10) || '阳台灯不亮', '张'),
  ('H2', '01', '2026-12-15 09:00:00', ')" +
                                 longLine + R"(', '张'),
  ('H1', '01', '2026-12-15 09:00:00', '一行', '一位名字特别特别长的报修人');)");
    // Set up before the fill so that the starting width of column 5 can be read; the fill may then
    // only widen it.
    repair::SetUpOrderGrid(grid);
    const int plainWidth = grid.colWidth(5);
    Fill(NoBoxes());
    // The three orders share a report time and are listed by falling number, so H3 is row 1, H2
    // row 2 and H1 row 3. H1 has a one-line report, and its height serves as the unit for the
    // other two.
    const int oneLine = grid.rowHeight(3);
    const QString three = grid.textMatrix(1, 9);
    // Row heights are kept in twips but laid-out text is measured in pixels, so the height is
    // converted before the comparison.
    EXPECT_GE(platform::Twips::toPixelsY(grid.rowHeight(1)), testsupport::laidOutTextHeight(three, grid.font()));
    EXPECT_GE(grid.rowHeight(1), 3 * oneLine);
    // A long line widens the report column, as other texts widen theirs.
    EXPECT_EQ(grid.rowHeight(2), oneLine);
    EXPECT_GT(grid.colWidth(5), plainWidth);
    // The empty list means that no cell text is cut off, which covers columns not measured one by
    // one above.
    EXPECT_EQ(testsupport::cutTexts(&grid), QStringList());
}

// However its lines are broken (CR LF as saved here, a bare LF as other
// programs store it), a row is as tall as its report and its repair notes.
TEST_F(OrderList, EachRowIsAsTallAsItsTextWhateverBreaksItsLines) {
    // The first two members are SQL expressions, not plain text, so that char(10) and char(13, 10)
    // are evaluated by the database and NULL is a real null. The expected line count is for the
    // finished cell, report and notes together. In the fifth case 灯不亮 is followed on its own line
    // by the start of the notes, and the one break inside the notes makes two lines.
    struct Case {
        const char* report;  // SQL
        const char* notes;   // 维修情况, SQL
        int lines;
    } cases[] = {
        {"'地下一层排水沟堵塞' || char(10) || '污水已漫到通道'", "NULL", 2},
        {"'厨房漏水' || char(13, 10) || '卫生间堵塞'", "NULL", 2},
        {"'一' || char(10) || '二' || char(10) || '三'", "NULL", 3},
        {"'一' || char(13, 10) || '二' || char(10) || '三'", "NULL", 3},
        {"'灯不亮'", "'换灯泡' || char(10) || '已修好'", 2},
        {"'灯不亮'", "NULL", 1},
    };
    // One INSERT takes all cases as a list of value groups. The first group gets no leading comma,
    // and the case index becomes the order number, R0 to R5.
    QString rows;
    for (size_t i = 0; i < std::size(cases); ++i)
        rows += QStringLiteral("%1('R%2', '01', '2026-12-15 09:00:00', %3, %4)")
                    .arg(i ? ", " : "")
                    .arg(i)
                    .arg(QString::fromUtf8(cases[i].report), QString::fromUtf8(cases[i].notes));
    testsupport::TestDatabase db(
        kOffices + "INSERT INTO PG派工单 (编号, 管理处, 报修时间, 报修内容, 维修情况) VALUES " + rows + ";");
    Fill(NoBoxes());
    ASSERT_EQ(grid.rows(), int(std::size(cases)) + 1);
    for (int r = 1; r < grid.rows(); ++r) {
        // The list runs by falling number, so R5 is in row 1. The digits after the R lead back to
        // the case, which keeps the check independent of the sort order.
        const Case& c = cases[size_t(grid.textMatrix(r, repair::kColNumber).mid(1).toInt())];
        const QString text = grid.textMatrix(r, repair::kColReport);
        // Counting line feeds alone counts a CR LF pair once, so both kinds of break give the same
        // number.
        EXPECT_EQ(text.count(QLatin1Char('\n')) + 1, c.lines) << c.report;
        EXPECT_GE(platform::Twips::toPixelsY(grid.rowHeight(r)), testsupport::laidOutTextHeight(text, grid.font()))
            << c.report << " / " << c.notes;
    }
    EXPECT_EQ(testsupport::cutTexts(&grid), QStringList());
}

TEST_F(OrderList, OneListQueryAndOneStaffReadNoQueryWithoutOffices) {
    testsupport::TestDatabase db(kStates);
    QStringList statements;
    QList<int> limits;
    // Installed after the database is built, so its set-up statements aren't counted. An empty
    // Status lets the statement go on. The lambda refers to two local lists, so it must not stay
    // installed once they are gone.
    db::Connection::setStatementLimiterForTests([&](QSqlQuery& q, int seconds) -> db::Status {
        statements << q.lastQuery();
        limits << seconds;
        return {};
    });
    Fill(NoBoxes());
    // One staff read serves the whole list, however many rows name workers. The count is checked
    // first because the next lines index into the list.
    ASSERT_EQ(statements.size(), 2);
    EXPECT_TRUE(statements[0].contains("FROM 员工档案"));
    EXPECT_TRUE(statements[1].contains("FROM PG派工单"));
    EXPECT_EQ(limits[1], 0);  // the list has no time limit

    statements.clear();
    // Without offices the fill succeeds and sends no statement at all, not even the staff read.
    // The rows of the fill before still have to go, which leaves the header row.
    EXPECT_EQ(Fill(NoBoxes({})), QStringList());
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_TRUE(statements.isEmpty());
    db::Connection::setStatementLimiterForTests(nullptr);
}

TEST_F(OrderList, AFailedListQueryReturnsItsErrorWithTheListEmpty) {
    testsupport::TestDatabase db(kStates);
    // Fills the list first, so that the empty grid at the end proves the failed fill removed the
    // old rows.
    Fill(NoBoxes());
    ASSERT_GT(grid.rows(), 1);
    // The error hits the order query alone. The staff read passes, so the failure comes after part
    // of the work is done.
    db::Connection::setStatementLimiterForTests([](QSqlQuery& q, int) -> db::Status {
        if (q.lastQuery().contains("FROM PG派工单"))
            return db::DbError{"-2147217871", "查询超时已过期"};
        return {};
    });
    const db::Status s = repair::FillGrid1(grid, NoBoxes());
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would keep
    // the hook in place for later tests.
    db::Connection::setStatementLimiterForTests(nullptr);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().description, "查询超时已过期");
    EXPECT_EQ(grid.rows(), 1);
}

// The index serves this query only while the office is compared for equality and the report time
// by a plain range. Wrapping either column in a function would make SQLite drop that part of the
// index from the plan. The boxes are ticked as in the opened list, so the state conditions are
// part of the statement being checked.
TEST_F(OrderList, TheListQueryUsesTheOfficeAndTimeIndex) {
    testsupport::TestDatabase db(kStates);
    OrderListFilter f = NoBoxes({"01", "02"});
    f.Check10 = f.Check11 = true;
    const db::Statement list = repair::OrderListQuery(f);
    EXPECT_FALSE(list.sql.contains("'01'"));  // offices are bound values
    const QString plan = testsupport::queryPlan(db, list);
    EXPECT_TRUE(plan.contains("USING INDEX ix_PG派工单_管理处_报修时间 (管理处=? AND 报修时间>? AND 报修时间<?)"))
        << plan.toStdString();
}

TEST_F(OrderList, ARowRewrittenAfterASaveLosesItsOldLookAndKeepsTheHiddenColumns) {
    // The ID is given so that the record can be read again by it. The very long 设备ID is a text
    // that would widen a column growing to fit its content, which is why the widths are checked
    // again after the rewrite.
    testsupport::TestDatabase db(kOffices + R"(
INSERT INTO PG派工单 (ID, 编号, 管理处, 报修时间, 撤消时间, 打印任务单, 设备ID) VALUES
  (7, 'W1', '01', '2026-12-15 09:00:00', '2026-12-15 09:20:00', 1, 'EQ-0000000000000000000000000000000000001');)");
    Fill(NoBoxes());
    ASSERT_EQ(grid.cellForeColor(1, 2), repair::kPrintedColour);
    db.run(
        "UPDATE PG派工单 SET 撤消时间 = NULL, 打印任务单 = 0, 维修人 = '1004', 派工日期 = '2026-12-15 09:30:00' WHERE ID = 7");
    // The result has two layers: a status for the query and an optional for the record. Both must
    // hold before the double dereference below.
    const auto record = repair::ReadOrderRow(7);
    ASSERT_TRUE(record.ok() && record->has_value());
    repair::WriteOrderRow(grid, 1, **record, repair::WorkerNames((*record)->维修人));
    EXPECT_EQ(grid.textMatrix(1, 16), "否");
    EXPECT_EQ(grid.textMatrix(1, 21), "陈志强");
    // The old printed colour has to be reset, not merely left alone: an invalid colour means the
    // cell is back to its default.
    EXPECT_FALSE(grid.cellForeColor(1, 2).isValid());
    EXPECT_EQ(grid.cellPicture(1, 1).toImage(), repair::DotPicture(repair::OrderDot::Dispatched).toImage());
    for (int c = repair::kColFirstHidden; c < repair::kOrderListCols; ++c)
        EXPECT_EQ(grid.colWidth(c), 0) << c;
    EXPECT_EQ(grid.textMatrix(1, 36), "7");
    // No record has ID 8. That is a successful read without a row, not an error, so a caller can
    // tell a missing order from a failed query.
    const auto gone = repair::ReadOrderRow(8);
    ASSERT_TRUE(gone.ok());
    EXPECT_FALSE(gone->has_value());
}

// The demo's three-day view, made today, shows every colour and dot in both areas.
TEST(OrderListDemo, ThreeDayViewShowsEveryStateOfBothAreas) {
    testsupport::TestDatabase db(QString(), true);
    FlexGrid grid;
    OrderListFilter f;
    f.offices = QStringList{"01", "02", "03"};
    f.Check10 = f.Check11 = false;
    ASSERT_TRUE(repair::FillGrid1(grid, f).ok());
    QSet<QString> offices;
    // Colours are collected as QRgb, a plain integer that QSet can hash. An uncoloured cell gives
    // the same value as QColor().rgba(), so it counts as one member of the expected set.
    QSet<QRgb> colours;
    QSet<QRgb> dots;
    for (int r = 1; r < grid.rows(); ++r) {
        offices << grid.textMatrix(r, repair::kColOffice);
        colours << grid.cellForeColor(r, 2).rgba();
        // Pixel 5, 5 lies at the centre of the dot, inside its outline, so its colour tells the
        // dots apart.
        dots << grid.cellPicture(r, 1).toImage().pixel(5, 5);
    }
    EXPECT_EQ(offices, (QSet<QString>{"01", "02", "03"}));
    EXPECT_EQ(colours, (QSet<QRgb>{QColor().rgba(), repair::kVoidedColour.rgba(), repair::kPrintedColour.rgba(),
                                   repair::kOpenSheetColour.rgba(), repair::kDecidedSheetColour.rgba()}));
    EXPECT_EQ(dots.size(), 4);
}

// Rows 2 and 3 carry the same number and the search returns 2, the upper one. A missing zero or a
// trailing space gives -1, so numbers are compared whole and untrimmed. The header text gives -1
// as well, so row 0 isn't searched, and an empty number finds nothing.
TEST(OrderListFind, ExactNumberUpperOfTwo) {
    FlexGrid grid;
    repair::SetUpOrderGrid(grid);
    grid.setRows(4);
    grid.setTextMatrix(1, 2, "00000003");
    grid.setTextMatrix(2, 2, "00000002");
    grid.setTextMatrix(3, 2, "00000002");
    const struct {
        const char* number;
        int row;
    } cases[] = {{"00000002", 2}, {"00000003", 1}, {"0000002", -1}, {"00000002 ", -1}, {"", -1}, {"任务单编号", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(repair::FindOrderRow(grid, c.number), c.row) << c.number;
}

}  // namespace
