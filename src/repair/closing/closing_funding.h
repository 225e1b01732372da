#pragma once
// Who bears the cost of a closed repair and, for a paid service, whether the
// fee was collected, which invoice was given, from which book and to whom;
// the fees booked with it; and the material use and cost account of the
// order's materials. Rules and look-ups stand alone; PaymentArea and
// MaterialAccountChoice apply them to the closing window's controls.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

#include "db/result.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
namespace platform {
class FlexGrid;
}

namespace repair {

// Invoice kinds (Option5).
enum InvoiceKind { kNoInvoice = 0, kQuotaInvoice = 1, kIssuedInvoice = 2 };

inline const QString kNoMaterialUse = QStringLiteral("系统未设置用途");
inline const QString kNoCostAccount = QStringLiteral("无对应科目");

// Which payment controls are usable; an empty value leaves a control as it is.
struct InvoiceEnabling {
    std::optional<bool> kinds;        // Option5(0..2)
    std::optional<bool> quota;        // Text2(8)
    std::optional<bool> quotaLabels;  // 定额发票号码 and the hint below it
    std::optional<bool> book;         // Combo6, Text10, Command33, labels 票据簿 and 票据
    std::optional<bool> payerLabel;   // label 付款人信息
    std::optional<bool> payer;        // Text11
    bool operator==(const InvoiceEnabling&) const = default;
};

// Choosing invoice kind `kind`; -1 (none chosen) only closes the quota box.
InvoiceEnabling InvoiceKindEnabling(int kind);
// Ticking or unticking 确认已收费 with invoice kind `kind` chosen (-1 none).
InvoiceEnabling FeeReceivedEnabling(bool ticked, int kind);

// 维修费用: the labour and material fees, each the number its text begins
// with (0 for none), added exactly and written "0.00".
QString BookedRepairFee(const QString& labour, const QString& material);

// The payer a collected fee is filled with: the order's address, a blank and its reporter.
QString PayerText(const QString& address, const QString& reporter);

// Only a resident's report loses 有偿服务 under warranty.
bool WarrantyRulesOutPaidService(const QString& reportSource);

// The charge item that receives repair fees, kept as its three parts so that
// a blank inside the name cannot shift the account.
struct ChargeItem {
    bool found = false;
    QString code;     // DH
    QString name;     // XM, its line breaks removed
    QString account;  // 对应科目
    // "code name account"; empty when no item is marked.
    QString text() const;
};
// The first item marked 维修费对应.
db::Result<ChargeItem> ReadRepairFeeChargeItem();

// One cost account of a material use; `use` is "编号 用途" as the use list shows it.
struct MaterialUseAccount {
    QString code;
    QString name;
    QString use;
};
struct MaterialUses {
    QStringList uses;                    // "编号 用途" of the repair-work uses, by 编号
    QList<MaterialUseAccount> accounts;  // by use, then account code
};
db::Result<MaterialUses> ReadMaterialUses();
// The account entries ("code name") of `use`, in the order of `accounts`.
QStringList AccountsOfUse(const QList<MaterialUseAccount>& accounts, const QString& use);
// Writes order `orderNumber`'s material-cost account; an empty code writes Null.
db::Status WriteMaterialCostAccount(const QString& orderNumber, const QString& code);

// The invoice books ("入库单编号 票据类型") department `dept` may issue from:
// its own, then those of each department sharing its books with it (once per
// sharing row); only books neither written off nor returned, no quota types.
db::Result<QStringList> ReadInvoiceBooks(const QString& dept);
struct BlankInvoice {
    QString number;  // 票据编号
    qint64 id = 0;
};
// The invoices of the book of entry `bookEntry` ("入库单编号 票据类型": the
// code before the first blank; none without a blank) neither issued nor voided.
db::Result<QList<BlankInvoice>> ReadBlankInvoices(const QString& bookEntry);

// A drop-down list: `list` moved, keeping its size, to stand on `box` with
// their left edges aligned; shown when hidden, hidden when shown; in front.
void ToggleDropDownAbove(QListWidget* list, QWidget* box);

// The window's funding and fee controls that the payment rules work on.
struct FundingControls {
    std::array<QRadioButton*, 4> Option1{};  // funding source
    std::array<QRadioButton*, 3> Option5{};  // invoice kind
    QCheckBox* Check1 = nullptr;             // 确认已收费
    QCheckBox* Check3 = nullptr;             // 本次维修属保修
    std::array<QLineEdit*, 3> Text9{};       // 确认记账费用
    QLineEdit* Text2_8 = nullptr;            // 定额发票号码
};

// The payment and invoice area below the funding frame: the quota numbers,
// the invoice book, number and payer, with the rules that switch them. It
// holds the controls the window lacks and drives those it passes in; every
// rule runs when a value changes, whether the user or code changed it.
class PaymentArea : public QWidget {
public:
    PaymentArea(const FundingControls& controls, QWidget* parent = nullptr);

    // The state when the window is loaded: 有偿服务, 确认已收费 open and
    // unticked, 开具票据 chosen but every invoice control closed, fees "0.00".
    void Reset();
    // The invoice choices as the window opens them, for the closing of the
    // order the panel was loaded with: 开具票据, no book, no number, and the
    // payer and the enabling as 确认已收费 now gives them.
    void StartFromOrder();
    // The order being closed: the payer and the warranty rule read it, never a list row.
    void setOpenedOrder(const QString& address, const QString& reporter, const QString& reportSource);

    // Window look-ups, loaded once.
    void LoadInvoiceBooks();
    void LoadRepairFeeChargeItem();
    const ChargeItem& RepairFeeChargeItem() const { return chargeItem_; }

    // Handlers.
    void Option1_Click();
    void Option5_Click(int index);
    void Text9_Change(int index);
    void Check1_Click();
    void Check3_Click();
    void Combo6_Click();
    void LoadBlankInvoices();
    void Command33_Click();
    void List2_Click();
    // The invoice row's ID of the picked number; 0 when none is picked.
    qint64 ChosenInvoiceId() const;
    int chosenKind() const;

    FundingControls c;
    QLabel* LabelQuota = nullptr;      // 定额发票号码
    QLabel* LabelQuotaHint = nullptr;  // 【如需多张定额票据请用“|”分隔】
    QLabel* LabelBook = nullptr;       // 票据簿
    QLabel* LabelNumber = nullptr;     // 票据
    QLabel* LabelPayer = nullptr;      // 付款人信息
    QComboBox* Combo6 = nullptr;
    QLineEdit* Text10 = nullptr;
    QToolButton* Command33 = nullptr;
    QListWidget* List2 = nullptr;  // floats over the area's window
    QLineEdit* Text11 = nullptr;

private:
    // Connects the controls to their handlers.
    void wire();

    void apply(const InvoiceEnabling& enabling);

    ChargeItem chargeItem_;
    QString address_;
    QString reporter_;
    QString reportSource_;
};

// The material use (Combo5) and cost account (Combo3) of the opened order's
// materials: choosing a use offers its accounts and picks the first;
// choosing an account writes it into the opened order at once.
class MaterialAccountChoice : public QObject {
public:
    MaterialAccountChoice(QComboBox* combo5, QComboBox* combo3, QObject* parent = nullptr);

    void LoadMaterialUses();
    // The order the account is written to and the list whose row of that
    // order keeps the account (may be null); no number: nothing is written.
    void setOpenedOrder(const QString& number, platform::FlexGrid* list);
    // Selects the order's stored account without writing it ("无对应科目" for
    // none; nothing when it is not offered).
    void SelectStoredAccount(const QString& code);

    void Combo5_Click();
    void Combo3_Click();

    const QString& ChosenMaterialUse() const { return chosenUse_; }
    const QList<MaterialUseAccount>& MaterialUseAccounts() const { return accounts_; }
    bool CostAccountLoading() const { return loading_; }

    QComboBox* Combo5;
    QComboBox* Combo3;

private:
    // Connects the controls to their handlers.
    void wire();

    QList<MaterialUseAccount> accounts_;
    QString chosenUse_;
    QString orderNumber_;
    platform::FlexGrid* list_ = nullptr;
    bool loading_ = false;
};

}  // namespace repair
