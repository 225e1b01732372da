#pragma once
// The operation tables: time slots (设备运行时段设置), plans (设备运行计划)
// and state records (设备运行记录). Every value is bound; years and months
// are integers.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/query.h"
#include "db/result.h"
#include "equipment/operation/operation_rules.h"

namespace equipment {

// "code name" items of the user's department when it owns equipment in service.
db::Result<QStringList> OwnEquipmentDepartments(const QString& department);

struct StoredSlot {
    int id = 0;
    TimeSlot slot;
};
// The equipment's slots by start and end time.
db::Result<QList<StoredSlot>> ReadSlots(const QString& equipment);
db::Result<std::optional<StoredSlot>> ReadSlot(int id);
// Whether the equipment has a slot with these times and content.
db::Result<bool> SlotExists(const QString& equipment, const TimeSlot& slot);
db::Result<int> InsertSlot(const QString& equipment, const TimeSlot& slot);

struct MonthPlan {
    int firstDay = 0;
    int lastDay = 0;
    TimeSlot slot;
};
// The equipment's plans of a month with their slots.
db::Result<QList<MonthPlan>> ReadMonthPlans(const QString& equipment, int year, int month);
// Days firstDay..lastDay of a month.
struct DayRange {
    int firstDay = 0;
    int lastDay = 0;
};
// Stores each range as a plan of the slot `slotId`, whose times and run
// control `chosen` holds, in one transaction; the plans' IDs in order, or
// nothing (and nothing written) when a plan that clashes with the slot holds
// one of the days, as another user's may since the calendar was read.
db::Result<std::optional<QList<int>>> InsertPlans(const QString& equipment, int year, int month,
                                                  const QList<DayRange>& ranges, int slotId, const TimeSlot& chosen);

// The department's plans of the period with slot and equipment name, by
// equipment and slot; columns 设备, 名称, 月份, 开始日期, 结束日期, 开始时间,
// 结束时间, 计划内容, 运行控制.
db::Statement PlanCalendarStatement(const QString& department, int year, int period);

// Whether a slot of the equipment has these times and content (Null content
// matching an empty one).
db::Result<bool> SlotFound(const QString& equipment, const QString& content, const QString& start, const QString& end);
// Deletes the equipment's plans of those slots in the month that lie inside
// the days first..last; the number deleted.
db::Result<int> DeletePlans(const QString& equipment, const QString& content, const QString& start, const QString& end,
                            int year, int month, int firstDay, int lastDay);

}  // namespace equipment
