#pragma once
// A drop-down list whose items carry a key and a small picture.
#include <QComboBox>
#include <QPixmap>

namespace platform {

class ImageCombo : public QComboBox {
public:
    explicit ImageCombo(QWidget* parent = nullptr);

    // Appends an item; its index.
    int addKeyedItem(const QString& key, const QString& text, const QPixmap& picture);
    QString keyAt(int index) const;
    // The item of `key`; -1 when none has it.
    int indexOfKey(const QString& key) const;
    void setItem(int index, const QString& text, const QPixmap& picture);
    // The key of the chosen item; empty when none is chosen.
    QString currentKey() const { return keyAt(currentIndex()); }
};

}  // namespace platform
