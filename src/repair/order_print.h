#pragma once
// What printing a task order needs to know before it chooses between a stored
// print format and the fixed task-order page.
#include <QString>
#include <optional>

#include "db/result.h"

namespace repair {

// The department that runs office `officeCode` (对应部门代号): "空" when the
// office has no row, nothing when its row names no department.
db::Result<std::optional<QString>> OfficeDepartment(const QString& officeCode);

// "管理处【X】没有设置对应部门,不能打印!"
QString NoDepartmentMessage(const QString& officeCode);

// The location the fixed page prints: the free text when there is one, else
// the location box's text when it is exactly "自用部位" or "公共部位"; a
// location chosen from the list prints nothing.
QString PrintedLocation(const QString& freeText, const QString& locationText);

}  // namespace repair
