#pragma once
// The list of confirmed projects: the entries and the grid rows of one
// query, filled in one pass.
#include <QList>

#include "db/query.h"
#include "db/result.h"
#include "projects/application/project_register.h"
#include "projects/transactions/transaction_store.h"

namespace platform {
class FlexGrid;
}

namespace projects {

// Fills `grid` (its header set) and `entries` from `statement`: 序, the
// office's name among `offices` (the first of its code), 工程编号 to 进度,
// "事务处理" in blue and the ID; even rows banded; 申报单位 to 进度 widened
// to their longest text. The number of rows.
db::Result<int> FillConfirmedProjects(platform::FlexGrid& grid, const db::Statement& statement,
                                      const QList<PermittedOffice>& offices, ConfirmedProjects& entries);

}  // namespace projects
