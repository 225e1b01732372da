/*
 * Turns a filter into one SQL statement and the rows it returns into grid rows with texts, a state
 * dot and a colour. FillCentreGrid drives it: it empties the grid, reads the staff names, runs the
 * statement from CentreListQuery and passes the rows to a RowWriter, which sets the widths at the
 * end. The select list, the caption string, the texts in write and the CentreListColumn enum are
 * tied together by position alone, so a new column has to go into all four at the same place.
 */
#include "repair/centre_dispatch/centre_list.h"

#include "app/conversions.h"
#include "app/list_fill.h"
#include "db/date_range.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "repair/order_filters.h"
#include "repair/orders/list_sizes.h"
#include "repair/orders/order_states.h"
#include "repair/report_source_rule.h"
#include "repair/worker_names.h"

namespace repair {

namespace {

// The columns the list reads, in this order (see writeRow).
const QString kSelect = QStringLiteral(
    "SELECT PG派工单.ID, PG派工单.编号, PG派工单.报修来源, PG派工单.报修方式, PG派工单.报修人, PG派工单.地址,"
    " PG派工单.联系电话, PG派工单.报修时间, PG派工单.报修内容, PG派工单.报修部位, PG派工单.维修项目,"
    " PG派工单.维修等级, PG派工单.预约时段, PG派工单.预约时间, PG派工单.接待人, PG派工单.派工日期,"
    " PG派工单.维修完成, PG派工单.销单日期, PG派工单.撤消时间, PG派工单.派工人, PG派工单.维修人,"
    " PG派工单.管理处, PG派工单.打印任务单"
    " FROM PG派工单 INNER JOIN 设置管理处 ON PG派工单.管理处 = 设置管理处.GYD_DH");

// Each caption padded with the blanks that give its column its first width.
const QString kFormat = QStringLiteral(
    "<序   |<状态|<任务单编号|<报修来源及方式 |<报修人   |<地址                                |<联系电话          "
    "|<报修时间        |<报修内容                                             |<报修部位   |<报修部位类别"
    "|<维修等级|<预约时段|<预约时间        |<接待    |<派工时间        |<完成|<销单时间          "
    "|<作废时间          |<派工人            |<维修人            ||");

const QColor kPrinted = kPrintedColour;  // &HC000C0

// Writes rows and notes the sizes their texts need; a content of several
// lines grows its row.
class RowWriter {
public:
    explicit RowWriter(platform::FlexGrid& grid) : grid_(grid), sizes_(grid, kCentreOffice - 1, kCentreContent) {
        grid.setRowColourColumns(1, kCentreListCols - 1);  // the state column shows a row's colour too
    }

    void write(int row, const db::Rows& r, const StaffNames& staff) {
        const QString workers = r.text(20);
        // The position in this list is the grid column, while the numbers count the select list
        // from 0. Source (2) and manner (3) share column 3, so from column 4 to 21 both counts
        // agree; the ID, read as 0, goes last into column 22. The printed flag (22) gets no column
        // and shows as the row's colour.
        const QStringList texts{QString::number(row),
                                QString(),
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
                                r.text(14),
                                app::MinuteTimeText(r.value(15)),
                                r.toBool(16) ? QStringLiteral("是") : QStringLiteral("否"),
                                app::MinuteTimeText(r.value(17)),
                                app::MinuteTimeText(r.value(18)),
                                r.text(19),
                                staff.NamesOf(workers),
                                r.text(21),
                                QString::number(r.toInt(0))};
        grid_.setRowTexts(row, texts);
        grid_.setCellPicture(row, kCentreState, DotPicture(DotFor(texts[kCentreDispatched], texts[kCentreClosed])));
        grid_.setRowForeColor(row, r.toBool(22) ? kPrinted : QColor());
        sizes_.note(row, texts);
    }

    // The key columns are set to 0 after the sizes are applied, so that they end up hidden
    // whatever the sizing did.
    void applyWidths() {
        sizes_.apply();
        grid_.setColWidth(kCentreOffice, 0);
        grid_.setColWidth(kCentreId, 0);
    }

private:
    platform::FlexGrid& grid_;
    ListSizes sizes_;
};

}  // namespace

db::Statement CentreListQuery(const CentreListFilter& f) {
    // The conditions below start with AND, so the statement returned here must already end inside
    // its WHERE clause.
    db::Statement s = OrdersOfOffices(kSelect, f.offices);
    s.sql += QStringLiteral(" AND PG派工单.提交上级派工日期 IS NOT NULL AND PG派工单.上级派工 = 1");
    // Without a lower bound, f.from and f.to play no part in this branch. The upper bound is
    // exclusive in both branches.
    if (f.untilToday) {
        s.sql += QStringLiteral(" AND PG派工单.报修时间 < ?");
        s.args << db::dayRange(platform::Clock::today()).until;
    } else {
        const db::DateRange days = db::daysRange(f.from, f.to);
        s.sql += QStringLiteral(" AND PG派工单.报修时间 >= ? AND PG派工单.报修时间 < ?");
        s.args << days.from << days.until;
    }
    // The two boxes of a group widen it (or); the groups narrow the list (and).
    const struct {
        bool first;
        const char* firstText;
        bool second;
        const char* secondText;
    } groups[] = {
        {f.Check3, "派工日期 is not Null", f.Check6, "派工日期 is Null"},
        {f.Check4, "是否销单=1", f.Check8, "是否销单=0"},
        {f.Check5, "(撤消时间 is not Null Or 联系单处理结果=N'作废')", f.Check9,
         "((撤消时间 is null and 联系单处理结果 is null) or (撤消时间 is null and 联系单处理结果 <> N'作废'))"},
    };
    // With the filter's defaults (Check6 and Check9 on) the first group adds " And (派工日期 is
    // Null)", the second adds nothing and so sets no limit, and the third keeps orders that are
    // not void. Ticking both boxes of the second group still leaves out rows where 是否销单 is NULL.
    for (const auto& g : groups) {
        QStringList on;
        if (g.first)
            on << QString::fromUtf8(g.firstText);
        if (g.second)
            on << QString::fromUtf8(g.secondText);
        if (!on.isEmpty())
            s.sql += QStringLiteral(" And (") + on.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    }
    s.sql += QStringLiteral(" ORDER BY PG派工单.编号 desc, PG派工单.报修时间 desc");
    return s;
}

void SetUpCentreGrid(platform::FlexGrid& grid) {
    grid.setFormatString(kFormat);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    grid.setRows(1);
    for (int c = 0; c < kCentreListCols; ++c)
        grid.setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
    grid.setColAlignment(kCentreState, platform::FlexGrid::CellAlign::Centre);
    grid.setColWidth(kCentreOffice, 0);
    grid.setColWidth(kCentreId, 0);
}

db::Status FillCentreGrid(platform::FlexGrid& grid, const CentreListFilter& filter) {
    if (grid.cols() != kCentreListCols)
        SetUpCentreGrid(grid);
    grid.setRows(1);
    // The rows are already cleared here, and CentreListQuery needs at least one office.
    if (filter.offices.isEmpty())
        return {};
    const db::Result<StaffNames> staff = StaffNames::Read();
    if (!staff)
        return staff.error();
    RowWriter writer(grid);
    const db::Result<int> rows = app::FillGridRows(grid, CentreListQuery(filter),
                                                   [&](platform::FlexGrid&, int row, const db::Rows& r) {
                                                       writer.write(row, r, *staff);
                                                       return true;
                                                   });
    // Runs before the error check, so that rows written before a failed read get their widths too.
    writer.applyWidths();
    if (!rows)
        return rows.error();
    return {};
}

}  // namespace repair
