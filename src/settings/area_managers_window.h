#pragma once
// 区域管理人员设置: the managers of each area. Their rows in force decide which
// areas, and so which offices, every repair window offers a user.
#include "app/staff_assignment_form.h"

namespace settings {

class frm区域管理人员设置 : public app::StaffAssignmentForm {
public:
    explicit frm区域管理人员设置(QWidget* parent = nullptr);
};

}  // namespace settings
