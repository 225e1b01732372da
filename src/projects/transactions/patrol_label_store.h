#pragma once
// Reads and writes of the patrol QR labels: the items in force of a project
// category and the saved labels of a project.
#include <QList>
#include <QString>

#include "db/query.h"
#include "db/result.h"

namespace projects {

struct PatrolItemRow {
    QString kind, code, name;  // 项目标识, 编号, 内容名称
};
// The items in force of `category`, by kind and code.
db::Result<QList<PatrolItemRow>> ReadPatrolItems(const QString& category);

// The saved labels of a project in the order saved: 标题, 项目, 生成日期.
db::Statement SavedLabelsStatement(const QString& projectNumber);

// Adds a label of the project with today's date, the operator and the time.
db::Status SavePatrolLabel(const QString& projectNumber, const QString& title, const QString& itemLines);

}  // namespace projects
