/*
 * Lays the area list, its offices and the department panel around the staff grid of StaffGridForm
 * and supplies what the base needs to work by area. Choosing an area runs Combo1_Click, which
 * settles unsaved work, fills the candidates and then has the base list the area's staff. The base
 * writes new lines under owner(), which is the area remembered in areaCode_ and not the combo's
 * present entry. The design decides the table, the permission asked for and a few differences in
 * behaviour.
 */
#include "app/staff_assignment_form.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/codes.h"
#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/prompts.h"
#include "app/quiet_choice.h"
#include "db/query.h"
#include "platform/draggable_panel.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "platform/twips.h"

namespace app {

using platform::Twips;

// Builds the widgets in the order they depend on each other: the grid and buttons before the
// layouts that take them, the floating pieces after the grid they lie over, and the connections
// last.
StaffAssignmentForm::StaffAssignmentForm(const StaffAssignmentDesign& design, QWidget* parent)
    : StaffGridForm(design.objectName, design.caption,
                    {design.table, QStringLiteral("区域号"), /*stampsSaver=*/true, design.endQuestionTail, kCandStaff,
                     /*candStaffBeforeBlank=*/true, kCandName, kCandPost, kCandDept, /*candidatesLeft=*/30,
                     /*dated=*/false, /*noCandidates=*/QString()},
                    parent),
      design_(design) {
    const char* captions[4] = {"选择区域", "", "区域对应管理处列表", "选择部门"};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = app::named<QLabel>(this, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(captions[i]));
    }
    Label1[1]->setText(design.caption);
    styleHeading(Label1[1]);

    Combo1 = app::named<QComboBox>(this, QStringLiteral("Combo1"));
    List1 = app::named<QListWidget>(this, QStringLiteral("List1"));
    addStaffGrid();
    addButtons(QStringLiteral("保存"));
    StatusBar1 = new app::LoginStatusBar(this);

    auto* left = new QVBoxLayout;
    left->addWidget(Label1[0]);
    left->addWidget(Combo1);
    left->addWidget(Label1[2]);
    left->addWidget(List1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label1[1]);
    right->addWidget(MSFlexGrid1, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    // 删除 is never offered: assignments are ended, not deleted.
    Command4->hide();

    // The floating pieces and Picture1 stay out of the layouts, as they are placed by hand over
    // the grid.
    addFloatingPieces(300, 5700);
    Picture1 = app::named<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Picture1->resize(Twips::toPixelsX(4200), Twips::toPixelsY(5200));
    // This label was made as a child of the window with the other three and moves into the panel
    // here.
    Label1[3]->setParent(Picture1);
    TreeView1 = app::named<platform::KeyedTree>(Picture1, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    Command7 = NewButton(Picture1, QStringLiteral("Command7"), QStringLiteral("确定"));
    auto* panel = new QVBoxLayout(Picture1);
    panel->addWidget(Label1[3]);
    panel->addWidget(TreeView1, 1);
    panel->addWidget(Command7, 0, Qt::AlignRight);
    new platform::DraggablePanel(Picture1);
    Picture1->hide();

    // The area chosen lists its staff: it is no entry of the grid.
    NotWork({Combo1});
    // Needs every widget to exist, those made by the base's add functions included.
    wire();
}

void StaffAssignmentForm::wire() {
    StaffGridForm::wire();
    // This signal comes for changes made by code too, not just for the user's choice; going back
    // to an area therefore needs SelectCodeQuietly.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
}

void StaffAssignmentForm::Form_Load() {
    StatusBar1->showLogin();
    FormatAssignmentGrid(*MSFlexGrid1);
    FormatCandidateGrid(*MSFlexGrid2);
    LoadAreaList(*Combo1);
    // Failures are shown inside the call and count as no permission, which leaves the user with
    // the candidates of their own department.
    SpecialPermissionGranted = LoadPermittedDepartments(design_.permissionKind, *TreeView1, StaffDepartmentRows);
}

// The base calls this when a grid line is clicked and when 新增 is pressed, so the panel does not
// stay open over another line.
void StaffAssignmentForm::hideOtherPanels() { Picture1->hide(); }

void StaffAssignmentForm::refuseOtherLine() { Inform(kOnlyTheNewLine); }

// Goes into the 区域号 column of each line inserted.
QVariant StaffAssignmentForm::owner() const { return areaCode_; }

void StaffAssignmentForm::Combo1_Click() {
    // An emptied combo has no area to show.
    if (Combo1->currentIndex() < 0)
        return;
    if (!app::MayLeaveWork(*this)) {
        // Back to the area whose staff hold the work.
        app::SelectCodeQuietly(*Combo1, areaCode_);
        return;
    }
    // Changed only after the gate. If the user saves there, the save still runs with the old code
    // in owner() and files the line under the area it was entered for.
    areaCode_ = app::CodeOf(Combo1->currentText());
    LoadOfficesOfArea(areaCode_, *List1, AreaDepartmentList);

    // Buttons and add mode belong to the lines about to be replaced; showStaff enables 新增 again.
    disableEditing();
    floating_.hide();
    Picture1->hide();
    // Cleared first, so that an area without offices does not keep the candidates of the area
    // before it.
    MSFlexGrid2->setRows(0);

    // The candidates: the staff of the departments that run the area's
    // offices with the permission, else those of the user's own department.
    // An area without offices has no such department and so no candidate.
    db::Status candidates;
    // Must be done before showStaff, which hides in this grid the staff who already have a line in
    // force.
    if (!SpecialPermissionGranted)
        candidates = FillCandidates(*MSFlexGrid2, CandidateStatement(QStringLiteral("岗位信息new.职能部门代号 = ?"),
                                                                     {app::Login().CurrentDeptCode}));
    else if (!AreaDepartmentList.isEmpty())
        candidates = FillCandidates(
            *MSFlexGrid2,
            CandidateStatement(
                QStringLiteral("岗位信息new.职能部门代号 IN (%1)").arg(db::Placeholders(AreaDepartmentList.size())),
                db::ValuesOf(AreaDepartmentList)));
    // The area's staff are still listed when the candidates could not be read.
    if (!candidates)
        ShowSystemError(candidates.error());

    // readLine takes the columns by position, so both statements must select ID, 工号, 姓名, 岗位, 说明,
    // 终止日期 in this order. The join gives a person with two current posts two lines with the same
    // ID, which Command3_Click allows for.
    const QString sql = design_.onlyPostHolders
                            ? QStringLiteral(
                                  "SELECT %1.ID, %1.工号, %1.姓名, %1.岗位, %1.说明, %1.终止日期 FROM %1"
                                  " INNER JOIN 岗位员工new ON %1.工号 = 岗位员工new.员工代号"
                                  " WHERE %1.区域号 = ? AND 岗位员工new.离岗日期 IS NULL ORDER BY %1.终止日期, %1.工号")
                            : QStringLiteral(
                                  "SELECT ID, 工号, 姓名, 岗位, 说明, 终止日期 FROM %1 WHERE 区域号 = ?"
                                  " ORDER BY 终止日期, 工号");
    showStaff({sql.arg(design_.table), {areaCode_}});
}

void StaffAssignmentForm::Command6_Click() {
    // Without the permission the button opens the candidates at once; with it, a department is
    // picked first and Command7_Click brings up the candidates.
    if (!SpecialPermissionGranted)
        return StaffGridForm::Command6_Click();
    MSFlexGrid2->hide();
    const QPoint grid = MSFlexGrid1->mapTo(this, QPoint(0, 0));
    Picture1->move(grid.x() + (MSFlexGrid1->width() - Picture1->width()) / 2,
                   grid.y() + (MSFlexGrid1->height() - Picture1->height()) / 2);
    // A second press closes the panel again.
    Picture1->setVisible(!Picture1->isVisible());
    Picture1->raise();
}

void StaffAssignmentForm::Command7_Click() {
    const QString key = TreeView1->selectedKey();
    if (key.isEmpty())
        return;
    // Replaces the candidates with the department's staff. A click on one of them is then handled
    // by the base as any other pick.
    LoadDepartmentStaff(app::CodeOf(TreeView1->text(key)), *MSFlexGrid2);
    Picture1->hide();
    if (design_.refuseEmptyDepartment && MSFlexGrid2->rows() == 0) {
        Inform(QStringLiteral("所选部门中暂无员工信息!"));
        Command6->setFocus();
        return;
    }
    // Placed anew on each showing, since the place depends on where Command6 stands now.
    placeCandidates();
    MSFlexGrid2->show();
    MSFlexGrid2->raise();
}

void StaffAssignmentForm::Command1_Click() {
    // Without an area a new line would have no owner.
    if (Combo1->currentIndex() < 0)
        return;
    StaffGridForm::Command1_Click();
}

void StaffAssignmentForm::Command2_Click() {
    // SaveUnsavedWork comes through here as well: it then finds the work still unsaved and reports
    // failure.
    if (design_.saveNeedsOffice && List1->count() == 0)
        return;
    StaffGridForm::Command2_Click();
}

}  // namespace app
