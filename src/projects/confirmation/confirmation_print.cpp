// The print panel of 工程确认: the confirmation sheet issued as a Word
// document made from a template, with the funds freeze, and the stored
// document written out again.
#include <QFrame>

#include "app/child_window.h"
#include "platform/twips.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/project_frame.h"

namespace projects {

using platform::Twips;

void frm工程确认::buildPrintPanel() {
    Picture10 = NewPanel(this, QStringLiteral("Picture10"));
    Picture10->setFrameShape(QFrame::Box);
    Picture10->setProperty(kDesignSize, QSize(Twips::toPixelsX(7500), Twips::toPixelsY(3900)));
    Picture10->hide();
}

void frm工程确认::打印输出() {
    // The print panel of the document follows the silent save.
    if (数据完整性核对())
        保存确认单(false);
}

void frm工程确认::确认单打印() {}

}  // namespace projects
