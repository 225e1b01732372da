#pragma once
// The second task-order layout "房屋小修任务单": a framed order part and the
// receipt of the printable task order. No window fills it yet.
#include "output/task_order_page_window.h"

namespace output {

class frm维修任务单打印 : public TaskOrderPage {
public:
    explicit frm维修任务单打印(QWidget* parent = nullptr);
};

}  // namespace output
