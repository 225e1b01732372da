#pragma once
// The statements and row writers of the two query lists: the orders of an
// area's offices (frm报修统计New) and of one department (frm报修统计).
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "repair/query_lists/listed_orders.h"
#include "repair/query_lists/order_list_rules.h"

namespace repair {

// The columns as the windows design them (headers padded to their widths).
QString OfficeListFormat();
QString DepartmentListFormat();

// The fill of the office list over `offices` (not empty), judged at `now`
// against `minutes`; the caller gives the font.
OrderListFill OfficeOrdersFill(const QStringList& offices, const OrderListFilters& filters, const QDateTime& now,
                               double minutes);
// The fill of the department list.
OrderListFill DepartmentOrdersFill(const QString& department, const OrderListFilters& filters, const QDateTime& now,
                                   double minutes);

}  // namespace repair
