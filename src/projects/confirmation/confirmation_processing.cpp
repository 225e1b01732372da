// The processing panel of 工程确认: the issued sheet of a confirming project,
// the pictures of the signed sheet and the funder's answer.
#include <QFrame>
#include <QLabel>

#include "app/child_window.h"
#include "platform/twips.h"
#include "projects/confirmation/confirmation_window.h"
#include "projects/project_frame.h"

namespace projects {

using platform::Twips;

void frm工程确认::buildProcessingPanel() {
    Picture11 = NewPanel(this, QStringLiteral("Picture11"));
    Picture11->setFrameShape(QFrame::Box);
    Picture11->setProperty(kDesignSize, QSize(Twips::toPixelsX(10725), Twips::toPixelsY(8385)));
    Label1[82] = app::named<QLabel>(Picture11, QStringLiteral("Label1(82)"));
    Picture11->hide();
}

void frm工程确认::获取确认单内容(int listIndex) { Q_UNUSED(listIndex); }

bool frm工程确认::确认完成处理() { return false; }

}  // namespace projects
