#include "repair/closing/closing_line_writes.h"

#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "repair/order_filters.h"

namespace repair {

namespace {

// The order named by `orderKey` (a bound value or a column) is open and not voided.
QString OrderOpen(const QString& orderKey) {
    return QStringLiteral("EXISTS (SELECT 1 FROM PG派工单 WHERE PG派工单.编号 = ") + orderKey + kNotClosed +
           kNotVoided + QLatin1Char(')');
}

// The order's lines held read to the end of the transaction, as the closing
// holds them while it books them: whichever comes second sees what the first
// wrote.
db::Status HoldLines(const LineTable& table, const QString& number) {
    return db::forEach(QStringLiteral("SELECT ID FROM ") + db::Dialect::current().lockedForInsert(table.name) +
                           QStringLiteral(" WHERE ") + table.orderColumn + QStringLiteral(" = ?"),
                       {number}, [](const db::Rows&) {});
}

// Line `id` of order `number` written by `statement` (its WHERE keyed by the
// line's ID and order, stating that the order is open), in a transaction of
// its own.
db::Result<LineWrite> WriteLine(const LineTable& table, const QString& number, const QString& statement,
                                const QVariantList& values) {
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    if (const db::Status held = HoldLines(table, number); !held)
        return held.error();
    const db::Result<int> rows = db::execute(statement, values);
    if (!rows)
        return rows.error();
    if (*rows == 0) {
        const db::Result<bool> open =
            db::exists(QStringLiteral("SELECT 1 FROM PG派工单 WHERE 编号 = ?") + kNotClosed + kNotVoided, {number});
        if (!open)
            return open.error();
        return *open ? LineWrite::LineGone : LineWrite::OrderClosed;
    }
    if (const db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return LineWrite::Written;
}

// The WHERE of a write of one line: its ID within the order the window
// holds (an ID alone may have gone to another order's line since), that
// order still open.
QString LineWhere(const LineTable& table) {
    return QStringLiteral(" WHERE ID = ? AND ") + table.orderColumn + QStringLiteral(" = ? AND ") +
           OrderOpen(table.name + QLatin1Char('.') + table.orderColumn);
}

}  // namespace

db::Result<std::optional<qint64>> AddOrderLine(const LineTable& table, const QString& number,
                                               const QStringList& columns, const QVariantList& values) {
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    if (const db::Status held = HoldLines(table, number); !held)
        return held.error();
    const QString sql = QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (") + table.orderColumn +
                        QStringLiteral(", ") + columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                        db::Placeholders(columns.size() + 1) + QStringLiteral(" WHERE ") +
                        OrderOpen(QStringLiteral("?"));
    QVariantList args{number};
    args += values;
    args << number;
    const db::Result<std::optional<qint64>> id = db::insertIfAdded(sql, sql, args);
    if (!id)
        return id.error();
    if (*id) {
        if (const db::Status committed = transaction.commit(); !committed)
            return committed.error();
    }
    return *id;
}

db::Result<LineWrite> UpdateOrderLine(const LineTable& table, const QString& number, qint64 id,
                                      const QString& assignments, const QVariantList& values) {
    QVariantList args = values;
    args << id << number;
    return WriteLine(table, number,
                     QStringLiteral("UPDATE ") + table.name + QStringLiteral(" SET ") + assignments + LineWhere(table),
                     args);
}

db::Result<LineWrite> DeleteOrderLine(const LineTable& table, const QString& number, qint64 id) {
    return WriteLine(table, number, QStringLiteral("DELETE FROM ") + table.name + LineWhere(table), {id, number});
}

}  // namespace repair
