// The rules of 工程项目事务处理, value to value: sort clauses, contract
// numbers and checks, plan checks, allocation and payment checks.
#include <gtest/gtest.h>

#include "projects/transactions/transaction_rules.h"
#include "support/window_test.h"

namespace {

using namespace projects;

// Each level names a key by its display text, which is translated to a column, so typed text does
// not reach the SQL. Reading stops at the first empty level, even if later ones are filled.
TEST(TransactionSort, LevelsBuildTheClauseUpToTheFirstEmptyOne) {
    struct Case {
        QList<SortLevel> levels;
        QString clause;
    };
    const Case cases[] = {
        // The example: 确认日期 reversed, then 编号; level 3 empty ends it.
        {{{"按确认日期", true}, {"按编号", false}, {"", true}, {"按工程名称", false}},
         " ORDER BY 确认日期 DESC, 立项编号"},
        {{{"按申报单位", false}}, " ORDER BY 对应管理处"},
        {{{"按编号", false}, {"按工程名称", false}, {"按申报单位", false}, {"按确认日期", true}},
         " ORDER BY 立项编号, 工程名称, 对应管理处, 确认日期 DESC"},
        // A text that is no key adds nothing; the next level is read.
        {{{"按编号'; DROP", false}, {"按工程名称", true}}, " ORDER BY 工程名称 DESC"},
        {{{"", false}, {"按编号", false}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortClause(c.levels), c.clause) << c.clause.toStdString();
    // The keys left for the next level keep their original order, without the one already picked,
    // so a column is not offered twice.
    EXPECT_EQ(NextLevelKeys(SortKeys(), "按工程名称"), QStringList({"按编号", "按申报单位", "按确认日期"}));
}

TEST(TransactionAmounts, TypedAmountsAreReadInExactHundredths) {
    // Amounts are compared as whole hundredths. The double nearest to 1.005 lies just below it and
    // would round to 100; working on the digits gives 100.5 hundredths and so 101. Blanks are
    // skipped, which makes " 1 0.5" read as 10.5, and text without a usable number gives 0.
    struct Case {
        const char* text;
        qint64 cents;
    };
    const Case cases[] = {
        // Half a cent rounds away from zero on the digits typed, not on a double.
        {"1.005", 101},
        {"12.345", 1235},
        {"2.675", 268},
        {"-1.005", -101},
        {"1.004", 100},
        // The number a text begins with counts; a unit after it changes nothing.
        {"1.005元", 101},
        {" 1 0.5", 1050},
        {"1e2", 10000},
        {"abc", 0},
        {"", 0},
        {"99999999999999999999", 0},  // does not fit
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingCents(QString::fromUtf8(c.text)), c.cents) << c.text;
    // 100.005 rounds to 10001 hundredths, one above the budget's 10000, so the contract is
    // refused. Cutting off the third decimal would have let it through.
    EXPECT_EQ(CheckContract({"宏达", true, "合同", "2026-03-01", "2026-03-01", "甲", "乙", "D1", "100.005"}, "100.00"),
              "合同金额不能大于预算金额");
}

// A contract serial is padded to eight digits and a claim serial to six, but padding is a minimum
// width: 1234567 keeps its seven digits. Without a word the hyphen is left out too.
TEST(TransactionContract, NumbersCarryTheTrimmedWordOrTheDigitsAlone) {
    EXPECT_EQ(ContractNumber(ContractPrefix(QString()), 1), "00000001");
    EXPECT_EQ(ContractNumber(ContractPrefix(" WX "), 2), "WX-00000002");
    EXPECT_EQ(ContractPrefix(" WX "), "WX-");
    EXPECT_EQ(ClaimNumber(42), "GC-000042");
    EXPECT_EQ(ClaimNumber(1234567), "GC-1234567");
}

TEST(TransactionContract, ChecksRunInTheirOrderAndNameABoxThatHoldsNoDateOrNumber) {
    const ContractForm full{"宏达", true, "合同", "2026-03-01", "2026-03-02", "甲", "乙", "D1 工程部", "100"};
    // The amount here equals the budget, so the upper bound is inclusive; one hundredth more,
    // 100.01, is refused in the table below.
    EXPECT_EQ(CheckContract(full, "100.00"), std::nullopt);
    struct Case {
        std::function<void(ContractForm&)> change;
        QString message;
    };
    const Case cases[] = {
        {[](ContractForm& f) { f.unit = "  "; }, "请输入施工单位名称"},
        {[](ContractForm& f) { f.typeChosen = false; }, "请选择合同类型"},
        {[](ContractForm& f) { f.name = " "; }, "请输入合同名称"},
        {[](ContractForm& f) { f.signedOn = ""; }, "请输入合同签订日期"},
        {[](ContractForm& f) { f.signedOn = "2026-02-30"; }, "合同签订日期不是有效日期，请核对"},
        {[](ContractForm& f) { f.effectiveOn = " "; }, "请输入合同生效日期"},
        {[](ContractForm& f) { f.effectiveOn = "明天"; }, "合同生效日期不是有效日期，请核对"},
        {[](ContractForm& f) { f.ownSigner = ""; }, "请输入本方代表姓名"},
        {[](ContractForm& f) { f.otherSigner = ""; }, "请输入对方代表姓名"},
        {[](ContractForm& f) { f.department = ""; }, "请输入合同事务处理部门"},
        {[](ContractForm& f) { f.amount = " "; }, "请输入合同金额"},
        {[](ContractForm& f) { f.amount = "50元"; }, "合同金额不是有效数字，请核对"},
        {[](ContractForm& f) { f.amount = "100.01"; }, "合同金额不能大于预算金额"},
    };
    for (const Case& c : cases) {
        // A new copy for each case leaves a single box wrong, so the message can come from that
        // box alone.
        ContractForm f = full;
        c.change(f);
        // A passing check holds no message; the placeholder makes an unexpected pass show up as a
        // readable mismatch.
        EXPECT_EQ(CheckContract(f, "100.00").value_or("<passes>"), c.message);
    }
    // With everything empty the first check speaks.
    EXPECT_EQ(CheckContract(ContractForm{}, "100"), "请输入施工单位名称");
}

// The order decides which message the user sees when several things are wrong. The last row is
// judged on its own first, because a blank one is a new line not yet filled in and must not block
// the save, while a gap in an earlier row is refused with its row number.
TEST(TransactionPlan, ChecksTheLastRowThenEveryRowThenTheTotalThenTheAccount) {
    using Rows = QList<PlanRow>;
    struct Case {
        Rows rows;
        QString account;
        QString message;  // empty: passes
        int counted;
    };
    // Ten amounts of 9999999999999999.99 make 9999999999999999990 hundredths, more than a qint64
    // holds (9223372036854775807). A wrapped sum would be negative and pass as below the budget,
    // so the sum has to be stopped at the column's limit. The 60 and 40.01 case exceeds the budget
    // of 100.00 by one hundredth, while 60 and 40 reach it and pass.
    const Case cases[] = {
        {{{"2026-03-01", "", "", ""}}, "6602 维修费", "请输入金额", 0},
        {{{"", "", "20", ""}}, "6602 维修费", "请输入付款金额", 0},
        {{{"2026-03-01", "", "40", "7"}, {"", "甲", "", "8"}, {"2026-03-03", "", "10", ""}},
         "6602 维修费",
         "第2行数据不完整",
         0},
        {{{"2026-03-01", "", "60", "7"}, {"2026-03-02", "", "40.01", ""}},
         "6602 维修费",
         "付款金额合计大于工程预算金额，请核对",
         0},
        {{{"2026-03-01", "", "60", "7"}, {"2026-03-02", "", "40", ""}}, "", "请确定支付对应科目", 0},
        // A sum an amount column cannot hold never wraps below the budget.
        {Rows(10, {"2026-03-01", "", "9999999999999999.99", "7"}), "6602 维修费",
         "付款金额合计超出可保存的最大金额 9999999999999999.99，请核对", 0},
        // A row longer than an amount column is refused by its number, never read as 0.
        {{{"2026-03-01", "", "60", "7"}, {"2026-03-02", "", "10000000000000000", ""}},
         "6602 维修费",
         "第2行支付金额超出可保存的最大金额 9999999999999999.99，付款计划未保存",
         0},
        // A blank new last row is left out; the total may reach the payable amount.
        {{{"2026-03-01", "", "60", "7"}, {"2026-03-02", "", "40", ""}, {"", "条件", "", ""}}, "6602 维修费", "", 2},
        {{}, "6602 维修费", "", 0},
    };
    for (const Case& c : cases) {
        // CheckPlan returns either the rows to save or a message, never both. The returned rows
        // can be fewer than those passed in, which is why the count is compared.
        const auto result = CheckPlan(c.rows, "100.00", c.account);
        if (c.message.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<Rows>(result)) << std::get<QString>(result).toStdString();
            EXPECT_EQ(std::get<Rows>(result).size(), c.counted);
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(result));
            EXPECT_EQ(std::get<QString>(result), c.message);
        }
    }
    // With 1 as second argument the 30 of the third row stays out: 12.5 counts 1250 and a lone
    // point counts 0.
    EXPECT_EQ(PlannedCents({{"", "", "12.5元", ""}, {"", "", ".", ""}, {"", "", "30", ""}}, 1), 1250);
    // With 0 both rows count, and 0.01 on top of the largest amount goes one hundredth past the
    // limit. No value is returned, so a caller can tell this from a sum of 0.
    EXPECT_EQ(PlannedCents({{"", "", "9999999999999999.99", ""}, {"", "", "0.01", ""}}, 0), std::nullopt);
    EXPECT_EQ(PlannedCents({{"", "", "10000000000000000", ""}}, 0), std::nullopt);
}

TEST(TransactionPayments, AllocationFillsRowsInOrderAndTellsWhatItCouldPlace) {
    // The first two numbers of a row are its amount and what is already paid, in hundredths. Rows
    // 0 and 3 have nothing open, so an allocation passes over them; row 2 begins with a mark and
    // an amount to show that these are overwritten.
    const QList<PaymentRow> start = {
        {0, 0, false, ""}, {60000, 0, false, ""}, {70000, 0, true, "5.00"}, {30000, 30000, false, ""}};
    QList<PaymentRow> rows = start;
    // 100000 fills row 1 with 60000 and leaves 40000 for row 2. No value comes back when the whole
    // amount found a place.
    EXPECT_EQ(Allocate(rows, 100000), std::nullopt);
    EXPECT_EQ(rows[1].thisPayment, "600.00");
    EXPECT_EQ(rows[2].thisPayment, "400.00");
    EXPECT_FALSE(rows[0].chosen);
    EXPECT_TRUE(rows[1].chosen);
    rows = start;
    // Rows 1 and 2 can take 60000 + 70000 = 130000 of the 200000. That placed part is returned, so
    // the caller can report the shortfall.
    EXPECT_EQ(Allocate(rows, 200000), 130000);
    EXPECT_EQ(CentsPlain(130000), "1300");
    EXPECT_EQ(rows[2].thisPayment, "700.00");
    // A row the allocation does not reach keeps its mark and amount.
    rows = start;
    rows[3] = {50000, 0, true, "9.00"};
    // Row 1 absorbs the full 30000, so the loop ends before rows 2 and 3.
    Allocate(rows, 30000);
    EXPECT_EQ(rows[1].thisPayment, "300.00");
    EXPECT_EQ(rows[2].thisPayment, "5.00");
    EXPECT_EQ(rows[3].thisPayment, "9.00");
}

// Amount comes first, then payee, bank, account and invoice. The information flag is set for the
// three bank details and not for the amount or the invoice.
TEST(TransactionPayments, ConfirmationChecksComeInOrder) {
    const PaymentForm full{"300", "660207 公共设施维修", "D1 工程部", "F-1", "宏达", "工商银行", "6222", "2026-03-18"};
    struct Case {
        std::function<void(PaymentForm&)> change;
        QString message;
        bool information;
    };
    const Case cases[] = {
        {[](PaymentForm& f) {
             // The payee is emptied as well, so getting the amount message proves that the amount
             // is checked before the payee.
             f.amount = "10000000000000000";
             f.payee = "";
         },
         "付款金额超出可保存的最大金额 9999999999999999.99，请核对", false},
        {[](PaymentForm& f) {
             f.amount = "0";
             f.payee = "";
         },
         "请确定本次付款的金额", false},
        {[](PaymentForm& f) {
             f.payee = "";
             f.bank = "";
         },
         "对方单位不能为空!", true},
        {[](PaymentForm& f) { f.bank = ""; }, "开户银行不能为空!", true},
        {[](PaymentForm& f) { f.bankAccount = ""; }, "银行帐号不能为空!", true},
        {[](PaymentForm& f) { f.invoice = ""; }, "你未输入发票编号，请核对\r\n\r\n必须输入发票编号", false},
    };
    for (const Case& c : cases) {
        PaymentForm f = full;
        c.change(f);
        const std::optional<PaymentCheck> check = CheckPaymentForm(f);
        // The pointer access below needs a value, so a missing refusal must end the test here.
        ASSERT_TRUE(check);
        EXPECT_EQ(check->message, c.message);
        EXPECT_EQ(check->information, c.information);
    }
    EXPECT_EQ(CheckPaymentForm(full), std::nullopt);
    // Only chosen rows are added: 100.00 and 200.00 match the form's 300, and the unchosen 50.00
    // is ignored.
    const QList<PaymentRow> rows = {{0, 0, true, "100.00"}, {0, 0, true, "200.00"}, {0, 0, false, "50.00"}};
    EXPECT_EQ(CheckPaymentTotal(full, rows), std::nullopt);
    PaymentForm less = full;
    less.amount = "200";
    // The message names the sum of the rows, 300, and not the 200 typed in the form.
    EXPECT_EQ(CheckPaymentTotal(less, rows), "本次付款合计金额为：300，请核对！");
    // Twice the largest amount still fits a qint64, so this refusal comes from the column's limit
    // and not from integer overflow.
    const QList<PaymentRow> tooMuch = {{0, 0, true, "9999999999999999.99"}, {0, 0, true, "9999999999999999.99"}};
    EXPECT_EQ(CheckPaymentTotal(full, tooMuch), "本次付款金额合计超出可保存的最大金额 9999999999999999.99，请核对");
}

// AmountKey receives the key and the text typed so far and returns the key to let it through or 0
// to drop it. In "1..5a" the second point is dropped because the text already holds one, and the
// letter is dropped as well. Backspace passes whatever the text holds.
TEST(TransactionPlan, AmountKeysTakeDigitsAndOnePoint) {
    QString typed;
    for (QChar c : QStringLiteral("1..5a"))
        if (int k = AmountKey(c.unicode(), typed))
            typed += QChar(k);
    EXPECT_EQ(typed, "1.5");
    EXPECT_EQ(AmountKey('\b', "1.5"), '\b');
}

}  // namespace
