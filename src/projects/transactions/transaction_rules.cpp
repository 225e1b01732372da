/*
 * Checks what is typed into the contract, payment-plan and payment forms, and does the sums, sort
 * clauses and number formats that go with them, without touching the database. Amounts are
 * compared and added as whole cents in qint64, never as floating-point values. A check stops at
 * the first problem and returns its message, so the order of its tests decides what the user sees
 * first; an empty result means the input passed. CheckPlan differs in handing back the rows that
 * count when it finds no fault.
 */
#include "projects/transactions/transaction_rules.h"

#include "app/amount_sum.h"
#include "app/conversions.h"
#include "app/lenient_scaled.h"

namespace projects {

namespace {

// Pairs the text offered to the user with the column it sorts by. Only columns from this table
// reach the ORDER BY text, so a key typed otherwise cannot enter the SQL.
struct KeyColumn {
    const char* key;
    const char* column;
};
constexpr KeyColumn kSortColumns[] = {
    {"按编号", "立项编号"},
    {"按工程名称", "工程名称"},
    {"按申报单位", "对应管理处"},
    {"按确认日期", "确认日期"},
};

bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

QStringList SortKeys() {
    QStringList keys;
    for (const KeyColumn& k : kSortColumns)
        keys << QString::fromUtf8(k.key);
    return keys;
}

QString SortClause(const QList<SortLevel>& levels) {
    QStringList parts;
    for (const SortLevel& level : levels) {
        // The first empty level ends the list, even if later ones are filled. 按编号 descending
        // followed by 按工程名称 gives " ORDER BY 立项编号 DESC, 工程名称"; the leading space lets it be
        // appended directly.
        if (level.key.isEmpty())
            break;
        for (const KeyColumn& k : kSortColumns)
            if (level.key == QString::fromUtf8(k.key))
                parts << QString::fromUtf8(k.column) + (level.descending ? QStringLiteral(" DESC") : QString());
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

QStringList NextLevelKeys(const QStringList& offered, const QString& chosen) {
    QStringList next = offered;
    next.removeOne(chosen);
    return next;
}

qint64 LeadingCents(const QString& text) { return app::LenientScaled(text, 2); }

QString CentsText(qint64 cents) { return app::FormatScaled(cents, 2); }

QString CentsPlain(qint64 cents) {
    QString text = app::FormatScaled(cents, 2);
    // Stripping stops at the decimal point, so the zeros of a whole number survive: "100.00"
    // becomes "100." and then "100", while "12.50" becomes "12.5".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString ContractPrefix(const QString& letter) {
    const QString word = letter.trimmed();
    // A blank letter gives no hyphen either, so the contract number is then digits only; " A "
    // gives "A-".
    return word.isEmpty() ? QString() : word + QLatin1Char('-');
}

QString ContractNumber(const QString& prefix, qint64 serial) {
    // Pads to eight digits: "A-" with 42 gives "A-00000042". A longer serial is written in full,
    // not cut.
    return prefix + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
}

std::optional<QString> CheckContract(const ContractForm& f, const QString& budget) {
    if (Blank(f.unit))
        return QStringLiteral("请输入施工单位名称");
    if (!f.typeChosen)
        return QStringLiteral("请选择合同类型");
    if (Blank(f.name))
        return QStringLiteral("请输入合同名称");
    if (Blank(f.signedOn))
        return QStringLiteral("请输入合同签订日期");
    if (!app::DateOfText(f.signedOn))
        return QStringLiteral("合同签订日期不是有效日期，请核对");
    if (Blank(f.effectiveOn))
        return QStringLiteral("请输入合同生效日期");
    if (!app::DateOfText(f.effectiveOn))
        return QStringLiteral("合同生效日期不是有效日期，请核对");
    if (Blank(f.ownSigner))
        return QStringLiteral("请输入本方代表姓名");
    if (Blank(f.otherSigner))
        return QStringLiteral("请输入对方代表姓名");
    if (Blank(f.department))
        return QStringLiteral("请输入合同事务处理部门");
    if (Blank(f.amount))
        return QStringLiteral("请输入合同金额");
    if (!app::ReadScaled(f.amount, 2)) {
        // A number, only longer than an amount column holds, is named so.
        if (app::ReadWideScaled(f.amount, 2))
            return QStringLiteral("合同") + kAmountTooLarge + QStringLiteral("，请核对");
        return QStringLiteral("合同金额不是有效数字，请核对");
    }
    // Comes after the amount has been accepted as a number that fits. An amount equal to the
    // budget passes; one cent more does not.
    if (LeadingCents(f.amount) > LeadingCents(budget))
        return QStringLiteral("合同金额不能大于预算金额");
    return std::nullopt;
}

std::optional<QString> TypedAmountTooLarge(const QString& caption, const QString& typed) {
    if (app::LenientFits(typed, 2))
        return std::nullopt;
    return caption + kAmountTooLarge + QStringLiteral("，请核对");
}

std::variant<QString, QList<PlanRow>> CheckPlan(const QList<PlanRow>& rows, const QString& payable,
                                                const QString& account) {
    QList<PlanRow> counted = rows;
    // A last row without an id is the entry line: untouched it is dropped, half filled it is
    // reported. Rows before it, and a last row that has an id, get no such leave and must be
    // complete.
    if (!counted.isEmpty() && counted.last().id.isEmpty()) {
        const PlanRow& last = counted.last();
        const bool dated = !last.date.isEmpty();
        const bool priced = !last.amount.isEmpty();
        if (dated && !priced)
            return QStringLiteral("请输入金额");
        if (!dated && priced)
            return QStringLiteral("请输入付款金额");
        if (!dated && !priced)
            counted.removeLast();
    }
    for (qsizetype i = 0; i < counted.size(); ++i) {
        const PlanRow& row = counted.at(i);
        if (row.date.isEmpty() || row.amount.isEmpty())
            return QStringLiteral("第%1行数据不完整").arg(i + 1);
        if (!app::LenientFits(row.amount, 2))
            return QStringLiteral("第%1行支付").arg(i + 1) + kAmountTooLarge + QStringLiteral("，付款计划未保存");
    }
    // Each amount fits by itself at this point, but their sum may still overflow, which shows as
    // an empty result.
    const std::optional<qint64> planned = PlannedCents(counted, 0);
    if (!planned)
        return QStringLiteral("付款") + kTotalTooLarge;
    if (LeadingCents(payable) < *planned)
        return QStringLiteral("付款金额合计大于工程预算金额，请核对");
    if (account.isEmpty())
        return QStringLiteral("请确定支付对应科目");
    return counted;
}

std::optional<qint64> PlannedCents(const QList<PlanRow>& rows, int leftOut) {
    std::optional<qint64> sum = 0;
    // `leftOut` drops rows from the end. The size is signed, so leaving out more rows than there
    // are gives a sum of 0. The loop stops as soon as an amount cannot be read or the sum
    // overflows.
    for (qsizetype i = 0; sum && i < rows.size() - leftOut; ++i) {
        const std::optional<qint64> amount = app::LeadingScaled(rows.at(i).amount, 2);
        sum = amount ? app::AddCents(*sum, *amount) : std::nullopt;
    }
    return sum;
}

int AmountKey(int key, const QString& currentText) {
    // Returns the key to let it through and 0 to swallow it. A second point is swallowed: after
    // "12.5" only digits and backspace pass.
    if (key >= '0' && key <= '9')
        return key;
    if (key == '\b')
        return key;
    if (key == '.' && !currentText.contains(QLatin1Char('.')))
        return key;
    return 0;
}

std::optional<qint64> Allocate(QList<PaymentRow>& rows, qint64 total) {
    // Pays balances in row order. For balances 300 and 500, a total of 600 gives 300 and 300; a
    // total of 1000 fills both and returns 800, the part that found a place. Rows passed over keep
    // the `chosen` and `thisPayment` they came with.
    qint64 rest = total;
    for (PaymentRow& row : rows) {
        const qint64 b = row.balance();
        if (b <= 0 || rest == 0)
            continue;
        row.chosen = true;
        if (b >= rest) {
            row.thisPayment = CentsText(rest);
            rest = 0;
        } else {
            row.thisPayment = CentsText(b);
            rest -= b;
        }
    }
    if (rest > 0)
        return total - rest;
    return std::nullopt;
}

std::optional<PaymentCheck> CheckPaymentForm(const PaymentForm& f) {
    if (const std::optional<QString> tooLarge = TypedAmountTooLarge(QStringLiteral("付款"), f.amount))
        return PaymentCheck{*tooLarge};
    if (LeadingCents(f.amount) == 0)
        return PaymentCheck{QStringLiteral("请确定本次付款的金额")};
    if (f.payee.isEmpty())
        return PaymentCheck{QStringLiteral("对方单位不能为空!"), true};
    if (f.bank.isEmpty())
        return PaymentCheck{QStringLiteral("开户银行不能为空!"), true};
    if (f.bankAccount.isEmpty())
        return PaymentCheck{QStringLiteral("银行帐号不能为空!"), true};
    if (f.invoice.isEmpty())
        return PaymentCheck{QStringLiteral("你未输入发票编号，请核对\r\n\r\n必须输入发票编号"), false, true};
    if (!app::DateOfText(f.date))
        return PaymentCheck{QStringLiteral("填报日期不是有效日期，请核对")};
    return std::nullopt;
}

std::optional<QString> CheckPaymentTotal(const PaymentForm& form, const QList<PaymentRow>& rows) {
    std::optional<qint64> total = 0;
    // Only chosen rows count, and after an overflow the total stays empty, so no later row can
    // make it look valid again.
    for (const PaymentRow& row : rows)
        if (row.chosen && total)
            total = app::AddCents(*total, LeadingCents(row.thisPayment));
    if (!total)
        return QStringLiteral("本次付款") + kTotalTooLarge;
    if (LeadingCents(form.amount) != *total)
        return QStringLiteral("本次付款合计金额为：") + CentsPlain(*total) + QStringLiteral("，请核对！");
    return std::nullopt;
}

QString ClaimNumber(qint64 serial) {
    // Six digits at least: 7 gives "GC-000007".
    return QStringLiteral("GC-") + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

// Takes the text before the first space: "A01 Name" gives "A01". Text without a space comes back
// whole, and a leading space gives an empty code.
QString CodeOf(const QString& codeAndName) { return codeAndName.section(QLatin1Char(' '), 0, 0); }

}  // namespace projects
