#pragma once
// The maintenance plans of a department: the header 设备年度维护计划, its
// lines 设备年度养护计划详细, the plan number, the status word and the budget.
// Every write that changes an unsubmitted plan states "提交日期 IS NULL" and
// reports Taken when someone submitted or removed the plan first.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "app/write_outcome.h"
#include "db/query.h"
#include "db/result.h"

namespace equipment {

// A department's plan period: a year and, for a monthly plan, a month 1..12.
struct PlanPeriod {
    QString department;
    QString year;   // four digits
    int month = 0;  // 0: a yearly plan
    bool yearly() const { return month == 0; }
    // 年月: "2019" or "2019年3月".
    QString text() const;
};

// The month texts of the plans: "1月" .. "12月"; 0 for any other text.
QString MonthText(int month);
int MonthOfText(const QString& text);

// Whether the year box holds a year the plans can take: four digits.
bool IsPlanYear(const QString& text);

// "YHJH", the department, the year, for a monthly plan the month as two
// digits, and the serial as six digits.
QString PlanNumberText(const PlanPeriod& period, qint64 serial);

// The status word: 未提交, 审批中, 审批通过 or 审批未通过.
QString PlanStatus(const QVariant& submitted, const QVariant& decided, const QVariant& passed);
inline const QString kNotSubmitted = QStringLiteral("未提交");
inline const QString kUnderApproval = QStringLiteral("审批中");
inline const QString kApproved = QStringLiteral("审批通过");
inline const QString kRejected = QStringLiteral("审批未通过");

// The plan list's statement: the department's plans of the period by number.
db::Statement PlansStatement(const PlanPeriod& period);

struct MaintenancePlanLine {
    qint64 id = 0;
    QString equipment;  // 设备编号
    QString name;       // 设备.名称
    QString month;      // 月份
    QString content;    // "" for Null
    QVariant cost;      // 费用, may be Null
};

// The statement of the plan's lines joined to their equipment, by code.
db::Statement PlanLinesStatement(const QString& number);
// The plan's lines joined to their equipment, by equipment code and month
// number (10 after 9); lines of a month that is no month text come after
// the others of their equipment, in the order stored.
db::Result<QList<MaintenancePlanLine>> ReadPlanLines(const QString& number);
// The same one piece at a time: `piece` gets the lines of each piece in
// month order. A read error ends it; the pieces before it were handed over.
db::Status ForEachPlanPiece(const QString& number, const std::function<void(QList<MaintenancePlanLine>&)>& piece);
// The statement of the plan's lines of one month, in the order stored.
db::Statement MonthLinesStatement(const QString& number, const QString& month);
// The line's columns as the two statements read them.
MaintenancePlanLine LineOfRow(const db::Rows& row);

// The steps of a plan's approval with the step department's name, by step.
db::Statement OpinionsStatement(const QString& number);

struct NewPlan {
    QString number;
    qint64 serial = 0;
};
// NextPlanNumber with the insert of the header: the largest serial of the
// table plus one, raised while the number is taken; the header is written
// with the number, department, kind, period and serial. Joins the caller's
// transaction.
db::Result<NewPlan> NextPlanNumber(const PlanPeriod& period);

// Sets 预算 to the sum of the plan's costs (Null without a costed line) while
// the plan is unsubmitted; the new budget, or nothing when it was submitted
// or is gone. Joins the caller's transaction.
db::Result<std::optional<QVariant>> RecalcPlanBudget(const QString& number);

struct SavedLine {
    app::WriteOutcome write = app::WriteOutcome::Written;
    qint64 id = 0;
    QVariant budget;  // the plan's budget after the save
};
// Adds a line to the unsubmitted plan and recomputes its budget, in one transaction;
// `cost` is stored as given (the editor gives an exact decimal text).
db::Result<SavedLine> AddPlanLine(const QString& number, const QString& equipment, const QString& month,
                                  const QString& content, const QVariant& cost);
// Rewrites the content and cost of the plan's line `id`, the same way.
db::Result<SavedLine> RewritePlanLine(const QString& number, qint64 id, const QString& content, const QVariant& cost);
// Removes the plan's line `id` and recomputes the budget.
db::Result<SavedLine> DeletePlanLine(const QString& number, qint64 id);

// The status word of the period's first plan by number that keeps the period
// taken (any but a rejected one); empty when the period is free. Read so that
// a second user's check waits for the end of this transaction. Joins the
// caller's transaction.
db::Result<QString> LivePlanStatus(const PlanPeriod& period);

// The new plan of `period` with, for a monthly plan, the month's lines of the
// department's approved yearly plan of the year and their sum; one transaction.
// Taken, with the status word of the plan found, when the period already has
// a live plan; then nothing is written.
struct CreatedPlan {
    NewPlan plan;
    QVariant budget;
    app::WriteOutcome write = app::WriteOutcome::Written;
    QString live;
};
db::Result<CreatedPlan> CreatePlan(const PlanPeriod& period);

// Route step 1 of the department: its department and post; nothing when unset.
struct RouteStep {
    QString department;
    QString post;
};
db::Result<std::optional<RouteStep>> FirstRouteStep(const QString& department);
// Sets 提交日期 and adds the pending step 1, in one transaction.
db::Result<app::WriteOutcome> SubmitPlan(const QString& number, const RouteStep& step, const QDateTime& now);
// Removes the unsubmitted plan with its lines, in one transaction.
db::Result<app::WriteOutcome> DeletePlan(const QString& number);

// The source plan's kind (true: yearly); nothing when it is gone.
db::Result<std::optional<bool>> PlanIsYearly(const QString& number);
// A new plan of `period` holding the source plan's lines (a monthly copy in
// the period's month) and their sum; one transaction. Nothing when the
// period has a plan of its kind that is not rejected.
db::Result<std::optional<NewPlan>> CopyPlan(const QString& source, const PlanPeriod& period);

}  // namespace equipment

// Lines are moved in memory as the list of a plan grows.
Q_DECLARE_TYPEINFO(equipment::MaintenancePlanLine, Q_RELOCATABLE_TYPE);
