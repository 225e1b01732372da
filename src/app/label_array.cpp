/*
 * Makes named labels at positions given in twips, one line (300 twips, 15 points) high; the
 * header's array templates build on these functions.
 */
#include "app/label_array.h"

#include <QLabel>

#include "platform/twips.h"

namespace app {

QString ArrayItemName(const char* array, int index) {
    return QString::fromLatin1(array) + u'(' + QString::number(index) + u')';
}

QString LabelName(int index) { return ArrayItemName("Label1", index); }

QLabel* Caption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* label = named<QLabel>(parent, name, text);
    platform::Twips::place(label, left, top, width, 300);
    return label;
}

platform::ActionLabel* Link(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* label = named<platform::ActionLabel>(parent, name, text);
    // Without tracking, Qt reports pointer moves only while a button is held.
    label->setMouseTracking(true);
    platform::Twips::place(label, left, top, width, 300);
    return label;
}

}  // namespace app
