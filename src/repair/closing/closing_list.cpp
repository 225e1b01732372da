/*
 * Fills a grid with the open orders and turns a grid row back into an order. FillClosingList
 * builds the statement, reads the staff names, lets WriteRow put each record into a row, and moves
 * the rows afterwards if shorter numbers did not come first. The grid is then the only store:
 * searching and opening read its cells and never go back to the database. A row's data holds the
 * designated flag and its text colour the coordination flag, so both must survive any move. The
 * select list, WriteRow, the header titles and ClosingListColumn depend on each other by position
 * and have to change together.
 */
#include "repair/closing/closing_list.h"

#include <QStringBuilder>

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/codes.h"
#include "app/conversions.h"
#include "app/list_fill.h"
#include "db/date_range.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "repair/order_filters.h"
#include "repair/report_source_rule.h"
#include "repair/worker_names.h"

namespace repair {

namespace {

// The columns the list reads, in this order (see WriteRow).
const QString kSelect = QStringLiteral(
    "SELECT PG派工单.ID, PG派工单.编号, PG派工单.报修来源, PG派工单.报修方式, PG派工单.报修人, PG派工单.地址,"
    " PG派工单.联系电话, PG派工单.报修时间, PG派工单.报修内容, PG派工单.报修部位, PG派工单.维修项目,"
    " PG派工单.维修等级, PG派工单.预约时段, PG派工单.预约时间, PG派工单.接待人, PG派工单.派工日期, PG派工单.维修人,"
    " PG派工单.维修完成, PG派工单.联系单日期, PG派工单.报修类别编号, PG报修类别设置.类别名称, FWXZK.fwxz_xz,"
    " PG派工单.管理处, 设置管理处.Gyd_name, PG派工单.派工人, PG派工单.保修, PG派工单.材料成本对应科目, PG派工单.ZH_ID,"
    " PG派工单.客户编号, PG派工单.设备名称, PG派工单.维修单位, PG派工单.报修人指定维修人"
    " FROM PG派工单"
    " INNER JOIN 设置管理处 ON PG派工单.管理处 = 设置管理处.GYD_DH"
    " LEFT JOIN PG报修类别设置 ON PG派工单.报修类别编号 = PG报修类别设置.类别编号"
    " LEFT JOIN 室表 ON PG派工单.室ID = 室表.S_ID"
    " LEFT JOIN FWXZK ON 室表.房屋性质 = FWXZK.fwxz_dh");

// Header texts: an alignment mark, the title, and blanks that give the column
// its first width; columns 19 to 27 have no title.
QString Format() {
    // These 19 titles belong to columns 0 to 18 in order, so a new shown column needs its title at
    // the same place here.
    const struct {
        const char* title;
        int blanks;
    } titled[] = {{"<序", 3},        {"任务单编号", 0}, {"<报修来源及方式", 2}, {"<报修人", 3},   {"<地址", 23},
                  {"<联系电话", 10}, {"<报修时间", 12}, {"<报修内容", 32},      {"<报修部位", 3}, {"<报修部位类别", 0},
                  {"<维修等级", 0},  {"<预约时段", 0},  {"<预约时间", 14},      {"<接待人", 3},   {"<派工时间", 9},
                  {"<维修人", 11},   {"<完成", 0},      {"<报修类别", 4},       {"<房屋性质", 4}};
    QStringList columns;
    for (const auto& c : titled)
        columns << QString::fromUtf8(c.title) + QString(c.blanks, QLatin1Char(' '));
    // Nine empty titles, for columns 19 to 27, bring the total to 28, the count by which
    // FillClosingList recognises a grid already set up.
    for (int c = kClosingColOffice; c < kClosingListCols; ++c)
        columns << QString();
    return columns.join(QLatin1Char('|'));
}

// The shown columns grow to their widest text.
constexpr int kLastGrowing = kClosingColHouse;

// The name comes from a left join, so it is Null when the order's category has no match; the cell
// then stays empty and does not show the code alone.
QString CodeAndName(const QString& code, const QVariant& name) {
    return name.isNull() ? QString() : code % QLatin1Char(' ') % name.toString();
}

// A report of several lines shows them all; the flags: 报修人指定维修人 and
// 联系单日期 set.
void PutRowLooks(platform::FlexGrid& grid, int row, QStringView content, bool designated, bool coordinated) {
    // One line break means two lines. Height, row data and colour are set for plain rows too,
    // since OrderByLength puts other orders into rows already in use and the former order's looks
    // must not remain.
    const int lines = int(content.count(QLatin1Char('\n'))) + 1;
    grid.setRowHeight(row, lines > 1 ? grid.heightForLines(lines) : -1);
    grid.setRowData(row, designated ? 1 : 0);
    grid.setRowForeColor(row, coordinated ? kCoordinationColour : QColor());
}

// Used when a row is moved: the looks are worked out again from the cells and the two flags, as no
// record is at hand by then.
void PutRow(platform::FlexGrid& grid, int row, const QStringList& cells, bool designated, bool coordinated) {
    grid.setRowTexts(row, cells);
    PutRowLooks(grid, row, cells.value(kClosingColContent), designated, coordinated);
}

// Writes one order into `row`, numbered `row`; returns the length of its number.
int WriteRow(platform::FlexGrid& grid, int row, const db::Rows& r, const StaffNames& staff,
             const ClosingListFilter& f) {
    // The record's fields are numbered from 0 in the order of kSelect: 18 is 联系单日期, 22 管理处 and 31
    // 报修人指定维修人. A field inserted in the middle of kSelect shifts all the numbers after it.
    const bool coordinated = !r.isNull(18);
    const QString number = r.text(1);
    const QString content = r.text(8);
    const QString office = r.text(22);
    const QStringView done = coordinated ? u"协调" : (r.toBool(17) ? u"是" : u"否");
    // The cells follow ClosingListColumn, not the order of the record, which is why the ID, field
    // 0, comes last. The user's name stands in only for a Null receiver or dispatcher; an empty
    // stored text stays empty.
    grid.setRowTexts(row, {app::RowNumber(row),
                           number,
                           SourceAndMannerText(r.value(2), r.value(3)),
                           r.text(4),
                           r.text(5),
                           r.text(6),
                           app::MinuteTimeText(r.value(7)),
                           content,
                           r.text(9),
                           r.text(10),
                           r.text(11),
                           r.text(12),
                           app::MinuteTimeText(r.value(13)),
                           r.isNull(14) ? f.userName : r.text(14),
                           app::MinuteTimeText(r.value(15)),
                           staff.NamesOf(r.text(16)),
                           done,
                           CodeAndName(r.text(19), r.value(20)),
                           r.text(21),
                           office.isEmpty() ? QString() : QString(office % QLatin1Char(' ') % r.text(23)),
                           r.isNull(24) ? QString(f.userName % QLatin1Char(' ') % f.userNo) : r.text(24),
                           QStringView(r.toBool(25) ? u"1" : u"0"),
                           r.text(26),
                           r.text(27),
                           r.text(28),
                           r.text(29),
                           r.text(30),
                           r.text(0)});
    PutRowLooks(grid, row, content, r.toBool(31), coordinated);
    return int(number.size());
}

// Moves the rows, each of `lengths` long in its number, into a stable order
// of those lengths, and numbers them again.
void OrderByLength(platform::FlexGrid& grid, const std::vector<int>& lengths) {
    // All that a row carries. Every row is copied before the first is rewritten, because writing
    // in place would destroy rows not yet moved.
    struct Held {
        QStringList cells;
        bool designated;
        bool coordinated;
    };
    std::vector<Held> held;
    held.reserve(lengths.size());
    // Row 0 is the header, so grid row r belongs to lengths[r - 1].
    for (int r = 1; r <= int(lengths.size()); ++r) {
        QStringList cells;
        cells.reserve(kClosingListCols);
        for (int c = 0; c < kClosingListCols; ++c)
            cells << grid.textMatrix(r, c);
        // Reads back what PutRowLooks stored: the colour is valid only for a coordinated order, so
        // its validity serves as the flag.
        held.push_back({cells, grid.rowData(r).toInt() != 0, grid.cellForeColor(r, 1).isValid()});
    }
    std::vector<int> order(lengths.size());
    std::iota(order.begin(), order.end(), 0);
    // Only indexes are sorted, and stably, so numbers of equal length keep their text order. From
    // 10, 100, 9 the lengths are 2, 3, 1, the indexes become 2, 0, 1, and the rows read 9, 10,
    // 100.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lengths[a] < lengths[b]; });
    for (int k = 0; k < int(order.size()); ++k) {
        Held& h = held[size_t(order[size_t(k)])];
        // The copied cell still holds the number of the row the order came from.
        h.cells[kClosingColNo] = QString::number(k + 1);
        PutRow(grid, k + 1, h.cells, h.designated, h.coordinated);
    }
}

}  // namespace

// OrdersOfOffices begins the statement and its arguments, so each condition added here starts with
// AND and its values are appended in the order of the question marks.
db::Statement ClosingListQuery(const ClosingListFilter& f) {
    db::Statement s = OrdersOfOffices(kSelect, f.offices);
    if (f.allOpen) {
        s.sql += QStringLiteral(" AND PG派工单.派工日期 < ?");
        // The bound is the start of tomorrow, so an order dispatched at any hour today is
        // included. An order with a Null 派工日期 fails the comparison in either branch and is not
        // listed.
        s.args << platform::Clock::today().addDays(1).startOfDay();
    } else {
        // The upper bound is exclusive, which lets the whole of the last day count whatever the
        // time of dispatch.
        const db::DateRange days = db::daysRange(f.from, f.to);
        s.sql += QStringLiteral(" AND PG派工单.派工日期 >= ? AND PG派工单.派工日期 < ?");
        s.args << days.from << days.until;
    }
    // A Null flag is an order nobody closed.
    s.sql += QStringLiteral(
        " AND (PG派工单.是否销单 = 0 OR PG派工单.是否销单 IS NULL) AND PG派工单.撤消时间 IS NULL"
        " ORDER BY PG派工单.编号");
    return s;
}

void SetUpClosingGrid(platform::FlexGrid& grid) {
    grid.setFormatString(Format(), platform::FlexGrid::PadBlanks::InFont);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRows(1);
    for (int c = 0; c < kClosingListCols; ++c)
        grid.setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
    // Comes after the format string, which gives the columns their first widths. The hidden
    // columns still hold texts that ClosingOrderOfRow reads.
    for (int c = kClosingColOffice; c < kClosingListCols; ++c)
        grid.setColWidth(c, 0);
    grid.setSelectionMode(platform::FlexGrid::SelMode::ByRow);
    grid.setToolTip(QStringLiteral("双击进行销单"));
}

db::Status FillClosingList(platform::FlexGrid& grid, const ClosingListFilter& filter) {
    // Set-up is skipped once the columns exist, so widths gained in earlier fills are kept.
    if (grid.cols() != kClosingListCols)
        SetUpClosingGrid(grid);
    // Emptied before anything can fail, so that no early return leaves the former orders on show.
    grid.setRows(1);
    if (filter.offices.isEmpty())
        return {};
    // Read once before the list, so that WriteRow can turn worker codes into names without a query
    // for each row.
    const db::Result<StaffNames> staff = StaffNames::Read();
    if (!staff)
        return staff.error();
    // Gets one entry per written row, which keeps it in step with the grid rows for OrderByLength.
    std::vector<int> lengths;  // of each row's number, in the server's text order
    bool shorterFirst = true;
    const db::Result<int> filled = app::FillGridRows(grid, ClosingListQuery(filter),
                                                     [&](platform::FlexGrid& g, int row, const db::Rows& record) {
                                                         const int length = WriteRow(g, row, record, *staff, filter);
                                                         // Turns false at the first number shorter than the
                                                         // one before it and stays false; a list already in
                                                         // order is not moved at all.
                                                         shorterFirst = shorterFirst &&
                                                                        (lengths.empty() || lengths.back() <= length);
                                                         lengths.push_back(length);
                                                         return true;
                                                     },
                                                     {0, kLastGrowing});
    if (!filled) {
        // Rows written before the failure are dropped, so that part of a list is not taken for the
        // whole.
        grid.setRows(1);
        return filled.error();
    }
    // Shorter numbers first: the text order alone would put 10 before 9.
    if (!shorterFirst) {
        // The former state is put back instead of plain true, since the caller may have switched
        // redrawing off itself.
        const bool redraw = grid.redraw();
        grid.setRedraw(false);
        OrderByLength(grid, lengths);
        grid.setRedraw(redraw);
    }
    // Repeated here because a refill does not go through set-up again.
    for (int c = kClosingColOffice; c < kClosingListCols; ++c)
        grid.setColWidth(c, 0);
    return {};
}

// Starts below the fixed header row. The comparison is exact, so a number with blanks around it or
// in other letter case is not found.
int FindClosingRow(const platform::FlexGrid& grid, const QString& number) {
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        if (grid.textMatrix(r, kClosingColNumber) == number)
            return r;
    return -1;
}

// Gets the code back out of the "code name" text that WriteRow built for the office column.
QString ClosingOrder::officeCode() const { return app::CodeOf(office); }

// Takes everything from the grid, so the order is as it stood at the last fill. A row whose ID
// cell holds no number gives the id 0.
ClosingOrder ClosingOrderOfRow(const platform::FlexGrid& grid, int row) {
    ClosingOrder o;
    o.id = grid.textMatrix(row, kClosingColId).toLongLong();
    o.number = grid.textMatrix(row, kClosingColNumber);
    o.office = grid.textMatrix(row, kClosingColOffice);
    o.reportTime = grid.textMatrix(row, kClosingColReportTime);
    o.repairItem = grid.textMatrix(row, kClosingColRepairItem);
    o.account = grid.textMatrix(row, kClosingColAccount);
    o.designatedByReporter = grid.rowData(row).toInt() != 0;
    return o;
}

}  // namespace repair
