#include "app/unsaved_choice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "app/unsaved_work.h"

namespace app {

bool MayChooseOver(QComboBox* box, int& shown, UnsavedWorkHolder& window) {
    const int chosen = box->currentIndex();
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(shown);
    if (!MayLeaveWork(window))
        return false;
    box->setCurrentIndex(chosen);
    shown = chosen;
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
                         if (MayLeaveWork(window)) {
                             follow();
                             return;
                         }
                         QTimer::singleShot(0, box, [box, shown] {
                             const QSignalBlocker quiet(box);
                             box->setDate(shown());
                         });
                     });
}

}  // namespace app
