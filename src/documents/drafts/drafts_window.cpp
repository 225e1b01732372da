/*
 * Builds the drafting window in code and ties its controls to their handlers. The constructor runs
 * build(), which creates the panels, then wire(), which connects the pointers build() filled, and
 * finally sets up the trackers that notice unsaved edits in the header, the content, the recipient
 * and the routing path. Many controls sit in arrays whose index also carries their meaning, so
 * captions, boxes, arrows and handlers agree through that number. Positions are written in twips
 * and converted to pixels. A click on a name in the tree first asks whether the present content
 * may be replaced, then refills the draft.
 */
#include "documents/drafts/drafts_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include "app/label_array.h"

#include "documents/html_view.h"
#include "documents/routing/recipient_panel.h"
#include "platform/action_label.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/month_drop_down.h"
#include "platform/popup_place.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace documents {

using namespace drafts_labels;

namespace {

using platform::Twips;

// The blue of the bars and the header; their captions are in the window
// background colour, which links return to when the pointer leaves them.
void Colour(QWidget* panel) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(0x3A, 0x6E, 0xA5));
    p.setColor(QPalette::WindowText, p.color(QPalette::Base));
    panel->setPalette(p);
    // A child widget shows its parent's background unless it fills its own, so without this the
    // blue set above would not be seen.
    panel->setAutoFillBackground(true);
}

QFrame* Panel(QWidget* parent, const QString& name) {
    auto* panel = app::named<QFrame>(parent, name);
    // Without tracking, Qt reports mouse moves only while a button is held, and the hover filter
    // installed in wire() would not learn that the pointer has moved onto the panel.
    panel->setMouseTracking(true);
    return panel;
}

// Makes a list that stays hidden until it is asked for. The width is a minimum, so the list may be
// made wider to match the box it serves.
QListWidget* ChoiceList(QWidget* parent, const char* name) {
    auto* list = app::named<platform::DropDownList>(parent, QString::fromLatin1(name));
    list->setMinimumWidth(Twips::toPixelsX(3255));
    list->hide();
    platform::KeepInsideHolder(list);
    return list;
}

}  // namespace

// The order matters: wire() and the edit trackers use widget pointers that exist only after
// build().
frmXZ文件草稿箱New::frmXZ文件草稿箱New(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frmXZ文件草稿箱New"), QStringLiteral("新建文件"));
    // At 96 dpi a pixel is 15 twips, so the window opens at 1008 by 730 pixels.
    resize(Twips::toPixelsX(15120), Twips::toPixelsY(10950));
    build();
    wire();
    // The recipient panel's array may have empty places, so null entries are skipped before the
    // tracker gets the list.
    QList<QWidget*> recipient;
    for (QLineEdit* box : Picture21->Text1)
        if (box)
            recipient << box;
    // Taken without a null check: buildHeader() must have filled every place of Text2.
    QList<QWidget*> header(Text2.begin(), Text2.end());
    header << Check8;
    headerEdits_ = app::UnsavedEdits(header);
    // Separate trackers let one part be marked as saved without the others, as when a new name
    // replaces the content but not the recipient.
    contentEdits_ = app::UnsavedEdits({Text3, Text11, Check5});
    // Watched values stand for state that no single box holds; here a row added to or removed from
    // the grid counts as an edit.
    contentEdits_.watch([this] { return QVariant(MSFlexGrid1->rows()); });
    // A page's form is typed into in the view; the save reads it back from there.
    contentEdits_.watch([this] {
        // For a rich-text draft this gives an empty value, so a page left in the hidden view does
        // not count as an edit.
        const std::optional<QString> form = Template == TemplateKind::Html ? WebBrowser1->formState() : std::nullopt;
        return form ? QVariant(*form) : QVariant();
    });
    recipientEdits_ = app::UnsavedEdits(recipient);
    // Each step becomes one string of its fields joined by a bar, and the list keeps the order of
    // the steps. Changing a field, adding a step or moving one therefore makes the value differ. A
    // field that should count as an edit has to be listed here.
    pathEdits_.watch([this] {
        QStringList steps;
        for (const 流转环节& s : Routing->流转路径.steps())
            steps << QStringList{s.顺序,
                                 s.部门,
                                 s.岗位,
                                 s.姓名,
                                 s.英文名,
                                 QString::number(s.是否主送),
                                 QString::number(s.部门主管审批),
                                 QString::number(s.显示收件人)}
                         .join(QLatin1Char('|'));
        return QVariant(steps);
    });
    // The editing tools act on the text's selection: they hold nothing of their own.
    NotWork({Text8, Text9, Text10[0], Text10[1], Check4, Combo4});
    for (QCheckBox* style : Check3)
        NotWork({style});
    // The routing panel's find boxes only look for a step.
    for (QLineEdit* find : Routing->Text7)
        NotWork({find});
}

frmXZ文件草稿箱New::~frmXZ文件草稿箱New() = default;

// LayOutWindow() comes last because it arranges the widgets made before it.
void frmXZ文件草稿箱New::build() {
    buildTopBar();
    buildHeader();
    buildRichTextPanel();
    buildHtmlPanel();
    Routing = new RoutingPanel(this);
    buildSealPanel();
    Picture21 = new RecipientPanel(this);
    buildPalette();
    buildPickers();
    StatusBar1 = app::named<QStatusBar>(this, QStringLiteral("StatusBar1"));
    LayOutWindow();
}

void frmXZ文件草稿箱New::buildTopBar() {
    Picture4[0] = Panel(this, QStringLiteral("Picture4(0)"));
    Colour(Picture4[0]);
    app::Caption(Label1, Picture4[0], kWindowTitle, QStringLiteral("新文件起草"), 120, 120, 1800);
    {
        QFont f = Label1[kWindowTitle]->font();
        f.setPointSize(12);
        f.setBold(true);
        Label1[kWindowTitle]->setFont(f);
    }
    Label13[0] = app::Caption(Picture4[0], QStringLiteral("Label13(0)"), QStringLiteral("文件编号："), 2100, 150, 2200);
    Label13[1] = app::Caption(Picture4[0], QStringLiteral("Label13(1)"), QStringLiteral("文号：保存时自动获得"), 4400,
                              150, 3200);
    Label24 = app::Caption(Picture4[0], QStringLiteral("Label24"), QStringLiteral("模板格式："), 7700, 150, 3000);
    // The position in this list is cast to DraftAction, so the captions must stay in the order of
    // that enum: a caption moved here would trigger another action.
    const QStringList actions = {QStringLiteral("新草稿"), QStringLiteral("保存草稿"), QStringLiteral("发送"),
                                 QStringLiteral("打印"), QStringLiteral("退出")};
    for (int i = 0; i < actions.size(); ++i)
        app::Link(Label4, Picture4[0], DraftAction(i), actions[i], 0, 150, 900);

    // Unlike the bar in Picture4[0], this panel keeps the normal window colours.
    Picture4[1] = Panel(this, QStringLiteral("Picture4(1)"));
    app::Caption(Label1, Picture4[1], kTypesTitle, QStringLiteral("选择文件类型"), 120, 120, 2000);
    TreeView2 = app::named<platform::KeyedTree>(Picture4[1], QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);

    Picture11 = Panel(this, QStringLiteral("Picture11"));
    Colour(Picture11);
    app::Link(Label1, Picture11, kShowRouting, QStringLiteral("文件流转路径"), 300, 120, 1400);
    app::Link(Label1, Picture11, kShowSeals, QStringLiteral("用印设置"), 1900, 120, 1000);
    app::Link(Label1, Picture11, kShowRecipient, QStringLiteral("收件人设置设置"), 3100, 120, 1700);
}

void frmXZ文件草稿箱New::buildHeader() {
    Picture10 = Panel(this, QStringLiteral("Picture10"));
    Colour(Picture10);
    // Left and top place the caption; the box starts 960 twips to its right and takes the width
    // given here.
    struct Field {
        HeaderLabel caption;  // the number of its box too
        const char* text;
        int left, top, width;
    };
    static const Field fields[] = {
        {kTitleCaption, "文件标题", 120, 120, 8000},      {kDrafterCaption, "拟 稿 人", 120, 510, 1800},
        {kDraftDateCaption, "拟稿日期", 3120, 510, 1800}, {kDueDateCaption, "到期日期", 6120, 510, 1800},
        {kDepartmentCaption, "所属部门", 120, 900, 2800}, {kPostCaption, "所属岗位", 4120, 900, 2400},
        {kUrgencyCaption, "紧急程度", 7720, 900, 1800},
    };
    // The due date, for example, gets its caption at 6120, 540 and its box at 7080, 510, 1800
    // wide. The extra 30 twips bring the caption's text down towards the middle of the box.
    for (const Field& f : fields) {
        app::Caption(Label2, Picture10, f.caption, QString::fromUtf8(f.text), f.left, f.top + 30, 900);
        // A reference to the array slot, so the assignment on the next line stores the new box in
        // Text2 itself.
        QLineEdit*& box = Text2[std::size_t(f.caption)];
        box = app::named<QLineEdit>(Picture10, app::ArrayItemName("Text2", f.caption));
        Twips::place(box, f.left + 960, f.top, f.width, 300);
    }
    // The drafter is the login and the department and post are the ones
    // picked: the draft stores the login's number and the picked codes, so
    // these boxes show what is filled and take no typing.
    for (HeaderLabel filled : {kDrafterCaption, kDepartmentCaption, kPostCaption})
        Text2[std::size_t(filled)]->setReadOnly(true);
    // Arrow i belongs to box i + 2: the draft date, department, post, due date and urgency.
    // Picture8_Click receives the arrow's number, not the box's.
    Picture8[0] = BoxArrow(Picture10, 0, Text2[2]);
    Picture8[1] = BoxArrow(Picture10, 1, Text2[3]);
    Picture8[2] = BoxArrow(Picture10, 2, Text2[4]);
    Picture8[3] = BoxArrow(Picture10, 3, Text2[5]);
    Picture8[4] = BoxArrow(Picture10, 4, Text2[6]);
    Check5 = app::named<QCheckBox>(Picture10, QStringLiteral("Check5"), QStringLiteral("审批文件"));
    Twips::place(Check5, 1080, 1300, 1300, 300);
    Check8 = app::named<QCheckBox>(Picture10, QStringLiteral("Check8"), QStringLiteral("允许审批（回复）人修改正文"));
    Twips::place(Check8, 2600, 1300, 3600, 300);
    app::Caption(Label1, Picture10, kChosenName, QStringLiteral("请选择文件类型"), 13320, 150, 2600);
    app::Caption(Label2, Picture10, kAttachmentsCaption, QStringLiteral("附件"), 120, 1700, 500);
    app::Caption(Label2, Picture10, kAttachmentCount, QStringLiteral("0件"), 650, 1700, 600);
    app::Link(Label2, Picture10, kAddAttachments, QStringLiteral("+  添加附件"), 1300, 1700, 1200);
    // The single add is kept but never shown.
    app::Link(Label2, Picture10, kAddOneAttachment, QStringLiteral("+ 添加附件"), 1300, 1700, 1200)->hide();
    // Starts disabled, as a new window has no attachments to delete.
    app::Link(Label2, Picture10, kDeleteAllAttachments, QStringLiteral("× 删除全部附件"), 2600, 1700, 1600)
        ->setEnabled(false);
    Shape2 = app::named<QFrame>(Picture10, QStringLiteral("Shape2"));
    Shape2->setFrameShape(QFrame::Box);
    Twips::place(Shape2, 120, 2000, 9000, 750);
    MSFlexGrid1 = app::named<platform::FlexGrid>(Picture10, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(7);
    // The grid starts without rows, and the send check and the edit tracker both go by its row
    // count.
    MSFlexGrid1->setRows(0);
    // Sits about 22 twips inside Shape2 on each side, so the frame stays visible around the grid:
    // it spans 142 to 9097 within 120 to 9120.
    Twips::place(MSFlexGrid1, 142, 2022, 8955, 705);
    Picture12 = app::named<QLabel>(Picture10, QStringLiteral("Picture12"), QStringLiteral("▶"));
    Picture12->setAlignment(Qt::AlignCenter);
    Twips::place(Picture12, 0, 0, 165, 285);
    Picture12->hide();
}

// Builds the tool row, the text box and the hidden paragraph panel. The numbers of the style boxes
// and alignment buttons are the ones Check3_Click, Option1_Click and Text3_SelChange work with.
void frmXZ文件草稿箱New::buildRichTextPanel() {
    Picture6 = Panel(this, QStringLiteral("Picture6"));
    // The tool row runs left to right, each control as wide as its text asks.
    int x = Twips::toPixelsX(540);
    const int y = Twips::toPixelsY(120);
    const int rowHeight = Twips::toPixelsY(300);
    // Places one control at x and moves x past it, so the order of the calls is the order on
    // screen. At 96 dpi the font name box takes 141 pixels and the next control starts 4 pixels
    // after it.
    const auto next = [&](QWidget* w, int minWidthTwips = 0, int gapTwips = 60) {
        // Boxes take their designed width; captions as much as their text needs.
        const int width = qobject_cast<QLineEdit*>(w) ? Twips::toPixelsX(minWidthTwips)
                                                      : qMax(w->sizeHint().width(), Twips::toPixelsX(minWidthTwips));
        w->setGeometry(x, y, width, rowHeight);
        x += width + Twips::toPixelsX(gapTwips);
    };
    next(app::named<QLabel>(Picture6, QStringLiteral("Label3(1)"), QStringLiteral("字体")));
    Text8 = app::named<QLineEdit>(Picture6, QStringLiteral("Text8"), QStringLiteral("宋体"));
    next(Text8, 2115);
    // The dialog button sits over the right end of the font name.
    Command9 = app::named<QToolButton>(Picture6, QStringLiteral("Command9"));
    Command9->setText(QStringLiteral("…"));
    // right() is the last pixel inside the box, hence the + 1. For a box from 100 with a width of
    // 140 it is 239; a button 17 wide then starts at 223 and also ends at 239.
    Command9->setGeometry(Text8->geometry().right() - Twips::toPixelsX(255) + 1, Text8->y() + 1, Twips::toPixelsX(255),
                          Text8->height() - 2);
    Command9->raise();
    Text9 = app::named<QLineEdit>(Picture6, QStringLiteral("Text9"), QStringLiteral("12"));
    next(Text9, 495, 120);
    // The order is fixed by the switch in Check3_Click: bold, italic, underline, superscript,
    // subscript.
    const QStringList styles = {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("上标"),
                                QStringLiteral("下标")};
    for (int i = 0; i < 5; ++i) {
        Check3[std::size_t(i)] = app::named<QCheckBox>(Picture6, app::ArrayItemName("Check3", i), styles[i]);
        next(Check3[std::size_t(i)]);
    }
    // Extra space to set off the next group of tools.
    x += Twips::toPixelsX(120);
    next(app::named<QLabel>(Picture6, QStringLiteral("Label3(2)"), QStringLiteral("颜色")));
    Label20 = app::named<platform::ActionLabel>(Picture6, QStringLiteral("Label20"), QString());
    Label20->setAutoFillBackground(true);
    Label20->setFrameShape(QFrame::Box);
    next(Label20, 450, 180);
    next(app::named<QLabel>(Picture6, QStringLiteral("Label3(3)"), QStringLiteral("对齐")));
    const QStringList alignTexts = {QStringLiteral("左"), QStringLiteral("右"), QStringLiteral("中")};
    // Created in index order but placed in another, so the creation and the call to next() are two
    // loops.
    for (int i = 0; i < 3; ++i)
        Option1[std::size_t(i)] = app::named<QRadioButton>(Picture6, app::ArrayItemName("Option1", i), alignTexts[i]);
    // Left, centre, right on screen; the index is the alignment value.
    for (int i : {0, 2, 1})
        next(Option1[std::size_t(i)]);
    x += Twips::toPixelsX(120);
    Command13 = app::NewButton(Picture6, QStringLiteral("Command13"), QStringLiteral("格式调整"));
    next(Command13, 1125);
    Text3 = app::named<platform::RichTextBox>(Picture6, QStringLiteral("Text3"));
    HScroll1 = app::named<QScrollBar>(Picture6, QStringLiteral("HScroll1"), Qt::Horizontal);
    HScroll1->hide();

    // A child of Picture6, so it disappears along with the rich-text editor when the HTML panel
    // takes over.
    Picture7 = Panel(Picture6, QStringLiteral("Picture7"));
    Picture7->setFrameShape(QFrame::Box);
    Picture7->setAutoFillBackground(true);
    Twips::place(Picture7, 5370, 540, 4785, 1725);
    app::Caption(Picture7, QStringLiteral("Label3(0)"), QStringLiteral("页面宽度"), 120, 120, 900);
    const QStringList pages = {QStringLiteral("不控制"), QStringLiteral("A4纵向"), QStringLiteral("A4横向")};
    for (int i = 0; i < 3; ++i) {
        Option2[std::size_t(i)] = app::named<QRadioButton>(Picture7, app::ArrayItemName("Option2", i), pages[i]);
        // The buttons start at 1080, 2280 and 3480; the last ends at 4630, inside the panel's
        // 4785.
        Twips::place(Option2[std::size_t(i)], 1080 + i * 1200, 90, 1150, 300);
    }
    // Qt makes radio buttons with the same parent exclude each other, so this group does not
    // disturb the alignment buttons in Picture6.
    Option2[0]->setChecked(true);
    // Margins in characters, each with its two steppers.
    const auto margin = [this](int index, const char* caption, int left, std::array<QToolButton*, 2>& steppers,
                               const char* stepperName) {
        // Label3(0) to Label3(3) are taken by other captions, so the margins use 4 and 5.
        app::Caption(Picture7, app::ArrayItemName("Label3", 4 + index), QString::fromUtf8(caption), left, 570,
                     index == 0 ? 780 : 300);
        const int boxLeft = left + (index == 0 ? 800 : 320);
        // The text must end in the two characters 字符: the steppers and the confirm button cut off
        // the last two characters and read the rest as the number.
        Text10[std::size_t(index)] = app::named<QLineEdit>(Picture7, app::ArrayItemName("Text10", index),
                                                           QStringLiteral("0字符"));
        Twips::place(Text10[std::size_t(index)], boxLeft, 540, 900, 300);
        // Stepper 0 points up and adds one character, stepper 1 takes one away, as StepMargin
        // expects.
        for (int i = 0; i < 2; ++i) {
            steppers[std::size_t(i)] = app::named<QToolButton>(Picture7, app::ArrayItemName(stepperName, i));
            steppers[std::size_t(i)]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
            // Two halves of 150 twips fill the box's height of 300. For the left margin the box
            // starts at 920 and its steppers at 1820; for the right margin they start at 2720 and
            // 3620.
            Twips::place(steppers[std::size_t(i)], boxLeft + 900, 540 + i * 150, 240, 150);
        }
    };
    margin(0, "边距 左", 120, Command11, "Command11");
    margin(1, "右", 2400, Command12, "Command12");
    // The caption's two characters match the hanging indent of -2 character widths that
    // Command14_Click sets when the box is ticked.
    Check4 = app::named<QCheckBox>(Picture7, QStringLiteral("Check4"), QStringLiteral("首行缩进（2字符）"));
    Twips::place(Check4, 120, 960, 2600, 300);
    Command14 = app::NewButton(Picture7, QStringLiteral("Command14"), QStringLiteral("确定"));
    Twips::place(Command14, 2580, 1290, 900, 360);
    Command15 = app::NewButton(Picture7, QStringLiteral("Command15"), QStringLiteral("取消"));
    Twips::place(Command15, 3600, 1290, 900, 360);
    Picture7->hide();
    platform::KeepInsideHolder(Picture7);
}

// Builds the page view with its side panel for inserting rows. The whole panel stays hidden until
// a name with an HTML template is chosen.
void frmXZ文件草稿箱New::buildHtmlPanel() {
    Picture9 = Panel(this, QStringLiteral("Picture9"));
    WebBrowser1 = app::named<HtmlView>(Picture9, QStringLiteral("WebBrowser1"));
    HScroll2 = app::named<QScrollBar>(Picture9, QStringLiteral("HScroll2"), Qt::Horizontal);
    HScroll2->hide();
    Picture20 = Panel(Picture9, QStringLiteral("Picture20"));
    Label13[2] = app::Caption(Picture20, QStringLiteral("Label13(2)"), QStringLiteral("可插入行的表"), 60, 120, 1245);
    Combo4 = app::named<QComboBox>(Picture20, QStringLiteral("Combo4"));
    Twips::place(Combo4, 60, 450, 1245, 300);
    Command2 = app::NewButton(Picture20, QStringLiteral("Command2"), QStringLiteral("插入一行"));
    Twips::place(Command2, 60, 840, 1245, 360);
    // There is nothing to insert until a row has been picked in Combo4; wire() enables the button
    // at the first pick.
    Command2->setEnabled(false);
    app::Caption(Picture20, QStringLiteral("Label13(3)"), QStringLiteral("模板显示按"), 60, 1400, 1245);
    Option4[0] = app::named<QRadioButton>(Picture20, QStringLiteral("Option4(0)"), QStringLiteral("A4纵向"));
    Twips::place(Option4[0], 60, 1720, 1245, 300);
    Option4[1] = app::named<QRadioButton>(Picture20, QStringLiteral("Option4(1)"), QStringLiteral("A4横向"));
    Twips::place(Option4[1], 60, 2040, 1245, 300);
    Option4[0]->setChecked(true);
    Picture9->hide();
}

void frmXZ文件草稿箱New::buildSealPanel() {
    Picture1 = Panel(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->resize(Twips::toPixelsX(4605), Twips::toPixelsY(4215));
    Label18 = app::Caption(Picture1, QStringLiteral("Label18"), QStringLiteral("印章名称"), 120, 150, 900);
    // This box decides how a notice is sent: SendDocument looks for the seal's keeper only when it
    // holds a name.
    Text11 = app::named<QLineEdit>(Picture1, QStringLiteral("Text11"));
    Twips::place(Text11, 1080, 120, 3400, 300);
    TreeView3 = app::named<platform::KeyedTree>(Picture1, QStringLiteral("TreeView3"));
    TreeView3->setHeaderHidden(true);
    Twips::place(TreeView3, 120, 540, 4365, 3050);
    Command19 = app::NewButton(Picture1, QStringLiteral("Command19"), QStringLiteral("确定"));
    Twips::place(Command19, 2100, 3700, 1000, 375);
    Command1 = app::NewButton(Picture1, QStringLiteral("Command1"), QStringLiteral("取消"));
    Twips::place(Command1, 3300, 3700, 1000, 375);
    // Hidden last, after its contents are in place; the panel floats over the window and is opened
    // when needed.
    Picture1->hide();
    platform::KeepInsideHolder(Picture1);
}

void frmXZ文件草稿箱New::buildPalette() {
    Picture5 = Panel(this, QStringLiteral("Picture5"));
    Picture5->setAutoFillBackground(true);
    Picture5->setFrameShape(QFrame::Box);
    Picture5->resize(Twips::toPixelsX(1455), Twips::toPixelsY(1845));
    // Indexes 0 to 29 are colour fields, and from 30 on the wide default field is meant. All
    // indexes from 30 on would share one place, so this layout has room for 31.
    for (int i = 0; i < kPaletteSize; ++i) {
        auto* swatch = app::named<platform::ActionLabel>(Picture5, app::ArrayItemName("Label19", i), QString());
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, QColor::fromRgb(PaletteColour(i)));
        p.setColor(QPalette::WindowText, Qt::white);
        swatch->setPalette(p);
        // Swatch 13, for example, is in column 2 and row 1, at 595, 300. The last column ends at
        // 1400, which is also the right edge of the wide field below.
        if (i < 30) {
            // Five columns of six, running down each column.
            Twips::place(swatch, 45 + (i / 6) * 275, 45 + (i % 6) * 255, 255, 235);
        } else {
            swatch->setText(QStringLiteral("默认"));
            swatch->setAlignment(Qt::AlignCenter);
            Twips::place(swatch, 45, 45 + 6 * 255, 1355, 230);
        }
        Label19[std::size_t(i)] = swatch;
    }
    Picture5->hide();
    platform::KeepInsideHolder(Picture5);
}

// These pickers are children of the window and not of the header, so the header's edges do not
// clip them when they open below a box.
void frmXZ文件草稿箱New::buildPickers() {
    Combo1 = ChoiceList(this, "Combo1");
    Combo2 = ChoiceList(this, "Combo2");
    Combo3 = ChoiceList(this, "Combo3");
    MonthView1 = app::named<platform::MonthDropDown>(this, QStringLiteral("MonthView1"));
    MonthView1->resize(Twips::toPixelsX(2775), Twips::toPixelsY(2910));
}

// Connects every control to its handler and then installs this window as event filter. It must run
// once only, since a second run would connect each handler twice.
void frmXZ文件草稿箱New::wire() {
    app::ConnectActions(Label4, {kNewDraft, kSaveDraft, kSend, kPrint, kExit}, this,
                        [this](DraftAction index) { Label4_Click(index); });
    // The same list serves the hover filter below, so a link added here gets both its click and
    // its hover.
    const std::initializer_list<DraftsLabel> links = {kShowRouting, kShowSeals, kShowRecipient};
    app::ConnectActions(Label1, links, this, [this](DraftsLabel index) { Label1_Click(index); });
    // The index is captured by value, because the loop variable is gone by the time a swatch is
    // clicked.
    for (int i = 0; i < kPaletteSize; ++i)
        connect(Label19[std::size_t(i)], &platform::ActionLabel::clicked, this, [this, i] { Label19_Click(i); });
    connect(Label20, &platform::ActionLabel::clicked, this, [this] { Label20_Click(); });
    for (int i : {0, 1, 2, 3, 4})
        connect(Picture8[std::size_t(i)], &QToolButton::clicked, this, [this, i] { Picture8_Click(i); });
    connect(Combo1, &QListWidget::itemClicked, this, [this] { Combo1_Click(); });
    connect(Combo2, &QListWidget::itemClicked, this, [this] { Combo2_Click(); });
    connect(Combo3, &QListWidget::itemClicked, this, [this] { Combo3_Click(); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this] { MonthView1_DateClick(); });
    connect(TreeView3, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView3_NodeClick(key); });
    // If the user declines, the return leaves the old name selected and the content as it was. On
    // the first choice nameKey_ is empty, so the clicked key stands in for it.
    connect(TreeView2, &platform::KeyedTree::nodeClicked, this, [this](const QString& key) {
        // Another name begins the draft anew from its template. A save
        // asked for first stores the draft under the name it was begun from.
        const QString begunFrom = nameKey_.isEmpty() ? key : nameKey_;
        TreeView2->selectNode(begunFrom);
        if (!mayReplaceContent(/*withRecipient=*/false))
            return;
        // Selected before the call because TreeView2_NodeClick reads the setting of the selected
        // node.
        TreeView2->selectNode(key);
        TreeView2_NodeClick(key);
    });
    connect(Command19, &QPushButton::clicked, Picture1, &QWidget::hide);
    connect(Command1, &QPushButton::clicked, Picture1, &QWidget::hide);
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    // Cancelling only hides the panel; Command13_Click reads the indents from the text again at
    // the next opening.
    connect(Command15, &QPushButton::clicked, Picture7, &QWidget::hide);
    for (int i = 0; i < 2; ++i) {
        connect(Command11[std::size_t(i)], &QToolButton::clicked, this, [this, i] { StepMargin(Text10[0], i); });
        connect(Command12[std::size_t(i)], &QToolButton::clicked, this, [this, i] { StepMargin(Text10[1], i); });
    }
    // Command13_Click allows the grey state only to show an indent of one character. The first
    // click ends it, so from then on the box is either ticked or clear.
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4->setTristate(false); });
    connect(Command9, &QToolButton::clicked, this, [this] { Command9_Click(); });
    // clicked comes only from the user, so the setChecked calls in Text3_SelChange do not set off
    // the handlers and restyle the text.
    for (int i = 0; i < 5; ++i)
        connect(Check3[std::size_t(i)], &QCheckBox::clicked, this, [this, i] { Check3_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(Option1[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    // Both signals are needed: the caret can move with nothing selected, and the toolbar must
    // follow that as well as a change of selection.
    connect(Text3, &QTextEdit::cursorPositionChanged, this, [this] { Text3_SelChange(); });
    connect(Text3, &QTextEdit::selectionChanged, this, [this] { Text3_SelChange(); });
    // activated is sent for the user's choice only, so refilling the list in code does not enable
    // the button. Command2_Click still checks the index, as a new list starts with none chosen.
    connect(Combo4, &QComboBox::activated, Command2, [this] { Command2->setEnabled(true); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(Option2[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(Option4[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Option4_Click(i); });
    // Includes the hidden single add, which stays connected like the visible links.
    const std::initializer_list<HeaderLabel> attachmentLinks = {kAddAttachments, kAddOneAttachment,
                                                                kDeleteAllAttachments};
    app::ConnectActions(Label2, attachmentLinks, this, [this](HeaderLabel index) { Label2_Click(index); });
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Change(v); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this](int v) { HScroll2_Change(v); });

    // Hover: the link labels and the panels that reset them.
    for (DraftsLabel i : links)
        Label1[i]->installEventFilter(this);
    for (HeaderLabel i : attachmentLinks)
        Label2[i]->installEventFilter(this);
    for (QLabel* label : Label4)
        label->installEventFilter(this);
    // These panels surround the links: an event on one of them tells the filter that the pointer
    // is no longer on a link. The casts give the differing panel types one common type for the
    // list.
    for (QWidget* panel :
         {static_cast<QWidget*>(Routing), static_cast<QWidget*>(Picture9), static_cast<QWidget*>(Picture11),
          static_cast<QWidget*>(Picture21), static_cast<QWidget*>(Picture10), static_cast<QWidget*>(Picture4[0]),
          static_cast<QWidget*>(Picture4[1])})
        panel->installEventFilter(this);
    // Picture10 and Picture9 are in both lists. Qt keeps a filter once per object, so they still
    // pass each event to this window a single time.
    for (QWidget* resized :
         {static_cast<QWidget*>(Picture10), static_cast<QWidget*>(Picture6), static_cast<QWidget*>(Picture9)})
        resized->installEventFilter(this);
}

}  // namespace documents
