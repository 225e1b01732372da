#pragma once
// The closing window's open-order list (MSFlexGrid1): the dispatched orders of
// the user's offices that are neither closed nor voided, its one query, the
// 28-column row writer, the search by number, and the order a row holds.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include "db/query.h"
#include "db/result.h"

namespace platform {
class FlexGrid;
}

namespace repair {

// Columns of the list; 19 to 27 are hidden and the last holds the order's ID.
enum ClosingListColumn {
    kClosingColNo = 0,
    kClosingColNumber = 1,
    kClosingColSource = 2,
    kClosingColReporter = 3,
    kClosingColAddress = 4,
    kClosingColPhone = 5,
    kClosingColReportTime = 6,
    kClosingColContent = 7,
    kClosingColPart = 8,
    kClosingColRepairItem = 9,
    kClosingColLevel = 10,
    kClosingColSlot = 11,
    kClosingColAppointment = 12,
    kClosingColReceiver = 13,
    kClosingColDispatched = 14,
    kClosingColWorkers = 15,
    kClosingColDone = 16,
    kClosingColCategory = 17,
    kClosingColHouse = 18,
    kClosingColOffice = 19,
    kClosingColDispatcher = 20,
    kClosingColWarranty = 21,
    kClosingColAccount = 22,
    kClosingColZhId = 23,
    kClosingColCustomer = 24,
    kClosingColEquipment = 25,
    kClosingColContractor = 26,
    kClosingColId = 27,
    kClosingListCols = 28
};

// The text colour of an order that raised a work contact sheet.
inline const QColor kCoordinationColour{0, 0, 192};

struct ClosingListFilter {
    QStringList offices;  // GYD_DH of all the user's areas; none lists nothing
    bool allOpen = true;  // 所有未销单: dispatched up to today; else from..to, both days included
    QDate from;           // DTPicker1(0)
    QDate to;             // DTPicker1(1)
    // Shown for an order without 接待人, and with the number without 派工人.
    QString userName;
    QString userNo;
};

// The list statement for `filter` (offices not empty), in the text order of
// the numbers; today by platform::Clock.
db::Statement ClosingListQuery(const ClosingListFilter& filter);

// Headers, widths, alignments, the fixed row and column and the tooltip; the
// hidden columns at width 0 and the list cut to its header row.
void SetUpClosingGrid(platform::FlexGrid& grid);

// Empties the list to its header row and fills it from one list query and one
// staff read, shorter numbers first. Columns 0 to 18 widen to their longest
// text and never narrow. No office: no query, empty list. A failed read
// returns its error with the list empty (the caller shows it).
db::Status FillClosingList(platform::FlexGrid& grid, const ClosingListFilter& filter);

// The first row whose number (column 1) is exactly `number`; -1 when none.
int FindClosingRow(const platform::FlexGrid& grid, const QString& number);

// The order an opening takes from a list row and keeps for every later action.
struct ClosingOrder {
    qint64 id = 0;
    QString number;      // 编号
    QString office;      // "code name" of 管理处
    QString reportTime;  // "yyyy-MM-dd hh:mm"
    QString repairItem;  // 维修项目
    QString account;     // 材料成本对应科目
    bool designatedByReporter = false;
    QString officeCode() const;
};
ClosingOrder ClosingOrderOfRow(const platform::FlexGrid& grid, int row);

}  // namespace repair
