#pragma once
// The label arrays of 新建文件 (Label1(n), Label2(n), Label4(n)): the window
// holds the labels it shows by the system's index, and the enums name their
// roles. The routing panel holds its own members of Label1 (routing_labels.h).
#include <QLabel>
#include <array>

#include "app/label_array.h"

namespace platform {
class ActionLabel;
}

namespace documents {
namespace drafts_labels {

// Label1.
enum DraftsLabel : int {
    kTypesTitle = 0,
    kWindowTitle = 1,
    kRoutingTitle = 18,
    kRoutingBack = 22,
    kShowRouting = 37,
    kShowSeals = 38,
    kChosenName = 39,
    kFlowFormCaption = 40,
    kShowRecipient = 48,
    kRecipientTitle = 51,
    kRecipientOk = 52,
    kRecipientBack = 53,
    kRecipientClear = 54,
    kDraftsLabelCount
};

// Label2: the captions of the header fields (0 to 6, by field) and the
// attachment row.
enum HeaderLabel : int {
    kAddAttachments = 7,
    kAttachmentsCaption = 12,
    kAttachmentCount = 13,
    kAddOneAttachment = 14,
    kDeleteAllAttachments = 15,
    kHeaderLabelCount
};

// Label4: the actions of the top bar.
enum DraftAction : int { kNewDraft, kSaveDraft, kSend, kPrint, kExit, kDraftActionCount };

}  // namespace drafts_labels

using drafts_labels::DraftAction;
using drafts_labels::DraftsLabel;
using drafts_labels::HeaderLabel;
using DraftsLabels = app::LabelArray<DraftsLabel, drafts_labels::kDraftsLabelCount>;
using HeaderLabels = std::array<QLabel*, drafts_labels::kHeaderLabelCount>;
using DraftActions = std::array<platform::ActionLabel*, drafts_labels::kDraftActionCount>;

}  // namespace documents
