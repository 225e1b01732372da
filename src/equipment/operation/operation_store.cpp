/*
 * Builds and runs the SQL for time slots and run plans. The reads gather rows into a list or
 * optional inside a callback and hand back either that or the database error. Slots are matched by
 * equipment, times and content through one shared condition that treats Null and empty content
 * alike, so the existence checks and the delete agree on what the same slot is. Storing plans is
 * the one step under an explicit transaction: the clash test sits inside the insert itself, and
 * one clash undoes the whole batch.
 */
#include "equipment/operation/operation_store.h"

#include "db/dialect.h"
#include "db/transaction.h"
#include "equipment/in_service.h"

namespace equipment {

namespace {

// SlotOfRow reads these columns by position, so their order is part of its contract.
const QString kSlotColumns = QStringLiteral(
    "SELECT ID, 设备, 开始时间, 结束时间, 计划内容, 运行控制 FROM 设备运行时段设置");

// Column 1 is the equipment, which callers already know or don't need, so the times start at
// column 2.
StoredSlot SlotOfRow(const db::Rows& row) {
    return {int(row.toInt(0)), {row.text(2), row.text(3), row.text(4), row.text(5)}};
}

// The slots of the equipment with the times and content, Null content as "".
const QString kSameSlot = QStringLiteral("设备 = ? AND 开始时间 = ? AND 结束时间 = ? AND COALESCE(计划内容, '') = ?");

// A text to compare with: an empty cell's null text would bind as Null.
QString Compared(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

}  // namespace

// DISTINCT folds the one joined row per piece of equipment into a single department item. The
// in-service arguments go first because that condition stands before the department's placeholder.
// The list is empty when the department owns no such equipment.
db::Result<QStringList> OwnEquipmentDepartments(const QString& department) {
    const db::Statement inService = InService();
    QVariantList args = inService.args;
    args << department;
    QStringList items;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 职能部门new.职能部门编号, 职能部门new.职能部门名称"
                       " FROM 设备 INNER JOIN 职能部门new ON 设备.部门编号 = 职能部门new.职能部门编号 WHERE ") +
            inService.sql + QStringLiteral(" AND 职能部门new.职能部门编号 = ?"),
        args, [&items](const db::Rows& row) { items << row.text(0) + QLatin1Char(' ') + row.text(1); });
    if (!read)
        return read.error();
    return items;
}

db::Result<QList<StoredSlot>> ReadSlots(const QString& equipment) {
    QList<StoredSlot> slotList;
    const db::Status read = db::forEach(
        kSlotColumns + QStringLiteral(" WHERE 设备 = ? ORDER BY 开始时间, 结束时间, ID"), {equipment},
        [&slotList](const db::Rows& row) { slotList << SlotOfRow(row); });
    if (!read)
        return read.error();
    return slotList;
}

// An unknown ID is not an error: the result succeeds and holds an empty optional, so callers have
// two things to test.
db::Result<std::optional<StoredSlot>> ReadSlot(int id) {
    std::optional<StoredSlot> slot;
    const db::Status read = db::forEach(kSlotColumns + QStringLiteral(" WHERE ID = ?"), {id},
                                        [&slot](const db::Rows& row) { slot = SlotOfRow(row); });
    if (!read)
        return read.error();
    return slot;
}

// The values follow the placeholders of kSameSlot: equipment, start, end, content. The run control
// is not compared, so a daily and a continuous slot with the same times and content count as the
// same one.
db::Result<bool> SlotExists(const QString& equipment, const TimeSlot& slot) {
    return db::exists(QStringLiteral("SELECT ID FROM 设备运行时段设置 WHERE ") + kSameSlot,
                      {equipment, slot.start, slot.end, Compared(slot.content)});
}

// The content is bound as it stands, so a null text is stored as Null; the COALESCE in kSameSlot
// still finds such a slot.
db::Result<int> InsertSlot(const QString& equipment, const TimeSlot& slot) {
    const db::Result<qint64> id = db::insert(
        QStringLiteral(
            "INSERT INTO 设备运行时段设置 (设备, 开始时间, 结束时间, 计划内容, 运行控制) VALUES (?, ?, ?, ?, ?)"),
        {equipment, slot.start, slot.end, slot.content, slot.control});
    if (!id)
        return id.error();
    return int(*id);
}

// Plans come in the order of their IDs, not of their days. The inner join leaves out a plan whose
// slot row is gone.
db::Result<QList<MonthPlan>> ReadMonthPlans(const QString& equipment, int year, int month) {
    QList<MonthPlan> plans;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 设备运行计划.开始日期, 设备运行计划.结束日期, 设备运行时段设置.开始时间,"
                       " 设备运行时段设置.结束时间, 设备运行时段设置.计划内容, 设备运行时段设置.运行控制"
                       " FROM 设备运行计划 INNER JOIN 设备运行时段设置 ON 设备运行计划.时段ID = 设备运行时段设置.ID"
                       " WHERE 设备运行计划.年度 = ? AND 设备运行计划.月份 = ? AND 设备运行计划.设备 = ?"
                       " ORDER BY 设备运行计划.ID"),
        {year, month, equipment}, [&plans](const db::Rows& row) {
            plans << MonthPlan{
                int(row.toInt(0)), int(row.toInt(1)), {row.text(2), row.text(3), row.text(4), row.text(5)}};
        });
    if (!read)
        return read.error();
    return plans;
}

db::Result<std::optional<QList<int>>> InsertPlans(const QString& equipment, int year, int month,
                                                  const QList<DayRange>& ranges, int slotId, const TimeSlot& chosen) {
    // The clash rule of the calendar's marks: against a daily slot only the
    // continuous plans and those on the very same daily times.
    const bool daily = chosen.control == kDailyRun;
    // The text depends on the dialect through the table that lockedForInsert names. Both versions
    // keep the same placeholders in the same order, so one argument list fits either.
    const auto text = [daily](const db::Dialect& dialect) {
        return QStringLiteral(
                   "INSERT INTO 设备运行计划 (设备, 年度, 月份, 开始日期, 结束日期, 时段ID)"
                   " SELECT ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM ") +
               dialect.lockedForInsert(QStringLiteral("设备运行计划")) +
               QStringLiteral(
                   " INNER JOIN 设备运行时段设置 ON 设备运行计划.时段ID = 设备运行时段设置.ID"
                   " WHERE 设备运行计划.设备 = ? AND 设备运行计划.年度 = ? AND 设备运行计划.月份 = ?"
                   " AND 设备运行计划.开始日期 <= ? AND 设备运行计划.结束日期 >= ?") +
               (daily ? QStringLiteral(" AND (设备运行时段设置.运行控制 = ? OR (设备运行时段设置.运行控制 = ?"
                                       " AND 设备运行时段设置.开始时间 = ? AND 设备运行时段设置.结束时间 = ?))")
                      : QString()) +
               QStringLiteral(")");
    };
    const QString sql = text(db::Dialect::current());
    const QString sqlServerSql = text(db::Dialect(db::Engine::SQLServer));
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    QList<int> ids;
    for (const DayRange& range : ranges) {
        // The first six values are the new plan, the next five the overlap test. There the last
        // day comes before the first: a stored plan overlaps when it starts by the new last day
        // and ends on or after the new first day. Stored 5..8 against new 8..12 gives 5 <= 12 and
        // 8 >= 8, a clash on day 8.
        QVariantList args{equipment, year, month, range.firstDay, range.lastDay, slotId,
                          equipment, year, month, range.lastDay,  range.firstDay};
        // These four values match the placeholders that are added just for a daily slot; with
        // another run control the condition ends at the overlap and any overlapping plan clashes.
        if (daily)
            args << kContinuousRun << kDailyRun << chosen.start << chosen.end;
        const db::Result<std::optional<qint64>> id = db::insertIfAdded(sql, sqlServerSql, args);
        if (!id)
            return id.error();
        // No ID without an error means that NOT EXISTS held the row back. Ranges stored earlier in
        // this loop are undone too, so the caller gets all plans or none.
        if (!*id) {
            tx.rollback();
            return std::optional<QList<int>>();
        }
        ids << int(**id);
    }
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return std::optional<QList<int>>(ids);
}

// The sort puts plans of the same equipment and slot next to each other, which FillPlanCalendar
// needs to gather them in one row. The months are bound as a span from first to last, for example
// 4 to 6 for period 2, so the period must be one for which MonthsOfPeriod gives months.
db::Statement PlanCalendarStatement(const QString& department, int year, int period) {
    const QList<int> months = MonthsOfPeriod(period);
    return {QStringLiteral("SELECT 设备运行计划.设备, 部门设备.名称, 设备运行计划.月份, 设备运行计划.开始日期,"
                           " 设备运行计划.结束日期, 设备运行时段设置.开始时间, 设备运行时段设置.结束时间,"
                           " 设备运行时段设置.计划内容, 设备运行时段设置.运行控制"
                           " FROM 设备运行计划 INNER JOIN 设备运行时段设置 ON 设备运行计划.时段ID = 设备运行时段设置.ID"
                           " INNER JOIN 部门设备 ON 设备运行计划.设备 = 部门设备.编号"
                           " WHERE 设备运行计划.年度 = ? AND 部门设备.部门编号 = ?"
                           " AND 设备运行计划.月份 >= ? AND 设备运行计划.月份 <= ?"
                           " ORDER BY 设备运行计划.设备, 设备运行时段设置.开始时间, 设备运行时段设置.结束时间,"
                           " 设备运行时段设置.计划内容"),
            {year, department, months.first(), months.last()}};
}

db::Result<bool> SlotFound(const QString& equipment, const QString& content, const QString& start, const QString& end) {
    return db::exists(QStringLiteral("SELECT ID FROM 设备运行时段设置 WHERE ") + kSameSlot,
                      {equipment, start, end, Compared(content)});
}

db::Result<int> DeletePlans(const QString& equipment, const QString& content, const QString& start, const QString& end,
                            int year, int month, int firstDay, int lastDay) {
    // The equipment is bound twice, for the plan and for the slot in the subquery. A plan must lie
    // wholly inside the days: with 5..10 a plan 6..8 goes, while one on 3..6 stays whole.
    return db::execute(
        QStringLiteral(
            "DELETE FROM 设备运行计划 WHERE 设备 = ? AND 时段ID IN (SELECT ID FROM 设备运行时段设置 WHERE ") +
            kSameSlot + QStringLiteral(") AND 年度 = ? AND 月份 = ? AND 开始日期 >= ? AND 结束日期 <= ?"),
        {equipment, equipment, start, end, Compared(content), year, month, firstDay, lastDay});
}

}  // namespace equipment
