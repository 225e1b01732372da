#include "app/unsaved_edits.h"

#include <QMetaProperty>

namespace app {

namespace {
// The value a user edits in the box: a line's text, a date box's date, a
// check box's tick.
QVariant UserValue(const QWidget* box) {
    return box ? box->metaObject()->userProperty().read(box) : QVariant();
}
}  // namespace

UnsavedEdits::UnsavedEdits(QList<QWidget*> boxes) {
    for (QWidget* box : boxes)
        boxes_ << box;
    markSaved();
}

void UnsavedEdits::watch(std::function<QVariant()> value) {
    values_ << std::move(value);
    markSaved();
}

void UnsavedEdits::markSaved() {
    saved_.clear();
    for (const QPointer<QWidget>& box : boxes_)
        saved_ << UserValue(box);
    for (const auto& value : values_)
        saved_ << value();
}

bool UnsavedEdits::any() const {
    for (qsizetype i = 0; i < boxes_.size(); ++i)
        if (UserValue(boxes_[i]) != saved_[i])
            return true;
    for (qsizetype i = 0; i < values_.size(); ++i)
        if (values_[i]() != saved_[boxes_.size() + i])
            return true;
    return false;
}

}  // namespace app
