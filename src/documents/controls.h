#pragma once
// The small builders the drafts window and its routing panels share: controls
// placed in twips, names of control arrays, captions and link labels.
#include <QLabel>
#include <QString>
#include <QWidget>

#include "app/child_window.h"
#include "platform/action_label.h"
#include "platform/twips.h"

namespace documents {

// "Label1(24)": a member of a control array.
inline QString Indexed(const char* array, int index) {
    return QString::fromLatin1(array) + u'(' + QString::number(index) + u')';
}

inline QLabel* Caption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* label = app::named<QLabel>(parent, name, text);
    platform::Twips::place(label, left, top, width, 300);
    return label;
}

inline platform::ActionLabel* Link(QWidget* parent, const QString& name, const QString& text, int left, int top,
                                   int width) {
    auto* label = app::named<platform::ActionLabel>(parent, name, text);
    label->setMouseTracking(true);
    platform::Twips::place(label, left, top, width, 300);
    return label;
}

}  // namespace documents
