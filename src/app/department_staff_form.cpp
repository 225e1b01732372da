/*
 * Runs a window where a department chosen in a tree decides which staff can be picked and, without
 * the special permission, which assignment lines are listed. Form_Load prepares the grids and
 * settles the permission once; each node click then reloads the candidates and the lines.
 * StaffGridForm does the shared grid work and calls back through the overrides here, which turn a
 * query row into a line and a line into column values. The order of the selected columns and the
 * indexes in readLine must therefore change together.
 */
#include "app/department_staff_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/codes.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/month_drop_down.h"
#include "platform/tree_view.h"

namespace app {

using platform::FlexGrid;

namespace {

const QString kDatedGridFormat = QStringLiteral(
    "序  |<工号        |<姓名                   |<岗位                        |<说明                                 "
    "|<开始日期           |<终止日期           |");

}  // namespace

DepartmentStaffForm::DepartmentStaffForm(const DepartmentStaffDesign& design, QWidget* parent)
    : StaffGridForm(design.objectName, design.caption,
                    {design.table, /*ownerColumn=*/QString(), /*stampsSaver=*/true, design.endQuestionTail, kCandStaff,
                     /*candStaffBeforeBlank=*/true, kCandName, kCandPost, kCandDept, /*candidatesLeft=*/30,
                     /*dated=*/true, QStringLiteral("所选部门无员工信息,请重新选择部门!")},
                    parent),
      design_(design) {
    // Only the third caption is final: the first label stays empty and hidden, and the second
    // takes its text from the design.
    const char* captions[3] = {"", "", "部门列表   请选择部门"};
    for (int i = 0; i < 3; ++i)
        Label1[i] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    Label1[0]->hide();
    Label1[1]->setText(design.caption);
    styleHeading(Label1[1]);
    TreeView1 = app::named<platform::KeyedTree>(this, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    Text2 = app::named<QLineEdit>(this, QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    // The grid and the buttons have to exist before the layouts below place them.
    addStaffGrid();
    addButtons(QStringLiteral("保存"), /*withDelete=*/false);
    StatusBar1 = new app::LoginStatusBar(this);

    auto* left = new QVBoxLayout;
    left->addWidget(Label1[2]);
    left->addWidget(TreeView1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label1[1]);
    right->addWidget(Text2);
    right->addWidget(MSFlexGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3, Command5})
        buttons->addWidget(b);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    addFloatingPieces(300, 5700);
    // Comes last, because wire() connects to TreeView1 and needs it created.
    wire();
}

void DepartmentStaffForm::wire() {
    // The base class's connections are made first; this form adds only the tree's.
    StaffGridForm::wire();
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
}

void DepartmentStaffForm::Form_Load() {
    app::CenterInMdiClient(this);
    StatusBar1->showLogin();
    MonthView1->setSelectedDate(platform::Clock::today());
    // One row leaves just the headings, so the grid shows no lines until a department is clicked.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(kColDatedId + 1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kDatedGridFormat);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, FlexGrid::CellAlign::Centre);
    // The id column is hidden by a zero width, set after the format string so that the format does
    // not decide its width.
    MSFlexGrid1->setColWidth(kColDatedId, 0);
    FormatCandidateGrid(*MSFlexGrid2);
    // The result is kept for the life of the window: TreeView1_NodeClick reads it to decide
    // whether the query is limited to one department.
    SpecialPermissionGranted = LoadPermittedDepartments(design_.permissionKind, *TreeView1, StaffDepartmentRows);
}

void DepartmentStaffForm::refuseOtherLine() { Inform(kOnlyTheNewLine); }

// The department goes with the person picked (the note), not with the node chosen.
QVariant DepartmentStaffForm::owner() const { return QVariant(); }

// Only the name and the two dates can be edited. Post and note come as whole texts with their
// codes, which storedValues reads back, so they are not open to typing.
CellEditing DepartmentStaffForm::editingOf(int col) const {
    if (col == kColName)
        return {kColName, CellEditor::Candidates};
    if (col == kColStart || col == kColDatedEnded)
        return {col, CellEditor::Calendar};
    return {col, CellEditor::None};
}

// The indexes follow the SELECT in TreeView1_NodeClick: 0 is the ID, 3 and 4 are the post's code
// and name. These two are joined with a blank, "07" and "会计" giving "07 会计", and storedValues
// takes the code out of that text again when saving.
StaffLine DepartmentStaffForm::readLine(const db::Rows& row) const {
    return {row.text(0),
            row.text(1),
            row.text(2),
            row.text(3) + QLatin1Char(' ') + row.text(4),
            row.text(5),
            app::DateText(row.value(6)),
            app::DateText(row.value(7))};
}

// Gives the columns to write for one line. An empty end date is bound as Null, which is what sorts
// a line among those in force.
QList<StoredValue> DepartmentStaffForm::storedValues(const StaffLine& line) const {
    // A note without a department code keeps the stored department.
    return {{QStringLiteral("部门编号"), app::TextOrNull(app::CodeOf(line.note)), /*keepWhenNull=*/true},
            {QStringLiteral("岗位编号"), app::CodeOf(line.post)},
            {QStringLiteral("工号"), line.staffNo},
            {QStringLiteral("姓名"), line.name},
            {QStringLiteral("说明"), app::TextOrNull(line.note)},
            {QStringLiteral("开始日期"), app::DateOrNull(line.start)},
            {QStringLiteral("终止日期"), app::DateOrNull(line.end)}};
}

void DepartmentStaffForm::TreeView1_NodeClick(const QString& key) {
    if (key.isEmpty())
        return;
    // Asked before any member changes, so on a refusal departmentKey_ still names the old node and
    // the grid, the box and the candidates stay as they were.
    if (!app::MayLeaveWork(*this)) {
        // The tree goes back to the department whose staff hold the work.
        TreeView1->selectNode(departmentKey_);
        return;
    }
    departmentKey_ = key;
    Text2->setText(TreeView1->text(key));
    // Editing ends and the floating pieces are hidden before the grids are refilled, since they
    // belong to a line that is about to disappear.
    disableEditing();
    floating_.hide();
    // Drops the one character that stands before the code in a node key: "$0102" gives "0102".
    department_ = key.mid(1);
    LoadDepartmentStaff(department_, *MSFlexGrid2);

    // Lines in force first (a Null end date sorts first), then the ended ones.
    QString sql = QStringLiteral(
                      "SELECT h.ID, h.工号, h.姓名, h.岗位编号, g.岗位名称, h.说明, h.开始日期, h.终止日期"
                      " FROM %1 h INNER JOIN 岗位信息new g ON h.岗位编号 = g.岗位代号")
                      .arg(design_.table);
    // The table name is put into the statement's text because a name cannot be bound; it comes
    // from the window's design. The department is a value and is bound. The inner join leaves out
    // a line whose post code has no row in 岗位信息new.
    QVariantList args;
    // With the special permission the lines are the same whichever node is clicked; only the
    // candidates and the department shown in Text2 change.
    if (!SpecialPermissionGranted) {
        sql += QStringLiteral(" WHERE h.部门编号 = ?");
        args << department_;
    }
    sql += QStringLiteral(" ORDER BY h.终止日期, h.开始日期, h.部门编号, h.工号");
    showStaff({sql, args});
}

// Puts this window's own checks in front of the base class's handling. The line number is tested
// first because lineAt needs an existing line, and the start date before the person, so a line
// lacking both still gets the message about the date.
void DepartmentStaffForm::Command2_Click() {
    if (!lineOk(currentLine()))
        return;
    const StaffLine line = lineAt(currentLine());
    if (line.start.isEmpty())
        return Inform(QStringLiteral("请设置开始日期！"));
    // Nobody picked: nothing is saved and nothing is said.
    if (line.staffNo.isEmpty())
        return;
    StaffGridForm::Command2_Click();
}

}  // namespace app
