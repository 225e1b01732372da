/*
 * Holds the SQL behind the approval of maintenance plans and turns its rows into plain structs. A
 * pending step's ID leads to ReadShownStep, whose snapshot feeds the header texts and later
 * DecideStep. Because that snapshot may be old by the time the user answers, DecideStep repeats
 * the pending check inside its UPDATE. Failures travel back as db::Result errors, and the caller
 * shows them.
 */
#include "equipment/approval/approval_store.h"

#include "app/conversions.h"
#include "db/transaction.h"

namespace equipment {

db::Statement PendingStepsStatement(const QString& post) {
    // The built-in super user has no post and so no step.
    return {QStringLiteral("SELECT A.ID, A.计划编号, D.职能部门名称"
                           " FROM 设备养护计划审批 A INNER JOIN 设备年度维护计划 P ON A.计划编号 = P.计划编号"
                           " INNER JOIN 职能部门new D ON P.部门 = D.职能部门编号"
                           " WHERE A.岗位 = ? AND A.岗位 <> '' AND A.审批时间 IS NULL"
                           " ORDER BY A.计划编号, A.ID"),
            {post}};
}

// Keeps three outcomes apart: an error when the query fails, an empty optional when the join finds
// no step with a plan, and otherwise the step. It does not ask whether the step is still
// undecided; that is left to DecideStep.
db::Result<std::optional<ShownStep>> ReadShownStep(qint64 id) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT A.ID, P.部门, P.年月, P.预算, P.提交日期, P.年度, P.计划编号, A.环节"
                       " FROM 设备养护计划审批 A INNER JOIN 设备年度维护计划 P ON A.计划编号 = P.计划编号"
                       " WHERE A.ID = ?"),
        {id});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<ShownStep>();
    ShownStep step;
    step.id = row->toInt(0);
    step.department = row->text(1);
    step.period = row->text(2);
    step.budget = row->value(3);
    step.submitted = row->value(4);
    step.yearly = row->toBool(5);
    step.plan = row->text(6);
    step.step = int(row->toInt(7));
    return std::optional<ShownStep>(step);
}

QString HeaderBudget(const QVariant& budget) {
    const QString text = app::FormatFixed(budget, 2);
    return text.isEmpty() ? QStringLiteral("0.00") : text;
}

QString HeaderLine(const QString& itemText, const ShownStep& step) {
    // A submission that does not parse as a date is shown as the stored text instead of being
    // dropped.
    const QDateTime submitted = db::parseDateTime(step.submitted);
    const QString when = submitted.isValid() ? submitted.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                             : db::detail::textOf(step.submitted);
    return itemText + QStringLiteral("   预算：") + HeaderBudget(step.budget) + QStringLiteral("元    提交时间：") +
           when;
}

namespace {

// The plan's result in its header.
db::Result<int> WriteResult(const QString& plan, bool passed, const QDateTime& at) {
    // The count of plans changed goes back to the caller, which reads 0 as a plan that no longer
    // exists.
    return db::execute(QStringLiteral("UPDATE 设备年度维护计划 SET 审批日期 = ?, 通过 = ? WHERE 计划编号 = ?"),
                       {db::dateTimeText(at), passed ? 1 : 0, plan});
}

}  // namespace

db::Result<StepDecision> DecideStep(const ShownStep& step, const Decision& decision) {
    const QString opinion = !decision.agree && decision.opinion.isEmpty() ? QStringLiteral("不同意") : decision.opinion;
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    // Two holders of one post see the same step: only the first decides it.
    const db::Result<int> decided = db::execute(
        QStringLiteral("UPDATE 设备养护计划审批 SET 姓名 = ?, 审批意见 = ?, 审批时间 = ?, 同意 = ?"
                       " WHERE ID = ? AND 审批时间 IS NULL AND 岗位 = ?"),
        {decision.approver, opinion, db::dateTimeText(decision.at), decision.agree ? 1 : 0, step.id, decision.post});
    if (!decided)
        return decided.error();
    // No row matched, so the step was decided meanwhile or is not at this post. The return comes
    // before commit() and before anything is written for the plan.
    if (*decided == 0)
        return StepDecision::Taken;
    // The plan's result, when the decision ends the approval.
    std::optional<bool> result;
    if (!decision.agree) {
        result = false;
    } else {
        // Takes the lowest step number above the current one, so gaps do no harm: in a route 1, 2,
        // 4 a step 2 is followed by 4. After 4 no row is found and the plan is approved.
        const db::Result<db::Record> next = db::firstRow(
            QStringLiteral("SELECT ID, 计划部门, 环节号, 部门, 岗位 FROM 设备养护计划审批流程"
                           " WHERE 计划部门 = ? AND 环节号 > ? ORDER BY 环节号, ID"),
            {step.department, step.step});
        if (!next)
            return next.error();
        if (next->empty()) {
            result = true;
        } else {
            // The new step is inserted without 审批时间; a Null there is what PendingStepsStatement
            // looks for at the next post.
            const db::Result<int> added = db::execute(
                QStringLiteral("INSERT INTO 设备养护计划审批 (计划编号, 环节, 部门, 岗位) VALUES (?, ?, ?, ?)"),
                {step.plan, next->toInt(2), next->text(3), next->text(4)});
            if (!added)
                return added.error();
        }
    }
    if (result) {
        const db::Result<int> written = WriteResult(step.plan, *result, decision.at);
        if (!written)
            return written.error();
        // A result that finds no plan to write is no decision.
        if (*written == 0) {
            // The step's UPDATE has already run in this transaction, so it has to be undone for
            // Gone to mean that nothing was written.
            transaction.rollback();
            return StepDecision::Gone;
        }
    }
    if (const db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return StepDecision::Done;
}

}  // namespace equipment
