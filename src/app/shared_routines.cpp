#include "app/shared_routines.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/main_window.h"

namespace app {

void CenterInMdiClient(QWidget* window) {
    MDIForm1* main = MDIForm1::current();
    if (!window || !main)
        return;
    // A business window sits in a sub-window frame: move the frame.
    QWidget* frame = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame = sub;
    const QSize client = main->mdiArea()->viewport()->size();
    frame->move((client.width() - frame->width()) / 2, (client.height() - frame->height()) / 2);
}

}  // namespace app
