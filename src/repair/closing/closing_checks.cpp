/*
 * Loads an order's closing values from its PG派工单 row, works out which funding and fee boxes are
 * open for them, and checks the closing before it is saved. ReadClosingRecord turns the row into a
 * ClosingRecord; ClosingBoxTexts and FundingAfterLoad then derive from it the box texts and the
 * option states. CheckClosing works apart from that, on the values held in the panel at the time.
 * No state is kept between calls, and only the load and the zero-fee setting read the database.
 */
#include "repair/closing/closing_checks.h"

#include "app/conversions.h"
#include "db/query.h"
#include "platform/clock.h"
#include "repair/worker_names.h"

namespace repair {

namespace {

const QString kMinuteFormat = QStringLiteral("yyyy-MM-dd HH:mm");
const QString kOwnUse = QStringLiteral("自用部位");

ClosingRefusal Refuse(const char* message, const char* focus = "") {
    return {QString::fromUtf8(message), QString::fromUtf8(focus)};
}

bool IsDateTime(const QString& text) { return app::RecognizeDateTime(text).has_value(); }

// A text without a leading number does not count as zero, so only a fee that reads as a number
// equal to 0 is refused.
bool IsZero(const QString& amount) {
    const std::optional<double> value = app::LeadingNumber(amount);
    return value && *value == 0;
}

}  // namespace

db::Result<std::optional<ClosingRecord>> ReadClosingRecord(const QString& number) {
    const db::Result<db::Record> read = db::firstRow(
        QStringLiteral("SELECT 维修开始时间, 维修结束时间, 故障现象, 维修情况, 材料消耗, 未完成原因, 签字人, 建议,"
                       " 发票号码, 维修人, 收款确认, 是否签字, 评价, 费用自理, 经费来源, 报修部位, 保修"
                       " FROM PG派工单 WHERE 编号 = ?"),
        {number});
    if (!read)
        return read.error();
    const db::Record& row = *read;
    // No such order is a success holding an empty optional; the error result is kept for a failed
    // read.
    if (row.empty())
        return std::optional<ClosingRecord>();
    ClosingRecord r;
    r.arrival = row.isNull(QStringLiteral("维修开始时间"))
                    ? platform::Clock::now().toString(kMinuteFormat)
                    : app::MinuteTimeText(row.value(QStringLiteral("维修开始时间")));
    r.completion = app::MinuteTimeText(row.value(QStringLiteral("维修结束时间")));
    r.fault = row.text(QStringLiteral("故障现象"));
    r.repairs = row.text(QStringLiteral("维修情况"));
    r.materials = row.text(QStringLiteral("材料消耗"));
    r.unfinishedReason = row.text(QStringLiteral("未完成原因"));
    r.signer = row.text(QStringLiteral("签字人"));
    r.suggestion = row.text(QStringLiteral("建议"));
    r.invoiceNumbers = row.text(QStringLiteral("发票号码"));
    // The codes are stored untrimmed; a blank 维修人 leaves both codes and names empty and skips the
    // name lookup.
    const QString workers = row.text(QStringLiteral("维修人"));
    if (!workers.trimmed().isEmpty()) {
        r.workerCodes = workers;
        r.workerNames = WorkerNames(workers);
    }
    r.feeCollected = row.toBool(QStringLiteral("收款确认"));
    r.reporterSigned = row.toBool(QStringLiteral("是否签字"));
    // Null and a text outside kClosingRatings both end as -1, so no option is chosen; "不满意" gives
    // 2.
    r.rating = row.isNull(QStringLiteral("评价")) ? -1 : int(kClosingRatings.indexOf(row.text(QStringLiteral("评价"))));
    r.paidServiceOpen = row.isNull(QStringLiteral("报修部位")) || row.text(QStringLiteral("报修部位")) == kOwnUse;
    // Null counts as paid service here, and 经费来源 is then not looked at.
    if (row.isNull(QStringLiteral("费用自理")) || row.toBool(QStringLiteral("费用自理"))) {
        r.funding = kPaidService;
    } else {
        const QString source = row.text(QStringLiteral("经费来源"));
        const qsizetype at = kFundingSources.indexOf(source);
        // Index 0 would contradict 费用自理 being off, so "有偿服务" in 经费来源 gives -1, as does an unknown
        // text; "维修基金或小区创收" gives 2.
        r.funding = at > kPaidService ? int(at) : -1;
    }
    r.warranty = row.toBool(QStringLiteral("保修"));
    return std::optional<ClosingRecord>(std::move(r));
}

QStringList ClosingBoxTexts(const ClosingRecord& r) {
    // The position in this list is the Text2 index, so the order must stay; the worker codes have
    // no box and are left out.
    return {r.arrival,          r.completion, r.fault,      r.repairs,        r.materials,
            r.unfinishedReason, r.signer,     r.suggestion, r.invoiceNumbers, r.workerNames};
}

FundingAfter FundingAfterLoad(const ClosingRecord& record, const FundingBefore& before) {
    FundingAfter after;
    after.paidServiceEnabled = record.paidServiceOpen || before.paidServiceEnabled ||
                               (before.warrantyTicked && before.ownerReport);
    after.funding = record.funding;
    after.warranty = record.warranty;
    // Warranty overrides all three ways of enabling above. Only a paid choice is cleared: funding
    // 3 stays 3, funding 0 becomes -1.
    if (record.warranty) {
        after.paidServiceEnabled = false;
        if (after.funding == kPaidService)
            after.funding = -1;
    }
    // Must follow the warranty step, which may just have cleared the paid choice that this depends
    // on.
    after.feeCollectedEnabled = after.funding == kPaidService;
    after.feeCollected = after.feeCollectedEnabled && record.feeCollected;
    return after;
}

QString ZeroFeeMessage() { return QStringLiteral("管理系统约定:\n报修销单时,维修费用不能为0,\n请检查人工费和材料费!"); }

db::Result<std::optional<ClosingRefusal>> CheckClosing(const ClosingCheckInputs& in) {
    using Outcome = std::optional<ClosingRefusal>;
    // A finished closing needs both times; an unfinished one needs only its reason, and its times
    // are not checked.
    if (!in.unfinished) {
        if (in.arrival.isEmpty())
            return Outcome(Refuse("请设置维修到达时间！", "Text2(0)"));
        if (!IsDateTime(in.arrival))
            return Outcome(Refuse("到达时间格式有误!", "Text2(0)"));
        if (in.completion.isEmpty())
            return Outcome(Refuse("请设置维修完成时间！", "Text2(1)"));
        if (!IsDateTime(in.completion))
            return Outcome(Refuse("完成时间格式有误!", "Text2(1)"));
        // Compared as text, which follows time order in the zero-padded form: "2024-05-01 09:30"
        // sorts before "2024-05-01 10:05". Equal texts pass.
        if (in.completion < in.arrival)
            return Outcome(Refuse("完成时间必须大于到达时间!"));
    } else if (in.unfinishedReason.isEmpty()) {
        return Outcome(Refuse("请输入未完成原因!", "Text2(5)"));
    }
    if (in.reporterSigned && in.signer.trimmed().isEmpty())
        return Outcome(Refuse("请输入签字人姓名!", "Text2(6)"));
    if (in.workerNames.trimmed().isEmpty())
        return Outcome(Refuse("请指定维修人员！"));
    if (in.closer.trimmed().isEmpty())
        return Outcome(Refuse("销单人不能为空,请指定销单人员！", "Combo1"));
    // An unfinished closing ends here, so neither the setting nor the fee is looked at for it.
    if (in.unfinished)
        return Outcome();
    // The setting may change between two presses; it is read each time.
    const db::Result<bool> feeRequired = db::exists(
        QStringLiteral("SELECT Code FROM SystemSetup WHERE Code = ? AND Value = ?"),
        {QStringLiteral("报修销单"), QStringLiteral("是")});
    if (!feeRequired)
        return feeRequired.error();
    if (*feeRequired && IsZero(in.repairFee))
        return Outcome(ClosingRefusal{ZeroFeeMessage(), {}});
    return Outcome();
}

QString ClosingResult(const QVariant&) { return QStringLiteral("尚未销单"); }

}  // namespace repair
