#pragma once
// Maintenance orders (设备维保单): their numbers, their state told from
// their dates, the list of a department's month, and every write of the
// order window. A write that depends on the order's state states it in its
// WHERE and reports Taken when another user changed the order first.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "app/write_outcome.h"
#include "db/query.h"
#include "db/result.h"

namespace equipment {

enum class MaintenanceOrderState { Created, Dispatched, Closed, Voided };

// The state by the order's dates; the voiding date wins.
MaintenanceOrderState OrderState(const QVariant& dispatched, const QVariant& closed, const QVariant& voided);

// 年月 of the orders and plans: "2019年7月".
QString OrderMonthText(const QDate& day);
// "WBD" and the serial with at least six digits.
QString OrderNumberText(qint64 serial);

// 获取流水号: the largest Serial_number plus one, 1 for an empty table.
db::Result<qint64> NextOrderSerial();
// 编号获取: the number a new sheet shows; a preview, not tested for being free.
db::Result<QString> PreviewOrderNumber();

// One order as the sheet shows it: dates as "yyyy-MM-dd", Null as "".
struct MaintenanceOrder {
    qint64 id = 0;
    QString number;       // 维保单编号
    QString plannedDay;   // 维保日期
    QString department;   // 部门
    QString month;        // 年月
    QString equipment;    // 设备
    QString name;         // 设备名称
    QString maintainer;   // 维保人
    QString content;      // 维保内容
    QString result;       // 维保情况
    QString plan;         // 维保计划编号
    QVariant planLine;    // 维保ID, Null for a hand-made order
    QString doneBy;       // 完成人
    QString doneDay;      // 完成日期
    QString acceptedBy;   // 验收人
    QString dispatcher;   // 派单人
    QString dispatchDay;  // 派单日期
    QString closer;       // 销单人
    QString closeDay;     // 销单日期
    bool voided = false;  // 作废日期 set
};

// The order list: the department's orders of the month, voided ones never,
// closed ones only when `unfinishedOnly` is off.
db::Statement OrderListStatement(const QString& department, const QString& month, bool unfinishedOnly);
// The list row's texts: 序 left empty, then number, name, maintainer, the
// four dates and the ID.
QStringList OrderListTexts(const db::Rows& row);
QStringList OrderListTexts(const MaintenanceOrder& order);

// The order by its ID; nothing when it is gone.
db::Result<std::optional<MaintenanceOrder>> ReadOrder(qint64 id);
db::Result<std::optional<MaintenanceOrder>> ReadOrderByNumber(const QString& number);

// What the sheet saves of an order.
struct OrderEntry {
    QVariant plannedDay;  // a date, or Null
    QString maintainer;
    QString equipment;
    QString name;
    QString content;
};

struct StoredOrder {
    qint64 id = 0;
    QString number;
    qint64 serial = 0;
};

// A hand-made order of the department and month under the next free number;
// the texts it does not set are stored empty.
db::Result<StoredOrder> InsertHandMadeOrder(const QString& department, const QString& month, const OrderEntry& entry);

// Orders for every monthly plan line of the month that has none, whatever
// department made the plan: each line is flagged first, so a line another
// user took meanwhile is left to that user. All or nothing; the orders made.
db::Result<int> GenerateOrders(const QString& month);

// Rewrites an order not yet dispatched.
db::Result<app::WriteOutcome> SaveOrder(const QString& number, const OrderEntry& entry);
// Voids an order not yet dispatched and releases its plan line.
db::Result<app::WriteOutcome> VoidOrder(const QString& number, const QDate& day);
// Dispatches an order not yet dispatched.
db::Result<app::WriteOutcome> DispatchOrder(const QString& number, const QString& dispatcher, const QDate& day);

struct OrderClosing {
    QString result;
    QDate doneDay;
    QString doneBy;
    QString acceptedBy;
    QString closer;
    QDate closeDay;
};
// Closes a dispatched order not yet closed.
db::Result<app::WriteOutcome> CloseOrder(const QString& number, const OrderClosing& closing);

// Told when a write found the order changed by another user.
QString OrderTakenText(const QString& number);

}  // namespace equipment
