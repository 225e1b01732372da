/*
 * Moves a project from new to submitted. A caller reads the category's steps first and hands them
 * with the parallel flag to SubmitProject, which claims the project by its stamp before it inserts
 * a single step row. An early return leaves before the commit.
 */
#include "projects/application/project_submission.h"

#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"

namespace projects {

db::Result<QList<ApprovalStep>> ReadApprovalSteps(const QString& category) {
    QList<ApprovalStep> steps;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 序, 部门, 岗位, 决策 FROM 零星工程立项审批环节设置 WHERE 类别 = ? ORDER BY 序, ID"),
        {category}, [&](const db::Rows& row) {
            steps.append({int(row.toInt(0)), row.text(1), row.text(2), row.toBool(3) ? 1 : 0});
        });
    if (!read)
        return read.error();
    return steps;
}

QList<ApprovalStep> FirstApprovalSteps(const QList<ApprovalStep>& steps, bool parallel) {
    // The empty test also keeps first() off an empty list, which Qt does not allow.
    if (parallel || steps.isEmpty())
        return steps;
    return {steps.first()};
}

db::Result<bool> SubmitProject(const QString& number, const QList<ApprovalStep>& steps, bool parallel) {
    db::Transaction transaction;
    // Check and claim are one statement, so of two submitters only one finds the date still Null.
    // The other's count is 0 and it leaves before any insert.
    const db::Result<int> stamped = db::execute(
        QStringLiteral("UPDATE 零星工程立项记录 SET 提交审批日期 = ?"
                       " WHERE 立项编号 = ? AND 提交审批日期 IS NULL AND 作废日期 IS NULL"),
        {db::dateTimeText(platform::Clock::now()), number});
    if (!stamped)
        return stamped.error();
    if (*stamped == 0)
        return false;
    // A placeholder can stand for a value but not for a table name, so the name is joined in; it
    // comes only from the two literals below.
    auto insert = [&](const QString& table, const ApprovalStep& step) {
        return db::execute(QStringLiteral("INSERT INTO ") + table +
                               QStringLiteral(" (编号, 序, 部门, 岗位, 决策) VALUES (?, ?, ?, ?, ?)"),
                           {number, step.序, step.部门, step.岗位, step.决策});
    };
    for (const ApprovalStep& step : steps)
        if (const db::Result<int> added = insert(QStringLiteral("零星工程审批路径"), step); !added)
            return added.error();
    // Of the steps 1, 2 and 3 the path above took three rows; this table takes all three when
    // parallel, else only step 1.
    for (const ApprovalStep& step : FirstApprovalSteps(steps, parallel))
        if (const db::Result<int> added = insert(QStringLiteral("零星工程审批表"), step); !added)
            return added.error();
    if (const db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return true;
}

}  // namespace projects
