#pragma once
// The sheet of 工程立项审批 (Picture3): one approval record over the lists,
// with its project's application, the opinion and the project's attachments.
// A pending record opens for a decision, a decided one read-only. The sheet
// keeps the record it shows (its ID, project, step and mode), so that every
// action acts on that record whatever row of a list is current; approvers
// add attachments under the record's step and open each from one copy per
// listing.
#include <QFrame>
#include <QList>
#include <QString>
#include <array>

#include "app/label_array.h"
#include "app/unsaved_edits.h"
#include "projects/approval/approval_labels.h"
#include "projects/approval/approval_store.h"

class QLabel;
class QPlainTextEdit;
class QTextEdit;

namespace platform {
class FlexGrid;
}

namespace projects {

// How the sheet shows its record.
enum class SheetMode {
    Closed,     // nothing opened yet
    Approving,  // pending: the decisions and attachment actions show
    Decided,    // read-only
};

class ApprovalSheet : public QFrame {
public:
    explicit ApprovalSheet(QWidget* parent);

    // Opens the pending record `e` of the office named `office` for a
    // decision; `identity` names the post's holder when the user decides for another.
    void openPending(const ApprovalListEntry& e, const QString& office, const ApproverIdentity& identity);
    // Opens the decided record `e` read-only, titled with its project's state.
    void openDecided(const ApprovalListEntry& e, const QString& office);

    SheetMode mode() const { return mode_; }
    qint64 recordId() const { return recordId_; }
    const QString& projectNumber() const { return number_; }
    int step() const { return step_; }
    // The holder's staff number beside an identity line; empty without one.
    const QString& holderStaffNo() const { return holderStaffNo_; }
    // Whether the approver changed the opinion since the record was opened or
    // the opinion saved.
    bool opinionModified() const { return opinion_.any(); }
    void opinionSaved() { opinion_.markSaved(); }

    // Lists the project's attachments: those without step first, then by step.
    void 附件列表(const QString& projectNumber);
    // Lets the approver pick a file and stores it under the record's step.
    void 添加附件();
    void 附件保存(const QString& path);

    void Label1_Click(ApprovalLabel index);
    void MSFlexGrid2_Click();
    void MSFlexGrid2_DblClick();

    app::ControlArray<ApprovalLabel, QLabel, kApprovalLabels> Label1;
    std::array<QPlainTextEdit*, 10> Text1{};
    QTextEdit* Text2 = nullptr;  // the opinion
    platform::FlexGrid* MSFlexGrid2 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void wire();
    void fill(const ApprovalListEntry& e, const QString& office);
    // Shows the sheet in `mode`: deciding, with the attachment and decision actions, or read-only.
    void showIn(SheetMode mode);
    int appendAttachmentRow(const QString& name, const QString& kind, const QString& step, qint64 id);
    // The attachment's name takes what the kind and action columns leave, never less than its longest.
    void fitAttachmentColumns();

    SheetMode mode_ = SheetMode::Closed;
    qint64 recordId_ = 0;
    QString number_;
    int step_ = 0;
    QString holderStaffNo_;
    app::UnsavedEdits opinion_;
    QList<bool> FileInTemp;      // per attachment row: written out since the listing
    QString LastAttachmentPath;  // the file dialog offers it again
};

}  // namespace projects
