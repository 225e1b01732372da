/*
 * Creates the controls of the dispatch window, lays them out and routes their signals to the
 * window's handlers. The constructor builds first and wires afterwards, because the connections
 * and the watched sets of controls take pointers that are null until the build steps have run. The
 * order list, its filters and the bottom bar sit in the window's own layout. The dispatch frame
 * and the worker list float outside it, so code here has to centre them and keep them in view. The
 * report fields are reached by number through a pair of accessors, which hide that field 4 is a
 * different kind of box.
 */
#include "repair/centre_dispatch/centre_window.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "repair/centre_dispatch/centre_list.h"
#include "repair/date_time_picker.h"
#include "repair/order_list_frame.h"
#include "repair/worker_load.h"

namespace repair {

using app::named;
using app::NewButton;
using platform::Twips;

namespace {

QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// Both texts arrive as plain char literals, so they are decoded as UTF-8 explicitly; another
// encoding would garble the Chinese labels.
QCheckBox* box(QWidget* parent, const char* name, const char* text) {
    return named<QCheckBox>(parent, QString::fromUtf8(name), QString::fromUtf8(text));
}

}  // namespace

frm报修派工::frm报修派工(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm报修派工"), QStringLiteral("维修中心派工"));
    buildTop();
    buildFrame();
    buildWorkerList();
    buildEquipmentPanels();
    buildPanels();
    // Needs all five build steps done: connect() with a null sender or receiver makes no
    // connection, and Qt reports that with no more than a run-time warning.
    wire();
    // The pointers are copied into the list at this moment, so this has to follow buildFrame();
    // before it, five nulls would be handed over.
    savedCorrections_ = app::UnsavedEdits({Combo1, Combo5, Combo6, Combo7, Combo8});
    // Typing over the dispatcher writes nothing: its chosen entry counts.
    savedDispatch_ = app::UnsavedEdits({Text1[8], Text1[9], Text1[18], Text1[5], Combo4});
    // Text1[9] is the visible side of the choice of workers, while a dispatch writes chosen_.
    // Reading chosen_ as well makes a change of workers count even if the text in the box stays
    // the same.
    savedDispatch_.watch([this] { return chosen_.workers; });
    savedDispatch_.watch([this] { return remembered_.dispatcher; });
    // The list's conditions, the refresh and the search choose what is listed.
    NotWork({Combo9, Text5, DTPicker1[0], DTPicker1[1], Check3, Check6, Check4, Check8, Check5, Check9, Text2, Check7,
             Text4, Picture1->Text4});
}

frm报修派工::~frm报修派工() = default;

// The shared bar builder hands back two rows that belong to no layout yet. They receive further
// widgets here and enter the window's layout at the end, above the list.
void frm报修派工::buildTop() {
    // The layout ticks 未派工 and 未作废.
    const OrderListBar top = BuildOrderListBar(
        this,
        {.areaChoice = QStringLiteral("Combo9"),
         .areaTexts = QStringLiteral("Text5"),
         .defaultPeriod = {QStringLiteral("Option1"), QStringLiteral("所有维修中心未派工"), QStringLiteral("默认条件")},
         .chosenPeriod = {QStringLiteral("Option2"), QStringLiteral("选择报修日期")},
         .states = {{&Check3, "Check3", "已派工"},
                    {&Check6, "Check6", "未派工", true},
                    {&Check4, "Check4", "已销单"},
                    {&Check8, "Check8", "未销单"},
                    {&Check5, "Check5", "已作废"},
                    {&Check9, "Check9", "未作废", true}}});
    // These controls come back in the returned struct, whereas the six state boxes are delivered
    // through the member addresses passed above. Both ways must be complete before the constructor
    // uses the members.
    Combo9 = top.areaChoice;
    Text5 = top.areaTexts;
    Option1 = top.defaultPeriod;
    Option2 = top.chosenPeriod;
    DTPicker1 = top.dates;
    Label6 = named<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("任务单已打印"));
    Label6->setStyleSheet(QStringLiteral("color: #c000c0;"));
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("刷新"));
    Command9 = NewButton(this, QStringLiteral("Command9"), QStringLiteral("派工单提醒"));
    MSFlexGrid1 = named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setToolTip(QStringLiteral("双击进行派工"));

    Picture7 = named<QFrame>(this, QStringLiteral("Picture7"));
    Picture7->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(Picture7);
    bar->setContentsMargins(6, 3, 6, 3);
    const char* legend[] = {"未派单", "已派单", "已销单"};
    // Image1[i] is the mark and legend[i] its meaning, so the two must keep the same order: 0 is
    // 未派单, 1 is 已派单, 2 is 已销单.
    for (int i = 0; i < 3; ++i) {
        Image1[i] = named<QLabel>(Picture7, QStringLiteral("Image1(%1)").arg(i));
        bar->addWidget(Image1[i]);
        bar->addWidget(caption(Picture7, QString::fromUtf8(legend[i])));
    }
    Text2 = named<QLineEdit>(Picture7, QStringLiteral("Text2"));
    // Sizes are given in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so 1600
    // comes to about 107 pixels.
    Text2->setMaximumWidth(Twips::toPixelsX(1600));
    Command4 = NewButton(Picture7, QStringLiteral("Command4"), QStringLiteral("定位查找"));
    Check7 = box(Picture7, "Check7", "定时刷新");
    Text4 = named<QLineEdit>(Picture7, QStringLiteral("Text4"));
    Text4->setMaximumWidth(Twips::toPixelsX(600));
    Label7 = named<QLabel>(Picture7, QStringLiteral("Label7"));
    Label8 = named<QLabel>(Picture7, QStringLiteral("Label8"), QStringLiteral("秒后刷新"));
    // The countdown starts out of sight, and a hidden widget takes no room in the bar.
    Label7->hide();
    Label8->hide();
    Command1 = NewButton(Picture7, QStringLiteral("Command1"), QStringLiteral("退出"));
    bar->addSpacing(Twips::toPixelsX(400));
    bar->addWidget(caption(Picture7, QStringLiteral("任务单编号")));
    bar->addWidget(Text2);
    bar->addWidget(Command4);
    bar->addSpacing(Twips::toPixelsX(400));
    bar->addWidget(Check7);
    bar->addWidget(caption(Picture7, QStringLiteral("每隔")));
    bar->addWidget(Text4);
    bar->addWidget(caption(Picture7, QStringLiteral("分钟")));
    bar->addWidget(Label7);
    bar->addWidget(Label8);
    // The stretch takes up the spare width and so pushes 退出 to the right edge.
    bar->addStretch(1);
    bar->addWidget(Command1);

    StatusBar2 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostAndClock);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    // A new QTimer stands still and gets no interval here, so connecting its timeout in wire()
    // does not yet set a refresh going.
    Timer1 = named<QTimer>(this, QStringLiteral("Timer1"));

    // The filters take one row and the state boxes with the buttons another,
    // so that the window fits a main window of no more than 900 pixels' width.
    top.row->addStretch(1);
    QHBoxLayout* second = top.stateRow;
    second->addSpacing(12);
    second->addWidget(Label6);
    second->addSpacing(12);
    second->addWidget(Command2);
    second->addWidget(Command9);
    second->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top.row);
    layout->addLayout(second);
    // The factor 1 gives the list the spare height; the other rows keep the height they ask for.
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Picture7);
    layout->addWidget(StatusBar2);
}

// The grid holds three fields to a row, a field being a caption and its control. Field n takes
// columns 2n and 2n+1, so the controls begin in columns 1, 3 and 5. A closing 2 or 3 lets a
// control run on over the following fields: 报修地址 is field 0 with 2, so it also covers field 1, and
// the next free one is field 2.
void frm报修派工::buildFrame() {
    Frame1 = app::FloatingPanel(this, QStringLiteral("Frame1"));
    auto* body = new QWidget(Frame1);
    auto* grid = new QGridLayout(body);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    for (int i = 0; i < 3; ++i)
        Label5[i] = named<QLabel>(body, QStringLiteral("Label5(%1)").arg(i));
    // Index 4 is left out because that field is the multi-line box made below. Qt's default Tab
    // order follows the order of creation, not the place in the grid, so rearranging these steps
    // can change the path of the Tab key.
    for (int i = 0; i < 21; ++i)
        if (i != 4)
            Text1[i] = named<QLineEdit>(body, QStringLiteral("Text1(%1)").arg(i));
    Text1_4 = named<QPlainTextEdit>(body, QStringLiteral("Text1(4)"));
    // Without this, Tab would be typed into the text as a character and the keyboard could not
    // move on to the next field.
    Text1_4->setTabChangesFocus(true);
    Text1_4->setFixedHeight(Twips::toPixelsY(900));
    // Boxes the frame clears and locks but does not show.
    for (int i : {10, 11, 12, 13, 15})
        Text1[i]->hide();
    auto combo = [body](const char* name, bool editable) {
        auto* c = named<QComboBox>(body, QString::fromUtf8(name));
        c->setEditable(editable);
        return c;
    };
    Combo10 = combo("Combo10", false);
    Combo3 = combo("Combo3", false);
    Combo3->hide();
    Combo1 = combo("Combo1", false);
    Combo5 = combo("Combo5", false);
    // The editable boxes accept typed text, but the entry chosen from the list is what gets
    // remembered. Another editable box of this kind would also need its place in wire() and in
    // rememberedOf().
    Combo6 = combo("Combo6", true);
    Combo7 = combo("Combo7", true);
    Combo8 = combo("Combo8", true);
    Combo2 = combo("Combo2", true);
    Combo2->setMinimumWidth(Twips::toPixelsX(1800));
    Combo4 = combo("Combo4", false);
    Check1 = box(body, "Check1", "保修期内");
    Check2 = box(body, "Check2", "收取维修费用（有偿服务）");
    Command18 = app::SmallButton(body, QStringLiteral("Command18"));
    Command10 = app::SmallButton(body, QStringLiteral("Command10"));
    Command17 = app::SmallButton(body, QStringLiteral("Command17"));

    // Rows are numbered through r alone, so a new row goes in by adding its fields and one more
    // ++r; nothing below has to be renumbered.
    int r = 0;
    app::AddField(grid, r, 0, QStringLiteral("区域"), Label5[0]);
    app::AddField(grid, r, 1, QStringLiteral("管理处"), Label5[1]);
    app::AddField(grid, r, 2, QStringLiteral("房屋性质"), Label5[2]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("任务单编号"), Text1[6]);
    app::AddField(grid, r, 1, QStringLiteral("报修来源"), Combo1);
    app::AddField(grid, r, 2, QStringLiteral("报修方式"), Combo5);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修人"), Text1[1]);
    app::AddField(grid, r, 1, QStringLiteral("联系电话"), Text1[3]);
    app::AddField(grid, r, 2, QStringLiteral("管理处"), Combo10);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修地址"), Text1[2], 2);
    app::AddField(grid, r, 2, QStringLiteral("报修时间"), Text1[0]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修部位"), Combo6);
    app::AddField(grid, r, 1, QStringLiteral("报修类别"), Combo7);
    app::AddField(grid, r, 2, QStringLiteral("报修部位类别"), Text1[14]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("维修等级"), Combo8);
    app::AddField(grid, r, 1, QStringLiteral("故障设备"), Text1[7]);
    app::AddField(grid, r, 2, QStringLiteral("维保单位"), Text1[8]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修内容"), Text1_4, 3);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("接待人"), Text1[16]);
    app::AddField(grid, r, 1, QStringLiteral("提交中心日期"), Text1[17]);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(Check1);
    ticks->addWidget(Check2);
    // The two ticks share the place of the third field, columns 4 and 5, one row high.
    grid->addLayout(ticks, r, 4, 1, 2);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("中心派工人"), Combo2);
    app::AddField(grid, r, 1, QStringLiteral("维修人员"), app::WithButton(body, Text1[9], Command18), 2);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("派工日期"), app::WithButton(body, Text1[18], Command17));
    app::AddField(grid, r, 1, QStringLiteral("预约时间"), app::WithButton(body, Text1[5], Command10));
    app::AddField(grid, r, 2, QStringLiteral("预约时段"), Combo4);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("销单日期"), Text1[19]);
    app::AddField(grid, r, 1, QStringLiteral("作废日期"), Text1[20]);
    ++r;
    // The five hidden boxes share a single cell. They take no room while hidden, but would lie on
    // top of each other if they were shown.
    for (int i : {10, 11, 12, 13, 15})
        grid->addWidget(Text1[i], r, 0);
    grid->addWidget(Combo3, r, 1);

    Command12 = NewButton(body, QStringLiteral("Command12"), QStringLiteral("派工确定"));
    Command13 = NewButton(body, QStringLiteral("Command13"), QStringLiteral("作废报修单"));
    Command23 = NewButton(body, QStringLiteral("Command23"), QStringLiteral("保存修改"));
    Command5 = NewButton(body, QStringLiteral("Command5"), QStringLiteral("打印"));
    Command24 = NewButton(body, QStringLiteral("Command24"), QStringLiteral("维修图片"));
    Command28 = NewButton(body, QStringLiteral("Command28"), QStringLiteral("回访查看"));
    Command6 = NewButton(body, QStringLiteral("Command6"), QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command24, Command28})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {Command12, Command13, Command23, Command5, Command6})
        buttons->addWidget(b);
    ++r;
    grid->addLayout(buttons, r, 0, 1, 6);
    // Spare width goes to the columns of the controls, while the captions keep the width of their
    // text.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);

    auto* panel = new QVBoxLayout(Frame1);
    panel->setContentsMargins(2, 2, 2, 2);
    Picture8 = app::PanelTitleRow(Frame1, QStringLiteral("提交维修中心的维修任务单"));
    Picture8->setObjectName(QStringLiteral("Picture8"));
    Image2_0 = app::AddTitleButton(Picture8, QStringLiteral("Image2(0)"));
    panel->addWidget(Picture8);
    panel->addWidget(body);
    // At 15 twips to the pixel this is about 733 pixels, which stays below the 900 that buildTop()
    // allows for.
    Frame1->setMinimumWidth(Twips::toPixelsX(11000));
    // Comes after the minimum width and the finished layout, because the size is worked out from
    // both.
    Frame1->adjustSize();
    // Its face and its title strip drag it.
    new platform::DraggablePanel(Frame1);
    new platform::DraggablePanel(Frame1, Picture8);
}

void frm报修派工::buildWorkerList() {
    Picture11 = app::FloatingPanel(this, QStringLiteral("Picture11"));
    List3 = named<QListWidget>(Picture11, QStringLiteral("List3"));
    // In this mode a plain click toggles one row and leaves the others as they are, so several
    // workers can be marked without holding Ctrl.
    List3->setSelectionMode(QAbstractItemView::MultiSelection);
    Command30 = NewButton(Picture11, QStringLiteral("Command30"), QStringLiteral("确定"));
    Command29 = NewButton(Picture11, QStringLiteral("Command29"), QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command30);
    buttons->addWidget(Command29);
    auto* layout = new QVBoxLayout(Picture11);
    layout->setContentsMargins(2, 2, 2, 4);
    layout->addWidget(List3, 1);
    layout->addLayout(buttons);
    Picture11->resize(Twips::toPixelsX(3600), Twips::toPixelsY(3000));
}

// The kind of signal matters. activated and clicked answer a user's action, so filling a box from
// code runs no handler, while textChanged and toggled also fire on changes made by code.
void frm报修派工::wire() {
    connect(Combo9, &QComboBox::activated, this, [this] { Combo9_Click(); });
    connect(Combo10, &QComboBox::activated, this, [this] { Combo10_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Check7, &QCheckBox::clicked, this, [this] { Check7_Click(); });
    connect(Text4, &QLineEdit::textChanged, this, [this] { Text4_Change(); });
    // Sends the events of the minutes box through eventFilter() first, where a key can be refused
    // before the box sees it.
    Text4->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Because this is toggled and not clicked, the handler also runs when code puts the box into a
    // different state; setting the state it already has fires nothing.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });

    // The dispatch frame and its worker list.
    connect(MSFlexGrid1, &platform::FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(Command18, &QToolButton::clicked, this, [this] { Command18_Click(); });
    connect(Command30, &QPushButton::clicked, this, [this] { Command30_Click(); });
    connect(Command29, &QPushButton::clicked, this, [this] { Command29_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    // The button in the title strip uses the handler of 关闭, so both ways of closing take the same
    // steps.
    connect(Image2_0, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    // A choice from the list is remembered; typed text is not.
    for (QComboBox* box : {Combo2, Combo6, Combo7, Combo8})
        connect(box, &QComboBox::activated, this, [this, box] { *rememberedOf(box) = box->currentText(); });

    // Corrections and the equipment panels.
    connect(Command23, &QPushButton::clicked, this, [this] { Command23_Click(); });
    connect(TreeView2, &platform::KeyedTree::nodeClicked, this, [this](const QString& k) { TreeView2_NodeClick(k); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    // The panel itself is the receiver, so this cancel runs no method of the window and leaves the
    // window's own values as they were.
    connect(Command20, &QPushButton::clicked, Picture5, &QWidget::hide);
    connect(Command21, &QPushButton::clicked, this, [this] { Command21_Click(); });
    connect(Command22, &QPushButton::clicked, Picture6, &QWidget::hide);

    // The panels: worker load, worker's orders, pictures, visit, printing, time picker.
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Picture1, &WorkerLoadPanel::workerChosen, this,
            [this](const QString& workers, const QString& names) { OpenWorkerOrders(workers, names); });
    connect(Picture2, &WorkerOrdersPanel::redispatchAsked, this,
            [this](const QString& number) { OpenForRedispatch(number); });
    connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });
    connect(Command28, &QPushButton::clicked, this, [this] { Command28_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command10, &QToolButton::clicked, this, [this] { Command10_Click(); });
    connect(Command17, &QToolButton::clicked, this, [this] { Command17_Click(); });
    // The signal carries the text alone and does not say which box it is meant for.
    connect(Picture4, &DateTimePickerPopup::written, this, [this](const QString& text) { Picture4_Written(text); });
}

// Returning true swallows the event, so a refused key does not reach the minutes box. Everything
// else goes on to the base class, which may have filters of its own.
bool frm报修派工::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text4 && MinutesKeyRefused(event))
        return true;
    return app::ChildWindow::eventFilter(watched, event);
}

// Acts on the surrounding MDI frame, not on the window itself. With no parent, or a parent of
// another kind, it does nothing.
void frm报修派工::Form_Activate() {
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->showMaximized();
}

// In a window 800 wide, a panel 740 wide may stand at x from 0 to 60, so one at 200 moves to 60.
// If the panel is the larger, the inner max gives 0 and it is held at the left or top edge; a
// negative upper bound would make std::clamp undefined. The pointers are tested because they are
// null until the build steps have run.
void frm报修派工::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    // A floating panel stays inside the window.
    for (QWidget* panel : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Picture11)})
        if (panel && panel->isVisible())
            panel->move(std::clamp(panel->x(), 0, std::max(0, width() - panel->width())),
                        std::clamp(panel->y(), 0, std::max(0, height() - panel->height())));
}

// The size is settled first, since the position is worked out from it: 900 wide with a panel of
// 740 gives x = 80. A panel larger than the window starts at 0, so its title strip stays in reach.
// raise() puts it above panels already open.
void frm报修派工::centre(QWidget* panel) {
    panel->adjustSize();
    panel->move(std::max(0, (width() - panel->width()) / 2), std::max(0, (height() - panel->height()) / 2));
    panel->show();
    panel->raise();
}

// Takes an index from 0 to 20, which std::array does not check. Number 4 must branch off, because
// its slot in the array is a null pointer.
QString frm报修派工::Text1Text(int index) const {
    if (index == 4)
        return Text1_4->toPlainText();
    return Text1[size_t(index)]->text();
}

// The counterpart of Text1Text(), with the same range and the same branch for number 4.
// setPlainText() replaces the whole content and also clears the box's undo history.
void frm报修派工::setText1(int index, const QString& text) {
    if (index == 4)
        Text1_4->setPlainText(text);
    else
        Text1[size_t(index)]->setText(text);
}

}  // namespace repair
