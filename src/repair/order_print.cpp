/*
 * Answers two questions asked before a task order is printed: which department runs the office,
 * keeping a read error, a missing row and an empty department apart, and which location text the
 * page gets.
 */
#include "repair/order_print.h"

#include "db/query.h"

namespace repair {

db::Result<std::optional<QString>> OfficeDepartment(const QString& officeCode) {
    const auto row = db::firstRow(QStringLiteral("SELECT 对应部门代号 FROM 设置管理处 WHERE GYD_DH = ?"), {officeCode});
    if (!row)
        return row.error();
    if (row->empty())
        return std::optional<QString>(QStringLiteral("空"));
    const QVariant department = row->value(0);
    if (department.isNull())
        return std::optional<QString>();
    return std::optional<QString>(department.toString());
}

QString NoDepartmentMessage(const QString& officeCode) {
    return QStringLiteral("管理处【") + officeCode + QStringLiteral("】没有设置对应部门,不能打印!");
}

QString PrintedLocation(const QString& freeText, const QString& locationText) {
    if (!freeText.isEmpty())
        return freeText;
    // The match is exact: "其他部位" without free text gives an empty string.
    if (locationText == QStringLiteral("自用部位") || locationText == QStringLiteral("公共部位"))
        return locationText;
    return {};
}

}  // namespace repair
