#pragma once
// Each business window exists once: created on first use, shown as a child of
// the main window, kept with its state until closed, destroyed on close.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <optional>

#include "app/main_window.h"
#include "platform/wait_cursor.h"

namespace app {

template <class W>
QPointer<QMdiSubWindow>& defaultSubWindow() {
    static QPointer<QMdiSubWindow> sub;
    return sub;
}

// The window's single instance, created (not shown) when it does not exist.
template <class W>
W* defaultInstance() {
    QPointer<QMdiSubWindow>& sub = defaultSubWindow<W>();
    MDIForm1* main = MDIForm1::current();
    if (!sub && main) {
        W* w = new W();
        sub = main->addChild(w);
        sub->hide();
    }
    return sub ? static_cast<W*>(sub->widget()) : nullptr;
}

// Whether the window is open now.
template <class W>
bool isLoaded() {
    return !defaultSubWindow<W>().isNull();
}

// Opens the window (creating it on first use) and brings it to the front.
template <class W>
W* showDefault(bool hourglass = false) {
    std::optional<platform::WaitCursor> wait;
    if (hourglass)
        wait.emplace();
    W* w = defaultInstance<W>();
    if (!w)
        return nullptr;
    MDIForm1::current()->bringToFront(defaultSubWindow<W>());
    return w;
}

}  // namespace app
