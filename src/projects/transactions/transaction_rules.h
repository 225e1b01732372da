#pragma once
// The rules of the project transactions window, value to value: the list's
// sort clause, contract numbers and the contract checks, the payment-plan
// checks and remainders, the allocation of a payment over plan rows, and the
// checks and numbers of a payment confirmation. Amounts are read from the
// boxes' and cells' texts by their leading number, exactly, and kept in
// hundredths.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace projects {

// ---- the list ----------------------------------------------------------------

// The keys of the sort dialog, in the order the first level offers them.
QStringList SortKeys();
struct SortLevel {
    QString key;  // the chosen key's caption; empty when the level has none
    bool descending = false;
};
// " ORDER BY ..." for the levels (fixed column names only): a level without
// key ends the clause, a caption that is no key adds nothing; empty when no
// level adds a column.
QString SortClause(const QList<SortLevel>& levels);
// What the key box of the next level offers after `chosen` was picked from
// `offered`: the same items in order without the chosen one.
QStringList NextLevelKeys(const QStringList& offered, const QString& chosen);

// ---- amounts -----------------------------------------------------------------

// The number a text starts with, in hundredths, exactly as typed (halves away
// from zero; 0 when it starts with none or the number does not fit).
qint64 LeadingCents(const QString& text);
// Hundredths written "0.00".
QString CentsText(qint64 cents);
// Hundredths in general number form: 1300 for 130000, 10.5 for 1050.
QString CentsPlain(qint64 cents);

// ---- contracts ---------------------------------------------------------------

inline const QString kNewContractNumber = QStringLiteral("<保存时自动生成>");
inline const QString kContractSigned = QStringLiteral("施工队伍确定，合同签署");

// The number word of a contract type as it begins a number and fills 字:
// trimmed, with "-" appended; empty for a type without one.
QString ContractPrefix(const QString& letter);
// The prefix followed by the serial in eight digits.
QString ContractNumber(const QString& prefix, qint64 serial);

// The contract boxes as typed.
struct ContractForm {
    QString unit;  // 施工单位
    bool typeChosen = false;
    QString name;         // 合同名称
    QString signedOn;     // 签订日期
    QString effectiveOn;  // 生效日期
    QString ownSigner;    // 本方代表
    QString otherSigner;  // 对方代表
    QString department;   // 合同事务处理部门
    QString amount;       // 合同金额
};
// The checks before a contract is saved, in their order: the message of the
// first that fails, or nothing. A date box that holds no date and an amount
// that is no number are refused by name before anything is written.
std::optional<QString> CheckContract(const ContractForm& form, const QString& budget);

// ---- payment plan ------------------------------------------------------------

// A row of the plan grid as its cells hold it.
struct PlanRow {
    QString date;       // 日期
    QString condition;  // 支付条件
    QString amount;     // 支付金额
    QString id;         // empty for a row not yet saved
    bool operator==(const PlanRow&) const = default;
};
// What an amount, and a sum of amounts, that an amount column cannot hold
// is refused with.
inline const QString kAmountTooLarge = QStringLiteral("金额超出可保存的最大金额 9999999999999999.99");
inline const QString kTotalTooLarge = QStringLiteral("金额合计超出可保存的最大金额 9999999999999999.99，请核对");

// caption + "金额超出可保存的最大金额 9999999999999999.99，请核对" when `typed`
// begins with an amount that an amount column cannot hold; nothing when it
// fits (or begins with no number).
std::optional<QString> TypedAmountTooLarge(const QString& caption, const QString& typed);

// The checks before a plan is saved: a message, or the rows to write (a
// blank new last row left out). A row whose amount an amount column cannot
// hold is refused by its number.
std::variant<QString, QList<PlanRow>> CheckPlan(const QList<PlanRow>& rows, const QString& payable,
                                                const QString& account);
// The sum of the amounts of the rows, without the last `leftOut` ones;
// nothing when it, or an amount, lies beyond what an amount column holds.
std::optional<qint64> PlannedCents(const QList<PlanRow>& rows, int leftOut);

// One typed character of an amount editor: digits, Backspace and a first
// point pass; anything else is discarded. Returns the key to use, 0 to discard.
int AmountKey(int key, const QString& currentText);

// ---- payments ----------------------------------------------------------------

// A row of the payments grid.
struct PaymentRow {
    qint64 planned = 0;  // 计划付款金额
    qint64 paid = 0;     // 已付金额
    bool chosen = false;
    QString thisPayment;  // 本次付款金额 as the cell holds it
    qint64 planId = 0;    // the plan row it pays on
    qint64 balance() const { return planned - paid; }
};
// Spreads `total` over the rows with a balance, in their order, choosing
// each; rows it does not reach keep their marks and amounts. The total
// actually allocated when the rows could not take all of it.
std::optional<qint64> Allocate(QList<PaymentRow>& rows, qint64 total);

// The boxes of a payment confirmation.
struct PaymentForm {
    QString amount;       // 付款金额
    QString account;      // 科目名称: code, blank, name
    QString department;   // 预算部门: code, blank, name
    QString invoice;      // 发票编号
    QString payee;        // 对方单位
    QString bank;         // 对方开户银行
    QString bankAccount;  // 对方银行帐号
    QString date;         // 填报日期
};
struct PaymentCheck {
    QString message;
    bool information = false;  // shown with the information icon
    bool toInvoice = false;    // the focus goes to 发票编号
};
// The checks of the boxes before anything else, in their order.
std::optional<PaymentCheck> CheckPaymentForm(const PaymentForm& form);
// The message when the chosen rows do not add up to the amount, or when
// their sum lies beyond what an amount column holds.
std::optional<QString> CheckPaymentTotal(const PaymentForm& form, const QList<PaymentRow>& rows);

// "GC-" and the serial in at least six digits.
QString ClaimNumber(qint64 serial);

// The text before the first blank of a code-and-name text.
QString CodeOf(const QString& codeAndName);

}  // namespace projects
