/*
 * Creates confirmation labels and files each in the caller's array under its role's index, where
 * WireActionLabels later looks up the clickable ones.
 */
#include "projects/confirmation/confirmation_labels.h"

#include "app/child_window.h"

namespace projects {

QLabel* NewConfirmationLabel(ConfirmationLabels& labels, QWidget* parent, ConfirmationLabel index,
                             const QString& caption) {
    auto* label = app::named<QLabel>(parent, ConfirmationLabelName(index), caption);
    labels[size_t(index)] = label;
    return label;
}

platform::ActionLabel* NewActionLabel(ConfirmationLabels& labels, QWidget* parent, ConfirmationLabel index,
                                      const QString& caption) {
    auto* label = app::named<platform::ActionLabel>(parent, ConfirmationLabelName(index), caption);
    // Stored as a plain QLabel*; WireActionLabels casts it back, so clickable roles must be made
    // here, not by NewConfirmationLabel.
    labels[size_t(index)] = label;
    return label;
}

}  // namespace projects
