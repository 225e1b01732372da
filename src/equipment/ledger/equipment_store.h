#pragma once
// The rows of 设备 as the ledger and the record dialog read and write them.
// Every value is bound; codes are compared as the database compares text.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "app/write_outcome.h"
#include "db/query.h"
#include "db/result.h"

namespace equipment {

// The 33 columns of a record, in the order the equipment windows select them.
extern const QStringList kEquipmentColumns;

// A column and the value the dialog writes into it (Null for a blank box).
struct ColumnValue {
    QString column;
    QVariant value;
};
using ColumnValues = QList<ColumnValue>;

// The record of `code`; an empty Record when there is none.
db::Result<db::Record> ReadEquipment(const QString& code);

// Where a new record goes: its department, category and parent piece.
struct NewEquipment {
    QString department;  // 部门编号
    QString category;    // 类型
    QString parent;      // 所属设备编号; empty: directly under the category (Null)
    QString code;        // 编号
    ColumnValues values;
};
enum class AddOutcome { Added, CodeTaken };
// Adds the record unless a record of any department has its code: the code
// is looked up first and claimed by the insert itself, so two users adding
// it at once cannot both get it.
db::Result<AddOutcome> AddEquipment(const NewEquipment& record);

// Writes the descriptive columns of the record `code`; the rows changed
// (0: the record is gone).
db::Result<int> UpdateEquipment(const QString& code, const ColumnValues& values);

db::Result<int> DeleteEquipment(const QString& code);

// Whether a record of any department has the code.
db::Result<bool> CodeTaken(const QString& code);
// Adds a copy of `source` (a record as ReadEquipment reads it) under `code`:
// every column but ID and 编号 as the source holds it. Nothing when the code
// is taken (also by a record added meanwhile); else the new row's ID.
db::Result<std::optional<qint64>> AddCopy(const db::Record& source, const QString& code);

// Scraps every record of `codes` from `day` ("报废"), all or none: Taken,
// with nothing written, when one of them is gone.
db::Result<app::WriteOutcome> ScrapEquipment(const QStringList& codes, const QDate& day);
// Clears the scrap date of the one record and sets it back to "正常"; Taken
// when it is gone.
db::Result<app::WriteOutcome> UndoScrap(const QString& code);

// The distinct owners' committees named in 设备, ascending.
db::Result<QStringList> OwnersCommittees();

}  // namespace equipment
