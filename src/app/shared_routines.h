#pragma once
// Routines that windows of every subsystem call directly.
class QWidget;

namespace app {

// Places a child window (or dialog) in the middle of the main window's client
// area. The position may be negative for a window larger than that area.
void CenterInMdiClient(QWidget* window);

}  // namespace app
