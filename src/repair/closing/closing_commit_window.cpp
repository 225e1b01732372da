// Committing a closing: the completion choice, the routes of an unfinished
// order with its contact sheet, the cancellation by the reporter, and the
// commit itself. The questions come first; then one transaction writes the
// closing, so a closing stopped or refused half-way leaves nothing of it.
#include <QCalendarWidget>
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
#include "db/transaction.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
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

// The position in the array is compared directly with kPaidService, kCompanyBorne, kQuotaInvoice
// and the ClosingRoute values, so the buttons have to stand in the order of those constants. With
// nothing chosen the result is -1, which equals no route.
template <size_t N>
int ChosenIndex(const std::array<QRadioButton*, N>& options) {
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked())
            return int(i);
    return -1;
}

bool Ask(const QString& text) {
    return platform::MsgBox::question(text, app::kPromptTitle, platform::MsgIcon::Exclamation);
}

// The text without its trailing blanks.
QString WithoutTrailingBlanks(QString text) {
    // Only the plain space is cut, one character a round, so a box holding nothing but spaces
    // comes out empty and counts as missing in Command57_Click.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Drops the month view under the right end of `box`, or hides it; `tag` names the box.
void DropMonthView(QCalendarWidget* view, QLineEdit* box, const QString& tag) {
    // move() takes coordinates of the view's parent, so the box's corner is mapped into that
    // parent first. With a box at x 300, 120 wide, right() is 419, and a view 200 wide lands at x
    // 219.
    const QRect rect(box->mapTo(view->parentWidget(), QPoint(0, 0)), box->size());
    view->move(rect.right() - view->width(), rect.bottom());
    view->setVisible(!view->isVisible());
    view->raise();
    // One view serves two date boxes; MonthView2_DateClick reads this tag to know which of them to
    // fill.
    view->setProperty("Tag", tag);
}

const QString kFollowUpFailed = QStringLiteral("出现错误，本单无法销单，请检查网络及数据，退出系统后重新销单！");

// Why a commit stopped inside its transaction: the box to show once it has rolled back.
struct Stop {
    enum Kind { Error, Taken, NoFollowUp, Refused } kind = Error;
    db::DbError error;
    QString message;  // Refused: why a posting was refused
};

}  // namespace

// Reads the widgets as they stand at the call, so whatever has to reach the statements must be in
// its box before. The number comes from the order kept at opening and the workers from the chosen
// codes, not from a box.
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
    f.rating = ChosenCaption(Option4);
    f.suggestion = Text2[7]->text();
    f.funding = ChosenCaption(Option1);
    // Taken from the same option group as the funding caption; with no option chosen the caption
    // is empty and this is false.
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

// The values go in by position, so their order here has to follow the members of
// RequisitionContext. The last one is true only when the company-borne funding is chosen.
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
    // The position of the chosen invoice option, -1 when none is chosen.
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

// A database error is shown here and then gives "0", the same result as an order that is not
// found. UpdateData calls CreateFollowUpOrder itself instead, so that an error there becomes a
// Stop and its box waits for the rollback.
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

// A completion time makes the closing a full one: edited fields saved, questions asked, stock and
// invoice checked, then postings and closing written. Without it, all questions and checks are
// skipped and only the record values and the route are written. Whether the order is unfinished is
// a separate choice, so a full closing can also have a follow-up order. Any return before the
// transaction leaves the order open, with at most the edited fields changed.
void frm报修销单::UpdateData() {
    const bool full = !Text2[1]->text().isEmpty();
    const bool unfinished = Check2->isChecked();
    const int route = ChosenIndex(Option7);
    const QString number = opened_.number;
    std::optional<RequisitionPlan> requisitions;
    std::optional<ReceivablePlan> receivable;

    if (full) {
        // Has to come before closingFields(), which takes the material text from this box; the
        // question about missing materials below tests the same box.
        Text2[4]->setText(材料消耗情况());
        // The edited fields stay saved even when the user stops at a question.
        const db::Result<int> edited = WriteEditedFields(closingFields());
        if (!edited) {
            app::ShowSystemError(edited.error());
            return;
        }
        // Zero rows mean the order was closed or voided meanwhile, so the user is told before
        // being led through questions that could no longer matter.
        if (*edited == 0) {
            app::Inform(OrderTakenMessage(number));
            return;
        }
        if (!Ask(QStringLiteral("本维修任务是否完成?")))
            return;
        if (Text2[4]->text().isEmpty() &&
            !Ask(QStringLiteral("确认本次维修没有材料消耗?\r\n\r\n如果有材料消耗请建立材料消耗清单!")))
            return;
        if (LenientScaled(Text9[0]->text(), 2) == 0 &&
            !Ask(QStringLiteral("确认本次维修没有人工费?\r\n\r\n如果有人工费请建立人工费清单!")))
            return;
        if (LenientScaled(Text9[2]->text(), 2) != 0) {
            const int funding = ChosenIndex(Option1);
            // Only a fee other than zero needs a funding source; an order without a repair fee
            // passes with none chosen.
            if (funding < 0) {
                app::Inform(QStringLiteral("请确定经费来源"));
                return;
            }
            if (funding == kPaidService && !payment_->RepairFeeChargeItem().found &&
                !Ask(QStringLiteral("有偿服务的对应收费项目在系统中未设置，将不能生产应收帐和记录发票信息，是否继续？"
                                    "\r\n\r\n如果需要生产应收帐，请选择[否]，然后设置对应收费项目")))
                return;
        }
        // The stock and the invoice are checked, and their questions asked,
        // before anything of the closing is written.
        platform::WaitCursor wait;
        requisitions = CheckRequisitions(number, !material_->材料清单保存完整性());
        if (!requisitions) {
            // The material list is opened through its button only when its being incomplete may be
            // what stopped the check; otherwise the closing just ends here.
            if (!material_->材料清单保存完整性())
                material_->Command13_Click();
            return;
        }
        receivable = CheckReceivable(receivableInputs());
        if (!receivable)
            return;
    }

    // Read once after all questions, so every statement of the transaction works from the same
    // values.
    const ClosingFields fields = closingFields();
    // Any route but the write-off gets a follow-up order, and an unfinished order with no route
    // chosen (-1) does too. Route 2, the plan, sets both this and sheetRoute; route 3 sets
    // neither.
    const bool followUpRoute = unfinished && route != kRouteWriteOff;
    const bool sheetRoute = unfinished && (route == kRouteContactSheet || route == kRoutePlan);
    QString followUp;
    QString sheet;
    // Declared outside the block so that it outlives the transaction: the reason is noted inside,
    // the block ends and rolls back, and only then does a message box wait for the user.
    std::optional<Stop> stop;
    {
        platform::WaitCursor wait;
        db::Transaction transaction;
        // Each step gives the rows it wrote; 0 rows of the statement that
        // closes means another desk closed or voided the order first.
        const auto step = [&](const db::Result<int>& written, bool closes) {
            // The error is tested first because the row count may only be read from a result that
            // succeeded.
            if (!written)
                stop = Stop{Stop::Error, written.error(), {}};
            else if (closes && *written == 0)
                stop = Stop{Stop::Taken, {}, {}};
            return !stop;
        };
        // A refused posting (stock drawn or invoice issued elsewhere since the check) stops it all.
        const auto posted = [&](const auto& result) {
            if (!result)
                stop = Stop{Stop::Error, result.error(), {}};
            else if (!result->refusal.isEmpty())
                stop = Stop{Stop::Refused, {}, result->refusal};
            return !stop;
        };
        bool ok = true;
        // Stays a null QVariant unless the receivable posting yields an identity, and WriteClosing
        // then records none.
        QVariant wyzjId;
        if (full) {
            // The postings come before the closing because WriteClosing needs the receivable's
            // identity. If that statement then finds the order taken, the rollback removes the
            // postings as well.
            ok = posted(PostRequisitions(*requisitions, requisitionContext()));
            if (ok) {
                const db::Result<ReceivablePosting> made = PostReceivable(*receivable);
                ok = posted(made);
                if (ok)
                    wyzjId = made->wyzjId();
            }
            ok = ok && step(WriteClosing(fields, wyzjId), true);
        } else {
            // No postings belong to an order without a completion time. Zero rows count as taken
            // here too, so no follow-up order is created for an order another desk has closed.
            ok = step(WriteFieldsWithoutCompletion(fields), true);
        }
        if (ok && followUpRoute) {
            const app::LoginContext& login = app::Login();
            const db::Result<QString> created = CreateFollowUpOrder(
                number, fields.unfinishedReason,
                {login.CurrentStaffName, login.CurrentDeptCode, login.CurrentDeptName});
            // "0" means the order to repeat was not found; it is no database error, so it gets its
            // own message.
            if (!created || *created == QStringLiteral("0")) {
                stop = Stop{created ? Stop::NoFollowUp : Stop::Error, created ? db::DbError{} : created.error(), {}};
                ok = false;
            } else {
                followUp = *created;
                // The follow-up order must exist first, since this statement names it. After a
                // full closing WriteClosing has already closed the order, so a demand that it
                // still be open would match zero rows; hence !full both as the guard and as the
                // test for taken.
                ok = step(WriteUnfinishedClosing(fields, followUp, route == kRoutePlan, Text21[1]->text(), !full),
                          !full);
            }
        }
        // Each sheet route is also a follow-up route, so followUp already holds the number that
        // RaiseContactSheet links to the sheet.
        if (ok && sheetRoute) {
            const db::Result<QString> raised = RaiseContactSheet(
                {opened_.id, Text19[0]->text(), Text19[7]->text(), Combo10->currentText(), Combo8->currentText(),
                 Text19[6]->text()},
                followUp, app::Login().CurrentStaffNo);
            if (!raised)
                stop = Stop{Stop::Error, raised.error(), {}};
            else
                sheet = *raised;
            ok = bool(raised);
        }
        if (ok && unfinished && route == kRouteWriteOff)
            ok = step(WriteWriteOff(fields, Text21[1]->text(), !full), !full);
        // A failed commit also sets stop, so the window is left as it was and no success message
        // appears.
        if (ok) {
            if (const db::Status committed = transaction.commit(); !committed)
                stop = Stop{Stop::Error, committed.error(), {}};
        }
    }
    if (stop) {
        // Nothing of the closing stays written; the order stays open and listed.
        switch (stop->kind) {
        case Stop::Taken: app::Inform(OrderTakenMessage(number)); break;
        case Stop::NoFollowUp: app::Inform(kFollowUpFailed); break;
        case Stop::Refused: app::Inform(stop->message); break;
        case Stop::Error: app::ShowSystemError(stop->error); break;
        }
        return;
    }

    if (!followUp.isEmpty())
        app::Inform(QStringLiteral("由于本次维修未完成，自动生成跟随单，跟随单编号为：") + followUp);
    // Empty for the routes without a sheet, which clears the number of an earlier closing.
    ContactSheetNo_ = sheet;
    hideClosedOrder();
    for (QFrame* panel : {Picture15, Picture14})
        panel->hide();
    removeOpenedRow();
    app::Inform(ClosingDoneMessage(number, unfinished, route, followUp, sheet));
}

// A single statement does the whole cancellation, so no transaction is opened, and neither the
// questions nor the postings of UpdateData apply.
void frm报修销单::CommitReporterCancellation() {
    const QString number = opened_.number;
    const db::Result<int> written = WriteReporterCancellation(closingFields(), Text24->text());
    if (!written) {
        app::ShowSystemError(written.error());
        return;
    }
    if (*written == 0) {
        app::Inform(OrderTakenMessage(number));
        return;
    }
    app::Inform(QStringLiteral("维修任务单【") + number + QStringLiteral("】销单操作完成!"));
    hideClosedOrder();
    removeOpenedRow();
}

void frm报修销单::hideClosedOrder() {
    Picture8->hide();
    Frame1->hide();
    for (QPushButton* b : {Command13, Command22, Command14, Command26})
        b->setEnabled(false);
}

// Finds the row by order number because the current row may be another one. Row 0 is the header,
// so only a result above 0 is a match. Column 0 holds running numbers and is rewritten after a
// removal: taking row 2 out of 1, 2, 3 leaves 1, 2.
void frm报修销单::removeOpenedRow() {
    platform::FlexGrid* g = MSFlexGrid1;
    const int row = FindClosingRow(*g, opened_.number);
    g->setRedraw(false);
    if (row > 0) {
        if (g->rows() <= 2) {
            g->setRows(1);
        } else {
            g->removeItem(row);
            for (int r = 1; r < g->rows(); ++r)
                g->setTextMatrix(r, 0, QString::number(r));
        }
    }
    g->setRedraw(true);
    // Keeps the highlight on an order row: with 3 rows left, a current row of 3 becomes 2 and a
    // current row of 0 becomes 1. The test above ensures that there is a row 1.
    if (g->rows() > 1)
        highlightRow(std::min(std::max(g->row(), 1), g->rows() - 1));
}

void frm报修销单::Command65_Click() {
    Picture2->hide();
    if (Option6[0]->isChecked())
        UpdateData();
    else
        CommitReporterCancellation();
}

void frm报修销单::Command66_Click() { Picture2->hide(); }

// The follow-up and write-off routes commit at once. The two sheet routes only toggle the contact
// sheet, and the commit then comes from Command57_Click once the sheet is complete.
void frm报修销单::Command53_Click() {
    const int route = ChosenIndex(Option7);
    if (route != kRouteContactSheet && route != kRoutePlan) {
        UpdateData();
        return;
    }
    const bool shown = Picture14->isVisible();
    centrePanel(Picture14);
    Picture14->setVisible(!shown);
    Picture14->raise();
    fillContactSheet();
}

// Starts the sheet afresh on each call, so earlier entries are lost. Of the boxes, UpdateData
// passes only Text19[0], [6] and [7] and the two combos filled here to RaiseContactSheet.
void frm报修销单::fillContactSheet() {
    for (QLineEdit* box : Text19)
        box->clear();
    Combo8->setEditText(Text1[8]->text());
    Combo10->setEditText(Text2[9]->text());
    Combo9->setCurrentIndex(-1);
    Combo9->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Text19[8], Text19[9], Command55})
        w->setEnabled(false);
    Text19[0]->setText(Text1[6]->text());
    Text19[1]->setText(Text1[1]->text());
    Text19[2]->setText(Text1[3]->text());
    Text19[4]->setText(Text1[2]->text());
    Text19[6]->setText(platform::Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    // Only a starting value: a change made on the sheet does not go back to Text21[1], which
    // UpdateData still writes as the route's reason.
    Text19[7]->setText(Text21[1]->text());
    // The opened order's own values, never the list's current row.
    Text19[3]->setText(opened_.reportTime);
    Text19[5]->setText(opened_.repairItem);
}

void frm报修销单::Command59_Click() { Picture15->hide(); }

void frm报修销单::Command56_Click() { Picture14->hide(); }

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
    // The first missing entry, in table order, gets the message and the focus and ends the click,
    // so UpdateData runs only with all four filled.
    for (const auto& c : checks) {
        if (c.missing) {
            app::Inform(QString::fromUtf8(c.message));
            c.focus->setFocus();
            return;
        }
    }
    UpdateData();
}

void frm报修销单::Command54_Click() { DropMonthView(MonthView2, Text19[6], QStringLiteral("54")); }

void frm报修销单::Command55_Click() { DropMonthView(MonthView2, Text19[8], QStringLiteral("55")); }

void frm报修销单::MonthView2_DateClick(const QDate& day) {
    // Any tag other than "54" means the second date box. The format matches the one
    // fillContactSheet uses and the sheet's date expects.
    QLineEdit* box = MonthView2->property("Tag").toString() == QStringLiteral("54") ? Text19[6] : Text19[8];
    box->setText(day.toString(QStringLiteral("yyyy-MM-dd")));
    box->setFocus();
    MonthView2->hide();
}

}  // namespace repair
