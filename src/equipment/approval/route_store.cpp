/*
 * Reads and writes the approval routes, one row per step with its planning department and number.
 * The queries offer the departments, the route and the posts as the window lists them. Saving and
 * deleting share one path: DeleteRouteStep opens the transaction, removes a step if one is named,
 * and WriteSteps numbers the rest by position. The IDs come back in the order of the steps given,
 * and callers match them to their rows by that order.
 */
#include "equipment/approval/route_store.h"

#include "db/transaction.h"
#include "equipment/in_service.h"

namespace equipment {

db::Result<QStringList> ReadPlanningDepartments() {
    const db::Statement inService = InService();
    QStringList departments;
    // The condition from InService is joined into the WHERE text, and its arguments are the only
    // ones bound.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 职能部门new.职能部门编号, 职能部门new.职能部门名称"
                       " FROM 设备 INNER JOIN 职能部门new ON 设备.部门编号 = 职能部门new.职能部门编号 WHERE ") +
            inService.sql + QStringLiteral(" ORDER BY 职能部门new.职能部门编号"),
        inService.args, [&](const db::Rows& row) { departments << row.text(0) + QLatin1Char(' ') + row.text(1); });
    if (!read)
        return read.error();
    return departments;
}

// A holder counts if the start lies before tomorrow and the end is open or not before today, so a
// start at any hour of today is included. These tests stand in the ON clause; in the WHERE they
// would drop steps whose post is vacant. The arguments follow the placeholders, with the two dates
// ahead of the department. Sorting by step number and ID keeps the rows of one step together,
// which LoadRoute relies on when it merges holders.
db::Statement RouteStatement(const QString& planningDepartment, const QDate& today) {
    // Left joins: a step shows whether or not its post has a holder today.
    return {QStringLiteral("SELECT R.ID, R.部门, D.职能部门名称, R.岗位, G.岗位名称, E.姓名"
                           " FROM 设备养护计划审批流程 R"
                           " LEFT JOIN 职能部门new D ON R.部门 = D.职能部门编号"
                           " LEFT JOIN 岗位信息new G ON R.岗位 = G.岗位代号"
                           " LEFT JOIN 岗位员工new H ON H.岗位代号 = R.岗位 AND H.入岗日期 < ?"
                           " AND (H.离岗日期 IS NULL OR H.离岗日期 >= ?)"
                           " LEFT JOIN 员工档案 E ON E.工号 = H.员工代号"
                           " WHERE R.计划部门 = ? ORDER BY R.环节号, R.ID, E.姓名"),
            {today.addDays(1), today, planningDepartment}};
}

// Inner joins leave out a post that nobody holds. The text starts with the post's code, which the
// window later takes back out of the cell.
db::Result<QStringList> ReadPostsWithHolders(const QString& department, const QDate& today) {
    QStringList posts;
    const QDate tomorrow = today.addDays(1);
    const db::Status read = db::forEach(
        QStringLiteral("SELECT G.岗位代号, G.岗位名称, E.姓名"
                       " FROM 岗位信息new G INNER JOIN 岗位员工new H ON G.岗位代号 = H.岗位代号"
                       " INNER JOIN 员工档案 E ON E.工号 = H.员工代号"
                       " WHERE G.起始日期 < ? AND (G.终止日期 IS NULL OR G.终止日期 >= ?)"
                       " AND H.入岗日期 < ? AND (H.离岗日期 IS NULL OR H.离岗日期 >= ?)"
                       " AND G.职能部门代号 = ?"
                       " ORDER BY G.部门主管 DESC, G.岗位代号, E.姓名"),
        {tomorrow, tomorrow, tomorrow, today, department}, [&](const db::Rows& row) {
            posts << row.text(0) + QLatin1Char(' ') + row.text(1) + QLatin1Char('(') + row.text(2) + QLatin1Char(')');
        });
    if (!read)
        return read.error();
    return posts;
}

// Reports the first gap only, counted from 1 and with the department checked before the post. An
// empty list passes, so a caller that needs at least one step has to check that itself.
QString RouteRefusal(const QList<RouteStepRow>& steps) {
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (steps[i].department.isEmpty())
            return QStringLiteral("第 %1 审批环节未选择部门！").arg(i + 1);
        if (steps[i].post.isEmpty())
            return QStringLiteral("第 %1 审批环节未选择岗位！").arg(i + 1);
    }
    return {};
}

namespace {

// Writes the steps as 1..n; joins the caller's transaction.
db::Result<QList<qint64>> WriteSteps(const QString& planningDepartment, const QList<RouteStepRow>& steps) {
    // Filled in the order of `steps`. For steps with IDs 7, 0 and 9 the numbers become 1, 2 and 3,
    // and the result is 7, the new ID, 9.
    QList<qint64> ids;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const RouteStepRow& step = steps[i];
        const int number = int(i + 1);
        if (step.id != 0) {
            // The department in the WHERE keeps an ID from another department's route from being
            // rewritten here.
            const db::Result<int> changed = db::execute(
                QStringLiteral("UPDATE 设备养护计划审批流程 SET 环节号 = ?, 部门 = ?, 岗位 = ?"
                               " WHERE ID = ? AND 计划部门 = ?"),
                {number, step.department, step.post, step.id, planningDepartment});
            if (!changed)
                return changed.error();
            if (*changed > 0) {
                ids << step.id;
                continue;
            }
        }
        // A new step, or one removed meanwhile: the route keeps it.
        const db::Result<qint64> id = db::insert(
            QStringLiteral("INSERT INTO 设备养护计划审批流程 (计划部门, 环节号, 部门, 岗位) VALUES (?, ?, ?, ?)"),
            {planningDepartment, number, step.department, step.post});
        if (!id)
            return id.error();
        ids << *id;
    }
    return ids;
}

}  // namespace

db::Result<QList<qint64>> SaveRouteSteps(const QString& planningDepartment, const QList<RouteStepRow>& steps) {
    // An ID of 0 skips the DELETE, so one transaction path serves both.
    return DeleteRouteStep(planningDepartment, 0, steps);
}

// `rest` must not contain `id`: WriteSteps would find its row gone and insert it again.
db::Result<QList<qint64>> DeleteRouteStep(const QString& planningDepartment, qint64 id,
                                          const QList<RouteStepRow>& rest) {
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    if (id != 0) {
        // Only a failed statement stops here. A step that someone else has already removed deletes
        // no row, and the save goes on.
        const db::Result<int> removed = db::execute(
            QStringLiteral("DELETE FROM 设备养护计划审批流程 WHERE ID = ? AND 计划部门 = ?"), {id, planningDepartment});
        if (!removed)
            return removed.error();
    }
    db::Result<QList<qint64>> ids = WriteSteps(planningDepartment, rest);
    if (!ids)
        return ids;
    // The IDs are handed out only after the commit, so the window does not take up IDs that were
    // never stored.
    if (const db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return ids;
}

}  // namespace equipment
