/*
 * Checks the closing list, the grid of dispatched repair orders still open, against a test
 * database. Each test builds its database from SQL that begins with the same offices and staff,
 * fills the fixture's grid, and reads order numbers, colours, row marks, heights or widths back
 * from the cells. The database has to exist before the grid is filled. One grid lasts for a whole
 * test, so a second fill works on what the first left behind, and the width test depends on that.
 */
#include <gtest/gtest.h>

#include "platform/flex_grid.h"
#include "repair/closing/closing_list.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"

namespace {

using platform::FlexGrid;
using repair::ClosingListFilter;

// Office 09 is a real office that the fixture's filter does not name, so an order there can be
// left out only because of the filter.
const QString kOffices = QStringLiteral(
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑'), ('09', '别处');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1004', '陈志强'), ('1006', '赵德胜');");

// Starts at row 1 because row 0 is the header; a grid with no orders gives an empty list.
QStringList Numbers(const FlexGrid& g) {
    QStringList n;
    for (int r = 1; r < g.rows(); ++r)
        n << g.textMatrix(r, repair::kClosingColNumber);
    return n;
}

class ClosingList : public ::testing::Test {
protected:
    // Makes 18 March "today". The time of day must not matter: D5, dispatched at 23:59:59, is
    // later than this clock and is still listed, while D6 at the next midnight is not.
    testsupport::FixedClock clock{QStringLiteral("2026-03-18 10:20:30")};
    FlexGrid grid;

    static ClosingListFilter Filter(bool allOpen = true, QDate from = {}, QDate to = {}) {
        ClosingListFilter f;
        f.offices = {"01", "02"};
        f.allOpen = allOpen;
        f.from = from;
        f.to = to;
        f.userName = QStringLiteral("王秀英");
        f.userNo = QStringLiteral("1003");
        return f;
    }
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
    // failed fill the test therefore goes on and compares whatever the grid holds.
    QStringList Fill(const ClosingListFilter& f) {
        const db::Status s = repair::FillClosingList(grid, f);
        EXPECT_TRUE(s.ok()) << (s.ok() ? "" : s.error().description.toStdString());
        return Numbers(grid);
    }
};

// Dispatch times around the edges of the days; one order of each state that
// the list leaves out.
const QString kDispatched = kOffices + QStringLiteral(R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期, 是否销单, 撤消时间) VALUES
  ('D1', '01', '2026-03-15 08:00:00', '2026-03-16 23:59:59', 0, NULL),
  ('D2', '01', '2026-03-15 08:00:00', '2026-03-17 00:00:00', 0, NULL),
  ('D3', '02', '2026-03-15 08:00:00', '2026-03-17 23:59:00', NULL, NULL),
  ('D4', '01', '2026-03-15 08:00:00', '2026-03-18 00:00:00', 0, NULL),
  ('D5', '01', '2026-03-15 08:00:00', '2026-03-18 23:59:59', 0, NULL),
  ('D6', '01', '2026-03-15 08:00:00', '2026-03-19 00:00:00', 0, NULL),
  ('X1', '01', '2026-03-15 08:00:00', NULL, 0, NULL),
  ('X2', '01', '2026-03-15 08:00:00', '2026-03-17 09:00:00', 1, NULL),
  ('X3', '01', '2026-03-15 08:00:00', '2026-03-17 09:00:00', 0, '2026-03-17 10:00:00'),
  ('X4', '09', '2026-03-15 08:00:00', '2026-03-17 09:00:00', 0, NULL),
  ('X5', NULL, '2026-03-15 08:00:00', '2026-03-17 09:00:00', 0, NULL);
)");

// Each X order fails one condition: X1 has no dispatch time, X2 is closed, X3 is withdrawn, X4
// belongs to an office outside the filter and X5 has no office. D3 shows that a null 是否销单 counts
// as open.
TEST_F(ClosingList, ListsTheOpenDispatchedOrdersOfTheDaysChosen) {
    testsupport::TestDatabase db(kDispatched);
    const QDate d16(2026, 3, 16), d17(2026, 3, 17), d18(2026, 3, 18);
    // Both dates of a range are included as whole days. For 17 March alone, D1 at 23:59:59 the day
    // before drops out, D2 at 00:00:00 is in, and D4 at 00:00:00 on the 18th is out.
    const struct {
        const char* name;
        ClosingListFilter filter;
        QStringList numbers;
    } cases[] = {
        {"all open: dispatched up to the end of today", Filter(), {"D1", "D2", "D3", "D4", "D5"}},
        {"one day: from its first to its last second", Filter(false, d17, d17), {"D2", "D3"}},
        {"two days", Filter(false, d16, d17), {"D1", "D2", "D3"}},
        {"today", Filter(false, d18, d18), {"D4", "D5"}},
        {"start after end", Filter(false, d18, d17), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fill(c.filter), c.numbers) << c.name;

    ClosingListFilter none = Filter();
    none.offices.clear();
    EXPECT_EQ(Fill(none), QStringList()) << "no office lists nothing";
    // The header row stays even when nothing is listed.
    EXPECT_EQ(grid.rows(), 1);
}

TEST_F(ClosingList, ShorterNumbersComeFirstThenTheTextOrderWithTheirColoursAndMarks) {
    testsupport::TestDatabase db(kOffices + QStringLiteral(R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期, 联系单日期, 报修人指定维修人) VALUES
  ('00000010', '01', '2026-03-17 08:00:00', '2026-03-17 09:00:00', NULL, 0),
  ('0000009', '02', '2026-03-17 08:00:00', '2026-03-17 09:00:00', NULL, 1),
  ('00000002', '01', '2026-03-17 08:00:00', '2026-03-17 09:00:00', NULL, 0),
  ('10', '01', '2026-03-17 08:00:00', '2026-03-17 09:00:00', '2026-03-17 12:00:00', 0),
  ('9', '01', '2026-03-17 08:00:00', '2026-03-17 09:00:00', NULL, 0);
)"));
    // Length decides before text: one character, two, seven, then the two of eight, where 00000002
    // precedes 00000010. Plain text order would put 0000009 behind both of those.
    EXPECT_EQ(Fill(Filter()), QStringList({"9", "10", "0000009", "00000002", "00000010"}));
    QStringList positions, marks, done;
    for (int r = 1; r < grid.rows(); ++r) {
        positions << grid.textMatrix(r, repair::kClosingColNo);
        marks << grid.rowData(r).toString();
        done << grid.textMatrix(r, repair::kClosingColDone);
        // Only row 2, order 10, has a 联系单日期, so it alone is coloured, except for its position
        // column. The invalid QColor() stands for a cell without a colour of its own.
        for (int c = 0; c < repair::kClosingListCols; ++c)
            EXPECT_EQ(grid.cellForeColor(r, c), r == 2 && c > 0 ? repair::kCoordinationColour : QColor()) << r << c;
    }
    EXPECT_EQ(positions, QStringList({"1", "2", "3", "4", "5"}));
    // The mark is 报修人指定维修人 and has to travel with its order: 0000009 was inserted second but sits
    // in row 3.
    EXPECT_EQ(marks, QStringList({"0", "0", "1", "0", "0"}));
    EXPECT_EQ(done, QStringList({"否", "协调", "否", "否", "否"}));
}

TEST_F(ClosingList, AReportOfSeveralLinesShowsThemAllWhereverItsRowGoes) {
    // The server lists 10 before 9; the shorter number comes first.
    testsupport::TestDatabase db(kOffices + QStringLiteral(R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期, 报修内容) VALUES
  ('10', '01', '2026-03-17 08:00:00', '2026-03-17 09:00:00', '卧室外墙渗水' || char(13, 10) || '雨天更严重'),
  ('9', '01', '2026-03-17 08:00:00', '2026-03-17 09:00:00', '一行');
)"));
    repair::SetUpClosingGrid(grid);
    // Taken from the header before filling, as the measure of a single line.
    const int oneLine = grid.rowHeight(0);
    ASSERT_EQ(Fill(Filter()), QStringList({"9", "10"}));
    EXPECT_EQ(grid.rowHeight(1), oneLine);
    // The two-line report belongs to order 10, so the tall row must be row 2, not the row where
    // the order first arrived.
    EXPECT_EQ(grid.rowHeight(2), grid.heightForLines(2));
}

TEST_F(ClosingList, ColumnsWidenToTheLongestTextAndNeverNarrow) {
    testsupport::TestDatabase db(kOffices + QStringLiteral(R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期, 地址, 联系电话, 设备名称) VALUES
  ('00000001', '01', '2026-03-17 08:00:00', '2026-03-17 09:00:00', '短', '1', '设备'),
  ('00000002', '01', '2026-03-17 08:00:00', '2026-03-17 09:00:00',
   '翠湖花园十八栋三单元二十二层二二零三室东侧阳台及其外墙的那一片区域', '1', '设备');
)"));
    repair::SetUpClosingGrid(grid);
    // Read after the set-up and before the fill, so these are the widths the grid starts with.
    const int addressBefore = grid.colWidth(repair::kClosingColAddress);
    const int phoneBefore = grid.colWidth(repair::kClosingColPhone);
    Fill(Filter());
    const int wide = grid.colWidth(repair::kClosingColAddress);
    EXPECT_GT(wide, addressBefore);
    EXPECT_EQ(grid.colWidth(repair::kClosingColPhone), phoneBefore) << "a short text keeps the header's width";
    // The columns from the office onward are hidden by a width of zero; widening them to their
    // text would bring them into view.
    for (int c = repair::kClosingColOffice; c < repair::kClosingListCols; ++c)
        EXPECT_EQ(grid.colWidth(c), 0) << c;

    // Removes the only long address. The refill leaves a one-character address, so an unchanged
    // width shows that the column is not shrunk to fit.
    db.run(QStringLiteral("DELETE FROM PG派工单 WHERE 编号 = '00000002'"));
    EXPECT_EQ(Fill(Filter()), QStringList({"00000001"}));
    EXPECT_EQ(grid.colWidth(repair::kClosingColAddress), wide);
}

TEST_F(ClosingList, TheOrderOfARowIsWhatAnOpeningKeeps) {
    testsupport::TestDatabase db(kOffices + QStringLiteral(R"(
INSERT INTO PG派工单 (ID, 编号, 管理处, 报修时间, 派工日期, 维修项目, 材料成本对应科目, 报修人指定维修人) VALUES
  (41, '00000041', '02', '2026-03-17 08:05:09', '2026-03-17 09:00:00', '公共部位', '5401', 1),
  (42, '00000042', '01', '2026-03-17 08:00:00', '2026-03-17 09:00:00', NULL, NULL, NULL);
)"));
    Fill(Filter());
    // The order is read from the grid row alone, so the hidden columns must carry what the visible
    // ones do not show.
    const repair::ClosingOrder first = repair::ClosingOrderOfRow(grid, 1);
    EXPECT_EQ(first.id, 41);
    EXPECT_EQ(first.number, "00000041");
    EXPECT_EQ(first.office, "02 金桂苑");
    EXPECT_EQ(first.officeCode(), "02");
    // The seconds are dropped, not rounded: 08:05:09 becomes 08:05.
    EXPECT_EQ(first.reportTime, "2026-03-17 08:05");
    EXPECT_EQ(first.repairItem, "公共部位");
    EXPECT_EQ(first.account, "5401");
    EXPECT_TRUE(first.designatedByReporter);
    const repair::ClosingOrder second = repair::ClosingOrderOfRow(grid, 2);
    EXPECT_EQ(second.id, 42);
    EXPECT_FALSE(second.designatedByReporter) << "Null reads as not designated";
    EXPECT_EQ(repair::FindClosingRow(grid, "00000042"), 2);
    // 0000004 is the beginning of both listed numbers, so a prefix match would wrongly find row 1.
    EXPECT_EQ(repair::FindClosingRow(grid, "0000004"), -1) << "the whole number only";
}

}  // namespace
