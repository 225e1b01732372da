/*
 * Configures the shared staff assignment form for area repair staff. It sets onlyPostHolders and
 * refuseEmptyDepartment and clears saveNeedsOffice, the reverse of the area managers' window.
 */
#include "settings/area_repair_staff_window.h"

#include "app/user_scope.h"

namespace settings {

frm区域工程维护人员设置::frm区域工程维护人员设置(QWidget* parent)
    : app::StaffAssignmentForm({QStringLiteral("frm区域工程维护人员设置"), QStringLiteral("区域工程维护人员设置"),
                                QStringLiteral("PG区域维修人员"), app::kPermissionAreaRepairStaff,
                                /*onlyPostHolders=*/true, /*saveNeedsOffice=*/false, /*refuseEmptyDepartment=*/true,
                                QStringLiteral("】的区域维修人员资格?")},
                               parent) {}

}  // namespace settings
