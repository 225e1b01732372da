/*
 * Moves a panel by filtering the mouse events of its handle, or of the panel itself without one. A
 * press stores the grip point and a release ends the drag. The filter is a child of the watched
 * widget and goes with it.
 */
#include "platform/draggable_panel.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/popup_place.h"

namespace platform {

DraggablePanel::DraggablePanel(QWidget* panel, QWidget* handle)
    : QObject(handle ? handle : panel), panel_(panel), handle_(handle ? handle : panel) {
    handle_->installEventFilter(this);
    KeepInsideHolder(panel);
}

bool DraggablePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != handle_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        grip_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        dragging_ = true;
        return true;
    case QEvent::MouseMove:
        // A grip at (10, 5) and a cursor now at (14, 5) move the panel 4 pixels right.
        if (dragging_)
            panel_->move(panel_->pos() + static_cast<QMouseEvent*>(event)->position().toPoint() - grip_);
        return dragging_;
    case QEvent::MouseButtonRelease:
        if (!dragging_)
            return false;
        dragging_ = false;
        return true;
    default: return false;
    }
}

}  // namespace platform
