// 工程项目事务处理: the payment plan of the opened project, under its
// contract or under the project itself.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/shared_routines.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/month_drop_down.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "projects/transactions/transactions_window.h"

namespace projects {

using platform::FlexGrid;

namespace {
// Shows, edits, saves and deletes the payment plan held in MSFlexGrid2. Option1[0] decides whether
// the plan belongs to the contract or to the project itself. Typing goes into the cells through
// one shared editor, Text3, so planRows can read the current plan from the grid. 显示付款计划 records
// the stored rows as a baseline, and planEdited compares the grid with it. A row with an empty id
// is not saved yet, and the code expects at most one, at the end.
constexpr int kDateColumn = 1;
constexpr int kAmountColumn = 3;
constexpr int kPlanIdColumn = 4;

// The texts must go in unchanged. planRows reads them back for planEdited, so reformatting here
// would make an untouched plan look edited.
void WritePlanRow(FlexGrid& grid, int row, const PlanRow& plan) {
    grid.setRowTexts(row, {QString::number(row), plan.date, plan.condition, plan.amount, plan.id});
}
}  // namespace

bool frm工程项目事务处理::withContract() const { return Option1[0]->isChecked(); }

// The opened project's contract, not the contract box: 新合同信息 clears the box.
QString frm工程项目事务处理::planOwner() const { return withContract() ? opened.施工合同编号 : opened.立项编号; }

// Includes an unsaved last row, which callers recognise by its empty id.
QList<PlanRow> frm工程项目事务处理::planRows() const {
    QList<PlanRow> rows;
    for (int r = 1; r < MSFlexGrid2->rows(); ++r)
        rows.append({MSFlexGrid2->textMatrix(r, 1), MSFlexGrid2->textMatrix(r, 2), MSFlexGrid2->textMatrix(r, 3),
                     MSFlexGrid2->textMatrix(r, kPlanIdColumn)});
    return rows;
}

void frm工程项目事务处理::显示付款计划(const QString& owner, bool contract) {
    // A failed read leaves the grid and the baseline as they were.
    const db::Result<QList<PlanRow>> plan = ReadPlan(owner, contract);
    if (!plan)
        return showError(plan.error());
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->setRows(1 + int(plan->size()));
    for (int i = 0; i < plan->size(); ++i)
        WritePlanRow(*MSFlexGrid2, i + 1, plan->at(i));
    planColumns_.fit(*MSFlexGrid2);
    MSFlexGrid2->setRedraw(true);
    Text2[11]->setText(opened.处理部门);
    // These three make up the baseline of planEdited and are reset together, after the rows and
    // the department box are filled. Otherwise a plan just loaded could count as edited.
    storedPlan_ = *plan;
    proposedRow_.reset();
    planBoxes_.markSaved();
}

// Edited means a changed box, saved rows that differ from storedPlan_, or an unsaved last row that
// differs from the window's proposal. That last row is taken off first because storedPlan_ does
// not hold it. Two stored rows plus an untouched proposal are thus unedited, and typing a date
// into the proposal makes the plan edited.
bool frm工程项目事务处理::planEdited() const {
    if (planBoxes_.any())
        return true;
    QList<PlanRow> rows = planRows();
    std::optional<PlanRow> pending;
    if (!rows.isEmpty() && rows.last().id.isEmpty())
        pending = rows.takeLast();
    // A new row counts once something is typed into what the window proposed.
    return rows != storedPlan_ || (pending && pending != proposedRow_);
}

bool frm工程项目事务处理::保存付款计划() {
    // The result is either the text of a refusal or the rows to save, and it is these checked rows
    // that go to SavePlan.
    const std::variant<QString, QList<PlanRow>> checked = CheckPlan(planRows(), Text2[10]->text(), Text2[13]->text());
    if (const QString* refused = std::get_if<QString>(&checked)) {
        platform::MsgBox::plain(*refused);
        return false;
    }
    const bool contract = withContract();
    const PlanSave plan{contract,          planOwner(),       opened.立项编号,
                        Text2[13]->text(), Text2[11]->text(), std::get<QList<PlanRow>>(checked)};
    if (const db::Status saved = SavePlan(plan); !saved) {
        showError(saved.error());
        return false;
    }
    // Once a plan is saved, the choice between contract and project is locked, since the rows are
    // now stored under that owner.
    if (Option1[0]->isEnabled())
        for (QRadioButton* o : Option1)
            o->setEnabled(false);
    // Has to come before the reload, which fills the department box from the opened project and
    // would otherwise bring back the former department.
    changeOpened([&](ConfirmedProject& p) {
        p.对应科目 = plan.account;
        if (!contract) {
            p.签合同 = QStringLiteral("False");
            p.处理部门 = plan.department;
        }
    });
    // Reading the plan back gives new rows their ids and resets the baseline.
    显示付款计划(plan.owner, contract);
    return true;
}

// Adds a row for the part of the amount not yet planned. With 1000.00 in Text2[10] and rows of
// 300.00 and 200.00, the remainder is 50000 cents and the new row gets 500.00. If nothing remains,
// no row is added.
void frm工程项目事务处理::新计划() {
    // A new row typed into is saved first, or dropped, never overwritten.
    if (planEdited() && !app::MayLeaveWork(
                            QStringLiteral("付款计划"), [this] { return 保存付款计划(); },
                            [this] { 显示付款计划(planOwner(), withContract()); }))
        return;
    Text3->hide();
    const QList<PlanRow> rows = planRows();
    const std::optional<qint64> planned = PlannedCents(rows, 0);
    if (!planned)
        return platform::MsgBox::plain(QStringLiteral("付款") + kTotalTooLarge);
    const qint64 remainder = LeadingCents(Text2[10]->text()) - *planned;
    if (remainder <= 0)
        return;
    // An unsaved last row is used again. planEdited sets aside just one such row, so a second
    // would make the plan look edited.
    if (rows.isEmpty() || !rows.last().id.isEmpty()) {
        MSFlexGrid2->setRows(MSFlexGrid2->rows() + 1);
        MSFlexGrid2->setTextMatrix(MSFlexGrid2->rows() - 1, 0, QString::number(MSFlexGrid2->rows() - 1));
    }
    const int last = MSFlexGrid2->rows() - 1;
    app::WriteWidened(*MSFlexGrid2, last, kAmountColumn, CentsText(remainder));
    // Taken after the amount is in the cell, so that the untouched row equals the proposal in
    // planEdited.
    proposedRow_ = planRows().last();
    MSFlexGrid2->setRow(last);
    MSFlexGrid2->setCol(kDateColumn);
    placePlanEditor();
}

// Draws up a plan of one row, dated today, for the whole budget. The row has no id, so it is
// unsaved until 保存付款计划 stores it. A failed account lookup is reported, but the row is still made.
void frm工程项目事务处理::急修付款计划建立() {
    Text2[10]->setText(opened.预算);
    Text2[11]->setText(app::Login().CurrentDeptCode + QLatin1Char(' ') + app::Login().CurrentDeptName);
    const db::Result<QString> account = DefaultPaymentAccount(opened.对应部门, opened.工程类别);
    if (!account)
        showError(account.error());
    else
        Text2[13]->setText(*account);
    MSFlexGrid2->setRows(2);
    WritePlanRow(*MSFlexGrid2, 1,
                 {app::DayText(platform::Clock::today()), QStringLiteral("急修项目"),
                  CentsText(LeadingCents(Text2[10]->text())), QString()});
    // The plan the window draws up is no typing of the user's.
    storedPlan_.clear();
    proposedRow_ = planRows().last();
    planBoxes_.markSaved();
}

void frm工程项目事务处理::删除付款计划() {
    const int row = MSFlexGrid2->row();
    if (MSFlexGrid2->rows() <= 1 || row < 1)
        return;
    Text3->hide();
    const QString id = MSFlexGrid2->textMatrix(row, kPlanIdColumn);
    const bool contract = withContract();
    if (id.isEmpty()) {
        // A row not saved yet leaves the grid only.
        MSFlexGrid2->removeItem(row);
        for (int r = 1; r < MSFlexGrid2->rows(); ++r)
            MSFlexGrid2->setTextMatrix(r, 0, QString::number(r));
        return;
    }
    // Asked before the confirmation, so a row with payments is refused without a needless
    // question.
    const db::Result<bool> paid = PlanRowPaid(id.toLongLong(), contract);
    if (!paid)
        return showError(paid.error());
    if (*paid) {
        platform::MsgBox::plain(QStringLiteral("第%1行付款计划已有付款记录，不能删除").arg(row));
        return;
    }
    if (!platform::MsgBox::question(QStringLiteral("确定删除第%1行付款计划吗？").arg(row)))
        return;
    const db::Result<PlanRemoval> removed = DeletePlanRow(id.toLongLong(), contract);
    if (!removed)
        return showError(removed.error());
    // A payment may have been recorded while the question was open, so the deletion can still
    // report one. The plan is reloaded in either case.
    if (*removed == PlanRemoval::HasPayments)
        platform::MsgBox::plain(QStringLiteral("第%1行付款计划已有付款记录，不能删除").arg(row));
    显示付款计划(planOwner(), contract);
}

void frm工程项目事务处理::fitPlanDateColumn() {
    // A whole date and the calendar button beside it, before any row is saved.
    using platform::Twips;
    // The button is a square as high as a row, so the height passes through pixels to become a
    // width; twips per pixel can differ between the two axes.
    const int button = Twips::fromPixelsX(Twips::toPixelsY(MSFlexGrid2->rowHeight(0)));
    const int least = MSFlexGrid2->twipsToShow(QStringLiteral("0000-00-00")) + button;
    if (MSFlexGrid2->colWidth(kDateColumn) < least)
        MSFlexGrid2->setColWidth(kDateColumn, least);
}

void frm工程项目事务处理::MSFlexGrid2_Click() {
    Text3->hide();
    Command1[6]->hide();
    MonthView3->hide();
    if (MSFlexGrid2->rows() <= 1 || MSFlexGrid2->row() < 1 || MSFlexGrid2->col() < 1)
        return;
    placePlanEditor();
}

// Works on the grid's current cell, so callers set row and column first and make sure the row is
// not the header.
void frm工程项目事务处理::placePlanEditor() {
    const int row = MSFlexGrid2->row();
    const int col = MSFlexGrid2->col();
    const platform::GridEditors editors(MSFlexGrid2, {Text3, Command1[6]});
    // One line edit serves the date, condition and amount cells, so the filter and read-only state
    // left by the former cell are undone first.
    Text3->removeEventFilter(amountGuard_);
    Text3->setText(MSFlexGrid2->textMatrix(row, col));
    Text3->setReadOnly(false);
    if (!editors.show(Text3, row, col))
        return;
    Command1[6]->hide();
    if (col == kDateColumn) {
        Text3->setReadOnly(true);
        // A square button at the cell's right end, beside the date.
        editors.show(Command1[6], platform::CellSpan(row, col), [](const QRect& cell, const QWidget&) {
            // QRect::right() is left + width - 1, hence the + 1. A cell at 100 with width 90 and
            // height 20 puts the button at 170, covering 170 to 189.
            return QRect(cell.right() + 1 - cell.height(), cell.top(), cell.height(), cell.height());
        });
    } else if (col == kAmountColumn) {
        Text3->installEventFilter(amountGuard_);
        const QList<PlanRow> rows = planRows();
        if (row == MSFlexGrid2->rows() - 1 && rows.last().id.isEmpty()) {
            const std::optional<qint64> planned = PlannedCents(rows, 1);
            // The new row is offered what the other rows leave of the total. A sum that cannot be
            // formed counts as nothing left, and the editor is then hidden.
            const qint64 proposal = planned ? LeadingCents(Text2[10]->text()) - *planned : 0;
            if (proposal > 0) {
                Text3->setText(CentsPlain(proposal));
                // Puts the proposal into the cell without a keystroke. It works because the editor
                // is already shown on that cell; Text3_Change ignores a hidden one.
                Text3_Change();
            } else {
                Text3->hide();
            }
        }
    }
}

void frm工程项目事务处理::Text3_Change() {
    const std::optional<platform::CellSpan> cell = platform::LaidCells(Text3, *MSFlexGrid2);
    if (!Text3->isVisible() || !cell)
        return;
    // The cell shows what was typed whole; the editor follows its widened cell.
    app::WriteWidened(*MSFlexGrid2, cell->row, cell->col, Text3->text());
}

// Enter walks from date to condition to amount and closes the editor there. It writes nothing
// itself, because Text3_Change has already put the text into the cell.
void frm工程项目事务处理::Text3_KeyPress(int key) {
    const std::optional<platform::CellSpan> cell = platform::LaidCells(Text3, *MSFlexGrid2);
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !cell)
        return;
    if (cell->col == kAmountColumn) {
        Text3->hide();
        return;
    }
    MSFlexGrid2->setRow(cell->row);
    MSFlexGrid2->setCol(cell->col + 1);
    placePlanEditor();
}

}  // namespace projects
