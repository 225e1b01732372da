#include "equipment/orders/order_store.h"

#include <algorithm>

#include "app/conversions.h"
#include "db/claim.h"
#include "db/dialect.h"
#include "db/transaction.h"

namespace equipment {

namespace {

// Every read of an order selects these columns, in this order.
const QString kOrderColumns = QStringLiteral(
    "SELECT ID, 维保单编号, Serial_number, 维保日期, 部门, 年月, 设备, 设备名称, 维保人, 维保内容, 维保情况,"
    " 维保计划编号, 维保ID, 完成人, 完成日期, 验收人, 派单人, 派单日期, 销单人, 销单日期, 作废日期"
    " FROM 设备维保单");

// The states a write expects, as WHERE conditions on the order's dates.
const QString kNotDispatched = QStringLiteral(" AND 作废日期 IS NULL AND 派单日期 IS NULL AND 销单日期 IS NULL");
const QString kDispatchedOpen = QStringLiteral(" AND 作废日期 IS NULL AND 派单日期 IS NOT NULL AND 销单日期 IS NULL");

MaintenanceOrder OrderOfRow(const db::Rows& row) {
    MaintenanceOrder o;
    o.id = row.toInt(0);
    o.number = row.text(1);
    o.plannedDay = app::DateText(row.value(3));
    o.department = row.text(4);
    o.month = row.text(5);
    o.equipment = row.text(6);
    o.name = row.text(7);
    o.maintainer = row.text(8);
    o.content = row.text(9);
    o.result = row.text(10);
    o.plan = row.text(11);
    o.planLine = row.value(12);
    o.doneBy = row.text(13);
    o.doneDay = app::DateText(row.value(14));
    o.acceptedBy = row.text(15);
    o.dispatcher = row.text(16);
    o.dispatchDay = app::DateText(row.value(17));
    o.closer = row.text(18);
    o.closeDay = app::DateText(row.value(19));
    o.voided = !row.isNull(20);
    return o;
}

db::Result<std::optional<MaintenanceOrder>> ReadOne(const QString& where, const QVariant& key) {
    std::optional<MaintenanceOrder> order;
    db::Status read = db::forEach(kOrderColumns + where, {key}, [&](const db::Rows& row) {
        order = OrderOfRow(row);
        return false;
    });
    if (!read)
        return read.error();
    return order;
}

db::Result<app::WriteOutcome> WriteOf(const db::Result<int>& changed) {
    if (!changed)
        return changed.error();
    return *changed == 0 ? app::WriteOutcome::Taken : app::WriteOutcome::Written;
}

// Runs an order insert (`run` with the values) whose first two values are
// the number and the serial under the first free number from `serial` on,
// which it then holds. The unique index on the number refuses a taken one;
// the refused insert fails alone and leaves the caller's transaction usable
// (SQLite, and SQL Server with XACT_ABORT off, its default).
template <class Run>
auto InsertNumbered(const Run& run, qint64& serial, QVariantList& values) -> decltype(run(values)) {
    for (;;) {
        values[0] = OrderNumberText(serial);
        values[1] = serial;
        auto inserted = run(values);
        if (inserted || !db::IsDuplicateKey(inserted.error()))
            return inserted;
        ++serial;
    }
}

}  // namespace

MaintenanceOrderState OrderState(const QVariant& dispatched, const QVariant& closed, const QVariant& voided) {
    if (!voided.isNull())
        return MaintenanceOrderState::Voided;
    if (!closed.isNull())
        return MaintenanceOrderState::Closed;
    if (!dispatched.isNull())
        return MaintenanceOrderState::Dispatched;
    return MaintenanceOrderState::Created;
}

QString OrderMonthText(const QDate& day) { return QStringLiteral("%1年%2月").arg(day.year()).arg(day.month()); }

QString OrderNumberText(qint64 serial) {
    if (serial < 0)
        return QStringLiteral("WBD") + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
    // Spelled out: a generation formats thousands of numbers, and arg() is slow.
    const QString digits = QString::number(serial);
    QString number = QStringLiteral("WBD");
    number.reserve(3 + std::max<qsizetype>(6, digits.size()));
    number.append(QString(std::max<qsizetype>(0, 6 - digits.size()), QLatin1Char('0'))).append(digits);
    return number;
}

db::Result<qint64> NextOrderSerial() {
    db::Result<QVariant> max = db::scalar(QStringLiteral("SELECT max(Serial_number) AS LSH FROM 设备维保单"));
    if (!max)
        return max.error();
    return max->isNull() ? 1 : max->toLongLong() + 1;
}

db::Result<QString> PreviewOrderNumber() {
    db::Result<qint64> serial = NextOrderSerial();
    if (!serial)
        return serial.error();
    return OrderNumberText(*serial);
}

db::Statement OrderListStatement(const QString& department, const QString& month, bool unfinishedOnly) {
    QString sql = kOrderColumns + QStringLiteral(" WHERE 部门 = ? AND 年月 = ? AND 作废日期 IS NULL");
    if (unfinishedOnly)
        sql += QStringLiteral(" AND 销单日期 IS NULL");
    return {sql + QStringLiteral(" ORDER BY ID"), {department, month}};
}

QStringList OrderListTexts(const db::Rows& row) {
    return {QString(),
            row.text(1),
            row.text(7),
            row.text(8),
            app::DateText(row.value(3)),
            app::DateText(row.value(17)),
            app::DateText(row.value(14)),
            app::DateText(row.value(19)),
            row.text(0)};
}

QStringList OrderListTexts(const MaintenanceOrder& o) {
    return {QString(),     o.number,  o.name,     o.maintainer,         o.plannedDay,
            o.dispatchDay, o.doneDay, o.closeDay, QString::number(o.id)};
}

db::Result<std::optional<MaintenanceOrder>> ReadOrder(qint64 id) {
    return ReadOne(QStringLiteral(" WHERE ID = ?"), id);
}

db::Result<std::optional<MaintenanceOrder>> ReadOrderByNumber(const QString& number) {
    return ReadOne(QStringLiteral(" WHERE 维保单编号 = ?"), number);
}

db::Result<StoredOrder> InsertHandMadeOrder(const QString& department, const QString& month, const OrderEntry& entry) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    db::Result<qint64> serial = NextOrderSerial();
    if (!serial)
        return serial.error();
    const QString empty = QStringLiteral("");
    QVariantList values{QVariant(),       QVariant(),      department, month,        entry.plannedDay,
                        entry.maintainer, entry.equipment, entry.name, entry.content};
    values += QVariantList(5, empty);  // 维保情况 to 销单人
    // The new row's own identity: the shared database may hold the number twice.
    const db::Result<qint64> id = InsertNumbered(
        [](const QVariantList& v) {
            return db::insert(
                QStringLiteral("INSERT INTO 设备维保单 (维保单编号, Serial_number, 部门, 年月, 维保日期,"
                               " 维保人, 设备, 设备名称, 维保内容, 维保情况, 完成人, 验收人, 派单人, 销单人)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                v);
        },
        *serial, values);
    if (!id)
        return id.error();
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return StoredOrder{*id, OrderNumberText(*serial), *serial};
}

namespace {

// How a generation flags its lines: a chunk of lines per statement, where a
// short count means another user took one of them; or line by line, which
// tells each line's outcome.
enum class Flagging { Chunks, LineByLine };

// Lines flagged per statement: SQLite parses a long list of parameters
// slowly, and SQL Server takes at most 2,100.
constexpr qsizetype kFlagChunk = 100;

const QString kUnflagged = QStringLiteral("(维保单 = 0 OR 维保单 IS NULL)");

// One generation in one transaction; nothing when a chunk found a line taken
// (and everything was rolled back).
db::Result<std::optional<int>> Generate(const QString& month, Flagging flagging) {
    const QString joined = QStringLiteral(
        " FROM 设备年度维护计划"
        " INNER JOIN 设备年度养护计划详细 ON 设备年度维护计划.计划编号 = 设备年度养护计划详细.计划编号"
        " INNER JOIN 设备 ON 设备年度养护计划详细.设备编号 = 设备.编号");
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    QVariantList lines;
    db::Status read = db::forEach(QStringLiteral("SELECT 设备年度养护计划详细.ID") + joined +
                                      QStringLiteral(" WHERE 设备年度维护计划.年度 = 0 AND 设备年度维护计划.年月 = ?"
                                                     " AND (设备年度养护计划详细.维保单 = 0"
                                                     " OR 设备年度养护计划详细.维保单 IS NULL)"
                                                     " ORDER BY 设备年度养护计划详细.ID"),
                                  {month}, [&](const db::Rows& row) { lines.append(row.value(0)); });
    if (!read)
        return read.error();
    if (lines.isEmpty())
        return std::optional<int>(0);
    db::Result<qint64> serial = NextOrderSerial();
    if (!serial)
        return serial.error();

    const QString flagSql = QStringLiteral("UPDATE 设备年度养护计划详细 SET 维保单 = 1 WHERE ") + kUnflagged;
    if (flagging == Flagging::Chunks) {
        const auto chunkSql = [&](qsizetype count) {
            return flagSql + QStringLiteral(" AND ID IN (") + db::Placeholders(count) + QLatin1Char(')');
        };
        db::Prepared fullChunk(chunkSql(kFlagChunk));
        for (qsizetype from = 0; from < lines.size(); from += kFlagChunk) {
            const QVariantList ids = lines.mid(from, kFlagChunk);
            db::Result<int> flagged = ids.size() == kFlagChunk ? fullChunk.run(ids)
                                                               : db::execute(chunkSql(ids.size()), ids);
            if (!flagged)
                return flagged.error();
            if (*flagged != ids.size())
                return std::optional<int>();
        }
    }
    db::Prepared flag(flagSql + QStringLiteral(" AND ID = ?"));
    // The order copies its line inside the database: only the line's ID
    // travels, not its texts. The copy is one row at most, so SQLite may
    // fail it without a statement journal (OR FAIL); SQL Server gets the
    // plain insert, which fails alone as well.
    const QString copy =
        QStringLiteral(
            " INTO 设备维保单 (维保单编号, Serial_number, 部门, 年月, 维保计划编号, 维保ID, 设备,"
            " 设备名称, 维保内容) SELECT ?, ?, 设备年度维护计划.部门, 设备年度维护计划.年月,"
            " 设备年度维护计划.计划编号, 设备年度养护计划详细.ID, 设备年度养护计划详细.设备编号, 设备.名称,"
            " 设备年度养护计划详细.内容") +
        joined + QStringLiteral(" WHERE 设备年度养护计划详细.ID = ?");
    const QString insertSql = QStringLiteral("INSERT") + copy;
    db::Prepared insert(
        db::Dialect::current().engine() == db::Engine::SQLite ? QStringLiteral("INSERT OR FAIL") + copy : insertSql,
        insertSql);
    int made = 0;
    QVariantList values(3);
    for (const QVariant& line : lines) {
        if (flagging == Flagging::LineByLine) {
            db::Result<int> flagged = flag.run({line});
            if (!flagged)
                return flagged.error();
            if (*flagged == 0)
                continue;
        }
        values[2] = line;
        db::Result<int> inserted = InsertNumbered([&insert](const QVariantList& v) { return insert.run(v); }, *serial,
                                                  values);
        if (!inserted)
            return inserted.error();
        if (*inserted == 0) {
            // The line lost its plan or equipment since it was read: no order, so no flag.
            if (db::Result<int> released = db::execute(
                    QStringLiteral("UPDATE 设备年度养护计划详细 SET 维保单 = 0 WHERE ID = ?"), {line});
                !released)
                return released.error();
            continue;
        }
        ++*serial;
        ++made;
    }
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return std::optional<int>(made);
}

}  // namespace

db::Result<int> GenerateOrders(const QString& month) {
    // The line is flagged before its order is made, stating its unflagged
    // state, so that a line another user took meanwhile gets no second order.
    // Chunks first; when one falls short, line by line to learn which.
    db::Result<std::optional<int>> made = Generate(month, Flagging::Chunks);
    if (made && !*made)
        made = Generate(month, Flagging::LineByLine);
    if (!made)
        return made.error();
    return **made;
}

db::Result<app::WriteOutcome> SaveOrder(const QString& number, const OrderEntry& entry) {
    return WriteOf(
        db::execute(QStringLiteral("UPDATE 设备维保单 SET 维保日期 = ?, 维保人 = ?, 设备 = ?, 设备名称 = ?,"
                                   " 维保内容 = ? WHERE 维保单编号 = ?") +
                        kNotDispatched,
                    {entry.plannedDay, entry.maintainer, entry.equipment, entry.name, entry.content, number}));
}

db::Result<app::WriteOutcome> VoidOrder(const QString& number, const QDate& day) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    db::Result<int> voided = db::execute(
        QStringLiteral("UPDATE 设备维保单 SET 作废日期 = ? WHERE 维保单编号 = ?") + kNotDispatched, {day, number});
    if (!voided)
        return voided.error();
    if (*voided == 0)
        return app::WriteOutcome::Taken;
    db::Result<QVariant> line = db::scalar(QStringLiteral("SELECT 维保ID FROM 设备维保单 WHERE 维保单编号 = ?"),
                                           {number});
    if (!line)
        return line.error();
    if (line->isValid() && !line->isNull()) {
        db::Result<int> released = db::execute(
            QStringLiteral("UPDATE 设备年度养护计划详细 SET 维保单 = 0 WHERE ID = ?"), {*line});
        if (!released)
            return released.error();
    }
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return app::WriteOutcome::Written;
}

db::Result<app::WriteOutcome> DispatchOrder(const QString& number, const QString& dispatcher, const QDate& day) {
    return WriteOf(db::execute(
        QStringLiteral("UPDATE 设备维保单 SET 派单人 = ?, 派单日期 = ? WHERE 维保单编号 = ?") + kNotDispatched,
        {dispatcher, day, number}));
}

db::Result<app::WriteOutcome> CloseOrder(const QString& number, const OrderClosing& c) {
    return WriteOf(
        db::execute(QStringLiteral("UPDATE 设备维保单 SET 维保情况 = ?, 完成日期 = ?, 完成人 = ?, 验收人 = ?,"
                                   " 销单人 = ?, 销单日期 = ? WHERE 维保单编号 = ?") +
                        kDispatchedOpen,
                    {c.result, c.doneDay, c.doneBy, c.acceptedBy, c.closer, c.closeDay, number}));
}

QString OrderTakenText(const QString& number) {
    return QStringLiteral("维保单") + number + QStringLiteral("已被他人处理，本次操作未保存！");
}

}  // namespace equipment
