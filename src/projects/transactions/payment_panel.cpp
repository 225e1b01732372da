// Paying on a plan: the rows due by today are offered, a row chosen takes
// its balance or a typed part of it, and 分摊 spreads an amount over the rows.
#include "projects/transactions/payment_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

#include "app/amount_sum.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/panel_look.h"
#include "app/prompts.h"
#include "app/shared_routines.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "projects/transactions/transactions_look.h"

namespace projects {

using app::named;
using platform::FlexGrid;
using platform::Twips;
using namespace transactions_labels;

namespace {
// Grid columns counted from 0, in the order of the header text in build(); 3 and 4, the planned
// and the paid amount, are used as plain numbers. Column 8 lies beyond the headers and gets width
// 0 at each fill.
constexpr int kChoiceColumn = 1;
constexpr int kDateColumn = 2;
constexpr int kBalanceColumn = 5;
constexpr int kThisColumn = 6;
constexpr int kAccountColumn = 7;
constexpr int kIdColumn = 8;

// The chosen mark: a tick.
const QPixmap& ChosenMark() {
    // Drawn on first use, not at program start, because a QPixmap needs the running GUI
    // application.
    static const QPixmap mark = [] {
        QPixmap p(13, 13);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 128, 0), 2));
        painter.drawPolyline(QPolygon({QPoint(2, 7), QPoint(5, 10), QPoint(11, 3)}));
        return p;
    }();
    return mark;
}
}  // namespace

// `opened` is kept as a callable and asked again at each fill, so the panel follows the project
// opened at that time. build() must run before wire(), which connects the widgets it creates.
PaymentPanel::PaymentPanel(OpenedProject opened, QWidget* parent)
    : QFrame(parent), opened_(std::move(opened)), fitted_(kDateColumn, kAccountColumn) {
    setAutoFillBackground(true);
    build();
    wire();
}

void PaymentPanel::build() {
    QWidget* panel = this;
    auto* grid = new QGridLayout(panel);
    QLabel* title = Caption(panel, QStringLiteral("工程款支付处理"));
    app::SetTitleFont(title, 12);
    grid->addWidget(title, 0, 0, 1, 4);
    MSFlexGrid4 = NewGrid(panel, QStringLiteral("MSFlexGrid4"),
                          QStringLiteral("^序  |^选择|<计划付款日期    |>计划付款金额  |>已付金额    |>余额        "
                                         "|>本次付款金额  |<科目代号              |"));
    PrepareGrid(MSFlexGrid4);
    grid->addWidget(MSFlexGrid4, 1, 0, 1, 4);
    auto* info = named<QGroupBox>(panel, QStringLiteral("Frame2"), QStringLiteral("本次付款信息"));
    auto* fields = new QGridLayout(info);
    // Index 2 is skipped because the reason needs several lines and has its own box. Text4[2]
    // therefore stays null, and loops over Text4 must test for it.
    for (int i = 0; i <= 10; ++i) {
        if (i == 2)
            continue;
        // Box 10 is the cell editor of the grid, so it belongs to the panel and not to the group
        // box, and it is put in no layout.
        Text4[size_t(i)] = named<QLineEdit>(i == 10 ? static_cast<QWidget*>(panel) : info,
                                            QStringLiteral("Text4(%1)").arg(i));
    }
    Text4_2 = named<QPlainTextEdit>(info, QStringLiteral("Text4(2)"));
    Text4_2->setFixedHeight(Twips::toPixelsY(700));
    Text4[10]->hide();
    Command4 = app::NewButton(info, QStringLiteral("Command4"), QStringLiteral("分摊"));
    app::AddField(fields, 0, 0, QStringLiteral("付款金额"), Text4[0]);
    fields->addWidget(Command4, 0, 2);
    app::AddField(fields, 1, 0, QStringLiteral("科目名称"), Text4[1], 2);
    app::AddField(fields, 2, 0, QStringLiteral("支付理由"), Text4_2, 2);
    app::AddField(fields, 3, 0, QStringLiteral("预算部门"), Text4[3]);
    app::AddField(fields, 3, 1, QStringLiteral("经办人"), Text4[4]);
    app::AddField(fields, 4, 0, QStringLiteral("发票编号"), Text4[5]);
    app::AddField(fields, 4, 1, QStringLiteral("对方单位"), Text4[6]);
    app::AddField(fields, 5, 0, QStringLiteral("对方开户银行"), Text4[7]);
    app::AddField(fields, 5, 1, QStringLiteral("对方银行帐号"), Text4[8]);
    app::AddField(fields, 6, 0, QStringLiteral("填报日期"), Text4[9]);
    fields->addWidget(Caption(info, QStringLiteral("付款方式：银行-网上银行")), 6, 2, 1, 2);
    grid->addWidget(info, 2, 0, 1, 4);
    auto* actions = new QHBoxLayout;
    actions->addWidget(NewActionLabel(Label1, panel, kNewPayment, QStringLiteral("新支付")));
    // No action: nothing runs the payment confirmation (RecordPayment).
    actions->addWidget(NewActionLabel(Label1, panel, kConfirmPayment, QStringLiteral("支付确定")));
    actions->addWidget(NewActionLabel(Label1, panel, kPaymentDetails, QStringLiteral("查看详细")));
    actions->addStretch(1);
    grid->addLayout(actions, 3, 0, 1, 4);
    grid->setRowStretch(1, 1);
}

void PaymentPanel::wire() {
    // The callback may be unset, and calling an empty std::function throws, hence the test.
    ConnectActions(Label1, {kPaymentDetails}, this, [this](int) {
        if (onDetailsWanted)
            onDetailsWanted();
    });
    connect(MSFlexGrid4, &FlexGrid::clicked, this, [this] { MSFlexGrid4_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // The amount editor takes digits and one point, typed or pasted.
    new app::NumericKeyGuard(Text4[10], AmountKey);
    connect(Text4[10], &QLineEdit::returnPressed, this, [this] { Text4_KeyPress(Qt::Key_Return); });
    // A click on another cell takes the amount typed as Enter does.
    platform::SetEditorCommit(Text4[10], [this](const platform::CellSpan& cells) { return putThisPayment(cells.row); });
}

// The key and the department are stored first because the fill reads both. The editor is hidden
// since its amount belonged to a row of the earlier filling.
void PaymentPanel::open(const PaymentPlanKey& key, const QString& department) {
    key_ = key;
    department_ = department;
    获取付款计划及付款记录();
    Text4[10]->hide();
}

// Empties the boxes only; the grid rows and the plan key stay until the next open().
void PaymentPanel::clear() {
    for (QLineEdit* box : Text4)
        if (box)  // the reason is Text4_2
            box->clear();
    Text4[10]->hide();
    Text4_2->clear();
}

QList<QWidget*> PaymentPanel::paymentBoxes() const {
    QList<QWidget*> boxes{Text4_2};
    for (QLineEdit* box : Text4)
        if (box)
            boxes << box;
    return boxes;
}

// The picture in the cell is the only record of the choice. Whatever clears or replaces it changes
// which rows are summed.
bool PaymentPanel::isChosen(int row) const { return !MSFlexGrid4->cellPicture(row, kChoiceColumn).isNull(); }

void PaymentPanel::setChosen(int row, bool chosen) {
    MSFlexGrid4->setCellPicture(row, kChoiceColumn, chosen ? ChosenMark() : QPixmap());
}

// The grid itself holds the data, so the amounts are parsed back from its texts. Entry i of the
// list is grid row i + 1, which Command4_Click relies on when it writes the rows back.
QList<PaymentRow> PaymentPanel::paymentRows() const {
    QList<PaymentRow> rows;
    for (int r = 1; r < MSFlexGrid4->rows(); ++r)
        rows.append({LeadingCents(MSFlexGrid4->textMatrix(r, 3)), LeadingCents(MSFlexGrid4->textMatrix(r, 4)),
                     isChosen(r), MSFlexGrid4->textMatrix(r, kThisColumn),
                     MSFlexGrid4->textMatrix(r, kIdColumn).toLongLong()});
    return rows;
}

// Fills the boxes from the project, the login and the clock, then the grid from the stored plan.
// If the plan cannot be read, the error is shown and the grid keeps its rows.
void PaymentPanel::获取付款计划及付款记录() {
    const ConfirmedProject& project = opened_();
    Text4[0]->clear();
    Text4[1]->setText(project.对应科目);
    Text4[3]->setText(department_);
    Text4[4]->setText(app::Login().CurrentStaffName);
    Text4[6]->setText(project.施工单位);
    Text4[7]->setText(project.开户银行);
    Text4[8]->setText(project.银行账号);
    const QDate today = platform::Clock::today();
    Text4[9]->setText(app::DayText(today));
    const db::Result<QList<PlanPayments>> plan = ReadPlanPayments(key_.owner, key_.contract);
    if (!plan)
        return app::ShowSystemError(plan.error());
    // Redrawing is off until the rows and the column widths are set.
    MSFlexGrid4->setRedraw(false);
    MSFlexGrid4->setRows(1 + int(plan->size()));
    MSFlexGrid4->setColWidth(kIdColumn, 0);
    // Stays empty when no row is chosen, so 付款金额 is left blank instead of showing a zero.
    std::optional<qint64> due;
    int tooMuchFrom = 0;  // the first due row the sum could not take
    for (int i = 0; i < plan->size(); ++i) {
        const PlanPayments& p = plan->at(i);
        const int row = i + 1;
        const qint64 balance = p.planned - p.paid;
        MSFlexGrid4->setRowTexts(row, {QString::number(row), QString(), p.date, CentsText(p.planned), CentsText(p.paid),
                                       CentsText(balance), QString(), project.对应科目, p.id});
        setChosen(row, false);
        const std::optional<QDate> day = app::DateOfText(p.date);
        // A row without balance, with an unreadable date or due after today stays unchosen. With
        // balances of 60000, 20000 and 30000 cents due yesterday, today and tomorrow, the first
        // two are chosen and `due` ends at 80000. Once a sum has overflowed, later rows are passed
        // over too, even small ones, so the message "from row N on" holds.
        if (balance != 0 && day && *day <= today && !tooMuchFrom) {
            if (const std::optional<qint64> sum = app::AddCents(due.value_or(0), balance)) {
                setChosen(row, true);
                MSFlexGrid4->setTextMatrix(row, kThisColumn, CentsText(balance));
                due = sum;
            } else {
                tooMuchFrom = row;
            }
        }
    }
    fitted_.fit(*MSFlexGrid4);
    MSFlexGrid4->setRedraw(true);
    if (due)
        Text4[0]->setText(CentsText(*due));
    // Told last, when the grid and 付款金额 already show what was chosen.
    if (tooMuchFrom)
        platform::MsgBox::plain(QStringLiteral("第%1行起的付款计划未选择：本次付款").arg(tooMuchFrom) + kTotalTooLarge);
}

void PaymentPanel::setThisPayment(int row, const QString& amount) {
    // Shown whole: an amount cut on the left reads as another.
    app::WriteWidened(*MSFlexGrid4, row, kThisColumn, amount);
}

// Zero means that nothing is chosen, or only zero amounts; an empty result means overflow. The
// loop stops at the first sum that does not fit.
std::optional<qint64> PaymentPanel::chosenTotal() const {
    std::optional<qint64> total = 0;
    for (int r = 1; total && r < MSFlexGrid4->rows(); ++r)
        if (isChosen(r))
            total = app::AddCents(*total, LeadingCents(MSFlexGrid4->textMatrix(r, kThisColumn)));
    return total;
}

// On overflow 付款金额 keeps its old text, so a caller that changed a row must put that row back
// itself.
bool PaymentPanel::sumChosenPayments() {
    const std::optional<qint64> total = chosenTotal();
    if (!total) {
        platform::MsgBox::plain(QStringLiteral("本次付款") + kTotalTooLarge);
        return false;
    }
    Text4[0]->setText(CentsText(*total));
    return true;
}

// Toggles a row in the choice column, or opens the editor on the payment of a chosen row. An
// editor already open is hidden first, and rows without a positive balance are ignored.
void PaymentPanel::MSFlexGrid4_Click() {
    Text4[10]->hide();
    const int row = MSFlexGrid4->row();
    const int col = MSFlexGrid4->col();
    if (MSFlexGrid4->rows() <= 1 || row < 1)
        return;
    if (LeadingCents(MSFlexGrid4->textMatrix(row, kBalanceColumn)) <= 0)
        return;
    // Remembered for Enter, which brings only the key to Text4_KeyPress.
    paymentEditorRow_ = row;
    const auto openEditor = [&] {
        Text4[10]->setText(CentsText(LeadingCents(MSFlexGrid4->textMatrix(row, kThisColumn))));
        platform::GridEditors(MSFlexGrid4, {Text4[10]}).show(Text4[10], row, col, platform::EditorFit::Cell, false);
    };
    if (col == kChoiceColumn) {
        if (isChosen(row)) {
            setThisPayment(row, QStringLiteral("0"));
            setChosen(row, false);
        } else {
            // The amount and the mark are both set before the trial sum, because chosenTotal()
            // reads them from the grid. If the sum fails, both are taken back and 付款金额 is not
            // rewritten.
            setThisPayment(row, MSFlexGrid4->textMatrix(row, kBalanceColumn));
            setChosen(row, true);
            if (!chosenTotal()) {
                // The row is refused: the sum could not be paid.
                setThisPayment(row, QStringLiteral("0"));
                setChosen(row, false);
                platform::MsgBox::plain(QStringLiteral("本次付款") + kTotalTooLarge);
                return;
            }
            openEditor();
        }
    } else if (col == kThisColumn && isChosen(row)) {
        openEditor();
    }
    // Runs after a click in any column of a payable row, so an amount typed into 付款金额 gives way to
    // the sum of the chosen rows.
    sumChosenPayments();
}

void PaymentPanel::Text4_KeyPress(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // The row is checked against the present row count, since the grid may have been refilled
    // after the editor opened. A refused amount leaves the editor open for correction.
    const int row = paymentEditorRow_;
    if (row >= 1 && row < MSFlexGrid4->rows() && putThisPayment(row))
        Text4[10]->hide();
}

// Shared by Enter and by the click on another cell. The amount must fit, be above zero and not
// exceed the balance: with 60000 cents left, 70000 is refused and 50000 is written. The last check
// is the sum over the chosen rows, which needs the new amount in the grid first.
bool PaymentPanel::putThisPayment(int row) {
    if (const std::optional<QString> tooLarge = TypedAmountTooLarge(QStringLiteral("本次付款"), Text4[10]->text())) {
        platform::MsgBox::plain(*tooLarge);
        return false;
    }
    // Converted only after the size check above. The key guard admits no minus sign, so comparing
    // with 0 is enough.
    const qint64 amount = LeadingCents(Text4[10]->text());
    if (amount == 0) {
        platform::MsgBox::plain(QStringLiteral("请输入金额（必须大于0）"));
        return false;
    }
    const QString balance = MSFlexGrid4->textMatrix(row, kBalanceColumn);
    if (amount > LeadingCents(balance)) {
        platform::MsgBox::plain(QStringLiteral("输入金额不能大于") + balance);
        return false;
    }
    // The old text is kept so that a sum that does not fit can be undone without reformatting the
    // cell.
    const QString before = MSFlexGrid4->textMatrix(row, kThisColumn);
    setThisPayment(row, CentsText(amount));
    if (!sumChosenPayments()) {
        setThisPayment(row, before);
        return false;
    }
    // An editor left open (a key moved on) shows the amount as put in.
    Text4[10]->setText(CentsText(amount));
    return true;
}

// Works opposite to a click in the grid: the typed total decides which rows are chosen and what
// each one gets.
void PaymentPanel::Command4_Click() {
    if (const std::optional<QString> tooLarge = TypedAmountTooLarge(QStringLiteral("付款"), Text4[0]->text())) {
        platform::MsgBox::plain(*tooLarge);
        return;
    }
    const qint64 total = LeadingCents(Text4[0]->text());
    if (total == 0) {
        platform::MsgBox::plain(QStringLiteral("请输入付款金额"));
        return;
    }
    QList<PaymentRow> rows = paymentRows();
    // Allocate works on the list read from the grid, not on the grid itself, so the result shows
    // only after the loop below.
    const std::optional<qint64> allocated = Allocate(rows, total);
    // Each row is written back, the unchosen ones too, so marks and amounts from an earlier choice
    // do not remain. Entry 0 goes to grid row 1, below the header.
    for (int i = 0; i < rows.size(); ++i) {
        setChosen(i + 1, rows.at(i).chosen);
        setThisPayment(i + 1, rows.at(i).thisPayment);
    }
    // Without a result the typed amount stays in the box.
    if (allocated)
        Text4[0]->setText(CentsPlain(*allocated));
}

}  // namespace projects
