// Saving a closing: the completion choice, the routes of an unfinished order
// with its contact sheet, the cancellation by the reporter, and the save
// itself. The window asks the plan's questions and runs its checks; then one
// transaction writes the closing, so a closing stopped or refused half-way
// leaves nothing of it.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <optional>

#include "app/codes.h"
#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/wait_cursor.h"
#include "repair/closing/closing_checks.h"
#include "repair/closing/closing_commit.h"
#include "repair/closing/closing_funding.h"
#include "repair/closing/closing_labour.h"
#include "repair/closing/closing_material.h"
#include "repair/closing/closing_receivable.h"
#include "repair/closing/closing_requisitions.h"
#include "repair/closing/closing_window.h"
#include "repair/order_numbering.h"

namespace repair {

namespace {

// The caption of the first chosen option, empty when none is chosen.
template <size_t N>
QString ChosenCaption(const std::array<QRadioButton*, N>& options) {
    for (const QRadioButton* o : options)
        if (o->isChecked())
            return o->text();
    return QString();
}

// Gives -1 when nothing is checked, which is no position in the array. With the second of four
// options checked the result is 1, so the order of the captions in the window decides what a
// comparison with kPaidService or a route constant means.
template <size_t N>
int ChosenIndex(const std::array<QRadioButton*, N>& options) {
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked())
            return int(i);
    return -1;
}

// A yes lets UpdateData plan its next step; anything else ends the save there.
bool Ask(const QString& text) {
    return platform::MsgBox::question(text, app::kPromptTitle, platform::MsgIcon::Exclamation);
}

// The text without its trailing blanks.
QString WithoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Shown by saveClosing when the commit reports that it got no follow-up order.
const QString kFollowUpFailed = QStringLiteral("出现错误，本单无法销单，请检查网络及数据，退出系统后重新销单！");

}  // namespace

// Reads the boxes as they stand at the moment of the call. The number comes from opened_ and not
// from a box or the list, so what is written goes to the order that was opened even if another row
// has been picked since.
ClosingFields frm报修销单::closingFields() const {
    ClosingFields f;
    f.number = opened_.number;
    f.arrival = Text2[0]->text();
    f.completion = Text2[1]->text();
    f.receptionist = Text1[18]->text();
    f.workers = ChosenWorkerCodes_;
    f.contractor = Text1[16]->text();
    f.part = Text1[9]->text();
    f.category = Text1[13]->text();
    f.fault = Text2[2]->text();
    f.record = Text2[3]->text();
    f.materials = Text2[4]->text();
    f.unfinishedReason = Text2[5]->text();
    f.reporterSigned = Check4->isChecked();
    f.signer = Text2[6]->text();
    // The rating is the caption of the radio button itself, and empty when none is checked. The
    // funding below is taken the same way.
    f.rating = ChosenCaption(Option4);
    f.suggestion = Text2[7]->text();
    f.funding = ChosenCaption(Option1);
    f.paidService = ChosenIndex(Option1) == kPaidService;
    f.feeCollected = Check1->isChecked();
    f.quotaInvoice = Option5[kQuotaInvoice]->isChecked();
    f.quotaNumbers = Text2[8]->text();
    f.labourFee = Text9[0]->text();
    f.materialFee = Text9[1]->text();
    f.unfinished = Check2->isChecked();
    f.closer = Combo1->currentText();
    return f;
}

QString frm报修销单::材料消耗情况() { return material_->材料消耗情况(); }

// The values are given by position, so they must follow the order in which RequisitionContext
// declares its members; two neighbours of the same type could be swapped without a compile error.
RequisitionContext frm报修销单::requisitionContext() const {
    const app::LoginContext& login = app::Login();
    return {opened_.number,
            ChosenWorkerCodes_,
            login.CurrentStaffNo,
            login.CurrentDeptCode,
            material_->accountChoice()->ChosenMaterialUse(),
            material_->Combo3->currentText(),
            ChosenIndex(Option1) == kCompanyBorne};
}

// Collects what CheckReceivable needs, partly from the payment area and partly from the closing
// panel. With no row read, the two owner keys keep their defaults and the rest is filled all the
// same.
ReceivableInputs frm报修销单::receivableInputs() const {
    ReceivableInputs in;
    // The owner keys of the order kept at opening, never of the list's current row.
    if (const db::Result<db::Record> keys = db::firstRow(
            QStringLiteral("SELECT ZH_ID, 客户编号 FROM PG派工单 WHERE 编号 = ?"), {opened_.number});
        keys && !keys->empty()) {
        in.zhId = keys->value(0).toString();
        in.customerNo = keys->value(1).toString();
    }
    in.orderNumber = opened_.number;
    in.paidService = ChosenIndex(Option1) == kPaidService;
    in.chargeItem = payment_->RepairFeeChargeItem();
    in.feeCollected = Check1->isChecked();
    in.invoiceKind = ChosenIndex(Option5);
    in.invoiceNumber = payment_->Text10->text();
    in.bookCode = app::CodeOf(payment_->Combo6->currentText());
    in.payer = payment_->Text11->text();
    in.fee = Text9[2]->text();
    in.completionTime = Text2[1]->text();
    in.signer = Text2[6]->text();
    in.workers = ChosenWorkerCodes_;
    in.workerNames = ChosenWorkerNames_;
    in.userName = Combo1->currentText();
    in.userDept = app::Login().CurrentDeptCode;
    return in;
}

// Creates the follow-up order from the unfinished reason and the logged-in user, and returns its
// number. A failure has already been shown when "0" comes back, so a caller must compare with "0"
// and not with an empty string.
QString frm报修销单::SaveData() {
    const app::LoginContext& login = app::Login();
    const db::Result<QString> number = CreateFollowUpOrder(
        opened_.number, Text2[5]->text(), {login.CurrentStaffName, login.CurrentDeptCode, login.CurrentDeptName});
    if (!number) {
        app::ShowSystemError(number.error());
        return QStringLiteral("0");
    }
    return *number;
}

// UpdateData builds this once per save and then adds the answers and the check results to the same
// object, so every pass of the plan judges the same fields.
ClosingInputs frm报修销单::closingInputs() const {
    const app::LoginContext& login = app::Login();
    ClosingInputs in;
    in.fields = closingFields();
    in.repairFee = Text9[2]->text();
    in.chargeItemFound = payment_->RepairFeeChargeItem().found;
    in.route = ChosenIndex(Option7);
    in.routeReason = Text21[1]->text();
    // By position: the order's id and number, the contact reason, then 勘查人, 联系经办人 and the sheet's
    // date. fillContactSheet sets these boxes when the sheet is opened.
    in.sheet = {opened_.id,       Text19[0]->text(), Text19[7]->text(), Combo10->currentText(), Combo8->currentText(),
                Text19[6]->text()};
    in.receiver = {login.CurrentStaffName, login.CurrentDeptCode, login.CurrentDeptName};
    in.staffNo = login.CurrentStaffNo;
    in.requisitionContext = requisitionContext();
    in.lines = heldLines();
    return in;
}

// Turns the result of a write into go on or stop, with the user already told in both stopping
// cases. An error is shown as a system error. Zero rows is no error of the database: the write
// found no order it could still change, which is reported as the order having been taken.
bool frm报修销单::written(const db::Result<int>& rows) {
    if (!rows) {
        app::ShowSystemError(rows.error());
        return false;
    }
    if (*rows == 0)
        app::Inform(OrderTakenMessage(opened_.number));
    return *rows != 0;
}

// Runs before the completed closing as well as before the cancellation. The open editors are dealt
// with first, so that the completeness checks after them judge the lists with the last typing in
// them. When a check fails, the panel concerned is brought up so the user sees where the gap is.
bool frm报修销单::linesStored() {
    if (!labour_->putOpenEditor()) {
        labour_->showCentred();
        return false;
    }
    material_->putOpenEditor();
    // The fees booked and the material summary are those of the stored
    // lines: a line added or edited and not saved is named, not passed.
    if (!labour_->人工费清单保存完整性()) {
        platform::MsgBox::plain(QStringLiteral("人工费清单有一条记录未保存请核对！"));
        labour_->showCentred();
        return false;
    }
    if (!material_->材料清单保存完整性()) {
        platform::MsgBox::plain(QStringLiteral("材料清单有一条记录未保存请核对！"));
        material_->showCentred();
        return false;
    }
    return true;
}

// Both linesUnchanged and closingInputs take the lines from here, so the early comparison and the
// commit work from the same picture of what the user has seen.
OrderLines frm报修销单::heldLines() const { return {labour_->storedLines(), material_->storedLines()}; }

// Reads the order's lines again and compares them with those on the screen. On a difference the
// lists are reloaded and the save stops: the user has to look at the new lines and press again,
// since the fees and the summary were based on the old ones.
bool frm报修销单::linesUnchanged() {
    const db::Result<OrderLines> stored = ReadOrderLines(opened_.number, false);
    if (!stored) {
        app::ShowSystemError(stored.error());
        return false;
    }
    if (*stored == heldLines())
        return true;
    reloadChangedLines();
    return false;
}

// Also the answer to a commit that finds the lines changed. The lists are refreshed before the
// message, so they are current when the user reads it.
void frm报修销单::reloadChangedLines() {
    material_->材料清单列表(opened_.number);
    labour_->人工费列表(opened_.number);
    app::Inform(LinesChangedMessage(opened_.number));
}

// Drives the save of a closing from the first check to the commit. It is reached from the
// completion choice, the route panel and the contact sheet, and reads the state of those panels
// afresh each time.
void frm报修销单::UpdateData() {
    if (!linesStored())
        return;
    // A completed closing books the lines: checked before the summary of them is written below.
    if (!Text2[1]->text().isEmpty()) {
        if (!linesUnchanged())
            return;
        // Must come before closingFields(), which reads the material summary from this very box.
        Text2[4]->setText(材料消耗情况());
        // The edited fields stay saved even when the user stops at a question.
        if (!written(WriteEditedFields(closingFields())))
            return;
    }
    // Gathered after the summary has been refreshed, so the plan sees the new text as well.
    ClosingInputs in = closingInputs();
    // Each pass hands the inputs to PlanClosing and carries out the one step it names. A closing
    // with two questions and the checks takes four passes: ask, ask, check, write. The loop moves
    // on only because each step adds something to the inputs, an answer or a check result.
    for (;;) {
        const ClosingPlan plan = PlanClosing(in);
        switch (plan.next) {
        case ClosingPlan::Ask:
            if (!Ask(ClosingQuestionText(plan.question)))
                return;
            in.confirmed << plan.question;
            // Leaves the switch, not the loop: the next pass plans again with one more question
            // confirmed.
            break;
        case ClosingPlan::Refuse: app::Inform(plan.refusal); return;
        case ClosingPlan::Check:
            if (!checkPostings(in))
                return;
            break;
        case ClosingPlan::Write: saveClosing(plan); return;
        }
    }
}

// Fills in.requisitions and in.receivable for the plan; false ends the save before the closing is
// written. The requisitions come first, and if they are refused the receivable is not looked at.
bool frm报修销单::checkPostings(ClosingInputs& in) {
    // The stock and the invoice are checked, and their questions asked,
    // before anything of the closing is written.
    platform::WaitCursor wait;
    in.requisitions = CheckRequisitions(opened_.number, !material_->材料清单保存完整性());
    if (!in.requisitions) {
        // Brings the material panel up when an unsaved line is there to be dealt with; after
        // another kind of refusal the panel stays as it is.
        if (!material_->材料清单保存完整性())
            material_->showCentred();
        return false;
    }
    in.receivable = CheckReceivable(receivableInputs());
    return in.receivable.has_value();
}

void frm报修销单::saveClosing(const ClosingPlan& plan) {
    const QString number = opened_.number;
    ClosingOutcome outcome;
    {
        // The inner block ends the wait cursor before the message boxes below appear, which is why
        // the outcome is declared outside it.
        platform::WaitCursor wait;
        outcome = CommitClosing(plan);
    }
    // Nothing of a closing that did not go through stays written; the order stays open and listed.
    switch (outcome.kind) {
    // The one case that goes on below the switch; the others tell the user and return with the
    // panels still open.
    case ClosingOutcome::Done: break;
    case ClosingOutcome::Taken: app::Inform(OrderTakenMessage(number)); return;
    case ClosingOutcome::LinesChanged: reloadChangedLines(); return;
    case ClosingOutcome::NoFollowUp: app::Inform(kFollowUpFailed); return;
    case ClosingOutcome::Refused: app::Inform(outcome.refusal); return;
    case ClosingOutcome::Failed: app::ShowSystemError(outcome.error); return;
    }
    if (!outcome.followUp.isEmpty())
        app::Inform(QStringLiteral("由于本次维修未完成，自动生成跟随单，跟随单编号为：") + outcome.followUp);
    ContactSheetNo_ = outcome.sheet;
    hideClosedOrder();
    for (QFrame* panel : {Picture15, Picture14})
        panel->hide();
    removeOpenedRow();
    app::Inform(ClosingDoneMessage(number, plan.unfinished, plan.route, outcome.followUp, outcome.sheet));
}

// The cancellation does not go through PlanClosing or the posting checks: it is one write of the
// fields with the reason. The order of the condition matters, since an unsaved labour or material
// line must stop it before anything is written.
void frm报修销单::CommitReporterCancellation() {
    if (!linesStored() || !written(WriteReporterCancellation(closingFields(), Text24->text())))
        return;
    app::Inform(QStringLiteral("维修任务单【") + opened_.number + QStringLiteral("】销单操作完成!"));
    hideClosedOrder();
    removeOpenedRow();
}

// Takes the closed order off the screen and disables its material, purchase, labour and closing
// buttons, so none of these can be started for it from here.
void frm报修销单::hideClosedOrder() {
    Picture8->hide();
    Frame1->hide();
    for (QPushButton* b : {Command13, Command22, Command14, Command26})
        b->setEnabled(false);
}

// Looks the row up by the order's number because the current row may have moved since the order
// was opened. Row 0 is the header, so only a result above 0 is removed.
void frm报修销单::removeOpenedRow() {
    platform::FlexGrid* g = MSFlexGrid1;
    const int row = FindClosingRow(*g, opened_.number);
    g->setRedraw(false);
    if (row > 0) {
        // Header plus one order makes two rows: shrinking to 1 leaves the header alone.
        if (g->rows() <= 2) {
            g->setRows(1);
        } else {
            g->removeItem(row);
            // Column 0 holds the running number. After removing row 3 of five orders, the old rows
            // 4 and 5 must read 3 and 4.
            for (int r = 1; r < g->rows(); ++r)
                g->setTextMatrix(r, 0, QString::number(r));
        }
    }
    g->setRedraw(true);
    // The current row is brought back into the list before it is highlighted. With four orders
    // left rows() is 5, so a current row of 5 becomes 4 and a current row of 0 becomes 1. With
    // only the header left nothing is highlighted.
    if (g->rows() > 1)
        highlightRow(std::min(std::max(g->row(), 1), g->rows() - 1));
}

void frm报修销单::Command65_Click() {
    Picture2->hide();
    if (Option6[0]->isChecked()) {
        UpdateData();
        return;
    }
    // This returns nothing. Success shows in hideClosedOrder having hidden Frame1 and Picture8, so
    // finding both still visible below means that nothing was written.
    CommitReporterCancellation();
    // Not written: the reason typed stays at hand.
    if (Frame1->isVisible() && Picture8->isVisible() && !Text24->text().isEmpty()) {
        Picture2->show();
        Picture2->raise();
    }
}

void frm报修销单::Command66_Click() {
    if (mayLeaveChoice())
        Picture2->hide();
}

// Two routes, the contact sheet and the plan, need the sheet filled in first and save from
// Command57_Click; the others save straight away.
void frm报修销单::Command53_Click() {
    const int route = ChosenIndex(Option7);
    if (route != kRouteContactSheet && route != kRoutePlan) {
        UpdateData();
        return;
    }
    // A second press puts the sheet away and fills it afresh: its typing is asked about first.
    const bool shown = Picture14->isVisible();
    // Frame1 is looked at after the question: if the order has left the screen by then, there is
    // nothing to fill a sheet from.
    if (shown && (!mayLeaveSheet() || !Frame1->isVisible()))
        return;
    centrePanel(Picture14);
    // Toggles the sheet, and the fill below runs in both directions, so a sheet put away keeps
    // none of the old typing.
    Picture14->setVisible(!shown);
    Picture14->raise();
    fillContactSheet();
}

// Starts from empty boxes so nothing of an earlier order is left, then copies from the order frame
// and the route panel. 联系经办人 starts as the order's 派工人 and 勘查人 as the repairers; both can be
// overtyped.
void frm报修销单::fillContactSheet() {
    for (QLineEdit* box : Text19)
        box->clear();
    Combo8->setEditText(Text1[8]->text());
    Combo10->setEditText(Text2[9]->text());
    // The 协调 boxes and their date button stay empty and disabled on a sheet made here.
    Combo9->setCurrentIndex(-1);
    Combo9->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Text19[8], Text19[9], Command55})
        w->setEnabled(false);
    Text19[0]->setText(Text1[6]->text());
    Text19[1]->setText(Text1[1]->text());
    Text19[2]->setText(Text1[3]->text());
    Text19[4]->setText(Text1[2]->text());
    Text19[6]->setText(platform::Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    Text19[7]->setText(Text21[1]->text());
    // The opened order's own values, never the list's current row.
    Text19[3]->setText(opened_.reportTime);
    Text19[5]->setText(opened_.repairItem);
    // Comes last, so that the values just filled in count as the starting state and mayLeaveSheet
    // does not take them for typing of the user.
    sheetEdits_.markSaved();
}

void frm报修销单::Command59_Click() { Picture15->hide(); }

void frm报修销单::Command56_Click() {
    if (mayLeaveSheet())
        Picture14->hide();
}

void frm报修销单::Command57_Click() {
    const struct {
        bool missing;
        const char* message;
        QWidget* focus;
    } checks[] = {
        {Combo10->currentText().isEmpty(), "请选择勘查人!", Combo10},
        {Combo8->currentText().isEmpty(), "请选择联系经办人!", Combo8},
        {WithoutTrailingBlanks(Text19[6]->text()).isEmpty(), "请设置联系单日期!", Text19[6]},
        {WithoutTrailingBlanks(Text19[7]->text()).isEmpty(), "请输入联系原因!", Text19[7]},
    };
    // Stops at the first gap. With 联系经办人 and the reason both empty, the box names 联系经办人 and the
    // cursor goes there; the reason is named at the next press. A date or reason made of spaces
    // alone counts as missing.
    for (const auto& c : checks) {
        if (c.missing) {
            app::Inform(QString::fromUtf8(c.message));
            c.focus->setFocus();
            return;
        }
    }
    UpdateData();
}

void frm报修销单::Command54_Click() { MonthView2->toggleUnder(Text19[6], std::nullopt, Qt::AlignRight); }

void frm报修销单::Command55_Click() { MonthView2->toggleUnder(Text19[8], std::nullopt, Qt::AlignRight); }

// One calendar serves both date boxes of the sheet, so it is asked which box it was opened for. A
// click without such a box is dropped. The format is the one fillContactSheet writes.
void frm报修销单::MonthView2_DateClick(const QDate& day) {
    auto* box = qobject_cast<QLineEdit*>(MonthView2->servedBox());
    if (!box)
        return;
    box->setText(day.toString(QStringLiteral("yyyy-MM-dd")));
    box->setFocus();
    MonthView2->hide();
}

}  // namespace repair
