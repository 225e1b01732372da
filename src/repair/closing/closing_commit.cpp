/*
 * Writes the closing of a repair order: first PlanClosing decides what is still to be asked,
 * refused or checked, or which statements to run, then CommitClosing runs these steps in one
 * transaction. The Write functions each build one UPDATE of PG派工单 through OrderUpdate; others
 * create the follow-up order and the contact sheet that unfinished closings need. Step order
 * matters, because later steps store what earlier ones produced: the receivable's ID, the
 * follow-up number. A guarded UPDATE matches the order only while it is open, and zero rows tell
 * CommitClosing that somebody else was first.
 */
#include "repair/closing/closing_commit.h"

#include <QStringList>

#include "app/amount_sum.h"
#include "app/codes.h"
#include "app/conversions.h"
#include "app/lenient_scaled.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "repair/closing/closing_labour.h"
#include "repair/order_filters.h"
#include "repair/order_numbering.h"

namespace repair {

namespace {

const QString kContractorWord = QStringLiteral("维保单位");

// The SET list of one UPDATE of PG派工单, built column by column.
class OrderUpdate {
public:
    // Column and value are appended together, so the nth placeholder always meets the nth value.
    // The column name goes into the SQL as it is and must be a fixed name; only values are bound.
    OrderUpdate& set(const QString& column, const QVariant& value) {
        columns_ << column + QStringLiteral(" = ?");
        values_ << value;
        return *this;
    }
    OrderUpdate& text(const QString& column, const QString& value) { return set(column, value); }
    OrderUpdate& textOrNull(const QString& column, const QString& value) { return set(column, app::TextOrNull(value)); }
    OrderUpdate& timeOrNull(const QString& column, const QString& value) {
        return set(column, app::DateTimeOrNull(value));
    }
    OrderUpdate& now(const QString& column) { return set(column, db::dateTimeText(platform::Clock::now())); }
    // Keyed by 编号; `guarded`: only while the order is open and not voided.
    db::Result<int> run(const QString& number, bool guarded) {
        // The number is bound last because the WHERE placeholder follows those of the SET list. It
        // stays in values_, so an object is good for one run.
        values_ << number;
        return db::execute(QStringLiteral("UPDATE PG派工单 SET ") + columns_.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE 编号 = ?") + (guarded ? kNotClosed + kNotVoided : QString()),
                           values_);
    }

private:
    QStringList columns_;
    QVariantList values_;
};

// A fee box as the plain number it begins with, exactly.
QString Fee(const QString& text) { return app::FormatScaled(app::LenientScaled(text, 2), 2); }

// The columns of statement A, shared by A2, D and the cancellation.
OrderUpdate& EditedFields(OrderUpdate& u, const ClosingFields& f, bool withRecord) {
    // An empty category box is kept apart from CodeOf and passed on as an empty text; otherwise
    // only the code part of the chosen category is stored.
    u.timeOrNull(QStringLiteral("维修开始时间"), f.arrival)
        .text(QStringLiteral("接待人"), f.receptionist)
        .text(QStringLiteral("维修人"), f.workers)
        .textOrNull(QStringLiteral("维修单位"), f.contractor)
        .textOrNull(QStringLiteral("报修部位"), f.part)
        .textOrNull(QStringLiteral("报修类别编号"), f.category.isEmpty() ? QString() : app::CodeOf(f.category))
        .textOrNull(QStringLiteral("故障现象"), f.fault);
    // The write-off and the cancellation pass false because they set 维修情况 to their own text;
    // writing it here too would name the column twice in one statement.
    if (withRecord)
        u.textOrNull(QStringLiteral("维修情况"), f.record);
    return u.textOrNull(QStringLiteral("材料消耗"), f.materials);
}

// 是否签字, 签字人, 评价 (when chosen), 建议.
OrderUpdate& SignatureAndRating(OrderUpdate& u, const ClosingFields& f) {
    u.set(QStringLiteral("是否签字"), f.reporterSigned ? 1 : 0).textOrNull(QStringLiteral("签字人"), f.signer);
    // Without a chosen rating the stored one stays, whereas signer and suggestion are written each
    // time, even when empty.
    if (!f.rating.isEmpty())
        u.text(QStringLiteral("评价"), f.rating);
    return u.textOrNull(QStringLiteral("建议"), f.suggestion);
}

}  // namespace

// Starts with its own comma so that it can be appended to a finished phrase: "转注销" with the reason
// "已搬走" becomes "转注销，原因：已搬走". No reason adds nothing.
QString ReasonText(const QString& reason) { return reason.isEmpty() ? QString() : QStringLiteral("，原因：") + reason; }

// Saves the edits without closing the order, and CommitClosing does not use it. The guard makes it
// return 0 rows for an order already closed or voided.
db::Result<int> WriteEditedFields(const ClosingFields& f) {
    OrderUpdate u;
    return EditedFields(u, f, true).run(f.number, true);
}

db::Result<int> WriteFieldsWithoutCompletion(const ClosingFields& f) {
    OrderUpdate u;
    // 是否销单 is not set by this statement, so the order is still open afterwards and the guarded
    // statement of the chosen route, run later in the same transaction, can still match it.
    EditedFields(u, f, true);
    SignatureAndRating(u, f);
    // Source and paid flag are written as a pair, and both keep their stored values when no
    // funding is chosen.
    if (!f.funding.isEmpty())
        u.text(QStringLiteral("经费来源"), f.funding).set(QStringLiteral("费用自理"), f.paidService ? 1 : 0);
    return u.text(QStringLiteral("消单人"), f.closer).run(f.number, true);
}

db::Result<int> WriteClosing(const ClosingFields& f, const QVariant& receivable) {
    OrderUpdate u;
    // The main closing statement, run after the postings because it stores their receivable ID. It
    // leaves the columns of EditedFields alone.
    u.timeOrNull(QStringLiteral("维修结束时间"), f.completion).set(QStringLiteral("是否销单"), 1);
    if (f.paidService) {
        // The confirmation is only ever set here, not cleared, and the quota invoice numbers are
        // stored only along with a collected fee.
        if (f.feeCollected) {
            u.set(QStringLiteral("收款确认"), 1);
            if (f.quotaInvoice)
                u.text(QStringLiteral("发票号码"), f.quotaNumbers);
        }
        u.set(QStringLiteral("费用自理"), 1);
    }
    // Fees go in as text with two decimals, taken from scaled integers, so no binary rounding
    // reaches the stored amounts.
    u.set(QStringLiteral("人工费"), Fee(f.labourFee))
        .set(QStringLiteral("材料费"), Fee(f.materialFee))
        .set(QStringLiteral("维修完成"), f.unfinished ? 0 : 1)
        .set(QStringLiteral("WYZJ_ID"), receivable);
    SignatureAndRating(u, f);
    if (!f.funding.isEmpty()) {
        u.text(QStringLiteral("经费来源"), f.funding);
        // 费用自理 was already set to 1 above for paid service, so this branch keeps the column from
        // appearing twice. Unpaid and without a chosen funding, it is not touched.
        if (!f.paidService)
            u.set(QStringLiteral("费用自理"), 0);
    }
    return u.text(QStringLiteral("消单人"), f.closer).now(QStringLiteral("销单日期")).run(f.number, true);
}

db::Result<int> WriteUnfinishedClosing(const ClosingFields& f, const QString& followUp, bool plan,
                                       const QString& routeReason, bool guarded) {
    OrderUpdate u;
    // After WriteClosing this sets 维修完成 to 0 again and adds the follow-up number and the reason;
    // without a completion time it is the statement that closes the order.
    u.timeOrNull(QStringLiteral("维修结束时间"), f.completion)
        .set(QStringLiteral("是否销单"), 1)
        .text(QStringLiteral("跟随单编号"), followUp)
        .text(QStringLiteral("未完成原因"), f.unfinishedReason)
        .text(QStringLiteral("消单人"), f.closer)
        .now(QStringLiteral("销单日期"))
        .set(QStringLiteral("维修完成"), 0);
    // Only the plan route replaces the repair record, for example with "转计划 ，原因：缺料"; the other
    // routes keep what is stored.
    if (plan)
        u.text(QStringLiteral("维修情况"), QStringLiteral("转计划 ") + ReasonText(routeReason));
    // Unguarded when WriteClosing ran before it: the order is then already closed within this
    // transaction, and the guard would match no row.
    return u.run(f.number, guarded);
}

db::Result<int> WriteWriteOff(const ClosingFields& f, const QString& routeReason, bool guarded) {
    OrderUpdate u;
    u.timeOrNull(QStringLiteral("维修结束时间"), f.completion);
    // Writes the edited fields as well, since on this route no follow-up order carries the work
    // on; the repair record becomes the write-off phrase with its reason.
    EditedFields(u, f, false)
        .text(QStringLiteral("维修情况"), QStringLiteral("转注销") + ReasonText(routeReason))
        .set(QStringLiteral("是否销单"), 1)
        .set(QStringLiteral("维修完成"), 0);
    SignatureAndRating(u, f);
    return u.text(QStringLiteral("消单人"), f.closer).now(QStringLiteral("销单日期")).run(f.number, guarded);
}

db::Result<int> WriteReporterCancellation(const ClosingFields& f, const QString& reason) {
    OrderUpdate u;
    u.timeOrNull(QStringLiteral("维修结束时间"), f.completion);
    EditedFields(u, f, false)
        .text(QStringLiteral("维修情况"), QStringLiteral("报修人取消") + ReasonText(reason))
        .set(QStringLiteral("是否销单"), 1)
        .set(QStringLiteral("维修完成"), f.unfinished ? 0 : 1);
    // Unlike a write-off, a cancellation takes 维修完成 from the unfinished box. It is always guarded,
    // because no other closing statement goes before it.
    SignatureAndRating(u, f);
    return u.text(QStringLiteral("消单人"), f.closer).now(QStringLiteral("销单日期")).run(f.number, true);
}

db::Result<QString> CreateFollowUpOrder(const QString& number, const QString& reason, const Receiver& by) {
    // This one list makes both the SELECT and the INSERT columns, and values are read back by
    // position; a column added here is therefore copied without further changes.
    static const QStringList kCopied{QStringLiteral("管理处"),   QStringLiteral("室ID"),     QStringLiteral("报修人"),
                                     QStringLiteral("地址"),     QStringLiteral("联系电话"), QStringLiteral("报修内容"),
                                     QStringLiteral("报修来源"), QStringLiteral("接待人"),   QStringLiteral("报修部位"),
                                     QStringLiteral("微信号"),   QStringLiteral("微信名"),   QStringLiteral("维修等级"),
                                     QStringLiteral("报修方式"), QStringLiteral("维修项目")};
    const db::Result<db::Record> old = db::firstRow(QStringLiteral("SELECT ") + kCopied.join(QStringLiteral(", ")) +
                                                        QStringLiteral(" FROM PG派工单 WHERE 编号 = ?"),
                                                    {number});
    if (!old)
        return old.error();
    // "0" stands for an order that does not exist, as distinct from a failed read; CommitClosing
    // turns it into NoFollowUp.
    if (old->empty())
        return QStringLiteral("0");
    // The new order belongs to the receiver's department, is reported now, points back to the old
    // order by number and keeps the reason as its remark.
    QList<OrderColumn> columns{{QStringLiteral("部门编号"), by.deptCode},
                               {QStringLiteral("部门名称"), by.deptName},
                               {QStringLiteral("原任务单编号"), number},
                               {QStringLiteral("报修时间"), db::dateTimeText(platform::Clock::now())},
                               {QStringLiteral("备注"), reason}};
    for (int i = 0; i < kCopied.size(); ++i) {
        QVariant value = old->value(i);
        // An order taken in by nobody gets the one who closes it.
        if (kCopied[i] == QStringLiteral("接待人") && (value.isNull() || value.toString().isEmpty()))
            value = by.staffName;
        columns.append({kCopied[i], value});
    }
    const db::Result<NumberedOrder> created = NextSerialNumber(columns);
    if (!created)
        return created.error();
    return created->number;
}

// Pads to eight digits: 42 gives "LXD00000042". A longer serial is not cut, so 123456789 gives
// "LXD123456789".
QString ContactSheetNumber(qint64 serial) { return QStringLiteral("LXD%1").arg(serial, 8, 10, QLatin1Char('0')); }

db::Result<QString> RaiseContactSheet(const ContactSheetValues& sheet, const QString& followUp,
                                      const QString& staffNo) {
    // Converted once, so the sheet and the closed order get the same date.
    const QVariant date = app::DateOrNull(sheet.date);
    const db::Result<NumberedOrder> raised = NextSerialCode(
        {QStringLiteral("PG工作联系单"), QStringLiteral("联系单编号"), ContactSheetNumber},
        {{QStringLiteral("PG派工单ID"), sheet.orderId},
         {QStringLiteral("任务单号"), sheet.orderNumber},
         {QStringLiteral("联系原因"), app::TextOrNull(sheet.reason)},
         {QStringLiteral("勘查人"), app::TextOrNull(sheet.surveyor)},
         {QStringLiteral("经办人"), app::TextOrNull(sheet.handler)},
         {QStringLiteral("联系单日期"), date},
         {QStringLiteral("updatedate"), db::dateTimeText(platform::Clock::now())},
         {QStringLiteral("CzyDH"), staffNo}});
    if (!raised)
        return raised.error();
    // The two links go to different orders: the date to the order being closed, the sheet's number
    // to its follow-up order. The follow-up must therefore exist before the sheet is raised.
    if (const db::Result<int> dated = db::execute(QStringLiteral("UPDATE PG派工单 SET 联系单日期 = ? WHERE 编号 = ?"),
                                                  {date, sheet.orderNumber});
        !dated)
        return dated.error();
    if (const db::Result<int> linked = db::execute(QStringLiteral("UPDATE PG派工单 SET 联系单编号 = ? WHERE 编号 = ?"),
                                                   {raised->number, followUp});
        !linked)
        return linked.error();
    return raised->number;
}

db::Result<OrderLines> ReadOrderLines(const QString& number, bool locked) {
    const db::Result<QList<LabourLine>> labour = ReadLabourLines(number, locked);
    if (!labour)
        return labour.error();
    const db::Result<QList<MaterialLine>> material = ReadMaterialLines(number, locked);
    if (!material)
        return material.error();
    // Keyed by line ID and brought to one comparable form, so that CommitClosing notices an added,
    // removed or altered line however the rows were sorted.
    OrderLines lines;
    for (const LabourLine& l : *labour)
        lines.labour.insert(l.id, LabourStoredForm({l.code, l.name, l.hours, l.rate, l.quantity, l.fee, l.remark}));
    for (const MaterialLine& l : *material)
        lines.material.insert(l.id, LineValues(l));
    return lines;
}

QString LinesChangedMessage(const QString& number) {
    return QStringLiteral("任务单【") + number +
           QStringLiteral("】的人工费清单或材料清单已被他人修改，本次操作未保存，请核对后重新销单！");
}

// Two lines of pipe and elbow give "水管[2],弯头[1]"; no lines give an empty text.
QString MaterialSummary(const QList<std::pair<QString, QString>>& lines) {
    QStringList items;
    for (const auto& [name, quantity] : lines)
        items << name + QLatin1Char('[') + quantity + QLatin1Char(']');
    return items.join(QLatin1Char(','));
}

QString ClosingDoneMessage(const QString& number, bool unfinished, int route, const QString& followUp,
                           const QString& sheet) {
    QStringList lines{QStringLiteral("任务单【") + number + QStringLiteral("】销单处理完成!")};
    if (unfinished) {
        // Prepared for every unfinished route but shown only for the contact sheet and the plan,
        // the two routes that raise a sheet.
        const QString sheetLine = QStringLiteral("同时生成新任务单的工作联系单【") + sheet + QStringLiteral("】");
        switch (route) {
        case kRouteFollowUp:
            lines << QStringLiteral("该任务单未完成，其跟随单号是【") + followUp + QStringLiteral("】");
            break;
        case kRouteContactSheet:
            lines << QStringLiteral("该任务单未完成，其跟随单号是【") + followUp + QStringLiteral("】") << sheetLine;
            break;
        case kRoutePlan:
            lines << QStringLiteral("该任务单转计划，其跟随单号是【") + followUp + QStringLiteral("】") << sheetLine;
            break;
        // Any route value other than the three above is reported as a write-off.
        default: lines << QStringLiteral("该任务单转注销，不再作任何处理!"); break;
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString ClosingQuestionText(ClosingQuestion question) {
    switch (question) {
    case ClosingQuestion::Completed: return QStringLiteral("本维修任务是否完成?");
    case ClosingQuestion::NoMaterials:
        return QStringLiteral("确认本次维修没有材料消耗?\r\n\r\n如果有材料消耗请建立材料消耗清单!");
    case ClosingQuestion::NoLabour:
        return QStringLiteral("确认本次维修没有人工费?\r\n\r\n如果有人工费请建立人工费清单!");
    case ClosingQuestion::NoChargeItem:
        return QStringLiteral(
            "有偿服务的对应收费项目在系统中未设置，将不能生产应收帐和记录发票信息，是否继续？"
            "\r\n\r\n如果需要生产应收帐，请选择[否]，然后设置对应收费项目");
    }
    return {};
}

// Meant to be called again with the same inputs plus what was missing. On Ask the confirmed
// question goes into `confirmed`, on Check the requisitions and the receivable are filled in; each
// call starts from the top and stops at the first open point. Nothing is written here, so breaking
// off in between leaves no trace.
ClosingPlan PlanClosing(const ClosingInputs& in) {
    ClosingPlan plan;
    const bool completed = in.completed();
    if (completed) {
        const auto ask = [&plan](ClosingQuestion question) {
            plan.next = ClosingPlan::Ask;
            plan.question = question;
            return plan;
        };
        // Confirmed questions are skipped, which is what lets a repeated call move on to the next
        // one.
        const auto unanswered = [&in](ClosingQuestion question) { return !in.confirmed.contains(question); };
        // The repair fee is booked: a sum its column cannot store stops the closing.
        if (ChargeSum(in.fields.labourFee, in.fields.materialFee).isEmpty()) {
            plan.next = ClosingPlan::Refuse;
            plan.refusal = QStringLiteral("人工费与材料费之和超出可保存的最大金额 ") +
                           app::FormatScaled(app::kMostStoredCents, 2) + QStringLiteral("，不能销单");
            return plan;
        }
        if (unanswered(ClosingQuestion::Completed))
            return ask(ClosingQuestion::Completed);
        if (in.fields.materials.isEmpty() && unanswered(ClosingQuestion::NoMaterials))
            return ask(ClosingQuestion::NoMaterials);
        if (app::LenientScaled(in.fields.labourFee, 2) == 0 && unanswered(ClosingQuestion::NoLabour))
            return ask(ClosingQuestion::NoLabour);
        // Funding and charge item matter only when there is a fee; a closing whose repair fee is
        // zero goes through without a funding choice.
        if (app::LenientScaled(in.repairFee, 2) != 0) {
            if (in.fields.funding.isEmpty()) {
                plan.next = ClosingPlan::Refuse;
                plan.refusal = QStringLiteral("请确定经费来源");
                return plan;
            }
            if (in.fields.paidService && !in.chargeItemFound && unanswered(ClosingQuestion::NoChargeItem))
                return ask(ClosingQuestion::NoChargeItem);
        }
        // Reached only once the questions are settled, so the stock and invoice checks are not
        // asked for earlier.
        if (!in.requisitions || !in.receivable) {
            plan.next = ClosingPlan::Check;
            return plan;
        }
        plan.requisitions = *in.requisitions;
        plan.receivable = *in.receivable;
        // The receivable must come before the closing statement, which stores its ID in WYZJ_ID.
        plan.steps << ClosingStep{ClosingWrite::Requisitions} << ClosingStep{ClosingWrite::Receivable}
                   << ClosingStep{ClosingWrite::Closing, true};
    } else {
        // Marked as closing although it leaves the order open: this makes zero rows stop the run
        // as Taken before a follow-up order is created.
        plan.steps << ClosingStep{ClosingWrite::FieldsWithoutCompletion, true};
    }
    plan.fields = in.fields;
    plan.unfinished = in.fields.unfinished;
    plan.route = in.route;
    plan.routeReason = in.routeReason;
    plan.requisitionContext = in.requisitionContext;
    plan.lines = in.lines;
    plan.receiver = in.receiver;
    plan.sheet = in.sheet;
    plan.staffNo = in.staffNo;
    // A finished closing needs no route; what follows serves unfinished ones only.
    if (!plan.unfinished)
        return plan;
    // Without a completion time the route's own statement is the one that closes.
    if (in.route == kRouteWriteOff) {
        // `closes` is false after a completed closing, because the order is then already closed in
        // this transaction and a guarded statement would find nothing.
        plan.steps << ClosingStep{ClosingWrite::WriteOff, !completed};
        return plan;
    }
    plan.toPlan = in.route == kRoutePlan;
    // The follow-up comes first, as both later steps store its number. A contact-sheet route with
    // a completion time runs Requisitions, Receivable, Closing, FollowUpOrder, UnfinishedClosing
    // and ContactSheet, six steps in all.
    plan.steps << ClosingStep{ClosingWrite::FollowUpOrder} << ClosingStep{ClosingWrite::UnfinishedClosing, !completed};
    if (in.route == kRouteContactSheet || in.route == kRoutePlan)
        plan.steps << ClosingStep{ClosingWrite::ContactSheet};
    return plan;
}

ClosingOutcome CommitClosing(const ClosingPlan& plan) {
    ClosingOutcome out;
    // Returns false so that a step can use it directly as its result.
    const auto failed = [&out](const db::DbError& error) {
        out.kind = ClosingOutcome::Failed;
        out.error = error;
        return false;
    };
    // The rows a statement wrote; none of the statement that closes means
    // another desk closed or voided the order first.
    const auto written = [&](const db::Result<int>& rows, bool closes) {
        if (!rows)
            return failed(rows.error());
        // Zero rows matter only for a step marked `closes`; the others follow a statement that has
        // already claimed the order.
        if (closes && *rows == 0)
            out.kind = ClosingOutcome::Taken;
        return out.kind == ClosingOutcome::Done;
    };
    // A posting refused (stock drawn or invoice issued elsewhere since the check) stops it all.
    const auto posted = [&](const auto& result) {
        if (!result)
            return failed(result.error());
        if (!result->refusal.isEmpty()) {
            out.kind = ClosingOutcome::Refused;
            out.refusal = result->refusal;
        }
        return out.kind == ClosingOutcome::Done;
    };
    // Opened before the lines are read, so the comparison and all writes share one transaction.
    // Each early return below leaves it uncommitted.
    db::Transaction transaction;
    // A completed closing books its fees, summary and requisitions from the
    // lines as the window holds them: another desk's change to them since
    // stops it before anything is written.
    if (!plan.fields.completion.isEmpty()) {
        const db::Result<OrderLines> stored = ReadOrderLines(plan.fields.number, true);
        if (!stored) {
            failed(stored.error());
            return out;
        }
        if (*stored != plan.lines) {
            out.kind = ClosingOutcome::LinesChanged;
            return out;
        }
    }
    // Filled by the Receivable step and read by the Closing step; it stays Null when the plan has
    // no such step.
    QVariant receivable;  // WYZJ_ID: Null for none
    for (const ClosingStep& step : plan.steps) {
        bool ok = false;
        switch (step.write) {
        case ClosingWrite::Requisitions:
            ok = posted(PostRequisitions(plan.requisitions, plan.requisitionContext));
            break;
        case ClosingWrite::Receivable: {
            const db::Result<ReceivablePosting> made = PostReceivable(plan.receivable);
            ok = posted(made);
            // The posting's ID may be read only after success; on an error `made` holds no value.
            if (ok)
                receivable = made->wyzjId();
            break;
        }
        case ClosingWrite::Closing: ok = written(WriteClosing(plan.fields, receivable), step.closes); break;
        case ClosingWrite::FieldsWithoutCompletion:
            ok = written(WriteFieldsWithoutCompletion(plan.fields), step.closes);
            break;
        case ClosingWrite::FollowUpOrder: {
            const db::Result<QString> created = CreateFollowUpOrder(plan.fields.number, plan.fields.unfinishedReason,
                                                                    plan.receiver);
            // Error, missing order and new number are told apart here; only the last leaves the
            // outcome at Done and fills the number that the later steps need.
            if (!created)
                failed(created.error());
            else if (*created == QStringLiteral("0"))
                out.kind = ClosingOutcome::NoFollowUp;
            else
                out.followUp = *created;
            ok = out.kind == ClosingOutcome::Done;
            break;
        }
        case ClosingWrite::UnfinishedClosing:
            ok = written(WriteUnfinishedClosing(plan.fields, out.followUp, plan.toPlan, plan.routeReason, step.closes),
                         step.closes);
            break;
        case ClosingWrite::ContactSheet: {
            const db::Result<QString> raised = RaiseContactSheet(plan.sheet, out.followUp, plan.staffNo);
            ok = raised ? true : failed(raised.error());
            if (ok)
                out.sheet = *raised;
            break;
        }
        case ClosingWrite::WriteOff:
            ok = written(WriteWriteOff(plan.fields, plan.routeReason, step.closes), step.closes);
            break;
        }
        // Leaving rolls the transaction back: nothing of the closing stays written.
        if (!ok)
            return out;
    }
    // A failed commit turns the outcome into Failed although followUp and sheet may already be
    // filled, so callers must look at `kind` before using these numbers.
    if (const db::Status committed = transaction.commit(); !committed)
        failed(committed.error());
    return out;
}

}  // namespace repair
