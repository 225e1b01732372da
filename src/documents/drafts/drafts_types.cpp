// The tree of document types and names, the settings of each name, and the
// choice of a name with its content template.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "app/shared_routines.h"
#include "documents/drafts/draft_store.h"
#include "documents/drafts/drafts_window.h"
#include "documents/html_view.h"
#include "platform/app_paths.h"
#include "platform/msg_box.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"

namespace documents {

using namespace drafts_labels;

namespace {

// Always returns false, so a loader can show the error and give up in one statement; callers that
// return nothing ignore the value.
bool Failed(const db::DbError& error) {
    platform::MsgBox::information(error.description);
    return false;
}

}  // namespace

// The folder of HTML templates and their pictures, in the work folder.
static QString TemplateFolder() {
    const QString folder = QDir(platform::AppPaths::workFolder()).filePath(QStringLiteral("HTMLTemplate"));
    // mkpath creates the missing parents too, so this one call makes both the template folder and
    // its picture folder, and it does no harm when they exist.
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("fileimg")));
    return folder;
}

// Counts from 1 in the order of the tree's keys and gives -1 for a key the tree does not hold. The
// settings list is indexed by this number.
int frmXZ文件草稿箱New::NodeIndex(const QString& key) const {
    const qsizetype i = TreeView2->keys().indexOf(key);
    return i < 0 ? -1 : int(i) + 1;
}

// An unknown key, or one past the end of the list, gives a default setting instead of an error, so
// callers need no check of their own.
FileNameSetting frmXZ文件草稿箱New::SettingOf(const QString& key) const {
    const int index = NodeIndex(key);
    return index > 0 && index < 文件名称设置.size() ? 文件名称设置.at(index) : FileNameSetting{};
}

// Fills the tree and the settings list side by side: the setting of a node must sit at that node's
// NodeIndex. A failed read shows its error and returns false, leaving what was added up to then.
bool frmXZ文件草稿箱New::LoadFileTypeTree() {
    TreeView2->clear();
    // Slot 0 is a filler, because NodeIndex starts at 1.
    文件名称设置 = {FileNameSetting{}};
    const db::Result<QList<DocumentType>> types = ReadDocumentTypes();
    if (!types)
        return Failed(types.error());
    // All types are added before the first name, so they take the lowest numbers, and each gets an
    // empty setting to hold its place.
    for (const DocumentType& type : *types) {
        TreeView2->addNode(TypeKey(type.id), QString(), type.name);
        文件名称设置.append(FileNameSetting{});
    }
    for (const DocumentType& type : *types) {
        const db::Result<QList<DocumentName>> names = ReadDocumentNames(type.code);
        if (!names)
            return Failed(names.error());
        for (const DocumentName& name : *names) {
            const QString key = NameKey(name.id);
            // A name the tree does not accept gets no setting either, which keeps the list in step
            // with the keys.
            if (!TreeView2->addNode(key, TypeKey(type.id), NameNodeText(name.name, name.flowType)))
                continue;
            // Pads the list until the next append lands on the node's own number. With two types
            // the list holds 3 entries; the first name is node 3, so nothing is padded and its
            // setting goes to slot 3.
            while (文件名称设置.size() < NodeIndex(key))
                文件名称设置.append(FileNameSetting{});
            文件名称设置.append(name.setting);
        }
    }
    const db::Result<bool> freeOff = FreeDocumentsSwitchedOff();
    if (!freeOff)
        return Failed(freeOff.error());
    if (*freeOff)
        return true;
    // The group comes first because the free document is added beneath it; the two settings
    // appended below follow the same order.
    TreeView2->addNode(kFreeGroupKey, QString(), kFreeGroupKey);
    TreeView2->addNode(kFreeDocumentKey, kFreeGroupKey, kFreeDocumentKey);
    文件名称设置.append(FileNameSetting{});
    文件名称设置.append(FreeDocumentSetting());
    TreeView2->setExpanded(kFreeGroupKey, true);
    TreeView2->selectNode(kFreeDocumentKey);
    Label1[kChosenName]->setText(kFreeDocumentKey);
    return true;
}

// Switches the editor to the rich-text or the HTML panel, loads the name's first template into it,
// and then resets the seal, the approval box and the routing settings to those of the name.
void frmXZ文件草稿箱New::TreeView2_NodeClick(const QString& key) {
    // However it ends, the draft is what the name's template made of it.
    const struct Filled {
        frmXZ文件草稿箱New& w;
        ~Filled() { w.markReplacedSaved(/*withRecipient=*/false); }
    } filled{*this};
    nameKey_ = key;
    Routing->hide();
    const NodeKind kind = KindOfKey(key);
    // A node that is neither a name nor the free document has no template, so the editor keeps its
    // content.
    if (kind != NodeKind::Name && kind != NodeKind::FreeDocument)
        return;
    Label1[kChosenName]->setText(TreeView2->text(key));
    const FileNameSetting setting = SettingOf(key);
    // The flow form is allowed only for a name that has no 流程类型 of its own.
    Routing->AllowFlowForm(setting.流程类型.isEmpty());

    const auto defaultRichText = [this] {
        Picture9->hide();
        Picture6->show();
        Picture6->raise();
        Text3->clear();
        Label24->setText(QStringLiteral("模板格式：(默认格式)RTF格式"));
        Template = TemplateKind::DefaultRtf;
    };
    if (kind == NodeKind::FreeDocument) {
        defaultRichText();
    } else {
        platform::WaitCursor wait;
        // There are three outcomes: a failed read stops here, a name without a template gets the
        // empty rich-text editor, and a template found is opened by its type.
        const db::Result<std::optional<DraftTemplate>> found = ReadFirstTemplate(NameIdOfKey(key));
        if (!found) {
            Failed(found.error());
            return;
        }
        if (!*found) {
            defaultRichText();
        } else if (const DraftTemplate& chosen = **found; chosen.type == u"HTML") {
            Picture6->hide();
            Picture9->show();
            Picture9->raise();
            Label24->setText(QStringLiteral("模板格式：HTML格式"));
            Template = TemplateKind::Html;
            const qint64 templateId = chosen.id;
            const QString content = StoredText(chosen.content);
            // The title names the page file: only its plain name counts.
            QString page = platform::AppPaths::plainFileName(chosen.title);
            if (page.isEmpty())
                page = QStringLiteral("模板%1.htm").arg(templateId);
            // The pictures are written before the page is opened, so that they are in the folder
            // when the view loads it.
            下载模板图片(templateId);
            const QString folder = TemplateFolder();
            QFile file(QDir(folder).filePath(page));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                platform::MsgBox::information(file.errorString());
                return;
            }
            file.write((content + QStringLiteral("\r\n")).toUtf8());
            file.close();
            WebBrowser1->setRoot(folder);
            WebBrowser1->openPage(page);
            // Lets the view handle pending events first, since 插入行列表 reads the rows from the page
            // body and leaves its list empty when there is no body.
            QApplication::processEvents();
            插入行列表();
        } else {
            Picture9->hide();
            Picture6->show();
            Picture6->raise();
            Text3->setTextRtf(StoredText(chosen.content));
            Label24->setText(QStringLiteral("模板格式：RTF格式"));
            Template = TemplateKind::StoredRtf;
        }
    }
    // Only the free document leaves the approval box open to the user at this point; the path
    // settings applied at the end may still free it for a name.
    Check5->setEnabled(kind == NodeKind::FreeDocument);
    Text11->clear();
    Check5->setChecked(false);
    NameCode = setting.文件编号;
    Label13[0]->setText(QStringLiteral("文件编号：") + setting.文件编号);
    // The click handler in wire() selects the node before calling this method, so the selected key
    // is normally the clicked one; the key itself serves when nothing is selected.
    const FileNameSetting selected = SettingOf(TreeView2->selectedKey().isEmpty() ? key : TreeView2->selectedKey());
    Text11->setText(selected.印章名称);
    Check5->setChecked(selected.审批文件);
    ListAttachmentTemplates();
    // With no department picked in Combo3, the path settings are asked for without one.
    QListWidgetItem* department = Combo3->currentItem();
    const ApprovalBox approval = Routing->ApplyPathSettings(
        setting.文件编号, department ? std::optional<QString>(department->text()) : std::nullopt);
    // These two values are optional: an absent one leaves the box as the name's setting made it.
    // They must come after the setting, or it would overwrite them.
    if (approval.checked)
        Check5->setChecked(*approval.checked);
    if (approval.freed)
        Check5->setEnabled(true);
}

// Writes the template's pictures under the template folder. A failed read is reported and ends
// only this step; the caller still opens the page.
void frmXZ文件草稿箱New::下载模板图片(qint64 templateId) {
    const QString folder = TemplateFolder();
    const db::Result<QList<TemplatePicture>> pictures = ReadTemplatePictures(templateId);
    if (!pictures) {
        Failed(pictures.error());
        return;
    }
    for (const TemplatePicture& picture : *pictures) {
        // A picture whose name would lead out of the folder is left out.
        const QString relative = TemplatePicturePath(picture.name);
        if (relative.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(relative);
        // The relative path may hold subfolders, and these must exist before the file can be
        // written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        app::SaveFieldToFile(picture.image, path);
    }
}

}  // namespace documents
