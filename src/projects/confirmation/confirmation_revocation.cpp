// Revoking a project that still waits for its confirmation sheet: the
// reason and who revoked it are kept; its sheet, funding lines and any
// frozen funds stay as they were.
#include <QFrame>
#include <QPlainTextEdit>

#include "app/globals.h"
#include "app/prompts.h"
#include "platform/msg_box.h"
#include "projects/confirmation/confirmation_answer.h"
#include "projects/confirmation/confirmation_window.h"

namespace projects {

using platform::MsgBox;

void frm工程确认::工程撤销处理() {
    if (MsgBox::show(QStringLiteral("确认要撤销这个工程？"), platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return;
    const QString reason = Text5->toPlainText();
    if (reason.trimmed().isEmpty()) {
        MsgBox::plain(QStringLiteral("请输入工程撤销原因"));
        return;
    }
    const db::Result<bool> revoked = RevokeProject(Picture9Tag, reason, app::Login().CurrentStaffNo);
    if (!revoked) {
        app::ShowSystemError(revoked.error());
        return;
    }
    获取已确认项目();
    获取待确认项目();
    获取未确认项目();
    获取确认中项目();
    Picture9->hide();
    MsgBox::plain(*revoked ? QStringLiteral("工程撤销完成") : kAnsweredMeanwhile);
}

}  // namespace projects
