#pragma once
// The state records of 设备运行记录 as the state calendar and its day panel
// read and write them. Years, months and days are bound integers.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/result.h"
#include "equipment/operation/operation_rules.h"

namespace equipment {

// What the state calendar shows of one listed equipment.
struct StateBlock {
    QString code;
    QString name;
    QStringList times;  // recorded times of the period, each once
    int initial = 0;    // the state before the period
    QList<StateRecord> records;
};
// The department's equipment with plans in the period, by code, with the
// initial states and records (and so the times) of all of them read in two
// statements.
db::Result<QList<StateBlock>> ReadStateBlocks(const QString& department, int year, int period);

struct DayRecord {
    int id = 0;
    QString time;
    int state = kNoState;
    QString description;
    QString recorder;
};
db::Result<QList<DayRecord>> ReadDayRecords(const QString& equipment, const QDate& day);
db::Result<std::optional<DayRecord>> ReadRecord(int id);
db::Result<bool> RecordExists(const QString& equipment, const QDate& day, const QString& time);
db::Result<int> InsertRecord(const QString& equipment, const QDate& day, const DayRecord& record);
db::Result<int> UpdateRecord(const DayRecord& record);

}  // namespace equipment
