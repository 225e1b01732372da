#pragma once
// What the routing panels read and write: a document name's routing settings
// and default path, a department's head post, a document's stored path and
// recipient post, the posts of a department, and the saved custom paths.
// A post's holder is the lowest staff number among those on it now.
#include <QList>
#include <QString>
#include <optional>

#include "db/result.h"
#include "documents/routing/routing_path.h"

namespace documents {

// The routing settings of a document name (XZ文件名称).
struct NameRouting {
    bool 修改路径 = false;
    QString 流程类型;
    bool 部门主管审批 = false;
    bool 审批文件 = false;
};
db::Result<std::optional<NameRouting>> ReadNameRouting(const QString& nameCode);
// The default steps of a name in 环节序号 order; a step whose department or
// post is gone is left out. Numbers are left to the caller.
db::Result<QList<流转环节>> ReadDefaultSteps(const QString& nameCode);

// A post with its holder; also a department's head post.
struct PostRow {
    QString code;
    QString name;
    QString holder;
    QString englishName;
};
db::Result<std::optional<PostRow>> ReadHeadPost(const QString& departmentCode);
// The current posts of a department in force, by post code; a post or
// department without its category is not listed.
db::Result<QList<PostRow>> ReadDepartmentPosts(const QString& departmentCode);

// A document's stored path in 顺序 order; steps of removed posts are left out.
db::Result<QList<流转环节>> ReadStoredPath(qint64 documentId);

struct RecipientPost {
    QString department;
    PostRow post;
};
db::Result<std::optional<RecipientPost>> ReadRecipientPost(const QString& postCode);

// ---- saved custom paths ---------------------------------------------------

inline const QString kSharedPathOwner = QStringLiteral("00000000");

struct CustomPath {
    qint64 id = 0;
    QString owner;
    QString name;
    int 单级 = 0;
    bool shared() const { return owner == kSharedPathOwner; }
};
// The paths `staffNo` may use: own and shared, as stored.
db::Result<QList<CustomPath>> ReadCustomPaths(const QString& staffNo);

struct CustomStep {
    qint64 id = 0;
    int 序号 = 0;
    QString departmentCode;
    QString departmentName;
    QString postCode;
    QString postName;
    QString holder;
    QString englishName;
};
db::Result<QList<CustomStep>> ReadCustomSteps(qint64 pathId);

// Writes change only paths that belong to `staffNo`; each gives the rows changed.
db::Result<qint64> AddCustomPath(const QString& staffNo, const QString& name, int 单级);
db::Result<int> RenameCustomPath(const QString& staffNo, qint64 pathId, const QString& name, int 单级);
db::Result<int> AddCustomStep(const QString& staffNo, qint64 pathId, const CustomStep& step);
db::Result<int> ReplaceCustomStep(const QString& staffNo, qint64 stepId, const CustomStep& step);
db::Result<int> DeleteCustomStep(const QString& staffNo, qint64 stepId);
// Sets 序号 of each step id to its place (1..n) in one transaction; false,
// with nothing written, when a step is no longer one of the user's.
db::Result<bool> NumberCustomSteps(const QString& staffNo, const QList<qint64>& stepIds);

}  // namespace documents
