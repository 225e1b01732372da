// Submitting a new project of the register or of the entry panel.
#include "app/prompts.h"
#include "platform/msg_box.h"
#include "projects/application/application_window.h"
#include "projects/application/project_submission.h"

namespace projects {

void frm工程项目立项申请::提交审批(const QString& number, const QString& category) {
    if (number.isEmpty())
        return;
    // A category no longer listed approves step by step.
    bool parallel = false;
    for (const ProjectCategory& c : Categories)
        if (c.name == category) {
            parallel = c.parallel;
            break;
        }
    const db::Result<QList<ApprovalStep>> steps = ReadApprovalSteps(category);
    if (!steps) {
        app::ShowSystemError(steps.error());
        return;
    }
    if (steps->isEmpty()) {
        platform::MsgBox::show(category + QStringLiteral("类别的审批路径没有设置，请联系系统管理员"));
        return;
    }
    const db::Result<bool> submitted = SubmitProject(number, *steps, parallel);
    if (!submitted) {
        app::ShowSystemError(submitted.error());
        return;
    }
    List4_Click();
    if (!*submitted)
        platform::MsgBox::information(kProjectChangedMeanwhile);
}

}  // namespace projects
