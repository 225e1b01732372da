/*
 * Wraps a QListWidget whose own selected flags are the only record of the choice: chosenTexts()
 * reads them and chooseAll() writes them.
 */
#include "platform/multi_select_list.h"

namespace platform {

MultiSelectList::MultiSelectList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::MultiSelection);
}

void MultiSelectList::setItems(const QStringList& texts) {
    clear();
    addItems(texts);
}

QStringList MultiSelectList::chosenTexts() const {
    QStringList chosen;
    // Walking by index gives list order, which selectedItems() does not promise.
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            chosen << item(i)->text();
    return chosen;
}

void MultiSelectList::chooseAll(bool on) {
    for (int i = 0; i < count(); ++i)
        item(i)->setSelected(on);
}

}  // namespace platform
