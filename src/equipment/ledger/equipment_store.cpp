/*
 * Reads and writes the 设备 table, addressing a row by its 编号 and not by its ID. Database failures
 * come back as errors in the result, while expected refusals, such as a code already in use or a
 * row that no longer exists, are ordinary outcomes or a count of zero. Scrapping takes a list of
 * codes and runs in one transaction, so that it happens for all of them or none.
 */
#include "equipment/ledger/equipment_store.h"

#include "db/claim.h"
#include "db/transaction.h"

namespace equipment {

// Serves both as the SELECT list of ReadEquipment and as the set of columns AddCopy draws on, so a
// column added here is read and copied alike.
const QStringList kEquipmentColumns = {
    QStringLiteral("ID"),       QStringLiteral("部门编号"),     QStringLiteral("类型"),
    QStringLiteral("编号"),     QStringLiteral("名称"),         QStringLiteral("型号"),
    QStringLiteral("规格"),     QStringLiteral("品牌"),         QStringLiteral("主要技术指标"),
    QStringLiteral("设备价格"), QStringLiteral("安放地点"),     QStringLiteral("保修截止日期"),
    QStringLiteral("使用年限"), QStringLiteral("保养周期"),     QStringLiteral("保养周期单位"),
    QStringLiteral("设备状态"), QStringLiteral("所属业委会"),   QStringLiteral("启用日期"),
    QStringLiteral("报废日期"), QStringLiteral("所属设备编号"), QStringLiteral("备注"),
    QStringLiteral("内部编号"), QStringLiteral("出厂编号"),     QStringLiteral("图纸座标"),
    QStringLiteral("制造日期"), QStringLiteral("购买日期"),     QStringLiteral("数量"),
    QStringLiteral("安装费"),   QStringLiteral("使用情况"),     QStringLiteral("建设单位"),
    QStringLiteral("安装单位"), QStringLiteral("使用单位"),     QStringLiteral("设备供应商"),
};

db::Result<db::Record> ReadEquipment(const QString& code) {
    return db::firstRow(QStringLiteral("SELECT ") + kEquipmentColumns.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM 设备 WHERE 编号 = ?"),
                        {code});
}

// The check up front answers for a code already stored. InsertNew can still come back without an
// ID, and that is reported as CodeTaken too, so the caller handles one outcome for both.
db::Result<AddOutcome> AddEquipment(const NewEquipment& record) {
    const db::Result<bool> taken = CodeTaken(record.code);
    if (!taken)
        return taken.error();
    if (*taken)
        return AddOutcome::CodeTaken;
    db::CodeRow row{QStringLiteral("设备"), QStringLiteral("编号"), record.code, {}, {}};
    row.columns << QStringLiteral("部门编号") << QStringLiteral("类型") << QStringLiteral("所属设备编号");
    // Equipment without a parent gets NULL in 所属设备编号, not an empty string.
    row.values << record.department << record.category
               << (record.parent.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(record.parent));
    for (const ColumnValue& v : record.values) {
        row.columns << v.column;
        row.values << v.value;
    }
    const db::Result<std::optional<qint64>> added = db::InsertNew(row);
    if (!added)
        return added.error();
    return added->has_value() ? AddOutcome::Added : AddOutcome::CodeTaken;
}

// Column names go into the statement text and only values are bound, so the names must come from
// the program. At least one value is required, or the SET list is empty. Two values give two
// placeholders before WHERE and three arguments, the code last.
db::Result<int> UpdateEquipment(const QString& code, const ColumnValues& values) {
    QStringList sets;
    QVariantList args;
    for (const ColumnValue& v : values) {
        sets << v.column + QStringLiteral(" = ?");
        args << v.value;
    }
    args << code;
    return db::execute(
        QStringLiteral("UPDATE 设备 SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE 编号 = ?"), args);
}

db::Result<int> DeleteEquipment(const QString& code) {
    return db::execute(QStringLiteral("DELETE FROM 设备 WHERE 编号 = ?"), {code});
}

db::Result<bool> CodeTaken(const QString& code) {
    return db::exists(QStringLiteral("SELECT ID FROM 设备 WHERE 编号 = ?"), {code});
}

// ID is not copied and 编号 is given by the caller; the other 31 of the 33 columns come from the
// source.
db::Result<std::optional<qint64>> AddCopy(const db::Record& source, const QString& code) {
    db::CodeRow row{QStringLiteral("设备"), QStringLiteral("编号"), code, {}, {}};
    for (const QString& column : kEquipmentColumns) {
        if (column == QStringLiteral("ID") || column == QStringLiteral("编号"))
            continue;
        row.columns << column;
        row.values << source.value(column);
    }
    return db::InsertNew(row);
}

db::Result<app::WriteOutcome> ScrapEquipment(const QStringList& codes, const QDate& day) {
    db::Transaction tx;
    if (!tx.begun())
        return tx.error();
    db::Prepared scrap(QStringLiteral("UPDATE 设备 SET 报废日期 = ?, 设备状态 = ? WHERE 编号 = ?"));
    for (const QString& code : codes) {
        const db::Result<int> changed = scrap.run({day, QStringLiteral("报废"), code});
        if (!changed)
            return changed.error();
        // With codes A, B and C where B no longer exists, the update of A is undone and C is not
        // tried.
        if (*changed == 0) {
            tx.rollback();
            return app::WriteOutcome::Taken;
        }
    }
    if (db::Status s = tx.commit(); !s)
        return s.error();
    return app::WriteOutcome::Written;
}

// The status becomes 正常 whatever it was before scrapping, since ScrapEquipment overwrites it
// without keeping the old one.
db::Result<app::WriteOutcome> UndoScrap(const QString& code) {
    const db::Result<int> changed = db::execute(
        QStringLiteral("UPDATE 设备 SET 报废日期 = NULL, 设备状态 = ? WHERE 编号 = ?"), {QStringLiteral("正常"), code});
    if (!changed)
        return changed.error();
    return *changed == 0 ? app::WriteOutcome::Taken : app::WriteOutcome::Written;
}

db::Result<QStringList> OwnersCommittees() {
    QStringList values;
    // NULL is filtered out, but an empty string stored in the column would still be listed.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 所属业委会 FROM 设备 WHERE 所属业委会 IS NOT NULL"
                       " ORDER BY 所属业委会"),
        {}, [&values](const db::Rows& row) { values << row.text(0); });
    if (!read)
        return read.error();
    return values;
}

}  // namespace equipment
