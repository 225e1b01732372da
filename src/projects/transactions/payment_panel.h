#pragma once
// The payments panel of 工程项目事务处理 (Picture5(1), "工程款支付处理"): the
// plan rows of the opened project with what was paid on them, the rows
// chosen for this payment and the amount spread over them.
#include <QFrame>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "app/list_fill.h"
#include "projects/transactions/transaction_store.h"
#include "projects/transactions/transactions_labels.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class FlexGrid;
}

namespace projects {

// The plan a payment is made on: a contract's or the project's own.
struct PaymentPlanKey {
    QString owner;  // the contract or project number
    bool contract = false;
};

class PaymentPanel : public QFrame {
public:
    // The panel acts on the project `opened` gives.
    explicit PaymentPanel(OpenedProject opened, QWidget* parent = nullptr);

    // Fills the panel from `key`'s plan for the opened project, whose
    // department is named `department`: the rows due by today chosen with
    // their balance.
    void open(const PaymentPlanKey& key, const QString& department);
    const PaymentPlanKey& key() const { return key_; }
    // The boxes emptied, as for another project.
    void clear();
    // The boxes of this payment and the amount editor: no work to store.
    // This window records no payment (支付确定 does nothing), and each
    // opening of the tab fills them anew.
    QList<QWidget*> paymentBoxes() const;

    // 查看详细: the window shows the payment details.
    std::function<void()> onDetailsWanted;

    void 获取付款计划及付款记录();
    void Command4_Click();
    void MSFlexGrid4_Click();
    // Enter in the payment editor.
    void Text4_KeyPress(int key);

private:
    TransactionLabels Label1{};
    platform::FlexGrid* MSFlexGrid4 = nullptr;
    std::array<QLineEdit*, 11> Text4{};  // Text4(2) is the reason box below
    QPlainTextEdit* Text4_2 = nullptr;
    QPushButton* Command4 = nullptr;

    void build();
    void wire();
    // The payments grid's rows, read back from their cells.
    QList<PaymentRow> paymentRows() const;
    void setChosen(int row, bool chosen);
    bool isChosen(int row) const;
    // The sum of the chosen rows' payments; nothing when an amount column
    // cannot hold it.
    std::optional<qint64> chosenTotal() const;
    // Writes 本次付款金额 of `row`, its column widened to show it whole.
    void setThisPayment(int row, const QString& amount);
    // 付款金额 gets the chosen rows' sum; false after telling the user it is too large.
    bool sumChosenPayments();
    // The payment editor's amount into `row`, with Enter's checks: false
    // after telling the user why it is refused.
    bool putThisPayment(int row);

    OpenedProject opened_;
    PaymentPlanKey key_;
    QString department_;
    int paymentEditorRow_ = 0;  // the payments grid row Text4(10) edits
    // 计划付款日期 to 科目代号, sized for each project's rows.
    app::RefittedColumns fitted_;
};

}  // namespace projects
