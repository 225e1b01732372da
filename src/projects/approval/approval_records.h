#pragma once
// What the project approval window reads and writes outside its controls:
// the posts a user approves for, the approval records of those posts with
// fields of their projects, the categories' modes and the decisions.
#include <QList>
#include <QString>
#include <QStringList>

#include "db/result.h"

namespace projects {

// The kind of delegated authority that lets a post approve for another.
inline const QString kApprovalDelegation = QStringLiteral("工程立项审批");

// One approval record with fields of its project, every value as text (""
// for Null, 结算金额 "0" for Null; dates as the project windows show them).
struct ApprovalListEntry {
    QString 编号, 工程名称, 对应管理处, 对应部门, 开工日期, 结算日期, 预算金额, 结算金额, 提交审批日期, 审批日期,
        审批通过, 审批意见, 工程类别, 工程介绍, ID, 工程地址, 工程期限, 业委会要求, 申报日期, 申报人, 急修项目,
        确认单生成日期, 确认日期, 开工单生成日期, 审批完成日期, 序;
    short 决策 = 0;
    QString 部门, 岗位;  // pending records only
};

// A category's name and whether its steps are decided in parallel.
struct CategoryMode {
    QString 类别;
    short 平行 = 0;
};

}  // namespace projects
