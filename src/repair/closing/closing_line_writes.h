#pragma once
// Writes of an order's labour and material lines that take place only while
// the order is open: a line added, changed or deleted after another desk
// closed or voided the order writes nothing, so that a closed order's lines
// stay those its closing booked. Each write first holds the order's lines
// read, as a closing does before it books them, so that the two come one
// after the other; then its statement states that the order is still open.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "db/result.h"

namespace repair {

// How a write of one line went.
enum class LineWrite {
    Written,
    LineGone,     // the line was deleted meanwhile, or is no longer the order's
    OrderClosed,  // the order was closed or voided meanwhile: nothing written
};

// A table of order lines and its column holding the order's 编号.
struct LineTable {
    QString name;
    QString orderColumn;
};
inline const LineTable kLabourLineTable{QStringLiteral("PG维修人工费清单"), QStringLiteral("任务单编号")};
inline const LineTable kMaterialLineTable{QStringLiteral("PG维修材料清单"), QStringLiteral("派工单编号")};

// Adds a line to order `number` with `columns` given `values`, in a
// transaction of its own or the caller's; its new ID, or nothing (and the
// transaction rolled back) when the order is no longer open.
db::Result<std::optional<qint64>> AddOrderLine(const LineTable& table, const QString& number,
                                               const QStringList& columns, const QVariantList& values);
// Sets `assignments` ("a = ?, b = ?", bound to `values`) of line `id` of
// order `number`, in a transaction of its own.
db::Result<LineWrite> UpdateOrderLine(const LineTable& table, const QString& number, qint64 id,
                                      const QString& assignments, const QVariantList& values);
db::Result<LineWrite> DeleteOrderLine(const LineTable& table, const QString& number, qint64 id);

}  // namespace repair
