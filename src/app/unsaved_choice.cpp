/*
 * Puts a choice the user has already made on screen through the unsaved-work gate. Combo boxes and
 * option buttons go back to the old choice before the question and take the new one only if the
 * gate lets it through. A day box keeps the new day during the question and is set back afterwards
 * if refused.
 */
#include "app/unsaved_choice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "app/unsaved_work.h"

namespace app {

bool MayChooseOver(QComboBox* box, int& shown, UnsavedWorkHolder& window) {
    const int chosen = box->currentIndex();
    // Blocked until the return, so neither switch reaches the box's own handlers; after true the
    // caller loads the new entry itself.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(shown);
    if (!MayLeaveWork(window))
        return false;
    box->setCurrentIndex(chosen);
    shown = chosen;
    return true;
}

// An auto-exclusive group does not let its checked button be unchecked, so exclusivity is off
// while the states are set; otherwise -1 could not clear the group.
void ChooseOption(const QList<QAbstractButton*>& options, int which) {
    for (QAbstractButton* option : options)
        option->setAutoExclusive(false);
    for (int i = 0; i < options.size(); ++i)
        options.at(i)->setChecked(i == which);
    for (QAbstractButton* option : options)
        option->setAutoExclusive(true);
}

bool MayPickOptionOver(const QList<QAbstractButton*>& options, int shown, int clicked,
                       const std::function<bool()>& mayLeave) {
    ChooseOption(options, shown);
    if (!mayLeave())
        return false;
    ChooseOption(options, clicked);
    return true;
}

void ChooseDaysThroughGate(QDateEdit* box, UnsavedWorkHolder& window, std::function<QDate()> shown,
                           std::function<void()> follow) {
    box->setKeyboardTracking(false);
    QObject::connect(box, &QDateEdit::dateChanged, box,
                     [box, &window, shown = std::move(shown), follow = std::move(follow)](const QDate& day) {
                         // Enter reports the day again unchanged.
                         if (day == shown())
                             return;
                         // The handler keeps a reference to the window, which must outlive the
                         // box. follow has to make shown() return the new day, or the next report
                         // of that day asks again.
                         if (MayLeaveWork(window)) {
                             follow();
                             return;
                         }
                         // Until this runs the box still holds the refused day, so setting that
                         // day again is no change and emits nothing.
                         QTimer::singleShot(0, box, [box, shown] {
                             const QSignalBlocker quiet(box);
                             box->setDate(shown());
                         });
                     });
}

}  // namespace app
