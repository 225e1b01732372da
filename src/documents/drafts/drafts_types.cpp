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
#include "db/query.h"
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

bool Failed(const db::DbError& error) {
    platform::MsgBox::information(error.description);
    return false;
}

}  // namespace

// The folder of HTML templates and their pictures, in the work folder.
static QString TemplateFolder() {
    const QString folder = QDir(platform::AppPaths::workFolder()).filePath(QStringLiteral("HTMLTemplate"));
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("fileimg")));
    return folder;
}

int frmXZ文件草稿箱New::NodeIndex(const QString& key) const {
    const qsizetype i = TreeView2->keys().indexOf(key);
    return i < 0 ? -1 : int(i) + 1;
}

FileNameSetting frmXZ文件草稿箱New::SettingOf(const QString& key) const {
    const int index = NodeIndex(key);
    return index > 0 && index < 文件名称设置.size() ? 文件名称设置.at(index) : FileNameSetting{};
}

bool frmXZ文件草稿箱New::LoadFileTypeTree() {
    TreeView2->clear();
    文件名称设置 = {FileNameSetting{}};
    auto types = db::select(QStringLiteral("SELECT ID, 类型编号, 类型名称 FROM XZ文件类型"));
    if (!types)
        return Failed(types.error());
    struct Type {
        QString key;
        QString code;
    };
    QList<Type> typeNodes;
    while (types->next()) {
        const QString key = TypeKey(types->toInt(0));
        TreeView2->addNode(key, QString(), types->text(2));
        typeNodes.append({key, types->text(1)});
        文件名称设置.append(FileNameSetting{});
    }
    for (const Type& type : typeNodes) {
        auto names = db::select(
            QStringLiteral("SELECT XZ文件名称.ID, XZ文件名称.文件编号, XZ文件名称.文件名称, XZ文件名称.文件类型,"
                           " XZ文件名称.流程类型, XZ文件名称.是否公告, XZ文件名称.是否通知, XZ文件名称.印章名称,"
                           " XZ文件名称.审批文件, 编码规则.文头, 编码规则.是否部门简称, 编码规则.是否含年,"
                           " 编码规则.是否含月, 编码规则.流水号位数"
                           " FROM XZ文件名称 LEFT OUTER JOIN 编码规则 ON XZ文件名称.文件编号 = 编码规则.编号"
                           " WHERE 文件类型 = ?"),
            {type.code});
        if (!names)
            return Failed(names.error());
        while (names->next()) {
            const QString key = NameKey(names->toInt(0));
            if (!TreeView2->addNode(key, type.key, NameNodeText(names->text(2), names->value(4))))
                continue;
            // A name without a numbering rule reads its flags as false and
            // numbers with six digits.
            FileNameSetting s;
            s.是否公告 = names->toBool(5);
            s.是否通知 = names->toBool(6);
            s.印章名称 = names->text(7);
            s.审批文件 = names->toBool(8);
            s.文头 = names->text(9);
            s.是否部门简称 = names->toBool(10);
            s.是否含年 = names->toBool(11);
            s.是否含月 = names->toBool(12);
            s.流水号位数 = SerialDigits(names->value(13));
            s.文件编号 = names->isNull(1) ? QStringLiteral("自定义") : names->text(1);
            s.流程类型 = names->text(4);
            while (文件名称设置.size() < NodeIndex(key))
                文件名称设置.append(FileNameSetting{});
            文件名称设置.append(s);
        }
    }
    auto freeSwitch = db::scalar(QStringLiteral("Select Value From SystemSetup Where Code=?"),
                                 {QStringLiteral("自定义文件")});
    if (!freeSwitch)
        return Failed(freeSwitch.error());
    if (freeSwitch->isValid() && freeSwitch->toString() == u"否")
        return true;
    TreeView2->addNode(kFreeGroupKey, QString(), kFreeGroupKey);
    TreeView2->addNode(kFreeDocumentKey, kFreeGroupKey, kFreeDocumentKey);
    文件名称设置.append(FileNameSetting{});
    文件名称设置.append(FreeDocumentSetting());
    TreeView2->setExpanded(kFreeGroupKey, true);
    TreeView2->selectNode(kFreeDocumentKey);
    Label1[kChosenName]->setText(kFreeDocumentKey);
    return true;
}

void frmXZ文件草稿箱New::TreeView2_NodeClick(const QString& key) {
    Routing->hide();
    const NodeKind kind = KindOfKey(key);
    if (kind != NodeKind::Name && kind != NodeKind::FreeDocument)
        return;
    Label1[kChosenName]->setText(TreeView2->text(key));
    const FileNameSetting setting = SettingOf(key);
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
        auto rows = db::select(QStringLiteral("SELECT ID, 行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容"
                                              " From XZ文件模板 WHERE (行政文件ID = ?) ORDER BY ID"),
                               {NameIdOfKey(key)});
        if (!rows) {
            Failed(rows.error());
            return;
        }
        if (!rows->next()) {
            defaultRichText();
        } else if (rows->text(4) == u"HTML") {
            Picture6->hide();
            Picture9->show();
            Picture9->raise();
            Label24->setText(QStringLiteral("模板格式：HTML格式"));
            Template = TemplateKind::Html;
            const qint64 templateId = rows->toInt(0);
            const QString content = StoredText(rows->value(5));
            // The title names the page file: only its plain name counts.
            QString page = platform::AppPaths::plainFileName(rows->text(3));
            if (page.isEmpty())
                page = QStringLiteral("模板%1.htm").arg(templateId);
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
            QApplication::processEvents();
            插入行列表();
        } else {
            Picture9->hide();
            Picture6->show();
            Picture6->raise();
            Text3->setTextRtf(StoredText(rows->value(5)));
            Label24->setText(QStringLiteral("模板格式：RTF格式"));
            Template = TemplateKind::StoredRtf;
        }
    }
    Check5->setEnabled(kind == NodeKind::FreeDocument);
    Text11->clear();
    Check5->setChecked(false);
    NameCode = setting.文件编号;
    Label13[0]->setText(QStringLiteral("文件编号：") + setting.文件编号);
    const FileNameSetting selected = SettingOf(TreeView2->selectedKey().isEmpty() ? key : TreeView2->selectedKey());
    Text11->setText(selected.印章名称);
    Check5->setChecked(selected.审批文件);
    ListAttachmentTemplates();
    QListWidgetItem* department = Combo3->currentItem();
    const ApprovalBox approval = Routing->ApplyPathSettings(
        setting.文件编号, department ? std::optional<QString>(department->text()) : std::nullopt);
    if (approval.checked)
        Check5->setChecked(*approval.checked);
    if (approval.freed)
        Check5->setEnabled(true);
}

void frmXZ文件草稿箱New::下载模板图片(qint64 templateId) {
    const QString folder = TemplateFolder();
    auto rows = db::select(
        QStringLiteral("SELECT  ID, TemplatID, ImageName, Image From XZ文件模板图片 Where TemplatID=?"), {templateId});
    if (!rows) {
        Failed(rows.error());
        return;
    }
    while (rows->next()) {
        // A picture whose name would lead out of the folder is left out.
        const QString relative = TemplatePicturePath(rows->text(2));
        if (relative.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        app::SaveFieldToFile(rows->value(3), path);
    }
}

}  // namespace documents
