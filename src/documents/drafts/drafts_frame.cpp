// The window's frame: loading, activation, the header choices, the action
// labels, the hover links, the palette and the closing.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "app/conversions.h"
#include "app/department_tree.h"
#include "app/globals.h"
#include "app/window_font.h"
#include "db/query.h"
#include "documents/drafts/draft_store.h"
#include "documents/drafts/drafts_window.h"
#include "documents/html_view.h"
#include "platform/action_label.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/printer_dialog.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace documents {

using namespace drafts_labels;

namespace {

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// A link's own colour, which it returns to when the mouse leaves it; kept on
// the label when it is first highlighted.
const char* const kRestColour = "restColour";

void Highlight(QLabel* label) {
    if (!label->property(kRestColour).isValid())
        label->setProperty(kRestColour, label->palette().color(QPalette::WindowText));
    SetTextColour(label, QColor(0xFF, 0, 0));
}

void Unhighlight(QLabel* label) {
    if (const QVariant rest = label->property(kRestColour); rest.isValid())
        SetTextColour(label, rest.value<QColor>());
}

// The page file a stored HTML document is shown from.
const QString kLoadedPage = QStringLiteral("关联拟稿.Html");

// A statement's failure shows its description, as the loading's trap did.
bool Failed(const db::DbError& error) {
    platform::MsgBox::information(error.description);
    return false;
}

}  // namespace

void frmXZ文件草稿箱New::Form_Load() {
    // A failure shows its box and stops the loading there.
    const auto load = [this]() -> bool {
        // The type tree reports its own failure; the loading goes on.
        LoadFileTypeTree();
        // The pickers report their own failure.
        if (!Routing->Form_Load())
            return false;
        Picture21->LoadDepartments(Routing->DepartmentList);
        if (!读取紧急程度设置())
            return false;
        获取英文名();
        Check4->setCheckState(Qt::Unchecked);
        for (QLineEdit* box : Text2)
            box->clear();
        MSFlexGrid1->setCols(7);
        for (int c = 2; c <= 4; ++c) {
            MSFlexGrid1->setColWidth(c, 600);
            MSFlexGrid1->setColAlignment(c, platform::FlexGrid::CellAlign::Centre);
        }
        MSFlexGrid1->setColWidth(5, 0);
        MSFlexGrid1->setColWidth(6, 0);
        MSFlexGrid1->setRows(0);
        Text2[1]->setText(app::Login().CurrentStaffName);
        Text2[2]->setText(app::DayText(platform::Clock::today()));
        if (!LoadDepartments())
            return false;
        // An empty urgency list leaves the urgency unchosen and goes on.
        if (Combo1->count() > 0) {
            Combo1->setCurrentRow(0);
            Combo1_Click();
        }
        if (!LoadSeals())
            return false;
        ResetEditorFormatting();
        MSFlexGrid1->setRows(0);
        Routing->NewDraft();
        return true;
    };
    load();
    markDraftSaved();
    // Every activation, not only the showing, maximises the window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { Form_Activate(); });
}

bool frmXZ文件草稿箱New::读取紧急程度设置() {
    const db::Result<QList<std::pair<QVariant, QString>>> levels = ReadUrgencyLevels();
    Combo1->clear();
    if (!levels)
        return Failed(levels.error());
    for (const auto& [id, name] : *levels) {
        auto* item = new QListWidgetItem(name, Combo1);
        item->setData(Qt::UserRole, id);
    }
    return true;
}

void frmXZ文件草稿箱New::获取英文名() {
    DrafterEnglishName.clear();
    if (const db::Result<QString> name = ReadEnglishName(app::Login().CurrentStaffNo))
        DrafterEnglishName = *name;
}

bool frmXZ文件草稿箱New::LoadDepartments() {
    const db::Result<QList<HeldDepartment>> departments = ReadHeldDepartments(app::Login().CurrentStaffNo);
    if (!departments)
        return Failed(departments.error());
    Combo3->clear();
    部门简称表.clear();
    for (const HeldDepartment& department : *departments) {
        Combo3->addItem(department.code + u' ' + department.name);
        部门简称表.append(department.shortName);
    }
    int chosen = -1;
    for (int i = 0; i < Combo3->count(); ++i)
        if (SplitCodeName(Combo3->item(i)->text()).code == app::Login().CurrentDeptCode) {
            chosen = i;
            break;
        }
    if (chosen < 0 && Combo3->count() > 0)
        chosen = 0;
    if (chosen >= 0) {
        Combo3->setCurrentRow(chosen);
        Combo3_Click();
    }
    return true;
}

bool frmXZ文件草稿箱New::LoadSeals() {
    const db::Result<QList<std::pair<QString, QString>>> seals = ReadSeals();
    if (!seals)
        return Failed(seals.error());
    // "No seal" as a folder, each seal as a confirmed mark.
    QStyle* style = QApplication::style();
    static const QIcon none = style->standardIcon(QStyle::SP_DirIcon);
    static const QIcon seal = style->standardIcon(QStyle::SP_DialogApplyButton);
    TreeView3->clear();
    TreeView3->addNode(QStringLiteral("W"), QString(), QStringLiteral("无需盖章"), none);
    for (const auto& [id, name] : *seals)
        TreeView3->addNode(u'Z' + id, QString(), name, seal);
    return true;
}

void frmXZ文件草稿箱New::ResetEditorFormatting() {
    const QFont own = font();
    Text3->setDefaultFontName(app::kWindowFontName, app::kWindowFontPoints);
    Text3->setSelColor(Qt::black);
    Text3->setSelFontName(app::kWindowFontName);
    Text3->setSelFontSize(own.pointSizeF());
    Text3->setSelBold(own.bold());
    Text3->setSelItalic(own.italic());
    Text3->setSelUnderline(own.underline());
    Text8->setText(app::kWindowFontName);
    Text9->setText(QString::number(own.pointSizeF()));
    for (QCheckBox* style : Check3)
        style->setChecked(false);
    QPalette p = Label20->palette();
    p.setColor(QPalette::Window, Qt::black);
    Label20->setPalette(p);
}

void frmXZ文件草稿箱New::Form_Activate() {
    if (activating_)
        return;
    activating_ = true;
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{activating_};
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized())
        sub->showMaximized();
    // The document the opener asks for is shown unless it is shown already,
    // whatever was drafted since; coming back to the window without a new
    // request keeps what was typed.
    if (asked_) {
        asked_ = false;
        const QString number = ModeDocumentNumber(mode_);
        // Another document over a draft not saved goes through the gate first.
        if (!number.isEmpty() && number != DocumentNumber &&
            app::MayLeaveWork(draftWork(), [this] { return SaveDraft(); }))
            关联文件内容显示(number);
    }
    MonthView1->setSelectedDate(platform::Clock::today());
}

void frmXZ文件草稿箱New::关联文件内容显示(const QString& number) {
    QApplication::processEvents();
    const db::Result<db::Record> row = ReadStoredDraft(number);
    if (!row) {
        Failed(row.error());
        return;
    }
    if (row->empty()) {
        platform::MsgBox::plain(QStringLiteral("未找到编号为") + number + QStringLiteral("的文件"));
        return;
    }
    const db::Record& r = *row;
    const qint64 id = r.value(18).toLongLong();
    UniqueID = id;
    StoredState = {int(r.toInt(20)), r.value(21)};
    const QString kind = r.text(7);
    if (r.isNull(7) || kind == u"RTF") {
        // Loaded rich text is not checked for emptiness, as the default format.
        Text3->setTextRtf(StoredText(r.value(3)));
        Label24->setText(QStringLiteral("模板格式：RTF格式"));
        Template = TemplateKind::DefaultRtf;
        Picture9->hide();
        Picture6->show();
        Picture6->raise();
    } else {
        // The live page of the last send only while the document is as sent:
        // a save after it stores the content the user edited since.
        const bool asSent = r.value(20).toInt() == 1 && !r.isNull(10);
        const QString page = StoredText(r.value(asSent ? 10 : 3));
        const QString folder = QDir(platform::AppPaths::workFolder()).filePath(QStringLiteral("HTMLTemplate"));
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(kLoadedPage));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(page.toUtf8());
            file.close();
        }
        Picture6->hide();
        Picture9->show();
        Picture9->raise();
        WebBrowser1->raise();
        WebBrowser1->setRoot(folder);
        WebBrowser1->openPage(kLoadedPage);
        Label24->setText(QStringLiteral("模板格式：HTML格式"));
        Template = TemplateKind::Html;
        QApplication::processEvents();
        插入行列表();
    }
    const auto choose = [](QListWidget* list, const QString& code) {
        for (int i = 0; i < list->count(); ++i)
            if (SplitCodeName(list->item(i)->text()).code == code) {
                list->setCurrentRow(i);
                return true;
            }
        return false;
    };
    if (choose(Combo3, r.text(13)))
        Combo3_Click();
    if (choose(Combo2, r.text(14)))
        Combo2_Click();
    Check5->setChecked(r.value(9).toBool());
    Routing->审批文件标志 = Check5->isChecked() ? 1 : 0;
    Routing->SetFlowForm(r.text(4) == u"单级" ? 1 : 0);
    Check8->setChecked(r.value(11).toBool());
    Text11->setText(r.text(12));
    Text2[2]->setText(app::DayText(r.isNull(16) ? platform::Clock::today() : r.dateTime(16).date()));
    // A document stored without a deadline keeps none.
    Text2[5]->setText(r.isNull(17) ? QString() : app::DayText(r.dateTime(17).date()));
    Text2[6]->setText(r.text(8));
    Text2[0]->setText(r.text(2));
    const QString type = r.text(1);
    QString node;
    if (type == kFreeDocumentKey) {
        node = TreeView2->keys().value(TreeView2->keys().size() - 1);
    } else {
        for (const QString& key : TreeView2->keys())
            if (KindOfKey(key) == NodeKind::Name && SettingOf(key).文件编号 == type) {
                node = key;
                break;
            }
    }
    if (!node.isEmpty()) {
        TreeView2->selectNode(node);
        TreeView2->ensureNodeVisible(node);
        Label1[kChosenName]->setText(TreeView2->text(node));
    }
    TreeView2->setEnabled(false);
    NameCode = SettingOf(TreeView2->selectedKey()).文件编号;
    Routing->AllowFlowForm(SettingOf(TreeView2->selectedKey()).流程类型.isEmpty());
    Routing->HoldNameLock(NameCode);
    Label13[0]->setText(QStringLiteral("文件编号：") + NameCode);
    DocumentNumber = number;
    Label13[1]->setText(QStringLiteral("文号：") + number);
    // Nothing of the recipient of a document shown before stays.
    Picture21->Clear();
    if (!r.isNull(19))
        Picture21->获取收件岗位(r.text(19));
    文件附件列表(id, true);
    Routing->获取流转路径(id);
    markDraftSaved();
}

void frmXZ文件草稿箱New::Combo3_Click() {
    QListWidgetItem* item = Combo3->currentItem();
    if (!item)
        return;
    // The head step follows the department: an open step typed is asked
    // about first, and 取消 keeps the department the draft had.
    if (!Routing->MayChangeDraftingDepartment(item->text())) {
        for (int i = 0; i < Combo3->count(); ++i)
            if (SplitCodeName(Combo3->item(i)->text()).code == DepartmentCode)
                Combo3->setCurrentRow(i);
        Combo3->hide();
        return;
    }
    const CodeName department = SplitCodeName(item->text());
    Text2[3]->setText(department.name);
    DepartmentCode = department.code;
    const db::Result<QStringList> posts = ReadHeldPosts(app::Login().CurrentStaffNo, department.code);
    if (!posts) {
        Failed(posts.error());
        return;
    }
    Combo2->clear();
    Combo2->addItems(*posts);
    if (Combo2->count() > 0) {
        Combo2->setCurrentRow(0);
        Combo2_Click();
    }
    Routing->DraftingDepartmentChanged(item->text());
    Combo3->hide();
}

void frmXZ文件草稿箱New::Combo2_Click() {
    QListWidgetItem* item = Combo2->currentItem();
    if (!item)
        return;
    const CodeName post = SplitCodeName(item->text());
    Text2[4]->setText(post.name);
    PostCode = post.code;
    Combo2->hide();
}

void frmXZ文件草稿箱New::Combo1_Click() {
    if (QListWidgetItem* item = Combo1->currentItem())
        Text2[6]->setText(item->text());
    Combo1->hide();
}

void frmXZ文件草稿箱New::MonthView1_DateClick() {
    QLineEdit* box = MonthView1->servedBox() == Text2[5] ? Text2[5] : Text2[2];
    box->setText(app::DayText(MonthView1->selectedDate()));
    MonthView1->hide();
}

void frmXZ文件草稿箱New::TreeView3_NodeClick(const QString& key) {
    Text11->setText(key == u"W" ? QString() : TreeView3->text(key));
}

void frmXZ文件草稿箱New::Picture8_Click(int index) {
    const auto toggle = [this](QWidget* picker, QLineEdit* beside) {
        if (picker->isVisible()) {
            picker->hide();
            return;
        }
        const QPoint under = beside->mapTo(this, QPoint(0, beside->height() + platform::Twips::toPixelsY(15)));
        picker->move(under);
        picker->show();
        picker->raise();
    };
    switch (index) {
    case 0: MonthView1->toggleUnder(Text2[2], platform::Clock::today()); break;
    case 3: MonthView1->toggleUnder(Text2[5], platform::Clock::today()); break;
    case 1: toggle(Combo3, Text2[3]); break;
    case 2: toggle(Combo2, Text2[4]); break;
    case 4: toggle(Combo1, Text2[6]); break;
    default: break;
    }
}

void frmXZ文件草稿箱New::Label4_Click(DraftAction index) {
    switch (index) {
    case kNewDraft:
        if (mayReplaceContent(/*withRecipient=*/true))
            StartNewDraft();
        break;
    case kSaveDraft: SaveDraft(); break;
    case kSend: SendDocument(); break;
    case kPrint: PrintDocument(); break;
    case kExit: app::CloseWindow(this); break;
    default: break;
    }
}

void frmXZ文件草稿箱New::Label1_Click(DraftsLabel index) {
    const auto front = [](QWidget* panel) {
        panel->show();
        panel->raise();
    };
    switch (index) {
    case kShowRouting: Routing->ShowRoutingPanel(); break;
    case kShowSeals:
        LayOutRichText();
        front(Picture1);
        break;
    case kShowRecipient:
        // Just above the strip, right edges lined up with the label.
        Picture21->move(Picture11->x() + Label1[kShowRecipient]->geometry().right() + 1 - Picture21->width(),
                        Picture11->y() - Picture21->height());
        front(Picture21);
        break;
    default: break;
    }
}

void frmXZ文件草稿箱New::StartNewDraft() {
    mode_.clear();
    Routing->NewDraft();
    const QString selected = TreeView2->selectedKey();
    if (!selected.isEmpty())
        TreeView2_NodeClick(selected);
    TreeView2->setEnabled(true);
    Picture21->Clear();
    Label13[1]->setText(QStringLiteral("文号：保存时自动获得"));
    DocumentNumber.clear();
    UniqueID.reset();
    StoredState = {};
    Label1[kWindowTitle]->setText(QStringLiteral("新文件起草"));
    // The header typed stays the new draft's, unsaved.
    markReplacedSaved(/*withRecipient=*/true);
}

QString frmXZ文件草稿箱New::draftWork() const {
    // A step changed in its panel and not confirmed is work too: the save refuses it, saying so.
    const bool work = headerEdits_.any() || contentEdits_.any() || pathEdits_.any() || recipientEdits_.any() ||
                      !Routing->unconfirmedStep().isEmpty();
    return work && !DocumentSent ? QStringLiteral("文件草稿") : QString();
}

QString frmXZ文件草稿箱New::UnsavedWork() const {
    // A custom path named in the routing panel is the user's own, apart from the draft.
    QStringList work;
    for (const QString& piece : {draftWork(), Routing->unsavedPathName()})
        if (!piece.isEmpty())
            work << piece;
    return work.join(QStringLiteral("、"));
}

bool frmXZ文件草稿箱New::SaveUnsavedWork() {
    if (!draftWork().isEmpty() && !SaveDraft())
        return false;
    return Routing->unsavedPathName().isEmpty() || Routing->ConfirmPathName();
}

void frmXZ文件草稿箱New::markDraftSaved() {
    headerEdits_.markSaved();
    markReplacedSaved(/*withRecipient=*/true);
}

void frmXZ文件草稿箱New::markReplacedSaved(bool withRecipient) {
    contentEdits_.markSaved();
    pathEdits_.markSaved();
    if (withRecipient)
        recipientEdits_.markSaved();
}

bool frmXZ文件草稿箱New::mayReplaceContent(bool withRecipient) {
    // The header typed stays with the new draft; the rest goes, the path
    // too (the name's own path replaces it).
    const bool replaced = contentEdits_.any() || pathEdits_.any() || !Routing->unconfirmedStep().isEmpty() ||
                          (withRecipient && recipientEdits_.any());
    return app::MayLeaveWork(replaced && !DocumentSent ? QStringLiteral("文件草稿") : QString(),
                             [this] { return SaveDraft(); });
}

void frmXZ文件草稿箱New::PrintDocument() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    if (!platform::PrinterDialog::exec(printer, this))
        return;
    if (Template == TemplateKind::Html)
        WebBrowser1->printTo(printer);
    else
        Text3->printTo(printer);
}

void frmXZ文件草稿箱New::AddNewFileRow(const QString& path) {
    // An opener adds its files at every drafting; a reopened draft has them already.
    if (AlreadyAttached(path))
        return;
    AppendAttachmentRow(path);
    CountAttachments();
}

void frmXZ文件草稿箱New::Label19_Click(int index) {
    const QColor colour = QColor::fromRgb(PaletteColour(index));
    QPalette p = Label20->palette();
    p.setColor(QPalette::Window, colour);
    Label20->setPalette(p);
    Picture5->hide();
    Text3->setSelColor(colour);
}

void frmXZ文件草稿箱New::Label20_Click() {
    if (Picture5->isVisible()) {
        Picture5->hide();
        return;
    }
    Picture5->move(Picture6->x() + Label20->x(), Picture6->y() + Label20->geometry().bottom() + 2);
    Picture5->show();
    Picture5->raise();
}

void frmXZ文件草稿箱New::Label_MouseMove(QLabel* label, QPointer<QLabel>& hover) {
    Highlight(label);
    if (hover && hover != label)
        Unhighlight(hover);
    hover = label;
}

void frmXZ文件草稿箱New::ResetHover(QPointer<QLabel>& hover) {
    if (hover)
        Unhighlight(hover);
    hover.clear();
}

bool frmXZ文件草稿箱New::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize) {
        if (watched == Picture10)
            LayOutHeader();
        else if (watched == Picture6)
            LayOutRichText();
        else if (watched == Picture9)
            LayOutHtml();
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::Enter && type != QEvent::Leave)
        return false;
    // Only the link labels were given this filter among the labels; those of
    // Label1 include the routing panel's.
    if (auto* label = qobject_cast<QLabel*>(watched)) {
        const auto holds = [label](const auto& array) {
            return std::find(array.begin(), array.end(), label) != array.end();
        };
        QPointer<QLabel>& hover = holds(Label2) ? HoverLabel2 : holds(Label4) ? HoverLabel4 : HoverLabel1;
        // The pointer may leave a link for no panel of the window: a dialog
        // the link opened, another window.
        if (type == QEvent::Leave) {
            if (hover == label)
                ResetHover(hover);
            return false;
        }
        Label_MouseMove(label, hover);
        // The move stays with the link: its panel would undo the highlight.
        return type == QEvent::MouseMove;
    }
    if (type != QEvent::MouseMove)
        return false;
    if (watched == Picture10)
        ResetHover(HoverLabel2);
    else if (watched == Picture4[0] || watched == Picture4[1])
        ResetHover(HoverLabel4);
    else
        ResetHover(HoverLabel1);
    return false;
}

void frmXZ文件草稿箱New::closeEvent(QCloseEvent* event) {
    // Work not saved is asked about before anything is handed back.
    app::ChildWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    const QString number = DocumentNumber;
    if (!mode_.contains(QStringLiteral("异常处理")) || number.isEmpty() || !handBack_)
        return;
    app::DraftHandBack back;
    back.number = number;
    if (DocumentSent) {
        back.caption = QStringLiteral("文件起草完成，并已经上传。文件编号：") + number;
        back.tag = QStringLiteral("OK");
    } else {
        back.caption = QStringLiteral("文件起草完成。文件编号：") + number + QStringLiteral(" 请及时提交上级");
    }
    const app::DraftHandBackReceiver receiver = std::move(handBack_);
    handBack_ = nullptr;
    receiver(back);
}

}  // namespace documents
