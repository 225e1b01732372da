#pragma once
// What the hourly board reads and writes: its department, the monitoring
// items, the day's states (created and carried on for today) and the internal
// repair order raised from a fault light.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "db/query.h"
#include "db/result.h"
#include "equipment/monitoring/monitoring_rules.h"
#include "repair/order_numbering.h"

namespace equipment {

// "code name" of `deptCode` when one of its pieces with monitoring items is
// not scrapped by the end of `today`; empty otherwise.
db::Result<QStringList> MonitoredDepartments(const QString& deptCode, const QDate& today);

// Every item of the department's equipment, scrapped pieces included, by
// category and equipment code: ID, 设备.名称, 监控项目, 安放地点.
db::Statement MonitoredItemsStatement(const QString& deptCode);

// The department's rows of `day`: 项目ID, then 状态00 to 状态23.
db::Statement DayRowsStatement(const QString& deptCode, const QDate& day);

// The day's states of the department's items by item ID. On `today` each of `ids`
// without a row gets one carrying the latest earlier 状态23 from 00 to
// `hour`, and an empty current hour takes the latest state before it; these
// writes share one transaction, and a row or hour another client wrote
// first is kept and read back. Other days are only read.
db::Result<QHash<qint64, DayStates>> LoadDayStates(const QString& deptCode, const QList<qint64>& ids, const QDate& day,
                                                   const QDate& today, int hour);

// Sets `hour` of the items' rows of `day` to `code`, in one transaction;
// false (nothing written) when a row is gone.
db::Result<bool> SetHourStates(const QDate& day, int hour, const QList<qint64>& items, int code);

// The order the board raises for a fault light: the item and hour kept when
// the panel opened and the panel's texts as typed.
struct MonitoringRepair {
    qint64 itemId = 0;
    QDate day;
    int hour = 0;
    QString address;  // 报修地址
    QString part;     // 报修部位
    QString content;  // 报修内容
};

// Adds the internal repair order and marks the hour 修理中, in one
// transaction; nothing (and nothing written) when the item's row is gone.
db::Result<std::optional<repair::NumberedOrder>> RaiseMonitoringRepair(const MonitoringRepair& order);

}  // namespace equipment
