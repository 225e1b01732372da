#pragma once
// What a sheet's boxes held when it was last filled or saved, to tell whether
// they hold edits not yet saved. An action that locks or empties the boxes
// (a dispatch, a close) refuses while they do, so nothing typed is dropped
// without a word.
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <functional>

namespace app {

class UnsavedEdits {
public:
    UnsavedEdits() = default;
    // Watches what `boxes` hold (each box's user value: a text, a date, a
    // tick); they count as saved as they are now.
    explicit UnsavedEdits(QList<QWidget*> boxes);
    // Also watches a value the window keeps beside its boxes, such as the
    // code of a piece picked under a name that other pieces share; it counts
    // as saved as it is now.
    void watch(std::function<QVariant()> value);

    // What the boxes hold now counts as saved (after a fill or a save).
    void markSaved();
    // Whether a box holds anything else than at the last markSaved().
    bool any() const;

private:
    QList<QPointer<QWidget>> boxes_;
    QList<std::function<QVariant()>> values_;
    QVariantList saved_;
};

}  // namespace app
