#pragma once
// The labels of 工程立项审批 (Label1(n)) by their role; the number is the one
// the window has always given them.

namespace projects {

enum class ApprovalLabel {
    Title = 0,
    DecidedHeading = 1,
    Exit = 2,
    OpinionCaption = 3,
    OtherApprovals = 4,
    PendingHeading = 5,
    SheetTitle = 6,
    Approve = 12,
    Back = 13,
    AddAttachment = 17,
    Reject = 18,
    AttachmentsCaption = 19,
    DeleteAttachment = 21,
    Identity = 22,
    NumberLine = 29,
    PendingNav = 30,
    DecidedNav = 31,
    PendingCount = 34,
    DecidedCount = 35,
    StatusTitle = 38,
    StatusBack = 39,
};
inline constexpr int kApprovalLabels = 40;

}  // namespace projects
