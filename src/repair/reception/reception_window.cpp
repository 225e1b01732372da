#include "repair/reception/reception_window.h"

namespace repair {

frm报修接待::frm报修接待(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm报修接待"), QStringLiteral("报修接待及派工"));
}

}  // namespace repair
