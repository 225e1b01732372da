/*
 * Runs the SQL behind project approval and turns its rows into entries and decisions. Reading goes
 * from a staff number to post codes, from these to a list statement, and from its rows to entries.
 * Deciding goes through Decide, which reads the record afresh, has ActsFor check the user's
 * authority, stamps the record and then either lets MoveOn carry the project forward or rejects
 * it. Nothing is remembered between calls: the database holds the state, and a record or a project
 * counts as undecided while its 审批日期 is Null.
 */
#include "projects/approval/approval_store.h"

#include "app/shared_routines.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "projects/project_state.h"

namespace projects {

namespace {

// A post's present holder: the lowest staff number among those on it now.
const QString kHolders = QStringLiteral(
    "(SELECT 岗位代号, MIN(员工代号) AS 工号 FROM 岗位员工new WHERE 离岗日期 IS NULL GROUP BY 岗位代号)");

// Codes A1 and B2 become 'A1','B2', the form in which app::DelegatedPosts is given the user's
// posts. Unquoted splits at commas, so a code must not contain one.
QString Quoted(const QStringList& codes) {
    QStringList quoted;
    for (const QString& c : codes)
        quoted << QLatin1Char('\'') + c + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

// The way back from Quoted: 'A1','B2' gives A1 and B2. The first and last characters are cut off
// without a look at them, so the items must arrive quoted and with no blanks around the commas. An
// empty text gives an empty list.
QStringList Unquoted(const QString& list) {
    QStringList codes;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        codes << item.mid(1, item.size() - 2);
    return codes;
}

}  // namespace

db::Result<QStringList> OwnPosts(const QString& staffNo) {
    QStringList posts;
    const db::Status read = db::forEach(QStringLiteral("SELECT 岗位代号 FROM 岗位员工new"
                                                       " WHERE 员工代号 = ? AND 离岗日期 IS NULL ORDER BY 岗位代号"),
                                        {staffNo}, [&](const db::Rows& row) {
                                            // Several open rows for the same post add it once; the
                                            // order by code stays.
                                            if (!posts.contains(row.text(0)))
                                                posts << row.text(0);
                                        });
    if (!read)
        return read.error();
    return posts;
}

db::Result<QStringList> ApproverPostsOf(const QString& staffNo) {
    db::Result<QStringList> own = OwnPosts(staffNo);
    // Without a post of their own nobody can receive a delegation, so the empty list goes back as
    // it is, and so does an error.
    if (!own || own->isEmpty())
        return own;
    const db::Result<QString> delegated = app::DelegatedPosts(kApprovalDelegation, Quoted(*own));
    if (!delegated)
        return delegated.error();
    // A post that appears twice here does no harm in ApprovalListStatement: a code repeated in an
    // IN list still matches a record once.
    return *own + Unquoted(*delegated);
}

db::Status ReadAllOffices(QList<app::ManagedOffice>& offices) {
    return db::forEach(QStringLiteral("SELECT GYD_DH, Gyd_name FROM 设置管理处 ORDER BY GYD_DH"), {},
                       [&](const db::Rows& row) {
                           offices.append({row.text(0), row.text(1)});
                       });
}

db::Result<QList<CategoryMode>> ReadCategoryModes() {
    QList<CategoryMode> modes;
    const db::Status read = db::forEach(QStringLiteral("SELECT 类别, 平行 FROM 零星工程项目类别 ORDER BY ID"), {},
                                        [&](const db::Rows& row) {
                                            modes.append({row.text(0), short(row.toBool(1) ? 1 : 0)});
                                        });
    if (!read)
        return read.error();
    return modes;
}

bool IsParallel(const QList<CategoryMode>& modes, const QString& category) {
    // The first entry with the name decides. ReadCategoryModes orders by ID, so that is the one
    // with the lowest ID.
    for (const CategoryMode& m : modes)
        if (m.类别 == category)
            return m.平行 != 0;
    return false;
}

db::Statement ApprovalListStatement(ApprovalList list, const QStringList& posts, const QString& staffNo) {
    // Without posts only the records stamped with the user's number remain.
    QString reach = QStringLiteral("T.审批人工号 = ?");
    QVariantList args{staffNo};
    if (!posts.isEmpty()) {
        // The values must follow the order of the placeholders: post codes first, the staff number
        // last. Two posts therefore bind three values.
        reach = QStringLiteral("T.岗位 IN (") + db::Placeholders(posts.size()) +
                QStringLiteral(") OR T.审批人工号 = ?");
        args = db::ValuesOf(posts) << staffNo;
    }
    const QString state = list == ApprovalList::Pending
                              ? QStringLiteral(" AND T.审批日期 IS NULL ORDER BY T.ID")
                              : QStringLiteral(" AND T.审批日期 IS NOT NULL ORDER BY T.审批日期 DESC, T.ID");
    // The brackets around the reach keep its OR apart from the date condition; without them AND
    // would bind tighter and records of the user's posts would appear whatever their date. P.审批日期
    // needs its alias because T has a column of the same name. The inner join leaves out records
    // whose project does not exist.
    return {
        QStringLiteral("SELECT T.ID, T.编号, T.序, T.部门, T.岗位, T.审批日期, T.审批意见, T.决策,"
                       " P.工程名称, P.工程地址, P.工程类别, P.对应管理处, P.对应部门, P.工程期限, P.工程介绍,"
                       " P.业委会要求, P.提交审批日期, P.审批日期 AS 审批完成日期, P.审批通过, P.结算日期, P.急修项目,"
                       " P.申报人, P.开工日期, P.申报日期, P.确认单生成日期, P.确认日期, P.开工单生成日期,"
                       " P.预算金额, P.结算金额"
                       " FROM 零星工程审批表 T INNER JOIN 零星工程立项记录 P ON T.编号 = P.立项编号 WHERE (") +
            reach + QStringLiteral(")") + state,
        args};
}

// Columns are fetched by name, so a column renamed or dropped in ApprovalListStatement must be
// changed here as well.
ApprovalListEntry ReadApprovalEntry(const db::Rows& row) {
    auto date = [&](const char* column) { return StoredDateText(row.value(QString::fromUtf8(column))); };
    ApprovalListEntry e;
    e.ID = row.text(QStringLiteral("ID"));
    e.编号 = row.text(QStringLiteral("编号"));
    e.序 = row.text(QStringLiteral("序"));
    e.审批日期 = date("审批日期");
    e.审批意见 = row.text(QStringLiteral("审批意见"));
    e.决策 = row.toBool(QStringLiteral("决策")) ? 1 : 0;
    e.工程名称 = row.text(QStringLiteral("工程名称"));
    e.工程地址 = row.text(QStringLiteral("工程地址"));
    e.工程类别 = row.text(QStringLiteral("工程类别"));
    e.对应管理处 = row.text(QStringLiteral("对应管理处"));
    e.对应部门 = row.text(QStringLiteral("对应部门"));
    e.工程期限 = row.text(QStringLiteral("工程期限"));
    e.工程介绍 = row.text(QStringLiteral("工程介绍"));
    e.业委会要求 = row.text(QStringLiteral("业委会要求"));
    e.提交审批日期 = date("提交审批日期");
    e.审批完成日期 = date("审批完成日期");
    // Three states have to survive as text: "" while the project is undecided, "0" for rejected,
    // "1" for approved. Reading the flag directly as a bool would merge the first two.
    e.审批通过 = row.isNull(QStringLiteral("审批通过"))
                     ? QString()
                     : QString::number(row.toBool(QStringLiteral("审批通过")) ? 1 : 0);
    e.结算日期 = date("结算日期");
    e.急修项目 = row.text(QStringLiteral("急修项目"));
    e.申报人 = row.text(QStringLiteral("申报人"));
    e.开工日期 = date("开工日期");
    e.申报日期 = date("申报日期");
    e.确认单生成日期 = date("确认单生成日期");
    e.确认日期 = date("确认日期");
    e.开工单生成日期 = date("开工单生成日期");
    e.预算金额 = row.text(QStringLiteral("预算金额"));
    e.结算金额 = row.isNull(QStringLiteral("结算金额")) ? QStringLiteral("0") : row.text(QStringLiteral("结算金额"));
    if (row.isNull(QStringLiteral("审批日期"))) {
        e.部门 = row.text(QStringLiteral("部门"));
        e.岗位 = row.text(QStringLiteral("岗位"));
    }
    return e;
}

// The left joins keep a post that nobody holds, with empty name and number. The inner join to the
// department means that a post without a matching department gives no row and is reported like a
// post that does not exist.
db::Result<std::optional<PostHolder>> ReadPostHolder(const QString& postCode) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT G.岗位名称, D.职能部门名称, E.姓名, H.工号"
                       " FROM 岗位信息new G INNER JOIN 职能部门new D ON G.职能部门代号 = D.职能部门编号"
                       " LEFT JOIN ") +
            kHolders +
            QStringLiteral(" H ON H.岗位代号 = G.岗位代号"
                           " LEFT JOIN 员工档案 E ON E.工号 = H.工号"
                           " WHERE G.岗位代号 = ?"),
        {postCode});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<PostHolder>();
    // The query yields the post's name before the department's, while PostHolder starts with the
    // department, hence column 1 before column 0.
    return std::optional<PostHolder>(PostHolder{row->text(1), row->text(0), row->text(2), row->text(3)});
}

QString IdentityLine(const PostHolder& holder) {
    const QString name = holder.name.isEmpty() ? QStringLiteral(" ") : holder.name;
    return QStringLiteral("你现在的审批身份：") + holder.department + QLatin1Char(' ') + holder.post +
           QLatin1Char(' ') + name;
}

db::Result<ApproverIdentity> ReadApproverIdentity(const QString& staffNo, const QString& post) {
    const db::Result<QStringList> own = OwnPosts(staffNo);
    if (!own)
        return own.error();
    const db::Result<std::optional<PostHolder>> holder = ReadPostHolder(post);
    if (!holder)
        return holder.error();
    if (own->contains(post) || !holder->has_value())
        return ApproverIdentity{};
    const PostHolder& h = **holder;
    // The blank keeps a vacant post apart from the user's own post, for which the number is empty.
    return ApproverIdentity{IdentityLine(h), h.staffNo.isEmpty() ? QStringLiteral(" ") : h.staffNo};
}

QString DelegationNote(const QString& staffName) {
    return QStringLiteral("\r\n由") + staffName + QStringLiteral("经授权代为审批");
}

namespace {

// What Decide read from the record before stamping it; MoveOn and the rejection work from this
// copy.
struct PendingRecord {
    QString 编号, 岗位;
    int 序 = 0;
    bool 决策 = false;
};

// Whether the user acts for the post's holder: the post is not the user's
// own but delegates approval to one of the user's posts today.
db::Result<std::optional<bool>> ActsFor(const QString& post, const QString& staffNo) {
    const db::Result<QStringList> own = OwnPosts(staffNo);
    if (!own)
        return own.error();
    // Holding the post comes before any delegation, so a holder decides in their own name even if
    // a delegation exists too.
    if (own->contains(post))
        return std::optional<bool>(false);
    // No value means no authority, which Decide reports as NotAuthorised; false and true both
    // allow the decision.
    if (own->isEmpty())
        return std::optional<bool>();
    const db::Result<QString> delegating = app::DelegatedPosts(kApprovalDelegation, Quoted(*own));
    if (!delegating)
        return delegating.error();
    if (Unquoted(*delegating).contains(post))
        return std::optional<bool>(true);
    return std::optional<bool>();
}

// Approval of a sequential path: the next step's record, or the project's
// approval after the last step. A parallel path approves the project once
// no other record is pending.
db::Status MoveOn(const PendingRecord& r, qint64 recordId, const QString& now) {
    // Every step of the path got its record at submission: parallel.
    const db::Result<QVariant> unopened = db::scalar(
        QStringLiteral("SELECT COUNT(*) FROM 零星工程审批路径 S WHERE S.编号 = ? AND NOT EXISTS"
                       " (SELECT 1 FROM 零星工程审批表 T WHERE T.编号 = S.编号 AND T.序 = S.序)"),
        {r.编号});
    if (!unopened)
        return unopened.error();
    // The date condition leaves a project that is already decided untouched.
    const auto approveProject = [&] {
        return db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 审批日期 = ?, 审批通过 = 1"
                                          " WHERE 立项编号 = ? AND 审批日期 IS NULL"),
                           {now, r.编号});
    };
    // A sequential path also gets here at its last step. With steps 1, 2 and 3, approving step 1
    // finds two steps without a record and goes on below; approving step 3 finds none, and as no
    // other record is pending the project is approved here.
    if (unopened->toLongLong() == 0) {
        const db::Result<QVariant> others = db::scalar(
            QStringLiteral("SELECT COUNT(*) FROM 零星工程审批表 WHERE 编号 = ? AND 审批日期 IS NULL AND ID <> ?"),
            {r.编号, recordId});
        if (!others)
            return others.error();
        if (others->toLongLong() == 0)
            if (const db::Result<int> done = approveProject(); !done)
                return done.error();
        return {};
    }
    // Step numbers may have gaps: after step 1 of a path 1, 3 the next one is 3.
    const db::Result<db::Record> next = db::firstRow(QStringLiteral("SELECT 序, 部门, 岗位, 决策 FROM 零星工程审批路径"
                                                                    " WHERE 编号 = ? AND 序 > ? ORDER BY 序, ID"),
                                                     {r.编号, r.序});
    if (!next)
        return next.error();
    if (next->empty()) {
        if (const db::Result<int> done = approveProject(); !done)
            return done.error();
        return {};
    }
    // 审批日期 is left out and so stays Null, which puts the record into the pending list of the next
    // post.
    const db::Result<int> added = db::execute(
        QStringLiteral("INSERT INTO 零星工程审批表 (编号, 序, 部门, 岗位, 决策) VALUES (?, ?, ?, ?, ?)"),
        {r.编号, next->toInt(0), next->text(1), next->text(2), next->toBool(3) ? 1 : 0});
    if (!added)
        return added.error();
    return {};
}

}  // namespace

db::Result<DecisionResult> Decide(const Decision& d) {
    // Begun before the first read so that the checks and the writes belong together; commit() is
    // reached only after all of them succeeded.
    db::Transaction transaction;
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 编号, 序, 岗位, 决策 FROM 零星工程审批表 WHERE ID = ? AND 审批日期 IS NULL"),
        {d.recordId});
    if (!row)
        return row.error();
    // The record may have been stamped by someone else, or deleted when another step rejected the
    // project. Both count as Taken.
    if (row->empty())
        return DecisionResult{DecisionOutcome::Taken, {}, false};
    const PendingRecord r{row->text(0), row->text(2), int(row->toInt(1)), row->toBool(3)};

    // Checked at the moment of the decision, not when the list was read: a post or a delegation
    // may have ended since.
    const db::Result<std::optional<bool>> actsFor = ActsFor(r.岗位, d.staffNo);
    if (!actsFor)
        return actsFor.error();
    if (!actsFor->has_value())
        return DecisionResult{DecisionOutcome::NotAuthorised, {}, false};

    // The default comes before the delegation note is appended. An empty approval by delegation is
    // thus stored as "同意" followed by the note on a new line; the other way round the text would
    // no longer be empty and "同意" would be missing.
    QString opinion = d.opinion;
    if (d.approve && opinion.isEmpty())
        opinion = QStringLiteral("同意");
    QVariant name = d.staffName;
    QVariant number = d.staffNo;
    if (**actsFor) {
        // Stamped in the holder's name; the note names who decided.
        const db::Result<std::optional<PostHolder>> holder = ReadPostHolder(r.岗位);
        if (!holder)
            return holder.error();
        // If the post is gone by now, name and number are stored as Null, as for a post without a
        // holder.
        const PostHolder h = holder->value_or(PostHolder{});
        name = h.name.isEmpty() ? QVariant() : QVariant(h.name);
        number = h.staffNo.isEmpty() ? QVariant() : QVariant(h.staffNo);
        opinion += DelegationNote(d.staffName);
    }

    // One moment for both the record and the project, so that a project closed by this decision
    // carries the same date as the record.
    const QString now = db::dateTimeText(platform::Clock::now());
    const db::Result<int> stamped = db::execute(
        QStringLiteral("UPDATE 零星工程审批表 SET 审批人 = ?, 审批人工号 = ?, 审批日期 = ?, 同意 = ?, 审批意见 = ?"
                       " WHERE ID = ? AND 审批日期 IS NULL"),
        {name, number, now, d.approve ? 1 : 0, opinion, d.recordId});
    if (!stamped)
        return stamped.error();
    // The update repeats the date condition, so a decision that slipped in after the read above
    // changes no row here and is not overwritten.
    if (*stamped == 0)
        return DecisionResult{DecisionOutcome::Taken, {}, false};

    if (d.approve) {
        if (const db::Status moved = MoveOn(r, d.recordId, now); !moved)
            return moved.error();
    } else if (r.决策) {
        const db::Result<int> rejected = db::execute(
            QStringLiteral("UPDATE 零星工程立项记录 SET 审批日期 = ?, 审批通过 = 0"
                           " WHERE 立项编号 = ? AND 审批日期 IS NULL"),
            {now, r.编号});
        if (!rejected)
            return rejected.error();
        // Must follow the stamping: the record decided here has its date by now and is spared,
        // while the project's other open records go.
        const db::Result<int> dropped = db::execute(
            QStringLiteral("DELETE FROM 零星工程审批表 WHERE 编号 = ? AND 审批日期 IS NULL"), {r.编号});
        if (!dropped)
            return dropped.error();
    }
    if (const db::Status committed = transaction.commit(); !committed)
        return committed.error();
    // The stored text goes back with any default and note added, since it can differ from what the
    // user typed.
    return DecisionResult{DecisionOutcome::Decided, opinion, **actsFor};
}

db::Result<bool> SaveOpinion(qint64 recordId, const QString& opinion) {
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 零星工程审批表 SET 审批意见 = ? WHERE ID = ? AND 审批日期 IS NULL"),
        {opinion.isEmpty() ? QVariant() : QVariant(opinion), recordId});
    if (!changed)
        return changed.error();
    // No row matches once the record has been stamped, or deleted by a rejection.
    return *changed > 0;
}

}  // namespace projects
