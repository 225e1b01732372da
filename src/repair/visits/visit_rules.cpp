/*
 * Writes the result of a return visit and the confirmation of an order, and builds the amounts and
 * texts that go with them. A visit runs in one transaction: a rework verdict first adds the new
 * order and chains it to the old one, then a guarded UPDATE marks the old order visited, then the
 * answers are inserted. The count of rows that UPDATE changed tells whether the order was still
 * waiting. Confirming an order is a single guarded UPDATE read the same way.
 */
#include "repair/visits/visit_rules.h"

#include "app/conversions.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "repair/order_numbering.h"

namespace repair {

namespace {

// Hundredths of a stored amount; 0 for Null.
qint64 Hundredths(const QVariant& amount) { return app::ScaledValue(amount, 2).value_or(0); }

// An empty answer is stored as an empty text, not as Null.
QString NotNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// The intake columns a rework order repeats.
const QStringList kCopied = {QStringLiteral("管理处"),   QStringLiteral("室ID"),     QStringLiteral("报修人"),
                             QStringLiteral("地址"),     QStringLiteral("联系电话"), QStringLiteral("报修内容"),
                             QStringLiteral("报修来源"), QStringLiteral("接待人"),   QStringLiteral("报修部位"),
                             QStringLiteral("微信号"),   QStringLiteral("微信名"),   QStringLiteral("维修等级"),
                             QStringLiteral("报修方式"), QStringLiteral("维修项目"), QStringLiteral("区域DH")};

// Adds the rework order of `visit.number`; nothing when the order is gone.
db::Result<QString> AddReworkOrder(const VisitToWrite& visit) {
    // The SELECT list is joined from kCopied itself, so value i of the record belongs to
    // kCopied[i]; the copy loop below relies on that.
    const db::Result<db::Record> old = db::firstRow(QStringLiteral("SELECT ") + kCopied.join(QStringLiteral(", ")) +
                                                        QStringLiteral(" FROM PG派工单 WHERE 编号 = ?"),
                                                    {visit.number});
    if (!old)
        return old.error();
    // The empty text is the signal for a missing order, which WriteVisit turns into OrderGone.
    if (old->empty())
        return QString();
    QList<OrderColumn> columns{{QStringLiteral("部门编号"), app::TextOrNull(visit.deptCode)},
                               {QStringLiteral("部门名称"), app::TextOrNull(visit.deptName)},
                               {QStringLiteral("原任务单编号"), visit.number},
                               {QStringLiteral("报修时间"), platform::Clock::now()}};
    for (int i = 0; i < kCopied.size(); ++i) {
        QVariant value = old->value(i);
        // An old order without an area code takes the user's area codes, so the rework order does
        // not inherit the gap; the other copied columns keep their Null.
        if (kCopied[i] == QStringLiteral("区域DH") && value.isNull())
            value = app::TextOrNull(visit.userAreas);
        columns.append({kCopied[i], value});
    }
    const db::Result<NumberedOrder> added = NextSerialNumber(columns);
    if (!added)
        return added.error();
    // The link runs both ways: the new order carries 原任务单编号, and the old one gets the new number
    // here, which is known only after the numbering.
    const db::Result<int> chained = db::execute(QStringLiteral("UPDATE PG派工单 SET 跟随单编号 = ? WHERE 编号 = ?"),
                                                {added->number, visit.number});
    if (!chained)
        return chained.error();
    return added->number;
}

}  // namespace

SheetAmounts VisitSheetAmounts(const QVariant& labour, const QVariant& material) {
    SheetAmounts a;
    // A Null amount reads "0" while a stored zero reads "0.00". With labour Null and material 12.5
    // the sheet gets "0", "12.50" and the total "12.50".
    a.labour = labour.isNull() ? QStringLiteral("0") : app::FormatFixed(labour, 2);
    a.material = material.isNull() ? QStringLiteral("0") : app::FormatFixed(material, 2);
    // The sum is taken in whole hundredths, so no binary fraction creeps in: 0.10 and 0.20 add as
    // 10 + 20 = 30 and read "0.30".
    a.total = app::FormatScaled(Hundredths(labour) + Hundredths(material), 2);
    return a;
}

SheetAmounts ConfirmationAmounts(const QVariant& labour, const QVariant& material) {
    // Null becomes 0 before formatting, so unlike on the visit sheet a missing labour amount reads
    // "0.00".
    const qint64 l = Hundredths(labour);
    const qint64 m = Hundredths(material);
    return {app::FormatScaled(l, 2), app::FormatScaled(m, 2), app::FormatScaled(l + m, 2)};
}

QString VisitNotWaitingMessage(const QString& number) {
    return QStringLiteral("任务单【") + number + QStringLiteral("】已不是待回访的任务单，本次回访未保存!");
}

QString AlreadyConfirmedMessage(const QString& number) {
    return QStringLiteral("任务单【") + number + QStringLiteral("】已经确认过了，本次确认未保存!");
}

QString VerdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Accepted: return QStringLiteral("维修验收合格");
    case Verdict::Rejected: return QStringLiteral("验收不合格");
    // Rework leaves the switch for the return below, which also gives the function a result after
    // the switch.
    case Verdict::Rework: break;
    }
    return QStringLiteral("验收不合格,生成返修单");
}

VisitWritten WriteVisit(const VisitToWrite& visit) {
    VisitWritten result;
    // Without a number there is no order to match, so this ends as Taken before a transaction is
    // opened.
    if (visit.number.isEmpty()) {
        result.outcome = VisitOutcome::Taken;
        return result;
    }
    db::Transaction transaction;
    if (!transaction.begun()) {
        result.error = transaction.error();
        return result;
    }
    // Shared way out for a failed statement: it undoes the work so far, then returns a copy of the
    // result with the error.
    auto failed = [&](const db::DbError& error) {
        transaction.rollback();
        result.outcome = VisitOutcome::Failed;
        result.error = error;
        return result;
    };
    // The rework order is added before it is known whether the old order still waits; the rollback
    // for Taken below removes it again if not.
    if (visit.verdict == Verdict::Rework) {
        const db::Result<QString> rework = AddReworkOrder(visit);
        if (!rework)
            return failed(rework.error());
        if (rework->isEmpty()) {
            transaction.rollback();
            result.outcome = VisitOutcome::OrderGone;
            return result;
        }
        result.reworkNumber = *rework;
    }
    const QString reason = visit.reason.trimmed();
    // The conditions sit in the UPDATE itself, so checking and marking are one step. If two desks
    // save the same order, the second finds 是否回访 already 1 and changes no row. 回访验收结果 is "1" for
    // Accepted and "0" for both Rejected and Rework.
    const db::Result<int> updated = db::execute(
        QStringLiteral("UPDATE PG派工单 SET 是否回访 = 1, 回访时间 = ?, 回访人 = ?, 回访结果 = ?, 回访验收结果 = ?,"
                       " 验收不合格原因 = ?, 回访方式 = ?"
                       " WHERE 编号 = ? AND 是否销单 = 1 AND (是否回访 = 0 OR 是否回访 IS NULL)"),
        {visit.time, visit.visitor, VerdictText(visit.verdict),
         visit.verdict == Verdict::Accepted ? QStringLiteral("1") : QStringLiteral("0"), app::TextOrNull(reason),
         visit.method, visit.number});
    if (!updated)
        return failed(updated.error());
    // No row matched: the rollback also takes back a rework order and its chaining, and the number
    // is cleared so that the caller is not told of an order that does not exist.
    if (*updated == 0) {
        transaction.rollback();
        result.outcome = VisitOutcome::Taken;
        result.reworkNumber.clear();
        return result;
    }
    for (const VisitAnswerRow& a : visit.answers) {
        const db::Result<int> added = db::execute(
            QStringLiteral("INSERT INTO PG维修回访记录 (任务单编号, 回访内容, 选项, 意见) VALUES (?, ?, ?, ?)"),
            {visit.number, NotNull(a.question), NotNull(a.option), NotNull(a.opinion)});
        if (!added)
            return failed(added.error());
    }
    // Written is reported only after the commit has succeeded.
    if (const db::Status committed = transaction.commit(); !committed)
        return failed(committed.error());
    result.outcome = VisitOutcome::Written;
    return result;
}

Confirmation ConfirmOrder(qint64 id, const QString& staffName, const QString& note) {
    Confirmation c;
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE PG派工单 SET 确认人 = ?, 确认时间 = ?, 确认情况 = ? WHERE ID = ? AND 确认时间 IS NULL"),
        {staffName, platform::Clock::now(), note, id});
    if (!changed) {
        c.error = changed.error();
        return c;
    }
    // An id that matches no order also changes no row and so reads as Taken.
    c.outcome = *changed == 0 ? ConfirmOutcome::Taken : ConfirmOutcome::Confirmed;
    return c;
}

}  // namespace repair
