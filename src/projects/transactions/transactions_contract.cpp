// 工程项目事务处理: the construction team and its contract, and the pickers
// of the construction-team panel (calendar, department tree, account).
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "app/account_picker_window.h"
#include "app/conversions.h"
#include "app/unsaved_choice.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "projects/transactions/notice_panel.h"
#include "projects/transactions/transactions_window.h"

namespace projects {

using namespace transactions_labels;

namespace {
// Selects one of the two options, or neither.
void SelectOption(std::array<QRadioButton*, 2>& options, int which) {
    app::ChooseOption({options[0], options[1]}, which);
}
}  // namespace

// Rows of Combo2 and entries of ContractTypeEntries stay in the same order, because 保存合同 uses the
// combo's index to pick the entry. A failed read returns before either is touched, so they still
// match.
void frm工程项目事务处理::获取合同类型() {
    const db::Result<QList<ContractType>> types = ReadContractTypes();
    if (!types)
        return showError(types.error());
    ContractTypeEntries = *types;
    Combo2->clear();
    for (const ContractType& type : ContractTypeEntries)
        Combo2->addItem(type.name);
    // Qt selects the first item added to an empty combo box, so the selection is taken back: a
    // type must be chosen, never assumed.
    Combo2->setCurrentIndex(-1);
}

// Lays out the team panel by the three states of 签合同: empty (undecided), "False" (plan without
// contract) and otherwise signed. It runs after 事务处理信息显示, which clears the boxes that are filled
// here.
void frm工程项目事务处理::施工队伍信息() {
    storedPlan_.clear();
    proposedRow_.reset();
    Text2[0]->setText(opened.施工单位);
    notice->showUnit();
    for (QRadioButton* o : Option1)
        o->setEnabled(true);
    for (int shape : {11, 13, 14})
        Shape2[size_t(shape)]->show();
    // Any text at all in 急修项目 makes the project an emergency.
    const bool emergency = !opened.急修项目.isEmpty();
    // The emergency plan: 不签订施工合同, locked, the plan alone in front.
    const auto emergencyHandling = [this] {
        SelectOption(Option1, 1);
        // Besides switching the frames, this puts "False" into opened.签合同, so the rest of the
        // window treats the project as one without a contract.
        Option1_Click();
        for (QRadioButton* o : Option1)
            o->setEnabled(false);
        Frame1[1]->show();
        Frame1[1]->raise();
        for (int shape : {11, 13, 14})
            Shape2[size_t(shape)]->hide();
    };
    bool contractShown = false;
    if (opened.签合同.isEmpty()) {
        SelectOption(Option1, -1);
        Frame1[0]->show();
        // The contract frame is visible but dead until an option is chosen; Option1_Click enables
        // it. unsavedPieces also reads this state and offers no contract to save while the frame
        // is disabled.
        Frame1[0]->setEnabled(false);
        Frame1[1]->hide();
        新增合同清空();
        // Choosing 签订施工合同 leads to a contract not yet saved.
        Label1[kNewContract]->setEnabled(true);
        MSFlexGrid2->setRows(1);
        if (emergency) {
            // The choice is settled before the emergency plan is built, so opened.签合同 is already
            // "False" when 急修付款计划建立 runs.
            emergencyHandling();
            急修付款计划建立();
        }
    } else if (opened.签合同 == QStringLiteral("False")) {
        SelectOption(Option1, 1);
        Option1_Click();
        for (QRadioButton* o : Option1)
            o->setEnabled(false);
        Frame1[1]->show();
        Frame1[0]->hide();
        // The plan stored shows even before a unit is named: 新计划 and
        // 保存 go on from it.
        显示付款计划(opened.立项编号, false);
    } else {
        SelectOption(Option1, 0);
        Option1_Click();
        for (QRadioButton* o : Option1)
            o->setEnabled(false);
        Frame1[0]->show();
        Frame1[0]->setEnabled(true);
        Frame1[1]->hide();
        // A project may be marked as signed without naming a contract. It then gets the blank form
        // with the options still locked, and the plan stays out of reach until a contract is
        // saved.
        if (!opened.施工合同编号.isEmpty()) {
            Label1[kNewContract]->setEnabled(false);
            Combo2->setEnabled(false);  // kept as first written, as the number's word
            Label1[kSaveContract]->setEnabled(true);
            Label1[kPaymentPlan]->setEnabled(true);
            显示合同信息(opened.施工合同编号);
            // Text2(9) now belongs to the contract's own amount, and this flag keeps the budget
            // from being written over it below.
            contractShown = true;
            Command1[0]->hide();
            Command1[3]->hide();
        } else {
            新增合同清空();
            Label1[kNewContract]->setEnabled(true);
            Label1[kSaveContract]->setEnabled(true);
            Label1[kPaymentPlan]->setEnabled(false);
            MSFlexGrid2->setRows(1);
        }
    }
    if (emergency)
        emergencyHandling();
    // The plan's columns fit this project's rows, none left wide by the last one's.
    planColumns_.fit(*MSFlexGrid2);
    // The budget goes into Text2(10) in every case, but into the amount box Text2(9) only as a
    // proposal for a contract not yet stored.
    Text2[10]->setText(opened.预算);
    if (!contractShown)
        Text2[9]->setText(opened.预算);
    应收台账信息();
    // The baselines are taken last, after every box has been filled by code. Taken earlier, the
    // filling itself would count as typed work and the user would be asked to save it.
    teamEdits_.markSaved();
    contractEdits_.markSaved();
    planBoxes_.markSaved();
}

// Has to be asked before Option1_Click runs, since that overwrites opened.签合同 and the previous
// choice could no longer be told from the new one.
bool frm工程项目事务处理::mayLeaveContractChoice() {
    const int chosen = Option1[0]->isChecked() ? 0 : 1;
    // The radio buttons have already moved when this runs, so the earlier choice comes from
    // opened: 0 for "True", 1 for "False", -1 for undecided. With -1, or with the same option
    // again, there is nothing to ask.
    const int before = opened.签合同 == QStringLiteral("True") ? 0 : opened.签合同 == QStringLiteral("False") ? 1 : -1;
    if (before < 0 || before == chosen)
        return true;
    // The work is asked about, and saved, under the choice it was typed under.
    return app::MayPickOptionOver({Option1[0], Option1[1]}, before, chosen, [this, before] {
        // Example: "True" is held and the second option is clicked, so before is 0 and chosen is
        // 1. Edited contract boxes are then named with 保存合同 as their save; an empty name stands
        // for nothing edited. 保存合同 disables both options when it adds a contract, so the isEnabled
        // test refuses the switch after such a save.
        const bool mayGo = before == 0 ? app::MayLeaveWork(
                                             contractEdits_.any() ? QStringLiteral("合同信息") : QString(),
                                             [this] { return 保存合同(); }, [this] { 新增合同清空(); })
                                       : app::MayLeaveWork(
                                             planEdited() ? QStringLiteral("付款计划") : QString(),
                                             [this] { return 保存付款计划(); },
                                             [this] { 显示付款计划(opened.立项编号, false); });
        // A save decided the project: the options stay locked on its choice.
        return mayGo && Option1[size_t(before)]->isEnabled();
    });
}

// The choice belongs to the project while it is open. Its list entry keeps
// the decision as stored until a save of a contract or a plan stores it, so
// a project left without that save opens again with the choice still open.
void frm工程项目事务处理::Option1_Click() {
    if (Option1[0]->isChecked()) {
        Frame1[0]->show();
        // Undoes the disabling done for an undecided project, so the contract can be typed as soon
        // as the option is chosen.
        Frame1[0]->setEnabled(true);
        Frame1[1]->hide();
        Picture6->hide();
        opened.签合同 = QStringLiteral("True");
        Label1[kSaveContract]->setEnabled(true);
    } else if (Option1[1]->isChecked()) {
        Frame1[1]->show();
        Frame1[0]->hide();
        Picture6->show();
        opened.签合同 = QStringLiteral("False");
        // This shape accompanies the label leading back to the contract, which the kPaymentPlan
        // action shows together with it; without a contract there is nothing to go back to.
        Shape2[14]->hide();
    }
}

// Turns the form into a contract not yet stored. Construction unit, budget and account are left
// alone, as they belong to the project and not to the contract.
void frm工程项目事务处理::新增合同清空() {
    // This text is the marker 保存合同 goes by: while it stands in the number box a save inserts a
    // contract, and any other text there makes the save an update.
    Text2[1]->setText(kNewContractNumber);
    for (int i : {2, 5, 6, 7, 8, 9})
        Text2[size_t(i)]->clear();
    const QString today = app::DayText(platform::Clock::today());
    Text2[3]->setText(today);
    Text2[4]->setText(today);
    Picture7->hide();
    Combo1->clear();
    Combo2->setEnabled(true);
    Label1[kContractAttachAdd]->setEnabled(false);
    Label1[kContractAttachDelete]->setEnabled(false);
    Label1[kSaveContract]->setEnabled(true);
    // A contract's plan rows are kept under its number, so the plan stays closed until a save has
    // assigned one.
    Label1[kPaymentPlan]->setEnabled(false);
    contractEdits_.markSaved();
}

// Checks the boxes, then updates or inserts by the number shown. The result matters to callers:
// false means refused or failed, and leaving the project or switching the option then stops with
// the typed text still in the boxes.
bool frm工程项目事务处理::保存合同() {
    ContractForm form;
    form.unit = Text2[0]->text();
    // Tells CheckContract whether the selected row has an entry in ContractTypeEntries; the index
    // is -1 when nothing is selected.
    form.typeChosen = Combo2->currentIndex() >= 0 && Combo2->currentIndex() < ContractTypeEntries.size();
    form.name = Text2[2]->text();
    form.signedOn = Text2[3]->text();
    form.effectiveOn = Text2[4]->text();
    form.ownSigner = Text2[6]->text();
    form.otherSigner = Text2[7]->text();
    form.department = Text2[8]->text();
    form.amount = Text2[9]->text();
    if (const std::optional<QString> refused = CheckContract(form, opened.预算)) {
        platform::MsgBox::plain(*refused);
        return false;
    }
    if (Text2[1]->text() != kNewContractNumber) {
        if (const db::Status saved = UpdateContract(Text2[1]->text(), form, Text2[5]->text()); !saved) {
            showError(saved.error());
            return false;
        }
        // The amount is shown as it was read from the typed text, not as typed. It is rewritten
        // before markSaved so that this change does not count as a new edit.
        Text2[9]->setText(CentsText(LeadingCents(form.amount)));  // as stored
        contractEdits_.markSaved();
        teamEdits_.markSaved();  // the contract names the unit
        platform::MsgBox::plain(QStringLiteral("合同信息保存完成"));
        return true;
    }
    NewContract contract{opened.ID, opened.立项编号,  ContractTypeEntries.at(Combo2->currentIndex()),
                         form,      Text2[5]->text(), Text2[13]->text()};
    // On failure the number box keeps its marker, so pressing save again tries the insert once
    // more rather than updating a contract that does not exist.
    const db::Result<QString> number = SaveNewContract(contract);
    if (!number) {
        showError(number.error());
        return false;
    }
    // From here on the form stands for a stored contract, and the next save takes the update path.
    Text2[1]->setText(*number);
    Text2[9]->setText(CentsText(LeadingCents(form.amount)));  // as stored
    // The number carries the type's word: the type is kept as first written.
    Combo2->setEnabled(false);
    Command1[0]->hide();
    Command1[3]->hide();
    Label1[kPaymentPlan]->setEnabled(true);
    for (QRadioButton* o : Option1)
        o->setEnabled(false);
    const QString unit = form.unit;
    const QString account = Text2[13]->text();
    // Repeats in memory what SaveNewContract wrote to the project row, so the list and the panels
    // agree with the database without reading it again.
    changeOpened([&](ConfirmedProject& p) {
        p.施工合同编号 = *number;
        p.施工单位 = unit;
        p.进度 = kContractSigned;
        p.签合同 = QStringLiteral("True");
        p.对应科目 = account;
    });
    contractEdits_.markSaved();
    teamEdits_.markSaved();  // the contract names the unit
    planBoxes_.markSaved();
    platform::MsgBox::plain(QStringLiteral("合同信息保存完成"));
    return true;
}

void frm工程项目事务处理::显示合同信息(const QString& number) {
    const db::Result<std::optional<Contract>> read = ReadContract(number);
    if (!read)
        return showError(read.error());
    // Two different failures: the outer result is a read that went wrong, the inner optional a
    // number with no row. In both cases the boxes are left untouched.
    if (!*read) {
        platform::MsgBox::information(QStringLiteral("合同") + number + QStringLiteral("不存在，请核对"));
        return;
    }
    const Contract& c = **read;
    // The contract stores the type's code while Combo2 shows names, so the code is looked up and
    // its position in ContractTypeEntries serves as the combo row.
    if (!c.type.isEmpty())
        for (qsizetype i = 0; i < ContractTypeEntries.size(); ++i)
            if (ContractTypeEntries.at(i).code == c.type) {
                Combo2->setCurrentIndex(int(i));
                break;
            }
    Text2[1]->setText(c.number);
    Text2[2]->setText(c.name);
    Text2[3]->setText(c.signedOn);
    Text2[4]->setText(c.effectiveOn);
    Text2[5]->setText(c.terms);
    Text2[6]->setText(c.ownSigner);
    Text2[7]->setText(c.otherSigner);
    Text2[8]->setText(c.department);
    Text2[9]->setText(c.amount);
    显示付款计划(c.number, true);
    // Filling the boxes is not an edit, so the baseline is taken after the last of them.
    contractEdits_.markSaved();
}

bool frm工程项目事务处理::施工队伍确定() {
    // Blanks are trimmed only for the test: a name of nothing but spaces is refused, while any
    // other is stored exactly as typed.
    const QString unit = Text2[0]->text();
    if (unit.trimmed().isEmpty()) {
        platform::MsgBox::plain(QStringLiteral("请输入施工队伍名称"));
        return false;
    }
    // The project shows the unit once it is stored.
    if (const db::Status saved = SaveConstructionUnit(opened.立项编号, unit); !saved) {
        showError(saved.error());
        return false;
    }
    // Only after the write succeeded, so the list and the notice never show a unit the database
    // refused.
    changeOpened([&](ConfirmedProject& p) { p.施工单位 = unit; });
    teamEdits_.markSaved();
    return true;
}

void frm工程项目事务处理::Command1_Click(int index) {
    using platform::Twips;
    switch (index) {
    case 1:
    case 2: {
        // Button 1 leads to Text2(3), the signing day, and button 2 to Text2(4), the day the
        // contract takes effect.
        QLineEdit* box = Text2[size_t(index + 2)];
        // One calendar serves several targets, and MonthView3_DateClick learns from this pointer
        // where the day goes.
        calendarBox_ = box;
        MonthView3->toggleUnder(box, app::DateOfText(box->text()));
        MonthView3->raise();
        return;
    }
    case 3:
    case 4: {
        // Both department boxes share one tree: button 3 fills the contract's department in
        // Text2(8), button 4 fills Text2(11). departmentBox_ remembers which, for
        // TreeView1_NodeClick.
        QLineEdit* box = Text2[size_t(index == 3 ? 8 : 11)];
        if (!box->text().isEmpty())
            部门定位(box->text());
        departmentBox_ = box;
        const QPoint panelTop = Picture5[0]->mapTo(Picture3, QPoint(0, 0));
        const QPoint button = Command1[size_t(index)]->mapTo(Picture3, QPoint(0, 0));
        // The tree opens to the left of the button with a gap of 30 twips, its top level with the
        // panel. At 15 twips a pixel, a button at x 400 and a tree 250 wide give 400 - 2 - 250 =
        // 148; a button at 200 would give -52, which is held at 0.
        Picture7->move(std::max(0, button.x() - Twips::toPixelsX(30) - Picture7->width()), panelTop.y());
        Picture7->setVisible(!Picture7->isVisible());
        Picture7->raise();
        return;
    }
    case 5: {
        const std::optional<app::FinanceAccount> chosen = app::frm财务科目浏览::choose(
            app::kAccountModeProjectTransaction, app::SplitAccountText(Text2[13]->text()));
        // A pick that hands back no account leaves the box as it was.
        if (chosen && !chosen->code.isEmpty())
            Text2[13]->setText(app::AccountText(chosen->code, chosen->name));
        return;
    }
    case 6:
        // No box as target means the plan grid. A pointer left from an earlier button would send
        // the day into that box instead of the cell.
        calendarBox_ = nullptr;
        MonthView3->toggleUnder(Command1[6]);
        MonthView3->raise();
        return;
    default: return;
    }
}

void frm工程项目事务处理::MonthView3_DateClick(const QDate& day) {
    const QString text = app::DayText(day);
    if (calendarBox_) {
        calendarBox_->setText(text);
    } else if (const std::optional<platform::CellSpan> cell = platform::LaidCells(Command1[6], *MSFlexGrid2)) {
        // The day goes into the date cell of the button, and the editor on to the condition.
        Text3->setText(text);
        // The cell is written directly as well as the editor, because the editor moves on to the
        // next column at once.
        MSFlexGrid2->setTextMatrix(cell->row, cell->col, text);
        // Row and column move first, since placePlanEditor is given no position of its own. If no
        // cell lies under the button, nothing is written and the calendar just closes.
        MSFlexGrid2->setRow(cell->row);
        MSFlexGrid2->setCol(cell->col + 1);
        placePlanEditor();
    }
    MonthView3->hide();
}

void frm工程项目事务处理::TreeView1_NodeClick(const QString& key) {
    // The box receives the department's name, not its key, which is why 部门定位 has to search by
    // text.
    if (departmentBox_)
        departmentBox_->setText(TreeView1->text(key));
    Picture7->hide();
}

void frm工程项目事务处理::部门定位(const QString& text) {
    // A selected node that already bears this name is kept. Were two departments to share a name,
    // a fresh search could move the selection to the other one.
    const QString selected = TreeView1->selectedKey();
    if (!selected.isEmpty() && TreeView1->text(selected) == text)
        return;
    const QString key = TreeView1->findText(text);
    if (key.isEmpty())
        return;
    TreeView1->selectNode(key);
    // Opens each ancestor up to the root, where parentKey is empty, so the selected node is not
    // hidden in a collapsed branch.
    for (QString up = TreeView1->parentKey(key); !up.isEmpty(); up = TreeView1->parentKey(up))
        TreeView1->setExpanded(up, true);
}

}  // namespace projects
