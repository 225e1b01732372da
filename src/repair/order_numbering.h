#pragma once
// Numbers of new task orders and the texts every window that writes a task
// order shows about it.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "db/result.h"

namespace repair {

// One column of a new PG派工单 row and the value to bind.
struct OrderColumn {
    QString column;
    QVariant value;
};

struct NumberedOrder {
    qint64 id = 0;      // ID
    QString number;     // 编号
    qint64 serial = 0;  // 流水号
};

// The serial as the order number: eight digits with leading zeros, more from
// 100000000 on.
QString FormatOrderNumber(qint64 serial);

// Adds a PG派工单 row with `columns` under the next free number: the largest
// 流水号 plus one (1 for an empty table), stepped past numbers already used.
// The choice and the insert share one transaction, and a number taken
// meanwhile makes the insert take the next one, so no two orders share a
// number. `columns` holds neither 编号 nor 流水号.
db::Result<NumberedOrder> NextSerialNumber(const QList<OrderColumn>& columns);

// The same for any table numbered "prefix + serial": a row of `table` with
// `columns` under the code `format(serial)` in `codeColumn`, the serial in
// 流水号 being the largest plus one, stepped past codes already used.
struct SerialCode {
    QString table;
    QString codeColumn;
    std::function<QString(qint64 serial)> format;
};
db::Result<NumberedOrder> NextSerialCode(const SerialCode& code, const QList<OrderColumn>& columns);

// Told when a write that expects an order's state changed nothing: someone
// else acted on the order first, or it is gone.
QString OrderTakenMessage(const QString& number);

}  // namespace repair
