/*
 * Sets up the shared staff assignment form for area managers. The constructor only passes names,
 * permission, switches and prompt text; the behaviour comes from the base class.
 */
#include "settings/area_managers_window.h"

#include "app/user_scope.h"

namespace settings {

frm区域管理人员设置::frm区域管理人员设置(QWidget* parent)
    : app::StaffAssignmentForm({QStringLiteral("frm区域管理人员设置"), QStringLiteral("区域管理人员设置"),
                                QStringLiteral("区域管理人员"), app::kPermissionAreaManagers,
                                /*onlyPostHolders=*/false, /*saveNeedsOffice=*/true, /*refuseEmptyDepartment=*/false,
                                QStringLiteral("】的区域管理权限?")},
                               parent) {}

}  // namespace settings
