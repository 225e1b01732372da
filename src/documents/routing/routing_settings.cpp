// The path settings of a document name with its default path, the drafting
// department's head step, and the stored path and recipient of a document.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "documents/routing/routing_panels.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"

namespace documents {

using namespace routing_labels;

namespace {

// "code name": the code before the first blank, the name after it.
std::pair<QString, QString> CodeAndName(const QString& text) {
    const qsizetype blank = text.indexOf(u' ');
    // Text without a blank is all code. Unlike SplitPostText(), this leaves brackets and trailing
    // blanks in the name.
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank + 1)};
}

}  // namespace

bool RoutingPanel::Form_Load() {
    if (!LoadDepartmentTree())
        return false;
    刷新自定义流转路径();
    return true;
}

void RoutingPanel::NewDraft() {
    流转路径.clear();
    // The chosen cell belongs to the path just cleared, so it must not outlive it. The lock and
    // 审批文件标志 are left as they are.
    chosenCell_.reset();
    MSFlexGrid2->setRows(0);
    Picture2->hide();
    Picture17[0]->hide();
    Picture17[1]->hide();
}

// An error comes back only when the read fails. A department without a head post is no error: the
// user is told and the placeholder post is returned, so callers can fill a step from either result
// alike.
db::Result<PostRow> RoutingPanel::部门主管(const QString& departmentText) {
    const db::Result<std::optional<PostRow>> head = ReadHeadPost(CodeAndName(departmentText).first);
    if (!head)
        return head.error();
    if (!*head) {
        platform::MsgBox::plain(QStringLiteral("未能确定") + departmentText + QStringLiteral(" 的部门主管"));
        return PostRow{kUnresolvedHeadPost, kUnresolvedHeadName, QString(), QString()};
    }
    return **head;
}

void RoutingPanel::LockPath(bool locked) {
    PathLocked = locked;
    Label9_1->setVisible(locked);
    Label1[kAddStep]->setVisible(!locked);
    if (locked)
        for (QRadioButton* option : Option3)
            option->setEnabled(false);
}

// Takes over just the lock of a name and leaves the path alone. A name without settings is
// unlocked; after a failed read the lock stays as it was and the result is false.
bool RoutingPanel::HoldNameLock(const QString& nameCode) {
    const db::Result<std::optional<NameRouting>> settings = ReadNameRouting(nameCode);
    if (!settings) {
        platform::MsgBox::information(settings.error().description);
        return false;
    }
    LockPath(*settings && !(*settings)->修改路径);
    return true;
}

// Rebuilds the draft path for a document name: the settings first, then the head step if the name
// asks for one, then the default steps behind it. The order matters, because HeadFollows() looks
// for the head step at index 0.
ApprovalBox RoutingPanel::ApplyPathSettings(const QString& nameCode, const std::optional<QString>& draftingDepartment) {
    NewDraft();
    ApprovalBox box;
    // Captures box by reference, so a failure returns whatever had been set in it by then.
    const auto failed = [&box](const db::DbError& error) {
        platform::MsgBox::information(error.description);
        return box;
    };
    const db::Result<std::optional<NameRouting>> settings = ReadNameRouting(nameCode);
    if (!settings)
        return failed(settings.error());
    bool single = false;
    if (!*settings) {
        LockPath(false);
        审批文件标志 = 0;
        box.checked = false;
        box.freed = true;
    } else {
        const NameRouting& s = **settings;
        single = s.流程类型 == u"单级";
        审批文件标志 = s.审批文件 ? 1 : 0;
        box.checked = s.审批文件;
        const int form = single ? 1 : 0;
        SetFlowForm(form);
        LockPath(!s.修改路径);
        if (s.部门主管审批) {
            流转环节 head;
            head.是否主送 = 1;
            head.部门主管审批 = 1;
            head.顺序 = single ? QStringLiteral("0") : QStringLiteral("1");
            head.岗位 = kUnresolvedHeadPost;
            head.岗位名称 = kUnresolvedHeadName;
            // Without a drafting department the head step keeps the placeholder post and an empty
            // department code, which HeadFollows() later sees as different from the department
            // picked.
            if (draftingDepartment) {
                const auto [code, name] = CodeAndName(*draftingDepartment);
                head.部门 = code;
                head.部门名称 = name;
                const db::Result<PostRow> post = 部门主管(*draftingDepartment);
                // Leaving before the append means a failed lookup adds no half-filled head step.
                if (!post)
                    return failed(post.error());
                head.岗位 = post->code;
                head.岗位名称 = post->name;
                head.姓名 = post->holder;
                head.英文名 = post->englishName;
            }
            流转路径.append(head);
        }
    }
    const db::Result<QList<流转环节>> defaults = ReadDefaultSteps(nameCode);
    if (!defaults) {
        // The head step may already be in the path, so it is drawn even though the defaults could
        // not be read.
        刷新Grid2();
        return failed(defaults.error());
    }
    for (流转环节 step : *defaults) {
        // The count includes the head step: with one in the path, the first default step gets "2"
        // step by step.
        step.顺序 = StepByStep() ? QString::number(流转路径.count() + 1) : QStringLiteral("0");
        流转路径.append(step);
    }
    if (流转路径.isSet())
        刷新Grid2();
    else
        MSFlexGrid2->setRows(0);
    return box;
}

// True when the path starts with a head approval step whose department code differs from the given
// one. Picking the same department again is therefore no change, even if its name text differs.
bool RoutingPanel::HeadFollows(const QString& departmentText) const {
    return 流转路径.isSet() && 流转路径.at(0).部门主管审批 == 1 &&
           流转路径.at(0).部门 != CodeAndName(departmentText).first;
}

bool RoutingPanel::MayChangeDraftingDepartment(const QString& departmentText) {
    // MayLeaveStep() is asked only if the change would rewrite the head step.
    return !HeadFollows(departmentText) || MayLeaveStep();
}

void RoutingPanel::DraftingDepartmentChanged(const QString& departmentText) {
    if (!HeadFollows(departmentText))
        return;
    const auto [code, name] = CodeAndName(departmentText);
    // The lookup comes before any write to the head step, so a failed read leaves the old
    // department and post together.
    const db::Result<PostRow> post = 部门主管(departmentText);
    if (!post) {
        platform::MsgBox::information(post.error().description);
        return;
    }
    流转环节& head = 流转路径[0];
    head.部门 = code;
    head.部门名称 = name;
    head.岗位 = post->code;
    head.岗位名称 = post->name;
    head.姓名 = post->holder;
    head.英文名 = post->englishName;
    刷新Grid2();
}

// Replaces the path with the stored one, keeping the stored step numbers rather than numbering by
// place. After a failed read the path is left empty.
void RoutingPanel::获取流转路径(qint64 documentId) {
    流转路径.clear();
    const db::Result<QList<流转环节>> steps = ReadStoredPath(documentId);
    if (!steps) {
        platform::MsgBox::information(steps.error().description);
        return;
    }
    for (const 流转环节& step : *steps)
        流转路径.append(step);
    if (流转路径.isSet())
        刷新Grid2();
    else
        MSFlexGrid2->setRows(0);
}

}  // namespace documents
