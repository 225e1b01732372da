/*
 * Reads and writes the rows of 设备类别 for the category window and the picker tree. Database errors
 * come back as the result's error, while a taken code or a vanished row comes back as an ordinary
 * value, for which the window chooses the message.
 */
#include "equipment/ledger/category_store.h"

#include <algorithm>

#include "app/codes.h"
#include "app/conversions.h"
#include "db/claim.h"
#include "db/query.h"

namespace equipment {

db::Result<QList<CategoryRow>> ReadCategories() {
    QList<CategoryRow> rows;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT 编号, 名称, 上级编号, 级别, 说明, ID FROM 设备类别"), {}, [&rows](const db::Rows& row) {
            // The Null test is kept beside the parent's text, so that topLevel rests on Null and
            // not on an empty string.
            rows.append({row.text(0), row.text(1), row.text(2), row.isNull(2), row.toInt(3), row.text(4)});
        });
    if (!read)
        return read.error();
    // The common SQL has no length function: the order is made here.
    std::stable_sort(rows.begin(), rows.end(), [](const CategoryRow& a, const CategoryRow& b) {
        // Level decides before code: "20" at level 0 comes before "1" at level 1, and within one
        // level "9" comes before "10". The trees rely on this to find a parent already added.
        return a.level != b.level ? a.level < b.level : app::CodeLess(a.code, b.code);
    });
    return rows;
}

db::Result<std::optional<qint64>> CategoryLevel(const QString& code) {
    const db::Result<db::Record> row = db::firstRow(QStringLiteral("SELECT 级别 FROM 设备类别 WHERE 编号 = ?"), {code});
    if (!row)
        return row.error();
    // An empty record means there is no such category, which is an answer and not an error.
    if (row->empty())
        return std::optional<qint64>();
    return std::optional<qint64>(row->toInt(0));
}

db::Result<CategorySave> AddCategory(const QString& code, const QString& name, const QString& parent, qint64 level,
                                     const QString& description) {
    const db::CodeRow row{
        QStringLiteral("设备类别"),
        QStringLiteral("编号"),
        code,
        {QStringLiteral("名称"), QStringLiteral("上级编号"), QStringLiteral("级别"), QStringLiteral("说明")},
        {name, app::TextOrNull(parent), level, app::TextOrNull(description)}};
    const db::Result<std::optional<qint64>> added = db::InsertNew(row);
    if (!added)
        return added.error();
    // An insert that went through without a value means the code was in use already.
    return added->has_value() ? CategorySave::Saved : CategorySave::CodeTaken;
}

db::Result<CategorySave> RenameCategory(const QString& code, const QString& name, const QString& description) {
    const db::Result<int> changed = db::execute(QStringLiteral("UPDATE 设备类别 SET 名称 = ?, 说明 = ? WHERE 编号 = ?"),
                                                {name, app::TextOrNull(description), code});
    if (!changed)
        return changed.error();
    // No row touched is taken to mean that the category was deleted in the meantime.
    return *changed == 0 ? CategorySave::Gone : CategorySave::Saved;
}

// A code that is already gone counts as deleted, since the row count is not looked at. Child
// categories are not looked for here; the window checks its tree for them before calling.
db::Status DeleteCategory(const QString& code) {
    const db::Result<int> deleted = db::execute(QStringLiteral("DELETE FROM 设备类别 WHERE 编号 = ?"), {code});
    if (!deleted)
        return deleted.error();
    return {};
}

}  // namespace equipment
