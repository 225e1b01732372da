/*
 * Reads and writes the equipment state records in the database, with the values bound as
 * parameters. For the calendar, one query lists the equipment and creates a block for each, a
 * second fills in the state held before the period, and a third adds the period's records; the
 * later two find their block through a map from code to position, so the list must be read first.
 * The day panel's functions look up, insert and update single records. A failed query comes back
 * as the result's error, and ReadStateBlocks then gives no partial blocks.
 */
#include "equipment/operation/state_store.h"

#include "db/query.h"
#include "platform/clock.h"

namespace equipment {

namespace {

// The equipment of the department with plans in the months of the year.
const QString kListed = QStringLiteral(
    "SELECT 设备运行计划.设备 FROM 设备运行计划 INNER JOIN 设备 ON 设备运行计划.设备 = 设备.编号"
    " WHERE 设备运行计划.年度 = ? AND 设备.部门编号 = ? AND 设备运行计划.月份 >= ? AND 设备运行计划.月份 <= ?");

// RecordOfRow reads these columns by position, so the two must change together.
const QString kRecordColumns = QStringLiteral("SELECT ID, 时间, 状态, 状态说明, 记录人 FROM 设备运行记录");

DayRecord RecordOfRow(const db::Rows& row) {
    return {int(row.toInt(0)), row.text(1), OperationStateOf(row.value(2)), row.text(3), row.text(4)};
}

// An empty text is stored as NULL, not as an empty string.
QVariant NullWhenEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

db::Result<QList<StateBlock>> ReadStateBlocks(const QString& department, int year, int period) {
    const QList<int> months = MonthsOfPeriod(period);
    // In the order of the four placeholders in kListed; the first query below has the same four.
    const QVariantList listed = {year, department, months.first(), months.last()};
    QList<StateBlock> blocks;
    QHash<QString, int> byCode;
    db::Status read = db::forEach(
        QStringLiteral(
            "SELECT DISTINCT 设备.编号, 设备.名称 FROM 设备运行计划 INNER JOIN 设备 ON 设备运行计划.设备 = 设备.编号"
            " WHERE 设备运行计划.年度 = ? AND 设备.部门编号 = ? AND 设备运行计划.月份 >= ?"
            " AND 设备运行计划.月份 <= ? ORDER BY 设备.编号"),
        listed, [&](const db::Rows& row) {
            // The map keeps a position rather than a pointer, since appending may move the blocks
            // in memory. The position is taken before the append, so the first block gets 0.
            byCode.insert(row.text(0), int(blocks.size()));
            blocks.append({row.text(0), row.text(1), {}, 0, {}});
        });
    if (!read)
        return read.error();
    if (blocks.isEmpty())
        return blocks;
    // Three values for the outer query, then four for kListed inside it: for months 4 to 6 of 2024
    // that is 2024, 4, 6, 2024, department, 4, 6.
    const QVariantList period_ = QVariantList{year, months.first(), months.last()} + listed;
    // The latest record of each equipment dated before the period's first day.
    const int start = year * 10000 + months.first() * 100 + 1;
    // A record is kept only if no other before the start is later, by date, then time, then ID. Of
    // records on 30 March at 22:00 and 31 March at 08:00, the second remains. The start is bound
    // twice, around kListed's values, because both the outer and the inner query need it.
    read = db::forEach(
        QStringLiteral("SELECT r.设备编号, r.状态 FROM 设备运行记录 r WHERE (r.年 * 10000 + r.月 * 100 + r.日) < ?"
                       " AND r.设备编号 IN (") +
            kListed +
            QStringLiteral(") AND NOT EXISTS (SELECT n.ID FROM 设备运行记录 n WHERE n.设备编号 = r.设备编号"
                           " AND (n.年 * 10000 + n.月 * 100 + n.日) < ?"
                           " AND ((n.年 * 10000 + n.月 * 100 + n.日) > (r.年 * 10000 + r.月 * 100 + r.日)"
                           " OR ((n.年 * 10000 + n.月 * 100 + n.日) = (r.年 * 10000 + r.月 * 100 + r.日)"
                           " AND (n.时间 > r.时间 OR (n.时间 = r.时间 AND n.ID > r.ID)))))"),
        QVariantList{start} + listed + QVariantList{start}, [&](const db::Rows& row) {
            // Equipment without an earlier record gives no row here, and its block keeps the 0 it
            // was created with.
            if (const auto at = byCode.constFind(row.text(0)); at != byCode.constEnd())
                blocks[*at].initial = OperationStateOf(row.value(1));
        });
    if (!read)
        return read.error();
    // The sort order puts each block's records in order of date and time, with the ID deciding
    // between equal times.
    read = db::forEach(QStringLiteral("SELECT 设备编号, 月, 日, 时间, 状态 FROM 设备运行记录 WHERE 年 = ? AND 月 >= ?"
                                      " AND 月 <= ? AND 设备编号 IN (") +
                           kListed + QStringLiteral(") ORDER BY 设备编号, 月, 日, 时间, ID"),
                       period_, [&](const db::Rows& row) {
                           const auto at = byCode.constFind(row.text(0));
                           // The list is evaluated anew by this query, so a code that was not in
                           // the first read has no block and is passed over.
                           if (at == byCode.constEnd())
                               return;
                           StateBlock& block = blocks[*at];
                           const QString time = row.text(3);
                           // The block's times come from the records: no statement of their own.
                           if (!row.isNull(3) && !block.times.contains(time))
                               block.times << time;
                           // A record whose time is NULL is still kept here, though it adds
                           // nothing to the block's times.
                           block.records.append(
                               {int(row.toInt(1)), int(row.toInt(2)), time, OperationStateOf(row.value(4))});
                       });
    if (!read)
        return read.error();
    return blocks;
}

db::Result<QList<DayRecord>> ReadDayRecords(const QString& equipment, const QDate& day) {
    QList<DayRecord> records;
    const db::Status read = db::forEach(
        kRecordColumns + QStringLiteral(" WHERE 设备编号 = ? AND 年 = ? AND 月 = ? AND 日 = ? ORDER BY 时间"),
        {equipment, day.year(), day.month(), day.day()},
        [&records](const db::Rows& row) { records << RecordOfRow(row); });
    if (!read)
        return read.error();
    return records;
}

// An ID that is not found is no error: the result then holds an empty optional, which callers must
// test separately.
db::Result<std::optional<DayRecord>> ReadRecord(int id) {
    std::optional<DayRecord> record;
    const db::Status read = db::forEach(kRecordColumns + QStringLiteral(" WHERE ID = ?"), {id},
                                        [&record](const db::Rows& row) { record = RecordOfRow(row); });
    if (!read)
        return read.error();
    return record;
}

// The time is compared as text, so it must be in the form the records are stored in, such as
// 08:30.
db::Result<bool> RecordExists(const QString& equipment, const QDate& day, const QString& time) {
    return db::exists(
        QStringLiteral("SELECT ID FROM 设备运行记录 WHERE 设备编号 = ? AND 年 = ? AND 月 = ? AND 日 = ? AND 时间 = ?"),
        {equipment, day.year(), day.month(), day.day(), time});
}

// Returns the new record's ID, which the panel needs for its list key; any ID in the record passed
// in is ignored.
db::Result<int> InsertRecord(const QString& equipment, const QDate& day, const DayRecord& record) {
    const db::Result<qint64> id = db::insert(
        QStringLiteral("INSERT INTO 设备运行记录 (设备编号, 年, 月, 日, 时间, 状态, 状态说明, 记录人, 记录时间)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {equipment, day.year(), day.month(), day.day(), record.time, record.state, NullWhenEmpty(record.description),
         NullWhenEmpty(record.recorder), platform::Clock::now()});
    if (!id)
        return id.error();
    return int(*id);
}

// Returns the number of rows changed, 0 if the ID is gone. Equipment and date are not written, so
// a record stays under its day.
db::Result<int> UpdateRecord(const DayRecord& record) {
    return db::execute(
        QStringLiteral(
            "UPDATE 设备运行记录 SET 状态 = ?, 时间 = ?, 状态说明 = ?, 记录人 = ?, 记录时间 = ? WHERE ID = ?"),
        {record.state, record.time, NullWhenEmpty(record.description), NullWhenEmpty(record.recorder),
         platform::Clock::now(), record.id});
}

}  // namespace equipment
