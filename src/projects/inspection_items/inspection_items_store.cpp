/*
 * Reads, adds, rewrites, ends and restarts inspection items, each through one function that
 * returns a result or a database error. Adding is the involved case: it picks a serial, builds the
 * number from it and leaves the insert to the claim helper, which can ask for another number. The
 * other writes go by ID and leave number and serial untouched.
 */
#include "projects/inspection_items/inspection_items_store.h"

#include <QVariant>

#include "db/claim.h"
#include "projects/inspection_items/inspection_items_rules.h"

namespace projects {

namespace {

const QString kTable = QStringLiteral("零星工程检查内容");

// The Null carries the string type, so the bound parameter is still typed.
QVariant TextOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

}  // namespace

db::Statement InspectionItemsStatement(const QString& category, const QString& kind) {
    return {QStringLiteral("SELECT ID, 编号, 内容名称, 作业指导, 指标参数, 终止日期 FROM 零星工程检查内容 "
                           "WHERE 工程类别 = ? AND 项目标识 = ? ORDER BY 流水号"),
            {category, kind}};
}

// `serial` lives outside the callback, so a call after a refused number goes on from the last one
// tried instead of reading the maximum again.
db::Result<AddedInspectionItem> AddInspectionItem(const NewInspectionItem& item) {
    qint64 serial = 0;
    const db::Result<db::Claimed> claimed = db::ClaimCode([&](const QVariant& refused) -> db::Result<db::CodeRow> {
        if (refused.isValid()) {
            ++serial;
        } else {
            const db::Result<QVariant> largest = db::scalar(
                QStringLiteral("SELECT max(流水号) FROM 零星工程检查内容 WHERE 工程类别 = ? AND 项目标识 = ?"),
                {item.category, item.kind});
            if (!largest)
                return largest.error();
            // The first item of a category and kind starts at 1.
            serial = largest->isNull() ? 1 : largest->toLongLong() + 1;
        }
        for (;;) {
            // The maximum covers one category and kind, but the number is looked up in the whole
            // table. With a maximum of 4, serial 5 is tried first, then 6 if the number with
            // 000005 exists.
            const db::Result<bool> taken = db::exists(QStringLiteral("SELECT 1 FROM 零星工程检查内容 WHERE 编号 = ?"),
                                                      {InspectionItemNumber(item.prefix, serial)});
            if (!taken)
                return taken.error();
            if (!*taken)
                break;
            ++serial;
        }
        db::CodeRow row;
        row.table = kTable;
        row.codeColumn = QStringLiteral("编号");
        row.code = InspectionItemNumber(item.prefix, serial);
        row.columns = QStringList{QStringLiteral("工程类别"), QStringLiteral("项目标识"), QStringLiteral("内容名称"),
                                  QStringLiteral("作业指导"), QStringLiteral("指标参数"), QStringLiteral("流水号")};
        // The serial stored is the one after any steps, so it agrees with the digits in the number
        // and the next maximum carries on from it.
        row.values = QVariantList{item.category,           item.kind, item.name, TextOrNull(item.guide),
                                  TextOrNull(item.params), serial};
        return row;
    });
    if (!claimed)
        return claimed.error();
    return AddedInspectionItem{claimed->id, claimed->row.code.toString(), serial};
}

db::Result<int> SaveInspectionItem(qint64 id, const QString& name, const QString& guide, const QString& params) {
    return db::execute(
        QStringLiteral("UPDATE 零星工程检查内容 SET 内容名称 = ?, 作业指导 = ?, 指标参数 = ? WHERE ID = ?"),
        {name, TextOrNull(guide), TextOrNull(params), id});
}

db::Result<int> SetInspectionItemEnded(qint64 id, const std::optional<QDate>& day) {
    // An absent day writes a Null date, which the window reads as an item in force.
    return db::execute(QStringLiteral("UPDATE 零星工程检查内容 SET 终止日期 = ? WHERE ID = ?"),
                       {day ? QVariant(*day) : QVariant(QMetaType::fromType<QDate>()), id});
}

}  // namespace projects
