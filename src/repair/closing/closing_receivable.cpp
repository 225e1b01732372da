/*
 * Turns the closing of a paid repair into one WYZJ row and, when an invoice goes with it, fills a
 * blank 票据 row and adds its 票据开票数据 line. CheckReceivable does the asking and writes nothing; its
 * plan carries a copy of the inputs and the ID of the invoice it found. PostReceivable works from
 * that plan alone, so the check has to come first. Between the two the invoice may be taken, which
 * the post notices from its own UPDATE and reports as a refusal rather than an error.
 */
#include "repair/closing/closing_receivable.h"

#include <QDateTime>

#include "app/conversions.h"
#include "app/lenient_scaled.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "platform/msg_box.h"
#include "repair/closing/closing_labour.h"

namespace repair {

namespace {

const QString kOrderHeading = QStringLiteral("维修任务单编号：");

QString InvoiceTakenMessage(const QString& number) {
    return QStringLiteral("票据【") + number + QStringLiteral("】已被他人使用，本次操作未保存！");
}

// The blank invoice of the book numbered `number`; 0 when there is none.
db::Result<qint64> BlankInvoiceId(const QString& bookCode, const QString& number) {
    // With several blank invoices of the same number in the book, the lowest ID is taken. An
    // invalid value means that no row matched, which is kept apart from a failed query.
    const db::Result<QVariant> id = db::scalar(
        QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"
                       " AND 开票日期 IS NULL AND 作废日期 IS NULL ORDER BY ID"),
        {bookCode, number});
    if (!id)
        return id.error();
    return id->isValid() ? id->toLongLong() : 0;
}

// 收款人: the repairers, or the closing user for the contractor.
QString Receiver(const ReceivableInputs& in) {
    // Only the first entry of the comma-separated worker value is compared.
    return in.workers.section(QLatin1Char(','), 0, 0) == kContractorWorker ? in.userName : in.workerNames;
}

}  // namespace

QString InvoiceConfirmation(const ReceivableInputs& in) {
    return QStringLiteral("请确定提供给客户的发票编号为：") + in.invoiceNumber + QStringLiteral("\n\n付款人为：") +
           in.payer + QStringLiteral("\n\n收费项目为：") + in.chargeItem.name +
           QStringLiteral("\n\n\n\n【以上开票信息必须正确无误】\n\n\n\n是否继续？");
}

std::optional<ReceivablePlan> CheckReceivable(const ReceivableInputs& in) {
    // The plan starts as "no receivable", so the early return below hands back a valid plan and
    // the closing goes on; only nullopt stops it.
    ReceivablePlan plan{in, true, 0};
    if ((in.zhId.isEmpty() && in.customerNo.isEmpty()) || !in.paidService || !in.chargeItem.found)
        return plan;
    plan.none = false;
    if (!in.issuesInvoice())
        return plan;
    const QString askNumber = QStringLiteral("请确定发票编号");
    if (in.invoiceNumber.isEmpty()) {
        platform::MsgBox::plain(askNumber);
        return std::nullopt;
    }
    // The number must name a blank invoice of the chosen book.
    const db::Result<qint64> id = BlankInvoiceId(in.bookCode, in.invoiceNumber);
    if (!id) {
        app::ShowSystemError(id.error());
        return std::nullopt;
    }
    if (*id == 0) {
        platform::MsgBox::plain(askNumber);
        return std::nullopt;
    }
    // Any answer other than Yes ends in nullopt, the same result as a failed check.
    if (platform::MsgBox::show(InvoiceConfirmation(in), platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return std::nullopt;
    plan.invoiceId = *id;
    return plan;
}

QVariant ReceivablePosting::wyzjId() const {
    // Text that is not a number, such as "无" or the empty outcome of a refusal, converts to 0 and
    // so becomes Null.
    const qint64 id = outcome.toLongLong();
    return id == 0 ? QVariant() : QVariant(id);
}

db::Result<ReceivablePosting> PostReceivable(const ReceivablePlan& plan) {
    if (plan.none)
        return ReceivablePosting{kNoReceivable, {}};
    const ReceivableInputs& in = plan.in;
    // Midnight of the current day, taken once so that the invoice dates and ZJ_SKRQ agree.
    const QString today = db::dateTimeText(QDateTime(platform::Clock::today(), QTime(0, 0)));
    const QString fee = app::FormatScaled(app::LenientScaled(in.fee, 2), 2);
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    if (in.issuesInvoice()) {
        // Stated blank: an invoice someone else issued meanwhile stays theirs.
        const db::Result<int> filled = db::execute(
            QStringLiteral("UPDATE 票据 SET 付款人 = ?, 金额 = ?, 收款日期 = ?, 开票人 = ?, 收款人 = ?, 收款方式 = ?,"
                           " 开票部门编号 = ?, 开票日期 = ? WHERE ID = ? AND 开票日期 IS NULL AND 作废日期 IS NULL"),
            {app::TextOrNull(in.payer), fee, today, app::TextOrNull(in.userName), app::TextOrNull(Receiver(in)),
             QStringLiteral("现金"), app::TextOrNull(in.userDept), today, plan.invoiceId});
        if (!filled)
            return filled.error();
        // No row changed means the invoice was dated or voided after the check. Returning here
        // skips the commit and leaves the outcome empty.
        if (*filled == 0)
            return ReceivablePosting{{}, InvoiceTakenMessage(in.invoiceNumber)};
        const db::Result<int> data = db::execute(
            QStringLiteral("INSERT INTO 票据开票数据 (票据编号, 摘要, 数量, 单价, 单位, 金额, 科目代号, 票据id,"
                           " 入库单编号, 收费项目代号, 项目) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {in.invoiceNumber, kOrderHeading + in.orderNumber, 1, fee, QStringLiteral("次"), fee,
             app::TextOrNull(in.chargeItem.account), plan.invoiceId, in.bookCode, in.chargeItem.code,
             app::TextOrNull(in.chargeItem.name)});
        if (!data)
            return data.error();
    }

    QStringList columns;
    QVariantList values;
    // Names and values grow in step; the INSERT below relies on both lists having the same length
    // and order.
    const auto add = [&](const char* column, const QVariant& value) {
        columns << QString::fromUtf8(column);
        values << value;
    };
    // The resident wins when both are given, and the customer number is then not written.
    if (!in.zhId.isEmpty())
        add("ZH_ID", in.zhId);
    else
        add("客户编号", in.customerNo);
    // The month of completion as six digits, so March 2024 gives "202403"; a time that cannot be
    // read gives Null instead of stopping the post.
    const std::optional<QDateTime> completed = app::RecognizeDateTime(in.completionTime);
    add("ZJ_CNY", completed ? QVariant(completed->toString(QStringLiteral("yyyyMM"))) : QVariant());
    if (in.issuesInvoice()) {
        add("票据入库单编号", in.bookCode);
        add("发票号码", in.invoiceNumber);
    }
    if (in.feeCollected)
        add("ZJ_SKRQ", today);
    add("ZJ_je", fee);
    add("ZJ_LX", in.chargeItem.code);
    // A fee of 0 has no capitals: its empty text is stored, not Null.
    const QString capitals = app::AmountInCapitals(fee);
    add("ZJ_DX", capitals.isNull() ? QStringLiteral("") : capitals);
    add("备注", kOrderHeading + in.orderNumber + QStringLiteral(" 完成日期为：") + in.completionTime +
                    QStringLiteral(" 签字确认：") + in.signer);
    // The joined column names are all literals from this function, while everything entered by the
    // user is bound as a value.
    const db::Result<qint64> id = db::insert(
        QStringLiteral("INSERT INTO WYZJ (%1) VALUES (%2)")
            .arg(columns.join(QStringLiteral(", ")), db::Placeholders(columns.size())),
        values);
    if (!id)
        return id.error();
    if (const db::Status s = tx.commit(); !s)
        return s.error();
    return ReceivablePosting{QString::number(*id), {}};
}

}  // namespace repair
