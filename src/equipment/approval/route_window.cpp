/*
 * Edits the approval route of one planning department in a grid and stores it as a whole. Picking
 * a department loads its steps; clicking a cell drops a department tree or a post list over it,
 * and the choice is written back to the row the picker was laid on. A loaded grid has a heading
 * row, the steps and one blank row for the next step, so the last step is at rows() - 2. Row data
 * holds a step's stored ID, 0 for a new one. Changes stay in the grid until SaveRoute or
 * DeleteRouteStep writes them, and storedSteps_ is the copy that tells whether there are any.
 */
#include "equipment/approval/route_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "app/codes.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "platform/clock.h"
#include "platform/drop_down_list.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/popup_place.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::FlexGrid;
using platform::MsgBox;
using platform::Twips;

namespace {

// In the format string "^" centres and "<" aligns to the left. The closing bar adds a fourth
// column without a heading, which Form_Load sets to no width.
const QString kRouteFormat = QStringLiteral("^环节  |<部门") + QString(45, QLatin1Char(' ')) +
                             QStringLiteral("|<岗位") + QString(39, QLatin1Char(' ')) + QStringLiteral("|");
const QString kNoStep = QStringLiteral("至少有一个审批环节！");
constexpr int kTreeWidth = 3700;
constexpr int kTreeHeight = 3600;
constexpr int kPostListWidth = 4200;
constexpr int kPostListHeight = 2400;
// The grid's frame and a vertical scroll bar, which the columns leave room for.
constexpr int kGridMargin = 360;

// The post cell: the post and, in brackets, its holders of today.
QString PostCell(const QString& code, const QString& name, const QStringList& holders) {
    // The code and a space come first, so that app::CodeOf can take the code back out of the cell.
    // With two holders the text is like "0101 主任(甲、乙)"; with none the brackets stay empty.
    return code + QLatin1Char(' ') + name + QLatin1Char('(') + holders.join(QStringLiteral("、")) + QLatin1Char(')');
}

}  // namespace

// The two pickers and their arrow buttons start hidden and without a place, since they are laid on
// a cell only when it is clicked.
frm设备设施养护计划审批流程::frm设备设施养护计划审批流程(QWidget* parent) : app::ChildWindow(parent) {
    SetUp(QStringLiteral("frm设备设施养护计划审批流程"), QStringLiteral("设备设施养护计划审批流程"), 11640, 7080);

    Label1[4] = named<QLabel>(this, QStringLiteral("Label1(4)"), QStringLiteral("设备管理部门"));
    Twips::place(Label1[4], 120, 120, 2700, 255);
    List1 = named<QListWidget>(this, QStringLiteral("List1"));
    Twips::place(List1, 120, 420, 2700, 5880);
    Label1[1] = named<QLabel>(this, QStringLiteral("Label1(1)"), QStringLiteral("审批环节"));
    Twips::place(Label1[1], 2940, 120, 2000, 255);
    MSFlexGrid1 = named<FlexGrid>(this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(kRouteCols);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kRouteFormat);
    Twips::place(MSFlexGrid1, 2940, 420, 8580, 5280);

    for (int i = 0; i < 2; ++i) {
        Command1[size_t(i)] = app::NewButton(this, QStringLiteral("Command1(%1)").arg(i),
                                             i == 0 ? QStringLiteral("↑ 环节上移") : QStringLiteral("↓ 环节下移 "));
        Twips::place(Command1[size_t(i)], 2940 + i * 1560, 5820, 1440, 420);
    }
    Command3 = app::NewButton(this, QStringLiteral("Command3"), QStringLiteral("保存"));
    Twips::place(Command3, 7560, 5820, 1200, 420);
    Command4 = app::NewButton(this, QStringLiteral("Command4"), QStringLiteral("删除"));
    Twips::place(Command4, 8880, 5820, 1200, 420);
    Command5 = app::NewButton(this, QStringLiteral("Command5"), QStringLiteral("退出"));
    Twips::place(Command5, 10200, 5820, 1200, 420);

    TreeView1 = named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->resize(Twips::toPixelsX(kTreeWidth), Twips::toPixelsY(kTreeHeight));
    TreeView1->hide();
    List2 = named<platform::DropDownList>(this, QStringLiteral("List2"));
    List2->setMinimumWidth(Twips::toPixelsX(kPostListWidth));
    List2->hide();
    Command6 = named<QToolButton>(this, QStringLiteral("Command6"));
    Command7 = named<QToolButton>(this, QStringLiteral("Command7"));
    for (QToolButton* drop : {Command6, Command7}) {
        drop->setText(QStringLiteral("▼"));
        drop->setFixedSize(Twips::toPixelsX(255), Twips::toPixelsY(270));
        drop->hide();
    }

    StatusBar1 = named<QStatusBar>(this, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        Panels[size_t(i)] = named<QLabel>(StatusBar1, QStringLiteral("StatusBar1.Panel(%1)").arg(i + 1));
        StatusBar1->addWidget(Panels[size_t(i)], 1);
    }
    Twips::place(StatusBar1, 0, 6420, 11640, 330);
    wire();
}

frm设备设施养护计划审批流程::~frm设备设施养护计划审批流程() = default;

void frm设备设施养护计划审批流程::wire() {
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(MSFlexGrid1, &FlexGrid::clicked, this, [this] { MSFlexGrid1_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    // One click on a node chooses the department and leaves the tree open; a double click also
    // closes it.
    connect(TreeView1, &platform::KeyedTree::nodeDoubleClicked, this, [this] { TreeView1->hide(); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QToolButton::clicked, this, [this] { Command7_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { app::CloseWindow(this); });
}

void frm设备设施养护计划审批流程::Form_Load() {
    for (int c = 0; c < kRouteCols; ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    MSFlexGrid1->setColWidth(kRouteUnused, 0);
    // The padded headings leave room to spare in this font: the department and
    // post columns share it, so that posts with their holders show whole.
    const int used = MSFlexGrid1->colWidth(kRouteStep) + MSFlexGrid1->colWidth(kRouteDepartment) +
                     MSFlexGrid1->colWidth(kRoutePost);
    // What the grid has left beside its three visible columns. Of 900 spare twips the department
    // gets 300 and the post 600; subtracting spare / 3 instead of taking two thirds loses nothing
    // to rounding.
    const int spare = Twips::fromPixelsX(MSFlexGrid1->width()) - used - kGridMargin;
    if (spare > 0) {
        MSFlexGrid1->setColWidth(kRouteDepartment, MSFlexGrid1->colWidth(kRouteDepartment) + spare / 3);
        MSFlexGrid1->setColWidth(kRoutePost, MSFlexGrid1->colWidth(kRoutePost) + spare - spare / 3);
    }
    Cankuliebiao();
    // The tree is filled once here and afterwards only shown, hidden and searched.
    TreeView1->clear();
    if (const db::Status tree = app::LoadDepartmentTree(*TreeView1, departments_, app::DepartmentsByPosition); !tree)
        app::ShowSystemError(tree.error());
}

void frm设备设施养护计划审批流程::Cankuliebiao() {
    List1->clear();
    const db::Result<QStringList> departments = ReadPlanningDepartments();
    if (!departments) {
        app::ShowSystemError(departments.error());
        return;
    }
    List1->addItems(*departments);
}

// Changes the route on show, asking first when there is unsaved work. If A is being edited and B
// is clicked, the list goes back to A during the question and moves to B only when leaving is
// allowed. Setting the current row in code does not emit itemClicked, so this handler is not
// entered again.
void frm设备设施养护计划审批流程::List1_Click() {
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    const QString clicked = app::CodeOf(item->text());
    if (!UnsavedWork().isEmpty()) {
        // The route's department clicked again keeps what is changed.
        if (clicked == planningDepartment_)
            return;
        // Until the question is answered the list shows the route's department.
        for (int row = 0; row < List1->count(); ++row)
            if (app::CodeOf(List1->item(row)->text()) == planningDepartment_)
                List1->setCurrentRow(row);
        if (!app::MayLeaveWork(*this))
            return;
        List1->setCurrentItem(item);
    }
    // Set only after the question: until then saving or dropping the work still concerns the old
    // department.
    planningDepartment_ = clicked;
    LoadRoute();
}

// One text per step made of ID, department and post, such as "7|02 部门|0201 岗位(甲)". The order
// counts too, so a moved step makes the list differ from storedSteps_. The blank row is left out,
// and a grid with only its heading gives an empty list.
QStringList frm设备设施养护计划审批流程::shownSteps() const {
    QStringList rows;
    for (int row = 1; row <= MSFlexGrid1->rows() - 2; ++row)
        rows << MSFlexGrid1->rowData(row).toString() + QLatin1Char('|') +
                    MSFlexGrid1->textMatrix(row, kRouteDepartment) + QLatin1Char('|') +
                    MSFlexGrid1->textMatrix(row, kRoutePost);
    return rows;
}

// The department is chosen first on the blank row, so a text there means a step that still lacks
// its post. Before a route is loaded the last row is the heading, which the test for 1 rules out.
bool frm设备设施养护计划审批流程::stepBegun() const {
    const int blank = MSFlexGrid1->rows() - 1;
    return blank >= 1 && !MSFlexGrid1->textMatrix(blank, kRouteDepartment).isEmpty();
}

// A begun step is asked for separately, because shownSteps() does not see the blank row.
QString frm设备设施养护计划审批流程::UnsavedWork() const {
    if (planningDepartment_.isEmpty() || (shownSteps() == storedSteps_ && !stepBegun()))
        return QString();
    return QStringLiteral("审批流程");
}

bool frm设备设施养护计划审批流程::SaveUnsavedWork() {
    // A step begun on the blank row takes its post before the route is stored.
    if (stepBegun()) {
        // The blank row's index is also the number the step would get: with two steps rows() is 4
        // and the message names step 3.
        MsgBox::plain(QStringLiteral("第 %1 审批环节未选择岗位！").arg(MSFlexGrid1->rows() - 1));
        return false;
    }
    return SaveRoute();
}

// Reading the stored route again discards what was changed in the grid.
void frm设备设施养护计划审批流程::DropUnsavedWork() { LoadRoute(); }

// Fills the grid from the joined rows and takes the result as the stored state. The callback
// returns false for a record that needs no grid row of its own. If step 7 has two holders, its
// first record fills row 1; the second arrives with row 2 and the same ID, adds its name to row 1
// and uses up no row.
void frm设备设施养护计划审批流程::LoadRoute() {
    // One row per step: the rows of a step's further holders only add their names.
    qint64 lastId = 0;
    QString postCode;
    QString postName;
    QStringList holders;
    const db::Result<int> steps = app::FillGridRows(
        *MSFlexGrid1, RouteStatement(planningDepartment_, platform::Clock::today()),
        [&](FlexGrid& grid, int row, const db::Rows& record) {
            const qint64 id = record.toInt(0);
            // The first record has no step above it to join, hence the test on row.
            if (row > 1 && id == lastId) {
                holders << record.text(5);
                grid.setTextMatrix(row - 1, kRoutePost, PostCell(postCode, postName, holders));
                return false;
            }
            lastId = id;
            postCode = record.text(3);
            postName = record.text(4);
            holders.clear();
            if (!record.isNull(5))
                holders << record.text(5);
            grid.setRowTexts(row, {QString::number(row), record.text(1) + QLatin1Char(' ') + record.text(2),
                                   PostCell(postCode, postName, holders)});
            grid.setRowData(row, id);
            return true;
        },
        app::ListFill{.currentOnLast = true});
    // Has to come before the snapshot below: shownSteps() stops at rows() - 2 and would otherwise
    // miss the last step.
    appendBlankRow();
    hideDropDowns();
    storedSteps_ = shownSteps();
    if (!steps)
        app::ShowSystemError(steps.error());
}

void frm设备设施养护计划审批流程::appendBlankRow() {
    const int blank = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(blank + 1);
    // An ID of 0 makes WriteSteps insert the step once it is filled in.
    MSFlexGrid1->setRowData(blank, qint64(0));
}

void frm设备设施养护计划审批流程::hideDropDowns() {
    TreeView1->hide();
    List2->hide();
    Command6->hide();
    Command7->hide();
}

// Puts the arrow button at the right edge of the cell and the picker beside the cell. If the
// button cannot be shown there, the picker stays closed.
void frm设备设施养护计划审批流程::dropDown(QToolButton* drop, QWidget* picker, int row, int col) {
    const platform::GridEditors drops(MSFlexGrid1, {Command6, Command7});
    if (!drops.show(drop, row, col, platform::EditorFit::RightEdge, false))
        return;
    dropPicker(picker, row, col);
}

// Ties the picker to its cell; TreeView1_NodeClick and List2_Click later ask LaidCells for that
// cell to learn which row to write.
void frm设备设施养护计划审批流程::dropPicker(QWidget* picker, int row, int col) {
    // Under the cell, or over it where the window ends below; it goes with its cell.
    platform::LayOnCells(
        picker, *MSFlexGrid1, {row, col},
        [this](const QRect& cell, const QWidget& w) {
            return QRect(platform::PlaceBelowOrAbove(w.size(), cell, rect()), w.size());
        },
        platform::EditorClip::Whole);
}

// Deleting is offered only on a step row, as the blank row holds nothing to remove.
void frm设备设施养护计划审批流程::setMode(RouteMode mode) {
    Panels[1]->setText(mode == RouteMode::Adding ? QStringLiteral("新增状态") : QStringLiteral("修改状态"));
    Command4->setEnabled(mode == RouteMode::Changing);
}

// Opens the editor for the current cell and sets the mode. List2_Click and DeleteRouteStep also
// call it after moving the current cell, to open the tree on the blank row.
void frm设备设施养护计划审批流程::MSFlexGrid1_Click() {
    hideDropDowns();
    // Nothing to edit before a planning department is chosen.
    if (planningDepartment_.isEmpty() || MSFlexGrid1->rows() < 2)
        return;
    const int row = MSFlexGrid1->row();
    if (row < 1)
        return;
    const int col = MSFlexGrid1->col();
    if (col == kRouteDepartment) {
        // Opens the tree at the department the cell already holds.
        const QString key = TreeView1->findText(MSFlexGrid1->textMatrix(row, col));
        TreeView1->selectNode(key);
        dropDown(Command6, TreeView1, row, col);
    } else if (col == kRoutePost) {
        // Filled before it is dropped, since the posts depend on the department in this row.
        添加岗位();
        dropDown(Command7, List2, row, col);
    }
    // With two steps rows() is 4: rows 1 and 2 are changed, row 3 is the blank one and means
    // adding.
    setMode(row < MSFlexGrid1->rows() - 1 ? RouteMode::Changing : RouteMode::Adding);
}

// Works as a toggle. The row comes from where the button was laid, not from the grid's current
// cell.
void frm设备设施养护计划审批流程::Command6_Click() {
    if (TreeView1->isVisible())
        TreeView1->hide();
    else if (const std::optional<platform::CellSpan> laid = platform::LaidCells(Command6, *MSFlexGrid1))
        dropPicker(TreeView1, laid->row, kRouteDepartment);
}

void frm设备设施养护计划审批流程::Command7_Click() {
    if (List2->isVisible())
        List2->hide();
    else if (const std::optional<platform::CellSpan> laid = platform::LaidCells(Command7, *MSFlexGrid1))
        dropPicker(List2, laid->row, kRoutePost);
}

void frm设备设施养护计划审批流程::TreeView1_NodeClick(const QString& key) {
    // The row the tree was dropped from.
    const std::optional<platform::CellSpan> laid = platform::LaidCells(TreeView1, *MSFlexGrid1);
    const int row = laid ? laid->row : 0;
    if (row < 1)
        return;
    // The tree's text goes in whole, and stepRows() takes the code out of it when saving.
    MSFlexGrid1->setTextMatrix(row, kRouteDepartment, TreeView1->text(key));
    // Another department needs its post chosen again.
    MSFlexGrid1->setTextMatrix(row, kRoutePost, QString());
}

// Fills the post list for the current row's department. The list is cleared first, so without a
// department or after a failed read it is empty and does not offer another department's posts.
void frm设备设施养护计划审批流程::添加岗位() {
    List2->clear();
    const QString department = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), kRouteDepartment);
    if (department.isEmpty())
        return;
    const db::Result<QStringList> posts = ReadPostsWithHolders(app::CodeOf(department), platform::Clock::today());
    if (!posts) {
        app::ShowSystemError(posts.error());
        return;
    }
    List2->addItems(*posts);
}

// Writes the chosen post and moves on to the blank row, where the department tree opens for the
// next step. The target row is read at the start, because MSFlexGrid1_Click hides the list along
// with its place.
void frm设备设施养护计划审批流程::List2_Click() {
    const QListWidgetItem* item = List2->currentItem();
    const std::optional<platform::CellSpan> laid = platform::LaidCells(List2, *MSFlexGrid1);
    const int row = laid ? laid->row : 0;
    if (!item || row < 1)
        return;
    MSFlexGrid1->setTextMatrix(row, kRoutePost, item->text());
    // Only the blank row grows the route; choosing a post for an existing step just replaces the
    // text.
    if (row == MSFlexGrid1->rows() - 1) {
        // The blank row became a step: it takes its number and a new blank row follows.
        MSFlexGrid1->setTextMatrix(row, kRouteStep, QString::number(row));
        appendBlankRow();
    }
    MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    MSFlexGrid1->setCol(kRouteDepartment);
    MSFlexGrid1_Click();
    List2->hide();
}

void frm设备设施养护计划审批流程::Command1_Click(int index) { MoveRouteStep(index); }

// Swaps a step with its neighbour, upwards for index 0 and downwards otherwise. The number column
// stays as it is, because it counts positions. The change lives in the grid until the route is
// saved.
void frm设备设施养护计划审批流程::MoveRouteStep(int index) {
    hideDropDowns();
    const int row = MSFlexGrid1->row();
    const int lastStep = MSFlexGrid1->rows() - 2;
    // Only a step row moves, and not past the route's ends.
    if (row < 1 || row > lastStep)
        return;
    const int other = index == 0 ? row - 1 : row + 1;
    if (other < 1 || other > lastStep)
        return;
    for (int col : {int(kRouteDepartment), int(kRoutePost)}) {
        const QString text = MSFlexGrid1->textMatrix(row, col);
        MSFlexGrid1->setTextMatrix(row, col, MSFlexGrid1->textMatrix(other, col));
        MSFlexGrid1->setTextMatrix(other, col, text);
    }
    // The ID has to travel with its texts. If rows 1 and 2 hold IDs 7 and 9, a move leaves 9 above
    // 7, and saving numbers 9 as 1 and 7 as 2.
    const QVariant stepId = MSFlexGrid1->rowData(row);
    MSFlexGrid1->setRowData(row, MSFlexGrid1->rowData(other));
    MSFlexGrid1->setRowData(other, stepId);
    // The selection follows the step, so pressing the button again moves the same step further.
    MSFlexGrid1->setRow(other);
    MSFlexGrid1->setCol(kRouteStep);
    MSFlexGrid1->setColSel(kRouteUnused);
}

// The steps in grid order with the codes cut out of the cell texts; the order becomes the step
// numbers. The blank row is not included.
QList<RouteStepRow> frm设备设施养护计划审批流程::stepRows() const {
    QList<RouteStepRow> steps;
    for (int row = 1; row <= MSFlexGrid1->rows() - 2; ++row)
        steps.append({MSFlexGrid1->rowData(row).toLongLong(),
                      app::CodeOf(MSFlexGrid1->textMatrix(row, kRouteDepartment)),
                      app::CodeOf(MSFlexGrid1->textMatrix(row, kRoutePost))});
    return steps;
}

// Takes the IDs by position, so the step rows must match the list that was saved. New steps get
// their real ID here; left at 0, the next save would insert them a second time.
void frm设备设施养护计划审批流程::storeIds(const QList<qint64>& ids) {
    for (int row = 1; row <= ids.size(); ++row) {
        MSFlexGrid1->setRowData(row, ids.at(row - 1));
        MSFlexGrid1->setTextMatrix(row, kRouteStep, QString::number(row));
    }
    storedSteps_ = shownSteps();
}

void frm设备设施养护计划审批流程::Command3_Click() { SaveRoute(); }

// Checks, stores and then takes over the new IDs. On any refusal or error the grid and
// storedSteps_ stay untouched, so the changes still count as unsaved.
bool frm设备设施养护计划审批流程::SaveRoute() {
    if (planningDepartment_.isEmpty())
        return false;
    // Two rows are the heading and the blank row, so there is no step to store.
    if (MSFlexGrid1->rows() <= 2) {
        MsgBox::plain(kNoStep);
        return false;
    }
    const QList<RouteStepRow> steps = stepRows();
    if (const QString refusal = RouteRefusal(steps); !refusal.isEmpty()) {
        MsgBox::plain(refusal);
        return false;
    }
    const db::Result<QList<qint64>> ids = SaveRouteSteps(planningDepartment_, steps);
    if (!ids) {
        app::ShowSystemError(ids.error());
        return false;
    }
    storeIds(*ids);
    TreeView1->hide();
    return true;
}

void frm设备设施养护计划审批流程::Command4_Click() { DeleteRouteStep(); }

// Deletes the current step and in the same transaction saves the other rows as they stand in the
// grid, including their unsaved changes. That is why the remaining steps have to pass RouteRefusal
// before the user is asked.
void frm设备设施养护计划审批流程::DeleteRouteStep() {
    const int row = MSFlexGrid1->row();
    if (planningDepartment_.isEmpty() || row < 1 || row > MSFlexGrid1->rows() - 2)
        return;
    QList<RouteStepRow> rest = stepRows();
    // Grid rows count from 1 below the heading, list entries from 0.
    const RouteStepRow removed = rest.takeAt(row - 1);
    if (const QString refusal = RouteRefusal(rest); !refusal.isEmpty()) {
        MsgBox::plain(refusal);
        return;
    }
    if (MsgBox::show(QStringLiteral("确认要删除第 %1 审批环节？").arg(row), platform::MsgButtons::YesNo) !=
        platform::MsgAnswer::Yes)
        return;
    // The member function of the same name hides the store's function, so the namespace has to be
    // written out. A step never stored has ID 0, and then only the rest is saved.
    const db::Result<QList<qint64>> ids = equipment::DeleteRouteStep(planningDepartment_, removed.id, rest);
    if (!ids) {
        app::ShowSystemError(ids.error());
        return;
    }
    // The row goes before the IDs are assigned. If row 2 of three is deleted, two IDs come back,
    // and they fit rows 1 and 2 only once the old row is out.
    MSFlexGrid1->removeItem(row);
    storeIds(*ids);
    MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    MSFlexGrid1->setCol(kRouteDepartment);
    MSFlexGrid1_Click();
}

}  // namespace equipment
