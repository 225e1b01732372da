#pragma once
// frmXZ文件草稿箱New, 新建文件: drafting an administrative document from a
// document name's template, as rich text or as an HTML form page, with its
// header fields, seal, recipient, attachments and routing path.
//
// The window's part files:
//   drafts_window.cpp       the panels, built and wired
//   drafts_frame.cpp        loading, activation, header choices, action
//                           labels, hover links, palette, printing, closing
//   drafts_types.cpp        the type tree and the choice of a name
//   drafts_layout.cpp       the resize rules
//   drafts_tools.cpp        the rich-text tools and the HTML row insertion
//   drafts_attachments.cpp  the attachment list, its files and templates
//   drafts_save.cpp         saving a draft, with its page and pictures
//   drafts_send.cpp         sending
// Beside them: drafts_labels.h (the label arrays' roles), drafts_rules.h
// (value rules), draft_save_rules.h, draft_store.h and send_store.h (reads
// and writes), send_page.h and page_rows.h (the HTML page). The routing of
// the document and its recipient are panels of their own, in
// documents/routing (RoutingPanel, RecipientPanel).
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "app/child_window.h"
#include "app/department_tree.h"
#include "app/document_draft_link.h"
#include "app/unsaved_edits.h"
#include "documents/drafts/drafts_labels.h"
#include "documents/drafts/drafts_rules.h"
#include "documents/drafts/send_store.h"
#include "documents/routing/recipient_panel.h"
#include "documents/routing/routing_panels.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QComboBox;
class QScrollBar;
class QStatusBar;
class QToolButton;

namespace platform {
class ActionLabel;
class FlexGrid;
class KeyedTree;
class MonthDropDown;
class RichTextBox;
}  // namespace platform

namespace documents {

class HtmlView;

class frmXZ文件草稿箱New : public app::ChildWindow {
public:
    explicit frmXZ文件草稿箱New(QWidget* parent = nullptr);
    ~frmXZ文件草稿箱New() override;

    // The mode the opener sets (the old window's Tag): the opener asks anew
    // for the document it names, which the next activation shows.
    QString mode() const { return mode_; }
    void setMode(const QString& mode) {
        mode_ = mode;
        asked_ = true;
    }
    // Who hears the closing of a drafting for an opener.
    void setHandBack(app::DraftHandBackReceiver receiver) { handBack_ = std::move(receiver); }
    // A new local file in the attachment list, as the opener adds its media;
    // a file the list holds already (same name and bytes) is not added again.
    void AddNewFileRow(const QString& path);

    // False when the levels could not be read (the box is shown).
    bool 读取紧急程度设置();
    void 获取英文名();
    void StartNewDraft();
    void PrintDocument();

    QString UnsavedWork() const override;
    bool SaveUnsavedWork() override;

    // Takes the stored document `number` into the window; an unknown number
    // is said so and leaves the window a new draft.
    void 关联文件内容显示(const QString& number);

    bool LoadFileTypeTree();

    // Saving (drafts_save.cpp): checks, number, record, content, pictures,
    // attachments and routing rows in one transaction. No message confirms
    // it; false when the draft was not saved (a box or a No said why).
    bool SaveDraft();
    // The page's body with the number written in, written to HTMLTemplate
    // under the title and number and shown; the HTML.
    QString 获取网页内容(const QString& number);

    // Sending (drafts_send.cpp): the checks, the save, then the sent mark and
    // the delivery rows in one transaction; the window closes when it is sent.
    void SendDocument();
    // The seal keeper's review row into `rows`; false (and the box) when the
    // seal is not in use.
    bool 设置盖章环节(QList<DeliveryRow>& rows);
    // Marks the document sent with its final content and adds `rows`; false
    // after a failure was shown.
    bool 发送文件内容处理(const QList<DeliveryRow>& rows);
    // The sending placeholders of `page` filled from the window.
    bool 获取发送网页内容(QString& page);
    // The form fields of `page` frozen into text; the frozen page.
    QString 发送网页内容(QString& page);

    // Editing tools (drafts_tools.cpp).
    // Combo4 and the insertable rows from the page shown.
    void 插入行列表();
    QStringList InsertableRowTags;
    QStringList InsertableRowHtml;

    // Attachments (drafts_attachments.cpp).
    void 文件附件列表(qint64 documentId, bool namesOnly);
    void 批添加附件();
    void AddOneAttachment();
    void DeleteAttachment();
    void DeleteAllAttachments();
    QString 更新附件(const QString& name);
    bool 下载附件(qint64 key, QString& path, bool fromTemplate);
    void ListAttachmentTemplates();
    void SearchTempDirectory();
    // The drafts temp folder, Temp/草稿箱 of the work folder, with a trailing "/".
    static QString DraftsTempFolder();
    // The number of the document being forwarded, whose pictures a save in
    // the 转发文件 mode copies. A forwarding opener would set it before the
    // first save; no opener forwards, so nothing in the program sets it.
    QString ForwardedNumber;
    void 下载模板图片(qint64 templateId);

    // Members that live for one opening.
    QList<FileNameSetting> 文件名称设置;  // by the node's index in TreeView2
    QStringList 部门简称表;               // by the entry's index in Combo3
    QString DrafterEnglishName;
    bool DocumentSent = false;
    // The link of each label array under the pointer, shown in its hover look.
    QPointer<QLabel> HoverLabel1;
    QPointer<QLabel> HoverLabel2;
    QPointer<QLabel> HoverLabel4;

    // The document and its header choices (the old controls' Tags).
    enum class TemplateKind { Design, Html, DefaultRtf, StoredRtf };
    TemplateKind Template = TemplateKind::Design;
    QString DocumentNumber;          // Label13(1): empty while unnumbered
    std::optional<qint64> UniqueID;  // the stored record, once saved
    SentState StoredState;           // its sent state as last read or written
    QString NameCode;                // Label13(0): the chosen name's 文件编号
    QString DepartmentCode;          // Text2(3)
    QString PostCode;                // Text2(4)
    // The routing of the document (Picture3): its path, grid, panels and pickers.
    RoutingPanel* Routing = nullptr;
    // The recipient shown on the document (Picture21).
    RecipientPanel* Picture21 = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // As wide as the header's boxes and the tool row need: in a small main
    // window the area scrolls to them instead of cutting them off.
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildTopBar();
    void buildHeader();
    void buildSealPanel();
    void buildRichTextPanel();
    void buildHtmlPanel();
    void buildPalette();
    void buildPickers();
    void wire();

    bool CheckDraftFields(const QString& nodeKey, std::optional<QDate>& due);
    bool CheckHeadStep();
    bool AskSealQuestions(const FileNameSetting& setting);

    // Editing tools (drafts_tools.cpp).
    void Text3_SelChange();
    void Check3_Click(int index);
    void Option1_Click(int index);
    void Command9_Click();
    void Command13_Click();
    void StepMargin(QLineEdit* field, int index);
    void Command14_Click();
    void Command2_Click();
    // The tools leave a document shown read-only as it is.
    bool EditorLocked() const;
    // The width of "字" in the selection's font, in twips.
    int CharacterWidth(bool withStyles) const;

    bool LoadDepartments();
    bool LoadSeals();
    void ResetEditorFormatting();

    // Handlers.
    void Combo3_Click();
    void Combo2_Click();
    void Combo1_Click();
    void MonthView1_DateClick();
    void TreeView3_NodeClick(const QString& key);
    void TreeView2_NodeClick(const QString& key);
    void Label4_Click(DraftAction index);
    void Label2_Click(HeaderLabel index);
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void MarkAttachmentRow(int row);
    void AppendAttachmentRow(const QString& path);
    // Whether a row of the attachment list holds the file at `path`: the same
    // name and the same bytes, stored or in its file.
    bool AlreadyAttached(const QString& path);
    void ColourAttachmentRows();
    void CountAttachments();
    QString pageBody_;  // the page read at the start of a save
    void Label1_Click(DraftsLabel index);
    void Label19_Click(int index);
    void Label20_Click();
    void Picture8_Click(int index);
    void Option2_Click(int index);
    void Option4_Click(int index);
    void HScroll1_Change(int value);
    void HScroll2_Change(int value);
    static void Label_MouseMove(QLabel* label, QPointer<QLabel>& hover);
    static void ResetHover(QPointer<QLabel>& hover);

    // Layout (drafts_layout.cpp).
    void LayOutWindow();
    void LayOutHeader();
    void LayOutRichText();
    void LayOutHtml();

    // The node index of TreeView2 that a key has (1 based, in adding order).
    int NodeIndex(const QString& key) const;
    FileNameSetting SettingOf(const QString& key) const;

    // What the draft held when last filled or saved, by the parts 新建 and
    // another name keep (the header) or replace (the text, seal, approval
    // box and attachments; the path; for 新建 the recipient).
    app::UnsavedEdits headerEdits_;
    app::UnsavedEdits contentEdits_;
    app::UnsavedEdits pathEdits_;
    app::UnsavedEdits recipientEdits_;
    // The draft's own work, apart from the routing panel's custom path.
    QString draftWork() const;
    void markDraftSaved();
    void markReplacedSaved(bool withRecipient);
    // 新建 or another name over work they would replace: through the gate.
    bool mayReplaceContent(bool withRecipient);
    QString nameKey_;  // the name whose template the draft was begun from
    QString mode_;
    bool asked_ = false;  // the opener asked since the last activation
    bool activating_ = false;
    app::DraftHandBackReceiver handBack_;
    PageWidth richPage_ = PageWidth::Free;
    int browserWidth_ = kHtmlDesignWidth;

public:
    // Regions and panels.
    std::array<QFrame*, 2> Picture4{};
    QFrame* Picture10 = nullptr;
    QFrame* Picture11 = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* Picture6 = nullptr;
    QFrame* Picture7 = nullptr;
    QFrame* Picture9 = nullptr;
    QFrame* Picture20 = nullptr;
    QFrame* Picture5 = nullptr;
    QFrame* Shape2 = nullptr;

    DraftsLabels Label1;
    HeaderLabels Label2{"Label2"};
    DraftActions Label4{"Label4"};
    std::array<QLabel*, 3> Label13{};
    QLabel* Label24 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Picture12 = nullptr;  // the attachment row marker
    platform::ActionLabel* Label20 = nullptr;
    std::array<platform::ActionLabel*, kPaletteSize> Label19{};

    std::array<QLineEdit*, 7> Text2{};
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    std::array<QCheckBox*, 5> Check3{};
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check8 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    std::array<QRadioButton*, 3> Option2{};
    std::array<QRadioButton*, 2> Option4{};
    // Picture8(0) to Picture8(4); the routing panel holds 5 to 8, the
    // recipient panel 9.
    std::array<QToolButton*, 5> Picture8{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command15 = nullptr;
    QPushButton* Command2 = nullptr;
    QToolButton* Command9 = nullptr;
    std::array<QToolButton*, 2> Command11{};
    std::array<QToolButton*, 2> Command12{};
    QPushButton* Command14 = nullptr;
    std::array<QLineEdit*, 2> Text10{};
    QComboBox* Combo4 = nullptr;

    QListWidget* Combo1 = nullptr;
    QListWidget* Combo2 = nullptr;
    QListWidget* Combo3 = nullptr;
    platform::MonthDropDown* MonthView1 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;
    platform::KeyedTree* TreeView3 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    platform::RichTextBox* Text3 = nullptr;
    HtmlView* WebBrowser1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
};

}  // namespace documents
