// QueryOfficeOrders: the orders of the offices of AreaOfficeList.
#include <QColor>

#include "app/conversions.h"
#include "app/date_time_text.h"
#include "app/prompts.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"
#include "repair/order_filters.h"
#include "repair/query_lists/listed_orders.h"
#include "repair/query_lists/office_orders_window.h"
#include "repair/query_lists/order_list_fills.h"

namespace repair {

namespace {

const QColor kVoidedText(255, 128, 128);

// Titles split at |, in the order of Columns() below: 25 shown and three empty ones for the hidden
// columns. Both must change together with kOfficeListColumns, which bounds the painting of voided
// rows.
const QString kFormat = QStringLiteral(
    "<序|<管理处                    |任务单编号|<报修来源及方式 |<报修人   |<地址                       "
    "|<联系电话          |<报修时间               |<报修内容                |<报修部位   |<维修项目          "
    "|<维修等级|<预约时段|<预约时间              |<接待    |<派工时间         |<到达时间                "
    "|<及时情况|<修理过程|<销单时间           |<回访时间          |<维修评价               |<服务质量"
    "|<完成情况|<未完成原因|||");

// The columns in their order: the office, the dispatcher and the ID last, hidden.
ShownColumns Columns() {
    using enum Shown;
    // Beyond the department list's columns this one shows Item, Grade and Slot. They stand after
    // Content, so Content keeps column 8, the default content column of OrderListFill.
    return {Serial,       Unit,       Number,     Source,     Reporter, Address,    Phone,
            Reported,     Content,    Location,   Item,       Grade,    Slot,       Appointment,
            Receptionist, Dispatched, Arrived,    Timeliness, Progress, Closed,     Visited,
            Appraisal,    Quality,    Completion, Remarks,    Office,   Dispatcher, OrderId};
}

}  // namespace

QString OfficeListFormat() { return kFormat; }

// Needs at least one office, because the follow-up statement writes them into an IN list;
// QueryOfficeOrders returns early when there is none.
OrderListFill OfficeOrdersFill(const QStringList& offices, const OrderListFilters& filters, const QDateTime& now,
                               double minutes) {
    const QString unit = QStringLiteral("设置管理处.对应部门代号");
    const QString unitName = QStringLiteral("设置管理处.Gyd_name");
    OrderListFill fill;
    // The inner join with 设置管理处 supplies the unit columns and leaves out orders whose office has
    // no row there.
    fill.orders = OrdersOfOffices(
        QStringLiteral("SELECT ") + ListedOrderColumns(QStringLiteral("PG派工单"), unit, unitName) +
            QStringLiteral(" FROM PG派工单 INNER JOIN 设置管理处 ON PG派工单.管理处 = 设置管理处.GYD_DH"),
        offices);
    AppendOrderFilters(fill.orders, filters);
    // Sorted by ID first, as FillOrderList tells a repeat only from the record directly before it.
    fill.orders.sql += QStringLiteral(" ORDER BY PG派工单.ID, PG派工单.部门编号, PG派工单.编号");
    if (filters.followUpsOnly) {
        // Follow-ups of any date, within the same offices.
        db::Statement f = OrdersOfOffices(
            QStringLiteral("SELECT ") + ListedOrderColumns(QStringLiteral("F"), unit, unitName) +
                QStringLiteral(", PG派工单.ID FROM PG派工单 INNER JOIN PG派工单 F ON F.编号 = PG派工单.跟随单编号"
                               " INNER JOIN 设置管理处 ON F.管理处 = 设置管理处.GYD_DH"),
            offices);
        AppendOrderFilters(f, filters);
        // OrdersOfOffices is given the offices once already; this second condition holds the
        // follow-up itself to them. Three offices give three more placeholders.
        f.sql += QStringLiteral(" AND F.管理处 IN (") + db::Placeholders(offices.size()) +
                 QStringLiteral(") ORDER BY PG派工单.ID, F.ID");
        // Placeholders are filled by position, so these values must be added after those of the
        // filters, just as their condition comes after.
        f.args += db::ValuesOf(offices);
        fill.followUps = f;
    }
    fill.columns = Columns();
    fill.now = WallTimeOf(now).value_or(0);
    fill.minutes = minutes;
    fill.writeOrder = [](platform::FlexGrid& g, int row, const ListedOrder& o, ShownTexts& t) {
        t[Shown::Source] = t.officeSource(o);
        // Voiding outweighs completion here, and unlike in the department list the state shows
        // even before the worker arrived.
        t[Shown::Completion] = o.voided() ? QStringLiteral("作废") : o.completionText();
        if (o.voided()) {
            t[Shown::Serial] = QChar(0x00D7) + t[Shown::Serial];
            t[Shown::Office] = QString();
            t[Shown::Dispatcher] = QString();
        }
        // Column 0 is left out, so the serial with its × keeps the normal colour.
        if (o.voided())
            for (int c = 1; c < kOfficeListColumns; ++c) {
                g.setCellFontBold(row, c, false);
                g.setCellForeColor(row, c, kVoidedText);
            }
    };
    // Works on the texts make() prepared and leaves the cells' looks alone, so a voided follow-up
    // is told only by its completion text. The closing time is written again as a minute text,
    // which replaces the 未销单 of an open one.
    fill.writeFollowUp = [](platform::FlexGrid&, int, const ListedOrder& o, const ListedOrder& main, ShownTexts& t) {
        t[Shown::Source] = t.officeSource(o);
        t[Shown::Closed] = app::MinuteTimeText(o.value(Col::Closed));
        // The quality of a follow-up shows only for an order without a contact sheet.
        t[Shown::Quality] = !main.isNull(Col::ContactSheet) ? QString()
                            : o.isNull(Col::VisitResult)    ? QStringLiteral("无")
                                                            : o.text(Col::VisitResult);
        // Before the arrival the text stays empty as make() left it, even for a voided follow-up.
        if (!o.isNull(Col::Arrived))
            t[Shown::Completion] = o.voided() ? QStringLiteral("撤消") : o.completionText();
    };
    return fill;
}

void frm报修统计New::QueryOfficeOrders() {
    if (TreeView1->selectedKey().isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请选择项目"));
        return;
    }
    const std::optional<OrderListFilters> filters = ReadFilters(
        {QStringLiteral("请选择报修来源！"), app::kPromptTitle, true});
    if (!filters)
        return;
    // No office (no area yet, a refused area, an area without offices): nothing to list.
    if (areaOfficeList_.isEmpty()) {
        // Keeps only the header row, so the orders of an earlier query do not stay on screen.
        MSFlexGrid1->setRows(1);
        return;
    }
    platform::WaitCursor wait;
    // The time is taken once, so all rows of the list are judged at the same moment.
    OrderListFill fill = OfficeOrdersFill(areaOfficeList_, *filters, platform::Clock::now(), AllowedMinutesShown());
    fill.font = font();
    const db::Result<int> listed = FillOrderList(*MSFlexGrid1, fill);
    if (!listed)
        platform::MsgBox::information(listed.error().description, platform::programFileTitle());
}

}  // namespace repair
