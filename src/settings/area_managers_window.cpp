#include "settings/area_managers_window.h"

#include "settings/area_scope.h"

namespace settings {

frm区域管理人员设置::frm区域管理人员设置(QWidget* parent)
    : StaffAssignmentForm({QStringLiteral("frm区域管理人员设置"), QStringLiteral("区域管理人员设置"),
                           QStringLiteral("区域管理人员"), kPermissionAreaManagers,
                           /*onlyPostHolders=*/false, /*saveNeedsOffice=*/true, /*refuseEmptyDepartment=*/false,
                           QStringLiteral("】的区域管理权限?")},
                          parent) {}

}  // namespace settings
