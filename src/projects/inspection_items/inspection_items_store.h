#pragma once
// Reading and writing the construction inspection items (零星工程检查内容).
#include <QDate>
#include <QString>
#include <optional>

#include "db/query.h"
#include "db/result.h"

namespace projects {

// The items of a category and kind by serial: ID, 编号, 内容名称, 作业指导,
// 指标参数, 终止日期.
db::Statement InspectionItemsStatement(const QString& category, const QString& kind);

struct NewInspectionItem {
    QString category, kind, prefix;
    QString name, guide, params;  // guide and params are stored as Null when empty
};
struct AddedInspectionItem {
    qint64 id = 0;
    QString number;
    qint64 serial = 0;
};
// Numbers the item (the next serial of its category and kind, stepped while
// the number is taken anywhere) and adds it; the number is claimed by the insert.
db::Result<AddedInspectionItem> AddInspectionItem(const NewInspectionItem& item);

// Rewrites name, guidance and indicators of item `id`; the rows changed.
db::Result<int> SaveInspectionItem(qint64 id, const QString& name, const QString& guide, const QString& params);

// Ends item `id` on `day`, or puts it back in force with nothing; the rows changed.
db::Result<int> SetInspectionItemEnded(qint64 id, const std::optional<QDate>& day);

}  // namespace projects
