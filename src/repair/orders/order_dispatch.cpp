/*
 * Turns the entries picked in a worker list into the values a dispatch writes, and moves an order
 * from one state to the next. Worker entries are built as text, shown, and parsed back by
 * TakeWorkerChoice, whose result travels inside Dispatch to the UPDATE statements. Each UPDATE
 * carries the expected state in its WHERE clause, so the changed-row count tells whether the order
 * was still in that state. The first dispatch also adds push messages within one transaction; a
 * re-dispatch that changes no row reads the order again to find the reason.
 */
#include "repair/orders/order_dispatch.h"

#include <QVariantList>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "db/date_range.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "repair/order_filters.h"
#include "repair/order_numbering.h"
#include "repair/push_message.h"

namespace repair {

namespace {

const QString kSystemTitle = QStringLiteral("系统提示");

// Appended to a WHERE clause, hence the leading AND. A Null 上级派工 counts as 0, so an order whose
// flag was never set still qualifies.
const QString kAsReceived = QStringLiteral(" AND 派工日期 IS NULL AND coalesce(上级派工, 0) = 0");

// The columns both dispatches write, with their values.
QString dispatchSet() {
    // The placeholders are bound by position: dispatchValues must list its values in this same
    // order, and a column added here needs its value there.
    return QStringLiteral("派工日期 = ?, 维修人 = ?, 维修单位 = ?, 派工人 = ?, 处理状态 = ?, 区域DH = ?");
}
QVariantList dispatchValues(const Dispatch& d, const QString& state) {
    return {platform::Clock::now(),
            d.workers.workers,
            app::TextOrNull(d.unit),
            d.dispatcher,
            state,
            d.areaCodes.join(QLatin1Char(','))};
}

// Reads the staff in force for the areas and formats them as list entries. No areas gives an empty
// list without a query, since the IN list would have no placeholder. DISTINCT folds the repeats
// that arise when someone covers several of the areas or holds several posts, as long as number,
// name and 岗位 are equal.
db::Result<QStringList> areaWorkerEntries(const QStringList& areaCodes) {
    QStringList entries;
    if (areaCodes.isEmpty())
        return entries;
    // 岗位信息new has no staff number: a post is held through 岗位员工new.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT PG区域维修人员.工号, 员工档案.姓名, PG区域维修人员.岗位"
                       " FROM PG区域维修人员"
                       " INNER JOIN 员工档案 ON PG区域维修人员.工号 = 员工档案.工号"
                       " INNER JOIN 岗位员工new ON PG区域维修人员.工号 = 岗位员工new.员工代号"
                       " INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号"
                       " WHERE 岗位员工new.离岗日期 IS NULL AND PG区域维修人员.终止日期 IS NULL"
                       " AND 员工档案.离职日期 IS NULL AND PG区域维修人员.区域号 IN (") +
            db::Placeholders(areaCodes.size()) + QStringLiteral(") ORDER BY PG区域维修人员.工号"),
        db::ValuesOf(areaCodes), [&entries](const db::Rows& row) {
            const QString post = row.text(2);
            const qsizetype blank = post.indexOf(QLatin1Char(' '));
            // "A1 Plumber" becomes "Plumber"; a text without a blank is kept whole.
            entries << AreaWorkerEntry({row.text(0), row.text(1), blank < 0 ? post : post.mid(blank + 1)});
        });
    if (!read)
        return read.error();
    return entries;
}

}  // namespace

QString AreaWorkerEntry(const AreaWorker& worker) {
    return worker.staffNo + QLatin1Char(' ') + worker.name + QLatin1Char('\t') + worker.post;
}

// Tries the three sources in order of precedence and stops at the first that applies, so a filled
// unit box costs no query and the staff are read only when no contractor is found. The caller
// learns from the kind which sort of entries it got.
db::Result<WorkerChoices> LoadWorkerChoices(const QString& officeCode, const QString& categoryCode,
                                            const QString& unitText, const QStringList& areaCodes) {
    if (!unitText.isEmpty())
        return WorkerChoices{WorkerChoiceKind::MaintenanceUnit, {kMaintenanceUnitWorker}};
    const db::DateRange today = db::dayRange(platform::Clock::today());
    // The two date conditions test for overlap with today, so a contract that starts or ends today
    // still counts. ORDER BY ID settles which contractor wins when several are in force.
    const db::Result<QVariant> contractor = db::scalar(
        QStringLiteral("SELECT 外委单位名称 FROM PG报修类别对应外委单位 WHERE 管理处代号 = ? AND 报修类别代号 = ?"
                       " AND 开始日期 < ? AND 结束日期 >= ? ORDER BY ID"),
        {officeCode, categoryCode, today.until, today.from});
    if (!contractor)
        return contractor.error();
    if (contractor->isValid())
        return WorkerChoices{WorkerChoiceKind::Contractor, {contractor->toString()}};
    const db::Result<QStringList> workers = areaWorkerEntries(areaCodes);
    if (!workers)
        return workers.error();
    return WorkerChoices{WorkerChoiceKind::AreaWorkers, *workers};
}

// Unlike LoadWorkerChoices, this looks at neither the unit box nor contractors: the fixed entry
// comes first even when no area worker is found.
db::Result<QStringList> LoadAreaWorkers(const QStringList& areaCodes) {
    const db::Result<QStringList> workers = areaWorkerEntries(areaCodes);
    if (!workers)
        return workers.error();
    return QStringList{kMaintenanceUnitWorker} + *workers;
}

// The tab that AreaWorkerEntry puts before the post is what marks an entry as a staff member. When
// several entries are chosen, those without a tab are dropped, so a contractor never mixes with
// staff numbers.
WorkerChoice TakeWorkerChoice(const QStringList& chosenEntries) {
    const auto isWorker = [](const QString& entry) { return entry.contains(QLatin1Char('\t')); };
    if (chosenEntries.size() == 1 && !isWorker(chosenEntries.front()))
        return {chosenEntries.front(), chosenEntries.front(), {}};
    WorkerChoice choice;
    QStringList names;
    for (const QString& entry : chosenEntries) {
        if (!isWorker(entry))
            continue;
        const qsizetype blank = entry.indexOf(QLatin1Char(' '));
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        // Without a blank ahead of the tab, the number cannot be told from the name, so the entry
        // is skipped.
        if (blank < 0 || blank > tab)
            continue;
        choice.staffNos << entry.left(blank);
        // For "17 Li\tPlumber" the blank is at 2 and the tab at 5: the number is "17", and the
        // name is the 5 - 2 - 1 = 2 characters from position 3, "Li".
        names << entry.mid(blank + 1, tab - blank - 1);
    }
    choice.workers = choice.staffNos.join(QLatin1Char(','));
    choice.names = names.join(QLatin1Char(','));
    return choice;
}

WorkerChoice WorkerChoiceOf(const QString& workers, const QString& names) {
    // The empty case needs this branch too: splitting an empty string gives one empty part, which
    // would pass for a staff number. A value such as "12,17" goes on to the split and gives two.
    if (workers.isEmpty() || workers == kMaintenanceUnitWorker)
        return {workers, names, {}};
    return {workers, names, workers.split(QLatin1Char(','))};
}

QString DispatchStateText(const QString& names) { return QStringLiteral("已派工,维修人是") + names; }
QString RedispatchStateText(const QString& names) { return QStringLiteral("重派工,维修人是") + names; }

// Returns the first failure with the control to go to, or nothing when both boxes are filled.
// Blanks alone count as missing in the workers box, but not in the dispatcher box.
std::optional<Refusal> CheckDispatch(const QString& dispatcherText, const QString& workersBox) {
    if (dispatcherText.isEmpty())
        return Refusal{QStringLiteral("派工人不能为空,请选择派工人!"), kSystemTitle, QStringLiteral("Combo13")};
    if (workersBox.trimmed().isEmpty())
        return Refusal{QStringLiteral("维修人员不能为空,请指定维修人员!"), kSystemTitle, QStringLiteral("Text8")};
    return std::nullopt;
}

QString DispatchQuestion(const QString& number) {
    return QStringLiteral("任务单【") + number + QStringLiteral("】由管理处直接派工!\n是否确定派工?");
}

QString HandOverQuestion(const QString& number) {
    return QStringLiteral("任务单【") + number + QStringLiteral("】提交维修中心派工!\n是否确定提交任务单?");
}

QString VoidQuestion(const QString& number, bool dispatchShown) {
    return QStringLiteral("确定要作废编号为【") + number +
           (dispatchShown ? QStringLiteral("】的已派工维修任务单吗?") : QStringLiteral("】的维修任务单吗?"));
}

// The order is matched by ID and must still be as received when the UPDATE runs, whatever the
// panel showed. Of two users dispatching the same order, the second finds 派工日期 filled and gets 0.
db::Result<int> DispatchOrder(const PanelOrder& order, const Dispatch& dispatch) {
    // A contractor or "维保单位" has nobody to tell.
    QList<PushMessage> messages;
    for (const QString& staffNo : dispatch.workers.staffNos)
        messages.append({staffNo});
    QVariantList args = dispatchValues(dispatch, DispatchStateText(dispatch.workers.names));
    // The ID goes last because its placeholder follows those of the SET list.
    args << order.id;
    db::Transaction transaction;
    const db::Result<int> changed = db::execute(QStringLiteral("UPDATE PG派工单 SET ") + dispatchSet() +
                                                    QStringLiteral(" WHERE ID = ?") + kAsReceived + kNotVoided +
                                                    kNotClosed,
                                                args);
    if (!changed)
        return changed.error();
    // Leaves before the messages are added, so workers hear nothing of an order that was not
    // dispatched to them.
    if (*changed == 0)
        return 0;
    // The messages are added before the commit, so a failure here returns with the dispatch
    // uncommitted.
    if (const db::Status pushed = AddPushMessages(messages); !pushed)
        return pushed.error();
    if (const db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return *changed;
}

// Matches by 编号 and, unlike the first dispatch, accepts an order that was already dispatched or
// handed over. An empty result inside the success value means it was written; a refusal is not an
// error, so callers must look at both levels.
db::Result<std::optional<RedispatchRefusal>> RedispatchOrder(const PanelOrder& order, const Dispatch& dispatch,
                                                             const QString& appointment, const QString& slot,
                                                             const QStringList& managedOffices) {
    using Outcome = std::optional<RedispatchRefusal>;
    // An empty list would leave IN () without a placeholder, and a user without offices may not
    // re-dispatch anyway.
    if (managedOffices.isEmpty())
        return Outcome{RedispatchRefusal::OutsideOffices};
    QVariantList args = dispatchValues(dispatch, RedispatchStateText(dispatch.workers.names));
    // The bound values follow the statement: the six dispatch columns, the appointment and slot,
    // the number, then one value for each office.
    args << app::DateTimeOrNull(appointment) << slot << order.number << db::ValuesOf(managedOffices);
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE PG派工单 SET ") + dispatchSet() +
            QStringLiteral(", 预约时间 = ?, 预约时段 = ? WHERE 编号 = ? AND 接单时间 IS NULL") + kNotVoided +
            kNotClosed + QStringLiteral(" AND 管理处 IN (") + db::Placeholders(managedOffices.size()) +
            QStringLiteral(")"),
        args);
    if (!changed)
        return changed.error();
    if (*changed > 0)
        return Outcome{};
    // Nothing written: say why, the office first since it never changes.
    const db::Result<db::Record> now = db::firstRow(
        QStringLiteral("SELECT 管理处, 接单时间 FROM PG派工单 WHERE 编号 = ?"), {order.number});
    if (!now)
        return now.error();
    if (!now->empty() && !managedOffices.contains(now->text(0)))
        return Outcome{RedispatchRefusal::OutsideOffices};
    if (!now->empty() && !now->isNull(1))
        return Outcome{RedispatchRefusal::Accepted};
    // What remains is an order that is voided, closed or no longer found, or one whose state
    // changed again between the UPDATE and this read.
    return Outcome{RedispatchRefusal::Taken};
}

// Looks up the offices at the time of the write and hands them to RedispatchOrder, which turns an
// empty result into OutsideOffices.
db::Result<std::optional<RedispatchRefusal>> RedispatchOwnOrder(const PanelOrder& order, const Dispatch& dispatch,
                                                                const QString& appointment, const QString& slot) {
    // The load lists every office's orders.
    const auto offices = app::ManagedOffices(app::Login().CurrentStaffNo, dispatch.areaCodes);
    if (!offices)
        return offices.error();
    return RedispatchOrder(order, dispatch, appointment, slot, app::CodesOf(*offices));
}

QString RedispatchMessage(const PanelOrder& order, RedispatchRefusal refusal) {
    switch (refusal) {
    case RedispatchRefusal::OutsideOffices:
        return QStringLiteral("任务单【") + order.number + QStringLiteral("】不属于您管理的管理处,不能重新派工!");
    case RedispatchRefusal::Accepted: return QStringLiteral("派工单已被维修人员接单,不能重新派工!");
    case RedispatchRefusal::Taken: break;
    }
    return OrderTakenMessage(order.number);
}

// Setting 上级派工 to 1 makes the as-received condition fail from then on, so a second hand-over or a
// direct dispatch by the office changes no rows.
db::Result<int> HandOverOrder(const PanelOrder& order) {
    return db::execute(QStringLiteral("UPDATE PG派工单 SET 提交上级派工日期 = ?, 上级派工 = 1, 处理状态 = ?"
                                      " WHERE ID = ?") +
                           kAsReceived + kNotVoided + kNotClosed,
                       {platform::Clock::now(), QStringLiteral("已受理"), order.id});
}

// The dispatch state is not part of the condition: an order already dispatched or handed over can
// be voided as well.
db::Result<int> VoidOrder(const PanelOrder& order, const QString& userName) {
    return db::execute(
        QStringLiteral("UPDATE PG派工单 SET 撤消时间 = ?, 撤消人 = ? WHERE 编号 = ?") + kNotVoided + kNotClosed,
        {platform::Clock::now(), userName, order.number});
}

void RefuseOrderSave() { app::Inform(QStringLiteral("该任务单不能保存修改，请放弃修改后再继续!")); }

}  // namespace repair
