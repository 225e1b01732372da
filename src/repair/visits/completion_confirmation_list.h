#pragma once
// The confirmation window's list (MSFlexGrid1): the dispatched, closed and
// visited orders of one area's offices that nobody confirmed yet.
#include <QStringList>
#include <functional>

#include "db/query.h"
#include "db/result.h"

namespace platform {
class FlexGrid;
}

namespace repair {

// Columns of the list; the last two are hidden.
enum ConfirmationListColumn {
    kConfirmColNumber = 1,
    kConfirmColContent = 7,
    kConfirmColOpinion = 17,
    kConfirmColLabour = 18,
    kConfirmColOffice = 24,
    kConfirmColId = 25,
    kConfirmListCols = 26
};

// The list statement (offices not empty).
db::Statement ConfirmationListQuery(const QStringList& offices);

// Headers, the hidden columns at width 0 and the list cut to its header row.
void SetUpConfirmationList(platform::FlexGrid& grid);

// Empties the list and fills it from one query and one staff read; a row
// whose report text or opinion is wider than its column grows by whole
// header rows. A failed staff read goes to `staffFailed` and the workers
// stay empty; a failed list read returns its error.
db::Status FillConfirmationList(platform::FlexGrid& grid, const QStringList& offices,
                                const std::function<void(const db::DbError&)>& staffFailed = {});

}  // namespace repair
