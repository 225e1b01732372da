/*
 * Builds the project transactions window, connects its controls and loads its starting data. The
 * constructor runs the build functions first and wire() last, because the connections need
 * controls that already exist. Action labels live in Label1 under a role number, and a click on
 * one arrives at Label1_Click with that number. The panels for payments, notices, patrols,
 * inspections and other records are objects of their own: they read the open project through a
 * shared accessor, and several report back through callbacks set in wire() and wireSitePanels().
 * Form_Load then prepares the grids and fills the department tree, and Form_Activate maximises the
 * window.
 */
#include "projects/transactions/transactions_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <tuple>
#include <utility>

#include "app/document_draft_link.h"
#include "app/panel_look.h"
#include "app/shared_routines.h"
#include "app/window_registry.h"
#include "output/qr_code.h"
#include "platform/app_paths.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "projects/list_columns.h"
#include "projects/project_frame.h"
#include "projects/transactions/inspection_panel.h"
#include "projects/transactions/notice_panel.h"
#include "projects/transactions/other_records_panel.h"
#include "projects/transactions/patrol_panel.h"
#include "projects/transactions/payment_panel.h"
#include "projects/transactions/transactions_look.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;
using namespace transactions_labels;

namespace {

// In twips, like the other layout sizes in this window. At 96 dots per inch a pixel is 15 twips,
// so the column is about 127 pixels wide.
constexpr int kTabColumnWidth = 1900;

// These two colours fill both the tab labels and the markers behind them. A rim is visible only
// where a label and its marker differ in colour.
const QColor kTabChosen(0, 192, 192);
const QColor kTabOther(0, 128, 128);

// A widget that sizes its children to its own area, so that the panel
// brought to the front covers the others, which stay shown behind it. It
// needs what the panels it shows need, and tells its own holder when one of
// them needs more or less (a notice issued shows its receipt).
class PanelStack : public QWidget {
public:
    using QWidget::QWidget;

    // Takes `panel` among the stacked ones, hidden.
    void stack(QFrame* panel) {
        // The property is what stacked() looks for, so a frame added without this call is neither
        // sized nor measured. The panel must already be a child of this widget, since nothing here
        // reparents it.
        panel->setProperty("stacked", true);
        // An explicit hide makes isHidden() true, so the panel adds nothing to minimumSizeHint()
        // until someone shows it.
        panel->hide();
        panel->installEventFilter(this);
    }

    // Takes the largest width and the largest height separately over the panels that are not
    // hidden. With panels needing 400x300 and 350x500 the answer is 400x500. With none shown it is
    // 0x0.
    QSize minimumSizeHint() const override {
        QSize least(0, 0);
        // isHidden() is asked rather than isVisible(), because a panel counts as not visible while
        // its window is still closed, and its size would then be missed.
        for (const QFrame* w : stacked())
            if (!w->isHidden())
                least = least.expandedTo(w->minimumSizeHint());
        return least;
    }

protected:
    // This widget has no layout, so Qt sends it a LayoutRequest when a child is shown, hidden or
    // changes its size needs. updateGeometry() passes that on to the layout holding the stack.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QWidget::event(event);
    }
    // A stacked panel laid out anew may need another size.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event is only observed. The base class lets it through, so the panel still does its
        // own layout.
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QWidget::eventFilter(watched, event);
    }
    // Hidden panels are resized too, so a panel already has the right geometry when it is brought
    // forward.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        for (QFrame* w : stacked())
            w->setGeometry(rect());
    }

private:
    // Searches the direct children on each call and keeps no list, so a panel that is destroyed
    // drops out by itself. The property check keeps out other frames that may be children.
    QList<QFrame*> stacked() const {
        QList<QFrame*> panels;
        for (QObject* o : children())
            if (auto* w = qobject_cast<QFrame*>(o); w && w->property("stacked").toBool())
                panels << w;
        return panels;
    }
};

// Gives the frame of 确定 a solid border while the mouse is down on it.
class PressedBorder : public QObject {
public:
    // The label is the parent of this object and deletes it, so the caller need not keep the
    // pointer. The frame must live as long as the label, which holds when the label sits inside
    // it.
    PressedBorder(QWidget* label, QFrame* frame) : QObject(label), frame_(frame) { label->installEventFilter(this); }

protected:
    // Returns false for every event so that the label still receives the press and release it
    // needs to report a click.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            frame_->setFrameShape(QFrame::Box);
        else if (event->type() == QEvent::MouseButtonRelease)
            frame_->setFrameShape(QFrame::NoFrame);
        return false;
    }

private:
    QFrame* frame_;
};

}  // namespace

// Run this after the grid has its format, because the last column is found from the column count.
// That column gets width zero: it still holds data, but the user does not see it. Setting one row
// drops whatever was listed and leaves the heading.
void PrepareGrid(FlexGrid* grid) {
    for (int c = 0; c < grid->cols(); ++c)
        grid->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    grid->setColWidth(grid->cols() - 1, 0);
    grid->setRows(1);
}

// In a format string a bar separates columns, and the sign before a caption sets alignment: <
// left, ^ centre, > right. Blanks after a caption widen its column. A bar at the very end adds one
// more column without a caption, which PrepareGrid then hides.
FlexGrid* NewGrid(QWidget* parent, const QString& name, const QString& format) {
    auto* grid = named<FlexGrid>(parent, name);
    grid->setRows(1);
    grid->setFormatString(format, FlexGrid::PadBlanks::InFont);
    return grid;
}

// For captions that are never changed later: the label gets no name and no member, and its parent
// deletes it.
QLabel* Caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// The order matters. The font is set before the panels because buildListPanel derives its bold
// font from it, the top bar and list must exist before the column layout takes them, and the edit
// groups need the boxes made by buildWorkArea.
frm工程项目事务处理::frm工程项目事务处理(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm工程项目事务处理"), QStringLiteral("工程项目事务处理"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    buildTopBar();
    buildListPanel();
    Picture1[1] = app::NewPanel(this, QStringLiteral("Picture1(1)"));
    Picture1[1]->setFixedHeight(Twips::toPixelsY(300));
    // Only the top bar, the list and the bottom strip are in this layout. The floating panels
    // built below are children of the window outside it, so they can lie over the list without
    // pushing it aside.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Picture1[0]);
    column->addWidget(Picture2, 1);
    column->addWidget(Picture1[1]);
    buildSortDialog();
    buildWorkArea();
    buildDetailsBox();
    buildApplicationView();
    buildConfirmationView();
    // The input boxes are watched in three separate groups, for the team, the contract and the
    // payment plan. A new input box has to be added to its group here, or changes in it will not
    // be noticed.
    teamEdits_ = app::UnsavedEdits({Text2[0]});
    contractEdits_ = app::UnsavedEdits(
        {Text2[2], Text2[3], Text2[4], Text2[5], Text2[6], Text2[7], Text2[8], Text2[9], Combo2});
    planBoxes_ = app::UnsavedEdits({Text2[11], Text2[13]});
    NotWork({Check1, patrol->sizeBox()});  // lists every office's projects; the print size
    // The payment boxes belong to the payment panel, so this can run only after buildWorkArea has
    // created it.
    for (QWidget* box : payments->paymentBoxes())
        NotWork({box});
    wire();
    // About 1133 by 733 pixels at 96 dots per inch. Inside an MDI area Form_Activate replaces this
    // size by maximising.
    resize(Twips::toPixelsX(17000), Twips::toPixelsY(11000));
}

frm工程项目事务处理::~frm工程项目事务处理() = default;

// Gives the panels a function instead of a project, so each call reads the project open at that
// moment and nothing has to be handed out again when another is opened. The written return type
// keeps the result a reference, where a deduced one would copy. The function must not be called
// after the window is gone.
OpenedProject frm工程项目事务处理::openedProject() {
    return [this]() -> const ConfirmedProject& { return opened; };
}

// Lays out the bar from left to right: title, office box with its drop button, project check box,
// sort label, then a stretch that pushes the exit label to the right edge.
void frm工程项目事务处理::buildTopBar() {
    Picture1[0] = app::NewPanel(this, QStringLiteral("Picture1(0)"));
    Picture1[0]->setFixedHeight(Twips::toPixelsY(555));
    auto* row = new QHBoxLayout(Picture1[0]);
    row->setContentsMargins(Twips::toPixelsX(120), 0, Twips::toPixelsX(300), 0);
    app::SetTitleFont(NewLabel(Label1, Picture1[0], kWindowTitle, QStringLiteral("工程项目事务处理")), 14);
    Text1 = named<QLineEdit>(Picture1[0], QStringLiteral("Text1"));
    // The office cannot be typed; the box only displays it.
    Text1->setReadOnly(true);
    Text1->setFixedWidth(Twips::toPixelsX(3000));
    Command6 = named<QToolButton>(Picture1[0], QStringLiteral("Command6"));
    Command6->setText(QStringLiteral("▼"));
    Check1 = named<QCheckBox>(Picture1[0], QStringLiteral("Check1"), QStringLiteral("选择管理项目"));
    // Set before wire() runs, and wire() listens to clicked, which setChecked does not send, so
    // starting checked does not call Check1_Click.
    Check1->setChecked(true);
    Label4 = named<platform::ActionLabel>(Picture1[0], QStringLiteral("Label4(0)"), QStringLiteral("排序"));
    row->addWidget(Label1[kWindowTitle]);
    row->addSpacing(Twips::toPixelsX(600));
    row->addWidget(Caption(Picture1[0], QStringLiteral("管理处")));
    row->addWidget(Text1);
    row->addWidget(Command6);
    row->addSpacing(Twips::toPixelsX(200));
    row->addWidget(Check1);
    row->addSpacing(Twips::toPixelsX(200));
    row->addWidget(Label4);
    row->addStretch(1);
    row->addWidget(NewActionLabel(Label1, Picture1[0], kExit, QStringLiteral("退出")));

    // A child of the window rather than of the bar, and in no layout, so the bar's fixed height
    // does not confine it. The code that opens it has to place it.
    List1 = named<platform::DropDownList>(this, QStringLiteral("List1"));
    List1->hide();
}

// This panel has no layout. The title is moved to a fixed place here, while the count, the frame
// and the grid get no position in this function; the panel is given fitList() to call for the
// fitting.
void frm工程项目事务处理::buildListPanel() {
    Picture2 = named<FittedPanel>(this, QStringLiteral("Picture2"), [this] { fitList(); });
    QFont bold = font();
    bold.setBold(true);
    NewLabel(Label1, Picture2, kListTitle, QStringLiteral("在建工程项目"))->setFont(bold);
    Label1[kListTitle]->move(Twips::toPixelsX(120), Twips::toPixelsY(90));
    NewLabel(Label1, Picture2, kProjectCount, QStringLiteral("共 0 个在建工程项目"));
    Label1[kProjectCount]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Shape1 = named<QFrame>(Picture2, QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    // Each entry holds a caption, an alignment sign and a width. The last entry is empty and
    // becomes the column that PrepareGrid hides. Adding or moving a column shifts the numbers by
    // which cells are addressed.
    MSFlexGrid1 = NewGrid(Shape1, QStringLiteral("MSFlexGrid1"),
                          GridFormat({{"序", 0, 1},
                                      {"申报单位", '<', 22},
                                      {"工程编号", '<', 23},
                                      {"工程名称", '<', 44},
                                      {"工程地点", '<', 6},
                                      {"类别", '<', 7},
                                      {"工程预算", '>', 10},
                                      {"申报日期", '<', 7},
                                      {"确认日期", '<', 7},
                                      {"进度", '<', 24},
                                      {"操作", '^', 6},
                                      {"", 0, 0}}));
}

// Row 0 holds the title, so level k goes to row k + 1: the first level (k = 0) is on row 1, the
// fourth (k = 3) on row 4, and the buttons follow on row 5.
void frm工程项目事务处理::buildSortDialog() {
    Picture18 = app::FloatingPanel(this, QStringLiteral("Picture18"));
    auto* grid = new QGridLayout(Picture18);
    grid->addWidget(app::PanelTitleRow(Picture18, QStringLiteral("排序")), 0, 0, 1, 3);
    const char* const levels[4] = {"第一排序", "第二排序", "第三排序", "第四排序"};
    for (int k = 0; k < 4; ++k) {
        Combo4[size_t(k)] = named<QComboBox>(Picture18, QStringLiteral("Combo4(%1)").arg(k));
        Combo4[size_t(k)]->setMinimumWidth(Twips::toPixelsX(1800));
        Check4[size_t(k)] = named<QCheckBox>(Picture18, QStringLiteral("Check4(%1)").arg(k), QStringLiteral("倒序"));
        grid->addWidget(Caption(Picture18, QString::fromUtf8(levels[k])), k + 1, 0);
        grid->addWidget(Combo4[size_t(k)], k + 1, 1);
        grid->addWidget(Check4[size_t(k)], k + 1, 2);
    }
    // Only the first level gets its keys here. The other three boxes start empty, and Combo4_Click
    // is told which level was chosen.
    Combo4[0]->addItems(SortKeys());
    // Adding items to an empty combo box selects the first one. The index -1 clears that, so no
    // sort key is preset.
    Combo4[0]->setCurrentIndex(-1);
    Command5[0] = app::NewButton(Picture18, QStringLiteral("Command5(0)"), QStringLiteral("确定"));
    Command5[1] = app::NewButton(Picture18, QStringLiteral("Command5(1)"), QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command5[0]);
    buttons->addWidget(Command5[1]);
    grid->addLayout(buttons, 5, 0, 1, 3);
    Picture18->adjustSize();
}

// The shape must already be stored in Shape2, and its frame must have autoFillBackground on, or
// the colour is set but not painted. The palette is copied, changed and set back, so its other
// roles stay as they were.
void frm工程项目事务处理::setMarker(int shape, const QColor& colour) {
    QFrame* marker = Shape2[size_t(shape)];
    QPalette p = marker->palette();
    p.setColor(QPalette::Window, colour);
    marker->setPalette(p);
}

// Row 0 of the grid carries the heading, the project caption and the closing cross; row 1 has the
// tab column on the left and the stacked panels on the right. All stretch goes to the panels, so
// the tabs keep their width.
void frm工程项目事务处理::buildWorkArea() {
    Picture3 = app::FloatingPanel(this, QStringLiteral("Picture3"));
    auto* grid = new QGridLayout(Picture3);
    grid->setContentsMargins(Twips::toPixelsX(60), Twips::toPixelsY(60), Twips::toPixelsX(60), Twips::toPixelsY(60));
    app::SetTitleFont(NewLabel(Label1, Picture3, kWorkHeading, QStringLiteral("工程项目事务")), 12);
    NewLabel(Label1, Picture3, kProjectCaption);
    Image1 = named<platform::ActionLabel>(Picture3, QStringLiteral("Image1"), QStringLiteral("×"));
    QFont big = Image1->font();
    big.setPointSize(14);
    Image1->setFont(big);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1[kWorkHeading]);
    top->addSpacing(Twips::toPixelsX(300));
    top->addWidget(Label1[kProjectCaption], 1);
    top->addWidget(Image1);
    grid->addLayout(top, 0, 0, 1, 2);

    // The tab column: each tab a label on its marker, whose rim shows around it.
    Picture4 = app::NewPanel(Picture3, QStringLiteral("Picture4"));
    Picture4->setFixedWidth(Twips::toPixelsX(kTabColumnWidth));
    auto* tabs = new QVBoxLayout(Picture4);
    tabs->setContentsMargins(0, 0, 0, 0);
    // Ties a tab's label role to the number of its marker in Shape2.
    struct Tab {
        TransactionLabel label;
        int shape;
        const char* caption;
    };
    // The list order is the order on screen. Markers 0 to 6 carry the same number as the Picture5
    // panel for their subject, for example 3 for the settlement. The completion tab breaks the
    // pattern with marker 26 and panel 7, and the last two tabs have no panel among the eight.
    const Tab tabList[] = {
        {kTeamTab, 0, "施工队伍确定"},
        {kStartNoticeTab, 5, "开工通知单"},
        {kPatrolTab, 6, "巡查标签生成"},
        {kPaymentTab, 1, "工程款支付处理"},
        {kRecordsTab, 2, "施工管理记录"},
        {kSettlementTab, 3, "工程决算处理"},
        {kReceivableTab, 4, "应收及分摊到账处理"},
        {kCompletionTab, 26, "工程完工处理"},
        {kApplicationTab, 28, "立项申请单查看"},
        {kConfirmationTab, 29, "确认单查看"},
    };
    for (const Tab& t : tabList) {
        QFrame* marker = Shape2[size_t(t.shape)] = named<QFrame>(Picture4, QStringLiteral("Shape2(%1)").arg(t.shape));
        marker->setAutoFillBackground(true);
        auto* inside = new QVBoxLayout(marker);
        // The margin of 3 pixels is what leaves the marker visible around the label.
        inside->setContentsMargins(3, 3, 3, 3);
        QLabel* label = NewActionLabel(Label1, marker, t.label, QString::fromUtf8(t.caption));
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        // The team tab is coloured as the chosen one from the start.
        p.setColor(QPalette::Window, t.label == kTeamTab ? kTabChosen : kTabOther);
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumHeight(Twips::toPixelsY(420));
        inside->addWidget(label);
        tabs->addWidget(marker);
        // Markers 28 and 29 get the bright colour around a dark label, so their rim shows. The
        // team tab shows the reverse, a bright label in a dark rim. On the other tabs both colours
        // are (0, 128, 128) and the rim blends in.
        setMarker(t.shape, t.shape >= 28 ? kTabChosen : kTabOther);
    }
    tabs->addStretch(1);
    grid->addWidget(Picture4, 1, 0);

    auto* stack = named<PanelStack>(Picture3, QStringLiteral("Panels"));
    grid->addWidget(stack, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    const OpenedProject project = openedProject();
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("Picture5(%1)").arg(i);
        // Three numbers get a panel class, and the object is stored twice: for i = 6 both patrol
        // and Picture5[6] point to it. Code that switches panels can use the array, and code that
        // needs the panel's own functions uses the typed member.
        QFrame* panel = Picture5[size_t(i)] = i == 1   ? payments = named<PaymentPanel>(stack, name, project)
                                              : i == 5 ? notice = named<NoticePanel>(stack, name, project)
                                              : i == 6 ? patrol = named<PatrolPanel>(stack, name, project)
                                                       : app::NewPanel(stack, name);
        panel->setFrameShape(QFrame::Box);
        stack->stack(panel);
    }
    buildTeamPanel(Picture5[0]);
    buildRecordPanels(Picture5[2]);
    buildSettlementPanel(Picture5[3]);
    // These two panels get just a title, with a stretch below that keeps it at the top.
    const std::pair<int, const char*> headings[] = {{4, "应收及分摊到账处理"}, {7, "工程完工处理"}};
    for (const auto& [i, heading] : headings) {
        auto* column = new QVBoxLayout(Picture5[size_t(i)]);
        QLabel* title = Caption(Picture5[size_t(i)], QString::fromUtf8(heading));
        app::SetTitleFont(title, 12);
        column->addWidget(title);
        column->addStretch(1);
    }

    // The department picker floats over the construction-team panel.
    Picture7 = app::FloatingPanel(Picture3, QStringLiteral("Picture7"));
    auto* picker = new QVBoxLayout(Picture7);
    picker->setContentsMargins(1, 1, 1, 1);
    TreeView1 = named<platform::KeyedTree>(Picture7, QStringLiteral("TreeView1"));
    picker->addWidget(TreeView1);
    Picture7->resize(Twips::toPixelsX(3600), Twips::toPixelsY(4500));
}

// Unit and contract choice are on the top row, with the group boxes below. The contract box and
// the plan box have the same stretch, so one can take the other's place without changing the share
// of the ledger box.
void frm工程项目事务处理::buildTeamPanel(QFrame* panel) {
    auto* column = new QVBoxLayout(panel);
    auto* top = new QHBoxLayout;
    NewLabel(Label1, panel, kUnitCaption, QStringLiteral("施工单位"));
    Text2[0] = named<QLineEdit>(panel, QStringLiteral("Text2(0)"));
    Shape2[41] = named<QFrame>(panel, QStringLiteral("Shape2(41)"));
    auto* confirmFrame = new QHBoxLayout(Shape2[41]);
    confirmFrame->setContentsMargins(2, 2, 2, 2);
    confirmFrame->addWidget(NewActionLabel(Label1, Shape2[41], kTeamConfirm, QStringLiteral("确定")));
    // Needs the label from the line before. The label owns the new object, so no pointer is kept.
    new PressedBorder(Label1[kTeamConfirm], Shape2[41]);
    // The two radio buttons have the same parent, and that alone makes them exclude each other in
    // Qt. Moving one to another parent would let both be checked. Neither is checked at the start.
    Option1[0] = named<QRadioButton>(panel, QStringLiteral("Option1(0)"), QStringLiteral("签订施工合同"));
    Option1[1] = named<QRadioButton>(panel, QStringLiteral("Option1(1)"), QStringLiteral("不签订施工合同"));
    top->addWidget(Label1[kUnitCaption]);
    top->addWidget(Text2[0], 1);
    top->addWidget(Shape2[41]);
    top->addSpacing(Twips::toPixelsX(300));
    top->addWidget(Option1[0]);
    top->addWidget(Option1[1]);
    column->addLayout(top);
    Frame1[0] = named<QGroupBox>(panel, QStringLiteral("Frame1(0)"), QStringLiteral("合同信息"));
    Frame1[1] = named<QGroupBox>(panel, QStringLiteral("Frame1(1)"), QStringLiteral("付款计划"));
    Frame1[2] = named<QGroupBox>(panel, QStringLiteral("Frame1(2)"), QStringLiteral("应收及应分摊台账"));
    buildContractFrame(Frame1[0]);
    buildPlanFrame(Frame1[1]);
    buildLedgerFrame(Frame1[2]);
    column->addWidget(Frame1[0], 3);
    column->addWidget(Frame1[1], 3);
    column->addWidget(Frame1[2], 2);
    // The contract box is the one seen first. The plan box stays hidden until it is asked for.
    Frame1[1]->hide();
    MonthView3 = named<platform::MonthDropDown>(panel, QStringLiteral("MonthView3"));
}

void frm工程项目事务处理::buildContractFrame(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    // Boxes 1 to 9 belong to the contract, while box 0 is the construction unit made in
    // buildTeamPanel. The numbers matter, since the constructor names them one by one in
    // contractEdits_.
    for (int i = 1; i <= 9; ++i)
        Text2[size_t(i)] = named<QLineEdit>(frame, QStringLiteral("Text2(%1)").arg(i));
    for (int i = 0; i <= 3; ++i)
        Command1[size_t(i)] = app::SmallButton(frame, QStringLiteral("Command1(%1)").arg(i));
    // The contract number and the handling department are not typed. Each has a button beside it,
    // Command1[0] and Command1[3].
    Text2[1]->setReadOnly(true);
    Text2[8]->setReadOnly(true);
    Combo2 = named<QComboBox>(frame, QStringLiteral("Combo2"));
    Combo1 = named<QComboBox>(frame, QStringLiteral("Combo1"));
    app::AddField(grid, 0, 0, QStringLiteral("合同编号"), app::WithButton(frame, Text2[1], Command1[0]));
    app::AddField(grid, 0, 1, QStringLiteral("合同类别"), Combo2);
    app::AddField(grid, 1, 0, QStringLiteral("合同名称"), Text2[2], 2);
    app::AddField(grid, 2, 0, QStringLiteral("签订日期"), app::WithButton(frame, Text2[3], Command1[1]));
    app::AddField(grid, 2, 1, QStringLiteral("生效日期"), app::WithButton(frame, Text2[4], Command1[2]));
    Text2[5]->setMinimumHeight(Twips::toPixelsY(600));
    app::AddField(grid, 3, 0, QStringLiteral("主要条款"), Text2[5], 2);
    app::AddField(grid, 4, 0, QStringLiteral("本方代表"), Text2[6]);
    app::AddField(grid, 4, 1, QStringLiteral("对方代表"), Text2[7]);
    app::AddField(grid, 5, 0, QStringLiteral("合同事务处理部门"), app::WithButton(frame, Text2[8], Command1[3]));
    app::AddField(grid, 5, 1, QStringLiteral("合同金额"), Text2[9]);
    app::AddField(grid, 6, 0, QStringLiteral("合同附件"), Combo1);
    auto* actions = new QHBoxLayout;
    const std::pair<TransactionLabel, const char*> labels[] = {{kContractAttachAdd, "添加"},
                                                               {kContractAttachDelete, "删除"},
                                                               {kNewContract, "新合同信息"},
                                                               {kSaveContract, "保存信息"},
                                                               {kPaymentPlan, "付款计划"}};
    // The roles index Label1, so the same number that places a label here reaches Label1_Click
    // when it is clicked.
    for (const auto& [role, caption] : labels) {
        QLabel* l = NewActionLabel(Label1, frame, role, QString::fromUtf8(caption));
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, kTabChosen);
        p.setColor(QPalette::WindowText, role == kContractAttachDelete ? Qt::red : Qt::white);
        l->setPalette(p);
        l->setAlignment(Qt::AlignCenter);
        // Wide enough for the caption plus 120 twips, but at least 900. At 96 dots per inch that
        // is 8 and 60 pixels: a caption of 40 pixels gives 60, one of 75 gives 83.
        l->setMinimumWidth(std::max(Twips::toPixelsX(900), l->sizeHint().width() + Twips::toPixelsX(120)));
        actions->addWidget(l);
    }
    actions->addStretch(1);
    grid->addLayout(actions, 7, 0, 1, 4);
}

void frm工程项目事务处理::buildPlanFrame(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    Picture6 = named<QFrame>(frame, QStringLiteral("Picture6"));
    auto* sub = new QGridLayout(Picture6);
    sub->setContentsMargins(0, 0, 0, 0);
    // Boxes 10 and 11 go into Picture6, so they can be shown or hidden together, and box 13 goes
    // straight into the group box. The cast is needed because the two branches are different
    // pointer types with no common one.
    for (int i : {10, 11, 13})
        Text2[size_t(i)] = named<QLineEdit>(i == 13 ? static_cast<QWidget*>(frame) : Picture6,
                                            QStringLiteral("Text2(%1)").arg(i));
    Text2[11]->setReadOnly(true);
    Text2[13]->setReadOnly(true);
    Command1[4] = app::SmallButton(Picture6, QStringLiteral("Command1(4)"));
    Command1[5] = app::SmallButton(frame, QStringLiteral("Command1(5)"));
    Command1[6] = app::SmallButton(frame, QStringLiteral("Command1(6)"), QStringLiteral("▼"));
    // Hidden and in no layout, so the code that shows it must also place it. It is made before the
    // grid and therefore lies beneath it until raised.
    Command1[6]->hide();
    app::AddField(sub, 0, 0, QStringLiteral("应付金额"), Text2[10]);
    app::AddField(sub, 0, 1, QStringLiteral("处理部门"), app::WithButton(Picture6, Text2[11], Command1[4]));
    grid->addWidget(Picture6, 0, 0, 1, 4);
    app::AddField(grid, 1, 0, QStringLiteral("支付对应科目"), app::WithButton(frame, Text2[13], Command1[5]), 2);
    // Four captioned columns and a fifth without caption, made by the closing bar and hidden in
    // Form_Load.
    MSFlexGrid2 = NewGrid(
        frame, QStringLiteral("MSFlexGrid2"),
        QStringLiteral("^序   |<日期            |<支付条件                        |>支付金额            |"));
    grid->addWidget(MSFlexGrid2, 2, 0, 1, 4);
    // One editor serves the whole grid. It is in no layout and has to be placed before it is
    // shown.
    Text3 = named<QLineEdit>(frame, QStringLiteral("Text3"));
    Text3->hide();
    auto* actions = new QHBoxLayout;
    const std::tuple<TransactionLabel, int, const char*> labels[] = {
        {kBackToContract, 14, "返回合同信息"}, {kNewPlan, 11, "新计划"}, {kDeletePlan, 13, "删除计划"}};
    for (const auto& [role, shape, caption] : labels) {
        QFrame* s = Shape2[size_t(shape)] = named<QFrame>(frame, QStringLiteral("Shape2(%1)").arg(shape));
        s->setFrameShape(QFrame::Box);
        auto* inside = new QHBoxLayout(s);
        inside->setContentsMargins(2, 2, 2, 2);
        inside->addWidget(NewActionLabel(Label1, s, role, QString::fromUtf8(caption)));
        actions->addWidget(s);
    }
    actions->addStretch(1);
    actions->addWidget(NewActionLabel(Label1, frame, kSavePlan, QStringLiteral("保存")));
    grid->addLayout(actions, 3, 0, 1, 4);
}

void frm工程项目事务处理::buildLedgerFrame(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    // Here the column hidden by PrepareGrid is the sixth, after the amount due.
    MSFlexGrid3 = NewGrid(
        frame, QStringLiteral("MSFlexGrid3"),
        QStringLiteral(
            "^序   |<资金渠道（费用）名称      |<应收单位                      |^分摊  |>应收金额          |"));
    grid->addWidget(MSFlexGrid3, 0, 0);
    grid->addWidget(NewActionLabel(Label1, frame, kSaveLedger, QStringLiteral("保存")), 1, 0, Qt::AlignRight);
    // The editor for this grid, kept out of the layout and hidden until needed, as Text3 is for
    // the payment plan.
    Text15 = named<QLineEdit>(frame, QStringLiteral("Text15"));
    Text15->hide();
}

// A second set of tabs with its own stack, inside one panel of the outer stack. When a record
// panel needs more room, the inner stack updates its geometry, this panel's layout reports it, and
// the outer stack's event filter passes it on.
void frm工程项目事务处理::buildRecordPanels(QFrame* panel) {
    auto* column = new QVBoxLayout(panel);
    auto* tabs = new QHBoxLayout;
    const std::tuple<TransactionLabel, int, const char*> subTabs[] = {{kInspectionSubTab, 20, "巡检情况"},
                                                                      {kBudgetSubTab, 21, "预算调整"},
                                                                      {kAcceptanceSubTab, 22, "工程验收"},
                                                                      {kOtherSubTab, 23, "其他记录"}};
    for (const auto& [role, shape, caption] : subTabs) {
        QFrame* marker = Shape2[size_t(shape)] = named<QFrame>(panel, QStringLiteral("Shape2(%1)").arg(shape));
        marker->setAutoFillBackground(true);
        auto* inside = new QHBoxLayout(marker);
        inside->setContentsMargins(3, 3, 3, 3);
        QLabel* label = NewActionLabel(Label1, marker, role, QString::fromUtf8(caption));
        label->setAutoFillBackground(true);
        label->setMinimumWidth(Twips::toPixelsX(1200));
        label->setAlignment(Qt::AlignCenter);
        inside->addWidget(label);
        tabs->addWidget(marker);
        // All four markers start in the same colour, so no sub-tab is marked as chosen yet.
        setMarker(shape, QColor(128, 128, 0));
    }
    tabs->addStretch(1);
    column->addLayout(tabs);
    auto* stack = named<PanelStack>(panel, QStringLiteral("RecordPanels"));
    column->addWidget(stack, 1);
    const OpenedProject project = openedProject();
    const char* const headings[4] = {"巡检情况", "预算调整", "工程验收", "其他记录"};
    // The labels of 预算调整 and 工程验收, which do nothing.
    const std::pair<TransactionLabel, TransactionLabel> actions[4] = {
        {}, {kNewAdjustment, kSaveAdjustment}, {kNewAcceptance, kSaveAcceptance}, {}};
    const char* const formats[4] = {
        "^序|<检查日期|<检查内容|<检查人|", "^序|<调整日期|<追加渠道|>追加金额|<签章人|<附件|^附件操作|",
        "^序|<验收日期|<验收项目|^合格|<验收人|<附件|^附件操作|", "^序|<记录日期|<记录内容|<附件|^附件操作|"};
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("Picture9(%1)").arg(i);
        // Panels 0 and 3 have classes that make their own content. Panels 1 and 2 are plain frames
        // and receive their title, labels and grid further down in this loop.
        QFrame* p = Picture9[size_t(i)] = i == 0   ? inspection = named<InspectionPanel>(stack, name, project)
                                          : i == 3 ? otherRecords = named<OtherRecordsPanel>(stack, name, project)
                                                   : app::NewPanel(stack, name);
        stack->stack(p);
        if (i == 0 || i == 3)
            continue;
        auto* inside = new QVBoxLayout(p);
        auto* head = new QHBoxLayout;
        QLabel* title = Caption(p, QString::fromUtf8(headings[i]));
        app::SetTitleFont(title, 12);
        head->addWidget(title);
        head->addStretch(1);
        const auto [add, save] = actions[i];
        head->addWidget(NewActionLabel(Label1, p, add, i == 1 ? QStringLiteral("新调整") : QStringLiteral("新记录")));
        head->addSpacing(Twips::toPixelsX(200));
        head->addWidget(NewActionLabel(Label1, p, save, QStringLiteral("保存")));
        inside->addLayout(head);
        // Sets entries 1 and 2 of MSFlexGrid6, the same two that Form_Load prepares.
        MSFlexGrid6[size_t(i)] = NewGrid(p, QStringLiteral("MSFlexGrid6(%1)").arg(i), QString::fromUtf8(formats[i]));
        inside->addWidget(MSFlexGrid6[size_t(i)], 1);
    }
}

void frm工程项目事务处理::buildSettlementPanel(QFrame* panel) {
    // Nothing fills, reads or stores this panel; its controls are drawn for
    // the user and take no typing that would be lost.
    auto* grid = new QGridLayout(panel);
    QLabel* title = Caption(panel, QStringLiteral("工程决算处理"));
    app::SetTitleFont(title, 12);
    grid->addWidget(title, 0, 0, 1, 4);
    for (int i = 0; i < 7; ++i)
        Text5[size_t(i)] = named<QLineEdit>(panel, QStringLiteral("Text5(%1)").arg(i));
    Text6 = named<QLineEdit>(panel, QStringLiteral("Text6"));
    Text7 = named<QLineEdit>(panel, QStringLiteral("Text7"));
    app::AddField(grid, 1, 0, QStringLiteral("工程预算"), Text5[0]);
    app::AddField(grid, 1, 1, QStringLiteral("大写"), Text5[1]);
    app::AddField(grid, 2, 0, QStringLiteral("决算金额"), Text5[2]);
    app::AddField(grid, 2, 1, QStringLiteral("大写"), Text5[3]);
    app::AddField(grid, 3, 0, QStringLiteral("决算日期"), Text5[4]);
    app::AddField(grid, 3, 1, QStringLiteral("审价公司名称"), Text5[5]);
    // Runs over the whole array, so it has to come after the loop that creates the boxes.
    for (QLineEdit* box : Text5)
        box->setReadOnly(true);
    Text6->setReadOnly(true);
    Text7->setReadOnly(true);
    auto* audited = named<QCheckBox>(panel, QStringLiteral("Check2"), QStringLiteral("经过审价"));
    audited->setEnabled(false);
    grid->addWidget(audited, 4, 0);
    app::AddField(grid, 4, 1, QStringLiteral("出资方经办人"), Text5[6]);
    app::AddField(grid, 5, 0, QStringLiteral("本方经办人"), Text6);
    app::AddField(grid, 5, 1, QStringLiteral("决算情况"), Text7);
    grid->addWidget(Caption(panel, QStringLiteral("请确定各资金渠道决算金额")), 6, 0, 1, 4);
    // This grid is not kept in a member and Form_Load does not pass it to PrepareGrid, so its last
    // captioned column keeps its width.
    grid->addWidget(NewGrid(panel, QStringLiteral("MSFlexGrid6(7)"),
                            QStringLiteral("^序|<渠道名称|^按比例|>出资比例|>金额|<财务科目")),
                    7, 0, 1, 4);
    grid->addWidget(Caption(panel, QStringLiteral("请输入决算资料")), 8, 0, 1, 4);
    grid->addWidget(NewGrid(panel, QStringLiteral("MSFlexGrid6(8)"), QStringLiteral("^序|<资料名称|<资料电子文档")), 9,
                    0, 1, 4);
    auto* buttons = new QHBoxLayout;
    const char* const captions[3] = {"添加", "保存", "删除"};
    for (int i = 0; i < 3; ++i)
        buttons->addWidget(
            app::NewButton(panel, QStringLiteral("Command8(%1)").arg(i), QString::fromUtf8(captions[i])));
    buttons->addStretch(1);
    buttons->addWidget(Caption(panel, QStringLiteral("决算确定")));
    grid->addLayout(buttons, 10, 0, 1, 4);
}

// The box floats over the window and is in no layout of it. It appears when the payment panel
// calls onDetailsWanted and goes away with Command2.
void frm工程项目事务处理::buildDetailsBox() {
    Picture8 = app::FloatingPanel(this, QStringLiteral("Picture8"));
    auto* column = new QVBoxLayout(Picture8);
    column->addWidget(app::PanelTitleRow(Picture8, QStringLiteral("付款明细")));
    MSFlexGrid5 = NewGrid(Picture8, QStringLiteral("MSFlexGrid5"),
                          QStringLiteral("^序  |<付款日期      |>付款金额      |<报销单编号      |<支付确认单编号"));
    column->addWidget(MSFlexGrid5, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(NewLabel(Label1, Picture8, kDetailsTotal, QStringLiteral("合计支付：")));
    row->addStretch(1);
    Command7 = app::NewButton(Picture8, QStringLiteral("Command7"), QStringLiteral("打印清单"));
    Command2 = app::NewButton(Picture8, QStringLiteral("Command2"), QStringLiteral("关闭"));
    row->addWidget(Command7);
    row->addWidget(Command2);
    column->addLayout(row);
}

// Called at the end of the constructor, since each connection needs its control. The lambdas
// capture this, and the window is also the receiver, so Qt drops the connections when the window
// is destroyed.
void frm工程项目事务处理::wire() {
    // Only the roles listed here reach Label1_Click. A new action label needs its role added to
    // this list as well as a branch there.
    ConnectActions(Label1,
                   {kExit,
                    kTeamTab,
                    kPaymentTab,
                    kRecordsTab,
                    kSettlementTab,
                    kReceivableTab,
                    kStartNoticeTab,
                    kPatrolTab,
                    kCompletionTab,
                    kContractAttachAdd,
                    kContractAttachDelete,
                    kNewContract,
                    kSaveContract,
                    kPaymentPlan,
                    kDeletePlan,
                    kSavePlan,
                    kNewPlan,
                    kBackToContract,
                    kSaveLedger,
                    kApplicationTab,
                    kConfirmationTab,
                    kInspectionSubTab,
                    kBudgetSubTab,
                    kAcceptanceSubTab,
                    kOtherSubTab,
                    kTeamConfirm,
                    kSheetExit},
                   this, [this](int index) { Label1_Click(index); });
    // Label4 and Image1 are cast to ActionLabel to reach its clicked signal. The cast is not
    // checked at run time and holds because both were created as that class.
    connect(static_cast<platform::ActionLabel*>(Label4), &platform::ActionLabel::clicked, this, [this] {
        Picture18->show();
        Picture18->raise();
    });
    // Closing the work area first asks whether unsaved work may be left. If the answer is no, the
    // area stays open with its contents.
    connect(static_cast<platform::ActionLabel*>(Image1), &platform::ActionLabel::clicked, this, [this] {
        if (app::MayLeaveWork(*this))
            Picture3->hide();
    });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    // The activated signal comes only from a choice by the user, so filling or resetting a combo
    // box from code does not call Combo4_Click.
    for (int k = 0; k < 4; ++k)
        connect(Combo4[size_t(k)], &QComboBox::activated, this, [this, k] { Combo4_Click(k); });
    connect(Command5[0], &QPushButton::clicked, this, [this] { 已确认项目排序(); });
    connect(Command5[1], &QPushButton::clicked, this, [this] { Picture18->hide(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    // Qt has already moved the check mark when clicked arrives, so mayLeaveContractChoice() runs
    // with the new option showing. Option1_Click() follows only if it agrees.
    for (QRadioButton* option : Option1)
        connect(option, &QRadioButton::clicked, this, [this] {
            if (mayLeaveContractChoice())
                Option1_Click();
        });
    for (int i = 0; i < 7; ++i)
        connect(Command1[size_t(i)], &QToolButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(MonthView3, &QCalendarWidget::clicked, this, [this](QDate day) { MonthView3_DateClick(day); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { MSFlexGrid2_Click(); });
    // The textEdited signal is sent for typing but not for setText, so loading a cell's value into
    // the editor does not count as a change. The same holds for Text15.
    connect(Text3, &QLineEdit::textEdited, this, [this] { Text3_Change(); });
    connect(MSFlexGrid3, &FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
    connect(Text15, &QLineEdit::textEdited, this, [this] { Text15_Change(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Picture8->hide(); });
    // The payment panel does not know Picture8. It only calls this function, and the window puts
    // the box in front of its siblings.
    payments->onDetailsWanted = [this] {
        Picture8->show();
        Picture8->raise();
    };
    // The amount editors take digits and one point, typed or pasted.
    amountGuard_ = new app::NumericKeyGuard(Text3, AmountKey);
    Text3->removeEventFilter(amountGuard_);
    connect(Text3, &QLineEdit::returnPressed, this, [this] { Text3_KeyPress(Qt::Key_Return); });
    wireSitePanels();
}

// Sets the callbacks through which the notice and inspection panels reach things the window holds:
// the department tree, the picker, the open project and the other records.
void frm工程项目事务处理::wireSitePanels() {
    notice->departmentName = [this](const QString& code) { return 部门名称(code); };
    notice->onButtonClicked = [this] { Picture7->hide(); };
    // A box that already holds a code is first looked up in the tree. The asking box is stored in
    // departmentBox_ before the picker appears, so the window knows which box the choice is for.
    notice->onDepartmentWanted = [this](QLineEdit* box) {
        if (!box->text().isEmpty())
            部门定位(box->text());
        departmentBox_ = box;
        // Places the picker 30 twips below the box: with a box 24 pixels high at 96 dots per inch,
        // 26 pixels below its top edge. mapTo() requires Picture3 to be an ancestor of the box,
        // which holds for boxes in the notice panel.
        Picture7->move(box->mapTo(Picture3, QPoint(0, box->height() + Twips::toPixelsY(30))));
        Picture7->show();
        Picture7->raise();
    };
    // The change goes through changeOpened(), as the panels get the project only as a const
    // reference. The inner lambda holds day by reference, so it must be run before this callback
    // returns and never be stored.
    notice->onStarted = [this](const QString& day) { changeOpened([&day](ConfirmedProject& p) { p.开工日期 = day; }); };
    // When recordNumber is empty, the other records panel is left as it is.
    inspection->onHandled = [this](const HandlingSaved& saved) {
        // The notice or the submission is kept among the other records.
        if (!saved.recordNumber.isEmpty())
            otherRecords->open();
    };
    // Neither lambda captures this, because the window that asked may no longer exist when the
    // draft returns. The instance is looked up at that time, and without one the draft is not
    // passed on.
    inspection->onDraftWanted = [](const QString& mode) {
        // The hand-back reaches the window even when it was closed meanwhile:
        // it is loaded again, unseen.
        app::DocumentDraftLink::open(mode, [](const app::DraftHandBack& back) {
            if (auto* window = app::defaultInstance<frm工程项目事务处理>()) {
                window->Load();
                window->DraftHandedBack(back);
            }
        });
    };
}

// Loads what the window needs before a project is opened. A failure to read the departments is
// reported but does not stop the later steps.
void frm工程项目事务处理::Form_Load() {
    // mkpath also succeeds when the folder is already there, so this can run at each load.
    QDir(platform::AppPaths::workFolder()).mkpath(QStringLiteral("tu"));
    // The panels prepare their own grids.
    for (FlexGrid* g :
         {MSFlexGrid1, MSFlexGrid11, MSFlexGrid2, MSFlexGrid3, MSFlexGrid5, MSFlexGrid6[1], MSFlexGrid6[2]})
        PrepareGrid(g);
    fitPlanDateColumn();
    // The tree is filled before its top keys are read below. If loading fails and the tree stays
    // empty, the check on the key list skips the expansion.
    const db::Status tree = app::LoadDepartmentTree(*TreeView1, DepartmentRows, app::DepartmentsByPosition);
    if (!tree)
        showError(tree.error());
    // Only the first top-level node is opened, so the departments directly below it are visible at
    // once.
    const QStringList top = TreeView1->childKeys();
    if (!top.isEmpty())
        TreeView1->setExpanded(top.first(), true);
    获取合同类型();
    LoadPermittedOffices();
    notice->获取开工通知单模板信息();
}

// The parent is a QMdiSubWindow only when the window sits in an MDI area. Otherwise the cast gives
// null and the size is left alone. It maximises on each activation, so a size set by the user does
// not last.
void frm工程项目事务处理::Form_Activate() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}

// Shows the database error's own text, so callers pass the error on and add no wording.
void frm工程项目事务处理::showError(const db::DbError& error) const {
    platform::MsgBox::show(error.message(), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                           QStringLiteral("系统提示"));
}

}  // namespace projects

namespace projects {

// Called by the hand-back lambda in wireSitePanels() after Load(). The window keeps nothing of the
// draft and passes it to the inspection panel, which asked for it.
void frm工程项目事务处理::DraftHandedBack(const app::DraftHandBack& back) { inspection->DraftHandedBack(back); }

}  // namespace projects
