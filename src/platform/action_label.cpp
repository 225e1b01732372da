#include "platform/action_label.h"

#include <QMouseEvent>

namespace platform {

ActionLabel::ActionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void ActionLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Released over the label, as a click needs; a disabled label gets no mouse events.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace platform
