#pragma once
// Bringing another program's top-level window to the front by its title, for
// handing control back to the launcher. Best effort: on X11 through the window
// manager (wmctrl); false when no such window or no way to reach it.
#include <QString>
#include <functional>

namespace platform {

class WindowActivation {
public:
    // Activates the window titled exactly `title`, or failing that one whose
    // title contains it.
    static bool activate(const QString& title);
    // Tests record the request instead; an empty responder restores the real one.
    static void setResponder(std::function<bool(const QString&)> responder);
};

}  // namespace platform
