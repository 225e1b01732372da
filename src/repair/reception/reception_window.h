#pragma once
// 报修接待及派工: the reception desk's window. The task-order list of the
// user's areas with its filters and automatic refresh, and the entry panel
// where reports are taken, opened and changed.
#include "app/child_window.h"

namespace repair {

class frm报修接待 : public app::ChildWindow {
public:
    explicit frm报修接待(QWidget* parent = nullptr);
};

}  // namespace repair
