// 工程项目事务处理: the load, the office choice, the confirmed-project list
// and its sort dialog, the opening of a project and the Label1 dispatcher.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "app/user_scope.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/wait_cursor.h"
#include "projects/project_frame.h"
#include "projects/transactions/confirmed_list.h"
#include "projects/transactions/inspection_panel.h"
#include "projects/transactions/notice_panel.h"
#include "projects/transactions/other_records_panel.h"
#include "projects/transactions/patrol_panel.h"
#include "projects/transactions/payment_panel.h"
#include "projects/transactions/transactions_window.h"

namespace projects {

using platform::FlexGrid;
using namespace transactions_labels;

namespace {
const QColor kTabChosen(0, 192, 192);
const QColor kTabOther(0, 128, 128);
const QColor kSubTabChosen(192, 192, 0);
const QColor kSubTabOther(128, 128, 0);
// A single click in this column opens the project as a double click does; the row highlight ends
// one column before it.
constexpr int kOperationColumn = 10;
constexpr int kProgressColumn = 9;

// The marker and panel of each tab label.
struct TabPlace {
    int label, shape, panel;
};
// Marker and panel share a number for the first seven tabs, but the completion tab has marker 26
// and panel 7, so neither can be computed from the other.
constexpr TabPlace kTabs[] = {{kTeamTab, 0, 0},       {kPaymentTab, 1, 1},    {kRecordsTab, 2, 2},
                              {kSettlementTab, 3, 3}, {kReceivableTab, 4, 4}, {kStartNoticeTab, 5, 5},
                              {kPatrolTab, 6, 6},     {kCompletionTab, 26, 7}};
}  // namespace

// Both reads finish before a control is touched, so a failure leaves the office list as it was.
void frm工程项目事务处理::LoadPermittedOffices() {
    const db::Result<bool> special = app::HasSpecialPermission(kPermissionProjectTransaction);
    if (!special)
        return showError(special.error());
    const db::Result<QList<PermittedOffice>> offices = ReadPermittedOffices(kPermissionProjectTransaction);
    if (!offices)
        return showError(offices.error());
    Check1->setChecked(true);
    // Unticking this box lists every office, so it can be changed only with the special
    // permission.
    Check1->setEnabled(*special);
    List1->clear();
    // List1 gets one row per entry in the same order; List1_Click relies on that to turn its row
    // into an office.
    PermittedOffices = *offices;
    for (const PermittedOffice& office : PermittedOffices) {
        auto* item = new QListWidgetItem(office.item(), List1);
        item->setData(Qt::UserRole, office.commercial);
    }
    // Without the special permission the first office is opened right away; with it the user
    // chooses an office or unticks the box.
    if (List1->count() > 0 && !*special) {
        List1->setCurrentRow(0);
        List1_Click();
    }
}

void frm工程项目事务处理::List1_Click() {
    const int i = List1->currentRow();
    if (i < 0 || i >= PermittedOffices.size())
        return;
    Text1->setText(List1->item(i)->text());
    // Set before the load, because loadList builds its statement from this filter.
    OfficeFilter = PermittedOffices.at(i).code;
    获取已确认项目();
    List1->hide();
}

void frm工程项目事务处理::Command6_Click() {
    List1->setVisible(!List1->isVisible());
    List1->raise();
}

void frm工程项目事务处理::Check1_Click() {
    // Empties the grid down to its heading. Ticking the box leaves it so until an office is
    // picked. confirmedProjects still holds the former entries, but the row tests in the click
    // handlers keep them from being opened.
    MSFlexGrid1->setRows(1);
    if (!Check1->isChecked()) {
        // An empty filter stands for every office.
        OfficeFilter.clear();
        Text1->setText(QStringLiteral("全部"));
        获取已确认项目();
    }
    List1->hide();
}

// Each sort level offers keys that depend on the level above. A choice at level 1 empties levels 2
// and 3 and refills level 2 only; level 3 waits for the next choice. The last level has nothing
// below it.
void frm工程项目事务处理::Combo4_Click(int level) {
    if (level >= 3)
        return;
    QStringList offered;
    for (int i = 0; i < Combo4[size_t(level)]->count(); ++i)
        offered << Combo4[size_t(level)]->itemText(i);
    for (int k = level + 1; k < 4; ++k)
        Combo4[size_t(k)]->clear();
    Combo4[size_t(level + 1)]->addItems(NextLevelKeys(offered, Combo4[size_t(level)]->currentText()));
    // Adding items to an empty combo box selects the first one, which would sort by a key nobody
    // chose.
    Combo4[size_t(level + 1)]->setCurrentIndex(-1);
}

void frm工程项目事务处理::获取已确认项目() { loadList(QString(), false); }

void frm工程项目事务处理::已确认项目排序() {
    QList<SortLevel> levels;
    // All four levels are handed on, an unchosen one as an empty key.
    for (int k = 0; k < 4; ++k)
        levels.append({Combo4[size_t(k)]->currentIndex() < 0 ? QString() : Combo4[size_t(k)]->currentText(),
                       Check4[size_t(k)]->isChecked()});
    loadList(SortClause(levels), true);
}

// The one way the list is filled, sorted or not. Grid and confirmedProjects are filled together,
// so grid row r always shows entry r - 1.
void frm工程项目事务处理::loadList(const QString& orderClause, bool sorted) {
    Picture18->hide();
    platform::WaitCursor wait;
    const db::Result<int> filled = FillConfirmedProjects(*MSFlexGrid1,
                                                         ConfirmedProjectsStatement(OfficeFilter, orderClause, sorted),
                                                         PermittedOffices, confirmedProjects);
    // Count and column widths are brought up to date even after a failed fill, and the error is
    // shown last, over a list that is already consistent.
    Label1[kProjectCount]->setText(QStringLiteral("共 %1 个在建工程项目").arg(confirmedProjects.size()));
    fitList();
    if (!filled)
        showError(filled.error());
}

void frm工程项目事务处理::MSFlexGrid1_Click() {
    if (MSFlexGrid1->rows() <= 1)
        return;
    // The mouse row is tested so that a click on the heading of this column opens nothing.
    if (MSFlexGrid1->mouseCol() == kOperationColumn && MSFlexGrid1->mouseRow() >= 1)
        MSFlexGrid1_DblClick();
    // Marks the row from its first column to the progress column, whichever cell was clicked.
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(kProgressColumn);
}

void frm工程项目事务处理::MSFlexGrid1_DblClick() {
    // Row 0 is the heading, so the valid rows run from 1 to the number of projects.
    const int r = MSFlexGrid1->row();
    if (MSFlexGrid1->rows() <= 1 || r < 1 || r > confirmedProjects.size())
        return;
    // The work of the project open is settled before another replaces it.
    if (!app::MayLeaveWork(*this))
        return selectOpenedRow();
    // A copy, not a reference: edits to the open project reach the list entry only through
    // changeOpened, and sorting or filtering the list does not disturb the project at work.
    opened = confirmedProjects.at(r - 1);
    回复选项初始状态();
    Label1[kProjectCaption]->setText(QStringLiteral("【") + opened.立项编号 + QStringLiteral("】") + opened.工程名称);
    // Order matters: this step clears the boxes and 施工队伍信息 then fills them for the new project.
    // The other way round the filled values would be wiped.
    事务处理信息显示();
    施工队伍信息();
    setMarker(0, kTabChosen);
    Picture5[0]->show();
    Picture5[0]->raise();
    Picture3->show();
    Picture3->raise();
}

// Collects each piece of unsaved work with the save that stores it. UnsavedWork uses the names and
// SaveUnsavedWork the saves, so the question and the saving cannot disagree. The order here is the
// order of saving.
QList<frm工程项目事务处理::WorkPiece> frm工程项目事务处理::unsavedPieces() const {
    QList<WorkPiece> pieces;
    // isHidden asks about the panel itself and stays false while only a window around it is
    // hidden, so work in an open project still counts then.
    if (opened.立项编号.isEmpty() || Picture3->isHidden())
        return pieces;
    // Asking is const, but the saves handed out change the window when they are run later.
    auto* self = const_cast<frm工程项目事务处理*>(this);
    if (teamEdits_.any())
        pieces.append({QStringLiteral("施工单位"), [self] { return self->施工队伍确定(); }});
    if (Frame1[0]->isEnabled() && contractEdits_.any())
        pieces.append({QStringLiteral("合同信息"), [self] { return self->保存合同(); }});
    if (planEdited())
        pieces.append({QStringLiteral("付款计划"), [self] { return self->保存付款计划(); }});
    if (ledgerEdited())
        pieces.append({QStringLiteral("应收及应分摊台账"), [self] { return self->保存应收台账信息(); }});
    // The name is captured by value, since the loop variable is gone by the time the save runs.
    for (const QString& work : notice->unsavedWork())
        pieces.append({work, [self, work] { return self->notice->saveUnsavedWork(work); }});
    if (const QString work = otherRecords->unsavedWork(); !work.isEmpty())
        pieces.append({work, [self] { return self->otherRecords->saveUnsavedWork(); }});
    if (const QString work = inspection->unsavedWork(); !work.isEmpty())
        pieces.append({work, [self] { return self->inspection->saveUnsavedWork(); }});
    if (const QString work = patrol->unsavedWork(); !work.isEmpty())
        pieces.append({work, [self] { return self->patrol->saveUnsavedWork(); }});
    return pieces;
}

QString frm工程项目事务处理::UnsavedWork() const {
    QStringList names;
    for (const WorkPiece& piece : unsavedPieces())
        names << piece.name;
    return names.join(QStringLiteral("、"));
}

// Pieces stored before a refusal stay stored; false tells the caller that at least one piece is
// still unsaved.
bool frm工程项目事务处理::SaveUnsavedWork() {
    // Each piece as its own save stores it; the first refusal stops.
    for (const WorkPiece& piece : unsavedPieces())
        if (!piece.save())
            return false;
    return true;
}

// Puts the highlight back on the project still open after the user declined to leave it. It is
// found by ID because a sort may have moved it; when the filter has dropped it or the grid was
// emptied, the selection is left alone.
void frm工程项目事务处理::selectOpenedRow() {
    if (const qsizetype i = confirmedProjects.indexOf(opened.ID); i >= 0 && i + 1 < MSFlexGrid1->rows()) {
        MSFlexGrid1->setRow(int(i) + 1);
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setColSel(kProgressColumn);
    }
}

// Clears whatever the previous project left in the panels and has each panel open the new one.
// opened must already hold the new project.
void frm工程项目事务处理::事务处理信息显示() {
    for (QLineEdit* box : Text2)
        if (box)  // the panel has no Text2(12)
            box->clear();
    payments->clear();
    for (QLineEdit* box : Text5)
        box->clear();
    for (QLineEdit* box : {Text3, Text6, Text7})
        box->clear();
    // Brings back the buttons that a stored contract hides; 施工队伍信息 hides them again where needed.
    // Button 6 is left out, as it belongs to a date cell of the plan grid.
    for (int i = 0; i <= 5; ++i)
        Command1[size_t(i)]->show();
    MonthView3->setSelectedDate(platform::Clock::today());
    MonthView3->hide();
    Command1[6]->hide();
    Text3->hide();
    Text15->hide();
    Combo1->clear();
    Text2[0]->setText(opened.施工单位);
    patrol->open();
    otherRecords->open();
    notice->open();
    if (!opened.对应科目.isEmpty()) {
        Text2[13]->setText(opened.对应科目);
    } else {
        // The default account is only a proposal in the box. The project keeps its empty 对应科目
        // until a save stores the account.
        const db::Result<QString> account = DefaultPaymentAccount(opened.对应部门, opened.工程类别);
        if (!account)
            showError(account.error());
        else
            Text2[13]->setText(*account);
    }
    // No record's details carry over to the next project.
    inspection->open();
    chooseSubTab(kInspectionSubTab);
}

void frm工程项目事务处理::回复选项初始状态() {
    // The same marker numbers as in kTabs: a tab added there needs its marker here too, or it
    // stays lit after another tab is chosen.
    for (int shape : {0, 1, 2, 3, 4, 5, 6, 26})
        setMarker(shape, kTabOther);
}

void frm工程项目事务处理::恢复记录选项初始状态() {
    for (int shape = 20; shape <= 23; ++shape)
        setMarker(shape, kSubTabOther);
}

void frm工程项目事务处理::chooseTab(int index) {
    for (const TabPlace& tab : kTabs) {
        if (tab.label != index)
            continue;
        回复选项初始状态();
        setMarker(tab.shape, kTabChosen);
        // The payments panel is given the plan's owner anew each time the tab is chosen, because
        // saving a contract or changing the option may have changed it in the meantime.
        if (index == kPaymentTab)
            payments->open({planOwner(), withContract()}, 部门名称(opened.对应部门));
        Picture5[size_t(tab.panel)]->show();
        // The other panels are not hidden, only covered, so they keep what was typed in them.
        Picture5[size_t(tab.panel)]->raise();
    }
}

void frm工程项目事务处理::chooseSubTab(int index) {
    const int i = index - kInspectionSubTab;
    恢复记录选项初始状态();
    // For kOtherSubTab, 62 - 59 gives 3, which means marker 23 and Picture9(3).
    setMarker(20 + i, kSubTabChosen);
    Picture9[size_t(i)]->show();
    Picture9[size_t(i)]->raise();
    // The inspections are fetched again on every visit to this sub-tab.
    if (index == kInspectionSubTab)
        inspection->获取巡检情况();
}

void frm工程项目事务处理::Label1_Click(int index) {
    switch (index) {
    case kExit: app::CloseWindow(this); return;
    case kTeamTab:
    case kPaymentTab:
    case kRecordsTab:
    case kSettlementTab:
    case kReceivableTab:
    case kStartNoticeTab:
    case kPatrolTab:
    case kCompletionTab: chooseTab(index); return;
    case kApplicationTab: 申请单显示(opened.立项编号); return;
    case kConfirmationTab: 确认单显示(opened.立项编号); return;
    case kTeamConfirm: 施工队伍确定(); return;
    case kNewContract:
        // The question comes only when the contract boxes were edited; otherwise the name is empty
        // and the form is cleared at once.
        if (app::MayLeaveWork(contractEdits_.any() ? QStringLiteral("合同信息") : QString(),
                              [this] { return 保存合同(); }))
            新增合同清空();
        return;
    case kSaveContract:
        // After a refused save the labels and buttons stay as they were, so the user can correct
        // the form.
        if (保存合同()) {
            Label1[kContractAttachAdd]->setEnabled(true);
            Command1[0]->hide();
            Command1[3]->hide();
        }
        return;
    case kPaymentPlan:
        Frame1[0]->hide();
        Frame1[1]->show();
        // The way back is offered only here, where the plan was reached from a contract.
        Label1[kBackToContract]->show();
        Shape2[14]->show();
        return;
    case kBackToContract:
        Frame1[0]->show();
        Frame1[1]->hide();
        return;
    case kDeletePlan: 删除付款计划(); return;
    case kSavePlan:
        保存付款计划();
        // The cell editor goes away whether or not the plan was saved.
        Text3->hide();
        return;
    case kNewPlan: 新计划(); return;
    case kSaveLedger: 保存应收台账信息(); return;
    case kInspectionSubTab:
    case kBudgetSubTab:
    case kAcceptanceSubTab:
    case kOtherSubTab: chooseSubTab(index); return;
    case kSheetExit: Picture15->hide(); return;
    default:
        // The contract attachment labels do nothing.
        return;
    }
}

QString frm工程项目事务处理::部门名称(const QString& code) const {
    // The tree's keys are the department code with "$" before it, so code "01" is looked up as
    // "$01". A code the tree lacks gives an empty name.
    const QString key = QStringLiteral("$") + code;
    return TreeView1->contains(key) ? TreeView1->text(key) : QString();
}

// Applies the change to the open project and then to its list entry, so `change` may run twice and
// must give the same result both times. Callers store the values first; nothing is written to the
// database here.
void frm工程项目事务处理::changeOpened(const std::function<void(ConfirmedProject&)>& change) {
    change(opened);
    notice->showUnit();
    // After a change of filter the open project may no longer be in the list; then only opened is
    // changed.
    if (const qsizetype i = confirmedProjects.indexOf(opened.ID); i >= 0) {
        confirmedProjects.change(i, change);
        fitList();  // 工程地点 takes what a widened column leaves
    }
}

}  // namespace projects
