/*
 * Builds the SQL for maintenance plans and carries out their writes, keeping header, lines and
 * budget consistent. Each writing operation opens a transaction, makes its change on condition
 * that the plan is still unsubmitted or the period still free, recomputes the budget where lines
 * changed, and commits last. NextPlanNumber, RecalcPlanBudget and LivePlanStatus open no
 * transaction of their own and have to run inside the caller's. Errors travel in db::Result, while
 * losing to another user is a normal result: Taken or an empty optional. Reading is split between
 * statements handed to the caller and ForEachPlanPiece, which groups lines by equipment.
 */
#include "equipment/plans/plan_store.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <vector>

#include "db/claim.h"
#include "db/dialect.h"
#include "db/transaction.h"

namespace equipment {

namespace {

const QString kHeader = QStringLiteral("设备年度维护计划");
const QString kLines = QStringLiteral("设备年度养护计划详细");
// Holds one placeholder. It is appended at the end of a WHERE clause, so the plan number has to be
// bound once more as the last argument.
const QString kOpenPlan = QStringLiteral(
    "EXISTS (SELECT 1 FROM 设备年度维护计划 WHERE 计划编号 = ? AND 提交日期 IS NULL)");
// LineOfRow reads these columns by position, so both must change together. The inner join leaves
// out a line whose 设备编号 has no row in 设备, while the budget sum, which reads the lines alone, still
// counts it.
const QString kLineColumns = QStringLiteral(
    "SELECT 设备年度养护计划详细.ID, 设备年度养护计划详细.设备编号, 设备.名称, 设备年度养护计划详细.月份,"
    " 设备年度养护计划详细.内容, 设备年度养护计划详细.费用"
    " FROM 设备年度养护计划详细 INNER JOIN 设备 ON 设备年度养护计划详细.设备编号 = 设备.编号");

}  // namespace

// This text is stored in 年月 and compared for equality when plans are looked up, so a change of
// format would stop stored plans from being found. The month has no leading zero here, unlike in
// the plan number.
QString PlanPeriod::text() const { return yearly() ? year : year + QStringLiteral("年") + MonthText(month); }

QString MonthText(int month) { return QString::number(month) + QStringLiteral("月"); }

// The inverse of MonthText, and as strict: 3月 gives 3 and 12月 gives 12, while 0月, 03月, 13月 and an
// empty text give 0.
int MonthOfText(const QString& text) {
    // Read without building the twelve texts: the matrix asks for every line.
    const qsizetype n = text.size();
    // The length test comes first, so back() is not called on an empty text. 0x6708 is the
    // character 月.
    if ((n != 2 && n != 3) || text.back() != QChar(0x6708))
        return 0;
    const auto digit = [&text](qsizetype i) { return text.at(i).unicode() - u'0'; };
    if (n == 2)
        return digit(0) >= 1 && digit(0) <= 9 ? digit(0) : 0;
    // Three characters can only be 10月 to 12月: the first digit must be 1 and the second 0 to 2, so
    // 11月 becomes 10 + 1.
    return digit(0) == 1 && digit(1) >= 0 && digit(1) <= 2 ? 10 + digit(1) : 0;
}

// The class [0-9] admits ASCII digits alone. The expression is static, so it is built once and
// reused by later calls.
bool IsPlanYear(const QString& text) {
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    return year.match(text).hasMatch();
}

// Department 03, year 2019, month 3 and serial 42 give YHJH03201903000042; the yearly plan gives
// YHJH032019000042. Six digits is a minimum width: a serial of 1000000 makes the number longer and
// is not cut.
QString PlanNumberText(const PlanPeriod& period, qint64 serial) {
    QString number = QStringLiteral("YHJH") + period.department + period.year;
    // The parts are formatted separately and appended, so a percent sign in the department text
    // cannot be taken for a placeholder of arg.
    if (!period.yearly())
        number += QStringLiteral("%1").arg(period.month, 2, 10, QLatin1Char('0'));
    return number + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

// The dates are tested in the order of the approval: no submission date wins over the rest, then a
// missing decision. Once decided, a Null or zero 通过 counts as rejected.
QString PlanStatus(const QVariant& submitted, const QVariant& decided, const QVariant& passed) {
    if (submitted.isNull())
        return kNotSubmitted;
    if (decided.isNull())
        return kUnderApproval;
    return !passed.isNull() && passed.toLongLong() != 0 ? kApproved : kRejected;
}

// The kind is compared besides the period text. The arguments follow the placeholders: department,
// kind, then 年月.
db::Statement PlansStatement(const PlanPeriod& period) {
    return {QStringLiteral("SELECT ID, 计划编号, 部门, 年月, 预算, Serial_number, 年度, 提交日期, 审批日期, 通过"
                           " FROM 设备年度维护计划 WHERE 部门 = ? AND 年度 = ? AND 年月 = ? ORDER BY 计划编号"),
            {period.department, period.yearly() ? 1 : 0, period.text()}};
}

MaintenancePlanLine LineOfRow(const db::Rows& row) {
    // The cost is taken as a raw value, so Null stays distinct from a cost of zero.
    return {row.toInt(0), row.text(1), row.text(2), row.text(3), row.text(4), row.value(5)};
}

// Ordering by equipment code is what ForEachPlanPiece relies on to see where a piece ends. The ID
// after it settles the order of lines with the same code.
db::Statement PlanLinesStatement(const QString& number) {
    return {kLineColumns + QStringLiteral(" WHERE 设备年度养护计划详细.计划编号 = ?"
                                          " ORDER BY 设备年度养护计划详细.设备编号, 设备年度养护计划详细.ID"),
            {number}};
}

// One equipment's lines are held at a time, so a long plan need not be in memory whole. A piece is
// complete when a row with another code arrives.
db::Status ForEachPlanPiece(const QString& number, const std::function<void(QList<MaintenancePlanLine>&)>& piece) {
    QList<MaintenancePlanLine> lines;
    // The rows come by code; the few lines of a piece are put in month order
    // here (the month texts do not sort as numbers; one that is no month
    // goes after the months).
    const auto flush = [&] {
        // Month 0 is ranked 13, so 10月, 2月 and an empty month come out as 2月, 10月, empty. The sort
        // is stable, which keeps lines of the same month in the ID order of the query.
        std::stable_sort(lines.begin(), lines.end(), [](const MaintenancePlanLine& a, const MaintenancePlanLine& b) {
            const int ma = MonthOfText(a.month), mb = MonthOfText(b.month);
            return (ma == 0 ? 13 : ma) < (mb == 0 ? 13 : mb);
        });
        // The callback gets the list by reference and may move lines out of it; clearing
        // afterwards readies it for the next piece either way.
        piece(lines);
        lines.clear();
    };
    const db::Statement statement = PlanLinesStatement(number);
    const db::Status status = db::forEach(statement.sql, statement.args, [&](const db::Rows& row) {
        MaintenancePlanLine line = LineOfRow(row);
        // The flush has to come before the append, or the first line of the next equipment would
        // land in the previous piece.
        if (!lines.isEmpty() && lines.back().equipment != line.equipment)
            flush();
        lines.append(std::move(line));
    });
    // No further row follows the last piece to trigger its flush. This also runs after a read
    // error, so the caller must check the status before taking the pieces as complete.
    if (!lines.isEmpty())
        flush();
    return status;
}

// Drops the lines gathered so far when the read fails, so the caller gets the full list or an
// error.
db::Result<QList<MaintenancePlanLine>> ReadPlanLines(const QString& number) {
    QList<MaintenancePlanLine> all;
    const db::Status status = ForEachPlanPiece(number, [&all](QList<MaintenancePlanLine>& lines) { all += lines; });
    if (!status)
        return status.error();
    return all;
}

db::Statement MonthLinesStatement(const QString& number, const QString& month) {
    return {kLineColumns + QStringLiteral(" WHERE 设备年度养护计划详细.计划编号 = ? AND 设备年度养护计划详细.月份 = ?"),
            {number, month}};
}

// Steps are joined to their department for its name, and a step whose 部门 has no match is left out.
// SubmitPlan adds a step without 姓名, 同意, 审批意见 or 审批时间, so a reader must cope with these being
// unset.
db::Statement OpinionsStatement(const QString& number) {
    return {QStringLiteral("SELECT 设备养护计划审批.环节, 职能部门new.职能部门名称, 设备养护计划审批.姓名,"
                           " 设备养护计划审批.同意, 设备养护计划审批.审批意见, 设备养护计划审批.审批时间"
                           " FROM 设备养护计划审批 INNER JOIN 职能部门new"
                           " ON 设备养护计划审批.部门 = 职能部门new.职能部门编号"
                           " WHERE 设备养护计划审批.计划编号 = ? ORDER BY 设备养护计划审批.环节"),
            {number}};
}

// The callback proposes a header row and db::ClaimCode calls it with the refused code when the
// insert did not go through. serial lives outside the callback so that a retry can continue from
// the last attempt.
db::Result<NewPlan> NextPlanNumber(const PlanPeriod& period) {
    qint64 serial = 0;
    const db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        const db::Result<QVariant> max = db::scalar(QStringLiteral("SELECT max(Serial_number) AS LSH FROM ") + kHeader);
        if (!max)
            return max.error();
        // A number refused by the insert may lie above the largest serial.
        serial = std::max(max->isNull() ? 1 : max->toLongLong() + 1, refused.isValid() ? serial + 1 : 0);
        // A number can exist even though its serial is above the maximum, so the serial is raised
        // until the full number text is unused.
        for (;;) {
            const db::Result<bool> used = db::exists(
                QStringLiteral("SELECT 1 FROM 设备年度维护计划 WHERE 计划编号 = ?"), {PlanNumberText(period, serial)});
            if (!used)
                return used.error();
            if (!*used)
                break;
            ++serial;
        }
        return db::CodeRow{
            kHeader,
            QStringLiteral("计划编号"),
            PlanNumberText(period, serial),
            {QStringLiteral("部门"), QStringLiteral("年度"), QStringLiteral("年月"), QStringLiteral("Serial_number")},
            {period.department, period.yearly() ? 1 : 0, period.text(), serial}};
    });
    if (!claimed)
        return claimed.error();
    // serial still holds the value of the last proposal, the one whose header was inserted.
    return NewPlan{claimed->row.code.toString(), serial};
}

// The outer error is a failed statement, an empty optional means the plan is submitted or gone,
// and a Null value inside means no line has a cost. Costs of 100.5, 20 and Null give 120.5, since
// sum skips Nulls.
db::Result<std::optional<QVariant>> RecalcPlanBudget(const QString& number) {
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 设备年度维护计划 SET 预算 = (SELECT sum(费用) FROM 设备年度养护计划详细"
                       " WHERE 计划编号 = ?) WHERE 计划编号 = ? AND 提交日期 IS NULL"),
        {number, number});
    if (!changed)
        return changed.error();
    if (*changed == 0)
        return std::optional<QVariant>();
    // The sum was computed inside the UPDATE, so the stored value is read back, in the same
    // transaction.
    const db::Result<QVariant> budget = db::scalar(
        QStringLiteral("SELECT 预算 FROM 设备年度维护计划 WHERE 计划编号 = ?"), {number});
    if (!budget)
        return budget.error();
    return std::optional<QVariant>(*budget);
}

namespace {

// The line statement `write` and the budget, in one transaction; Taken when
// either finds the plan submitted or the line gone.
db::Result<SavedLine> WriteLine(const QString& number, const std::function<db::Result<qint64>()>& write) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    const db::Result<qint64> id = write();
    if (!id)
        return id.error();
    // No line was touched, so there is nothing to recompute and the transaction is left
    // uncommitted.
    if (*id == 0)
        return SavedLine{app::WriteOutcome::Taken, 0, QVariant()};
    const db::Result<std::optional<QVariant>> budget = RecalcPlanBudget(number);
    if (!budget)
        return budget.error();
    // The write itself may have succeeded, as an insert does on a submitted plan, so it has to be
    // taken back before reporting Taken.
    if (!*budget) {
        tx.rollback();
        return SavedLine{app::WriteOutcome::Taken, 0, QVariant()};
    }
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return SavedLine{app::WriteOutcome::Written, *id, **budget};
}

// The number of rows changed as the line's ID: 0 when none was.
db::Result<qint64> ChangedLine(const db::Result<int>& changed, qint64 id) {
    if (!changed)
        return changed.error();
    // Turns a row count into what WriteLine expects: 0 stands for nothing written, and the known
    // ID for success.
    return *changed == 0 ? 0 : id;
}

}  // namespace

db::Result<SavedLine> AddPlanLine(const QString& number, const QString& equipment, const QString& month,
                                  const QString& content, const QVariant& cost) {
    return WriteLine(number, [&]() -> db::Result<qint64> {
        // The budget that follows states the plan is unsubmitted and undoes the insert when not.
        return db::insert(QStringLiteral("INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用)"
                                         " VALUES (?, ?, ?, ?, ?)"),
                          {number, equipment, month, content, cost});
    });
}

// Equipment and month stay as they were added. Matching the plan number besides the ID keeps an ID
// from another plan from being changed under this one.
db::Result<SavedLine> RewritePlanLine(const QString& number, qint64 id, const QString& content, const QVariant& cost) {
    return WriteLine(number, [&]() -> db::Result<qint64> {
        return ChangedLine(db::execute(QStringLiteral("UPDATE 设备年度养护计划详细 SET 内容 = ?, 费用 = ?"
                                                      " WHERE ID = ? AND 计划编号 = ? AND ") +
                                           kOpenPlan,
                                       {content, cost, id, number, number}),
                           id);
    });
}

// On success the returned id is that of the line just removed, and the budget is the sum of the
// remaining lines, Null when none of them has a cost.
db::Result<SavedLine> DeletePlanLine(const QString& number, qint64 id) {
    return WriteLine(number, [&]() -> db::Result<qint64> {
        return ChangedLine(
            db::execute(
                QStringLiteral("DELETE FROM 设备年度养护计划详细 WHERE ID = ? AND 计划编号 = ? AND ") + kOpenPlan,
                {id, number, number}),
            id);
    });
}

// Must be asked before NextPlanNumber in the same transaction: the header inserted there has no
// 提交日期 and would itself count as the period's live plan.
db::Result<QString> LivePlanStatus(const PlanPeriod& period) {
    // Only a rejected plan leaves its period free.
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 提交日期, 审批日期, 通过 FROM ") + db::Dialect::current().lockedForInsert(kHeader) +
            QStringLiteral(" WHERE 部门 = ? AND 年月 = ? AND 年度 = ?"
                           " AND (提交日期 IS NULL OR 审批日期 IS NULL OR coalesce(通过, 0) = 1) ORDER BY 计划编号"),
        {period.department, period.text(), period.yearly() ? 1 : 0});
    if (!row)
        return row.error();
    if (row->empty())
        return QString();
    return PlanStatus(row->value(0), row->value(1), row->value(2));
}

// A failure after the header insert returns before the commit, so number, lines and budget are
// committed together or not at all.
db::Result<CreatedPlan> CreatePlan(const PlanPeriod& period) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // The window's guard saw the list as it was loaded; another user may have
    // made the period's plan since.
    const db::Result<QString> live = LivePlanStatus(period);
    if (!live)
        return live.error();
    if (!live->isEmpty())
        return CreatedPlan{{}, QVariant(), app::WriteOutcome::Taken, *live};
    const db::Result<NewPlan> plan = NextPlanNumber(period);
    if (!plan)
        return plan.error();
    CreatedPlan created{*plan, QVariant(), app::WriteOutcome::Written, QString()};
    // For 2019, month 3, the source is the approved plans whose 年月 is 2019, and from them the
    // lines marked 3月. Without such a plan the statement inserts no rows, and the monthly plan is
    // still created, empty and with a Null budget.
    if (!period.yearly()) {
        // The month's lines of the department's approved yearly plans of the year.
        const db::Result<int> filled = db::execute(
            QStringLiteral("INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用)"
                           " SELECT ?, 设备年度养护计划详细.设备编号, 设备年度养护计划详细.月份,"
                           " 设备年度养护计划详细.内容, 设备年度养护计划详细.费用"
                           " FROM 设备年度维护计划 INNER JOIN 设备年度养护计划详细"
                           " ON 设备年度维护计划.计划编号 = 设备年度养护计划详细.计划编号"
                           " WHERE 设备年度维护计划.年度 = 1 AND 设备年度维护计划.年月 = ?"
                           " AND 设备年度维护计划.部门 = ? AND 设备年度养护计划详细.月份 = ?"
                           " AND 设备年度维护计划.审批日期 IS NOT NULL AND 设备年度维护计划.通过 = 1"
                           " ORDER BY 设备年度养护计划详细.ID"),
            {plan->number, period.year, period.department, MonthText(period.month)});
        if (!filled)
            return filled.error();
        const db::Result<std::optional<QVariant>> budget = RecalcPlanBudget(plan->number);
        if (!budget)
            return budget.error();
        if (*budget)
            created.budget = **budget;
    }
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return created;
}

// If several rows are stored as step 1, the one with the lowest ID is used.
db::Result<std::optional<RouteStep>> FirstRouteStep(const QString& department) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 部门, 岗位 FROM 设备养护计划审批流程 WHERE 计划部门 = ? AND 环节号 = 1"
                       " ORDER BY ID"),
        {department});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<RouteStep>();
    return std::optional<RouteStep>(RouteStep{row->text(0), row->text(1)});
}

db::Result<app::WriteOutcome> SubmitPlan(const QString& number, const RouteStep& step, const QDateTime& now) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // The date is set first and on condition that it was Null. Of two users submitting the same
    // plan, the second changes no row and stops before adding another approval step.
    const db::Result<int> submitted = db::execute(
        QStringLiteral("UPDATE 设备年度维护计划 SET 提交日期 = ? WHERE 计划编号 = ? AND 提交日期 IS NULL"),
        {db::dateTimeText(now), number});
    if (!submitted)
        return submitted.error();
    if (*submitted == 0)
        return app::WriteOutcome::Taken;
    const db::Result<qint64> added = db::insert(
        QStringLiteral("INSERT INTO 设备养护计划审批 (计划编号, 环节, 部门, 岗位) VALUES (?, 1, ?, ?)"),
        {number, step.department, step.post});
    if (!added)
        return added.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return app::WriteOutcome::Written;
}

db::Result<app::WriteOutcome> DeletePlan(const QString& number) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // Lines go before the header because kOpenPlan looks the header up; with the header gone
    // first, the condition would fail and the lines would remain.
    const db::Result<int> lines = db::execute(
        QStringLiteral("DELETE FROM 设备年度养护计划详细 WHERE 计划编号 = ? AND ") + kOpenPlan, {number, number});
    if (!lines)
        return lines.error();
    const db::Result<int> header = db::execute(
        QStringLiteral("DELETE FROM 设备年度维护计划 WHERE 计划编号 = ? AND 提交日期 IS NULL"), {number});
    if (!header)
        return header.error();
    // The plan was submitted or removed meanwhile. The rollback restores lines that may have been
    // deleted above.
    if (*header == 0) {
        tx.rollback();
        return app::WriteOutcome::Taken;
    }
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return app::WriteOutcome::Written;
}

db::Result<std::optional<bool>> PlanIsYearly(const QString& number) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 年度 FROM 设备年度维护计划 WHERE 计划编号 = ?"), {number});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<bool>();
    return std::optional<bool>(row->toInt(0) == 1);
}

// The source may have any approval status, and its own rows are left unchanged. A source without
// lines still yields a new plan, with a Null budget.
db::Result<std::optional<NewPlan>> CopyPlan(const QString& source, const PlanPeriod& period) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    const db::Result<QString> live = LivePlanStatus(period);
    if (!live)
        return live.error();
    // An empty optional, not an error: the caller words the refusal itself.
    if (!live->isEmpty())
        return std::optional<NewPlan>();
    const db::Result<NewPlan> plan = NextPlanNumber(period);
    if (!plan)
        return plan.error();
    // A monthly copy puts every line into the new plan's month.
    const db::Result<int> copied =
        period.yearly()
            ? db::execute(QStringLiteral("INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用)"
                                         " SELECT ?, 设备编号, 月份, 内容, 费用 FROM 设备年度养护计划详细"
                                         " WHERE 计划编号 = ? ORDER BY ID"),
                          {plan->number, source})
            : db::execute(QStringLiteral("INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用)"
                                         " SELECT ?, 设备编号, ?, 内容, 费用 FROM 设备年度养护计划详细"
                                         " WHERE 计划编号 = ? ORDER BY ID"),
                          {plan->number, MonthText(period.month), source});
    if (!copied)
        return copied.error();
    const db::Result<std::optional<QVariant>> budget = RecalcPlanBudget(plan->number);
    if (!budget)
        return budget.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return std::optional<NewPlan>(*plan);
}

}  // namespace equipment
