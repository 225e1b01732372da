/*
 * Builds the controls of the reception window, lays them out and connects their signals to the
 * handlers that do the work. The constructor calls the build functions one after another, and each
 * stores its widgets in public members, which start as null. Code that reads those members
 * therefore has to run after the build step that sets them, which is why wire() comes after all of
 * them. At run time a click travels from a signal through a lambda in wire() to a handler, while
 * input that has no fitting signal passes through eventFilter(). The remaining methods place the
 * floating panels and give indexed access to the entry boxes.
 */
#include "repair/reception/reception_window.h"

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
#include "repair/date_time_picker.h"
#include "repair/order_list_frame.h"
#include "repair/worker_load.h"

namespace repair {

using app::named;
using app::NewButton;
using platform::Twips;

namespace {

// For fixed texts that no code changes later: the label gets no object name and no member points
// to it. The parent widget deletes it.
QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// The names and captions arrive as UTF-8 bytes in plain char literals, so they go through
// fromUtf8() to keep the Chinese text intact.
QCheckBox* statusBox(QWidget* parent, const char* name, const char* text) {
    return named<QCheckBox>(parent, QString::fromUtf8(name), QString::fromUtf8(text));
}

}  // namespace

// The order of the steps matters. The edit trackers take control pointers by value, so they follow
// buildEntryPanel(), and wire() follows every build step because it connects whatever the members
// hold at that moment.
frm报修接待::frm报修接待(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm报修接待"), QStringLiteral("报修接待"));
    buildTop();
    buildEntryPanel();
    savedEntry_ = app::UnsavedEdits({Combo10, Combo4, Combo5, Text7[1], Text7[2], Text7[3], Text7[6], Text7[8],
                                     Text7_10, Combo7, Combo1, Combo6, Combo2, Combo8, Check4, Check5, Check7});
    // Tracked apart from the other boxes, so that the date in Text7[9] and the period in Combo11
    // can be tested or marked as saved without touching savedEntry_.
    savedAppointment_ = app::UnsavedEdits({Text7[9], Combo11});
    buildPickerPanels();
    buildWorkerChoice();
    buildPicturePanels();
    buildWorkerLoad();
    // From here on the controls react to the user. The list below also reads Picture12->Text4, so
    // Picture12 must be set before this point.
    wire();
    // The list's conditions, the refresh and the search choose what is listed.
    NotWork({Combo9, Text6, DTPicker1[0], DTPicker1[1], Check1, Check2, Check3, Check8, Check9, Check10, Check11,
             Check12, Check14, Check15, Check16, Check13, Text2, Text1, Picture12->Text4});
}

// The controls built here are children of the window, and Qt deletes them with it. The raw
// pointers need no delete of their own.
frm报修接待::~frm报修接待() = default;

// Builds what is always in view: the filter rows, the button row with the legend, the order grid,
// the bottom bar and the status bar. The floating panels are not part of this layout.
void frm报修接待::buildTop() {
    // The layout ticks 未派工 and 未作废.
    const OrderListBar top = BuildOrderListBar(
        this, {.areaChoice = QStringLiteral("Combo9"),
               .areaTexts = QStringLiteral("Text6"),
               .defaultPeriod = {QStringLiteral("Option1"), QStringLiteral("未派工及已提交中心"),
                                 QStringLiteral("默认条件(三天内)")},
               .chosenPeriod = {QStringLiteral("Option2"), QStringLiteral("选择日期"), QStringLiteral("报修日期范围")},
               .states = {{&Check1, "Check1", "已派工"},
                          {&Check10, "Check10", "未派工", true},
                          {&Check2, "Check2", "已作废"},
                          {&Check11, "Check11", "未作废", true},
                          {&Check3, "Check3", "已销单"},
                          {&Check12, "Check12", "未销单"},
                          {&Check8, "Check8", "跟随单"},
                          {&Check9, "Check9", "中心派工"},
                          {&Check14, "Check14", "报修人取消"},
                          {&Check15, "Check15", "转注销"},
                          {&Check16, "Check16", "转计划"}}});
    // The state boxes were passed to the builder by the address of their members. The other
    // controls come back in the returned struct and are copied here, since top is gone when this
    // function ends.
    Combo9 = top.areaChoice;
    Text6 = top.areaTexts;
    Option1 = top.defaultPeriod;
    Option2 = top.chosenPeriod;
    DTPicker1 = top.dates;
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("刷新"));
    Command42 = NewButton(this, QStringLiteral("Command42"), QStringLiteral("新增报修"));
    Command5 = NewButton(this, QStringLiteral("Command5"), QStringLiteral("派工单提醒"));

    const struct {
        const char* text;
        QColor colour;
    } legend[] = {{"任务单作废", QColor(255, 128, 128)},
                  {"任务单已打印", QColor(192, 0, 192)},
                  {"联系单未处理", QColor(0, 0, 192)},
                  {"联系单已处理", QColor(0, 128, 0)}};
    // The bound 4 has to match the legend table as well as the Legend and Image1 arrays, because
    // one index runs through all three.
    for (int i = 0; i < 4; ++i) {
        Legend[i] = named<QLabel>(this, QStringLiteral("Legend(%1)").arg(i), QString::fromUtf8(legend[i].text));
        // Works on a copy of the label's own palette, so only the text colour changes and the
        // other colours stay as they were.
        QPalette palette = Legend[i]->palette();
        palette.setColor(QPalette::WindowText, legend[i].colour);
        Legend[i]->setPalette(palette);
        // Created without text or picture, so the dot shows nothing until something is set on it.
        Image1[i] = named<QLabel>(this, QStringLiteral("Image1(%1)").arg(i));
    }
    MSFlexGrid1 = named<platform::FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setToolTip(QStringLiteral("双击查看详细"));

    Frame1 = named<QFrame>(this, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Check13 = statusBox(Frame1, "Check13", "定时刷新");
    Text2 = named<QLineEdit>(Frame1, QStringLiteral("Text2"));
    // A twip is 1/1440 inch. At 96 dots per inch that is 15 twips to a pixel, so 600 twips give a
    // box about 40 pixels wide.
    Text2->setMaximumWidth(Twips::toPixelsX(600));
    Label11 = named<QLabel>(Frame1, QStringLiteral("Label11"));
    Label12 = named<QLabel>(Frame1, QStringLiteral("Label12"), QStringLiteral("秒后刷新"));
    // Hidden explicitly, so showing Frame1 does not bring the countdown labels up with it. While
    // hidden they take no room in the bar, and the controls after them move left.
    Label11->hide();
    Label12->hide();
    Text1 = named<QLineEdit>(Frame1, QStringLiteral("Text1"));
    Text1->setMaximumWidth(Twips::toPixelsX(1600));
    Command4 = NewButton(Frame1, QStringLiteral("Command4"), QStringLiteral("定位查找"));
    Command43 = NewButton(Frame1, QStringLiteral("Command43"), QStringLiteral("退出"));
    auto* bar = new QHBoxLayout(Frame1);
    bar->setContentsMargins(6, 3, 6, 3);
    bar->addWidget(Check13);
    bar->addWidget(caption(Frame1, QStringLiteral("每隔")));
    bar->addWidget(Text2);
    bar->addWidget(caption(Frame1, QStringLiteral("分钟")));
    bar->addWidget(Label11);
    bar->addWidget(Label12);
    bar->addSpacing(Twips::toPixelsX(600));
    bar->addWidget(caption(Frame1, QStringLiteral("任务单编号 ")));
    bar->addWidget(Text1);
    bar->addWidget(Command4);
    // The stretch takes up the spare width, which keeps 退出 at the right edge, away from the search
    // controls.
    bar->addStretch(1);
    bar->addWidget(Command43);

    StatusBar2 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostAndClock);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    Timer1 = named<QTimer>(this, QStringLiteral("Timer1"));

    // The filters, the state boxes, and the buttons with the legend each
    // take a row, so that the window fits a main window of no more than
    // 900 pixels' width.
    top.row->addStretch(1);
    top.stateRow->addStretch(1);
    // Created without a parent. The addLayout() call below hands it over to the window's layout,
    // which then owns it.
    auto* third = new QHBoxLayout;
    third->addWidget(Command2);
    third->addWidget(Command42);
    third->addWidget(Command5);
    third->addStretch(1);
    // dots[i] is the caption for Image1[i]. Reordering these texts means giving the pictures to
    // the labels in the same new order.
    const char* dots[] = {"未派单", "已派单", "已销单", "已提交上级派工"};
    for (int i = 0; i < 4; ++i) {
        third->addWidget(Image1[i]);
        third->addWidget(caption(this, QString::fromUtf8(dots[i])));
    }
    third->addSpacing(12);
    for (QLabel* l : Legend)
        third->addWidget(l);
    auto* layout = new QVBoxLayout(this);
    // No margin at the bottom, so the status bar sits on the window's lower edge.
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top.row);
    layout->addLayout(top.stateRow);
    layout->addLayout(third);
    // The grid is the one row with a stretch factor, so it takes the extra height when the window
    // grows.
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Frame1);
    layout->addWidget(StatusBar2);
}

// Lays the entry fields out in rows counted by r. A field is a caption with its control and covers
// two grid columns, so the fields 0, 1 and 2 given to AddField() stand in grid columns 0-1, 2-3
// and 4-5. Direct addWidget() and addLayout() calls use the raw grid columns instead.
void frm报修接待::buildEntryPanel() {
    Picture7 = app::FloatingPanel(this, QStringLiteral("Picture7"));
    auto* body = new QWidget(Picture7);
    auto* grid = new QGridLayout(body);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    for (int i = 0; i < 3; ++i)
        Label8[i] = named<QLabel>(body, QStringLiteral("Label8(%1)").arg(i));
    // This label is put in no layout. It has to stay hidden, or it would be drawn over the top
    // left corner of the panel body.
    Label8[1]->hide();
    Combo10 = named<QComboBox>(body, QStringLiteral("Combo10"));
    // Index 10 belongs to the multi-line box created next, so Text7[10] keeps its null pointer.
    // Code that walks the array or takes an index must treat 10 apart, as entryText() and
    // setEntryText() do.
    for (int i = 0; i < 13; ++i)
        if (i != 10)
            Text7[i] = named<QLineEdit>(body, QStringLiteral("Text7(%1)").arg(i));
    Text7_10 = named<QPlainTextEdit>(body, QStringLiteral("Text7(10)"));
    // Tab moves on to the next control, as in the single-line boxes, instead of writing a tab
    // character into the report text.
    Text7_10->setTabChangesFocus(true);
    Text7_10->setFixedHeight(Twips::toPixelsY(900));
    // Mouse events of a QPlainTextEdit go to its viewport, not to the box itself. A filter on the
    // box would miss the double click that eventFilter() looks for.
    Text7_10->viewport()->installEventFilter(this);
    // 联系电话 often holds a landline and a mobile number side by side.
    Text7[3]->setMinimumWidth(Text7[3]->fontMetrics().horizontalAdvance(QStringLiteral("0571-86000000 13800000000")) +
                              Twips::toPixelsX(240));
    // Only the printed order and the repair-item picker use these two.
    Text7[4]->hide();
    Text7[4]->setReadOnly(true);
    Text7[5]->hide();
    // An editable box also takes text that is not in its list, so code reading Combo6, Combo7 or
    // Combo8 cannot count on a matching entry.
    auto combo = [body](const char* name, bool editable) {
        auto* box = named<QComboBox>(body, QString::fromUtf8(name));
        box->setEditable(editable);
        return box;
    };
    Combo1 = combo("Combo1", false);
    Combo2 = combo("Combo2", false);
    Combo4 = combo("Combo4", false);
    Combo5 = combo("Combo5", false);
    Combo6 = combo("Combo6", true);
    Combo7 = combo("Combo7", true);
    Combo8 = combo("Combo8", true);
    Combo11 = combo("Combo11", false);
    Command23 = app::SmallButton(body, QStringLiteral("Command23"));
    Command25 = app::SmallButton(body, QStringLiteral("Command25"));
    Command24 = app::SmallButton(body, QStringLiteral("Command24"));
    // The button keeps its place in the grid and its connection in wire(), but a hidden button
    // cannot be clicked by the user.
    Command24->hide();
    Command27 = app::SmallButton(body, QStringLiteral("Command27"));
    Command28 = app::SmallButton(body, QStringLiteral("Command28"));
    Check4 = statusBox(body, "Check4", "保修期内");
    Check5 = statusBox(body, "Check5", "收取维修费用（有偿服务）");
    // Has the same caption as the filter Check9 above the list. This one belongs to the order
    // being entered and is tracked in savedEntry_.
    Check7 = statusBox(body, "Check7", "中心派工");

    int r = 0;
    app::AddField(grid, r, 0, QStringLiteral("区域"), Label8[0]);
    app::AddField(grid, r, 1, QStringLiteral("管理处"), Combo10);
    app::AddField(grid, r, 2, QStringLiteral("房屋性质"), Label8[2]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("任务单号"), Text7[0]);
    app::AddField(grid, r, 1, QStringLiteral("报修来源"), Combo4);
    app::AddField(grid, r, 2, QStringLiteral("报修方式"), Combo5);
    ++r;
    // The last argument is the width in fields: the address takes fields 0 and 1, which leaves
    // field 2 of this row for 维修等级.
    app::AddField(grid, r, 0, QStringLiteral("报修地址"), app::WithButton(body, Text7[1], Command23), 2);
    app::AddField(grid, r, 2, QStringLiteral("维修等级"), Combo6);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修人名"), Text7[2]);
    app::AddField(grid, r, 1, QStringLiteral("联系电话"), Text7[3]);
    app::AddField(grid, r, 2, QStringLiteral("接待人员"), Combo8);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修时间"), app::WithButton(body, Text7[8], Command27));
    app::AddField(grid, r, 1, QStringLiteral("预约维修时间"), app::WithButton(body, Text7[9], Command28));
    app::AddField(grid, r, 2, QStringLiteral("预约时段"), Combo11);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修部位类别"), Combo1);
    app::AddField(grid, r, 1, QStringLiteral("报修部位"), Combo7);
    app::AddField(grid, r, 2, QStringLiteral("报修类别"), Combo2);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("故障设备"), app::WithButton(body, Text7[6], Command25), 2);
    app::AddField(grid, r, 2, QStringLiteral("维保单位"), Text7[7]);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("报修内容"), Text7_10, 3);
    ++r;
    app::AddField(grid, r, 0, QStringLiteral("原任务单号"), Text7[11]);
    app::AddField(grid, r, 1, QStringLiteral("联系单编号"), Text7[12]);
    auto* ticks = new QHBoxLayout;
    for (QCheckBox* box : {Check4, Check5, Check7})
        ticks->addWidget(box);
    // Raw grid columns here: column 4 with a span of 2 is the place of the third field, next to
    // the two added above.
    grid->addLayout(ticks, r, 4, 1, 2);
    ++r;
    // The three hidden controls get a row of their own, so they disturb no visible field. While
    // hidden they take up no room.
    grid->addWidget(Text7[4], r, 0);
    grid->addWidget(Text7[5], r, 1);
    grid->addWidget(Command24, r, 2);

    // The dispatch strip.
    Picture10 = named<QFrame>(body, QStringLiteral("Picture10"));
    Picture10->setFrameShape(QFrame::StyledPanel);
    Combo13 = named<QComboBox>(Picture10, QStringLiteral("Combo13"));
    Combo13->setEditable(true);
    Combo13->setMinimumWidth(Twips::toPixelsX(1800));
    Text8 = named<QLineEdit>(Picture10, QStringLiteral("Text8"));
    // Typing is refused because a dispatch writes the workers held in workerChoice_. Typed names
    // would show here without being in that choice.
    Text8->setReadOnly(true);
    Command35 = app::SmallButton(Picture10, QStringLiteral("Command35"));
    Label9 = named<QLabel>(Picture10, QStringLiteral("Label9"), QStringLiteral("提示 : 维修人员由报修人指定"));
    Label9->hide();
    Command36 = NewButton(Picture10, QStringLiteral("Command36"), QStringLiteral("作废报修单"));
    Command37 = NewButton(Picture10, QStringLiteral("Command37"), QStringLiteral("管理处派工"));
    Command38 = NewButton(Picture10, QStringLiteral("Command38"), QStringLiteral("提交维修中心"));
    Command39 = NewButton(Picture10, QStringLiteral("Command39"), QStringLiteral("打印空白任务单"));
    Command40 = NewButton(Picture10, QStringLiteral("Command40"), QStringLiteral("打印任务单"));
    auto* strip = new QGridLayout(Picture10);
    strip->addWidget(caption(Picture10, QStringLiteral("派工者")), 0, 0);
    strip->addWidget(Combo13, 0, 1);
    strip->addWidget(caption(Picture10, QStringLiteral("指定维修员")), 0, 2);
    strip->addWidget(app::WithButton(Picture10, Text8, Command35), 0, 3);
    strip->addWidget(Label9, 0, 4, 1, 2);
    auto* stripButtons = new QHBoxLayout;
    for (QPushButton* b : {Command36, Command37, Command38, Command39, Command40})
        stripButtons->addWidget(b);
    // Spans all six columns of the strip, the last two of which are covered by Label9 in the row
    // above.
    strip->addLayout(stripButtons, 1, 0, 1, 6);
    ++r;
    grid->addWidget(Picture10, r, 0, 1, 6);

    Command29 = NewButton(body, QStringLiteral("Command29"), QStringLiteral("保存"));
    Command41 = NewButton(body, QStringLiteral("Command41"), QStringLiteral("新增报修"));
    // Has to come after Command41 is created, since it is given the button together with the two
    // captions for its two states.
    addMode_ = app::AddMode(Command41, QStringLiteral("新增报修"), QStringLiteral("取消新增"));
    Command11 = NewButton(body, QStringLiteral("Command11"), QStringLiteral("相关图片"));
    Command17 = NewButton(body, QStringLiteral("Command17"), QStringLiteral("回访结果"));
    Command14 = NewButton(body, QStringLiteral("Command14"), QStringLiteral("关闭"));
    Image4 = named<QLabel>(body, QStringLiteral("Image4"));
    Image4->setFixedSize(Twips::toPixelsX(1200), Twips::toPixelsY(600));
    // The picture is scaled to the fixed size of the label, so a large signature image cannot
    // stretch the button row.
    Image4->setScaledContents(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Image4);
    buttons->addStretch(1);
    for (QPushButton* b : {Command29, Command41, Command11, Command17, Command14})
        buttons->addWidget(b);
    ++r;
    grid->addLayout(buttons, r, 0, 1, 6);
    // Columns 1, 3 and 5 hold the controls. Extra width goes to them in equal shares, while the
    // caption columns stay as narrow as their texts.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);

    auto* panel = new QVBoxLayout(Picture7);
    panel->setContentsMargins(2, 2, 2, 2);
    QWidget* title = app::PanelTitleRow(Picture7, QStringLiteral("维修任务单"));
    // The close button in the title row. wire() connects it to the same handler as 关闭, so both
    // ways of closing run the same code.
    Image2[0] = app::AddTitleButton(title, QStringLiteral("Image2(0)"));
    panel->addWidget(title);
    panel->addWidget(body);
    Picture7->setMinimumWidth(Twips::toPixelsX(11000));
    // Called after the layout is filled, because the size is worked out from the contents. The
    // minimum width set just above still holds: 11000 twips are about 733 pixels at 96 dots per
    // inch.
    Picture7->adjustSize();
    new platform::DraggablePanel(Picture7);
}

void frm报修接待::buildPickerPanels() {
    // Makes the parts common to the four tree panels. The panel, tree and button are reference
    // parameters, so the members themselves are set. Only the title row is placed in the returned
    // layout; the caller adds the tree and the button, which lets the address panel put Combo3 in
    // between.
    auto treePanel = [this](QFrame*& panel, const char* name, const QString& title, platform::KeyedTree*& tree,
                            const char* treeName, QPushButton*& cancel, const char* cancelName) {
        panel = app::FloatingPanel(this, QString::fromUtf8(name));
        tree = named<platform::KeyedTree>(panel, QString::fromUtf8(treeName));
        cancel = NewButton(panel, QString::fromUtf8(cancelName), QStringLiteral("取消"));
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(2, 2, 2, 4);
        layout->addWidget(app::PanelTitleRow(panel, title));
        return layout;
    };
    QVBoxLayout* address = treePanel(Picture3, "Picture3", QStringLiteral("报修地址"), TreeView1, "TreeView1",
                                     Command15, "Command15");
    Combo3 = named<QComboBox>(Picture3, QStringLiteral("Combo3"));
    address->addWidget(Combo3);
    address->addWidget(TreeView1, 1);
    address->addWidget(Command15, 0, Qt::AlignRight);
    // 5200 twips are about 346 pixels at 96 dots per inch. A set size is used because a tree that
    // is still empty says little about the room it will need.
    Picture3->resize(Twips::toPixelsX(5200), Twips::toPixelsY(5200));

    QVBoxLayout* equipment = treePanel(Picture5, "Picture5", QStringLiteral("公共部位设备"), TreeView2, "TreeView2",
                                       Command20, "Command20");
    equipment->addWidget(TreeView2, 1);
    equipment->addWidget(Command20, 0, Qt::AlignRight);
    Picture5->resize(Twips::toPixelsX(5200), Twips::toPixelsY(5200));

    QVBoxLayout* own = treePanel(Picture6, "Picture6", QStringLiteral("套内设备"), TreeView3, "TreeView3", Command22,
                                 "Command22");
    own->addWidget(TreeView3, 1);
    own->addWidget(Command22, 0, Qt::AlignRight);
    Picture6->resize(Twips::toPixelsX(5200), Twips::toPixelsY(3600));

    QVBoxLayout* items = treePanel(Picture8, "Picture8", QStringLiteral("维修项目"), TreeView4, "TreeView4", Command30,
                                   "Command30");
    items->addWidget(TreeView4, 1);
    items->addWidget(Command30, 0, Qt::AlignRight);
    Picture8->resize(Twips::toPixelsX(5200), Twips::toPixelsY(5200));

    Picture9 = app::FloatingPanel(this, QStringLiteral("Picture9"));
    List2 = named<QListWidget>(Picture9, QStringLiteral("List2"));
    // In this mode each click switches one entry on or off without the Ctrl key, so several common
    // contents can be picked one after another.
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    Check6 = statusBox(Picture9, "Check6", "全选");
    Command33 = NewButton(Picture9, QStringLiteral("Command33"), QStringLiteral("确定"));
    Command34 = NewButton(Picture9, QStringLiteral("Command34"), QStringLiteral("关闭"));
    auto* contentButtons = new QHBoxLayout;
    contentButtons->addWidget(Check6);
    contentButtons->addStretch(1);
    contentButtons->addWidget(Command33);
    contentButtons->addWidget(Command34);
    auto* contents = new QVBoxLayout(Picture9);
    contents->setContentsMargins(2, 2, 2, 4);
    contents->addWidget(app::PanelTitleRow(Picture9, QStringLiteral("常用报修内容")));
    contents->addWidget(List2, 1);
    contents->addLayout(contentButtons);
    Picture9->resize(Twips::toPixelsX(4800), Twips::toPixelsY(3600));
}

// Needs every control to exist already. Most connections pass through a lambda that drops the
// signal's arguments and calls a handler without parameters.
void frm报修接待::wire() {
    // activated is sent only when the user picks an entry, even the same one again. Filling a box
    // or setting its index in code does not run these handlers, so code that needs their effect
    // has to call them itself.
    connect(Combo9, &QComboBox::activated, this, [this] { Combo9_Click(); });
    connect(Combo10, &QComboBox::activated, this, [this] { Combo10_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command42, &QPushButton::clicked, this, [this] { Command42_Click(); });
    connect(Command43, &QPushButton::clicked, this, [this] { Command43_Click(); });
    // clicked, unlike toggled, is not sent by setChecked(), so ticking the box in code does not
    // run the handler.
    connect(Check13, &QCheckBox::clicked, this, [this] { Check13_Click(); });
    // textChanged is also sent when code calls setText() with a different text, so Text2_Change()
    // must cope with changes the user did not type.
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    Text2->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(MSFlexGrid1, &platform::FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });

    connect(Command41, &QPushButton::clicked, this, [this] { Command41_Click(); });
    connect(Command29, &QPushButton::clicked, this, [this] { Command29_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Image2[0], &QToolButton::clicked, this, [this] { Command14_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(Combo7, &QComboBox::activated, this, [this] { Combo7_Click(); });
    connect(Command23, &QToolButton::clicked, this, [this] { Command23_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this, [this](const QString& k) { TreeView1_NodeClick(k); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(Command25, &QToolButton::clicked, this, [this] { Command25_Click(); });
    connect(TreeView2, &platform::KeyedTree::nodeClicked, this, [this](const QString& k) { TreeView2_NodeClick(k); });
    // Cancelling here only hides the panel, so the connection goes straight to hide(). Of the four
    // tree panels, only the address panel has a handler for its cancel button.
    connect(Command20, &QPushButton::clicked, Picture5, &QWidget::hide);
    connect(TreeView3, &platform::KeyedTree::nodeClicked, this, [this](const QString& k) { TreeView3_NodeClick(k); });
    connect(Command22, &QPushButton::clicked, Picture6, &QWidget::hide);
    connect(Command24, &QToolButton::clicked, this, [this] { Command24_Click(); });
    connect(TreeView4, &platform::KeyedTree::nodeClicked, this, [this](const QString& k) { TreeView4_NodeClick(k); });
    connect(Command30, &QPushButton::clicked, Picture8, &QWidget::hide);
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(Command33, &QPushButton::clicked, this, [this] { Command33_Click(); });
    // 关闭 of the contents panel hides it, as a second double-click would.
    connect(Command34, &QPushButton::clicked, Picture9, &QWidget::hide);

    connect(Command35, &QToolButton::clicked, this, [this] { Command35_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, Picture11, &QWidget::hide);
    connect(Command37, &QPushButton::clicked, this, [this] { Command37_Click(); });
    connect(Command38, &QPushButton::clicked, this, [this] { Command38_Click(); });
    connect(Command36, &QPushButton::clicked, this, [this] { Command36_Click(); });

    connect(Command27, &QToolButton::clicked, this, [this] { Command27_Click(); });
    connect(Command28, &QToolButton::clicked, this, [this] { Command28_Click(); });
    // One popup serves both time buttons, so its result arrives at a single handler, whichever of
    // Command27 and Command28 was pressed.
    connect(Picture4, &DateTimePickerPopup::written, this, [this](const QString& text) { Picture4_Written(text); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    // A QLabel has no clicked signal, so clicks on the signature are picked out of its events in
    // eventFilter().
    Image4->installEventFilter(this);
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command40, &QPushButton::clicked, this, [this] { Command40_Click(); });
    connect(Command39, &QPushButton::clicked, this, [this] { Command39_Click(); });

    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Picture12, &WorkerLoadPanel::workerChosen, this,
            [this](const QString& workers, const QString& names) { OpenWorkerOrders(workers, names); });
    connect(Picture13, &WorkerOrdersPanel::redispatchAsked, this,
            [this](const QString& number) { OpenForRedispatch(number); });
}

// Receives the events of Text2, the viewport of the report text and Image4. Returning true stops
// an event before its control sees it; what no test claims goes on to the base class.
bool frm报修接待::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text2 && MinutesKeyRefused(event))
        return true;
    // Called for each event that gets this far, whatever object it came from, so the function has
    // to check watched itself.
    if (signatureClicked(watched, event))
        return true;
    if (watched == Text7_10->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Text7_DblClick(10);
        // Ends the event here, so the text box does not also carry out its own double-click action
        // of selecting a word.
        return true;
    }
    return app::ChildWindow::eventFilter(watched, event);
}

void frm报修接待::Form_Activate() {
    // The window always fills the main window.
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->showMaximized();
}

// Runs after the base class has handled the new size. With a window 900 wide and a panel 733 wide,
// x may be at most 167, so a panel at 400 moves to 167. If the panel is wider than the window, the
// inner std::max makes the limit 0, since std::clamp needs an upper bound not below the lower one.
// Hidden panels and null pointers are skipped.
void frm报修接待::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    // A floating panel stays inside the window.
    for (QFrame* panel : {Picture7, Picture3, Picture5, Picture6, Picture8, Picture9, Picture15})
        if (panel && panel->isVisible())
            panel->move(std::clamp(panel->x(), 0, std::max(0, width() - panel->width())),
                        std::clamp(panel->y(), 0, std::max(0, height() - panel->height())));
}

// Sizes the panel to its contents first, because the position depends on the final size. In a
// window 1000 wide, a panel 734 wide lands at x = 133. A panel larger than the window starts at 0,
// which keeps its title row in view. A size given earlier with resize() is replaced.
void frm报修接待::centrePanel(QFrame* panel) {
    panel->adjustSize();
    panel->move(std::max(0, (width() - panel->width()) / 2), std::max(0, (height() - panel->height()) / 2));
    panel->show();
    // The floating panels overlap other widgets of the window, so the panel is brought to the
    // front of the stacking order.
    panel->raise();
}

// Takes an index from 0 to 12. The test for 10 has to come before the array access, because
// Text7[10] is null.
QString frm报修接待::entryText(int index) const {
    if (index == 10)
        return Text7_10->toPlainText();
    return Text7[index]->text();
}

// The writing counterpart of entryText(), with the same index range. It replaces the whole text,
// and the change signals of the box fire as they do for typing.
void frm报修接待::setEntryText(int index, const QString& text) {
    if (index == 10)
        Text7_10->setPlainText(text);
    else
        Text7[index]->setText(text);
}

}  // namespace repair
