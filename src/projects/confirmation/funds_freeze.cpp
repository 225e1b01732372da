/*
 * Checks a project's funding lines against the department's budget and posts them as a transfer
 * voucher. CheckFreeze reads the lines and the year's plan, gets a balance for each freeze account
 * it meets and returns either a refusal or the lines. WriteFreeze takes lines, claims a voucher
 * through ClaimTransferVoucher, adds its rows and records the budget and voucher number on the
 * project. Vouchers are also an input of BudgetBalance, so what one freeze posts weighs on later
 * checks. A failed query is returned as an error, apart from a refusal, which is a normal result
 * with a message.
 */
#include "projects/confirmation/funds_freeze.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <cmath>

#include "app/conversions.h"
#include "db/claim.h"
#include "db/query.h"
#include "db/transaction.h"

namespace projects {

namespace {

// The words serve twice, as column names of 预算详细 and as values of 月份 in 预算调整详细, so they must match
// the database exactly and stay in calendar order.
const char* const kMonths[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                               "七月", "八月", "九月", "十月", "十一月", "十二月"};

const QString kVoucherPrefix = QStringLiteral("ZD-");
const QString kLineSummary = QStringLiteral("工程资金冻结");

// Money columns come back as decimals or floating point; both to hundredths.
qint64 Hundredths(const QVariant& value) { return value.isNull() ? 0 : std::llround(value.toDouble() * 100); }

// Periods are compared as >= first day and < day after the last, which works because both bounds
// are the start of a day.
QString DayText(const QDate& day) { return db::dateTimeText(day.startOfDay()); }

// The serial a voucher number ends in; 0 when it is none of ours.
qint64 SerialOf(const QVariant& number) {
    // "ZD-00000042" gives 42. An invalid or foreign value gives 0, so the caller's + 1 starts at
    // 1.
    const QString text = number.toString();
    return text.startsWith(kVoucherPrefix) ? text.mid(kVoucherPrefix.size()).toLongLong() : 0;
}

}  // namespace

db::Result<QList<FreezeLine>> ReadFreezeLines(const QString& sheetNo, const QString& department,
                                              const QString& category) {
    QList<FreezeLine> lines;
    // The inner join leaves out lines whose channel has no setting for this department and
    // category. A channel with two matching settings would return its line twice, and it would be
    // frozen twice.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT F.资金, F.金额, S.预算科目, S.预算科目名称, S.对应科目, S.对应科目名称"
                       " FROM 零星工程资金 F INNER JOIN 零星工程资金与科目关系设置 S ON F.资金 = S.资金渠道"
                       " WHERE S.对应部门 = ? AND F.确认单编号 = ? AND S.工程类别 = ?"
                       " AND S.预算科目 IS NOT NULL AND S.对应科目 IS NOT NULL ORDER BY F.ID"),
        {department, sheetNo, category}, [&](const db::Rows& row) {
            lines.append({row.text(0), Hundredths(row.value(1)), row.text(2), row.text(3), row.text(4), row.text(5)});
        });
    if (!read)
        return read.error();
    return lines;
}

db::Result<QString> ReadBudgetPlan(const QString& department, int year) {
    // If several plans qualify, the order puts the one with the lowest ID first. No plan ends as
    // an empty text, which CheckFreeze turns into a refusal.
    const db::Result<QVariant> plan = db::scalar(
        QStringLiteral("SELECT 计划编号 FROM 预算计划 WHERE 部门代号 = ? AND 年度 = ? AND 审核通过 = 1"
                       " AND 审核完成日期 IS NOT NULL ORDER BY ID"),
        {department, QString::number(year)});
    if (!plan)
        return plan.error();
    return plan->toString();
}

db::Result<qint64> BudgetBalance(const QString& plan, const QString& account, const QString& department,
                                 const QDate& today) {
    // On 15 March 2019 this is 3: the plan columns are 一月 to 三月, and the period runs from
    // 2019-01-01 up to, but not including, 2019-04-01.
    const int months = today.month();
    QStringList columns;
    QVariantList monthWords;
    for (int m = 0; m < months; ++m) {
        columns << QString::fromUtf8(kMonths[m]);
        monthWords << QString::fromUtf8(kMonths[m]);
    }
    // The period: from the year's first day up to the first day after today's month.
    const QString from = DayText(QDate(today.year(), 1, 1));
    // Stepping from the first of the month avoids short-month clipping, and December leads to 1
    // January of the next year.
    const QString to = DayText(QDate(today.year(), months, 1).addMonths(1));

    // The column names are put into the statement text because a bound value cannot name a column;
    // they come from kMonths alone.
    const db::Result<db::Record> planned = db::firstRow(
        QStringLiteral("SELECT %1 AS 计划数, 数据来源 FROM 预算详细 WHERE 计划编号 = ? AND 科目代码 = ? ORDER BY ID")
            .arg(columns.join(QLatin1Char('+'))),
        {plan, account});
    if (!planned)
        return planned.error();
    // An account the plan does not list has nothing to draw on, so any positive amount on it is
    // refused.
    if (planned->empty())
        return 0;
    // The placeholders and `monthWords` both have `months` entries, and the words are bound last
    // because the IN list closes the statement.
    const db::Result<QVariant> adjusted = db::scalar(
        QStringLiteral("SELECT SUM(D.拟调整预算额 - D.原预算金额) FROM 预算调整审批单 A"
                       " INNER JOIN 预算调整详细 D ON A.ID = D.预算调整ID"
                       " WHERE A.预算计划编号 = ? AND D.科目代码 = ? AND A.是否通过 = 1 AND D.月份 IN (%1)")
            .arg(db::Placeholders(months)),
        QVariantList{plan, account} + monthWords);
    if (!adjusted)
        return adjusted.error();
    // Claims count when approved or still undecided, and not void.
    const db::Result<QVariant> claimed = db::scalar(
        QStringLiteral("SELECT SUM(M.金额) FROM 报销单明细 M INNER JOIN 报销单表 B ON M.报销单ID = B.报销单ID"
                       " WHERE M.科目代号 = ? AND B.部门代号 = ? AND B.报批日期 >= ? AND B.报批日期 < ?"
                       " AND ((B.审批通过 = 1 AND B.审批日期 IS NOT NULL) OR (B.审批通过 = 0 AND B.审批日期 IS NULL))"
                       " AND B.作废日期 IS NULL AND B.报销类型 <> ? AND B.报销类型 <> ? AND B.报销单类型 <> ?"
                       " AND B.出纳退回 = 0"),
        {account, department, from, to, QStringLiteral("其他"), QStringLiteral("非预算"), QStringLiteral("分摊")});
    if (!claimed)
        return claimed.error();
    const db::Result<QVariant> personnel = db::scalar(
        QStringLiteral("SELECT SUM(金额) FROM 人事费用 WHERE 预算 = 1 AND 预算部门 = ? AND 预算科目 = ?"
                       " AND 日期 >= ? AND 日期 < ?"),
        {department, account, from, to});
    if (!personnel)
        return personnel.error();
    // Vouchers count when submitted, not void, and approved or still undecided.
    const db::Result<db::Record> vouchers = db::firstRow(
        QStringLiteral("SELECT SUM(D.贷方金额), SUM(D.借方金额) FROM 收入凭证 V INNER JOIN 收入凭证明细 D"
                       " ON V.ID = D.凭证ID WHERE V.收款部门编号 = ? AND D.科目代号 = ? AND V.凭证日期 >= ?"
                       " AND V.凭证日期 < ? AND V.交审日期 IS NOT NULL AND V.作废日期 IS NULL"
                       " AND (V.审批日期 IS NULL OR V.审批同意 = 1)"
                       " AND EXISTS (SELECT 1 FROM 财务科目 K WHERE K.科目代号 = D.科目代号)"),
        {department, account, from, to});
    if (!vouchers)
        return vouchers.error();

    // A SUM over no rows is Null, which Hundredths reads as 0, so a missing kind of posting leaves
    // the balance unchanged.
    const qint64 planNumber = Hundredths(planned->value(0));
    const qint64 adjustment = Hundredths(*adjusted);
    const qint64 claims = Hundredths(*claimed);
    const qint64 staffCosts = Hundredths(*personnel);
    const qint64 credits = vouchers->empty() ? 0 : Hundredths(vouchers->value(0));
    const qint64 debits = vouchers->empty() ? 0 : Hundredths(vouchers->value(1));
    const QString source = planned->value(1).toString();
    // The signs mirror the expense case below: claims, debits and personnel costs raise an income
    // balance and credits lower it.
    if (source == QStringLiteral("收入预算"))
        return planNumber + adjustment + claims + debits + staffCosts - credits;
    // For example, plan 10000.00, adjustment 500.00, credits 200.00, claims 3000.00, debits
    // 2000.00 and personnel costs 1000.00 leave 4700.00.
    if (source == QStringLiteral("支出预算") || source == QStringLiteral("代收代付"))
        return planNumber + adjustment + credits - claims - debits - staffCosts;
    return 0;
}

db::Result<FreezeCheck> CheckFreeze(const FreezeProject& project, const QDate& today) {
    FreezeCheck check;
    const db::Result<QList<FreezeLine>> lines = ReadFreezeLines(project.sheetNo, project.department, project.category);
    if (!lines)
        return lines.error();
    // No lines and no refusal means there is nothing to freeze, so the sheet may be issued even
    // without a budget plan.
    if (lines->isEmpty())
        return check;
    const db::Result<QString> plan = ReadBudgetPlan(project.department, today.year());
    if (!plan)
        return plan.error();
    if (plan->isEmpty()) {
        check.refusal = QString::number(today.year()) + QStringLiteral("年度预算未建立，暂不能打印《工程确认单》");
        return check;
    }
    // Lines on one account draw on one balance: each is checked together
    // with the lines before it on that account.
    QMap<QString, qint64> balances, drawn;
    for (const FreezeLine& line : *lines) {
        // The balance is queried once per account; what this sheet takes is tracked in `drawn`,
        // since none of it is posted yet.
        if (!balances.contains(line.freezeAccount)) {
            const db::Result<qint64> balance = BudgetBalance(*plan, line.freezeAccount, project.department, today);
            if (!balance)
                return balance.error();
            balances.insert(line.freezeAccount, *balance);
        }
        // With a balance of 100.00, lines of 60.00 and 50.00 on one account would each pass alone,
        // but the second brings `drawn` to 110.00 and is refused. Using up the balance exactly is
        // allowed.
        drawn[line.freezeAccount] += line.amount;
        if (drawn[line.freezeAccount] > balances[line.freezeAccount]) {
            // The account whose balance is short: the freeze account.
            const QString account = line.freezeAccountName.isEmpty() ? line.freezeAccount : line.freezeAccountName;
            check.refusal = account + QStringLiteral(" 的预算余额不足，暂不能打印《工程确认单》");
            return check;
        }
    }
    // Filled only once every line has passed. A refusal leaves the list empty, so callers must
    // test `refusal` before they read it as nothing to freeze.
    check.lines = *lines;
    return check;
}

db::Result<TransferVoucher> ClaimTransferVoucher(const QString& department, const QString& summary,
                                                 const QString& staffName, const QDate& today) {
    const QString day = DayText(today);
    // The callback proposes a number. Without a refused one it starts from the highest stored
    // serial; given a refused one it moves to the next, from ZD-00000042 to ZD-00000043, without
    // asking for the maximum again.
    const db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        qint64 serial = SerialOf(refused) + 1;
        if (!refused.isValid()) {
            // One serial for the vouchers of every module.
            const db::Result<QVariant> last = db::scalar(QStringLiteral("SELECT MAX(流水号) FROM 收入凭证"));
            if (!last)
                return last.error();
            // An empty table gives a Null maximum, read as 0, so the first voucher is ZD-00000001.
            serial = last->toLongLong() + 1;
        }
        const QString number = kVoucherPrefix + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
        // Column names and values pair by position, so both lists must change together. 流水号 has to
        // hold the same serial as the number, because the next maximum is taken from it. The
        // submission and approval dates and the consent are set at once, which is what lets
        // BudgetBalance count the voucher.
        return db::CodeRow{
            QStringLiteral("收入凭证"),
            QStringLiteral("凭证编号"),
            number,
            {QStringLiteral("收款部门编号"), QStringLiteral("凭证日期"), QStringLiteral("转帐"),
             QStringLiteral("交审日期"), QStringLiteral("审批日期"), QStringLiteral("审批同意"),
             QStringLiteral("流水号"), QStringLiteral("摘要"), QStringLiteral("制单人"), QStringLiteral("预算转账")},
            {department, day, 1, day, day, 1, serial, summary, staffName, 1}};
    });
    if (!claimed)
        return claimed.error();
    return TransferVoucher{claimed->id, claimed->row.code.toString()};
}

db::Result<QString> WriteFreeze(const FreezeProject& project, const QList<FreezeLine>& lines, const QDate& today) {
    // A budget text that cannot be read as a number is stored as Null and does not stop the
    // freeze.
    const std::optional<qint64> scaledBudget = app::ReadScaled(project.budgetText.trimmed(), 2);
    const QVariant budget = scaledBudget ? QVariant(app::FormatScaled(*scaledBudget, 2)) : QVariant();
    // The voucher, its rows and the project's record belong together: any error returns before the
    // commit at the end.
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    // Stays empty when there are no lines, which below selects the update that leaves 资金冻结凭证编号
    // untouched.
    QString number;
    if (!lines.isEmpty()) {
        const db::Result<TransferVoucher> voucher = ClaimTransferVoucher(
            project.department, project.name + QStringLiteral("工程项目资金冻结处理"), project.staffName, today);
        if (!voucher)
            return voucher.error();
        number = voucher->number;
        const QString insertLine = QStringLiteral(
            "INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES (?, ?, ?, ?, ?, ?)");
        const QString zero = QStringLiteral("0");
        qint64 total = 0;
        QStringList names;
        for (const FreezeLine& line : lines) {
            const QString amount = app::FormatScaled(line.amount, 2);
            // Both rows carry the same amount, so the voucher balances line by line. The credit
            // column comes before the debit column in the statement: the freeze account gets zero,
            // then the amount, and the reimbursement account the reverse.
            for (const QVariantList& row :
                 {QVariantList{voucher->id, kLineSummary, line.freezeAccount, line.freezeAccountName, zero, amount},
                  QVariantList{voucher->id, kLineSummary, line.claimAccount, line.claimAccountName, amount, zero}})
                if (const db::Result<qint64> added = db::insert(insertLine, row); !added)
                    return added.error();
            total += line.amount;
            names << line.freezeAccountName;
        }
        // The head was inserted first, as the rows need its ID, so its total and account names
        // follow here. Lines of 60.00 and 40.00 give four rows and a head debit of 100.00. A name
        // shared by two lines appears twice.
        if (const db::Result<int> head = db::execute(
                QStringLiteral("UPDATE 收入凭证 SET 借方科目 = ?, 借方金额 = ? WHERE ID = ?"),
                {names.join(QStringLiteral("，")), app::FormatScaled(total, 2), voucher->id});
            !head)
            return head.error();
    }
    // A freeze without lines keeps the budget only.
    const db::Result<int> kept =
        number.isEmpty()
            ? db::execute(QStringLiteral("UPDATE 零星工程立项记录 SET 预算金额 = ? WHERE 立项编号 = ?"),
                          {budget, project.number})
            : db::execute(
                  QStringLiteral("UPDATE 零星工程立项记录 SET 预算金额 = ?, 资金冻结凭证编号 = ? WHERE 立项编号 = ?"),
                  {budget, number, project.number});
    if (!kept)
        return kept.error();
    if (const db::Status done = tx.commit(); !done)
        return done.error();
    return number;
}

}  // namespace projects
