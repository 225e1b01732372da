#pragma once
// The control arrays of the windows: the system addresses them by number
// (Label1(24)); each window has an enum that names the role of each number,
// and the array is indexed by it. Action labels are clickable labels of the
// array.
#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "app/child_window.h"
#include "platform/action_label.h"

class QLabel;

namespace app {

// The object name of member `index` of the control array `array`: "Picture8(5)".
QString ArrayItemName(const char* array, int index);
// The object name of label `index` of the array Label1: "Label1(24)".
QString LabelName(int index);

// A control array indexed by the window's enum of roles. It knows its name
// ("Label1" unless given), which the object names of its members carry.
template <class Role, class T, std::size_t N>
class ControlArray {
public:
    ControlArray() = default;
    explicit ControlArray(const char* name) : name_(name) {}

    // The object name of member `role`: "Label2(13)".
    QString itemName(Role role) const { return ArrayItemName(name_, int(role)); }

    T*& operator[](Role role) { return items_[std::size_t(role)]; }
    T* operator[](Role role) const { return items_[std::size_t(role)]; }
    T** data() { return items_.data(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    const char* name_ = "Label1";
    std::array<T*, N> items_{};
};

template <class Role, std::size_t N>
using LabelArray = ControlArray<Role, QLabel, N>;

// A label of `labels` on `parent`, named after the array and the number.
template <class Role, std::size_t N>
QLabel* NewLabel(LabelArray<Role, N>& labels, QWidget* parent, Role role, const QString& caption = QString()) {
    return labels[role] = app::named<QLabel>(parent, labels.itemName(role), caption);
}

// An action label of `labels` on `parent`, named after the array and the number.
template <class Role, std::size_t N>
platform::ActionLabel* NewActionLabel(LabelArray<Role, N>& labels, QWidget* parent, Role role, const QString& caption) {
    auto* label = app::named<platform::ActionLabel>(parent, labels.itemName(role), caption);
    labels[role] = label;
    return label;
}

// A label named `name` on `parent`, placed at (left, top) in twips, `width`
// wide and one line high.
QLabel* Caption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width);
// The same as a clickable label that follows the pointer (its hover look).
platform::ActionLabel* Link(QWidget* parent, const QString& name, const QString& text, int left, int top, int width);

// Caption and Link as label `role` of `labels`, named after the array and the number.
template <class Role, std::size_t N>
QLabel* Caption(LabelArray<Role, N>& labels, QWidget* parent, Role role, const QString& text, int left, int top,
                int width) {
    return labels[role] = Caption(parent, labels.itemName(role), text, left, top, width);
}
template <class Role, std::size_t N>
platform::ActionLabel* Link(LabelArray<Role, N>& labels, QWidget* parent, Role role, const QString& text, int left,
                            int top, int width) {
    auto* label = Link(parent, labels.itemName(role), text, left, top, width);
    labels[role] = label;
    return label;
}

// Connects the clicks of the action labels `roles` of `labels` to
// `handler(role)` of `receiver`.
template <class Role, std::size_t N, class Receiver, class Handler>
void ConnectActions(const LabelArray<Role, N>& labels, std::initializer_list<Role> roles, Receiver* receiver,
                    Handler handler) {
    for (Role role : roles)
        QObject::connect(static_cast<platform::ActionLabel*>(labels[role]), &platform::ActionLabel::clicked, receiver,
                         [handler, role] { handler(role); });
}

}  // namespace app
