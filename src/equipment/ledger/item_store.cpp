#include "equipment/ledger/item_store.h"

#include <functional>

#include "app/conversions.h"
#include "db/query.h"

namespace equipment {

namespace {

db::Result<QList<PanelEntry>> ReadEntries(const QString& sql, const QString& code,
                                          const std::function<QString(const db::Rows&)>& textOf) {
    QList<PanelEntry> entries;
    const db::Status read = db::forEach(sql, {code}, [&](const db::Rows& row) {
        entries.append({textOf(row), row.toInt(0)});
    });
    if (!read)
        return read.error();
    return entries;
}

}  // namespace

db::Result<QList<PanelEntry>> ReadItemEntries(const QString& code) {
    return ReadEntries(QStringLiteral("SELECT ID, 监控项目 FROM 设备监控项目 WHERE 设备编号 = ? ORDER BY ID"), code,
                       [](const db::Rows& row) { return row.text(1); });
}

db::Result<std::optional<MonitoringItem>> ReadItem(qint64 id) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 监控项目, 标准值, 说明, 数据类型 FROM 设备监控项目 WHERE ID = ?"), {id});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<MonitoringItem>();
    return std::optional<MonitoringItem>(MonitoringItem{row->text(0), row->value(1), row->value(2), row->value(3)});
}

db::Result<qint64> AddItem(const QString& code, const MonitoringItem& item) {
    return db::insert(
        QStringLiteral("INSERT INTO 设备监控项目 (设备编号, 监控项目, 标准值, 说明, 数据类型) VALUES (?, ?, ?, ?, ?)"),
        {code, item.name, item.standard, item.description, item.valueType});
}

db::Result<int> UpdateItem(qint64 id, const QString& code, const MonitoringItem& item) {
    return db::execute(QStringLiteral("UPDATE 设备监控项目 SET 设备编号 = ?, 监控项目 = ?, 标准值 = ?, 说明 = ?,"
                                      " 数据类型 = ? WHERE ID = ?"),
                       {code, item.name, item.standard, item.description, item.valueType, id});
}

db::Result<int> DeleteItem(qint64 id) {
    return db::execute(QStringLiteral("DELETE FROM 设备监控项目 WHERE ID = ?"), {id});
}

QString ContractorEntryText(const QString& name, const QDate& start, const QDate& end) {
    return name + QStringLiteral(" [") + app::DayText(start) + QLatin1Char(' ') +
           (end.isValid() ? app::DayText(end) : QString()) + QLatin1Char(']');
}

db::Result<QList<PanelEntry>> ReadContractorEntries(const QString& code) {
    return ReadEntries(
        QStringLiteral("SELECT ID, 保养单位, 开始日期, 结束日期 FROM 设备保养单位 WHERE 设备编号 = ? ORDER BY ID"),
        code, [](const db::Rows& row) {
            return ContractorEntryText(row.text(1), row.dateTime(2).date(), row.dateTime(3).date());
        });
}

db::Result<std::optional<QList<QString>>> ReadContractorTexts(qint64 id) {
    const db::Result<db::Record> row = db::firstRow(
        QStringLiteral("SELECT 保养单位, 开始日期, 结束日期, 联系方法, 联系人, 合同编号, 保养费用, 备注"
                       " FROM 设备保养单位 WHERE ID = ?"),
        {id});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<QList<QString>>();
    QList<QString> texts;
    for (int i = 0; i < 8; ++i)
        texts << (i == 1 || i == 2 ? app::DateText(row->value(i)) : row->text(i));
    return std::optional<QList<QString>>(texts);
}

db::Result<qint64> AddContractor(const QString& code, const MaintenanceUnit& unit) {
    return db::insert(
        QStringLiteral("INSERT INTO 设备保养单位 (设备编号, 保养单位, 开始日期, 结束日期, 联系方法, 联系人,"
                       " 合同编号, 保养费用, 备注) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {code, unit.name, unit.start, unit.end, unit.contact, unit.person, unit.contract, unit.fee, unit.note});
}

db::Result<int> UpdateContractor(qint64 id, const MaintenanceUnit& unit) {
    return db::execute(
        QStringLiteral("UPDATE 设备保养单位 SET 保养单位 = ?, 开始日期 = ?, 结束日期 = ?, 联系方法 = ?,"
                       " 联系人 = ?, 合同编号 = ?, 保养费用 = ?, 备注 = ? WHERE ID = ?"),
        {unit.name, unit.start, unit.end, unit.contact, unit.person, unit.contract, unit.fee, unit.note, id});
}

db::Result<int> DeleteContractor(qint64 id) {
    return db::execute(QStringLiteral("DELETE FROM 设备保养单位 WHERE ID = ?"), {id});
}

db::Result<QList<LabelItem>> ReadLabelItems(const QString& code) {
    QList<LabelItem> items;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 设备监控项目.监控项目, 设备监控项目.数据类型 FROM 设备监控项目"
                       " INNER JOIN 设备 ON 设备监控项目.设备编号 = 设备.编号"
                       " WHERE 设备监控项目.设备编号 = ? ORDER BY 设备监控项目.ID"),
        {code}, [&items](const db::Rows& row) {
            items.append({row.value(0), row.value(1)});
        });
    if (!read)
        return read.error();
    return items;
}

db::Result<QString> ReadPlace(const QString& code) {
    const db::Result<QVariant> place = db::scalar(QStringLiteral("SELECT 安放地点 FROM 设备 WHERE 编号 = ?"), {code});
    if (!place)
        return place.error();
    return place->toString();
}

}  // namespace equipment
