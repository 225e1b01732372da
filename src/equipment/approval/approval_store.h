#pragma once
// The approval steps of the maintenance plans (设备养护计划审批): the steps
// waiting at a post, the plan a step belongs to, and the decisions. A
// decision states in its WHERE that the step is still pending at the user's
// post, and writes the step with the next step or the plan's result in one
// transaction.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/query.h"
#include "db/result.h"

namespace equipment {

// The undecided steps addressed to `post`, by plan number: ID, plan number and
// the planning department's name.
db::Statement PendingStepsStatement(const QString& post);

// A step with its plan, as the window shows it and a decision acts on it.
struct ShownStep {
    qint64 id = 0;
    QString plan;        // 计划编号
    QString department;  // the planning department's code
    int step = 0;        // 环节
    bool yearly = false;
    QString period;  // 年月
    QVariant budget;
    QVariant submitted;  // 提交日期
};
// The step `id` with its plan; nothing when either is gone.
db::Result<std::optional<ShownStep>> ReadShownStep(qint64 id);

// The header line's budget: "0.00" of the amount, "0.00" for Null.
QString HeaderBudget(const QVariant& budget);
// The header line: the item's text, the budget and the submission.
QString HeaderLine(const QString& itemText, const ShownStep& step);

// What a decision came to: written, the step was no longer pending at the
// post, or the plan is gone (nothing written).
enum class StepDecision { Done, Taken, Gone };

struct Decision {
    bool agree = false;
    QString opinion;   // as typed; a rejection without one stores "不同意"
    QString post;      // the deciding post, CurrentPostCode
    QString approver;  // CurrentStaffName
    QDateTime at;
};
// Decides the step: an agreement adds the next step of the department's
// route (the lowest higher step number) or, after the last, approves the
// plan; a rejection ends the approval with the plan not approved.
db::Result<StepDecision> DecideStep(const ShownStep& step, const Decision& decision);

}  // namespace equipment
