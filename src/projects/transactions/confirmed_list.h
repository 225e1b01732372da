#pragma once
// The list of confirmed projects: the entries and the grid rows of one
// query, filled in one pass.
#include <QList>
#include <functional>

#include "db/query.h"
#include "db/result.h"
#include "projects/application/project_register.h"
#include "projects/transactions/transaction_store.h"

namespace platform {
class FlexGrid;
}

namespace projects {

// What a confirmed project's list row does not show.
struct ConfirmedProjectRest {
    QString 对应管理处, 对应部门, 开工日期, 施工单位, 工程介绍, 工程期限, 业委会要求, 申报人, 急修项目, 施工合同编号,
        签合同, 对应科目, 处理部门, 开户银行, 银行账号;
};

}  // namespace projects

// Texts only: a long list grows by moving its entries' bytes.
Q_DECLARE_TYPEINFO(projects::ConfirmedProjectRest, Q_RELOCATABLE_TYPE);

namespace projects {

// The projects of a filled list, project i on data row i + 1. The grid keeps
// the texts it shows; this keeps the others beside it, so that a long list
// is not held twice. It reads the grid, which must outlive it and keep its rows.
class ConfirmedProjects {
public:
    qsizetype size() const { return kept_.size(); }
    ConfirmedProject at(qsizetype i) const;
    // The first project of this ID; -1 when none.
    qsizetype indexOf(const QString& id) const;
    // Changes project i, on its grid row as beside it; a longer text widens
    // its column.
    void change(qsizetype i, const std::function<void(ConfirmedProject&)>& change);

private:
    friend db::Result<int> FillConfirmedProjects(platform::FlexGrid& grid, const db::Statement& statement,
                                                 const QList<PermittedOffice>& offices, ConfirmedProjects& entries);
    using Kept = ConfirmedProjectRest;
    static Kept keptOf(ConfirmedProject& p, const Kept* before);
    platform::FlexGrid* grid_ = nullptr;
    QList<Kept> kept_;
};

// Fills `grid` (its header set) and `entries` from `statement`: 序, the
// office's name among `offices` (the first of its code), 工程编号 to 进度,
// "事务处理" in blue and the ID; even rows banded; 申报单位 to 操作 widened
// to their longest text. The number of rows; `entries` gets the projects
// written, also when the read failed part way.
db::Result<int> FillConfirmedProjects(platform::FlexGrid& grid, const db::Statement& statement,
                                      const QList<PermittedOffice>& offices, ConfirmedProjects& entries);

}  // namespace projects
