// The material lines of an order: what the material panel reads from and
// writes to the database.
#include "app/conversions.h"
#include "app/lenient_scaled.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/clock.h"
#include "repair/closing/closing_line_writes.h"
#include "repair/closing/closing_material.h"

namespace repair {

namespace {

// A stored number as the grid shows it: "0.00", `null` for Null.
QString NumberCell(const QVariant& value, const QString& null) {
    // An empty result is taken as Null and replaced by the caller's text.
    const QString text = app::FormatFixed(value, 2);
    return text.isEmpty() ? null : text;
}

// A number cell's value to store: Null when empty, the text as typed when it
// is a plain decimal, else the number it begins with.
QVariant NumberValue(const QString& text) {
    if (text.isEmpty())
        return QVariant();
    // The typed text is bound as it stands, only trimmed, so no conversion here can alter its
    // digits.
    if (app::ReadWideScaled(text, 6))
        return text.trimmed();
    // Text such as "12abc" is stored as 12, and text with no number at its start as 0; Null comes
    // only from an empty cell.
    return app::LeadingNumber(text).value_or(0);
}

// The nine values are bound by position, so their order must match the column lists in
// AddMaterialLine and UpdateMaterialLine; a new column has to go into all three places.
QVariantList LineArgs(const MaterialLineValues& l) {
    return {app::TextOrNull(l.code),      app::TextOrNull(l.name),      app::TextOrNull(l.spec),
            app::TextOrNull(l.source),    app::TextOrNull(l.warehouse), NumberValue(l.price),
            NumberValue(l.purchasePrice), NumberValue(l.quantity),      NumberValue(l.amount)};
}

// The condition is pasted into the SQL as it is and must hold exactly one placeholder, for the
// key; callers pass fixed text and leave the variable part to the key.
db::Result<QList<MaterialLine>> ReadLinesWhere(const QString& condition, const QVariant& key, bool locked = false) {
    const QString table = QStringLiteral("PG维修材料清单");
    QList<MaterialLine> lines;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 材料来源, 材料编号, 材料名称, 规格型号, 仓库, 单价, 代购单价, 数量, 金额 FROM ") +
            (locked ? db::Dialect::current().lockedForInsert(table) : table) + QStringLiteral(" WHERE ") + condition +
            QStringLiteral(" ORDER BY ID"),
        {key}, [&lines](const db::Rows& row) {
            const QString zero = QStringLiteral("0");
            // The fields are filled by position, in the order of both the SELECT list and
            // MaterialLine. A Null 代购单价 stays empty and is saved as Null again, while a Null
            // price, quantity or amount reads as "0" and is saved as 0.
            lines.append({row.toInt(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5),
                          NumberCell(row.value(6), zero), NumberCell(row.value(7), QString()),
                          NumberCell(row.value(8), zero), NumberCell(row.value(9), zero)});
        });
    if (!read)
        return read.error();
    return lines;
}

}  // namespace

db::Result<QList<MaterialLine>> ReadMaterialLines(const QString& number, bool locked) {
    return ReadLinesWhere(QStringLiteral("派工单编号 = ?"), number, locked);
}

// The source moves from first place to fourth here. Since all these fields are QString, a wrong
// order would still compile and put values into the wrong columns.
MaterialLineValues LineValues(const MaterialLine& l) {
    return {l.code, l.name, l.spec, l.source, l.warehouse, l.price, l.purchasePrice, l.quantity, l.amount};
}

db::Result<std::optional<MaterialLine>> ReadMaterialLine(qint64 id) {
    const db::Result<QList<MaterialLine>> lines = ReadLinesWhere(QStringLiteral("ID = ?"), id);
    if (!lines)
        return lines.error();
    // A deleted line is a successful read holding nothing, which callers must tell apart from a
    // database error.
    return lines->isEmpty() ? std::nullopt : std::optional<MaterialLine>(lines->first());
}

db::Result<std::optional<qint64>> AddMaterialLine(const QString& number, const MaterialLineValues& line,
                                                  const QString& staffNo) {
    QVariantList args = LineArgs(line);
    // These two go last because UpdateDate and CzyDH end the column list.
    args << db::dateTimeText(platform::Clock::now()) << staffNo;
    return AddOrderLine(kMaterialLineTable, number,
                        {QStringLiteral("材料编号"), QStringLiteral("材料名称"), QStringLiteral("规格型号"),
                         QStringLiteral("材料来源"), QStringLiteral("仓库"), QStringLiteral("单价"),
                         QStringLiteral("代购单价"), QStringLiteral("数量"), QStringLiteral("金额"),
                         QStringLiteral("UpdateDate"), QStringLiteral("CzyDH")},
                        args);
}

db::Result<LineWrite> UpdateMaterialLine(const QString& number, qint64 id, const MaterialLineValues& line,
                                         const QString& staffNo) {
    QVariantList args = LineArgs(line);
    args << db::dateTimeText(platform::Clock::now()) << staffNo;
    // All nine values are written each time, so a cell emptied in the grid overwrites the stored
    // value with Null.
    return UpdateOrderLine(kMaterialLineTable, number, id,
                           QStringLiteral("材料编号 = ?, 材料名称 = ?, 规格型号 = ?, 材料来源 = ?, 仓库 = ?, 单价 = ?, "
                                          "代购单价 = ?, 数量 = ?, 金额 = ?, UpdateDate = ?, CzyDH = ?"),
                           args);
}

db::Result<LineWrite> DeleteMaterialLine(const QString& number, qint64 id) {
    return DeleteOrderLine(kMaterialLineTable, number, id);
}

}  // namespace repair
