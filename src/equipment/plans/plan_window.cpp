/*
 * Builds the maintenance plan window and connects its controls to the handlers. The constructor
 * creates the widgets from top to bottom, adds the floating plan list and wires the signals last,
 * when the pointers they use exist. Form_Load then fills the departments and the equipment tree,
 * presets the current year and month, and switches off what needs a plan. Later layout work goes
 * through resizeEvent and eventFilter, which place the plan list and fit the opinion column.
 */
#include "equipment/plans/plan_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "equipment/equipment_picker_tree.h"
#include "equipment/in_service.h"
#include "equipment/plans/plan_grids.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::FlexGrid;
using platform::Twips;

namespace {

// A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and 3000 become 200 pixels. These
// sizes must go through Twips::toPixelsX or toPixelsY before they reach a widget.
constexpr int kFrameHeight = 3000;  // twips
constexpr int kPanelWidth = 6200;
constexpr int kPanelHeight = 4600;
constexpr int kTreeWidth = 4200;
constexpr int kTreeHeight = 3600;

// Stores the label under its index, so handlers can reach it as Label1[index], and gives it the
// matching object name. The index must be below kPlanLabelCount, as the array access is unchecked.
QLabel* NewLabel(QWidget* parent, std::array<QLabel*, kPlanLabelCount>& labels, int index, const QString& caption) {
    labels[size_t(index)] = named<QLabel>(parent, QStringLiteral("Label1(%1)").arg(index), caption);
    return labels[size_t(index)];
}

// Entry 0 is 1月, so handlers convert with index + 1 and month - 1.
QComboBox* MonthBox(QWidget* parent, const QString& name) {
    auto* box = named<QComboBox>(parent, name);
    for (int m = 1; m <= 12; ++m)
        box->addItem(MonthText(m));
    // A combo box selects its first entry when it is filled; -1 leaves it blank until a month is
    // set.
    box->setCurrentIndex(-1);
    return box;
}

}  // namespace

// Frame1 and StatusBar1 have to be built before they are put into the column. The plan list is
// left out of that layout, since it floats over the window.
frm设备设施保养计划::frm设备设施保养计划(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm设备设施保养计划"), QStringLiteral("设备、设施保养计划"));
    auto* top = new QHBoxLayout;
    top->addWidget(NewLabel(this, Label1, kPlanNumberLabel, QStringLiteral("计划编号：")), 1);
    top->addWidget(NewLabel(this, Label1, kStatusLabel, QStringLiteral("状态：")), 1);
    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    // The design's header widths: 序 narrow, 设备名称 padded with blanks.
    MSFlexGrid1->setColWidth(0, MSFlexGrid1->twipsToShow(QStringLiteral("序")));
    MSFlexGrid1->setColWidth(1, MSFlexGrid1->twipsToShow(QStringLiteral("设备名称            ")));
    buildBottomFrame();
    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostAndClock);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Twips::toPixelsX(60), Twips::toPixelsY(45), Twips::toPixelsX(60), 0);
    column->setSpacing(Twips::toPixelsY(45));
    column->addLayout(top);
    column->addWidget(MSFlexGrid1, 1);
    column->addWidget(Frame1);
    column->addWidget(StatusBar1);
    buildPlanList();
    // The department, kind and period choose the plans listed.
    NotWork({Combo1, Option1[0], Option1[1], Text1, Combo2});
    // Kept last: connect needs the sender objects, which the build methods create.
    wire();
}

frm设备设施保养计划::~frm设备设施保养计划() = default;

void frm设备设施保养计划::buildBottomFrame() {
    Frame1 = named<QFrame>(this, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setFixedHeight(Twips::toPixelsY(kFrameHeight));
    auto* choice = new QGridLayout;
    Combo1 = named<QComboBox>(Frame1, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(Twips::toPixelsX(2600));
    choice->addWidget(NewLabel(Frame1, Label1, kDepartmentLabel, QStringLiteral("部门")), 0, 0);
    choice->addWidget(Combo1, 0, 1, 1, 3);
    Option1[0] = named<QRadioButton>(Frame1, QStringLiteral("Option1(0)"), QStringLiteral("年度计划"));
    Option1[1] = named<QRadioButton>(Frame1, QStringLiteral("Option1(1)"), QStringLiteral("月度计划"));
    // Yearly is the initial kind. setChecked does not emit clicked, so this would not run
    // Option1_Click even with the signal connected.
    Option1[0]->setChecked(true);
    choice->addWidget(Option1[0], 1, 1);
    choice->addWidget(Option1[1], 1, 2, 1, 2);
    Text1 = named<QLineEdit>(Frame1, QStringLiteral("Text1"));
    Text1->setFixedWidth(Twips::toPixelsX(900));
    Combo2 = MonthBox(Frame1, QStringLiteral("Combo2"));
    choice->addWidget(NewLabel(Frame1, Label1, kYearLabel, QStringLiteral("年度")), 2, 0);
    choice->addWidget(Text1, 2, 1);
    choice->addWidget(NewLabel(Frame1, Label1, kMonthLabel, QStringLiteral("月份")), 2, 2);
    choice->addWidget(Combo2, 2, 3);
    Command1[0] = app::NewButton(Frame1, QStringLiteral("Command1(0)"), QStringLiteral("查询"));
    Command1[1] = app::NewButton(Frame1, QStringLiteral("Command1(1)"), QString());
    Command1[1]->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Command1[1]->setToolTip(QStringLiteral("保养计划列表"));
    Command5 = app::NewButton(Frame1, QStringLiteral("Command5"), QStringLiteral("提交审批"));
    Command9 = app::NewButton(Frame1, QStringLiteral("Command9"), QStringLiteral("退出"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command5);
    buttons->addWidget(Command9);
    choice->addLayout(buttons, 3, 0, 1, 4);
    choice->setRowStretch(4, 1);

    // Creates Frame2 and the three text fields, so it has to run before editedLine_ takes their
    // pointers and before Frame2 is added to the row.
    buildEditor();
    // Command5_Click asks this object whether a line has unsaved input. The month box is not among
    // the watched fields.
    editedLine_ = app::UnsavedEdits({Text4, Text2, Text3});

    auto* opinions = new QVBoxLayout;
    opinions->addWidget(NewLabel(Frame1, Label1, kOpinionsLabel, QStringLiteral("审批情况")));
    MSFlexGrid2 = named<FlexGrid>(Frame1, QStringLiteral("MSFlexGrid2"));
    // Bars separate the columns, and the sign before a caption sets its alignment: < left, ^
    // centred, > right. fitOpinions counts on five columns with the opinion in the last one.
    MSFlexGrid2->setFormatString(QStringLiteral("<序|部门          |<审批人  |^结果|<审批意见"));
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setRows(1);
    // The grid can change width without the window's own resize handler having the final size yet,
    // so the column is fitted on the grid's own resize event.
    MSFlexGrid2->installEventFilter(this);
    opinions->addWidget(MSFlexGrid2, 1);

    auto* row = new QHBoxLayout(Frame1);
    row->addLayout(choice);
    row->addWidget(Frame2);
    row->addLayout(opinions, 1);
}

// The fields are disabled or enabled together through Frame2, which is how a submitted plan is
// locked against line edits.
void frm设备设施保养计划::buildEditor() {
    Frame2 = named<QGroupBox>(Frame1, QStringLiteral("Frame2"), QStringLiteral("年度计划编辑"));
    Frame2->setMinimumWidth(Twips::toPixelsX(6600));
    auto* grid = new QGridLayout(Frame2);
    Text4 = named<QLineEdit>(Frame2, QStringLiteral("Text4"));
    // Equipment is picked from the tree, not typed. A read-only field still takes focus, which
    // lets eventFilter show the picker button.
    Text4->setReadOnly(true);
    Text4->installEventFilter(this);
    Command10 = app::SmallButton(Frame2, QStringLiteral("Command10"));
    // Hidden until Text4 gets the focus or a mouse press; see eventFilter.
    Command10->hide();
    Combo4 = MonthBox(Frame2, QStringLiteral("Combo4"));
    Text2 = named<QPlainTextEdit>(Frame2, QStringLiteral("Text2"));
    Text3 = named<QLineEdit>(Frame2, QStringLiteral("Text3"), QStringLiteral("0"));
    Command2 = app::NewButton(Frame2, QStringLiteral("Command2"), QStringLiteral("添加"));
    Command3 = app::NewButton(Frame2, QStringLiteral("Command3"), QStringLiteral("确定"));
    Command4 = app::NewButton(Frame2, QStringLiteral("Command4"), QStringLiteral("删除"));
    adding_ = app::AddMode(Command2, QStringLiteral("添加"), QStringLiteral("取消"));
    auto* equipment = new QHBoxLayout;
    equipment->setSpacing(0);
    equipment->addWidget(Text4, 1);
    equipment->addWidget(Command10);
    grid->addWidget(new QLabel(QStringLiteral("设备"), Frame2), 0, 0);
    grid->addLayout(equipment, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("月份"), Frame2), 0, 2);
    grid->addWidget(Combo4, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("维保内容"), Frame2), 1, 0, Qt::AlignTop);
    grid->addWidget(Text2, 1, 1, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("预算"), Frame2), 3, 0);
    auto* budget = new QHBoxLayout;
    budget->addWidget(Text3, 1);
    budget->addWidget(new QLabel(QStringLiteral("元"), Frame2));
    grid->addLayout(budget, 3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 4, 4, 1);
    grid->setColumnStretch(1, 1);

    // The picker drops over the window above the equipment box.
    TreeView1 = named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->resize(Twips::toPixelsX(kTreeWidth), Twips::toPixelsY(kTreeHeight));
    TreeView1->hide();
}

// Picture1 stands in no layout: its size is fixed here and Form_Resize places it.
void frm设备设施保养计划::buildPlanList() {
    Picture1 = app::FloatingPanel(this, QStringLiteral("Picture1"));
    Picture1->resize(Twips::toPixelsX(kPanelWidth), Twips::toPixelsY(kPanelHeight));
    auto* title = named<QLabel>(Picture1, QStringLiteral("Label1(11)"), QStringLiteral("保养计划列表"));
    Label1[kPlanListTitle] = title;
    QWidget* titleRow = app::PanelTitleRow(Picture1, title);
    Image1 = app::AddTitleButton(titleRow, QStringLiteral("Image1"));
    MSFlexGrid3 = named<FlexGrid>(Picture1, QStringLiteral("MSFlexGrid3"));
    // Handlers address these columns by number: 0 running number, 1 plan number, 2 budget, 3
    // status. Moving one means changing 新建计划, Command5_Click and Command7_Click too.
    MSFlexGrid3->setFormatString(QStringLiteral("<序  |<计划编号                      |>预算          |<审批        "));
    MSFlexGrid3->setFixedCols(0);
    // Leaves just the heading row, which is why the plan of row r is plans_[r - 1].
    MSFlexGrid3->setRows(1);
    MSFlexGrid3->setSelectionMode(FlexGrid::SelMode::ByRow);
    Command6 = app::NewButton(Picture1, QStringLiteral("Command6"), QStringLiteral("新建计划"));
    Command7 = app::NewButton(Picture1, QStringLiteral("Command7"), QStringLiteral("删除计划"));
    Command8 = app::NewButton(Picture1, QStringLiteral("Command8"), QStringLiteral("复制计划"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command6);
    buttons->addWidget(Command7);
    buttons->addWidget(Command8);
    auto* column = new QVBoxLayout(Picture1);
    column->setContentsMargins(2, 2, 2, Twips::toPixelsY(90));
    column->addWidget(titleRow);
    column->addWidget(MSFlexGrid3, 1);
    column->addLayout(buttons);
}

void frm设备设施保养计划::wire() {
    // activated comes from a choice by the user and not from setCurrentIndex, so filling and
    // resetting the box in Form_Load does not run the handler.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    for (int i = 0; i < 2; ++i) {
        // i is captured by value, since the loop variable is gone by the time a button is clicked.
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    connect(MSFlexGrid3, &FlexGrid::clicked, this, [this] { MSFlexGrid3_Click(); });
    connect(Image1, &QToolButton::clicked, Picture1, &QWidget::hide);
    connect(Command9, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    connect(Command10, &QToolButton::clicked, this, [this] {
        // The button works as a toggle: a second click closes the tree without choosing anything.
        if (TreeView1->isVisible()) {
            TreeView1->hide();
            return;
        }
        // Text4 is nested inside frames while the tree belongs to the window, so the position has
        // to be translated to window coordinates.
        const QPoint at = Text4->mapTo(this, QPoint(0, 0));
        // The tree's lower edge meets the top of the box: with the box at y 500 and a tree 240
        // high it starts at 260. With the box at y 200 the result would be -40, so it is held at
        // 0.
        TreeView1->move(at.x(), std::max(0, at.y() - TreeView1->height()));
        TreeView1->show();
        // Without this the tree could open behind sibling widgets of the window.
        TreeView1->raise();
    });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
}

bool frm设备设施保养计划::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text4 && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        Command10->show();
    if (watched == MSFlexGrid2 && event->type() == QEvent::Resize)
        fitOpinions();
    // The events are observed, not consumed: the base class decides, so the field and the grid
    // still do their own handling.
    return app::ChildWindow::eventFilter(watched, event);
}

void frm设备设施保养计划::Form_Load() {
    const app::LoginContext& login = app::Login();
    const db::Statement inService = InService();
    QVariantList args = inService.args;
    // The condition of InService stands before the department in the WHERE clause, so its
    // arguments have to come first.
    args << login.CurrentDeptCode;
    // The join lists the login's department when it has equipment that meets the InService
    // condition; otherwise the box stays empty. The entry text starts with the department code.
    const db::Status departments = db::forEach(
        QStringLiteral("SELECT DISTINCT 职能部门new.职能部门编号, 职能部门new.职能部门名称"
                       " FROM 设备 INNER JOIN 职能部门new ON 设备.部门编号 = 职能部门new.职能部门编号 WHERE ") +
            inService.sql + QStringLiteral(" AND 职能部门new.职能部门编号 = ?"),
        args, [this](const db::Rows& row) { Combo1->addItem(row.text(0) + QLatin1Char(' ') + row.text(1)); });
    // A failed read is reported and loading goes on, so the window still opens with its controls
    // in a defined state.
    if (!departments)
        app::ShowSystemError(departments.error());
    // Adding the first entry selected it; this puts the box back to no choice, so the user has to
    // pick the department.
    Combo1->setCurrentIndex(-1);
    if (const db::Status tree = LoadEquipmentPickerTree(*TreeView1, login.CurrentDeptCode); !tree)
        app::ShowSystemError(tree.error());
    const QDate today = platform::Clock::today();
    Text1->setText(QString::number(today.year()));
    // January is entry 0. The month is preset even though the box is disabled, so a value is there
    // when a monthly plan is chosen.
    Combo2->setCurrentIndex(today.month() - 1);
    Combo2->setEnabled(false);
    Label1[kMonthLabel]->setEnabled(false);
    年度计划();
    // Done after 年度计划, so these controls end up disabled whatever that call does. They depend on a
    // plan or a plan list, and neither is chosen yet.
    Command1[1]->setEnabled(false);
    Command5->setEnabled(false);
    Command7->setEnabled(false);
    Command8->setEnabled(false);
    Frame2->setEnabled(false);
    StatusBar1->showLogin();
    // Opened maximised once; a restored window stays as the user sized it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}

void frm设备设施保养计划::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    Form_Resize();
}

void frm设备设施保养计划::Form_Resize() {
    fitOpinions();
    // Centred across, with a third of the spare height above: a window 900 high and a panel 300
    // high give y 200. The top is held at 0 when the window is lower than the panel.
    Picture1->move((width() - Picture1->width()) / 2, std::max(0, (height() - Picture1->height()) / 3));
}

void frm设备设施保养计划::fitOpinions() {
    // The opinion takes what the other four columns leave.
    int others = 0;
    for (int c = 0; c < 4; ++c)
        others += MSFlexGrid2->colWidth(c);
    // Column widths are in twips, so the grid's pixel width is converted first. At 15 twips a
    // pixel, 400 pixels are 6000; with 4500 used by the others, 6000 - 4500 - 400 leaves 1100.
    // With 5200 used it would be 400, and the minimum of 600 applies.
    MSFlexGrid2->setColWidth(4,
                             std::max(600, int(MSFlexGrid2->width() * MSFlexGrid2->twipsPerPixelX()) - others - 400));
}

}  // namespace equipment
