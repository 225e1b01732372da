#pragma once
// The repair centre's order list (MSFlexGrid1): the orders that the offices of
// one area handed to the centre, its filters, its one query and the row
// writer. Names of the workers come from one staff read per fill.
#include <QDate>
#include <QString>
#include <QStringList>

#include "db/query.h"
#include "db/result.h"

namespace platform {
class FlexGrid;
}

namespace repair {

class StaffNames;

// Columns of the list; the last two are hidden keys.
enum CentreListColumn {
    kCentreNo = 0,
    kCentreState = 1,
    kCentreNumber = 2,
    kCentreSource = 3,
    kCentreContent = 8,
    kCentreLocation = 9,
    kCentreLevel = 11,
    kCentreSlot = 12,
    kCentreAppointment = 13,
    kCentreDispatched = 15,
    kCentreClosed = 17,
    kCentreVoided = 18,
    kCentreDispatcher = 19,
    kCentreWorkers = 20,
    kCentreOffice = 21,
    kCentreId = 22,
    kCentreListCols = 23
};

// The filters as the window holds them. An empty office list lists nothing.
struct CentreListFilter {
    QStringList offices;                  // GYD_DH of the chosen area
    bool untilToday = true;               // Option1: every order reported up to today; else from..to
    QDate from;                           // DTPicker1(0)
    QDate to;                             // DTPicker1(1)
    bool Check3 = false, Check6 = true;   // 已派工, 未派工
    bool Check4 = false, Check8 = false;  // 已销单, 未销单
    bool Check5 = false, Check9 = true;   // 已作废, 未作废
};

// The list statement for `filter` (offices not empty); days by platform::Clock.
db::Statement CentreListQuery(const CentreListFilter& filter);

// Header, widths and fixed columns; the grid ends with its header row only.
void SetUpCentreGrid(platform::FlexGrid& grid);

// Empties the grid to its header row and fills it from one query and one
// staff read. No office: no query, empty list. A failed read keeps the rows
// written before it and returns the error.
db::Status FillCentreGrid(platform::FlexGrid& grid, const CentreListFilter& filter);

}  // namespace repair
