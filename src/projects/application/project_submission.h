#pragma once
// Submitting a new project: its category's steps become the project's own
// approval path, the first steps get their approval records, and the
// project is stamped as submitted, all in one transaction.
#include <QList>
#include <QString>

#include "db/result.h"

namespace projects {

struct ApprovalStep {
    int 序 = 0;
    QString 部门;
    QString 岗位;
    int 决策 = 0;
};

// The steps of the category `category`, by 序; none when its path is not set.
db::Result<QList<ApprovalStep>> ReadApprovalSteps(const QString& category);

// The steps that are put before their approvers at once: every step of a
// parallel category, else the first one.
QList<ApprovalStep> FirstApprovalSteps(const QList<ApprovalStep>& steps, bool parallel);

// Writes the path, the first records and the stamp of the project `number`
// provided it is still new and not voided; false (and nothing written) when
// another user submitted or voided it first.
db::Result<bool> SubmitProject(const QString& number, const QList<ApprovalStep>& steps, bool parallel);

}  // namespace projects
