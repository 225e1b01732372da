#include "projects/approval/approval_window.h"

namespace projects {

void frm工程立项审批::wireSheet() {}

}  // namespace projects
