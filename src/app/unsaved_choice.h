#pragma once
// A box that chooses which record a window shows (a department) is no work
// of its own, but a new choice replaces the window's work: it goes through
// the gate first.
#include <QList>
#include <functional>

class QAbstractButton;
class QComboBox;
class QDate;
class QDateEdit;

namespace app {

class UnsavedWorkHolder;

// The window's work belongs to the entry `shown` of `box`: while the gate
// asks, the box shows that entry again, so that 是 stores the work under it;
// after 取消 or a refused save it stays there. True when the new choice
// stands, `shown` then being it.
bool MayChooseOver(QComboBox* box, int& shown, UnsavedWorkHolder& window);

// Option `which` of `options` chosen and no other; none when -1, which a
// group that lets one go only at once allows.
void ChooseOption(const QList<QAbstractButton*>& options, int which);

// A click on option `clicked` of `options` over work that belongs to the
// option `shown`: while `mayLeave` settles the work (the gate, and whatever
// else must hold), the options show `shown` again, so that 是 stores the work
// under it; when it refuses they stay there. True when the clicked option
// stands, chosen again.
bool MayPickOptionOver(const QList<QAbstractButton*>& options, int shown, int clicked,
                       const std::function<bool()>& mayLeave);

// The day box `box` chooses the day `window` shows, `shown()`: another day
// goes through the gate before `follow` shows it. A day counts once typed
// whole (Enter, the focus leaving, an arrow key) or picked from the
// calendar, never at each digit. After 取消 or a refused save the box goes
// back to the day shown once the pick has run its course: a calendar's click
// sets the day a second time, which must not ask again.
void ChooseDaysThroughGate(QDateEdit* box, UnsavedWorkHolder& window, std::function<QDate()> shown,
                           std::function<void()> follow);

}  // namespace app
