/*
 * Finds an entry by the key or code it carries and makes it current while the widget's signals are
 * blocked, so that no change handler runs. PickEntryThroughGate builds on this: it asks the holder
 * about unsaved work, then puts the list on the picked entry or back on the former one, by key and
 * not by row.
 */
#include "app/quiet_choice.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "app/codes.h"
#include "app/unsaved_work.h"

namespace app {

bool SelectKeyQuietly(QListWidget& list, qint64 key) {
    const QSignalBlocker quiet(&list);
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->data(Qt::UserRole).toLongLong() == key) {
            list.setCurrentRow(i);
            return true;
        }
    return false;
}

void SelectCodeQuietly(QComboBox& combo, const QString& code) {
    const QSignalBlocker quiet(&combo);
    for (int i = 0; i < combo.count(); ++i)
        if (CodeOf(combo.itemText(i)) == code) {
            combo.setCurrentIndex(i);
            return;
        }
}

void SelectCodeQuietly(QListWidget& list, const QString& code) {
    const QSignalBlocker quiet(&list);
    // Cleared first, so that a code without an entry leaves no row current.
    list.setCurrentRow(-1);
    for (int i = 0; i < list.count(); ++i)
        if (CodeOf(list.item(i)->text()) == code) {
            list.setCurrentRow(i);
            return;
        }
}

bool PickEntryThroughGate(QListWidget& list, UnsavedWorkHolder& holder, const QListWidgetItem* before) {
    const QListWidgetItem* current = list.currentRow() >= 0 ? list.currentItem() : nullptr;
    if (!current)
        return false;
    if (holder.UnsavedWork().isEmpty())
        return true;
    // Both keys are read before the gate: a save may fill the list anew and delete the items these
    // pointers refer to. -1 stands for no former entry.
    const qint64 picked = current->data(Qt::UserRole).toLongLong();
    const qint64 back = before ? before->data(Qt::UserRole).toLongLong() : -1;
    if (!MayLeaveWork(holder)) {
        if (back < 0 || !SelectKeyQuietly(list, back)) {
            const QSignalBlocker quiet(&list);
            list.setCurrentRow(-1);
        }
        return false;
    }
    current = list.currentRow() >= 0 ? list.currentItem() : nullptr;
    if (current && current->data(Qt::UserRole).toLongLong() == picked)
        return true;
    // False if the save took the picked entry out of the list.
    return SelectKeyQuietly(list, picked);
}

}  // namespace app
