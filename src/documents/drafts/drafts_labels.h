#pragma once
// The label arrays of 新建文件 (Label1(n), Label2(n), Label4(n)): the window
// holds the labels it shows by the system's index, and the enums name their
// roles; each array carries the name the system gives it. The routing panel
// and recipient panels hold their own members of Label1 (routing_labels.h,
// recipient_panel.h).
#include "app/label_array.h"

namespace documents {
namespace drafts_labels {

// Label1.
enum DraftsLabel : int {
    kTypesTitle = 0,
    kWindowTitle = 1,
    kShowRouting = 37,
    kShowSeals = 38,
    kChosenName = 39,
    kShowRecipient = 48,
    kDraftsLabelCount
};

// Label2: the captions of the header fields (by the number of their Text2
// box) and the attachment row.
enum HeaderLabel : int {
    kTitleCaption = 0,
    kDrafterCaption = 1,
    kDraftDateCaption = 2,
    kDepartmentCaption = 3,
    kPostCaption = 4,
    kDueDateCaption = 5,
    kUrgencyCaption = 6,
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
using HeaderLabels = app::LabelArray<HeaderLabel, drafts_labels::kHeaderLabelCount>;
using DraftActions = app::LabelArray<DraftAction, drafts_labels::kDraftActionCount>;

}  // namespace documents
