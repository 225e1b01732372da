/*
 * Lets the user tick departments and optional conditions, lists the matching equipment in a grid
 * and hands that grid to the export dialog. The constructor builds and wires the widgets, and
 * Form_Load fills the trees and lists from the database. RunInventoryQuery gathers the ticks and
 * choices into an InventoryConditions, which is either refused with a message or turned into the
 * statement that fills the grid. The layout runs through Form_Resize, which places the panel,
 * button bar and status bar before placeGrid gives the grid the room left between them.
 */
#include "equipment/registers/inventory_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

#include "app/export_dialog.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "db/query.h"
#include "equipment/dept_equipment_tree.h"
#include "equipment/ledger/category_store.h"
#include "equipment/ledger/ledger_images.h"
#include "equipment/registers/inventory_query.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "platform/multi_select_list.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

namespace {

using platform::Twips;

// The key of the added top node. Category keys begin with S, so none can equal it, and it stands
// for no category code.
const QString kCategoryRoot = QStringLiteral("ROOT");
// These sizes are in twips and must go through Twips before they meet pixel values.
constexpr int kTreeWidth = 4065;
constexpr int kPanelHeight = 4815;
constexpr int kBarHeight = 585;

// The ticked nodes' codes, in tree order, skipping `skip`. A node's key is
// a letter and its code whole; its text cuts a code that holds a blank.
QStringList TickedCodes(const platform::KeyedTree& tree, const QString& skip = QString(),
                        const QString& parent = QString()) {
    // Depth first, a node before its children. The walk goes below unticked and skipped nodes too,
    // so a ticked child counts whatever its parent shows. The key "S0101" gives the code "0101".
    QStringList codes;
    for (const QString& key : tree.childKeys(parent)) {
        if (key != skip && tree.isChecked(key))
            codes << key.mid(1);
        codes += TickedCodes(tree, skip, key);
    }
    return codes;
}

// Gives every node under `key` the node's tick, without a check event.
void TickDescendants(platform::KeyedTree& tree, const QString& key) {
    // Since setting a tick raises no event, the deeper levels are not reached by themselves and
    // the recursion has to visit them.
    const bool checked = tree.isChecked(key);
    for (const QString& child : tree.childKeys(key)) {
        tree.setChecked(child, checked);
        TickDescendants(tree, child);
    }
}

// The condition a ticked box switches on: the chosen values, or nothing.
std::optional<QStringList> WhenTicked(const QCheckBox* box, const QStringList& values) {
    // A ticked box without any value gives an empty list, not nothing; InventoryRefusal tells the
    // two apart and asks for a choice.
    return box->isChecked() ? std::optional<QStringList>(values) : std::nullopt;
}

// Fills a list from a one-column statement, skipping Null.
void FillList(platform::MultiSelectList* list, const QString& sql, const QVariantList& args = {}) {
    QStringList texts;
    const db::Status read = db::forEach(sql, args, [&](const db::Rows& row) {
        if (!row.isNull(0))
            texts << row.text(0);
    });
    // The list is replaced even when the read fails, so it then shows what came before the error,
    // and the message follows.
    list->setItems(texts);
    if (!read)
        app::ShowSystemError(read.error());
}

}  // namespace

frm设备统计信息::frm设备统计信息(QWidget* parent) : app::ChildWindow(parent, app::Frame::Resizable) {
    SetUp(QStringLiteral("frm设备统计信息"), QStringLiteral("设备统计信息"));
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    resize(Twips::toPixelsX(16755), Twips::toPixelsY(8235));

    buildConditions();

    Picture4 = app::named<QFrame>(this, "Picture4");
    Command6 = app::NewButton(Picture4, QStringLiteral("Command6"), QStringLiteral("显示条件"));
    Command1 = app::NewButton(Picture4, QStringLiteral("Command1"), QStringLiteral("统计"));
    Command5 = app::NewButton(Picture4, QStringLiteral("Command5"), QStringLiteral("输出至Excel"));
    Command4 = app::NewButton(Picture4, QStringLiteral("Command4"), QStringLiteral("退出"));
    // The buttons are 1335 wide with a gap of 120, so their left edges fall at 120, 1575, 3030 and
    // 4485 twips.
    int left = 120;
    for (QPushButton* b : {Command6, Command1, Command5, Command4}) {
        Twips::place(b, left, 75, 1335, 435);
        left += 1455;
    }

    StatusBar1 = new app::LoginStatusBar(this, app::LoginStatusBar::Panels::LoginPostCaptionAndClock);
    MSFlexGrid1 = app::named<platform::FlexGrid>(this, "MSFlexGrid1");
    MSFlexGrid1->setFont(QFont(QStringLiteral("微软雅黑"), 9));
    SetUpInventoryGrid(*MSFlexGrid1);
    wire();
}

void frm设备统计信息::buildConditions() {
    Picture2 = app::named<QFrame>(this, "Picture2");
    // Without this the frame would not paint the white set in its palette.
    Picture2->setAutoFillBackground(true);
    QPalette white = Picture2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture2->setPalette(white);

    Label1 = app::named<QLabel>(Picture2, "Label1(0)", QStringLiteral("部门选择"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Twips::place(Label1, 60, 60, 2000, 255);
    TreeView1 = app::named<platform::KeyedTree>(Picture2, "TreeView1");
    TreeView1->setCheckBoxes(true);
    Twips::place(TreeView1, 60, 360, kTreeWidth, 3900);
    Picture3 = app::named<QFrame>(Picture2, "Picture3");
    Twips::place(Picture3, 60, 4290, kTreeWidth, 420);
    Check7 = app::named<QCheckBox>(Picture3, "Check7", QStringLiteral("节点联动"));
    // Ticks pass down to the child nodes until the user switches this off.
    Check7->setChecked(true);
    Twips::place(Check7, 60, 60, 1500, 300);
    Check2 = app::named<QCheckBox>(Picture3, "Check2", QStringLiteral("全选"));
    Twips::place(Check2, 1800, 60, 1200, 300);

    Frame1 = app::named<QGroupBox>(Picture2, "Frame1", QStringLiteral("统计条件"));
    Twips::place(Frame1, 4170, 30, 12385, 4740);
    Check1 = app::named<QCheckBox>(Frame1, "Check1", QStringLiteral("设备类别"));
    Twips::place(Check1, 120, 270, 1500, 300);
    TreeView2 = app::named<platform::KeyedTree>(Frame1, "TreeView2");
    TreeView2->setCheckBoxes(true);
    Twips::place(TreeView2, 120, 600, 3405, 3825);
    Check4 = app::named<QCheckBox>(Frame1, "Check4", QStringLiteral("节点联动"));
    Check4->setChecked(true);
    Twips::place(Check4, 120, 4440, 1500, 285);

    Check3 = app::named<QCheckBox>(Frame1, "Check3", QStringLiteral("设备名称"));
    Twips::place(Check3, 3645, 270, 1200, 300);
    Text1 = app::named<QLineEdit>(Frame1, "Text1");
    Twips::place(Text1, 4845, 240, 1515, 330);
    List1 = app::named<platform::MultiSelectList>(Frame1, "List1");
    // Starts disabled to match the unticked Check3; from then on Check3_Click keeps the two in
    // step.
    List1->setEnabled(false);
    Twips::place(List1, 3645, 600, 2715, 3765);
    Check6 = app::named<QCheckBox>(Frame1, "Check6", QStringLiteral("全选"));
    Twips::place(Check6, 3645, 4440, 1200, 285);

    Check5 = app::named<QCheckBox>(Frame1, "Check5", QStringLiteral("设备状态"));
    Twips::place(Check5, 6480, 270, 1500, 300);
    List2 = app::named<platform::MultiSelectList>(Frame1, "List2");
    List2->setEnabled(false);
    Twips::place(List2, 6480, 600, 1920, 3765);

    Check8 = app::named<QCheckBox>(Frame1, "Check8", QStringLiteral("所属业委会"));
    Twips::place(Check8, 8520, 270, 1800, 300);
    List3 = app::named<platform::MultiSelectList>(Frame1, "List3");
    Twips::place(List3, 8520, 600, 2175, 3765);
    // A query: every box is a condition.
    NotWork({Check7, Check2, Check1, Check4, Check3, Text1, Check6, Check5, Check8});
}

void frm设备统计信息::wire() {
    // clicked comes from the user only, not from setChecked. Check4, Check7 and Check8 have no
    // handler: they are read when a node is ticked or the query runs.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(TreeView1, &platform::KeyedTree::nodeChecked, this,
            [this](const QString& key) { TreeView1_NodeCheck(key); });
    connect(TreeView2, &platform::KeyedTree::nodeChecked, this,
            [this](const QString& key) { TreeView2_NodeCheck(key); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
}

void frm设备统计信息::Form_Load() {
    StatusBar1->showLogin();
    MSFlexGrid1->setRows(1);
    // The panel is showing at this point, and Command6_Click reads the caption to know it.
    Command6->setText(QStringLiteral("隐藏条件"));
    const db::Status departments = LoadRegisterDepartmentTree(
        *TreeView1, departments_,
        [](const app::DepartmentRow& a, const app::DepartmentRow& b) { return a.code < b.code; });
    // A failed department tree does not stop the load: the message is shown and the other lists
    // are still filled.
    if (!departments)
        app::ShowSystemError(departments.error());
    LoadCategoryCheckTree();
    LoadEquipmentNameList();
    LoadEquipmentStateList();
    LoadOwnersCommitteeList();
    Form_Resize();
    // Designed maximised: opened so once, then left as the user sizes it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
}

void frm设备统计信息::LoadCategoryCheckTree() {
    // When the read fails, the tree is left with its root alone.
    const db::Result<QList<CategoryRow>> categories = ReadCategories();
    TreeView2->clear();
    TreeView2->addNode(kCategoryRoot, QString(), QStringLiteral("类别索引"), LedgerImage(kRootPicture));
    if (!categories) {
        app::ShowSystemError(categories.error());
        return;
    }
    const QIcon picture = LedgerImage(kCategoryPicture);
    for (const CategoryRow& c : *categories) {
        // Code and parent are both trimmed, so a padded code still matches the parent reference of
        // its children.
        const QString key = QLatin1Char('S') + c.code.trimmed();
        // Of rows with the same trimmed code the first one wins.
        if (TreeView2->contains(key))
            continue;
        // A category whose parent is not there stays under the root.
        const QString parent = QLatin1Char('S') + c.parent.trimmed();
        // The parent has to be in the tree already, so the result depends on the order of the
        // rows: a child read before its parent lands under the root. A top-level row goes there
        // whatever its parent field holds.
        TreeView2->addNode(key, !c.topLevel && TreeView2->contains(parent) ? parent : kCategoryRoot,
                           c.code + QLatin1Char(' ') + c.name, picture);
    }
    TreeView2->setExpanded(kCategoryRoot, true);
}

void frm设备统计信息::LoadEquipmentNameList() {
    // Grouping gives each name once, and FillList drops the Null group.
    FillList(List1, QStringLiteral("SELECT 名称 FROM 设备 GROUP BY 名称 ORDER BY 名称"));
}

void frm设备统计信息::LoadEquipmentStateList() {
    FillList(List2, QStringLiteral("SELECT 设备状态 FROM 设备 GROUP BY 设备状态 ORDER BY 设备状态"));
}

void frm设备统计信息::LoadOwnersCommitteeList() {
    FillList(List3,
             QStringLiteral("SELECT DISTINCT 所属业委会 FROM 设备 WHERE 所属业委会 IS NOT NULL ORDER BY 所属业委会"));
}

// Switching the condition off leaves the ticks in the tree as they are; WhenTicked ignores them as
// long as the box is unticked.
void frm设备统计信息::Check1_Click() { TreeView2->setEnabled(Check1->isChecked()); }

void frm设备统计信息::Check2_Click() {
    // Sets each node itself instead of relying on the linking, so 全选 reaches the whole tree even
    // with Check7 off.
    for (const QString& key : TreeView1->keys())
        TreeView1->setChecked(key, Check2->isChecked());
}

void frm设备统计信息::Check3_Click() { List1->setEnabled(Check3->isChecked()); }

void frm设备统计信息::Check5_Click() { List2->setEnabled(Check5->isChecked()); }

// Acts on the names now in the list, so after a filter it chooses among the matching ones only.
void frm设备统计信息::Check6_Click() { List1->chooseAll(Check6->isChecked()); }

void frm设备统计信息::Text1_Change() {
    // The filter works only while the name condition is on; typing before that leaves the list
    // alone.
    if (!Check3->isChecked())
        return;
    // The text may stand anywhere in the name: "泵" is bound as "%泵%". Blanks alone count as no
    // filter and bring back the full list.
    const QString part = Text1->text().trimmed();
    if (part.isEmpty())
        LoadEquipmentNameList();
    else
        FillList(List1, QStringLiteral("SELECT 名称 FROM 设备 WHERE 名称 LIKE ? GROUP BY 名称 ORDER BY 名称"),
                 {QLatin1Char('%') + part + QLatin1Char('%')});
}

void frm设备统计信息::TreeView1_NodeCheck(const QString& key) {
    // With linking off only the clicked node changes; a node without children has nothing to pass
    // on.
    if (Check7->isChecked() && !TreeView1->childKeys(key).isEmpty())
        子节点联动(key);
}

void frm设备统计信息::TreeView2_NodeCheck(const QString& key) {
    if (Check4->isChecked() && !TreeView2->childKeys(key).isEmpty())
        子节点联动1(key);
}

void frm设备统计信息::子节点联动(const QString& key) { TickDescendants(*TreeView1, key); }

void frm设备统计信息::子节点联动1(const QString& key) { TickDescendants(*TreeView2, key); }

void frm设备统计信息::Command1_Click() { RunInventoryQuery(); }

void frm设备统计信息::RunInventoryQuery() {
    InventoryConditions conditions;
    // Every ticked node counts by itself: a ticked department does not bring in its unticked
    // children.
    conditions.departments = TickedCodes(*TreeView1);
    // The root is skipped because its key would otherwise yield "OOT" as a category code.
    conditions.categories = WhenTicked(Check1, TickedCodes(*TreeView2, kCategoryRoot));
    conditions.names = WhenTicked(Check3, List1->chosenTexts());
    conditions.states = WhenTicked(Check5, List2->chosenTexts());
    conditions.committees = WhenTicked(Check8, List3->chosenTexts());
    // Must come before the statement is built, since an empty list would leave an IN () without
    // values.
    if (const QString refusal = InventoryRefusal(conditions); !refusal.isEmpty()) {
        platform::MsgBox::information(refusal, platform::programFileTitle());
        return;
    }
    const db::Result<int> filled = FillInventoryGrid(*MSFlexGrid1, InventoryStatement(conditions));
    if (!filled)
        platform::MsgBox::information(QStringLiteral("错误码：") + filled.error().number +
                                          QStringLiteral(" 错误描述：") + filled.error().description,
                                      app::kPromptTitle);
}

void frm设备统计信息::Command5_Click() {
    // Row 0 is the header, so one row means there is nothing to export.
    if (MSFlexGrid1->rows() <= 1)
        return;
    app::frmToExcel* dialog = app::frmToExcel::defaultInstance();
    // Set before the dialog is shown, so that it opens on this grid with its titles.
    dialog->Config(MSFlexGrid1, QStringLiteral("设备信息"), QStringLiteral("设备信息"));
    dialog->show();
}

void frm设备统计信息::Command6_Click() {
    // The caption is the only record of the state: 隐藏条件 means the panel is showing. A changed
    // caption must be changed in Form_Load and in both branches here.
    if (Command6->text() == QStringLiteral("隐藏条件")) {
        Picture2->hide();
        Command6->setText(QStringLiteral("显示条件"));
    } else {
        Command6->setText(QStringLiteral("隐藏条件"));
        Picture2->show();
    }
    // Only the grid depends on the panel's visibility; the bars stay where they are.
    placeGrid();
}

void frm设备统计信息::resizeEvent(QResizeEvent* event) {
    app::ChildWindow::resizeEvent(event);
    Form_Resize();
}

// List3 is placed within Frame1, and Frame1 within a panel that starts at x 0, so the two offsets
// add up to a window position. right() is the last pixel inside the list, hence the 1 added.
QSize frm设备统计信息::minimumSizeHint() const {
    const QSize least = app::ChildWindow::minimumSizeHint();
    if (!List3)  // not built yet
        return least;
    // The last list of the conditions with the frame's margin beyond it.
    const int conditions = Frame1->x() + List3->geometry().right() + 1 + Twips::toPixelsX(2 * 120);
    // The zero height leaves the base class's height in force; only the width can grow.
    return least.expandedTo(QSize(conditions, 0));
}

void frm设备统计信息::Form_Resize() {
    // The grid is the last widget the constructor creates, so once it exists the others used here
    // do too.
    if (!MSFlexGrid1)
        return;
    const int width = this->width();
    Picture2->setGeometry(0, 0, width, Twips::toPixelsY(kPanelHeight));
    // The frame begins at 4170 twips and 4265 are taken off the width, which leaves a margin of 95
    // on the right.
    Frame1->resize(std::max(0, width - Twips::toPixelsX(kTreeWidth + 200)), Frame1->height());
    // Placed from the bottom up: the button bar needs the status bar's position, and the grid
    // needs the button bar's.
    const int statusHeight = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusHeight, width, statusHeight);
    Picture4->setGeometry(0, StatusBar1->y() - Twips::toPixelsY(kBarHeight), width, Twips::toPixelsY(kBarHeight));
    placeGrid();
}

void frm设备统计信息::placeGrid() {
    const int left = Twips::toPixelsX(10);
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // window is not yet on screen, and the grid would then cover the panel.
    const int top = Picture2->isHidden() ? Twips::toPixelsY(10) : Picture2->y() + Picture2->height();
    // In a low window the button bar can lie above the panel's lower edge; the height then stops
    // at 0 instead of going negative.
    MSFlexGrid1->setGeometry(left, top, std::max(0, width() - Twips::toPixelsX(20)), std::max(0, Picture4->y() - top));
}

}  // namespace equipment
