/*
 * Keeps a string key in each added item's user data, so an item is found whatever its text or
 * picture.
 */
#include "platform/image_combo.h"

#include <QIcon>

namespace platform {

ImageCombo::ImageCombo(QWidget* parent) : QComboBox(parent) {}

int ImageCombo::addKeyedItem(const QString& key, const QString& text, const QPixmap& picture) {
    addItem(QIcon(picture), text, key);
    return count() - 1;
}

QString ImageCombo::keyAt(int index) const {
    return index >= 0 && index < count() ? itemData(index).toString() : QString();
}

// The first match when keys repeat, -1 when there is none.
int ImageCombo::indexOfKey(const QString& key) const { return findData(key); }

// The item's key stays as it was.
void ImageCombo::setItem(int index, const QString& text, const QPixmap& picture) {
    setItemText(index, text);
    setItemIcon(index, QIcon(picture));
}

}  // namespace platform
