/*
 * Builds the window's controls, connects their clicks to the handlers and keeps the panels at
 * their sizes. The constructor makes the top bar, the navigation and the stacked lists, lays them
 * out, and then adds the panels that float over them. Connecting comes after all building, because
 * it reads the control pointers, some of them inside the sheet and the address picker. From then
 * on resizes drive the geometry: the window's own places the floating panels, while a list panel's
 * reaches the event filter, which fits the frame and grid, and the grid's resize in turn fits its
 * columns.
 */
#include "projects/application/application_window.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/panel_look.h"
#include "platform/action_label.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "projects/application/address_picker.h"
#include "projects/application/entry_sheet.h"
#include "projects/list_columns.h"
#include "projects/project_frame.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;
using enum ApplicationLabel;

// The order of the steps matters. The font is set first because the list titles copy it, and the
// build methods fill the member pointers that LayOutProjectFrame and wire() then use. A control
// added later must be built before wire() if it is to be connected there.
frm工程项目立项申请::frm工程项目立项申请(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm工程项目立项申请"), QStringLiteral("工程项目立项申请"));
    setFont(platform::NamedFont(QStringLiteral("微软雅黑"), 9));
    buildTopBar();
    buildNavigation();
    buildListPanels();
    Picture1[1] = app::NewPanel(this, QStringLiteral("Picture1(1)"));
    Picture1[1]->setFixedHeight(Twips::toPixelsY(45));
    StatusBar1 = named<QStatusBar>(this, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    LayOutProjectFrame(this, Picture1[0], Picture1[2], ListPanels, Picture1[1], StatusBar1);

    // The sheet, the approval panel and the address picker are made after the lists, since Qt
    // stacks a later sibling above an earlier one.
    Picture3 = named<ProjectEntrySheet>(this, QStringLiteral("Picture3"));
    buildStatusPanel();
    Picture8 = named<AddressPicker>(this, QStringLiteral("Picture8"));
    wire();
    // At 96 dpi, where 15 twips make a pixel, this is 1024 by 600 pixels. It holds until
    // Form_Activate maximizes the window.
    resize(Twips::toPixelsX(15360), Twips::toPixelsY(9000));
}

// The controls belong to their Qt parents, which delete them with the window; the member pointers
// own nothing.
frm工程项目立项申请::~frm工程项目立项申请() = default;

// Takes the index as an int because the callbacks of BuildNavigation and BuildStatusPanel hand it
// over that way. The label is registered in the window's Label1 under that index, where wire()
// looks it up.
QLabel* frm工程项目立项申请::actionLabel(QWidget* parent, int index, const QString& caption) {
    return NewActionLabel(Label1, parent, ApplicationLabel(index), caption);
}

void frm工程项目立项申请::buildTopBar() {
    Picture1[0] = app::NewPanel(this, QStringLiteral("Picture1(0)"));
    Picture1[0]->setFixedHeight(Twips::toPixelsY(555));
    auto* row = new QHBoxLayout(Picture1[0]);
    NewLabel(Label1, Picture1[0], Title, QStringLiteral("工程项目立项申请"));
    app::SetTitleFont(Label1[Title], 14);
    NewLabel(Label1, Picture1[0], OfficeCaption, QStringLiteral("管理项目"));
    Text3 = named<QLineEdit>(Picture1[0], QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setFixedWidth(Twips::toPixelsX(3600));
    // The slot number is also the argument wire() passes to Command1_Click, so the two must stay
    // equal.
    Command1[5] = named<QToolButton>(Picture1[0], QStringLiteral("Command1(5)"));
    Command1[5]->setText(QStringLiteral("▼"));
    row->addWidget(Label1[Title]);
    row->addSpacing(Twips::toPixelsX(600));
    row->addWidget(Label1[OfficeCaption]);
    row->addWidget(Text3);
    row->addWidget(Command1[5]);
    // The stretch takes the spare width and so pushes the two action labels to the right end.
    row->addStretch(1);
    row->addWidget(actionLabel(Picture1[0], int(NewApplication), QStringLiteral("新项目")));
    row->addSpacing(Twips::toPixelsX(300));
    row->addWidget(actionLabel(Picture1[0], int(Exit), QStringLiteral("退出")));
    // 退出 keeps 300 twips from the bar's right end.
    row->setContentsMargins(row->contentsMargins().left(), 0, Twips::toPixelsX(300), 0);

    // The office pop-up below the office box.
    Picture7 = app::NewPanel(this, QStringLiteral("Picture7"));
    Picture7->setFrameShape(QFrame::Box);
    List4 = named<platform::DropDownList>(Picture7, QStringLiteral("List4"));
    auto* popup = new QVBoxLayout(Picture7);
    popup->setContentsMargins(1, 1, 1, 1);
    // The frame grows with its list.
    popup->setSizeConstraint(QLayout::SetMinimumSize);
    popup->addWidget(List4);
    // Hidden until the office button asks for it; placeFloatingPanels still moves it while hidden,
    // so it opens in the right place.
    Picture7->hide();
}

// Each entry names the label to click and the label for its count. The callback makes them through
// actionLabel, so the entries can be connected in wire() like the other actions.
void frm工程项目立项申请::buildNavigation() {
    Picture1[2] = app::NewPanel(this, QStringLiteral("Picture1(2)"));
    Picture1[2]->setFixedWidth(Twips::toPixelsX(2295));
    BuildNavigation(Picture1[2],
                    {{int(NewNav), int(NewCount), 0, "新项目"},
                     {int(UnderApprovalNav), int(UnderApprovalCount), 1, "审批中项目"},
                     {int(InProgressNav), int(InProgressCount), 2, "在建项目"},
                     {int(CompletedNav), int(CompletedCount), 4, "已完成项目"},
                     {int(NotApprovedNav), int(NotApprovedCount), 5, "未批准项目"}},
                    Label1.data(), Image1.data(),
                    [this](int index, const QString& caption) { return actionLabel(Picture1[2], index, caption); });
}

// Because the panels are stacked with StackAll, Qt gives every one of them the new size, covered
// or not. A list raised later is therefore already fitted.
void frm工程项目立项申请::buildListPanels() {
    ListPanels = named<QStackedWidget>(this, QStringLiteral("ListPanels"));
    // All five lists lie on one rectangle; the chosen one is raised over the others.
    qobject_cast<QStackedLayout*>(ListPanels->layout())->setStackingMode(QStackedLayout::StackAll);
    // Each list sits in its frame under its title; the panel's resize fits
    // the frame to the panel and the grid into the frame.
    auto panel = [this](const char* name, ApplicationLabel titleIndex, const char* heading, const char* shapeName,
                        const char* gridName, const QString& format) {
        QFrame* p = app::NewPanel(ListPanels, QString::fromUtf8(name));
        QLabel* title = NewLabel(Label1, p, titleIndex, QString::fromUtf8(heading));
        // Starts from the window's font, so the title differs from the other texts only in weight.
        QFont bold = font();
        bold.setBold(true);
        title->setFont(bold);
        // The title ends at 60 + 330 = 390 twips, which leaves 30 above the frame that starts at
        // 420.
        Twips::place(title, 120, 60, 3000, 330);
        auto* shape = named<QFrame>(p, QString::fromUtf8(shapeName));
        shape->setFrameShape(QFrame::Box);
        shape->move(Twips::toPixelsX(90), Twips::toPixelsY(420));
        // The grid is the child of the frame and the frame the child of the panel. eventFilter and
        // fitListPanel climb exactly these two steps, so no widget may be put between them.
        auto* grid = named<FlexGrid>(shape, QString::fromUtf8(gridName));
        grid->move(Twips::toPixelsX(30), Twips::toPixelsY(30));
        // One row is the heading row alone: the list starts empty.
        grid->setRows(1);
        grid->setFormatString(format, FlexGrid::PadBlanks::InFont);
        // The panel is watched here for its own resize; the grids are watched separately in the
        // loop below.
        p->installEventFilter(this);
        ListPanels->addWidget(p);
        return std::pair{p, grid};
    };
    std::tie(Picture2, MSFlexGrid1) = panel(
        "Picture2", NewHeading, "新工程申请", "Shape1", "MSFlexGrid1",
        GridFormat(ProjectListColumns(false) +
                   QList<FormatColumn>{{"操作", '^', 3}, {"操作", '^', 3}, {"操作", '^', 3}, {"", 0, 0}}));
    std::tie(Picture4, MSFlexGrid3) = panel(
        "Picture4", UnderApprovalHeading, "审批中项目", "Shape3", "MSFlexGrid3",
        GridFormat(ProjectListColumns(false) + QList<FormatColumn>{{"操作", '^', 3}, {"操作", '^', 9}, {"", 0, 0}}));
    // The other lists begin with the office, number and name.
    const QList<FormatColumn> office = {{"对应项目", '<', 18}, {"工程编号", '<', 33}, {"工程名称", '<', 35}};
    // The untitled last column of a list, which the loop at the end sets to width 0. A column
    // added to a list belongs before it, or the wrong one is hidden.
    const QList<FormatColumn> hidden = {{"", 0, 0}};
    std::tie(Picture5, MSFlexGrid4) = panel(
        "Picture5", InProgressHeading, "在建工程", "Shape4", "MSFlexGrid4",
        GridFormat(
            QList<FormatColumn>{{"序", 0, 2}} + office +
            QList<FormatColumn>{
                {"类别", '<', 3}, {"批准日期", '<', 18}, {"预算金额", '>', 9}, {"状态", '<', 37}, {"操作", '^', 3}} +
            hidden));
    // Completed projects show what their filling writes: twelve columns.
    std::tie(Picture6, MSFlexGrid5) = panel("Picture6", CompletedHeading, "已完成工程", "Shape5", "MSFlexGrid5",
                                            GridFormat(QList<FormatColumn>{{"序", 0, 2}} + office +
                                                       QList<FormatColumn>{{"类别", '<', 3},
                                                                           {"批准日期", '<', 18},
                                                                           {"预算金额", '>', 9},
                                                                           {"结算金额", '>', 9},
                                                                           {"", 0, 0},
                                                                           {"备注", '<', 30},
                                                                           {"操作", '^', 3}} +
                                                       hidden));
    std::tie(Picture10, MSFlexGrid7) = panel(
        "Picture10", NotApprovedHeading, "未批准工程", "Shape6", "MSFlexGrid7",
        GridFormat(
            QList<FormatColumn>{{"序", 0, 3}} + office +
            QList<FormatColumn>{
                {"类别", '<', 9}, {"提交日期", '<', 18}, {"审批日期", '<', 18}, {"操作", '^', 3}, {"操作", '^', 8}} +
            hidden));
    // Every list grid needs this treatment. A new one must also be added to the same set in
    // eventFilter, or it is not fitted.
    for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid3, MSFlexGrid4, MSFlexGrid5, MSFlexGrid7}) {
        grid->installEventFilter(this);
        grid->setColWidth(grid->cols() - 1, 0);
        // Stops short of the hidden last column. The headings are centred whatever the side of
        // their data, so 预算金额 is titled in the middle above right-aligned amounts; in MSFlexGrid7
        // each heading follows its column instead.
        for (int c = 0; c + 1 < grid->cols(); ++c)
            grid->setFixedAlignment(c, grid == MSFlexGrid7 ? grid->colAlignment(c) : FlexGrid::CellAlign::Centre);
    }
}

// The helper returns the finished pieces and they are copied into the members. The title is
// entered in Label1 by hand, while the action labels enter it through the callback. MSFlexGrid6 is
// not one of the five lists, so eventFilter leaves its columns alone.
void frm工程项目立项申请::buildStatusPanel() {
    const StatusPanel status = BuildStatusPanel(this, [this](QWidget* parent, int index, const QString& caption) {
        return actionLabel(parent, index, caption);
    });
    Picture9 = status.panel;
    Label1[StatusTitle] = status.title;
    MSFlexGrid6 = status.grid;
}

void frm工程项目立项申请::wire() {
    ConnectActions(
        Label1,
        {Exit, NewApplication, NewNav, UnderApprovalNav, InProgressNav, CompletedNav, NotApprovedNav, StatusBack}, this,
        [this](ApplicationLabel index) { Label1_Click(index); });
    // The sheet has a Label1 array of its own. These three actions come to the window's handler
    // because saving, submitting and going back concern the lists too; the sheet connects
    // AddAttachment itself.
    ConnectActions(Picture3->Label1, {Confirm, Submit, Back}, this,
                   [this](ApplicationLabel index) { Label1_Click(index); });
    connect(Picture3->Command1[2], &QToolButton::clicked, this, [this] { Command1_Click(2); });
    connect(Command1[5], &QToolButton::clicked, this, [this] { Command1_Click(5); });
    connect(Picture8->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // itemClicked also comes when the office already chosen is clicked again, and does not come
    // when code changes the current row.
    connect(List4, &QListWidget::itemClicked, this, [this] { List4_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(MSFlexGrid3, &FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
    connect(MSFlexGrid3, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid3_DblClick(); });
    connect(MSFlexGrid4, &FlexGrid::clicked, this, [this] { MSFlexGrid4_Click(); });
    connect(MSFlexGrid4, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid4_DblClick(); });
    connect(MSFlexGrid7, &FlexGrid::clicked, this, [this] { MSFlexGrid7_Click(); });
    connect(MSFlexGrid7, &FlexGrid::doubleClicked, this, [this] { MSFlexGrid7_DblClick(); });
}

// Resizing runs in two stages: the panel's event sizes the frame and grid, and the grid's event,
// set off by that, fits the columns.
bool frm工程项目立项申请::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid3, MSFlexGrid4, MSFlexGrid5, MSFlexGrid7}) {
            // The search goes through all the grids and reads their parents, so none of the five
            // pointers may be null when a watched widget is resized.
            if (watched == grid)
                fitListGrid(grid);
            else if (watched == grid->parentWidget()->parentWidget())
                fitListPanel(grid);
        }
    // The resize is only observed here; the base class decides whether the widget still receives
    // it.
    return app::ChildWindow::eventFilter(watched, event);
}

void frm工程项目立项申请::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    placeFloatingPanels();
}

void frm工程项目立项申请::placeFloatingPanels() {
    // The sheet and the approval panel keep their size, centred over the lists
    // (within the window); the office pop-up hangs below the office box.
    CentreIn(this, Picture3, 10725, 8385);
    // At 96 dpi the approval panel is 827 by 559 pixels and the sheet 715 by 559, so both fit the
    // opening size of 1024 by 600.
    CentreIn(this, Picture9, 12405, 8385);
    PlaceDroppedPanel(Picture7, Text3, Text3->width());
}

void frm工程项目立项申请::fitListPanel(FlexGrid* grid) {
    // The frame keeps 45 twips from the panel's right and bottom edges, the
    // grid 30 from the frame's; a panel too small for them shows nothing.
    auto* shape = grid->parentWidget();
    const QWidget* panel = shape->parentWidget();
    // For a panel 300 pixels wide at 96 dpi the frame starts at 6 and keeps 3 free, so it becomes
    // 291 wide and the grid 291 - 4 = 287. Without the lower limit a panel 5 pixels wide would ask
    // for -4.
    const QSize frame(std::max(0, panel->width() - shape->x() - Twips::toPixelsX(45)),
                      std::max(0, panel->height() - shape->y() - Twips::toPixelsY(45)));
    shape->resize(frame);
    grid->resize(std::max(0, frame.width() - Twips::toPixelsX(60)), std::max(0, frame.height() - Twips::toPixelsY(60)));
}

// Column 3 is 工程名称 in the lists spelled out above: 序 is column 0, and the office and number come
// before the name.
void frm工程项目立项申请::fitListGrid(FlexGrid* grid) { FitListGrid(grid, 3, kListNameColumnMinimum); }

// The cast gives null when the parent is not an MDI frame, or when there is no parent; the window
// then keeps its size.
void frm工程项目立项申请::Form_Activate() {
    // The window always fills the main window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}

}  // namespace projects
