/*
 * Reads task orders from the database and writes them into the order grid. One select text,
 * kSelect, serves both the whole list and the reread of a single order, and ReadListRecord turns
 * either kind of row into an OrderListRecord. RowWriter then makes the cell texts, colours and dot
 * from that record, so a row rewritten after a save follows the same rules as a filled one. The
 * select list, the reading order, the row's texts, the header format and the column enum are tied
 * by position and must change together.
 */
#include "repair/orders/order_list.h"

#include <QFontMetricsF>
#include <QHash>
#include <QtMath>
#include <vector>

#include "app/conversions.h"
#include "app/list_fill.h"
#include "platform/flex_grid.h"
#include "repair/order_filters.h"
#include "repair/orders/list_sizes.h"
#include "repair/orders/order_states.h"
#include "repair/report_source_rule.h"
#include "repair/worker_names.h"

namespace repair {

namespace {

// The columns the list reads, in this order (see ReadListRecord).
const QString kSelect = QStringLiteral(
    "SELECT PG派工单.ID, PG派工单.编号, PG派工单.报修人, PG派工单.地址, PG派工单.联系电话, PG派工单.报修来源,"
    " PG派工单.报修部位, PG派工单.报修时间, PG派工单.报修内容, PG派工单.预约时间, PG派工单.派工日期,"
    " PG派工单.销单日期, PG派工单.维修人, PG派工单.回访时间, PG派工单.确认时间, PG派工单.维修完成,"
    " PG派工单.接待人, PG派工单.管理处, PG派工单.派工人, PG派工单.撤消时间, PG派工单.维修单位, PG派工单.设备ID,"
    " PG派工单.设备名称, PG派工单.保修, PG派工单.ZH_ID, PG派工单.费用自理, PG派工单.提交上级派工日期,"
    " PG派工单.上级派工, PG派工单.原任务单编号, PG派工单.报修人指定维修人, PG派工单.打印任务单, PG派工单.维修情况,"
    " PG派工单.微信名, FWXZK.fwxz_xz, PG派工单.维修等级, PG派工单.报修方式, PG派工单.预约时段, PG派工单.维修项目,"
    " PG派工单.联系单编号, PG派工单.联系单处理日期, PG派工单.联系单处理结果, PG派工单.报修类别编号,"
    " PG报修类别设置.类别名称, 设置管理处.Gyd_name"
    " FROM PG派工单"
    " INNER JOIN 设置管理处 ON PG派工单.管理处 = 设置管理处.GYD_DH"
    " LEFT JOIN PG报修类别设置 ON PG派工单.报修类别编号 = PG报修类别设置.类别编号"
    " LEFT JOIN 室表 ON PG派工单.室ID = 室表.S_ID"
    " LEFT JOIN FWXZK ON 室表.房屋性质 = FWXZK.fwxz_dh");

// A template because FillGrid1 passes the rows of a running query and ReadOrderRow a single
// record. Fields are taken by position, so a column put into kSelect needs its line at the same
// place here, or all the later fields shift by one.
template <class Row>
OrderListRecord ReadListRecord(const Row& r) {
    OrderListRecord o;
    int i = 0;
    o.id = r.toInt(i++);
    o.编号 = r.text(i++);
    o.报修人 = r.text(i++);
    o.地址 = r.text(i++);
    o.联系电话 = r.text(i++);
    // Kept as a value, not a text, as are 维修情况, 报修方式 and 类别名称: for these the list tells Null from
    // an empty text.
    o.报修来源 = r.value(i++);
    o.报修部位 = r.text(i++);
    o.报修时间 = app::MinuteTimeText(r.value(i++));
    o.报修内容 = r.text(i++);
    o.预约时间 = app::MinuteTimeText(r.value(i++));
    o.派工日期 = app::MinuteTimeText(r.value(i++));
    o.销单日期 = app::MinuteTimeText(r.value(i++));
    o.维修人 = r.text(i++);
    o.回访时间 = app::MinuteTimeText(r.value(i++));
    o.确认时间 = app::MinuteTimeText(r.value(i++));
    o.维修完成 = r.toBool(i++);
    o.接待人 = r.text(i++);
    o.管理处 = r.text(i++);
    o.派工人 = r.text(i++);
    o.撤消时间 = app::MinuteTimeText(r.value(i++));
    o.维修单位 = r.text(i++);
    o.设备ID = r.text(i++);
    o.设备名称 = r.text(i++);
    o.保修 = r.toBool(i++);
    o.ZH_ID = r.text(i++);
    o.费用自理 = r.toBool(i++);
    o.提交上级派工日期 = app::MinuteTimeText(r.value(i++));
    o.上级派工 = r.toBool(i++);
    o.原任务单编号 = r.text(i++);
    o.报修人指定维修人 = r.toBool(i++);
    o.打印任务单 = r.toBool(i++);
    o.维修情况 = r.value(i++);
    o.微信名 = r.text(i++);
    o.fwxz_xz = r.text(i++);
    o.维修等级 = r.text(i++);
    o.报修方式 = r.value(i++);
    o.预约时段 = r.text(i++);
    o.维修项目 = r.text(i++);
    o.联系单编号 = r.text(i++);
    o.联系单处理日期 = app::MinuteTimeText(r.value(i++));
    o.联系单处理结果 = r.text(i++);
    o.报修类别编号 = r.text(i++);
    o.类别名称 = r.value(i++);
    o.gyd_name = r.text(i++);
    return o;
}

QString YesNo(bool b) { return b ? QStringLiteral("是") : QStringLiteral("否"); }

// The shown columns only grow to their widest text plus 90 twips; a report
// (9) of several lines grows its row too, and the hidden columns stay at 0.
constexpr int kLastGrowing = kColFirstHidden - 1;

// Writes the rows and notes the sizes their texts need.
class RowWriter {
public:
    explicit RowWriter(platform::FlexGrid& grid) : grid_(grid), sizes_(grid, kLastGrowing, kColReport) {
        grid.setRowColourColumns(1, kOrderListCols - 1);  // the dot column shows a row's colour too
    }

    // Fills the whole of `row`, which must already exist in the grid. Widths are not set here;
    // they wait for applyWidths.
    void write(int row, const OrderListRecord& o, const QString& names) {
        const QString dispatched = DispatchText(o.上级派工, o.派工日期, o.提交上级派工日期);
        // Times are tested as texts, since Null arrives as empty. A sheet number without a
        // handling date is an open sheet, and one with a date is a decided sheet; with no sheet
        // number both flags are false and only 维修完成 decides the text.
        const DoneState done = DoneText(
            !o.撤消时间.isEmpty(), o.联系单处理结果, !o.联系单编号.isEmpty() && o.联系单处理日期.isEmpty(),
            !o.联系单编号.isEmpty() && !o.联系单处理日期.isEmpty(), o.维修完成, o.打印任务单);
        // A report "灯坏" with the finding "已换" shows as "灯坏【维修情况:已换】". The test is for Null, so an
        // empty but present finding still adds the brackets.
        QString report = o.报修内容;
        if (!o.维修情况.isNull())
            report += QStringLiteral("【维修情况:") + o.维修情况.toString() + QStringLiteral("】");
        // The category table is left joined, so a code without an entry there has a Null name and
        // is shown alone; otherwise the cell holds the code, a blank and the name.
        QString category = o.报修类别编号;
        if (!o.类别名称.isNull())
            category += QLatin1Char(' ') + o.类别名称.toString();
        // One text for each column, 37 in all, in the order of OrderListColumn. For example report
        // is the tenth entry and so lands in kColReport (9), and the ID comes last in kColId (36).
        // The hidden cells carry values that are looked up by column number, so an entry may not
        // be dropped or moved alone.
        const QStringList texts{QString::number(row),
                                QString(),
                                o.编号,
                                SourceAndMannerText(o.报修来源, o.报修方式),
                                o.维修等级,
                                o.报修人,
                                o.地址,
                                o.联系电话,
                                o.报修时间,
                                report,
                                o.报修部位,
                                o.维修项目,
                                o.预约时间,
                                o.预约时段,
                                o.接待人,
                                dispatched,
                                done.text,
                                o.销单日期,
                                o.回访时间,
                                o.确认时间,
                                o.派工人,
                                o.维修人.isEmpty() ? QString() : names,
                                o.设备名称,
                                o.维修单位,
                                YesNo(o.保修),
                                YesNo(o.费用自理),
                                o.管理处,
                                o.设备ID,
                                o.ZH_ID,
                                o.上级派工 ? QStringLiteral("1") : QStringLiteral("0"),
                                o.微信名,
                                o.联系单处理结果,
                                category,
                                o.fwxz_xz,
                                o.原任务单编号,
                                o.联系单编号,
                                QString::number(o.id)};
        grid_.setRowTexts(row, texts);
        // The row data carries 报修人指定维修人 as 1 or 0, which has no column of its own.
        grid_.setRowData(row, o.报修人指定维修人 ? 1 : 0);
        // The colour is invalid for an order in no special state, which leaves the row in the
        // grid's own colour.
        grid_.setRowForeColor(row, done.colour);
        if (recolour_) {
            // A row written again loses what was set on its cells.
            for (int c = 1; c < kOrderListCols; ++c) {
                grid_.setCellForeColor(row, c, QColor());
                grid_.setCellFontBold(row, c, false);
            }
        }
        // The dot is chosen from the dispatch text made above, not from the raw date: an order at
        // the centre has no date but a text that says so.
        grid_.setCellPicture(row, kColDot, DotPicture(DotFor(dispatched, o.销单日期)));
        // Only notes what the texts need, so that a fill can set the widths once after its last
        // row.
        sizes_.note(row, texts, recolour_);
    }

    // A rewritten row loses the colour it had.
    void setRecolour(bool on) { recolour_ = on; }

    // The grown widths, and the hidden columns kept at 0.
    void applyWidths() {
        // The grown widths go first and the zeros after them, so columns 25 to 36 end hidden
        // whatever the texts in them.
        sizes_.apply();
        for (int c = kColFirstHidden; c < kOrderListCols; ++c)
            grid_.setColWidth(c, 0);
    }

private:
    platform::FlexGrid& grid_;
    ListSizes sizes_;
    bool recolour_ = false;
};

// 25 captions for the shown columns, then 12 empty ones for the hidden columns 25 to 36: 37 in
// all, which must stay equal to kOrderListCols.
const QString kFormat = QStringLiteral(
    "<序 |<状态|<任务单编号|<报修来源及方式|<维修等级|<报修人   |<地址                          |<联系电话          "
    "|<报修时间        |<报修内容                                             |<报修部位   |<报修部位类别 "
    "|<预约时间        |<预约时段|<接待    |<派工时间        |<完成|<销单时间          |<回访时间          "
    "|<确认时间          |<派工人|<维修人              |<设备名称|维修单位|<保修||||||||||||");

}  // namespace

// The offices come first, then the report days, then the status boxes. The placeholders and the
// arguments are appended in step, because they are matched by order.
db::Statement OrderListQuery(const OrderListFilter& f) {
    db::Statement s = OrdersOfOffices(kSelect, f.offices);
    const db::DateRange days = ReportDays(f.lastThreeDays, f.from, f.to);
    // Continues the WHERE clause begun by OrdersOfOffices. Without one, this AND would only extend
    // the last left join and filter no orders. The upper bound is exclusive, so a report exactly
    // at `until` is left out.
    s.sql += QStringLiteral(" AND PG派工单.报修时间 >= ? AND PG派工单.报修时间 < ?");
    s.args << days.from << days.until;
    // Boxes of one group widen the list (or), the groups narrow it (and).
    struct Box {
        bool on;
        const char* condition;
    };
    // The conditions name columns without their table, so a joined table with a column of the same
    // name would make them ambiguous. Null is spelled out where it matters: in SQL, Null <> N'作废'
    // is not true, so Check11 asks for a Null result separately. Check2 and Check11 together cover
    // every order, but Check3 and Check12 do not: an unclosed order with a 撤消时间 falls under
    // neither.
    const std::vector<std::vector<Box>> groups{
        {{f.Check1, "派工日期 is not Null"}, {f.Check10, "派工日期 is Null"}},
        {{f.Check2, "(撤消时间 is not Null Or 联系单处理结果=N'作废')"},
         {f.Check11,
          "((撤消时间 is null and 联系单处理结果 is null) or (撤消时间 is null and 联系单处理结果 <> N'作废'))"}},
        {{f.Check3, "是否销单=1"}, {f.Check12, "((是否销单=0 Or 是否销单 Is Null) And 撤消时间 Is Null)"}},
        {{f.Check8, "原任务单编号 is not Null"}},
        {{f.Check9, "上级派工=1"}},
        {{f.Check14, "维修情况 like N'%报修人取消%'"}},
        {{f.Check15, "维修情况 like N'%转注销%'"}},
        {{f.Check16, "维修情况 like N'%转计划%'"}},
    };
    // A group without a ticked box adds nothing and so does not narrow the list. With the default
    // boxes, Check10 and Check11, two conditions are added: 派工日期 is Null, and the one for orders
    // not voided.
    for (const auto& group : groups) {
        QStringList on;
        for (const Box& box : group)
            if (box.on)
                on << QString::fromUtf8(box.condition);
        // The brackets are needed because And binds tighter than Or; without them the second box
        // of a group would escape the office and day limits.
        if (!on.isEmpty())
            s.sql += QStringLiteral(" And (") + on.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    }
    s.sql += QStringLiteral(" ORDER BY PG派工单.编号 desc, PG派工单.报修时间 desc");
    return s;
}

// A failed read is an error, a missing row an empty optional. An order whose 管理处 has no entry in
// 设置管理处 also counts as missing, because that table is inner joined.
db::Result<std::optional<OrderListRecord>> ReadOrderRow(qint64 id) {
    const db::Result<db::Record> row = db::firstRow(kSelect + QStringLiteral(" WHERE PG派工单.ID = ?"), {id});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<OrderListRecord>();
    return std::optional<OrderListRecord>(ReadListRecord(*row));
}

void SetUpOrderGrid(platform::FlexGrid& grid) {
    grid.setFormatString(kFormat);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    grid.setRows(1);
    for (int c = 0; c <= kColOffice; ++c)
        grid.setFixedAlignment(c, platform::FlexGrid::CellAlign::Centre);
    // Comes after the format string, which also describes these columns.
    for (int c = kColFirstHidden; c < kOrderListCols; ++c)
        grid.setColWidth(c, 0);
    grid.setToolTip(QStringLiteral("双击查看详细"));
}

void WriteOrderRow(platform::FlexGrid& grid, int row, const OrderListRecord& record, const QString& workerNames) {
    RowWriter writer(grid);
    // The row may have been written before, so the colours and bold type set on its single cells
    // are cleared first.
    writer.setRecolour(true);
    writer.write(row, record, workerNames);
    writer.applyWidths();
}

// The list is emptied before anything can fail, so the early returns leave just the header row.
// The staff are read once before the orders, and each row's names are then looked up in that one
// read.
db::Status FillGrid1(platform::FlexGrid& grid, const OrderListFilter& filter) {
    if (grid.cols() != kOrderListCols)
        SetUpOrderGrid(grid);
    grid.setRows(1);
    if (filter.offices.isEmpty())
        return {};
    const db::Result<StaffNames> staff = StaffNames::Read();
    if (!staff)
        return staff.error();
    // One writer for the whole fill, so that it gathers the needs of all the rows before the
    // widths are applied.
    RowWriter writer(grid);
    const db::Result<int> rows = app::FillGridRows(grid, OrderListQuery(filter),
                                                   [&](platform::FlexGrid&, int row, const db::Rows& r) {
                                                       const OrderListRecord o = ReadListRecord(r);
                                                       writer.write(row, o, staff->NamesOf(o.维修人));
                                                       return true;
                                                   });
    writer.applyWidths();
    // A query can fail after some rows were written; these are removed so that a partial list is
    // not taken for the whole.
    if (!rows) {
        grid.setRows(1);
        return rows.error();
    }
    // Selects row 1 from column 0 to the last column. An empty list has no row 1, hence the test.
    if (*rows > 0) {
        grid.setRow(1);
        grid.setCol(0);
        grid.setRowSel(1);
        grid.setColSel(kOrderListCols - 1);
    }
    return {};
}

// Starts below the header, so a caption cannot match. The comparison is exact, with case and
// blanks counting.
int FindOrderRow(const platform::FlexGrid& grid, const QString& number) {
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        if (grid.textMatrix(r, kColNumber) == number)
            return r;
    return -1;
}

db::Result<QString> ContactSheetFirstPrint(const QString& sheetNo) {
    const db::Result<db::Record> first = db::firstRow(
        QStringLiteral("SELECT Min(打印日期) AS Prt日期, 姓名 FROM PG工作联系单打印记录 WHERE 联系单号 = ?"
                       " GROUP BY 姓名"),
        {sheetNo});
    if (!first)
        return first.error();
    // The statement groups by name, so a sheet without print records gives no row here, where a
    // bare Min would give one row holding Null.
    if (first->empty())
        return QString();
    return first->text(1) + QLatin1Char(' ') + app::MinuteTimeText(first->value(0));
}

}  // namespace repair
