#pragma once
// The return-visit window's list (MSFlexGrid1): the dispatched, closed and
// not yet visited orders of the user's offices, closed on the chosen days.
#include <QDate>
#include <QString>
#include <QStringList>

#include "db/query.h"
#include "db/result.h"

namespace platform {
class FlexGrid;
}

namespace repair {

// Columns of the list; the last two are hidden.
enum VisitListColumn {
    kVisitColNo = 0,
    kVisitColNumber = 1,
    kVisitColSource = 2,
    kVisitColReporter = 3,
    kVisitColAddress = 4,
    kVisitColPhone = 5,
    kVisitColReportTime = 6,
    kVisitColContent = 7,
    kVisitColPart = 8,
    kVisitColRepairItem = 9,
    kVisitColLevel = 10,
    kVisitColReceiver = 11,
    kVisitColAppointment = 12,
    kVisitColDispatched = 13,
    kVisitColWorkers = 14,
    kVisitColArrival = 15,
    kVisitColCompletion = 16,
    kVisitColClosed = 17,
    kVisitColFollowUp = 18,
    kVisitColOffice = 19,  // office name
    kVisitColId = 20,
    kVisitListCols = 21
};

struct VisitListFilter {
    QStringList offices;  // GYD_DH of the user's offices; none lists nothing
    bool today = true;    // 一日内未回访: closed today; else from..to, both days included
    QDate from;
    QDate to;
};

// The list statement (offices not empty); today by platform::Clock.
db::Statement VisitListQuery(const VisitListFilter& filter);

// Cuts the list to its header row and sets its columns.
void SetVisitListHeader(platform::FlexGrid& grid);

// Empties the list and fills it from one query and one staff read. A failed
// read returns its error and keeps the rows written so far.
db::Status FillVisitList(platform::FlexGrid& grid, const VisitListFilter& filter);

// The first row whose number is exactly `number`; -1 when none.
int FindVisitRow(const platform::FlexGrid& grid, const QString& number);

// Takes a row out and numbers the rest again; the last row leaves the header alone.
void RemoveListRow(platform::FlexGrid& grid, int row);

}  // namespace repair
