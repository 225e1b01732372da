/*
 * Queries closed orders that have no visit yet and keeps them in a grid, with helpers to find and
 * remove a row. The select list, the header format and the row writer are tied together by
 * position, so a column added to one must be matched in the others. The office name and order id
 * sit in zero-width columns, where callers can still read them.
 */
#include "repair/visits/visit_list.h"

#include "app/conversions.h"
#include "app/list_fill.h"
#include "db/date_range.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "repair/report_source_rule.h"
#include "repair/worker_names.h"

namespace repair {

namespace {

// Fields are read by index, so their order here is fixed. The inner join drops an order whose
// office code has no match.
const QString kSelect = QStringLiteral(
    "SELECT PG派工单.ID, PG派工单.编号, PG派工单.报修来源, PG派工单.报修方式, PG派工单.报修人, PG派工单.地址,"
    " PG派工单.联系电话, PG派工单.报修时间, PG派工单.报修内容, PG派工单.报修部位, PG派工单.维修项目,"
    " PG派工单.维修等级, PG派工单.接待人, PG派工单.预约时间, PG派工单.派工日期, PG派工单.维修人,"
    " PG派工单.维修开始时间, PG派工单.维修结束时间, PG派工单.销单日期, PG派工单.跟随单编号, 设置管理处.Gyd_name"
    " FROM PG派工单 INNER JOIN 设置管理处 ON PG派工单.管理处 = 设置管理处.GYD_DH");

// Each bar starts a new column; ^ centres and < aligns left. The two empty sections at the end are
// the office and id columns.
const QString kFormat = QStringLiteral(
    "^序     |<任务单编号  |<报修来源及方式 |<报修人                    |<报修地址                           |<联系电话"
    "      |<报修时间              |<报修内容                  |<报修部位  |<报修部位类别|<维修等级 |<接待人     |<预约时间"
    "              |<派工日期  |<维修人     |<到达时间              |<完成时间              |<销单日期  |<跟随单        ||");

}  // namespace

// The end of the period is exclusive, so times during the last day still count. A null visited
// flag is treated as not visited.
db::Statement VisitListQuery(const VisitListFilter& f) {
    const QDate today = platform::Clock::today();
    const db::DateRange days = f.today ? db::daysRange(today, today) : db::daysRange(f.from, f.to);
    db::Statement s;
    s.sql = kSelect + QStringLiteral(" WHERE PG派工单.管理处 IN (") + db::Placeholders(f.offices.size()) +
            QStringLiteral(
                ") AND PG派工单.销单日期 >= ? AND PG派工单.销单日期 < ?"
                " AND PG派工单.派工日期 IS NOT NULL AND PG派工单.是否销单 = 1"
                " AND (PG派工单.是否回访 = 0 OR PG派工单.是否回访 IS NULL)"
                " ORDER BY PG派工单.编号");
    // Arguments follow the placeholders: three offices give five values, the codes first and then
    // the two bounds.
    s.args = db::ValuesOf(f.offices);
    s.args << days.from << days.until;
    return s;
}

void SetVisitListHeader(platform::FlexGrid& grid) {
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    // The format creates the columns, so it must come before the alignment and width calls.
    grid.setFormatString(kFormat);
    grid.setRow(0);
    for (int c = 0; c < grid.cols(); ++c)
        grid.setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
    grid.setColWidth(kVisitColOffice, 0);
    grid.setColWidth(kVisitColId, 0);
    grid.setSelectionMode(platform::FlexGrid::SelMode::ByRow);
    grid.setToolTip(QStringLiteral("双击查看详细"));
}

db::Status FillVisitList(platform::FlexGrid& grid, const VisitListFilter& filter) {
    if (grid.cols() != kVisitListCols)
        SetVisitListHeader(grid);
    // Emptied before the office check, so an empty scope leaves no old rows behind.
    grid.setRows(1);
    if (filter.offices.isEmpty())
        return {};
    // Names only show: a failed staff read leaves the worker column empty.
    const db::Result<StaffNames> staff = StaffNames::Read();
    const auto writeRow = [&staff](platform::FlexGrid& g, int row, const db::Rows& r) {
        // Fields 2 and 3 share one column, so later fields sit one place to the left: field 4 goes
        // to column 3. Field 0, the id, goes last.
        g.setRowTexts(row, {app::RowNumber(row),
                            r.text(1),
                            SourceAndMannerText(r.value(2), r.value(3)),
                            r.text(4),
                            r.text(5),
                            r.text(6),
                            app::MinuteTimeText(r.value(7)),
                            r.text(8),
                            r.text(9),
                            r.text(10),
                            r.text(11),
                            r.text(12),
                            app::MinuteTimeText(r.value(13)),
                            app::DateText(r.value(14)) + QLatin1Char(' '),
                            r.isNull(15) || !staff ? QString() : staff->NamesOf(r.text(15)),
                            app::MinuteTimeText(r.value(16)),
                            app::MinuteTimeText(r.value(17)),
                            app::DateText(r.value(18)),
                            r.text(19),
                            r.text(20),
                            r.text(0)});
        // A report of several lines shows them all.
        const int lines = int(r.text(8).count(QLatin1Char('\n'))) + 1;
        // Two line breaks in the report make three lines; a single line passes -1 instead of a
        // measured height.
        g.setRowHeight(row, lines > 1 ? g.heightForLines(lines) : -1);
        return true;
    };
    const db::Result<int> filled = app::FillGridRows(
        grid, VisitListQuery(filter), writeRow,
        app::ListFill{.widenFrom = 0, .widenTo = kVisitListCols - 1, .currentOnLast = true});
    if (!filled)
        return filled.error();
    return {};
}

// Starts below the header and returns the first exact match, or -1.
int FindVisitRow(const platform::FlexGrid& grid, const QString& number) {
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        if (grid.textMatrix(r, kVisitColNumber) == number)
            return r;
    return -1;
}

// With a single order left, the grid is cut back to its header. Otherwise the rows are renumbered:
// after row 2 of 3 goes, the old row 3 shows 2.
void RemoveListRow(platform::FlexGrid& grid, int row) {
    if (grid.rows() < 3) {
        grid.setRows(1);
        return;
    }
    grid.removeItem(row);
    for (int r = 1; r < grid.rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
}

}  // namespace repair
