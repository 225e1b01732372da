// 工程项目事务处理: the payments panel (plan rows with what was paid on them,
// the rows chosen for this payment, the allocation).
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/grid_editors.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "projects/transactions/transactions_window.h"

namespace projects {

using platform::FlexGrid;
using namespace transactions_labels;

namespace {
// Fills the payment grid from the plan of the opened project or its contract, lets the user tick
// rows and type an amount, and spreads a total over the rows. Amounts sit as text in the cells and
// are turned into cents for arithmetic; a tick is a cell picture, and Text4[0] holds the total.
// 获取付款计划及付款记录 has to run first, because the click, Enter and allocation handlers work on the rows
// it writes. A click records its row in paymentEditorRow_, and the Enter handler writes to that
// row.
constexpr int kChoiceColumn = 1;
constexpr int kDateColumn = 2;
constexpr int kBalanceColumn = 5;
constexpr int kThisColumn = 6;
constexpr int kAccountColumn = 7;
constexpr int kIdColumn = 8;

// The chosen mark: a tick.
const QPixmap& ChosenMark() {
    // Built on the first call and kept. A QPixmap needs a running GUI application, so a pixmap at
    // namespace level would be made too early.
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

// The picture itself is the state: a null pixmap means not chosen, and any other picture in this
// column counts as a tick.
bool frm工程项目事务处理::isChosen(int row) const { return !MSFlexGrid4->cellPicture(row, kChoiceColumn).isNull(); }

void frm工程项目事务处理::setChosen(int row, bool chosen) {
    MSFlexGrid4->setCellPicture(row, kChoiceColumn, chosen ? ChosenMark() : QPixmap());
}

// Entry i of the list is grid row i + 1, because row 0 is the header. Command4_Click relies on
// this order when it writes results back.
QList<PaymentRow> frm工程项目事务处理::paymentRows() const {
    QList<PaymentRow> rows;
    for (int r = 1; r < MSFlexGrid4->rows(); ++r)
        rows.append({LeadingCents(MSFlexGrid4->textMatrix(r, 3)), LeadingCents(MSFlexGrid4->textMatrix(r, 4)),
                     isChosen(r), MSFlexGrid4->textMatrix(r, kThisColumn),
                     MSFlexGrid4->textMatrix(r, kIdColumn).toLongLong()});
    return rows;
}

// Tree keys are the code with "$" in front, so code 01 is looked up as $01. An unknown code gives
// an empty string.
QString frm工程项目事务处理::部门名称(const QString& code) const {
    const QString key = QStringLiteral("$") + code;
    return TreeView1->contains(key) ? TreeView1->text(key) : QString();
}

void frm工程项目事务处理::获取付款计划及付款记录() {
    Text4[0]->clear();
    Text4[1]->setText(opened.对应科目);
    Text4[3]->setText(部门名称(opened.对应部门));
    Text4[4]->setText(app::Login().CurrentStaffName);
    Text4[6]->setText(opened.施工单位);
    Text4[7]->setText(opened.开户银行);
    Text4[8]->setText(opened.银行账号);
    const QDate today = platform::Clock::today();
    Text4[9]->setText(app::DayText(today));
    const db::Result<QList<PlanPayments>> plan = ReadPlanPayments(planOwner(), withContract());
    if (!plan)
        return showError(plan.error());
    MSFlexGrid4->setRedraw(false);
    MSFlexGrid4->setRows(1 + int(plan->size()));
    MSFlexGrid4->setColWidth(kIdColumn, 0);
    // Stays unset while no row is due, so Text4[0] is left empty instead of showing a zero.
    std::optional<qint64> due;
    for (int i = 0; i < plan->size(); ++i) {
        const PlanPayments& p = plan->at(i);
        const int row = i + 1;
        const qint64 balance = p.planned - p.paid;
        MSFlexGrid4->setRowTexts(row, {QString::number(row), QString(), p.date, CentsText(p.planned), CentsText(p.paid),
                                       CentsText(balance), QString(), opened.对应科目, p.id});
        setChosen(row, false);
        const std::optional<QDate> day = app::DateOfText(p.date);
        // Rows dated today or earlier with a balance are ticked in advance. With 1000.00 planned
        // and 400.00 paid, 60000 cents go into the row and into the total. A date that cannot be
        // read leaves the row unticked.
        if (balance != 0 && day && *day <= today) {
            setChosen(row, true);
            MSFlexGrid4->setTextMatrix(row, kThisColumn, CentsText(balance));
            due = due.value_or(0) + balance;
        }
    }
    app::WidenToLongestTexts(*MSFlexGrid4, 2, kAccountColumn);
    MSFlexGrid4->setRedraw(true);
    if (due)
        Text4[0]->setText(CentsText(*due));
}

void frm工程项目事务处理::sumChosenPayments() {
    qint64 total = 0;
    for (int r = 1; r < MSFlexGrid4->rows(); ++r)
        if (isChosen(r))
            total += LeadingCents(MSFlexGrid4->textMatrix(r, kThisColumn));
    Text4[0]->setText(CentsText(total));
}

void frm工程项目事务处理::MSFlexGrid4_Click() {
    Text4[10]->hide();
    const int row = MSFlexGrid4->row();
    const int col = MSFlexGrid4->col();
    if (MSFlexGrid4->rows() <= 1 || row < 1)
        return;
    // A row with nothing left to pay ignores clicks, so its tick and amount stay as they are.
    if (LeadingCents(MSFlexGrid4->textMatrix(row, kBalanceColumn)) <= 0)
        return;
    // Text4_KeyPress writes to this row, whatever row is current in the grid by then.
    paymentEditorRow_ = row;
    const auto openEditor = [&] {
        const QRect cell = platform::CellRectIn(*MSFlexGrid4, row, col, Text4[10]->parentWidget());
        Text4[10]->setGeometry(cell);
        Text4[10]->setText(CentsText(LeadingCents(MSFlexGrid4->textMatrix(row, kThisColumn))));
        Text4[10]->show();
        Text4[10]->raise();
    };
    if (col == kChoiceColumn) {
        if (isChosen(row)) {
            MSFlexGrid4->setTextMatrix(row, kThisColumn, QStringLiteral("0"));
            setChosen(row, false);
        } else {
            MSFlexGrid4->setTextMatrix(row, kThisColumn, MSFlexGrid4->textMatrix(row, kBalanceColumn));
            setChosen(row, true);
            openEditor();
        }
    } else if (col == kThisColumn && isChosen(row)) {
        openEditor();
    }
    sumChosenPayments();
}

void frm工程项目事务处理::Text4_KeyPress(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const int row = paymentEditorRow_;
    // The grid may have been refilled with fewer rows since the editor was opened.
    if (row < 1 || row >= MSFlexGrid4->rows())
        return;
    const qint64 amount = LeadingCents(Text4[10]->text());
    if (amount == 0) {
        platform::MsgBox::plain(QStringLiteral("请输入金额（必须大于0）"));
        return;
    }
    const QString balance = MSFlexGrid4->textMatrix(row, kBalanceColumn);
    // The full balance is accepted: with 600.00 left, 600.00 passes and 600.01 is refused. After a
    // refusal the editor stays open with its text.
    if (amount > LeadingCents(balance)) {
        platform::MsgBox::plain(QStringLiteral("输入金额不能大于") + balance);
        return;
    }
    MSFlexGrid4->setTextMatrix(row, kThisColumn, CentsText(amount));
    Text4[10]->hide();
    qint64 total = 0;
    // Ticks are not looked at here. MSFlexGrid4_Click writes 0 when it removes a tick, so such a
    // row adds nothing.
    for (int r = 1; r < MSFlexGrid4->rows(); ++r)
        total += LeadingCents(MSFlexGrid4->textMatrix(r, kThisColumn));
    Text4[0]->setText(CentsText(total));
}

void frm工程项目事务处理::Command4_Click() {
    const qint64 total = LeadingCents(Text4[0]->text());
    if (total == 0) {
        platform::MsgBox::plain(QStringLiteral("请输入付款金额"));
        return;
    }
    QList<PaymentRow> rows = paymentRows();
    const std::optional<qint64> allocated = Allocate(rows, total);
    // The rows are written back even when Allocate returns no total; Text4[0] then keeps the text
    // it had.
    for (int i = 0; i < rows.size(); ++i) {
        setChosen(i + 1, rows.at(i).chosen);
        MSFlexGrid4->setTextMatrix(i + 1, kThisColumn, rows.at(i).thisPayment);
    }
    if (allocated)
        Text4[0]->setText(CentsPlain(*allocated));
}

}  // namespace projects
