#include "app/focus_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace app {

namespace {

// The child window that `widget` lies in; null for the window itself (its
// frame or content widget) and for widgets outside any child window.
QMdiSubWindow* ChildWindowAround(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return widget == sub->widget() ? nullptr : sub;
    return nullptr;
}

bool TakesFocus(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->isWindow();
}

// The next widget after `hidden` in the focus chain that lies in `home`,
// outside `hidden`, and can take the focus; null if there is none.
QWidget* NextInside(QWidget* home, QWidget* hidden) {
    for (QWidget* w = hidden->nextInFocusChain(); w && w != hidden; w = w->nextInFocusChain())
        if (home->isAncestorOf(w) && !hidden->isAncestorOf(w) && TakesFocus(w))
            return w;
    return nullptr;
}

}  // namespace

FocusKeeper::FocusKeeper(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return false;
    auto* hidden = static_cast<QWidget*>(watched);
    if (hidden->isWindow())
        return false;
    // The window's own focus widget, kept while a message box has the focus.
    QWidget* focus = hidden->window()->focusWidget();
    if (!focus || (focus != hidden && !hidden->isAncestorOf(focus)))
        return false;
    QMdiSubWindow* home = ChildWindowAround(hidden);
    if (!home || !home->isVisible())
        return false;
    QWidget* next = NextInside(home->widget() ? home->widget() : home, hidden);
    (next ? next : static_cast<QWidget*>(home))->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace app
