/*
 * Builds the inspection viewer's window and runs its condition panel. Two grids share one place,
 * the full list and the abnormal list, with one shown at a time; the condition panel, the repair
 * panel and the photo panel are further children of the window. Ticks in the department tree are
 * passed down to child departments, collected in selectedDepartments_ and used to reload the
 * equipment tree, whose own ticks feed the query. The constructor creates the widgets and then
 * connects them, so Form_Load() can fill the trees and dates afterwards.
 */
#include "equipment/monitoring/inspection_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/codes.h"
#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/user_scope.h"
#include "equipment/ledger/ledger_images.h"
#include "equipment/monitoring/inspection_photo_panel.h"
#include "equipment/monitoring/inspection_store.h"
#include "equipment/monitoring/monitoring_panels.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::FlexGrid;
using platform::KeyedTree;
using platform::Twips;

namespace {

// Headers, alignments and widths (twips) of the lists; the last two differ
// in the abnormal list.
struct ListColumn {
    const char* header;
    FlexGrid::CellAlign align;
    int width;
};
// An entry's position is its column number, so the order must agree with the column constants and
// with the texts RunInspectionQuery() writes into a row. The last two headers are blank here: the
// full list hides those columns and the abnormal list gives them names of its own.
constexpr ListColumn kListColumns[kInspectionCols] = {
    {"序号", FlexGrid::CellAlign::Centre, 600},     {"设备名称", FlexGrid::CellAlign::Left, 1800},
    {"安放地点", FlexGrid::CellAlign::Left, 1200},  {"设备类别", FlexGrid::CellAlign::Left, 1200},
    {"巡检序号", FlexGrid::CellAlign::Centre, 900}, {"监控项目", FlexGrid::CellAlign::Left, 1500},
    {"标准值", FlexGrid::CellAlign::Left, 1100},    {"巡检值", FlexGrid::CellAlign::Left, 1100},
    {"巡检人", FlexGrid::CellAlign::Left, 900},     {"巡检时间", FlexGrid::CellAlign::Left, 1900},
    {"结论", FlexGrid::CellAlign::Left, 900},       {"标准值说明", FlexGrid::CellAlign::Left, 1500},
    {"操作", FlexGrid::CellAlign::Centre, 1000},    {"", FlexGrid::CellAlign::Left, 1200},
    {"", FlexGrid::CellAlign::General, 1200},
};

QLabel* Caption(QWidget* parent, const QString& name, const QString& text) { return named<QLabel>(parent, name, text); }

QDateEdit* DayPicker(QWidget* parent, const QString& name) {
    auto* picker = named<QDateEdit>(parent, name);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}

KeyedTree* TickTree(QWidget* parent, const QString& name) {
    auto* tree = named<KeyedTree>(parent, name);
    tree->setCheckBoxes(true);
    tree->setHeaderHidden(true);
    tree->setMinimumSize(Twips::toPixelsX(3200), Twips::toPixelsY(4200));
    return tree;
}

}  // namespace

// The order of construction matters: NotWork() takes the boxes by pointer, SetListHeaders() needs
// the grids, and wire() connects to buttons inside Picture7 and Frame3, so it comes last.
frm设备巡检记录查看::frm设备巡检记录查看(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm设备巡检记录查看"), QStringLiteral("设备巡检记录"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips::toPixelsX(60), Twips::toPixelsY(60), Twips::toPixelsX(60), 0);

    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid2 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid2"));
    // Both grids get the same stretch, but a hidden widget takes no room in a layout, so whichever
    // is visible fills the area above the button strip.
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(MSFlexGrid2, 1);
    MSFlexGrid2->hide();

    Picture2 = named<QFrame>(this, QStringLiteral("Picture2"));
    auto* strip = new QHBoxLayout(Picture2);
    strip->setContentsMargins(0, Twips::toPixelsY(45), 0, 0);
    auto* tip = Caption(Picture2, QStringLiteral("Label1"), QStringLiteral("[提示]"));
    tip->setStyleSheet(QStringLiteral("color: #c00000"));
    strip->addWidget(tip);
    strip->addWidget(Caption(Picture2, QStringLiteral("Label2"),
                             QStringLiteral("巡检结论异常用红字表示，双击异常巡检结论可进行设备报修处理")));
    strip->addStretch();
    Check1 = named<QCheckBox>(Picture2, QStringLiteral("Check1"), QStringLiteral("统计后筛选异常"));
    strip->addWidget(Check1);
    strip->addSpacing(Twips::toPixelsX(240));
    Command2 = app::NewButton(Picture2, QStringLiteral("Command2"), QStringLiteral("报修处理"));
    Command4 = app::NewButton(Picture2, QStringLiteral("Command4"), QStringLiteral("统计条件"));
    Command1 = app::NewButton(Picture2, QStringLiteral("Command1"), QStringLiteral("导出Excel"));
    Command3 = app::NewButton(Picture2, QStringLiteral("Command3"), QStringLiteral("退出"));
    for (QPushButton* b : {Command2, Command4, Command1, Command3})
        strip->addWidget(b);
    Command2->hide();
    Command2->setEnabled(false);
    layout->addWidget(Picture2);

    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostAndClock);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);

    // The condition panel floats over the lists.
    Picture7 = app::FloatingPanel(this, QStringLiteral("Picture7"));
    // The grid layout arranges the inside of Picture7 only. The panel itself is not put into the
    // window's layout, which is why PlaceFloatingPanels() has to position it.
    auto* panel = new QGridLayout(Picture7);
    auto* period = new QHBoxLayout;
    DTPicker1 = DayPicker(Picture7, QStringLiteral("DTPicker1"));
    DTPicker2 = DayPicker(Picture7, QStringLiteral("DTPicker2"));
    period->addWidget(Caption(Picture7, QStringLiteral("Label3"), QStringLiteral("日期范围 从")));
    period->addWidget(DTPicker1);
    period->addWidget(Caption(Picture7, QStringLiteral("Label4"), QStringLiteral("到")));
    period->addWidget(DTPicker2);
    period->addStretch();
    panel->addLayout(period, 0, 0, 1, 2);
    auto* deptHead = new QHBoxLayout;
    deptHead->addWidget(Caption(Picture7, QStringLiteral("Label5"), QStringLiteral("部门列表")));
    deptHead->addStretch();
    Check3 = named<QCheckBox>(Picture7, QStringLiteral("Check3"), QStringLiteral("全选"));
    deptHead->addWidget(Check3);
    panel->addLayout(deptHead, 1, 0);
    auto* equipHead = new QHBoxLayout;
    equipHead->addWidget(Caption(Picture7, QStringLiteral("Label6"), QStringLiteral("设备列表")));
    equipHead->addStretch();
    Check2 = named<QCheckBox>(Picture7, QStringLiteral("Check2"), QStringLiteral("全选"));
    equipHead->addWidget(Check2);
    panel->addLayout(equipHead, 1, 1);
    TreeView1 = TickTree(Picture7, QStringLiteral("TreeView1"));
    TreeView2 = TickTree(Picture7, QStringLiteral("TreeView2"));
    panel->addWidget(TreeView1, 2, 0);
    panel->addWidget(TreeView2, 2, 1);
    auto* by = new QHBoxLayout;
    Option1 = named<QRadioButton>(Picture7, QStringLiteral("Option1"), QStringLiteral("按类别"));
    Option2 = named<QRadioButton>(Picture7, QStringLiteral("Option2"), QStringLiteral("按设备"));
    // Radio buttons with the same parent exclude each other, so this makes "by category" the
    // starting mode and Option2 needs no call of its own.
    Option1->setChecked(true);
    by->addStretch();
    by->addWidget(Option1);
    by->addWidget(Option2);
    panel->addLayout(by, 3, 1);
    auto* filters = new QGridLayout;
    Check4 = named<QCheckBox>(Picture7, QStringLiteral("Check4"), QStringLiteral("巡检人名"));
    Text2 = named<QLineEdit>(Picture7, QStringLiteral("Text2"));
    Text2->setPlaceholderText(QStringLiteral("多人用逗号分隔"));
    Check7 = named<QCheckBox>(Picture7, QStringLiteral("Check7"), QStringLiteral("设备名称"));
    Text1 = named<QLineEdit>(Picture7, QStringLiteral("Text1"));
    Check8 = named<QCheckBox>(Picture7, QStringLiteral("Check8"), QStringLiteral("安放地点"));
    Text3 = named<QLineEdit>(Picture7, QStringLiteral("Text3"));
    // Matches the unticked Check7 and Check8; their click handlers in wire() switch the two boxes
    // from then on.
    Text1->setEnabled(false);
    Text3->setEnabled(false);
    filters->addWidget(Check4, 0, 0);
    filters->addWidget(Text2, 0, 1);
    filters->addWidget(Check7, 1, 0);
    filters->addWidget(Text1, 1, 1);
    filters->addWidget(Check8, 2, 0);
    filters->addWidget(Text3, 2, 1);
    panel->addLayout(filters, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command10 = app::NewButton(Picture7, QStringLiteral("Command10"), QStringLiteral("确定"));
    Command9 = app::NewButton(Picture7, QStringLiteral("Command9"), QStringLiteral("关闭"));
    buttons->addWidget(Command10);
    buttons->addWidget(Command9);
    panel->addLayout(buttons, 5, 0, 1, 2);
    // Fixes the panel's size from its finished layout, since PlaceFloatingPanels() computes the
    // centre from that width and height.
    Picture7->adjustSize();
    Picture7->hide();

    Frame3 = new RepairPanel(this, QStringLiteral("报修操作"), QStringLiteral("确定报修"));
    Frame3->hide();
    // Every box but the repair panel's picks what is listed.
    NotWork({Check1, DTPicker1, DTPicker2, Check3, Check2, Check4, Text2, Check7, Text1, Check8, Text3});
    Picture3 = new InspectionPhotoPanel(this);

    // Both lists share the column table; the flag chooses how the last two columns are treated.
    SetListHeaders(MSFlexGrid1, false);
    SetListHeaders(MSFlexGrid2, true);
    resize(Twips::toPixelsX(16200), Twips::toPixelsY(9000));
    wire();
}

frm设备巡检记录查看::~frm设备巡检记录查看() = default;

// The boxes are connected through clicked, which Qt emits for the user's clicks but not for
// setChecked(), so code may set a box without starting its handler. Handlers that take `this` as
// context are disconnected when the window is destroyed.
void frm设备巡检记录查看::wire() {
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { OpenRepairPanel(MSFlexGrid1, false, false); });
    connect(Command3, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
    connect(Command9, &QPushButton::clicked, Picture7, &QWidget::hide);
    connect(Command10, &QPushButton::clicked, this, [this] { RunInspectionQuery(); });
    connect(TreeView1, &KeyedTree::nodeChecked, this, [this](const QString& key) { TreeView1_NodeCheck(key); });
    connect(TreeView2, &KeyedTree::nodeChecked, this, [this](const QString& key) { TreeView2_NodeCheck(key); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Check7, &QCheckBox::clicked, this, [this] { Text1->setEnabled(Check7->isChecked()); });
    connect(Check8, &QCheckBox::clicked, this, [this] { Text3->setEnabled(Check8->isChecked()); });
    // The flag tells OpenRepairPanel() which list the double click came from, as the last column
    // holds the data type in one and the repair state in the other.
    connect(MSFlexGrid1, &FlexGrid::doubleClicked, this, [this] { OpenRepairPanel(MSFlexGrid1, false); });
    connect(MSFlexGrid2, &FlexGrid::doubleClicked, this, [this] { OpenRepairPanel(MSFlexGrid2, true); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { ShowPhoto(MSFlexGrid1); });
    connect(MSFlexGrid2, &FlexGrid::clicked, this, [this] { ShowPhoto(MSFlexGrid2); });
    connect(Frame3->Command5, &QPushButton::clicked, this, [this] { RaiseInspectionRepair(); });
    connect(Frame3->Command6, &QPushButton::clicked, Frame3, &QWidget::hide);
}

// Sets up a list with its header row alone; data rows are added by the query. Rows and columns are
// sized before any header text is written, because the texts need existing cells.
void frm设备巡检记录查看::SetListHeaders(FlexGrid* grid, bool abnormal) {
    grid->setRows(1);
    grid->setCols(kInspectionCols);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < kInspectionCols; ++c) {
        const ListColumn& column = kListColumns[c];
        // The table keeps its headers as plain char pointers in UTF-8, so they are decoded
        // explicitly.
        grid->setTextMatrix(0, c, QString::fromUtf8(column.header));
        grid->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
        grid->setColAlignment(c, column.align);
        grid->setColWidth(c, column.width);
    }
    // Merging joins neighbouring cells with equal text, so the rows of one equipment show its
    // serial and name as a single block. This works because the query sorts by equipment and
    // repeats both texts in each row.
    grid->setMergeCells(FlexGrid::MergeMode::RestrictColumns);
    grid->setMergeCol(kSerialCol, true);
    grid->setMergeCol(kEquipmentCol, true);
    grid->setSelectionMode(FlexGrid::SelMode::Free);
    if (abnormal) {
        grid->setTextMatrix(0, kOrderCol, QStringLiteral("报修单编号"));
        grid->setTextMatrix(0, kTypeOrStateCol, QStringLiteral("完成情况"));
        grid->setColAlignment(kTypeOrStateCol, FlexGrid::CellAlign::General);
    } else {
        // Width 0 hides the columns but keeps their texts: EvaluateInspections() reads the data
        // type from the last one, and BuildAbnormalList() copies the order number.
        grid->setColWidth(kOrderCol, 0);
        grid->setColWidth(kTypeOrStateCol, 0);
    }
}

// Fills what depends on the login and the day: the department tree, the period from yesterday to
// today and the category tree. The equipment is loaded later, when departments are ticked.
void frm设备巡检记录查看::Form_Load() {
    StatusBar1->showLogin();
    const app::LoginContext& login = app::Login();
    // The permission decides how far the user sees: with it the whole department tree is loaded,
    // without it a single node for the user's own department. If the check itself fails, neither
    // is added, and a query then stops at its request for a department. The single node's text is
    // "code name" because the code is read back from the text with CodeOf().
    const db::Result<bool> wide = app::HasSpecialPermission(QStringLiteral("设备台账"));
    if (!wide)
        app::ShowSystemError(wide.error());
    else if (*wide)
        LoadDepartmentTree();
    else
        TreeView1->addNode(QLatin1Char('$') + login.CurrentDeptCode, QString(),
                           login.CurrentDeptCode + QLatin1Char(' ') + login.CurrentDeptName,
                           LedgerImage(kCategoryPicture));
    const QDate today = platform::Clock::today();
    DTPicker1->setDate(today.addDays(-1));
    DTPicker2->setDate(today);
    LoadInspectionCategoryTree();
    Picture7->hide();
}

// The base class handles the event first; the panel is then centred for the new size, whether it
// is visible or not.
void frm设备巡检记录查看::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    PlaceFloatingPanels();
}

void frm设备巡检记录查看::PlaceFloatingPanels() {
    // A window 1000 wide and a panel 600 wide give x = 200. With a window narrower than the panel
    // the difference is negative, and the limit of 0 keeps the panel's top left corner inside the
    // window.
    Picture7->move(std::max(0, (width() - Picture7->width()) / 2), std::max(0, (height() - Picture7->height()) / 2));
}

// --- Trees -------------------------------------------------------------------

void frm设备巡检记录查看::LoadDepartmentTree() {
    const QIcon picture = LedgerImage(kCategoryPicture);
    if (db::Status loaded = app::LoadDepartmentTree(*TreeView1, departmentList_, app::DepartmentsByPosition,
                                                    {picture, picture});
        !loaded)
        app::ShowSystemError(loaded.error());
    // Also runs after a failed load, opening whatever nodes the tree holds.
    TreeView1->expandAll();
}

// The namespace has to be written out: inside the class the plain name finds this method, which
// takes no tree. The message shows number and description because the loader also reports broken
// category data, such as a missing parent or a duplicate key.
void frm设备巡检记录查看::LoadInspectionCategoryTree() {
    if (db::Status loaded = equipment::LoadInspectionCategoryTree(*TreeView2); !loaded)
        platform::MsgBox::information(QStringLiteral("错误码:") + loaded.error().number + QStringLiteral(" 错误描述:") +
                                          loaded.error().description,
                                      app::kPromptTitle);
}

// Works from selectedDepartments_, so RebuildSelectedDepartments() must have run since the last
// change of ticks.
void frm设备巡检记录查看::LoadInspectionEquipmentTree() {
    if (db::Status loaded = equipment::LoadInspectionEquipmentTree(*TreeView2, selectedDepartments_); !loaded)
        app::ShowSystemError(loaded.error());
}

// Copies a node's tick to all its descendants, level by level; a node without children ends the
// recursion. Ancestors are not changed, so a parent stays ticked when one of its children is
// cleared.
void frm设备巡检记录查看::子节点联动(KeyedTree& tree, const QString& key) {
    const bool checked = tree.isChecked(key);
    for (const QString& child : tree.childKeys(key)) {
        tree.setChecked(child, checked);
        子节点联动(tree, child);
    }
}

// Built anew from the ticks each time instead of being adjusted, as a single click can change a
// whole branch.
void frm设备巡检记录查看::RebuildSelectedDepartments() {
    selectedDepartments_.clear();
    for (const QString& key : TreeView1->keys())
        if (TreeView1->isChecked(key))
            selectedDepartments_ << app::CodeOf(TreeView1->text(key));
}

// The order is fixed: children take over the tick, then the list is collected, then the equipment
// is read for it. Reloading rebuilds TreeView2, so ticks made there are lost.
void frm设备巡检记录查看::TreeView1_NodeCheck(const QString& key) {
    子节点联动(*TreeView1, key);
    RebuildSelectedDepartments();
    LoadInspectionEquipmentTree();
}

void frm设备巡检记录查看::TreeView2_NodeCheck(const QString& key) { 子节点联动(*TreeView2, key); }

// Sets each node directly, with no need to pass ticks down to children, and reloads the right-hand
// tree once at the end.
void frm设备巡检记录查看::Check3_Click() {
    const bool all = Check3->isChecked();
    for (const QString& key : TreeView1->keys())
        TreeView1->setChecked(key, all);
    RebuildSelectedDepartments();
    // With no department left, the equipment loader would return without touching the tree, so the
    // category tree is loaded in its place.
    if (all)
        LoadInspectionEquipmentTree();
    else
        LoadInspectionCategoryTree();
}

// Ticks categories and equipment alike; the query later separates them by key prefix, and the
// chosen mode decides which of the two counts.
void frm设备巡检记录查看::Check2_Click() {
    const bool all = Check2->isChecked();
    for (const QString& key : TreeView2->keys())
        TreeView2->setChecked(key, all);
}

// A second click on the button closes the panel again. Its boxes and ticks are kept, as hiding
// resets nothing.
void frm设备巡检记录查看::Command4_Click() {
    if (Picture7->isVisible()) {
        Picture7->hide();
        return;
    }
    // Centred before it is shown, so it does not jump, and raised afterwards so that the lists and
    // other child panels do not cover it.
    PlaceFloatingPanels();
    Picture7->show();
    Picture7->raise();
}

}  // namespace equipment
