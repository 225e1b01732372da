#pragma once
// The label arrays of the project windows: the system addresses them by
// number (Label1(24)); each window has an enum that names the role of each
// number, and the array is indexed by it. Action labels are clickable labels
// of the array.
#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "app/child_window.h"
#include "platform/action_label.h"

class QLabel;

namespace projects {

// The object name of label `index` of the array Label1: "Label1(24)".
QString LabelName(int index);

// A control array indexed by the window's enum of roles.
template <class Role, class T, std::size_t N>
class ControlArray {
public:
    T*& operator[](Role role) { return items_[std::size_t(role)]; }
    T* operator[](Role role) const { return items_[std::size_t(role)]; }
    T** data() { return items_.data(); }

private:
    std::array<T*, N> items_{};
};

template <class Role, std::size_t N>
using LabelArray = ControlArray<Role, QLabel, N>;

// A label of `labels` on `parent`, named after its number.
template <class Role, std::size_t N>
QLabel* NewLabel(LabelArray<Role, N>& labels, QWidget* parent, Role role, const QString& caption = QString()) {
    return labels[role] = app::named<QLabel>(parent, LabelName(int(role)), caption);
}

// An action label of `labels` on `parent`, named after its number.
template <class Role, std::size_t N>
platform::ActionLabel* NewActionLabel(LabelArray<Role, N>& labels, QWidget* parent, Role role, const QString& caption) {
    auto* label = app::named<platform::ActionLabel>(parent, LabelName(int(role)), caption);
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

}  // namespace projects
