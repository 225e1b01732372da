/*
 * Runs the SQL behind the routing panels and turns rows into steps, posts and custom paths.
 * Single-row reads tell a failed query (an error) from no match (an empty optional), and list
 * reads give either the full list or an error. Queries that need a post's present holder splice in
 * kHolderJoin, which relies on the post table having alias G and must stand before WHERE. Changes
 * to saved custom paths carry the staff number in their SQL, so a row of another owner is simply
 * not matched and shows up as a count of 0.
 */
#include "documents/routing/routing_store.h"

#include "app/conversions.h"
#include "db/query.h"
#include "db/transaction.h"

namespace documents {

namespace {

// The holder of post alias G: the lowest staff number among those on it now.
const QString kHolderJoin = QStringLiteral(
    " LEFT JOIN (SELECT 岗位代号, MIN(员工代号) AS 工号 FROM 岗位员工new WHERE 离岗日期 IS NULL GROUP BY 岗位代号) H"
    " ON H.岗位代号 = G.岗位代号 LEFT JOIN 员工档案 E ON E.工号 = H.工号");

// Stored texts lose their line breaks when they become steps.
QString OneLine(const QString& text) { return QString(text).remove(QStringLiteral("\r\n")); }

// The owner's own path: what every write of a custom path is bound to.
const QString kOwnStep = QStringLiteral("ID = ? AND LJID IN (SELECT ID FROM XZ自定义流转路径设置 WHERE 工号 = ?)");

}  // namespace

db::Result<std::optional<NameRouting>> ReadNameRouting(const QString& nameCode) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 修改路径, 流程类型, 部门主管审批, 审批文件 FROM XZ文件名称 WHERE 文件编号 = ?"),
        {nameCode});
    if (!row)
        return row.error();
    // No row means the name has no settings, which callers handle apart from a failed read.
    if (row->empty())
        return std::optional<NameRouting>();
    return std::optional<NameRouting>(NameRouting{row->toBool(0), row->text(1), row->toBool(2), row->toBool(3)});
}

// The inner joins drop a step whose department or post row is missing, while the left join on the
// holder keeps a post nobody holds. 顺序 and 英文名 stay empty here; S.ID settles the order of steps
// that share a 环节序号.
db::Result<QList<流转环节>> ReadDefaultSteps(const QString& nameCode) {
    QList<流转环节> steps;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT S.部门编号, S.岗位编号, S.需要回复, D.职能部门名称, G.岗位名称, E.姓名"
                       " FROM XZ文件默认流转路径设置 S INNER JOIN 职能部门new D ON S.部门编号 = D.职能部门编号"
                       " INNER JOIN 岗位信息new G ON S.岗位编号 = G.岗位代号") +
            kHolderJoin + QStringLiteral(" WHERE S.文件编号 = ? ORDER BY S.环节序号, S.ID"),
        {nameCode}, [&steps](const db::Rows& row) {
            流转环节 step;
            step.部门 = OneLine(row.text(0));
            step.岗位 = OneLine(row.text(1));
            step.是否主送 = row.toBool(2) ? 1 : 0;
            step.部门名称 = OneLine(row.text(3));
            step.岗位名称 = OneLine(row.text(4));
            step.姓名 = OneLine(row.text(5));
            steps.append(step);
        });
    // Steps gathered before a failure are dropped, so a caller can't mistake part of a path for
    // the whole.
    if (!read)
        return read.error();
    return steps;
}

// If several posts of the department are marked as head, the one with the lowest code wins,
// because the rows are sorted by code and only the first is taken. Posts with an end date are
// passed over.
db::Result<std::optional<PostRow>> ReadHeadPost(const QString& departmentCode) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT G.岗位代号, G.岗位名称, E.姓名, E.英文名 FROM 岗位信息new G") + kHolderJoin +
            QStringLiteral(" WHERE G.职能部门代号 = ? AND G.部门主管 = 1 AND G.终止日期 IS NULL ORDER BY G.岗位代号"),
        {departmentCode});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<PostRow>();
    return std::optional<PostRow>(PostRow{row->text(0), row->text(1), row->text(2), row->text(3)});
}

// No column is taken from C or K; those two joins act as filters, so removing them as unused would
// change which posts are listed.
db::Result<QList<PostRow>> ReadDepartmentPosts(const QString& departmentCode) {
    QList<PostRow> posts;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT G.岗位代号, G.岗位名称, E.姓名, E.英文名 FROM 职能部门new D"
                       " INNER JOIN 岗位信息new G ON D.职能部门编号 = G.职能部门代号"
                       " INNER JOIN 职能部门类别 C ON D.职能部门类别代号 = C.部门类别代号"
                       " INNER JOIN 岗位类别 K ON G.岗位类别代号 = K.岗位类别编号") +
            kHolderJoin +
            QStringLiteral(
                " WHERE D.职能部门编号 = ? AND D.终止日期 IS NULL AND G.终止日期 IS NULL ORDER BY G.岗位代号"),
        {departmentCode}, [&posts](const db::Rows& row) {
            // Filled by position, so the SELECT order must match the field order of PostRow.
            posts.append({row.text(0), row.text(1), row.text(2), row.text(3)});
        });
    if (!read)
        return read.error();
    return posts;
}

// Only codes, number and flags come from the stored path. Department, post and holder names are
// looked up afresh, so an old document shows today's holder. 英文名 is not read and stays empty.
db::Result<QList<流转环节>> ReadStoredPath(qint64 documentId) {
    QList<流转环节> steps;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT P.部门, P.岗位, P.顺序, P.是否主送, P.部门主管审批, P.显示收件人, D.职能部门名称,"
                       " G.岗位名称, E.姓名 FROM XZ文件流转路径 P"
                       " INNER JOIN 职能部门new D ON P.部门 = D.职能部门编号"
                       " INNER JOIN 岗位信息new G ON P.岗位 = G.岗位代号") +
            kHolderJoin + QStringLiteral(" WHERE P.文件ID = ? ORDER BY P.顺序, P.ID"),
        {documentId}, [&steps](const db::Rows& row) {
            流转环节 step;
            step.部门 = row.text(0);
            step.岗位 = row.text(1);
            // A null number becomes empty text, which keeps it apart from the "0" of a parallel
            // step.
            step.顺序 = row.isNull(2) ? QString() : QString::number(row.toInt(2));
            step.是否主送 = row.toBool(3) ? 1 : 0;
            step.部门主管审批 = row.toBool(4) ? 1 : 0;
            step.显示收件人 = row.toBool(5) ? 1 : 0;
            step.部门名称 = row.text(6);
            step.岗位名称 = row.text(7);
            step.姓名 = row.text(8);
            steps.append(step);
        });
    if (!read)
        return read.error();
    return steps;
}

// Looks the post up by code alone, without a test on 终止日期, so a post that has ended is still found
// as long as its row and its department's row exist.
db::Result<std::optional<RecipientPost>> ReadRecipientPost(const QString& postCode) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT G.岗位名称, D.职能部门名称, E.姓名, E.英文名 FROM 岗位信息new G"
                       " INNER JOIN 职能部门new D ON G.职能部门代号 = D.职能部门编号") +
            kHolderJoin + QStringLiteral(" WHERE G.岗位代号 = ?"),
        {postCode});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<RecipientPost>();
    // The query gives the post name first and the department second, while RecipientPost starts
    // with the department, hence index 1 before 0. The code is the caller's own, not read back.
    return std::optional<RecipientPost>(
        RecipientPost{row->text(1), PostRow{postCode, row->text(0), row->text(2), row->text(3)}});
}

// Own and shared paths come mixed in ID order; CustomPath::shared() tells them apart by owner.
db::Result<QList<CustomPath>> ReadCustomPaths(const QString& staffNo) {
    QList<CustomPath> paths;
    const db::Status read = db::forEach(
        QStringLiteral(
            "SELECT ID, 工号, 路径名称, 单级 FROM XZ自定义流转路径设置 WHERE 工号 = ? OR 工号 = ? ORDER BY ID"),
        {staffNo, kSharedPathOwner}, [&paths](const db::Rows& row) {
            paths.append({row.toInt(0), row.text(1), row.text(2), int(row.toInt(3))});
        });
    if (!read)
        return read.error();
    return paths;
}

// Names and holder are the texts saved with the step, with no join to the current staff, unlike
// ReadStoredPath(). Steps with equal 序号 follow their ID.
db::Result<QList<CustomStep>> ReadCustomSteps(qint64 pathId) {
    QList<CustomStep> steps;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 序号, 部门编号, 部门名称, 岗位编号, 岗位名称, 审批人, 审批人Eng"
                       " FROM XZ自定义流转路径详细 WHERE LJID = ? ORDER BY 序号, ID"),
        {pathId}, [&steps](const db::Rows& row) {
            steps.append({row.toInt(0), int(row.toInt(1)), row.text(2), row.text(3), row.text(4), row.text(5),
                          row.text(6), row.text(7)});
        });
    if (!read)
        return read.error();
    return steps;
}

// The staff number stored here as 工号 is what later renames and step changes are matched against.
db::Result<qint64> AddCustomPath(const QString& staffNo, const QString& name, int 单级) {
    return db::insert(QStringLiteral("INSERT INTO XZ自定义流转路径设置 (工号, 路径名称, 单级) VALUES (?, ?, ?)"),
                      {staffNo, name, 单级});
}

// A path that is gone or has another owner gives 0 changed rows, not an error, so callers need to
// look at the count.
db::Result<int> RenameCustomPath(const QString& staffNo, qint64 pathId, const QString& name, int 单级) {
    return db::execute(
        QStringLiteral("UPDATE XZ自定义流转路径设置 SET 路径名称 = ?, 单级 = ? WHERE ID = ? AND 工号 = ?"),
        {name, 单级, pathId, staffNo});
}

db::Result<int> AddCustomStep(const QString& staffNo, qint64 pathId, const CustomStep& step) {
    // The insert takes its path from the owner's own paths, so a shared or
    // foreign path gets no row.
    return db::execute(
        QStringLiteral(
            "INSERT INTO XZ自定义流转路径详细 (LJID, 序号, 部门编号, 部门名称, 岗位编号, 岗位名称, 审批人, 审批人Eng)"
            " SELECT ID, ?, ?, ?, ?, ?, ?, ? FROM XZ自定义流转路径设置 WHERE ID = ? AND 工号 = ?"),
        {step.序号, step.departmentCode, step.departmentName, step.postCode, step.postName,
         app::TextOrNull(step.holder), app::TextOrNull(step.englishName), pathId, staffNo});
}

// Leaves 序号 and LJID untouched, so the step keeps its place in its path; the id and 序号 inside step
// are ignored in favour of stepId.
db::Result<int> ReplaceCustomStep(const QString& staffNo, qint64 stepId, const CustomStep& step) {
    return db::execute(QStringLiteral("UPDATE XZ自定义流转路径详细 SET 部门编号 = ?, 部门名称 = ?, 岗位编号 = ?,"
                                      " 岗位名称 = ?, 审批人 = ?, 审批人Eng = ? WHERE ") +
                           kOwnStep,
                       {step.departmentCode, step.departmentName, step.postCode, step.postName,
                        app::TextOrNull(step.holder), app::TextOrNull(step.englishName), stepId, staffNo});
}

// The other steps keep their numbers: deleting the second of 1, 2, 3 leaves 1, 3. The order still
// holds, and NumberCustomSteps() closes the gap.
db::Result<int> DeleteCustomStep(const QString& staffNo, qint64 stepId) {
    return db::execute(QStringLiteral("DELETE FROM XZ自定义流转路径详细 WHERE ") + kOwnStep, {stepId, staffNo});
}

// The order of the list decides the numbers: ids 7, 4, 9 get 1, 2, 3. Steps not in the list keep
// their old 序号, so pass all steps of the path to avoid duplicates.
db::Result<bool> NumberCustomSteps(const QString& staffNo, const QList<qint64>& stepIds) {
    if (stepIds.isEmpty())
        return true;
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    db::Prepared number(QStringLiteral("UPDATE XZ自定义流转路径详细 SET 序号 = ? WHERE ") + kOwnStep);
    for (int i = 0; i < stepIds.size(); ++i) {
        const db::Result<int> changed = number.run({i + 1, stepIds.at(i), staffNo});
        if (!changed)
            return changed.error();
        // No row changed means the step was deleted or is not the user's. Returning before the
        // commit keeps the updates already run in this loop from taking effect.
        if (*changed == 0)
            return false;
    }
    // A failed commit is returned as an error, so for a list with steps true means the new order
    // is stored.
    if (db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return true;
}

}  // namespace documents
