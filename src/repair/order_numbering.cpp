/*
 * Chooses the next serial and adds the row through db::ClaimCode, which is given a function that
 * proposes one complete row per attempt. NextSerialNumber is the same path with the table, code
 * column and format of task orders filled in. An error from a query inside an attempt is returned
 * to the caller.
 */
#include "repair/order_numbering.h"

#include <QStringList>
#include <algorithm>

#include "db/claim.h"
#include "db/query.h"

namespace repair {

namespace {
const QString kTable = QStringLiteral("PG派工单");
}

QString FormatOrderNumber(qint64 serial) { return QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0')); }

db::Result<NumberedOrder> NextSerialNumber(const QList<OrderColumn>& columns) {
    return NextSerialCode({kTable, QStringLiteral("编号"), FormatOrderNumber}, columns);
}

db::Result<NumberedOrder> NextSerialCode(const SerialCode& code, const QList<OrderColumn>& columns) {
    // Names and values run in parallel. Slot 0 is kept for the serial and overwritten on each
    // attempt, so a retry does not add a second one.
    QStringList names{QStringLiteral("流水号")};
    QVariantList values{QVariant()};
    for (const OrderColumn& c : columns) {
        names << c.column;
        values << c.value;
    }
    // Lives outside the function so that a retry can go on from the last number tried and the
    // result can report it.
    qint64 serial = 0;
    db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        db::Result<QVariant> max = db::scalar(QStringLiteral("SELECT max(流水号) AS LSH FROM ") + code.table);
        if (!max)
            return max.error();
        // A refused number may lie above the largest serial (a row numbered by hand).
        serial = std::max(max->isNull() ? 1 : max->toLongLong() + 1, refused.isValid() ? serial + 1 : 0);
        // With 41 as the largest serial the search starts at 42, and if that code is in use it
        // takes 43. Should 43 be refused while the largest is still 41, the next attempt starts at
        // 44, the greater of 42 and 44.
        for (;;) {
            db::Result<bool> used = db::exists(
                QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(code.table, code.codeColumn),
                {code.format(serial)});
            if (!used)
                return used.error();
            if (!*used)
                break;
            ++serial;
        }
        values[0] = serial;
        return db::CodeRow{code.table, code.codeColumn, code.format(serial), names, values};
    });
    if (!claimed)
        return claimed.error();
    return NumberedOrder{claimed->id, claimed->row.code.toString(), serial};
}

QString OrderTakenMessage(const QString& number) {
    return QStringLiteral("任务单【") + number + QStringLiteral("】已被他人处理，本次操作未保存！");
}

}  // namespace repair
