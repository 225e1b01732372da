#include "app/unsaved_choice.h"

#include <QComboBox>
#include <QSignalBlocker>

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

}  // namespace app
