/*
 * Passes the shared department staff form the names, permission and prompt ending that make it the
 * handler settings window.
 */
#include "repair/contact_sheets/handler_settings_window.h"

namespace repair {

frm联系单处理人员设置::frm联系单处理人员设置(QWidget* parent)
    : app::DepartmentStaffForm(
          {QStringLiteral("frm联系单处理人员设置"), QStringLiteral("联系单处理人员设置"),
           QStringLiteral("PG联系单处理人员"), kPermissionContactSheetHandlers, QStringLiteral("】的联系单处理权限?")},
          parent) {}

}  // namespace repair
