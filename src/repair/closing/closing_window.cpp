/*
 * Builds the window in which a repair order is closed and connects its controls to their handlers.
 * The constructor creates the list of open orders, the order frame, the closing panel and then the
 * floating panels, and wires the signals once the widgets exist. Later builders use the boxes of
 * earlier ones: the labour and material panels are given fee boxes of the order frame and the
 * closing panel. Handlers find most controls by their place in arrays such as Text1 or Option7, so
 * those positions are fixed, while the place on the screen is free.
 */
#include "repair/closing/closing_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "platform/draggable_panel.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/month_drop_down.h"
#include "platform/twips.h"
#include "repair/closing/closing_attachments.h"
#include "repair/closing/closing_commit.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_material.h"
#include "repair/closing/closing_pickers.h"
#include "repair/closing/closing_pictures.h"
#include "repair/closing/closing_purchase.h"
#include "repair/date_time_picker.h"
#include "repair/order_list_frame.h"

namespace repair {

using app::named;
using app::NewButton;
using platform::Twips;

namespace {

QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// The layout of a floating panel under its title row; the body goes below.
// With `closeName` the row holds a close icon, kept in `close`.
QVBoxLayout* titledPanel(QFrame* panel, const QString& title, QToolButton** close = nullptr,
                         const QString& closeName = QString()) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 4);
    QWidget* row = app::PanelTitleRow(panel, title);
    // Without `close` the row gets no icon; the caller then has nothing to connect for it.
    if (close)
        *close = app::AddTitleButton(row, closeName);
    layout->addWidget(row);
    return layout;
}

// Buttons at the right end of a row.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    // The stretch comes first and takes the spare width, which pushes the buttons to the right.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

// Fills `options` in the order of the captions and names the buttons "Option4(0)", "Option4(1)"
// and so on. That order is what ChosenIndex returns, so a caption may not be moved without its
// constant. There must be no more captions than the array has places, as the index is not checked.
template <size_t N>
void radioRow(QWidget* parent, std::array<QRadioButton*, N>& options, const char* name,
              std::initializer_list<const char*> captions, QBoxLayout* into) {
    // Radio buttons with the same parent exclude each other by default. Option1 and Option5 share
    // the funding frame, so without a group for each row, choosing an invoice kind would clear the
    // funding source.
    auto* group = new QButtonGroup(parent);
    size_t i = 0;
    for (const char* text : captions) {
        options[i] = named<QRadioButton>(parent, QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(i),
                                         QString::fromUtf8(text));
        group->addButton(options[i]);
        into->addWidget(options[i]);
        ++i;
    }
}

}  // namespace

// The order of the builders matters: the last one needs the fee boxes made by the two before it,
// and wire() dereferences widgets from them all. The lists for the unsaved-edit checks come after
// that, since they hold pointers to the finished boxes.
frm报修销单::frm报修销单(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm报修销单"), QStringLiteral("报修销单"));
    buildTop();
    buildOrderFrame();
    buildClosingPanel();
    buildOtherPanels();
    wire();
    // The boxes whose typing counts as unsaved work in the closing panel. A new input in that
    // panel has to be added here as well, or changes to it go unnoticed when the user leaves.
    QList<QWidget*> panelBoxes{Check1, Check2, Check3, Check4, Combo1, Combo2};
    for (QLineEdit* box : Text2)
        panelBoxes << box;
    for (QRadioButton* option : Option4)
        panelBoxes << option;
    for (QRadioButton* option : Option1)
        panelBoxes << option;
    for (QRadioButton* option : Option5)
        panelBoxes << option;
    // The payment area's invoice book, number and payer are the panel's too.
    panelBoxes << payment_->Combo6 << payment_->Text10 << payment_->Text11;
    panelEdits_ = app::UnsavedEdits(panelBoxes);
    // The sheet's own list is separate, so it can be marked as saved by fillContactSheet without
    // touching the state of the closing panel. The boxes copied from the order are read-only and
    // left out.
    sheetEdits_ = app::UnsavedEdits({Text19[6], Text19[7], Text19[8], Text19[9], Combo8, Combo9, Combo10});
    // The list's period and the search choose what is listed.
    NotWork({Text16, Text17, DTPicker1[0], DTPicker1[1], Text22});
}

frm报修销单::~frm报修销单() = default;

void frm报修销单::buildTop() {
    // The strip with the period and area choice is made by a shared builder, which gives back the
    // widgets. The window keeps the pointers under its own names, so handlers reach them like the
    // controls made here.
    const OrderListBar top = BuildOrderListBar(
        this, {.title = QStringLiteral("未销单任务单"),
               .areaTexts = QStringLiteral("Text16"),
               .officeText = QStringLiteral("Text17"),
               .greyBoxes = true,
               .defaultPeriod = {QStringLiteral("Option2"), QStringLiteral("所有未销单"), QStringLiteral("默认条件")},
               .chosenPeriod = {QStringLiteral("Option3"), QStringLiteral("选择派工日期")}});
    Text16 = top.areaTexts;
    Text17 = top.officeText;
    Option2 = top.defaultPeriod;
    Option3 = top.chosenPeriod;
    DTPicker1 = top.dates;
    Text16->setText(QStringLiteral("区域"));
    Text17->setText(QStringLiteral("管理处"));
    Text22 = named<QLineEdit>(this, QStringLiteral("Text22"));
    Text22->setMaximumWidth(Twips::toPixelsX(1600));
    Command64 = NewButton(this, QStringLiteral("Command64"), QStringLiteral("定位查找"));
    Command34 = NewButton(this, QStringLiteral("Command34"), QStringLiteral("刷新"));
    Command52 = NewButton(this, QStringLiteral("Command52"), QStringLiteral("退出"));
    MSFlexGrid1 = named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    StatusBar2 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostCaptionAndClock,
                                         QStringLiteral("维修任务单销单"));
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));

    // Puts a caption above its box, so the search field lines up with the bottom-aligned buttons
    // beside it.
    auto stacked = [this](QWidget* upper, QWidget* lower) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(upper);
        column->addWidget(lower);
        return column;
    };
    QHBoxLayout* strip = top.row;
    strip->addSpacing(12);
    strip->addLayout(stacked(caption(this, QStringLiteral("任务单编号")), Text22));
    strip->addWidget(Command64, 0, Qt::AlignBottom);
    strip->addWidget(Command34, 0, Qt::AlignBottom);
    strip->addStretch(1);
    strip->addWidget(Command52, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(strip);
    // The stretch of 1 gives the list the height that the strip and the status bar leave over.
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(StatusBar2);
}

void frm报修销单::buildOrderFrame() {
    Frame1 = app::FloatingPanel(this, QStringLiteral("Frame1"));
    auto* panel = new QVBoxLayout(Frame1);
    panel->setContentsMargins(2, 2, 2, 4);
    Picture16 = named<QFrame>(Frame1, QStringLiteral("Picture16"));
    {
        // The title strip: dragging it moves the frame.
        QWidget* row = app::PanelTitleRow(Frame1, QStringLiteral("报修销单"));
        auto* strip = new QVBoxLayout(Picture16);
        strip->setContentsMargins(0, 0, 0, 0);
        // The title row was made as a child of Frame1; it moves into Picture16 so that the strip
        // given to the draggable panel below really contains the title and the close icon.
        row->setParent(Picture16);
        strip->addWidget(row);
        Image1[3] = app::AddTitleButton(row, QStringLiteral("Image1(3)"));
        new platform::DraggablePanel(Frame1, Picture16);
    }
    panel->addWidget(Picture16);

    auto* body = new QWidget(Frame1);
    auto* grid = new QGridLayout(body);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < 3; ++i)
        Label6[i] = named<QLabel>(body, QStringLiteral("Label6(%1)").arg(i));
    ClosingState = named<QLabel>(body, QStringLiteral("ClosingState"), QStringLiteral("尚未销单"));
    // The palette is copied, changed and set back, so the other colours of the label stay as they
    // are.
    QPalette red = ClosingState->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    ClosingState->setPalette(red);
    // The order's data are shown, not typed. 报修部位 and 报修类别, Text1[9] and Text1[13], get new values
    // through the code list behind Command62 and Command63 instead.
    for (int i = 0; i < 19; ++i) {
        Text1[size_t(i)] = named<QLineEdit>(body, QStringLiteral("Text1(%1)").arg(i));
        Text1[size_t(i)]->setReadOnly(true);
    }
    Command62 = app::SmallButton(body, QStringLiteral("Command62"));
    Command63 = app::SmallButton(body, QStringLiteral("Command63"));
    for (int i = 0; i < 3; ++i) {
        Text4[size_t(i)] = named<QLineEdit>(body, QStringLiteral("Text4(%1)").arg(i));
        Text4[size_t(i)]->setAlignment(Qt::AlignRight);
    }
    // A child of the window and not of the frame, because Qt clips a child to its parent and a
    // list dropped near the frame's lower edge would be cut off.
    List6 = named<platform::DropDownList>(this, QStringLiteral("List6"));
    List6->hide();
    codeList_.List6 = List6;

    // The index of a box says nothing about its place: Text1[6] stands in the second row, Text1[0]
    // in the third. closingFields and fillContactSheet read by index, so a box can be moved in
    // this grid without changing them, but not renumbered.
    int r = 0;
    app::AddField(grid, r, 0, QStringLiteral("区域"), Label6[0]);
    app::AddField(grid, r, 1, QStringLiteral("管理处"), Label6[1]);
    app::AddField(grid, r, 2, QStringLiteral("房屋性质"), Label6[2]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("任务单编号"), Text1[6]);
    app::AddField(grid, r, 1, QStringLiteral("报修来源"), Text1[10]);
    app::AddField(grid, r, 2, QStringLiteral("报修方式"), Text1[11]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修人"), Text1[1]);
    app::AddField(grid, r, 1, QStringLiteral("联系电话"), Text1[3]);
    app::AddField(grid, r, 2, QStringLiteral("报修时间"), Text1[0]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修地址"), Text1[2], 2);
    app::AddField(grid, r, 2, QStringLiteral("维修等级"), Text1[15]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修内容"), Text1[4], 3);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修部位"), app::WithButton(body, Text1[9], Command62));
    app::AddField(grid, r, 1, QStringLiteral("报修部位类别"), Text1[14]);
    app::AddField(grid, r, 2, QStringLiteral("报修类别"), app::WithButton(body, Text1[13], Command63));
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("预约时间"), Text1[5]);
    app::AddField(grid, r, 1, QStringLiteral("预约时段"), Text1[17]);
    app::AddField(grid, r, 2, QStringLiteral("接待人"), Text1[18]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("派工人"), Text1[8]);
    app::AddField(grid, r, 1, QStringLiteral("维修人"), Text1[7], 2);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("设备故障"), Text1[12], 2);
    app::AddField(grid, r, 2, QStringLiteral("维保单位"), Text1[16]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("人工费"), Text4[0]);
    app::AddField(grid, r, 1, QStringLiteral("材料费"), Text4[1]);
    app::AddField(grid, r, 2, QStringLiteral("维修费合计"), Text4[2]);
    // Captions lie in columns 0, 2 and 4 and boxes in 1, 3 and 5; only the boxes share the spare
    // width.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    panel->addWidget(body);

    Command70 = NewButton(Frame1, QStringLiteral("Command70"), QStringLiteral("维修图片"));
    Command47 = NewButton(Frame1, QStringLiteral("Command47"), QStringLiteral("维修附件"));
    Command22 = NewButton(Frame1, QStringLiteral("Command22"), QStringLiteral("材料请购"));
    Command14 = NewButton(Frame1, QStringLiteral("Command14"), QStringLiteral("人工费核算"));
    Command13 = NewButton(Frame1, QStringLiteral("Command13"), QStringLiteral("材料清单"));
    Command26 = NewButton(Frame1, QStringLiteral("Command26"), QStringLiteral("销单"));
    Command6 = NewButton(Frame1, QStringLiteral("Command6"), QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ClosingState);
    buttons->addStretch(1);
    for (QPushButton* b : {Command70, Command47, Command22, Command14, Command13, Command26, Command6})
        buttons->addWidget(b);
    panel->addLayout(buttons);
    // The minimum width is set before adjustSize so that the computed size already respects it.
    Frame1->setMinimumWidth(Twips::toPixelsX(11000));
    Frame1->adjustSize();
    new platform::DraggablePanel(Frame1);
}

void frm报修销单::buildClosingPanel() {
    Picture8 = app::FloatingPanel(this, QStringLiteral("Picture8"));
    QVBoxLayout* panel = titledPanel(Picture8, QStringLiteral("维修记录"));
    auto* body = new QWidget(Picture8);
    auto* grid = new QGridLayout(body);
    grid->setHorizontalSpacing(6);
    // Rows close enough that the whole record fits a window of a 1024×700 main window.
    grid->setVerticalSpacing(2);
    // Text2 does not stay together on the screen: 0 and 1 are the arrival and completion times, 5
    // is the unfinished reason, 8 goes to the payment area with the quota numbers, and 9 shows the
    // repairers.
    for (int i = 0; i < 10; ++i)
        Text2[size_t(i)] = named<QLineEdit>(body, QStringLiteral("Text2(%1)").arg(i));
    // Read-only because the names belong to codes held beside them. The picker sets both at once;
    // a name typed here would have no code, and the codes are what closingFields passes on.
    Text2[9]->setReadOnly(true);
    Command9 = app::SmallButton(body, QStringLiteral("Command9"));
    Command10 = app::SmallButton(body, QStringLiteral("Command10"));
    Command10->hide();
    Command58 = app::SmallButton(body, QStringLiteral("Command58"));
    Check1 = named<QCheckBox>(body, QStringLiteral("Check1"), QStringLiteral("确认已收费"));
    Check2 = named<QCheckBox>(body, QStringLiteral("Check2"), QStringLiteral("未完成   未完成原因"));
    Check3 = named<QCheckBox>(body, QStringLiteral("Check3"), QStringLiteral("本次维修属保修"));
    Check4 = named<QCheckBox>(body, QStringLiteral("Check4"), QStringLiteral("有报修人签字"));
    Combo1 = named<QComboBox>(body, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo2 = named<QComboBox>(body, QStringLiteral("Combo2"));
    for (int i = 0; i < 3; ++i) {
        Text9[size_t(i)] = named<QLineEdit>(body, QStringLiteral("Text9(%1)").arg(i));
        Text9[size_t(i)]->setAlignment(Qt::AlignRight);
    }

    int r = 0;
    app::AddField(grid, r, 0, QStringLiteral("到达时间"), app::WithButton(body, Text2[0], Command9));
    app::AddField(grid, r, 1, QStringLiteral("完成时间"), app::WithButton(body, Text2[1], Command10));
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("现象及故障原因"), Text2[2], 2);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("维修过程"), Text2[3], 2);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("材料消耗"), Text2[4], 2);
    ++r;
    // The check box is its own caption: it takes the caption column and the reason box the
    // remaining three.
    grid->addWidget(Check2, r, 0);
    grid->addWidget(Text2[5], r, 1, 1, 3);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("维修人"), app::WithButton(body, Text2[9], Command58));
    app::AddField(grid, r, 1, QStringLiteral("销单人"), Combo1);
    ++r;
    grid->addWidget(Check4, r, 0);
    app::AddField(grid, r, 1, QStringLiteral("签字人"), Text2[6]);
    ++r;
    auto* ratings = new QHBoxLayout;
    // The captions are data as well. closingFields passes the chosen one on as the rating, so a
    // new wording here changes what is handed to the save. The same holds for the funding captions
    // of Option1 below.
    radioRow(body, Option4, "Option4", {"很满意", "满意", "不满意", "很不满意"}, ratings);
    grid->addWidget(caption(body, QStringLiteral("评价")), r, 0, Qt::AlignRight);
    grid->addLayout(ratings, r, 1, 1, 3);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("意见和建议"), Text2[7], 2);
    ++r;

    // 经费来源选择 with 确认记账费用 and the invoice choices.
    auto* funding = named<QFrame>(body, QStringLiteral("Frame3"));
    funding->setFrameShape(QFrame::StyledPanel);
    auto* fundingGrid = new QGridLayout(funding);
    auto* sources = new QHBoxLayout;
    radioRow(funding, Option1, "Option1", {"有偿服务", "产权单位承担", "维修基金或小区创收", "物业公司承担"}, sources);
    fundingGrid->addWidget(caption(funding, QStringLiteral("经费来源选择")), 0, 0);
    fundingGrid->addLayout(sources, 0, 1, 1, 6);
    fundingGrid->addWidget(caption(funding, QStringLiteral("确认记账费用：")), 1, 0);
    const char* fees[] = {"人工费", "材料费", "维修费用"};
    // Caption and box of fee i go to columns 1 + 2i and 2 + 2i: 1 and 2, 3 and 4, 5 and 6.
    // Together with the leading caption in column 0 that makes seven columns, the width the rows
    // below span.
    for (int i = 0; i < 3; ++i) {
        Text9[size_t(i)]->setParent(funding);
        fundingGrid->addWidget(caption(funding, QString::fromUtf8(fees[i])), 1, 1 + i * 2);
        fundingGrid->addWidget(Text9[size_t(i)], 1, 2 + i * 2);
    }
    auto* invoices = new QHBoxLayout;
    radioRow(funding, Option5, "Option5", {"无需票据", "定额票据", "开具票据"}, invoices);
    // The two check boxes were made under the panel's body; they change parent here because they
    // sit in the funding frame's layout.
    Check1->setParent(funding);
    Check3->setParent(funding);
    invoices->addWidget(Check1);
    invoices->addWidget(Check3);
    fundingGrid->addLayout(invoices, 2, 0, 1, 7);
    // The quota numbers, the invoice book and number and the payer, with their rules.
    payment_ = new PaymentArea({Option1, Option5, Check1, Check3, Text9, Text2[8]}, funding);
    // The payment area takes over the boxes passed to it and adds Combo6, Text10 and Text11, which
    // the constructor and receivableInputs reach through payment_.
    fundingGrid->addWidget(payment_, 3, 0, 1, 7);
    grid->addWidget(funding, r, 0, 1, 4);
    ++r;
    // The repairers' drop-down sits with the picker button; the picker fills both.
    app::AddField(grid, r, 0, QStringLiteral("维修人员"), Combo2);
    for (int column : {1, 3})
        grid->setColumnStretch(column, 1);
    panel->addWidget(body);

    Command3 = NewButton(Picture8, QStringLiteral("Command3"), QStringLiteral("确定销单"));
    Command27 = NewButton(Picture8, QStringLiteral("Command27"), QStringLiteral("取消"));
    panel->addLayout(buttonRow({Command3, Command27}));

    // The completion choice floats inside the closing panel.
    Picture2 = app::FloatingPanel(Picture8, QStringLiteral("Picture2"));
    // Being a child of Picture8, the choice disappears together with it. Command65_Click therefore
    // looks at Picture8 before it shows the choice again.
    QVBoxLayout* choice = titledPanel(Picture2, QStringLiteral("销单处理"));
    choice->addWidget(caption(Picture2, QStringLiteral("请选择维修单完成方式")));
    auto* ways = new QVBoxLayout;
    // The first place must stay the completed repair: Command65_Click tests Option6[0] and treats
    // the other choice as a cancellation by the reporter.
    radioRow(Picture2, Option6, "Option6", {"顺利完成维修任务", "报修人取消维修"}, ways);
    choice->addLayout(ways);
    Label7 = named<QLabel>(Picture2, QStringLiteral("Label7"), QStringLiteral("取消原因"));
    Text24 = named<QLineEdit>(Picture2, QStringLiteral("Text24"));
    auto* reason = new QHBoxLayout;
    reason->addWidget(Label7);
    reason->addWidget(Text24, 1);
    choice->addLayout(reason);
    Command65 = NewButton(Picture2, QStringLiteral("Command65"), QStringLiteral("继续销单"));
    Command66 = NewButton(Picture2, QStringLiteral("Command66"), QStringLiteral("取消销单"));
    choice->addLayout(buttonRow({Command65, Command66}));

    // Sized after its contents are in place, as adjustSize works from the finished layout.
    Picture8->setMinimumWidth(Twips::toPixelsX(10000));
    Picture8->adjustSize();
    new platform::DraggablePanel(Picture8);
}

void frm报修销单::buildOtherPanels() {
    // The worker picker under the repairers' box.
    Picture1 = new WorkerPickerPanel(this);
    // The same widgets the picker has, not copies. The window only keeps shorter ways to them.
    List5 = Picture1->List5;
    Command60 = Picture1->Command60;
    Command61 = Picture1->Command61;

    Picture13 = new ClosingAttachmentsPanel(this);
    // The close icons of several panels share one array, each at a fixed place: 0 here, 1 the
    // contact sheet, 2 the route panel, 3 the order frame, 4 the pictures. wire() passes that
    // place to Image1_Click, so it has to stay the same.
    Image1[0] = Picture13->Image1_0;

    Picture14 = app::FloatingPanel(this, QStringLiteral("Picture14"));
    QVBoxLayout* sheet = titledPanel(Picture14, QStringLiteral("工作联系单"), &Image1[1], QStringLiteral("Image1(1)"));
    auto* sheetGrid = new QGridLayout;
    Text20 = named<QLineEdit>(Picture14, QStringLiteral("Text20"));
    Text20->setText(QStringLiteral("<保存时自动生成>"));
    Text20->setReadOnly(true);
    // Only the contact reason (7) and the coordination result (9) accept typing, and
    // fillContactSheet disables 9. The sheet's date, 6, is changed through the calendar, so it
    // keeps the yyyy-MM-dd form.
    for (int i = 0; i < int(Text19.size()); ++i) {
        Text19[size_t(i)] = named<QLineEdit>(Picture14, QStringLiteral("Text19(%1)").arg(i));
        Text19[size_t(i)]->setReadOnly(i != 7 && i != 9);
    }
    Combo10 = named<QComboBox>(Picture14, QStringLiteral("Combo10"));
    Combo8 = named<QComboBox>(Picture14, QStringLiteral("Combo8"));
    Combo9 = named<QComboBox>(Picture14, QStringLiteral("Combo9"));
    for (QComboBox* combo : {Combo10, Combo8, Combo9})
        combo->setEditable(true);
    Command54 = app::SmallButton(Picture14, QStringLiteral("Command54"));
    Command55 = app::SmallButton(Picture14, QStringLiteral("Command55"));
    app::AddField(sheetGrid, 0, 0, QStringLiteral("联系单编号"), Text20);
    app::AddField(sheetGrid, 0, 1, QStringLiteral("任务单编号"), Text19[0]);
    app::AddField(sheetGrid, 1, 0, QStringLiteral("报修人"), Text19[1]);
    app::AddField(sheetGrid, 1, 1, QStringLiteral("联系电话"), Text19[2]);
    app::AddField(sheetGrid, 2, 0, QStringLiteral("报修日期"), Text19[3]);
    app::AddField(sheetGrid, 2, 1, QStringLiteral("报修项目"), Text19[5]);
    app::AddField(sheetGrid, 3, 0, QStringLiteral("报修地址"), Text19[4], 2);
    app::AddField(sheetGrid, 4, 0, QStringLiteral("联系单日期"), app::WithButton(Picture14, Text19[6], Command54));
    app::AddField(sheetGrid, 4, 1, QStringLiteral("勘查人"), Combo10);
    app::AddField(sheetGrid, 5, 0, QStringLiteral("联系原因"), Text19[7], 2);
    app::AddField(sheetGrid, 6, 0, QStringLiteral("联系经办人"), Combo8);
    app::AddField(sheetGrid, 7, 0, QStringLiteral("协调经办人"), Combo9);
    app::AddField(sheetGrid, 7, 1, QStringLiteral("协调日期"), app::WithButton(Picture14, Text19[8], Command55));
    app::AddField(sheetGrid, 8, 0, QStringLiteral("协调结果"), Text19[9], 2);
    sheet->addLayout(sheetGrid);
    Command57 = NewButton(Picture14, QStringLiteral("Command57"), QStringLiteral("保存联系单/销单"));
    Command56 = NewButton(Picture14, QStringLiteral("Command56"), QStringLiteral("关闭"));
    sheet->addLayout(buttonRow({Command57, Command56}));
    Picture14->setMinimumWidth(Twips::toPixelsX(9000));
    Picture14->adjustSize();
    // The month view floats over the sheet and may reach beyond it.
    MonthView2 = named<platform::MonthDropDown>(this, QStringLiteral("MonthView2"));
    // Made as a child of the window for the same reason as List6: inside the sheet it would be
    // clipped at the sheet's edge.
    MonthView2->setGridVisible(true);

    Picture15 = app::FloatingPanel(this, QStringLiteral("Picture15"));
    QVBoxLayout* route = titledPanel(Picture15, QStringLiteral("未完成任务单销单确认"), &Image1[2],
                                     QStringLiteral("Image1(2)"));
    auto* routeGrid = new QGridLayout;
    // Shown for confirmation only. The reason in Text21[1] is the one closingInputs sends as the
    // route's reason and fillContactSheet copies into the sheet.
    for (int i = 0; i < 2; ++i) {
        Text21[size_t(i)] = named<QLineEdit>(Picture15, QStringLiteral("Text21(%1)").arg(i));
        Text21[size_t(i)]->setReadOnly(true);
    }
    app::AddField(routeGrid, 0, 0, QStringLiteral("任务单编号"), Text21[0]);
    app::AddField(routeGrid, 1, 0, QStringLiteral("未完成原因"), Text21[1]);
    route->addLayout(routeGrid);
    route->addWidget(caption(Picture15, QStringLiteral("操作选项")));
    auto* routes = new QHBoxLayout;
    // The order must match the route constants, since closingInputs passes the chosen position on
    // as the route.
    radioRow(Picture15, Option7, "Option7", {"生成跟随单", "生成工作联系单", "转计划", "转注销"}, routes);
    // With one route checked from the start, the group lets the user switch but not clear the
    // choice, so clicking cannot bring ChosenIndex(Option7) to -1.
    Option7[kRouteFollowUp]->setChecked(true);
    route->addLayout(routes);
    route->addStretch(1);
    Command53 = NewButton(Picture15, QStringLiteral("Command53"), QStringLiteral("确认销单"));
    Command59 = NewButton(Picture15, QStringLiteral("Command59"), QStringLiteral("取消"));
    route->addLayout(buttonRow({Command53, Command59}));
    // A set size, unlike the panels fitted with adjustSize; the stretch above the buttons takes up
    // the spare height.
    Picture15->resize(Twips::toPixelsX(6600), Twips::toPixelsY(3600));

    Picture17 = new ClosingPicturesPanel(this);
    Image1[4] = Picture17->Image1_4;

    for (QFrame* panel : {Picture14, Picture15})
        new platform::DraggablePanel(panel);
    // One panel under two names: Picture9 goes with the numbered frames, purchase_ is what the
    // code calls the panel's own methods through.
    Picture9 = purchase_ = new PurchasePanel(this);
    // The labour lines: a panel of its own that moves by itself.
    Picture3 = labour_ = new ClosingLabourPanel(this);
    // The panel gets the fee boxes of both the order frame (Text4) and the closing panel (Text9),
    // as does the material panel below. They have to exist by now, which is why this builder runs
    // last.
    labour_->setChargeBoxes(Text4, Text9);
    Picture5 = material_ = new ClosingMaterialPanel(this);
    material_->setChargeBoxes(Text4, Text9);

    // One popup serves arrival and completion; its target() says which of the two it was opened
    // for.
    Picture4 = new DateTimePickerPopup(this, PickerLayout::Closing);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->hide();
}

void frm报修销单::wire() {
    connect(Command34, &QPushButton::clicked, this, [this] { Command34_Click(); });
    connect(Command64, &QPushButton::clicked, this, [this] { Command64_Click(); });
    connect(Command52, &QPushButton::clicked, this, [this] { Command52_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command13, &QPushButton::clicked, material_, [this] { material_->showCentred(); });
    connect(Command14, &QPushButton::clicked, labour_, [this] { labour_->showCentred(); });
    connect(Command22, &QPushButton::clicked, purchase_, [this] { purchase_->showCentred(); });
    // A place left without an icon is skipped. `i` is captured by value, as the loop variable is
    // gone by the time of a click.
    for (int i = 0; i < int(Image1.size()); ++i)
        if (Image1[size_t(i)])
            connect(Image1[size_t(i)], &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
    // clicked is sent for an action of the user and not when code calls setChecked, so presetting
    // an option does not run the handler.
    for (int i = 0; i < int(Option6.size()); ++i)
        connect(Option6[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option6_Click(i); });
    connect(Command26, &QPushButton::clicked, this, [this] { Command26_Click(); });
    connect(Command65, &QPushButton::clicked, this, [this] { Command65_Click(); });
    connect(Command66, &QPushButton::clicked, this, [this] { Command66_Click(); });
    connect(Command53, &QPushButton::clicked, this, [this] { Command53_Click(); });
    connect(Command59, &QPushButton::clicked, this, [this] { Command59_Click(); });
    connect(Command57, &QPushButton::clicked, this, [this] { Command57_Click(); });
    connect(Command56, &QPushButton::clicked, this, [this] { Command56_Click(); });
    connect(Command54, &QToolButton::clicked, this, [this] { Command54_Click(); });
    connect(Command55, &QToolButton::clicked, this, [this] { Command55_Click(); });
    connect(MonthView2, &QCalendarWidget::clicked, this, [this](QDate day) { MonthView2_DateClick(day); });
    connect(Command27, &QPushButton::clicked, this, [this] { Command27_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    connect(Command47, &QPushButton::clicked, this, [this] { Command47_Click(); });
    connect(Command70, &QPushButton::clicked, this, [this] { Command70_Click(); });
    connect(Command9, &QToolButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QToolButton::clicked, this, [this] { Command10_Click(); });
    // Arrival goes to Text2[0], any other target to Text2[1], the completion time.
    connect(Picture4, &DateTimePickerPopup::written, this,
            [this](const QString& text) { Text2[Picture4->target() == PickerTarget::Arrival ? 0 : 1]->setText(text); });
    // After the picker's own 确定: a time taken moves the focus to its box.
    connect(Picture4->Command7, &QPushButton::clicked, this, [this] {
        // Depends on Qt calling slots in the order they were connected: the popup has by now
        // closed itself if it took the time. If it is still open, the focus stays in it for a
        // correction.
        if (!Picture4->isVisible())
            Text2[Picture4->target() == PickerTarget::Arrival ? 0 : 1]->setFocus();
    });
    connect(Command58, &QToolButton::clicked, this, [this] { Picture1->toggleUnder(Text2[9]); });
    connect(Picture1, &WorkerPickerPanel::chosen, this, [this](const ChosenWorkers& workers) {
        // The codes are stored before the box changes, so whatever reacts to the new text already
        // finds the matching codes.
        setChosenWorkers(workers.codes, workers.names);
        Text2[9]->setText(workers.names);
    });
    // Locations and categories drop from the same List6, with codeList_ as the shared state
    // between opening and taking an item. That is why the click on an item below passes both
    // boxes.
    connect(Command62, &QToolButton::clicked, this,
            [this] { DropCodeList(codeList_, CodeListKind::Locations, Text1[9]); });
    connect(Command63, &QToolButton::clicked, this,
            [this] { DropCodeList(codeList_, CodeListKind::Categories, Text1[13]); });
    connect(List6, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { TakeCodeListItem(codeList_, List6->row(item), Text1[9], Text1[13]); });
    Text1[6]->installEventFilter(this);
    // The month view belongs to the sheet: it goes when the sheet goes.
    Picture14->installEventFilter(this);
    for (QLineEdit* box : Text2)
        box->installEventFilter(this);
}

// Sees the events of the watched boxes before they do. True swallows an event; everything else is
// passed on to the base class at the end and reaches its box as usual.
bool frm报修销单::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1[6] && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt has separate codes for the main Enter key and the one on the number pad; both are
        // handed on as 13, the character code of a carriage return.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Text1_KeyPress(6, 13);
            return true;
        }
    }
    if (watched == Picture14 && event->type() == QEvent::Hide)
        MonthView2->hide();
    // Not swallowed: the box still has to take the focus itself after Text2_GotFocus has been told
    // its index.
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < int(Text2.size()); ++i)
            if (watched == Text2[size_t(i)])
                Text2_GotFocus(i);
    return app::ChildWindow::eventFilter(watched, event);
}

void frm报修销单::Form_Activate() {
    // The window always fills the main window.
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->showMaximized();
}

void frm报修销单::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so Form_Resize works with a window that has finished its own
    // resizing.
    app::ChildWindow::resizeEvent(event);
    Form_Resize();
}

// Uses the size hint and not the current size, so a panel whose contents have changed is shown at
// the size it now needs.
void frm报修销单::centrePanel(QFrame* panel) { app::ShowCentred(panel, panel->sizeHint()); }

// Codes and names are changed together, as they describe the same people: the codes go into the
// closing fields and the requisitions, both go into the receivable. Setting one alone would book
// different workers from those named.
void frm报修销单::setChosenWorkers(const QString& codes, const QString& names) {
    ChosenWorkerCodes_ = codes;
    ChosenWorkerNames_ = names;
}

}  // namespace repair
