// QueryDepartmentOrders: the orders of the chosen department.
#include <QApplication>
#include <QColor>
#include <QPalette>

#include "app/conversions.h"
#include "app/date_time_text.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"
#include "repair/query_lists/department_orders_window.h"
#include "repair/query_lists/listed_orders.h"
#include "repair/query_lists/order_list_fills.h"

namespace repair {

namespace {

// One title per column, split at |, in the order of Columns() below; the three empty ones at the
// end belong to the hidden office, dispatcher and ID. Titles, Columns() and kDepartmentListColumns
// (25) must change together, or texts land under the wrong title.
const QString kFormat = QStringLiteral(
    "<序|<部门                      |任务单编号|<报修来源及方式 |<报修人   |<地址                       "
    "|<联系电话          |<报修时间            |<报修内容                |<报修部位   |<预约时间              "
    "|<接待    |<派工时间         |<到达时间                |<及时情况|<修理过程|<销单时间           "
    "|<回访时间          |<维修评价               |<服务质量|<完成情况|<未完成原因|||");

// The columns in their order: the office, the dispatcher and the ID last, hidden.
ShownColumns Columns() {
    using enum Shown;
    // Content has to stay the ninth entry: it gets column 8, which OrderListFill takes as its
    // content column by default. Item, Grade and Slot are not listed here, so what make() writes
    // for them is dropped.
    return {Serial,    Unit,        Number,       Source,     Reporter, Address,    Phone,    Reported, Content,
            Location,  Appointment, Receptionist, Dispatched, Arrived,  Timeliness, Progress, Closed,   Visited,
            Appraisal, Quality,     Completion,   Remarks,    Office,   Dispatcher, OrderId};
}

// Completion shows only once the worker arrived.
void ShowCompletion(const ListedOrder& o, ShownTexts& t) {
    // make() has emptied this text already, so the cell stays blank without an arrival.
    if (!o.isNull(Col::Arrived))
        t[Shown::Completion] = o.completionText();
}

// Every cell of the row from `first` on: bold or not, in `colour`.
void Paint(platform::FlexGrid& g, int row, int first, bool bold, const QColor& colour) {
    for (int c = first; c < kDepartmentListColumns; ++c) {
        g.setCellFontBold(row, c, bold);
        g.setCellForeColor(row, c, colour);
    }
}

}  // namespace

QString DepartmentListFormat() { return kFormat; }

// Builds all that FillOrderList needs except the font, without touching a grid. Each statement is
// put together in a fixed order: the WHERE with the department, then the filters, then ORDER BY,
// because no condition may follow the sorting.
OrderListFill DepartmentOrdersFill(const QString& department, const OrderListFilters& filters, const QDateTime& now,
                                   double minutes) {
    const QString unit = QStringLiteral("职能部门New.职能部门编号");
    const QString unitName = QStringLiteral("职能部门New.职能部门名称");
    OrderListFill fill;
    // The inner join drops orders whose department code has no row in 职能部门New.
    fill.orders = {
        QStringLiteral("SELECT DISTINCT ") + ListedOrderColumns(QStringLiteral("PG派工单"), unit, unitName) +
            QStringLiteral(" FROM PG派工单 INNER JOIN 职能部门New ON 职能部门New.职能部门编号 = PG派工单.部门编号"
                           " WHERE PG派工单.部门编号 = ?"),
        {department}};
    AppendOrderFilters(fill.orders, filters);
    // The ID must lead the sorting: FillOrderList recognises a repeated order only by comparing it
    // with the record just before.
    fill.orders.sql += QStringLiteral(" ORDER BY PG派工单.ID, PG派工单.部门编号, PG派工单.编号");
    // F is the follow-up, PG派工单 the order that names it in 跟随单编号. The additional PG派工单.ID comes
    // right after the listed columns, at index Col::Count, where FillOrderList looks for the order
    // to place the follow-up under.
    if (filters.followUpsOnly) {
        // Follow-ups of any department and date.
        db::Statement f{
            QStringLiteral("SELECT DISTINCT ") + ListedOrderColumns(QStringLiteral("F"), unit, unitName) +
                QStringLiteral(", PG派工单.ID FROM PG派工单 INNER JOIN PG派工单 F ON F.编号 = PG派工单.跟随单编号"
                               " INNER JOIN 职能部门New ON 职能部门New.职能部门编号 = F.部门编号"
                               " WHERE PG派工单.部门编号 = ?"),
            {department}};
        AppendOrderFilters(f, filters);
        f.sql += QStringLiteral(" ORDER BY PG派工单.ID, F.ID");
        fill.followUps = f;
    }
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    fill.columns = Columns();
    fill.now = WallTimeOf(now).value_or(0);
    fill.minutes = minutes;
    // Runs after make() and before the texts go into the grid, so changes to `t` still show. The
    // colour is captured by value because the writer outlives this function. A voided order in row
    // 5 gets the serial ×5 and loses its hidden office and dispatcher.
    fill.writeOrder = [buttonFace](platform::FlexGrid& g, int row, const ListedOrder& o, ShownTexts& t) {
        ShowCompletion(o, t);
        if (o.voided()) {
            t[Shown::Serial] = QChar(0x00D7) + t[Shown::Serial];
            t[Shown::Office] = QString();
            t[Shown::Dispatcher] = QString();
        }
        // Starts at column 1, so the serial cell keeps its own look.
        if (o.voided())
            Paint(g, row, 1, false, buttonFace);
    };
    // Replaces two of make()'s defaults: a missing dispatch shows blank instead of 未派工, a missing
    // visit result 无 instead of 未回访.
    fill.writeFollowUp = [](platform::FlexGrid& g, int row, const ListedOrder& o, const ListedOrder&, ShownTexts& t) {
        ShowCompletion(o, t);
        if (o.isNull(Col::Dispatched))
            t[Shown::Dispatched] = QString();
        if (o.isNull(Col::VisitResult))
            t[Shown::Quality] = QStringLiteral("无");
        // Not dispatched yet: the whole row bold red.
        if (o.isNull(Col::Dispatched))
            Paint(g, row, 0, true, QColor(255, 0, 0));
    };
    return fill;
}

void frm报修统计::QueryDepartmentOrders() {
    const QString department = ChosenNodeCode();
    if (department.isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请选择项目"));
        return;
    }
    const std::optional<OrderListFilters> filters = ReadFilters(
        {QStringLiteral("请选择报修性质！"), platform::programFileTitle(), false});
    if (!filters)
        return;
    platform::WaitCursor wait;
    OrderListFill fill = DepartmentOrdersFill(department, *filters, platform::Clock::now(), AllowedMinutesShown());
    // The builder knows no window, so the font that measures 报修内容 is added here, before the fill.
    fill.font = font();
    const db::Result<int> listed = FillOrderList(*MSFlexGrid1, fill);
    if (!listed)
        platform::MsgBox::information(listed.error().description, platform::programFileTitle());
}

}  // namespace repair
