#pragma once
// 区域工程维护人员设置: the repair staff of each area, whom the repair windows
// offer as workers.
#include "app/staff_assignment_form.h"

namespace settings {

class frm区域工程维护人员设置 : public app::StaffAssignmentForm {
public:
    explicit frm区域工程维护人员设置(QWidget* parent = nullptr);
};

}  // namespace settings
