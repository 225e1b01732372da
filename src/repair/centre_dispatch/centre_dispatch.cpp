/*
 * Checks the boxes of a dispatch or a correction, words the questions and refusals, and writes the
 * result to PG派工单. The checks touch no data and return the first failure together with the name of
 * the control to focus. The dispatch write carries its own state conditions, so a stale screen
 * cannot overwrite another user's dispatch; when it changes no row, a second read finds the
 * reason.
 */
#include "repair/centre_dispatch/centre_dispatch.h"

#include "app/conversions.h"
#include "app/prompts.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "repair/order_filters.h"
#include "repair/order_numbering.h"
#include "repair/push_message.h"

namespace repair {

std::optional<Refusal> CheckCentreDispatch(const CentreDispatchBoxes& b) {
    // The conditions are worked out together, and the order of the rows decides which message
    // comes first when several boxes are empty. The last column must equal the control's object
    // name, since the window finds the control by it.
    const struct {
        bool failed;
        const char* message;
        const char* focus;
    } checks[] = {
        {b.dispatcher.trimmed().isEmpty(), "派工人不能为空,请选择派工人员!", "Combo2"},
        {b.workers.trimmed().isEmpty(), "维修人员不能为空,请指定维修人员!", "Text1(9)"},
        {b.dispatchDate.isEmpty(), "请设置派工日期!", "Text1(18)"},
        {b.appointment.isEmpty(), "请设置预约时间!", "Text1(5)"},
        {b.slot.isEmpty(), "请选择预约时段!", "Combo4"},
    };
    for (const auto& c : checks)
        if (c.failed)
            return Refusal{QString::fromUtf8(c.message), app::kPromptTitle, QString::fromUtf8(c.focus)};
    return std::nullopt;
}

std::optional<Refusal> CheckCorrections(const QString& location, const QString& category, const QString& level) {
    if (location.trimmed().isEmpty())
        return Refusal{QStringLiteral("报修部位不能为空,请选择!"), app::kPromptTitle, QStringLiteral("Combo6")};
    if (category.trimmed().isEmpty())
        return Refusal{QStringLiteral("报修类别不能为空,请选择!"), app::kPromptTitle, QStringLiteral("Combo7")};
    // The text must be code, space, name: "0102 水管" passes and "0102" is refused. SaveCorrections
    // relies on the space to split off the code.
    if (!category.contains(QLatin1Char(' ')))
        return Refusal{QStringLiteral("报修类别信息不完整!"), app::kPromptTitle, QStringLiteral("Combo7")};
    if (level.trimmed().isEmpty())
        return Refusal{QStringLiteral("维修等级不能为空,请选择!"), app::kPromptTitle, QStringLiteral("Combo8")};
    return std::nullopt;
}

db::Result<int> SaveCorrections(const QString& number, const Correction& c) {
    // The category is stored as the part before its first space, "0102" from "0102 水管".
    return db::execute(
        QStringLiteral("UPDATE PG派工单 SET 报修来源 = ?, 报修方式 = ?, 报修部位 = ?, 维修等级 = ?,"
                       " 报修类别编号 = ? WHERE 编号 = ?"),
        {c.source, app::TextOrNull(c.manner), c.location, c.level, c.category.section(QLatin1Char(' '), 0, 0), number});
}

QString CentreDispatchQuestion(const QString& number) {
    return QStringLiteral("您确定为任务单【") + number + QStringLiteral("】进行派工吗?");
}

QString CentreVoidQuestion(const QString& number) {
    return QStringLiteral("确定要作废编号为【") + number + QStringLiteral("】\n已派工的维修任务单吗?");
}

QString CentreDispatchStateText(const QString& names) { return QStringLiteral("中心已派工,维修人是") + names; }

QString CentreRefusalMessage(const QString& number, CentreRefusal refusal) {
    if (refusal == CentreRefusal::Accepted)
        return QStringLiteral("派工单已被维修人员接单,不能重新派工!");
    return OrderTakenMessage(number);
}

db::Result<std::optional<CentreRefusal>> DispatchCentreOrder(const PanelOrder& order, const Dispatch& dispatch,
                                                             const QString& appointment, const QString& slot) {
    using Outcome = std::optional<CentreRefusal>;
    // A contractor or "维保单位" has nobody to tell.
    QList<PushMessage> messages;
    for (const QString& staffNo : dispatch.workers.staffNos)
        messages.append({staffNo});
    {
        db::Transaction transaction;
        // The date written is the clock's at this moment; the date in the frame's box is checked
        // for being filled but is not passed in. The number has to stay the last value, matching
        // the last placeholder. Area codes are stored joined, as "01,02".
        const db::Result<int> changed = db::execute(
            QStringLiteral("UPDATE PG派工单 SET 派工日期 = ?, 维修人 = ?, 维修单位 = ?, 派工人 = ?, 预约时间 = ?,"
                           " 预约时段 = ?, 处理状态 = ?, 区域DH = ? WHERE 编号 = ? AND 派工日期 IS NULL") +
                kNotVoided + kNotClosed,
            {platform::Clock::now(), dispatch.workers.workers, app::TextOrNull(dispatch.unit), dispatch.dispatcher,
             app::DateTimeOrNull(appointment), slot, CentreDispatchStateText(dispatch.workers.names),
             dispatch.areaCodes.join(QLatin1Char(',')), order.number});
        if (!changed)
            return changed.error();
        if (*changed > 0) {
            // A failure here returns before the commit, so the dispatch is not committed without
            // its messages.
            if (const db::Status pushed = AddPushMessages(messages); !pushed)
                return pushed.error();
            if (const db::Status committed = transaction.commit(); !committed)
                return committed.error();
            // An empty Outcome inside a good result means written; the caller tests first for an
            // error, then for a refusal.
            return Outcome{};
        }
    }
    // Nothing written: an accepted order says so.
    const db::Result<QVariant> accepted = db::scalar(QStringLiteral("SELECT 接单时间 FROM PG派工单 WHERE 编号 = ?"),
                                                     {order.number});
    if (!accepted)
        return accepted.error();
    // An acceptance time means Accepted; a Null or absent one means that something else stopped
    // the write.
    return Outcome{accepted->isValid() && !accepted->isNull() ? CentreRefusal::Accepted : CentreRefusal::Taken};
}

}  // namespace repair
