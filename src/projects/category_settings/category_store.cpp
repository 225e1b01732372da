/*
 * Runs the SQL behind the category settings: the categories, their approval steps and the posts a
 * step can name. Steps are tied to a category by its name, so the step queries and the deletion
 * take a name, while a category or step is updated by its ID. The steps query and the reader of
 * its rows are separate functions that must agree on the column order. The step and post queries
 * share one join that finds who holds a post. Failures are returned as errors, never as partial
 * lists.
 */
#include "projects/category_settings/category_store.h"

#include "app/conversions.h"
#include "db/query.h"
#include "db/transaction.h"

namespace projects {

namespace {

// The holder of a post: the lowest staff number among those on it now.
const QString kHolderJoin = QStringLiteral(
    " LEFT JOIN (SELECT 岗位代号, MIN(员工代号) AS 工号 FROM 岗位员工new WHERE 离岗日期 IS NULL GROUP BY 岗位代号) H"
    " ON H.岗位代号 = G.岗位代号 LEFT JOIN 员工档案 E ON E.工号 = H.工号");

}  // namespace

db::Result<QList<ProjectCategoryRow>> ReadCategories() {
    QList<ProjectCategoryRow> rows;
    const db::Status read = db::forEach(QStringLiteral("SELECT ID, 类别, 字, 平行 FROM 零星工程项目类别 ORDER BY ID"),
                                        {}, [&rows](const db::Rows& row) {
                                            rows.append({row.toInt(0), row.text(1), row.text(2), row.toBool(3)});
                                        });
    if (!read)
        return read.error();
    return rows;
}

db::Result<qint64> AddCategory(const QString& name, const QString& letters, bool parallel) {
    // Empty letters become Null here, and ReadCategories gives them back as an empty text.
    return db::insert(QStringLiteral("INSERT INTO 零星工程项目类别 (类别, 字, 平行) VALUES (?, ?, ?)"),
                      {name, app::TextOrNull(letters), parallel ? 1 : 0});
}

db::Result<int> ChangeCategory(qint64 id, const QString& name, const QString& letters, bool parallel) {
    return db::execute(QStringLiteral("UPDATE 零星工程项目类别 SET 类别 = ?, 字 = ?, 平行 = ? WHERE ID = ?"),
                       {name, app::TextOrNull(letters), parallel ? 1 : 0, id});
}

db::Result<CategoryDeletion> DeleteCategory(const QString& name) {
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    // Checked inside the transaction that also deletes, and before any delete, so the InUse return
    // leaves with nothing changed.
    const db::Result<bool> used = db::exists(QStringLiteral("SELECT ID FROM 零星工程立项记录 WHERE 工程类别 = ?"),
                                             {name});
    if (!used)
        return used.error();
    if (*used)
        return CategoryDeletion::InUse;
    const db::Status deleted = db::executeAll(
        {{QStringLiteral("DELETE FROM 零星工程立项审批环节设置 WHERE 类别 = ?"), {name}},
         {QStringLiteral("DELETE FROM 零星工程项目类别 WHERE 类别 = ?"), {name}}});
    if (!deleted)
        return deleted.error();
    // Reached only after both deletes succeeded, so steps are not removed without their category.
    if (const db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return CategoryDeletion::Deleted;
}

// The inner joins drop a step whose department or post no longer exists, while the holder's left
// joins keep a step whose post is vacant. Steps with the same 序 follow in ID order. ReadStepCells
// reads these columns by position, so a change to the select list must be made there too.
db::Statement StepsStatement(const QString& name) {
    return {QStringLiteral("SELECT S.ID, S.部门, D.职能部门名称, S.岗位, G.岗位名称, E.姓名, S.决策"
                           " FROM 零星工程立项审批环节设置 S INNER JOIN 职能部门new D ON S.部门 = D.职能部门编号"
                           " INNER JOIN 岗位信息new G ON S.岗位 = G.岗位代号") +
                kHolderJoin + QStringLiteral(" WHERE S.类别 = ? ORDER BY S.序, S.ID"),
            {name}};
}

// Code 03 named 工程部 gives "03 工程部". A vacant post keeps empty brackets, as in "0301 主管 []",
// whereas ReadPosts leaves them out.
StepCells ReadStepCells(const db::Rows& row) {
    return {row.text(1) + QLatin1Char(' ') + row.text(2),
            row.text(3) + QLatin1Char(' ') + row.text(4) + QStringLiteral(" [") + row.text(5) + QLatin1Char(']'),
            row.toBool(6), row.toInt(0)};
}

db::Result<QStringList> ReadPosts(const QString& departmentCode) {
    QStringList posts;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT G.岗位代号, G.岗位名称, E.姓名 FROM 岗位信息new G") + kHolderJoin +
            QStringLiteral(" WHERE G.职能部门代号 = ? ORDER BY G.岗位代号"),
        {departmentCode}, [&posts](const db::Rows& row) {
            QString entry = row.text(0) + QLatin1Char(' ') + row.text(1) + QLatin1Char(' ');
            if (!row.isNull(2))
                entry += QLatin1Char('[') + row.text(2) + QLatin1Char(']');
            posts << entry;
        });
    if (!read)
        return read.error();
    return posts;
}

// Reports only the first thing missing, in the order category, department, post. SaveStep does not
// call it, so the caller has to ask before saving.
QString StepRefusal(const StepWrite& step) {
    if (step.category.isEmpty())
        return QStringLiteral("请先选择工程类别!");
    if (step.department.isEmpty())
        return QStringLiteral("请选择审批部门!");
    if (step.post.isEmpty())
        return QStringLiteral("请选择审批岗位!");
    return {};
}

db::Result<int> SaveStep(const StepWrite& step) {
    // An ID other than 0 marks a stored step; the result is 0 when that row has been deleted in
    // the meantime.
    if (step.id != 0)
        return db::execute(
            QStringLiteral("UPDATE 零星工程立项审批环节设置 SET 部门 = ?, 岗位 = ?, 决策 = ? WHERE ID = ?"),
            {step.department, step.post, step.decisive ? 1 : 0, step.id});
    const db::Result<qint64> added = db::insert(
        QStringLiteral("INSERT INTO 零星工程立项审批环节设置 (类别, 序, 部门, 岗位, 决策) VALUES (?, ?, ?, ?, ?)"),
        {step.category, step.number, step.department, step.post, step.decisive ? 1 : 0});
    if (!added)
        return added.error();
    // The insert yields the new ID, which is replaced by 1 so that both branches report a number
    // of rows.
    return 1;
}

}  // namespace projects
