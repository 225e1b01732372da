#pragma once
// What the project approval window reads and writes outside its controls:
// the posts a user approves for, the approval records of those posts with
// fields of their projects, the categories' modes and the decisions.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/user_scope.h"
#include "db/query.h"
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

// The window's two lists: the records waiting for a decision and those decided.
enum class ApprovalList { Pending, Decided };

// A category's name and whether its steps are decided in parallel.
struct CategoryMode {
    QString 类别;
    short 平行 = 0;
};

// The posts `staffNo` holds now (rows of 岗位员工new without 离岗日期), by code.
db::Result<QStringList> OwnPosts(const QString& staffNo);
// Own posts first, then each post that delegates approval to one of them by
// a delegation in force today (once per delegation row).
db::Result<QStringList> ApproverPostsOf(const QString& staffNo);

// Every office, ended ones too, by code, appended to `offices`; those read
// before a failure stay.
db::Status ReadAllOffices(QList<app::ManagedOffice>& offices);

db::Result<QList<CategoryMode>> ReadCategoryModes();
// The parallel flag of `category`; false when it is not among `modes`.
bool IsParallel(const QList<CategoryMode>& modes, const QString& category);

// The query of `list`: the records addressed to `posts` or stamped with
// `staffNo`, with their projects; pending ones in the order they were
// entered, decided ones latest first. No post condition when `posts` is empty.
db::Statement ApprovalListStatement(ApprovalList list, const QStringList& posts, const QString& staffNo);
// A row of that query as its entry; 部门 and 岗位 only while it is pending.
ApprovalListEntry ReadApprovalEntry(const db::Rows& row);

// A post with its department and present holder (the lowest staff number
// among those on it now); holder fields empty when nobody holds it.
struct PostHolder {
    QString department;  // 职能部门名称
    QString post;        // 岗位名称
    QString name;        // 姓名
    QString staffNo;     // 工号
};
db::Result<std::optional<PostHolder>> ReadPostHolder(const QString& postCode);

// "你现在的审批身份：" with the department, post and holder's name (a blank
// when nobody holds it).
QString IdentityLine(const PostHolder& holder);

// Who the user decides for at the post of a record: nothing for the user's
// own post (whoever else bears the user's name) or a post that is gone; else
// the identity line and the holder's staff number (a blank when nobody holds it).
struct ApproverIdentity {
    QString line;
    QString holderStaffNo;
};
db::Result<ApproverIdentity> ReadApproverIdentity(const QString& staffNo, const QString& post);

// The line appended to an opinion decided for another post's holder.
QString DelegationNote(const QString& staffName);

// What a decision found.
enum class DecisionOutcome {
    Decided,
    Taken,          // decided by someone else first: nothing written
    NotAuthorised,  // the user neither holds the post nor acts for it today
};

struct Decision {
    qint64 recordId = 0;
    bool approve = false;
    QString opinion;             // as typed; an empty approval becomes "同意"
    QString staffNo, staffName;  // the user
};

struct DecisionResult {
    DecisionOutcome outcome = DecisionOutcome::Decided;
    QString opinion;         // the opinion stored
    bool delegated = false;  // stamped for the post's holder
};

// Stamps the record and moves its project on, in one transaction: an
// approval opens the next step of a sequential path or approves the project
// when nothing is left; a rejection at a decisive step rejects the project
// and deletes its pending records.
db::Result<DecisionResult> Decide(const Decision& decision);

// Stores the opinion (Null when empty) of the record while it is pending;
// false when it was decided meanwhile.
db::Result<bool> SaveOpinion(qint64 recordId, const QString& opinion);

// What the user is told when the record is gone from the user's reach.
inline const QString kDecidedMeanwhile = QStringLiteral("这条审批记录已由其他审批人先行审批，列表已重新读取。");
inline const QString kNoLongerAuthorised = QStringLiteral(
    "你已不再担任这个审批岗位，也没有它的授权，不能审批，列表已重新读取。");

}  // namespace projects
