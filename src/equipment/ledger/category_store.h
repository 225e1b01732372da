#pragma once
// What the category window reads and writes of 设备类别.
#include <QList>
#include <QString>

#include "db/result.h"

namespace equipment {

struct CategoryRow {
    QString code;    // 编号 as stored
    QString name;    // 名称
    QString parent;  // 上级编号; empty for a top category
    bool topLevel = true;
    qint64 level = 0;     // 级别
    QString description;  // 说明, "" for Null
};

// Every category, parents first: by level, then by code (shorter first).
db::Result<QList<CategoryRow>> ReadCategories();

// The level of the category `code`; nothing when it is gone.
db::Result<std::optional<qint64>> CategoryLevel(const QString& code);

enum class CategorySave { Saved, CodeTaken, Gone };
// Adds a category under `parent` (empty: at the top) at `level`; CodeTaken
// when a category has the code already (claimed by the insert itself).
db::Result<CategorySave> AddCategory(const QString& code, const QString& name, const QString& parent, qint64 level,
                                     const QString& description);
// Renames the category and sets its description; its code, parent and level
// stay. Gone when there is no such category.
db::Result<CategorySave> RenameCategory(const QString& code, const QString& name, const QString& description);

db::Status DeleteCategory(const QString& code);

}  // namespace equipment
