#pragma once
// The labels of 工程项目立项申请 (Label1(n)) by their role; the number is the
// one the window has always given them.

namespace projects {

enum class ApplicationLabel {
    Title = 0,
    Exit = 2,
    NewApplication = 3,
    UnderApprovalHeading = 4,
    NewHeading = 5,
    SheetTitle = 6,
    Confirm = 12,
    Back = 13,
    Submit = 17,
    Void = 18,
    OfficeCaption = 21,
    NotApprovedCount = 22,
    NotApprovedNav = 23,
    InProgressHeading = 24,
    CompletedHeading = 25,
    AddAttachment = 26,
    DeleteAttachment = 27,
    NumberLine = 29,
    NewNav = 30,
    UnderApprovalNav = 31,
    InProgressNav = 32,
    CompletedNav = 33,
    NewCount = 34,
    UnderApprovalCount = 35,
    InProgressCount = 36,
    CompletedCount = 37,
    StatusTitle = 38,
    StatusBack = 39,
    NotApprovedHeading = 40,
};
inline constexpr int kApplicationLabels = 41;

}  // namespace projects
