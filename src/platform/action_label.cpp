#include "platform/action_label.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPalette>

namespace platform {

ActionLabel::ActionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    greyWhenDisabled();
}

void ActionLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Windows colour their action labels for every state at once.
    if (event->type() == QEvent::PaletteChange)
        greyWhenDisabled();
}

void ActionLabel::greyWhenDisabled() {
    const QColor grey(0x80, 0x80, 0x80);
    if (palette().color(QPalette::Disabled, QPalette::WindowText) == grey)
        return;
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    setPalette(p);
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
