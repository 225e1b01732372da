#pragma once
// The routing panel's members of the drafts window's label array Label1: the
// panel holds the labels it shows by the system's index, and the enum names
// their roles.
#include "app/label_array.h"

namespace documents {
namespace routing_labels {

enum RoutingLabel : int {
    kAddTitle = 7,
    kEditOwnPaths = 9,
    kFind = 10,
    kAddOwnPath = 13,
    kDeleteOwnPath = 14,
    kEditorBack = 15,
    kRenameOwnPath = 16,
    kOwnPathForm = 17,
    kRoutingTitle = 18,
    kNameOk = 19,
    kNameCancel = 20,
    kAddStep = 21,
    kRoutingBack = 22,
    kDeleteStep = 23,
    kChangeStep = 24,
    kStepBack = 25,
    kAddClose = 26,
    kAddCustomSteps = 27,
    kShowCustomSteps = 28,
    kShowNamedStep = 29,
    kAddNamedStep = 30,
    kCustomPathForm = 36,
    kFlowFormCaption = 40,
    kFindOk = 44,
    kFindBack = 45,
    kAllReply = 46,
    kNoneReply = 47,
    kRoutingLabelCount
};

}  // namespace routing_labels

using routing_labels::RoutingLabel;
using RoutingLabels = app::LabelArray<RoutingLabel, routing_labels::kRoutingLabelCount>;

}  // namespace documents
