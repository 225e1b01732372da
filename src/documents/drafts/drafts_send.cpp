// Sending a document ("发送"): the checks in their order, the save, then the
// sent mark with the document's final content and the delivery rows, in one
// transaction; a sealed notice goes to the seal's keeper for review first.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

#include "app/globals.h"
#include "documents/drafts/draft_save_rules.h"
#include "documents/drafts/drafts_window.h"
#include "documents/drafts/send_page.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"

namespace documents {

using namespace drafts_labels;

// Every early return above the save leaves the draft unsent. Past SaveDraft the method only
// decides which delivery rows to build: one row from 设置盖章环节 for a sealed notice, or rows from the
// routing path otherwise. Both cases then go through 发送文件内容处理, which stores them and shows its own
// message when it fails.
void frmXZ文件草稿箱New::SendDocument() {
    const QString nodeKey = TreeView2->selectedKey();
    // A step left in the routing panel would be sent without what it shows.
    if (const QString unconfirmed = Routing->unconfirmedStep(); !unconfirmed.isEmpty()) {
        platform::MsgBox::plain(unconfirmed);
        return;
    }
    // The step-by-step branch further down takes steps.at(0) with no check of its own, so it
    // relies on this one.
    if (!Routing->流转路径.isSet()) {
        platform::MsgBox::plain(QStringLiteral("您没有确定发送对象，请定义流转路径"));
        return;
    }
    if (!CheckHeadStep())
        return;
    std::optional<QDate> due;
    if (!CheckDraftFields(nodeKey, due))
        return;
    // The text in column 1 is itself the message shown, and the first row that still contains 请编辑
    // ends the send. A grid with no rows passes.
    for (int r = 0; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->textMatrix(r, 1).contains(QStringLiteral("请编辑"))) {
            platform::MsgBox::plain(MSFlexGrid1->textMatrix(r, 1));
            return;
        }
    if (!AskSealQuestions(SettingOf(nodeKey)))
        return;

    // Held in an optional so that the busy cursor can be dropped with reset() before a message box
    // waits for the user; on a plain return the destructor drops it.
    std::optional<platform::WaitCursor> wait;
    wait.emplace();
    // Only a saved document is sent: a save that stopped sends nothing.
    if (!SaveDraft())
        return;
    // Read again from the node selected after the save, so the choice of branch follows that
    // selection and not the key taken at the start.
    const FileNameSetting setting = SettingOf(TreeView2->selectedKey());
    QList<DeliveryRow> rows;
    if (!Text11->text().isEmpty() && (setting.是否公告 || setting.是否通知)) {
        // The seal's keeper reviews the notice before the flow distributes it.
        if (!设置盖章环节(rows)) {
            wait.reset();
            platform::MsgBox::plain(QStringLiteral("发送失败！"));
            return;
        }
        if (!发送文件内容处理(rows))
            return;
        wait.reset();
        platform::MsgBox::plain(QStringLiteral("发送成功！"));
        Label4_Click(kExit);
        return;
    }
    const QList<流转环节> steps = Routing->流转路径.steps();
    // A path with three steps gives three rows with 0 in the third field when it is not step by
    // step, but a single row for the first step with 1 in that field when it is.
    if (!Routing->StepByStep()) {
        for (const 流转环节& step : steps)
            rows.append({step.部门, step.岗位, 0, step.是否主送, false});
    } else {
        // The flow forwards a step-by-step document to its later steps.
        rows.append({steps.at(0).部门, steps.at(0).岗位, 1, steps.at(0).是否主送, false});
    }
    if (!发送文件内容处理(rows))
        return;
    wait.reset();
    platform::MsgBox::plain(QStringLiteral("发送成功！"));
    DocumentSent = true;
    Label4_Click(kExit);
}

// Adds the keeper's row, or shows the reason and returns false with the rows untouched.
bool frmXZ文件草稿箱New::设置盖章环节(QList<DeliveryRow>& rows) {
    const QString seal = Text11->text();
    const db::Result<std::optional<SealKeeper>> keeper = FindSealKeeper(seal);
    if (!keeper) {
        platform::MsgBox::information(keeper.error().description);
        return false;
    }
    // The outer result tells whether the lookup worked, the inner optional whether a keeper was
    // found; an error and an unknown seal therefore get different messages.
    if (!*keeper) {
        platform::MsgBox::plain(QStringLiteral("你所要加盖的") + seal +
                                QStringLiteral("印章未找到，可能已经被终止使用了，请选择新的印章。"));
        return false;
    }
    // The -1 and the final true set this row apart from the routing rows, which carry 0 or 1 and
    // false.
    rows.append({(*keeper)->部门, (*keeper)->岗位, -1, 1, true});
    return true;
}

bool frmXZ文件草稿箱New::发送文件内容处理(const QList<DeliveryRow>& rows) {
    DocumentSend send;
    send.documentId = UniqueID.value_or(0);
    send.html = Template == TemplateKind::Html;
    // StoreSend gets the page work as two callbacks: this one fills the placeholders in a copy of
    // the stored text, and freeze then works on the filled page. Both capture this window, so they
    // may run only while it exists.
    send.fill = [this](const QString& stored) {
        QString page = stored;
        获取发送网页内容(page);
        return page;
    };
    send.freeze = [this](QString& filled) { return 发送网页内容(filled); };
    send.rows = rows;
    send.staffNo = app::Login().CurrentStaffNo;
    send.now = platform::Clock::now();
    send.read = StoredState;
    const db::Result<SendOutcome> stored = StoreSend(send);
    if (!stored) {
        platform::MsgBox::information(stored.error().description);
        return false;
    }
    // Only Sent falls through to true. The other outcomes show their message here, so the caller
    // just returns.
    switch (*stored) {
    case SendOutcome::Missing: platform::MsgBox::plain(QStringLiteral("发送失败！")); return false;
    case SendOutcome::Taken: platform::MsgBox::plain(SentMeanwhileMessage(DocumentNumber)); return false;
    case SendOutcome::Sent: break;
    }
    return true;
}

// Replaces the placeholders in the page in place, with the values the header boxes and the
// recipient panel hold at the moment of sending. The Text2 numbers are those of the header
// captions, such as 0 for the title and 5 for the due date.
bool frmXZ文件草稿箱New::获取发送网页内容(QString& page) {
    const Recipient recipient = Picture21->Chosen();
    FillSendingPlaceholders(
        page, {{QStringLiteral("《标题》"), Text2[0]->text()},
               {QStringLiteral("《拟稿人》"), Text2[1]->text()},
               {QStringLiteral("《拟稿日期》"), Text2[2]->text()},
               {QStringLiteral("《发送日期》"), platform::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
               {QStringLiteral("《拟稿人Eng》"), DrafterEnglishName},
               {QStringLiteral("《拟稿部门》"), Text2[3]->text()},
               {QStringLiteral("《拟稿岗位》"), Text2[4]->text()},
               {QStringLiteral("《到期日期》"), Text2[5]->text()},
               {QStringLiteral("《紧急程度》"), Text2[6]->text()},
               {QStringLiteral("《附件数量》"), Label2[kAttachmentCount]->text()},
               {QStringLiteral("《审批部门》"), recipient.department},
               {QStringLiteral("《审批岗位》"), recipient.post},
               {QStringLiteral("《审批人》"), recipient.holder},
               {QStringLiteral("《审批人Eng》"), recipient.englishName}});
    return true;
}

QString frmXZ文件草稿箱New::发送网页内容(QString& page) { return FormFreezer().发送网页内容(page); }

}  // namespace documents
