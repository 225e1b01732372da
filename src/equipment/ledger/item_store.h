#pragma once
// The rows that hang on one piece of equipment through 设备编号: its
// monitoring items (设备监控项目) and its maintenance contractors
// (设备保养单位), as the record dialog's panels list, read and write them.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/result.h"
#include "equipment/ledger/label_rules.h"

namespace equipment {

// One entry of a panel's list: the text it shows and its row's ID.
struct PanelEntry {
    QString text;
    qint64 id = 0;
};

// One row of 设备监控项目; Null texts read as empty, typeStored tells a Null type.
struct MonitoringItem {
    QString name;          // 监控项目
    QVariant standard;     // 标准值, Null when empty
    QVariant description;  // 说明, Null when empty
    QVariant valueType;    // 数据类型: "String", "Numeric", "Boolean" or Null
};

// The items of `code` in ID order, each as its name.
db::Result<QList<PanelEntry>> ReadItemEntries(const QString& code);
// The item of `id`; nothing when the row is gone.
db::Result<std::optional<MonitoringItem>> ReadItem(qint64 id);
// Adds the item under `code`; its new ID.
db::Result<qint64> AddItem(const QString& code, const MonitoringItem& item);
// Rewrites the item `id`, its equipment code with it; the rows changed.
db::Result<int> UpdateItem(qint64 id, const QString& code, const MonitoringItem& item);
db::Result<int> DeleteItem(qint64 id);

// One row of 设备保养单位 as the panel writes it: Null for an empty box.
struct MaintenanceUnit {
    QString name;       // 保养单位
    QDate start;        // 开始日期
    QVariant end;       // 结束日期
    QVariant contact;   // 联系方法
    QVariant person;    // 联系人
    QVariant contract;  // 合同编号
    QVariant fee;       // 保养费用
    QVariant note;      // 备注
};

// The entry text of a contractor: name, " [", start, " ", end ("" for Null), "]".
QString ContractorEntryText(const QString& name, const QDate& start, const QDate& end);

// The contractors of `code` in ID order.
db::Result<QList<PanelEntry>> ReadContractorEntries(const QString& code);
// The boxes' texts of the contractor `id` (name, start, end, contact,
// person, contract, fee, note); nothing when the row is gone.
db::Result<std::optional<QList<QString>>> ReadContractorTexts(qint64 id);
db::Result<qint64> AddContractor(const QString& code, const MaintenanceUnit& unit);
// Rewrites the contractor `id`; its equipment code stays.
db::Result<int> UpdateContractor(qint64 id, const MaintenanceUnit& unit);
db::Result<int> DeleteContractor(qint64 id);

// The items of `code` as the inspection label reads them: joined to their
// piece of equipment, in ID order.
db::Result<QList<LabelItem>> ReadLabelItems(const QString& code);
// The 安放地点 of the piece `code`; empty when it has none or there is no piece.
db::Result<QString> ReadPlace(const QString& code);

}  // namespace equipment
