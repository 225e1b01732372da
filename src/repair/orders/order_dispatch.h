#pragma once
// Dispatching an order without the window, for the reception's entry panel
// and the repair centre's frame: the worker choice, the office's first
// dispatch with its push messages, the re-dispatch from the worker load, the
// hand-over to the repair centre and the voiding. Each
// write states the order's expected state in its WHERE; zero rows changed
// means someone else acted first (OrderTakenMessage), and nothing is written.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "db/result.h"
#include "repair/orders/order_entry.h"

namespace repair {

inline const QString kMaintenanceUnitWorker = QStringLiteral("维保单位");

// What the worker choice list (List3) offers: one kind of entry at a time.
enum class WorkerChoiceKind { AreaWorkers, Contractor, MaintenanceUnit };

struct AreaWorker {
    QString staffNo;  // 工号
    QString name;     // 姓名
    QString post;     // the post name: 岗位 after its first blank
};

// "工号 姓名\t岗位", the list's entry of an area worker.
QString AreaWorkerEntry(const AreaWorker& worker);

struct WorkerChoices {
    WorkerChoiceKind kind = WorkerChoiceKind::AreaWorkers;
    QStringList entries;  // the list's texts, in order
};

// The choice for an order of `officeCode` and `categoryCode`: "维保单位" alone
// when the unit box holds text; else the first contractor in force today for
// the office and category (from its first through its last day); else the
// repair staff of `areaCodes` in force, employed and holding a post, by staff
// number.
db::Result<WorkerChoices> LoadWorkerChoices(const QString& officeCode, const QString& categoryCode,
                                            const QString& unitText, const QStringList& areaCodes);

// "维保单位" followed by the area workers of `areaCodes`, as the choice above
// lists them.
db::Result<QStringList> LoadAreaWorkers(const QStringList& areaCodes);

// The workers a dispatch writes (ChosenWorkers, ChosenWorkerNames).
struct WorkerChoice {
    QString workers;       // 维修人: staff numbers joined by ",", a contractor or "维保单位"
    QString names;         // the names shown and written after the state text
    QStringList staffNos;  // who gets a push message: none for a contractor or "维保单位"
};

// The choice taken from the chosen entries, in list order: a single entry that
// is not an area worker (a contractor, "维保单位") as its whole text, else each
// area-worker entry's staff number and name. Nothing chosen: all empty.
WorkerChoice TakeWorkerChoice(const QStringList& chosenEntries);

// The choice of a worker value whose names are already known (a row of the
// worker load): its staff numbers, unless it is "维保单位".
WorkerChoice WorkerChoiceOf(const QString& workers, const QString& names);

// "已派工,维修人是" and "重派工,维修人是" followed by the names (处理状态).
QString DispatchStateText(const QString& names);
QString RedispatchStateText(const QString& names);

// The first check a dispatch fails: the dispatcher box's text, then the
// workers box (Text8).
std::optional<Refusal> CheckDispatch(const QString& dispatcherText, const QString& workersBox);

// "任务单【N】由管理处直接派工!\n是否确定派工?"
QString DispatchQuestion(const QString& number);
// "任务单【N】提交维修中心派工!\n是否确定提交任务单?"
QString HandOverQuestion(const QString& number);
// "确定要作废编号为【N】的维修任务单吗?", or "…的已派工维修任务单吗?" when the
// list shows a dispatch or hand-over time for it.
QString VoidQuestion(const QString& number, bool dispatchShown);

// The order the panel was filled with, kept for its actions.
struct PanelOrder {
    qint64 id = 0;   // ID
    QString number;  // 编号
};

// What a dispatch writes besides its state text.
struct Dispatch {
    WorkerChoice workers;
    QString dispatcher;     // the dispatcher box's entry last chosen, never the typed text
    QString unit;           // Text7(7); Null when empty
    QStringList areaCodes;  // the user's managed areas (区域DH)
};

// The office's first dispatch of an order still as received (not dispatched,
// not handed over, not voided, not closed), with one push message per staff
// worker, in one transaction. The rows changed: 0 writes nothing.
db::Result<int> DispatchOrder(const PanelOrder& order, const Dispatch& dispatch);

// Why a re-dispatch changed nothing; nothing when it was written.
enum class RedispatchRefusal { OutsideOffices, Accepted, Taken };

// The re-dispatch of an order not yet accepted by a worker, not closed and not
// voided, of one of `managedOffices`, with a new appointment ("yyyy-mm-dd
// hh:mm", Null when empty) and slot. No push message.
db::Result<std::optional<RedispatchRefusal>> RedispatchOrder(const PanelOrder& order, const Dispatch& dispatch,
                                                             const QString& appointment, const QString& slot,
                                                             const QStringList& managedOffices);
// The same by the logged-in user: an order of the offices they manage in the
// dispatch's areas.
db::Result<std::optional<RedispatchRefusal>> RedispatchOwnOrder(const PanelOrder& order, const Dispatch& dispatch,
                                                                const QString& appointment, const QString& slot);
// The message of a refusal.
QString RedispatchMessage(const PanelOrder& order, RedispatchRefusal refusal);

// Hands an order still as received (and not closed) to the repair centre
// ("已受理"). The rows changed.
db::Result<int> HandOverOrder(const PanelOrder& order);

// Voids an order neither voided nor closed, in the user's name. The rows changed.
db::Result<int> VoidOrder(const PanelOrder& order, const QString& userName);

// Says that no save takes the typing on an order that is dispatched, closed or
// voided: the user drops it before going on.
void RefuseOrderSave();

}  // namespace repair
