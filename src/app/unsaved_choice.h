#pragma once
// A box that chooses which record a window shows (a department) is no work
// of its own, but a new choice replaces the window's work: it goes through
// the gate first.
class QComboBox;

namespace app {

class UnsavedWorkHolder;

// The window's work belongs to the entry `shown` of `box`: while the gate
// asks, the box shows that entry again, so that 是 stores the work under it;
// after 取消 or a refused save it stays there. True when the new choice
// stands, `shown` then being it.
bool MayChooseOver(QComboBox* box, int& shown, UnsavedWorkHolder& window);

}  // namespace app
