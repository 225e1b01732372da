// Revoking a project that still waits for its confirmation sheet: the
// reason and who revoked it are kept; its sheet, funding lines and any
// frozen funds stay as they were.
#include "projects/confirmation/revocation_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/globals.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "projects/confirmation/confirmation_answer.h"

namespace projects {

using app::named;
using platform::MsgBox;
using platform::Twips;
using namespace confirmation_labels;

// build() has to run before wire(), because wire() hands on the Label1 entries that build() fills.
// The panel stays hidden until open() shows it, and UnsavedWork() takes a hidden panel to hold no
// work.
RevocationPanel::RevocationPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    build();
    wire();
    hide();
}

// In twips, 1440 to the inch: at 96 dpi this comes to 440 by 240 pixels.
QSize RevocationPanel::designSize() { return {Twips::toPixelsX(6600), Twips::toPixelsY(3600)}; }

void RevocationPanel::build() {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("工程撤销处理"), this);
    app::SetTitleFont(title, 12);

    Text5 = named<QPlainTextEdit>(this, QStringLiteral("Text5"));
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(NewActionLabel(Label1, this, kRevoke, QStringLiteral("确定")));
    actions->addSpacing(Twips::toPixelsX(600));
    actions->addWidget(NewActionLabel(Label1, this, kRevokeCancel, QStringLiteral("取消")));
    actions->addStretch(1);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("请输入工程撤销原因"), this));
    layout->addWidget(Text5, 1);
    layout->addLayout(actions);
}

void RevocationPanel::wire() {
    WireActionLabels(this, Label1, {kRevoke, kRevokeCancel}, [this](int index) { Label1_Click(index); });
}

void RevocationPanel::open(const ConfirmationListEntry& entry) {
    // The box is emptied without asking, so a reason typed for one project is not carried over to
    // the next.
    Text5->clear();
    project_ = entry.立项编号;
    show();
    raise();
}

void RevocationPanel::Label1_Click(int index) {
    // Neither outcome of 确定 hides the panel here. 取消 hides it only once MayLeaveWork agrees.
    if (index == kRevoke)
        工程撤销处理();
    else if (index == kRevokeCancel && app::MayLeaveWork(*this))
        hide();
}

QString RevocationPanel::UnsavedWork() const {
    // A reason of spaces alone counts as work here, though 工程撤销处理 turns it down.
    return isHidden() || Text5->toPlainText().isEmpty() ? QString() : QStringLiteral("工程撤销处理");
}

void RevocationPanel::DropUnsavedWork() {
    Text5->clear();
    hide();
}

bool RevocationPanel::工程撤销处理() {
    // The question comes before the reason is checked, so a user who says no is not asked for a
    // reason.
    if (MsgBox::show(QStringLiteral("确认要撤销这个工程？"), platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return false;
    // Trimming serves only the test for blankness; the reason is handed on exactly as typed.
    const QString reason = Text5->toPlainText();
    if (reason.trimmed().isEmpty()) {
        MsgBox::plain(QStringLiteral("请输入工程撤销原因"));
        return false;
    }
    const db::Result<app::WriteOutcome> revoked = RevokeProject(project_, reason, app::Login().CurrentStaffNo);
    if (!revoked) {
        app::ShowSystemError(revoked.error());
        return false;
    }
    // The callback hears Taken as well as Written, while a failed call returned above and does not
    // reach it. Only Written gives true, so SaveUnsavedWork() reports a project another user dealt
    // with first as not saved.
    if (onRevoked)
        onRevoked(*revoked);
    return *revoked == app::WriteOutcome::Written;
}

}  // namespace projects
