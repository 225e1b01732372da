// Saving a draft ("保存草稿"): the checks in their order, then the record,
// its content and pictures, the attachments and the routing rows in one
// transaction. The window changes (number, keys, the saved page) only after
// the commit; a failure leaves the draft as it was, with one box saying why.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/shared_routines.h"
#include "documents/drafts/draft_save_rules.h"
#include "documents/drafts/draft_store.h"
#include "documents/drafts/drafts_window.h"
#include "documents/html_view.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"

namespace documents {

namespace {

// Also serves as a marker: SaveDraft compares the number label with this text to tell a new draft
// from a stored one, so a label set for a new draft must match it exactly.
const QString kUnnumbered = QStringLiteral("文号：保存时自动获得");

bool Ask(const QString& text) { return platform::MsgBox::question(text, QString(), platform::MsgIcon::None); }

QString HtmlFolder() { return QDir(platform::AppPaths::workFolder()).filePath(QStringLiteral("HTMLTemplate")); }

// The first occurrence of each placeholder replaced; its paragraph keeps the
// alignment the template gave it (a number or department set right stays
// right). Nothing stays selected after a replacement, since printing prints a
// selection.
void FillPlaceholders(platform::RichTextBox* box, const QList<std::pair<QString, QString>>& values) {
    // Holds the place just after the last replacement; it stays unset when no placeholder is
    // found, and the box's selection is then left alone.
    std::optional<int> end;
    for (const auto& [placeholder, value] : values) {
        // Each search starts at 0, so the placeholders may stand in the text in an order other
        // than the list's. It also means that a value already inserted is searched for the
        // placeholders that follow it in the list.
        const int at = box->find(placeholder, 0, true);
        if (at < 0)
            continue;
        // Relies on find having left the hit selected. A value of 8 characters put in at 10 sets
        // end to 18.
        box->setSelText(value);
        end = at + int(value.size());
    }
    if (end)
        box->select(*end, 0);
}

}  // namespace

// Returns the page with the number filled in and, when SavedPageName yields a name, also writes it
// to the template folder and shows it from there. pageBody_ must hold the current body beforehand
// and is not changed. If the file cannot be opened, the text is still returned and the view keeps
// what it shows.
QString frmXZ文件草稿箱New::获取网页内容(const QString& number) {
    const QString html = WithDocumentNumber(pageBody_, number);
    const QString page = SavedPageName(Text2[0]->text(), number);
    if (page.isEmpty())
        return html;
    QDir().mkpath(HtmlFolder());
    QFile file(QDir(HtmlFolder()).filePath(page));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(html.toUtf8());
        // Closed before the view opens it, so that buffered text has reached the file.
        file.close();
        WebBrowser1->setRoot(HtmlFolder());
        WebBrowser1->openPage(page);
    }
    return html;
}

// Stops at the first failure, after showing one box for it. On success due holds the date entered,
// or nothing when the box is empty, which is accepted only for names that are neither notice nor
// announcement.
bool frmXZ文件草稿箱New::CheckDraftFields(const QString& nodeKey, std::optional<QDate>& due) {
    // A node with children is a group and not a document type, so it cannot be saved under.
    if (!TreeView2->childKeys(nodeKey).isEmpty()) {
        platform::MsgBox::information(QStringLiteral("请选择文件类型！"));
        return false;
    }
    if (Text2[0]->text().trimmed().isEmpty()) {
        platform::MsgBox::information(QStringLiteral("请填写文件标题！"));
        Text2[0]->setFocus();
        return false;
    }
    // A rich-text template (or none yet) must have been written into.
    const bool templateText = Template == TemplateKind::Design || Template == TemplateKind::StoredRtf;
    if (templateText && Text3->text().trimmed().isEmpty()) {
        platform::MsgBox::information(QStringLiteral("请填写文件内容！"));
        Text3->setFocus();
        return false;
    }
    // An empty draft date passes; only text that cannot be read as a date is refused.
    if (!Text2[2]->text().isEmpty() && !app::DateOfText(Text2[2]->text())) {
        platform::MsgBox::information(QStringLiteral("拟稿日期非法"));
        return false;
    }
    const FileNameSetting setting = SettingOf(nodeKey);
    due.reset();
    if (!Text2[5]->text().isEmpty()) {
        due = app::DateOfText(Text2[5]->text());
        if (!due) {
            platform::MsgBox::information(QStringLiteral("到期日期非法"));
            return false;
        }
        // Today itself is accepted as a due date.
        if (*due < platform::Clock::today()) {
            platform::MsgBox::information(QStringLiteral("到期日期不能小于当前日期！"));
            return false;
        }
    } else if (setting.是否通知 || setting.是否公告) {
        platform::MsgBox::information(QStringLiteral("必须输入到期日期"));
        return false;
    }
    // The numbers are indexes into Text2, checked in this order. The messages are narrow literals
    // read back as UTF-8, so the source must be compiled with that encoding.
    const std::pair<int, const char*> required[] = {
        {3, "请选择所属部门！"}, {4, "请选择所属岗位！"}, {6, "请选择紧急程度"}};
    for (const auto& [box, message] : required)
        if (Text2[std::size_t(box)]->text().isEmpty()) {
            platform::MsgBox::information(QString::fromUtf8(message));
            return false;
        }
    return true;
}

// Looks at the first step alone and passes when there is no path or that step is not marked for
// the department head's approval.
bool frmXZ文件草稿箱New::CheckHeadStep() {
    const RoutingPath& path = Routing->流转路径;
    if (!path.isSet() || path.at(0).部门主管审批 != 1)
        return true;
    if (path.at(0).岗位 == kUnresolvedHeadPost) {
        platform::MsgBox::plain(QStringLiteral("请确定部门主管的具体岗位"));
        return false;
    }
    // Code and name are compared together, so a step with the right code but another department
    // name is refused as well.
    if (path.at(0).部门 + u' ' + path.at(0).部门名称 != DepartmentCode + u' ' + Text2[3]->text()) {
        platform::MsgBox::plain(QStringLiteral("流转路径中部门主管审批环节是非本部门的主管，请核对！"));
        return false;
    }
    return true;
}

bool frmXZ文件草稿箱New::AskSealQuestions(const FileNameSetting& setting) {
    // A window opened for an opener's own purpose does not ask.
    if (!mode_.isEmpty() && !mode_.contains(QStringLiteral("草稿")))
        return true;
    const QString seal = Text11->text();
    const QString configured = setting.印章名称;
    // Asks whenever the choice differs from the name's setting, including when a seal is
    // configured and none is chosen.
    if (seal != configured) {
        const QString question = configured.isEmpty()
                                     ? QStringLiteral("你选择加盖") + seal + QStringLiteral("印章？")
                                     : QStringLiteral("你选择加盖") + seal + QStringLiteral("这个印章？(设置为") +
                                           configured + QStringLiteral("印章)");
        if (!Ask(question))
            return false;
    }
    // The question comes last in the chain, so it is put only when a seal is chosen and the name
    // is a notice or an announcement; in other cases the result is true without asking.
    return seal.isEmpty() || !(setting.是否通知 || setting.是否公告) ||
           Ask(QStringLiteral("通知或公告如需加盖") + seal +
               QStringLiteral("印章，发送后将先由印章管理人进行审核，同意后才发送到其他人处？") +
               QStringLiteral("\r\n是否继续保存？"));
}

// Gathers everything into one DraftSave before StoreDraft is called, so a refused check or an
// unreadable attachment returns false with nothing written. After the call it either puts the rich
// text back or takes over the number, ID and keys that were returned.
bool frmXZ文件草稿箱New::SaveDraft() {
    // A step left in the routing panel would be saved without what it shows.
    if (const QString unconfirmed = Routing->unconfirmedStep(); !unconfirmed.isEmpty()) {
        platform::MsgBox::plain(unconfirmed);
        return false;
    }
    // ---- checks, in order; the first that fails ends the save.
    const QString nodeKey = TreeView2->selectedKey();
    if (nodeKey.isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请选择文件类型"));
        return false;
    }
    std::optional<QDate> due;
    if (!CheckDraftFields(nodeKey, due))
        return false;
    const bool html = Template == TemplateKind::Html;
    const FileNameSetting setting = SettingOf(nodeKey);
    // The cell's own text is the message. This is a reminder and does not end the save by itself.
    for (int r = 0; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->textMatrix(r, 1).contains(QStringLiteral("请编辑")))
            platform::MsgBox::plain(MSFlexGrid1->textMatrix(r, 1));
    const RoutingPath& path = Routing->流转路径;
    if (!path.isSet()) {
        if (!Ask(QStringLiteral("没有设置文件流转路径，是否继续保存？")))
            return false;
    } else if (!CheckHeadStep()) {
        return false;
    }
    if (!AskSealQuestions(setting))
        return false;

    // ---- what the save reads from files, before anything is written.
    platform::WaitCursor wait;
    DraftSave save;
    // Only a draft that already has a number passes it on, with its ID and the state last known
    // here. For a new one save.number stays empty, which is tested again after the save.
    if (Label13[1]->text() != kUnnumbered) {
        save.number = DocumentNumber;
        save.storedId = UniqueID.value_or(0);
        save.read = StoredState;
    }
    save.rule = setting;
    const int department = Combo3->currentRow();
    // The row is -1 when nothing is selected. The list of short names is indexed by the combo's
    // row, so both must keep the same order.
    save.shortName = department >= 0 && department < 部门简称表.size() ? 部门简称表.at(department) : QString();
    save.审批文件 = Check5->isChecked() ? 1 : 0;
    const QDateTime now = platform::Clock::now();
    // Filled by position: the order must match the members of the columns struct. Several
    // neighbours are texts, so swapping two of them would still compile and store them in the
    // wrong columns.
    save.columns = {Text2[0]->text().trimmed(),
                    DepartmentCode,
                    PostCode,
                    app::Login().CurrentStaffNo,
                    platform::Clock::today(),
                    Text2[6]->text(),
                    due,
                    Text11->text(),
                    Routing->StepByStep() ? QStringLiteral("多级") : QStringLiteral("单级"),
                    Check8->isChecked() ? 1 : 0,
                    Picture21->Chosen().postCode,
                    now};
    for (int r = 0; r < MSFlexGrid1->rows(); ++r) {
        const QString key = MSFlexGrid1->textMatrix(r, 6);
        // Skips a row only when it has a stored key and its row data is not 0. A row without a
        // key, or one whose data is 0, is read from its path, and storedKey tells the two cases
        // apart.
        if (!key.isEmpty() && MSFlexGrid1->rowData(r).toLongLong() != 0)
            continue;
        AttachmentToStore a;
        // The row number is kept so that the key returned for this attachment can be written back
        // to the right row.
        a.row = r;
        a.path = MSFlexGrid1->textMatrix(r, 1);
        a.storedKey = key;
        a.fromTemplate = !MSFlexGrid1->textMatrix(r, 5).isEmpty();
        // The read shows its own box; then nothing is stored.
        if (!app::LoadFileToField(a.bytes, a.path))
            return false;
        save.attachments.append(a);
    }
    if (html) {
        // Only the document's own page is stored, never what stands in its place.
        const std::optional<QString> body = WebBrowser1->bodyHtml();
        if (!body) {
            platform::MsgBox::information(QStringLiteral("未能读取文件内容，保存失败"));
            return false;
        }
        pageBody_ = *body;
        // An empty mode or one naming 关联起草 collects the page's pictures, and a forwarded document
        // passes on its number instead. In other modes neither is set.
        if (mode_.isEmpty() || mode_.contains(QStringLiteral("关联起草"))) {
            QList<PictureToStore> pictures;
            for (const QString& name : PictureReferences(pageBody_)) {
                PictureToStore picture{name, std::nullopt};
                // Only pictures of the template folder are read; others are named without bytes.
                if (const QString inside = TemplatePicturePath(name); !inside.isEmpty()) {
                    // A picture that cannot be read stays in the list without bytes and the save
                    // goes on, whereas an attachment that cannot be read ends it.
                    QByteArray bytes;
                    if (app::LoadFileToField(bytes, QDir(HtmlFolder()).filePath(inside)))
                        picture.bytes = bytes;
                }
                pictures.append(picture);
            }
            save.pictures = pictures;
        } else if (mode_.contains(QStringLiteral("转发文件"))) {
            save.forwardedNumber = ForwardedNumber;
        }
    }
    if (path.isSet())
        save.routing = path.steps();
    save.stepByStep = Routing->StepByStep();

    // Taken before the content callback fills placeholders in Text3 itself; undoContent needs this
    // copy to bring them back after a failed save.
    const QString richText = html ? QString() : Text3->textRtf();
    // A callback, because a new draft's number is not known until StoreDraft supplies it. It
    // captures locals by reference and must not be kept beyond this call.
    save.content = [&](const QString& number) -> DraftContent {
        if (html)
            return {QStringLiteral("HTML"), WithDocumentNumber(pageBody_, number)};
        // The title comes last in the list, so placeholder-like text typed into it is not searched
        // again and stays as written.
        FillPlaceholders(Text3, {{QStringLiteral("{文件编号}"), number},
                                 {QStringLiteral("{所属部门}"), Text2[3]->text()},
                                 {QStringLiteral("{紧急程度}"), Text2[6]->text()},
                                 {QStringLiteral("{主题}"), Text2[0]->text()}});
        return {QStringLiteral("RTF"), Text3->textRtf()};
    };

    const db::Result<SavedDraft> saved = StoreDraft(save);
    const auto undoContent = [&] {
        if (!html)
            Text3->setTextRtf(richText);
    };
    // An error from the database carries its own description. The outcomes below come back without
    // such an error, yet those other than Saved also leave the draft unsaved and restore the text.
    if (!saved) {
        undoContent();
        platform::MsgBox::information(saved.error().description);
        return false;
    }
    switch (saved->outcome) {
    case SavedDraft::Outcome::Missing:
        undoContent();
        platform::MsgBox::plain(QStringLiteral("未知错误，保存失败"));
        return false;
    case SavedDraft::Outcome::SerialsUsedUp:
        undoContent();
        platform::MsgBox::information(QStringLiteral("文头") + setting.文头 +
                                      QStringLiteral("的流水号已经用完，无法生成新的文件编号，保存失败"));
        return false;
    case SavedDraft::Outcome::Taken:
        undoContent();
        platform::MsgBox::plain(SentMeanwhileMessage(DocumentNumber));
        return false;
    case SavedDraft::Outcome::Saved: break;
    }
    DocumentNumber = saved->number;
    // With the label changed, the next save takes the branch for a stored draft and updates under
    // this number.
    Label13[1]->setText(QStringLiteral("文号：") + saved->number);
    UniqueID = saved->uniqueId;
    // The save leaves the record a draft; when it was sent stays as it was.
    StoredState = {0, save.number ? StoredState.发送日期 : QVariant()};
    // Puts each returned key into column 6 of the row it was read from; this holds because the
    // grid's rows are not moved between collecting and here.
    for (const auto& [row, key] : saved->attachmentKeys)
        MSFlexGrid1->setTextMatrix(row, 6, QString::number(key));
    // Called for its effect on the view, which now shows the page with its number; the returned
    // text is not needed.
    if (html)
        获取网页内容(saved->number);
    markDraftSaved();
    return true;
}

}  // namespace documents
