/*
 * Builds and fills the grid of orders awaiting confirmation for a set of offices.
 * FillConfirmationList sets the grid up when its column count differs, reads the staff names once,
 * then runs the statement and turns each record into a row of texts. The statement's field order,
 * the caption string, the row texts and the column enum depend on each other by position, so a
 * change to one has to be carried through the others.
 */
#include "repair/visits/completion_confirmation_list.h"

#include <algorithm>

#include "app/conversions.h"
#include "app/list_fill.h"
#include "platform/flex_grid.h"
#include "repair/visits/visit_rules.h"
#include "repair/worker_names.h"

namespace repair {

namespace {

// Each "|" starts a new column, 26 in all. The closing "||" yields the two columns without
// captions, 24 for the office and 25 for the order ID, which SetUpConfirmationList sets to width
// 0.
const QString kFormat = QStringLiteral(
    "<序|任务单编号|<跟随单|<报修人   |<地址                       |<联系电话          |<报修时间            |<报修内容"
    "                |<报修部位   |<预约时间              |<到达时间              |<完成时间              |<完成|<未完成原因"
    "                   |<维修人员              |<签字|<客户评价|<意见和建议                    |>人工费 |>材料费 |>合计    "
    "|<自理|<发票号码       |<跟随单编号       ||");

// writeRow reads these fields by index from 0 (ID) to 25 (Gyd_name), so a new field belongs at the
// end. The inner join leaves out orders whose office code has no row in 设置管理处.
const QString kSelect = QStringLiteral(
    "SELECT PG派工单.ID, PG派工单.编号, PG派工单.备注, PG派工单.报修人, PG派工单.地址, PG派工单.联系电话,"
    " PG派工单.报修时间, PG派工单.报修内容, PG派工单.报修部位, PG派工单.维修项目, PG派工单.预约时间,"
    " PG派工单.维修开始时间, PG派工单.维修结束时间, PG派工单.维修完成, PG派工单.未完成原因, PG派工单.维修人,"
    " PG派工单.是否签字, PG派工单.评价, PG派工单.建议, PG派工单.人工费, PG派工单.材料费, PG派工单.费用自理,"
    " PG派工单.发票号码, PG派工单.跟随单编号, PG派工单.管理处, 设置管理处.Gyd_name"
    " FROM PG派工单 INNER JOIN 设置管理处 ON PG派工单.管理处 = 设置管理处.GYD_DH");

QString Yes(bool yes) { return yes ? QStringLiteral("是") : QString(); }

}  // namespace

// The placeholders and the bound values both come from `offices`, so their numbers agree. An empty
// list would leave nothing inside IN (), which is why FillConfirmationList returns before calling
// this.
db::Statement ConfirmationListQuery(const QStringList& offices) {
    return {kSelect + QStringLiteral(" WHERE PG派工单.管理处 IN (") + db::Placeholders(offices.size()) +
                QStringLiteral(") AND PG派工单.派工日期 IS NOT NULL AND PG派工单.是否销单 = 1"
                               " AND PG派工单.是否回访 = 1 AND PG派工单.确认时间 IS NULL ORDER BY PG派工单.编号"),
            db::ValuesOf(offices)};
}

void SetUpConfirmationList(platform::FlexGrid& g) {
    g.setFormatString(kFormat);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(kConfirmColOffice, 0);
    g.setColWidth(kConfirmColId, 0);
    for (int c = 0; c < kConfirmColId; ++c)
        g.setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
    g.setRows(1);
    g.setSelectionMode(platform::FlexGrid::SelMode::ByRow);
    g.setToolTip(QStringLiteral("双击查看详细"));
}

db::Status FillConfirmationList(platform::FlexGrid& g, const QStringList& offices,
                                const std::function<void(const db::DbError&)>& staffFailed) {
    // Later fills skip the set-up, so they don't put the columns back to their starting widths.
    if (g.cols() != kConfirmListCols)
        SetUpConfirmationList(g);
    // Done before the early return, so choosing no offices leaves an empty list and counts as
    // success.
    g.setRows(1);
    if (offices.isEmpty())
        return {};
    // One read serves all rows, sparing a lookup per order. A failure does not stop the fill: it
    // is passed on if a callback was given, and the workers' column stays blank.
    const db::Result<StaffNames> staff = StaffNames::Read();
    if (!staff && staffFailed)
        staffFailed(staff.error());
    const int lineHeight = g.rowHeight(0);
    // Turns one record into one grid row. Field and column numbers drift apart because some cells
    // join two fields: column 8 takes fields 8 and 9 as "部位(项目)", and column 24 joins office code
    // and name with a space. Column 2 shows only whether 备注 is present, not its text.
    const auto writeRow = [&](platform::FlexGrid& grid, int row, const db::Rows& r) {
        const SheetAmounts amounts = ConfirmationAmounts(r.value(19), r.value(20));
        const QString office = r.isNull(24) ? QString() : r.text(24) + QLatin1Char(' ') + r.text(25);
        grid.setRowTexts(row, {app::RowNumber(row),
                               r.text(1),
                               Yes(!r.isNull(2)),
                               r.text(3),
                               r.text(4),
                               r.text(5),
                               app::MinuteTimeText(r.value(6)),
                               r.text(7),
                               r.text(8) + (r.isNull(9) ? QString() : QLatin1Char('(') + r.text(9) + QLatin1Char(')')),
                               app::MinuteTimeText(r.value(10)),
                               app::MinuteTimeText(r.value(11)),
                               app::MinuteTimeText(r.value(12)),
                               r.toBool(13) ? QStringLiteral("是") : QStringLiteral("否"),
                               r.text(14),
                               r.isNull(15) || !staff ? QString() : staff->NamesOf(r.text(15)),
                               r.toBool(16) ? QStringLiteral("有") : QString(),
                               r.text(17),
                               r.text(18),
                               amounts.labour,
                               amounts.material,
                               amounts.total,
                               Yes(r.toBool(21)),
                               r.text(22),
                               r.text(23),
                               office,
                               r.text(0)});
        // The columns widen to their texts; a text of several lines takes a caption row each.
        const qsizetype lines = std::max(r.text(7).count(QLatin1Char('\n')), r.text(18).count(QLatin1Char('\n'))) + 1;
        // Only line breaks count, and the longer of the two texts decides: two breaks in the
        // report and none in the opinion make three lines, so three header heights.
        grid.setRowHeight(row, lines > 1 ? int(lines) * lineHeight : -1);
        return true;
    };
    const db::Result<int> filled = app::FillGridRows(
        g, ConfirmationListQuery(offices), writeRow,
        app::ListFill{.widenFrom = 0, .widenTo = kConfirmListCols - 1, .currentOnLast = true});
    if (!filled)
        return filled.error();
    return {};
}

}  // namespace repair
