#pragma once
// What the project transactions window reads and writes: the confirmed
// projects, contract types and contracts, payment plans and the payments on
// them, the receivable ledger, the sheet views and the payment confirmation.
// Writes that belong together run in one transaction.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QTypeInfo>
#include <functional>
#include <optional>
#include <variant>

#include "app/write_outcome.h"
#include "db/query.h"
#include "db/result.h"
#include "projects/transactions/transaction_rules.h"

namespace projects {

// One approved and confirmed project with the budget of its sheets; every
// value as text ("" for Null, dates "yyyy-MM-dd", 签合同 "True", "False" or "").
struct ConfirmedProject {
    QString 立项编号, 工程名称, 对应管理处, 对应部门, 开工日期, 预算, 施工单位, 工程类别, 工程介绍, ID, 工程地址,
        工程期限, 业委会要求, 申报日期, 申报人, 急修项目, 确认日期, 进度, 施工合同编号, 签合同, 对应科目, 处理部门,
        开户银行, 银行账号;
};

// The project the window has opened, read each time: the panels keep no copy
// of it, so a change the window makes reaches every panel at once.
using OpenedProject = std::function<const ConfirmedProject&()>;

// What a save tells the user when the project `number` is gone: nothing of
// `unsaved` was written.
QString ProjectGone(const QString& number, const QString& unsaved);

// The kind of special permission that opens every office to the window.
inline const QString kPermissionProjectTransaction = QStringLiteral("工程事务处理");

// The confirmed projects of the office `office` (every office when empty),
// newest confirmation first, or in the order of `orderClause` (a SortClause).
db::Statement ConfirmedProjectsStatement(const QString& office, const QString& orderClause, bool sorted);
ConfirmedProject ConfirmedProjectOf(const db::Rows& row);

// ---- contracts ---------------------------------------------------------------

struct ContractType {
    QString name;    // 合同类型
    QString code;    // 合同类型编号
    QString letter;  // 字, "" for Null
};
// The payment-contract types in the order the server returns them.
db::Result<QList<ContractType>> ReadContractTypes();

struct Contract {
    QString number, type, name, signedOn, effectiveOn, terms, ownSigner, otherSigner, department, amount;
};
// The contract `number`; nothing when there is no such row.
db::Result<std::optional<Contract>> ReadContract(const QString& number);

struct NewContract {
    QString projectId;      // the project's ID
    QString projectNumber;  // its 立项编号
    ContractType type;
    ContractForm form;
    QString terms;    // 主要条款
    QString account;  // 支付对应科目: code, blank, name; empty when none
};
// Numbers and adds the contract and names it on the project (施工合同编号,
// 签合同, 施工单位, 进度, 对应科目), all or nothing; the new number. A project
// row that is gone, or names a contract already, is an error and leaves no
// contract.
db::Result<QString> SaveNewContract(const NewContract& contract);
// Writes the boxes that may change on a saved contract.
db::Status UpdateContract(const QString& number, const ContractForm& form, const QString& terms);
// The project's construction unit, as typed.
db::Status SaveConstructionUnit(const QString& projectNumber, const QString& unit);

// ---- payment plans -----------------------------------------------------------

// The plan rows of a contract or a project, by date; 付款条件 "" for Null.
db::Result<QList<PlanRow>> ReadPlan(const QString& owner, bool contract);

struct PlanSave {
    bool contract = false;
    QString owner;          // the contract number or the project's 立项编号
    QString projectNumber;  // 立项编号
    QString account;        // 支付对应科目
    QString department;     // 处理部门 (without contract only)
    QList<PlanRow> rows;    // checked rows in grid order
};
// The account on contract and project, the rows (new ones inserted, stored
// ones updated) and, without contract, the project's decision; all or nothing.
db::Status SavePlan(const PlanSave& plan);

// Whether a payment (valid or voided) refers to the plan row `id`.
db::Result<bool> PlanRowPaid(qint64 id, bool contract);
enum class PlanRemoval { Removed, HasPayments, Gone };
// Deletes the stored plan row `id` unless a payment (valid or voided) refers to it.
db::Result<PlanRemoval> DeletePlanRow(qint64 id, bool contract);

// ---- payments ----------------------------------------------------------------

struct PlanPayments {
    QString id, date;
    qint64 planned = 0, paid = 0;
};
// The plan rows with the sum of their valid payments, by date.
db::Result<QList<PlanPayments>> ReadPlanPayments(const QString& owner, bool contract);

struct PaymentLine {
    qint64 planId = 0;
    qint64 amount = 0;  // this payment on the row, hundredths
};
struct PaymentConfirmation {
    PaymentForm form;
    QString caption;  // the project caption "【number】name"
    QList<PaymentLine> lines;
};
struct ConfirmedPayment {
    app::WriteOutcome outcome = app::WriteOutcome::Written;
    QString claim;  // the claim number; empty when Taken
};
// Writes the claim, its line, one payment record per line and the lowered
// balances, all or nothing. The balances are read again in the transaction:
// Taken, with nothing written, when payments recorded since the grid was read
// leave a row less than this payment puts on it.
db::Result<ConfirmedPayment> ConfirmPayment(const PaymentConfirmation& payment);

// A payment as the payments panel holds it.
struct PaymentRequest {
    PaymentForm form;
    QString caption;            // the project caption "【number】name"
    bool contractPlan = false;  // the plan shown is the contract's
    QString contract;           // the project's signed contract; empty when none
    QList<PaymentRow> rows;     // the grid's rows in their order
};
// Records the payment of the chosen rows that have an amount: refused with
// the check that failed, nothing written, when a box is wrong, the project
// has no contract to pay under or the rows do not add up to the amount;
// otherwise as ConfirmPayment. No control of the window runs it: 支付确定
// does nothing, so the payments panel never records a payment.
using PaymentRecorded = std::variant<PaymentCheck, ConfirmedPayment>;
db::Result<PaymentRecorded> RecordPayment(const PaymentRequest& request);

// ---- ledger ------------------------------------------------------------------

struct LedgerRow {
    QString channel, unit;
    bool apportioned = false;
    QString amount;  // "0.00"
    QString id;
};
db::Result<QList<LedgerRow>> ReadLedger(const QString& projectNumber);
struct LedgerSave {
    QString projectNumber, office, department;
    QList<LedgerRow> rows;
};
db::Status SaveLedger(const LedgerSave& ledger);

// ---- the account of a project ------------------------------------------------

// The account of the first settings row for the department and category:
// code, blank, name; "" when none.
db::Result<QString> DefaultPaymentAccount(const QString& department, const QString& category);

}  // namespace projects
