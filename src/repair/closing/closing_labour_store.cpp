// The labour lines of an order and the labour-rate and repair-item reads
// the labour panel makes: what it reads from and writes to the database.
#include <algorithm>

#include "app/codes.h"
#include "app/conversions.h"
#include "app/lenient_scaled.h"
#include "db/date_range.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_line_writes.h"

namespace repair {

namespace {

// A stored number as the grid shows it: "0.00", "0" for Null.
QString NumberCell(const QVariant& value) {
    const QString text = app::FormatFixed(value, 2);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// A number cell's value to store: the text as typed when it is a plain
// decimal, else the number it begins with.
QVariant NumberValue(const QString& text) {
    // The parse is only a test here: a plain decimal is bound as its trimmed text, so the digits
    // the user typed reach the database unchanged.
    if (app::ReadWideScaled(text, kLabourCellPlaces))
        return text.trimmed();
    // Text that does not begin with a number is stored as 0, never as Null.
    return app::LeadingNumber(text).value_or(0);
}

// The values are bound by position, so their order must match both the column list in
// AddLabourLine and the assignments in UpdateLabourLine. A column added to one has to be added to
// all three at the same place.
QVariantList LineArgs(const LabourLineValues& l) {
    return {app::TextOrNull(l.code),  l.name,
            NumberValue(l.hours),     NumberValue(l.rate),
            NumberValue(l.quantity),  NumberValue(l.fee),
            app::TextOrNull(l.remark)};
}

}  // namespace

// With `locked` the table is read through the same locking form that HoldLines uses before a line
// is written, so it is meant for a caller that has a transaction open. The numbers come back as
// grid text, not as values.
db::Result<QList<LabourLine>> ReadLabourLines(const QString& number, bool locked) {
    const QString table = QStringLiteral("PG维修人工费清单");
    QList<LabourLine> lines;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ID, 维修项目代号, 维修项目, 维修工时, 工时单价, 数量, 人工费, 备注 FROM ") +
            (locked ? db::Dialect::current().lockedForInsert(table) : table) +
            QStringLiteral(" WHERE 任务单编号 = ? ORDER BY ID"),
        {number}, [&lines](const db::Rows& row) {
            lines.append({row.toInt(0), row.text(1), row.text(2), NumberCell(row.value(3)), NumberCell(row.value(4)),
                          NumberCell(row.value(5)), NumberCell(row.value(6)), row.text(7)});
        });
    if (!read)
        return read.error();
    return lines;
}

// Passes each number through the conversion used for writing and then the format used for reading,
// without touching the database. The result can therefore be compared with lines from
// ReadLabourLines: "1.5" becomes "1.50", and "abc" becomes 0 and then "0.00".
LabourLineValues LabourStoredForm(const LabourLineValues& line) {
    const auto number = [](const QString& text) { return app::FormatFixed(NumberValue(text), 2); };
    return {line.code,        line.name,  number(line.hours), number(line.rate), number(line.quantity),
            number(line.fee), line.remark};
}

// This transaction spans both the insert and the use count, so that neither is kept without the
// other.
db::Result<std::optional<qint64>> AddLabourLine(const QString& number, const LabourLineValues& line) {
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    const db::Result<std::optional<qint64>> id = AddOrderLine(
        kLabourLineTable, number.trimmed(),
        {QStringLiteral("维修项目代号"), QStringLiteral("维修项目"), QStringLiteral("维修工时"), QStringLiteral("工时单价"),
         QStringLiteral("数量"), QStringLiteral("人工费"), QStringLiteral("备注")},
        LineArgs(line));
    // A failed insert and an order no longer open both leave before the commit and before the item
    // is counted; the caller tells them apart by the error or the empty value.
    if (!id || !*id)
        return id;
    // One use of the item per added line; a line typed without a code counts none.
    if (!line.code.isEmpty()) {
        // Adding one inside the statement keeps two desks from overwriting each other's count. A
        // code that matches no item changes no row, and the line is still added.
        const db::Result<int> counted = db::execute(
            QStringLiteral("UPDATE 维修项目工时设置 SET 使用次数 = 使用次数 + 1 WHERE 编号 = ?"), {line.code});
        if (!counted)
            return counted.error();
    }
    if (const db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return *id;
}

// The use counts stay as they are even when the line's code changes; only AddLabourLine raises
// them.
db::Result<LineWrite> UpdateLabourLine(const QString& number, qint64 id, const LabourLineValues& line) {
    return UpdateOrderLine(kLabourLineTable, number.trimmed(), id,
                           QStringLiteral("维修项目代号 = ?, 维修项目 = ?, 维修工时 = ?, 工时单价 = ?, 数量 = ?, "
                                          "人工费 = ?, 备注 = ?"),
                           LineArgs(line));
}

// The item's use count is not lowered, so it tells how often an item was added, not how many lines
// still carry it.
db::Result<LineWrite> DeleteLabourLine(const QString& number, qint64 id) {
    return DeleteOrderLine(kLabourLineTable, number.trimmed(), id);
}

// A standard is in force if it was set before the day's end and has no end or ends no earlier than
// the day's start. One set at noon on the 15th thus already counts for the 15th.
db::Result<QString> OfficeLabourRateOn(const QString& office, const QDate& day) {
    const db::DateRange range = db::dayRange(day);
    // The latest standard when several are in force.
    const db::Result<QVariant> rate = db::scalar(
        QStringLiteral("SELECT A.工时单价 FROM PG维修工时收费标准设置 A"
                       " INNER JOIN 设置管理处 B ON A.管理处代号 = B.GYD_DH"
                       " WHERE A.管理处代号 = ? AND A.设置日期 < ? AND (A.终止日期 IS NULL OR A.终止日期 >= ?)"
                       " ORDER BY A.设置日期 DESC"),
        {office, db::dateTimeText(range.until), db::dateTimeText(range.from)});
    if (!rate)
        return rate.error();
    // No matching standard, like a Null rate, gives zero with two places instead of an error.
    const QString text = app::FormatFixed(*rate, 2);
    return text.isEmpty() ? app::FormatScaled(0, 2) : text;
}

// Reads categories and items with one query each and joins them in memory. If either read fails,
// the error is returned and no partial tree.
db::Result<QList<RepairItemCategory>> ReadRepairItemTree(const QDate& day) {
    QList<RepairItemCategory> categories;
    const db::Status read = db::forEach(QStringLiteral("SELECT 编号, 名称 FROM 维修项目类别"), {},
                                        [&categories](const db::Rows& row) {
                                            categories.append({row.text(0), row.text(1), {}});
                                        });
    if (!read)
        return read.error();
    app::SortByCode(categories, [](const RepairItemCategory& c) { return c.code; });

    // The category and the use count serve only grouping and sorting; the node alone goes into the
    // tree.
    struct Item {
        QString category;
        RepairItemNode node;
        qint64 uses = 0;
    };
    QList<Item> items;
    const db::DateRange range = db::dayRange(day);
    const db::Status readItems = db::forEach(
        QStringLiteral("SELECT 类别编号, 编号, 名称, 工时, 使用次数 FROM 维修项目工时设置"
                       " WHERE 设置日期 < ? AND (终止日期 IS NULL OR 终止日期 >= ?)"),
        {db::dateTimeText(range.until), db::dateTimeText(range.from)}, [&items](const db::Rows& row) {
            items.append({row.text(0), {row.text(1), row.text(2), app::FormatFixed(row.value(3), 2)}, row.toInt(4)});
        });
    if (!readItems)
        return readItems.error();
    // Most used first, equal counts by code: items 03, 01 and 02 with 5, 9 and 5 uses come out as
    // 01, 02, 03. Sorting the whole list once is enough, because the loop below hands the items
    // out in this order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.uses != b.uses ? a.uses > b.uses : app::CodeLess(a.node.code, b.node.code);
    });
    // A category without items stays in the tree with an empty list, while an item whose category
    // code matches none is left out.
    for (RepairItemCategory& category : categories)
        for (const Item& item : items)
            if (item.category == category.code)
                category.items.append(item.node);
    return categories;
}

}  // namespace repair
