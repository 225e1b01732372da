#pragma once
// The label array of 工程确认 ("Label1(n)"): the window and its panels each
// hold the labels they show, by the system's index; the enum names the role.
#include <QLabel>
#include <QObject>
#include <QString>
#include <array>
#include <initializer_list>

#include "platform/action_label.h"

namespace projects {
// A namespace of its own: the other project windows name their labels' roles too.
namespace confirmation_labels {

enum ConfirmationLabel : int {
    kWindowTitle = 0,
    kExit = 2,
    kSheetTitle = 3,
    kSave = 4,
    kProjectName = 24,
    kProjectNumber = 25,
    kSheetNumberLine = 26,
    kProjectAddress = 29,
    kAwaitingItem = 30,
    kConfirmingItem = 31,
    kConfirmedCount = 33,
    kAwaitingCount = 34,
    kConfirmingCount = 35,
    kConfirmedItem = 36,
    kNotConfirmedCount = 37,
    kNotConfirmedItem = 38,
    kRevoke = 46,
    kRevokeCancel = 48,
    kSheetApplication = 49,
    kIssuedAddress = 67,
    kBudgetInCapitals = 76,
    kPrint = 80,
    kSheetExit = 81,
    kIssuedProject = 82,
    kIssuedName = 83,
    kChosenAnswer = 91,
    kFinish = 94,
    kProcessingExit = 95,
    kIssuedApplication = 96,
    kIssuedSheet = 97,
    kIssuedFunder = 98,
    kIssuedBudget = 99,
    kIssuedDate = 100,
    kCategoryCaption = 104,
    kApplicationNumber = 105,
    kApplicationTitle = 106,
    kApplicationBack = 120,
    kConfirmationLabelCount
};

}  // namespace confirmation_labels

using confirmation_labels::ConfirmationLabel;
using ConfirmationLabels = std::array<QLabel*, confirmation_labels::kConfirmationLabelCount>;

// "Label1(n)", the name tests and users find the label by.
inline QString ConfirmationLabelName(int index) { return QStringLiteral("Label1(%1)").arg(index); }

// Label1(index) on `parent`, kept in `labels`.
QLabel* NewConfirmationLabel(ConfirmationLabels& labels, QWidget* parent, ConfirmationLabel index,
                             const QString& caption = QString());
// The same as an action label.
platform::ActionLabel* NewActionLabel(ConfirmationLabels& labels, QWidget* parent, ConfirmationLabel index,
                                      const QString& caption);

// Connects the clicks of the action labels `indexes` to `handler(index)`.
template <class Handler>
void WireActionLabels(QObject* context, const ConfirmationLabels& labels,
                      std::initializer_list<ConfirmationLabel> indexes, Handler handler) {
    for (ConfirmationLabel index : indexes)
        QObject::connect(qobject_cast<platform::ActionLabel*>(labels[size_t(index)]), &platform::ActionLabel::clicked,
                         context, [handler, index] { handler(index); });
}

}  // namespace projects
