// What 工程项目事务处理 writes outside its panels: claim and contract
// numbers taken while free, balances lowered, a construction contract that
// the tenants' address tree does not list, and saves that find their rows
// gone.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "db/claim.h"
#include "db/dialect.h"
#include "db/query.h"
#include "platform/tree_view.h"
#include "projects/transactions/site_store.h"
#include "projects/transactions/transaction_store.h"
#include "repair/reception/address_tree.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using namespace projects;
using testsupport::rowsOf;

// A confirmed payment of 40.00 on plan row 11, given as lines ready to write. The form holds the
// amount as text and the line holds it as 4000 hundredths; a test that changes one has to change
// the other. Plan row 11 must exist in the database, otherwise ConfirmPayment refuses the payment.
PaymentConfirmation Payment() {
    return {{"40", "660207 公共设施维修", "D1 工程部", "F-1", "宏达", "工商银行", "6222", "2026-03-18"},
            "【P-3】丙工程",
            {{11, 4000}}};
}

// The next serial comes from the largest 流水号, not from the claim numbers themselves, so 'BX-9'
// with serial 41 leads to 42. In the third case GC-000042 exists with a NULL serial: the maximum
// is still 41, the number for 42 turns out to be taken, and 43 is used and stored.
TEST(TransactionStore, ClaimNumbersFollowTheLargestSerialAndStepOverTakenOnes) {
    struct Case {
        const char* claims;  // rows of 报销单表 before
        QString number;
        QString serial;
    };
    const Case cases[] = {
        {"", "GC-000001", "1"},
        {"INSERT INTO 报销单表 (报销单编号, 流水号) VALUES ('BX-9', 41);", "GC-000042", "42"},
        {"INSERT INTO 报销单表 (报销单编号, 流水号) VALUES ('BX-9', 41), ('GC-000042', NULL);", "GC-000043", "43"},
    };
    for (const Case& c : cases) {
        // Each case starts from a database of its own, since a claim left by the case before would
        // move the numbering on.
        testsupport::TestDatabase database(
            QString::fromUtf8(c.claims) +
            "INSERT INTO 合同付款计划表 (ID, 合同编号, 付款日期, 付款金额, 余额) VALUES (11, 'HT-1', '2026-03-01', 100, 100);");
        testsupport::FixedClock clock("2026-03-18 10:00:00");
        app::Login().CurrentStaffNo = "1001";
        const db::Result<ConfirmedPayment> claim = ConfirmPayment(Payment());
        // The result is read through a pointer afterwards, so a failed save has to stop the test
        // here with its error text.
        ASSERT_TRUE(claim) << claim.error().message().toStdString();
        EXPECT_EQ(claim->claim, c.number);
        EXPECT_EQ(rowsOf("SELECT 流水号 FROM 报销单表 WHERE 报销单编号 = ?", {c.number}), QStringList({c.serial}));
        // 余额 100.00 paid 40.00 leaves 60.
        EXPECT_EQ(rowsOf("SELECT 余额 FROM 合同付款计划表 WHERE ID = 11"), QStringList({"60"}));
        EXPECT_EQ(rowsOf("SELECT count(*) FROM 合同付款记录 WHERE 凭证编号 = ?", {c.number}), QStringList({"1"}));
    }
    // The login state outlives the test, so the staff number is cleared to keep it out of later
    // tests.
    app::Login().clear();
}

// Choosing a number and inserting it are two steps, and another user can take the number in
// between. The save has to try the next number and also attach its detail line to the claim it
// really inserted.
TEST(TransactionStore, AClaimNumberTakenMeanwhileMovesOnAndTheLineGoesToTheNewClaim) {
    testsupport::TestDatabase database(
        "INSERT INTO 合同付款计划表 (ID, 合同编号, 付款日期, 付款金额, 余额) VALUES (11, 'HT-1', '2026-03-01', 100, 100);");
    testsupport::FixedClock clock("2026-03-18 10:00:00");
    // Another user saves GC-000001 after this one chose it.
    db::ClaimHook other([](const db::CodeRow& row) {
        // The comparison keeps the hook from inserting anything when it is called for GC-000002,
        // the number tried next.
        if (row.code == QStringLiteral("GC-000001")) {
            ASSERT_TRUE(db::execute("INSERT INTO 报销单表 (报销单ID, 报销单编号, 流水号) VALUES (7, 'GC-000001', 1)"));
        }
    });
    const db::Result<ConfirmedPayment> claim = ConfirmPayment(Payment());
    ASSERT_TRUE(claim) << claim.error().message().toStdString();
    EXPECT_EQ(claim->claim, "GC-000002");
    // The join goes through 报销单ID. Had the line been tied to the other user's claim, whose ID is
    // 7, this would read GC-000001|40.
    EXPECT_EQ(rowsOf("SELECT 报销单表.报销单编号, 报销单明细.金额 FROM 报销单明细"
                     " INNER JOIN 报销单表 ON 报销单表.报销单ID = 报销单明细.报销单ID"),
              QStringList({"GC-000002|40"}));
}

// The claim is numbered by the one claim mechanism: on SQL Server its insert
// locks the range it found free.
TEST(TransactionStore, AClaimIsInsertedOnlyWhileItsNumberIsFreeWithSqlServersLockHints) {
    // The payment needs its plan row, while 报销单表 starts empty, so the first number tried is
    // GC-000001.
    testsupport::TestDatabase database(
        "INSERT INTO 合同付款计划表 (ID, 合同编号, 付款日期, 付款金额, 余额) VALUES (11, 'HT-1', '2026-03-01', 100, 100);");
    testsupport::FixedClock clock("2026-03-18 10:00:00");
    QStringList claims;
    db::ClaimHook seen([&](const db::CodeRow& row) {
        // The statement is built for SQL Server only as text to inspect; the hook does not run it,
        // so the test needs no such server.
        claims << row.code.toString() + " " + db::ClaimInsertSql(row, db::Dialect(db::Engine::SQLServer));
    });
    ASSERT_TRUE(ConfirmPayment(Payment()));
    // One entry means the free number was taken at the first try. It also guards the index used
    // below.
    ASSERT_EQ(claims.size(), 1);
    EXPECT_TRUE(claims[0].startsWith("GC-000001 INSERT INTO 报销单表 (报销单编号, 流水号, "))
        << claims[0].toStdString();
    // The check and the insert are one statement, and the hints keep the checked range locked
    // until the transaction ends. Without them two sessions could both find the number free and
    // both insert it.
    EXPECT_TRUE(
        claims[0].endsWith(" WHERE NOT EXISTS (SELECT 1 FROM 报销单表 WITH (UPDLOCK, HOLDLOCK) WHERE 报销单编号 = ?)"))
        << claims[0].toStdString();
}

// Two users read the same due plan row of 60000.00 and confirm one after the
// other: the second payment goes through only while the row can still take
// it, and the row's balance is what the payments leave of it.
TEST(TransactionStore, TwoUsersPayingOnOneDueRowNeverPayItPastItsAmount) {
    // Of 60000.00, a first payment of 40000.00 leaves 20000.00, so a second 40000.00 no longer
    // fits and is turned away as Taken. After a first payment of 20000.00 the second 40000.00 fits
    // exactly and brings the balance to 0: the bound is inclusive.
    struct Case {
        qint64 first, second;  // hundredths
        app::WriteOutcome outcome;
        QStringList paid;
        QString left;
    };
    const Case cases[] = {
        {4000000, 4000000, app::WriteOutcome::Taken, {"40000"}, "20000"},
        {2000000, 4000000, app::WriteOutcome::Written, {"20000", "40000"}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        // The voided 60000 equals the whole row. If it were counted as paid, neither payment could
        // go through, so both cases also prove that voided records are skipped.
        testsupport::TestDatabase database(
            "INSERT INTO 合同付款计划表 (ID, 合同编号, 付款日期, 付款金额, 余额)"
            " VALUES (11, 'HT-1', '2026-03-01', 60000, 60000);"
            // A voided payment pays nothing.
            "INSERT INTO 合同付款记录 (合同付款计划ID, 付款金额, 作废) VALUES (11, 60000, 1);");
        testsupport::FixedClock clock("2026-03-18 10:00:00");
        // Form amount and line are set from the same value, so the payment agrees with itself and
        // a refusal can come only from the row's balance.
        const auto payment = [](qint64 amount) {
            PaymentConfirmation p = Payment();
            p.form.amount = CentsText(amount);
            p.lines = {{11, amount}};
            return p;
        };
        // Both grids were read before either payment: the whole row is due.
        ASSERT_EQ(ReadPlanPayments("HT-1", true)->at(0).paid, 0);
        // Both payments are put together before the first is saved. The second therefore rests on
        // an outdated reading, and the save must look at the row again instead of relying on what
        // the grid showed.
        const PaymentConfirmation theirs = payment(c.first), mine = payment(c.second);
        const db::Result<ConfirmedPayment> first = ConfirmPayment(theirs);
        ASSERT_TRUE(first) << first.error().message().toStdString();
        ASSERT_EQ(first->outcome, app::WriteOutcome::Written);
        const db::Result<ConfirmedPayment> second = ConfirmPayment(mine);
        // Losing the race is not an error: the result holds a value, and its outcome tells Written
        // from Taken. A caller that tests the result alone would take a refused payment for a
        // saved one.
        ASSERT_TRUE(second) << second.error().message().toStdString();
        EXPECT_EQ(second->outcome, c.outcome);
        EXPECT_EQ(rowsOf("SELECT 付款金额 FROM 合同付款记录 WHERE 作废 = 0 ORDER BY ID"), c.paid);
        EXPECT_EQ(rowsOf("SELECT 余额 FROM 合同付款计划表"), QStringList({c.left}));
        // The number of claims and of detail lines equals the number of payments recorded, so a
        // payment turned away as Taken leaves no claim behind without a payment.
        EXPECT_EQ(rowsOf("SELECT count(*) FROM 报销单表"), QStringList({QString::number(c.paid.size())}));
        EXPECT_EQ(rowsOf("SELECT count(*) FROM 报销单明细"), QStringList({QString::number(c.paid.size())}));
    }
}

// The payments panel's rows of contract HT-1: 11 due with 40.00 of it paid
// now, 12 due but unchosen, 13 paid in full.
PaymentRequest Request() {
    // Row amounts are in hundredths, so 60000 here stands beside a plan row of 600 in the
    // database, and the last number of each row is the plan row's ID. The chosen rows add up to
    // 40.00, the same as the form's amount; changing either side alone makes the request fail the
    // total check.
    return {{"40", "660207 公共设施维修", "D1 工程部", "FP-1", "宏达建筑", "工商银行", "6222", "2026-03-18"},
            "【P-3】丙工程",
            true,
            "HT-1",
            {{60000, 0, true, "40.00", 11}, {70000, 0, false, "0", 12}, {30000, 30000, false, "", 13}}};
}

// RecordPayment takes what the panel holds, runs the checks and only then writes. Each case
// changes one thing in a request that would otherwise be recorded, so the outcome can be traced to
// that change.
TEST(TransactionStore, APaymentIsRecordedOnlyWhenItsBoxesItsContractAndItsRowsAgree) {
    struct Case {
        const char* what;
        std::function<void(PaymentRequest&)> change;
        QString refusal;  // empty: recorded
        // Set for a missing invoice number and for no other refusal in the table.
        bool toInvoice = false;
    };
    const Case cases[] = {
        {"no invoice", [](PaymentRequest& r) { r.form.invoice.clear(); },
         "你未输入发票编号，请核对\r\n\r\n必须输入发票编号", true},
        {"the project's own plan", [](PaymentRequest& r) { r.contractPlan = false; },
         "该工程项目未签订施工合同，不能进行合同付款确认"},
        {"no contract", [](PaymentRequest& r) { r.contract.clear(); },
         "该工程项目未签订施工合同，不能进行合同付款确认"},
        {"more than the rows", [](PaymentRequest& r) { r.form.amount = "50"; }, "本次付款合计金额为：40，请核对！"},
        // A chosen row without an amount pays nothing.
        {"a chosen row without amount", [](PaymentRequest& r) { r.rows[2].chosen = true; }, ""},
        {"as the panel holds it", [](PaymentRequest&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestDatabase database(
            "INSERT INTO 合同付款计划表 (ID, 合同编号, 付款日期, 付款金额, 余额) VALUES"
            " (11, 'HT-1', '2026-03-01', 600, 600), (12, 'HT-1', '2026-03-18', 700, 700),"
            " (13, 'HT-1', '2026-04-01', 300, 0);");
        testsupport::FixedClock clock("2026-03-18 10:00:00");
        app::Login().CurrentStaffNo = "1001";
        PaymentRequest request = Request();
        c.change(request);
        // Two levels of outcome: the outer result fails on an error while saving, and its value is
        // either a PaymentCheck with the refusal or a ConfirmedPayment. A refusal is thus a
        // successful call, and callers must look at which of the two they hold.
        const db::Result<PaymentRecorded> recorded = RecordPayment(request);
        ASSERT_TRUE(recorded) << recorded.error().message().toStdString();
        if (!c.refusal.isEmpty()) {
            // get_if gives null when the other alternative is held, so the pointer is checked
            // before use.
            const PaymentCheck* refused = std::get_if<PaymentCheck>(&*recorded);
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->message, c.refusal);
            EXPECT_EQ(refused->toInvoice, c.toInvoice);
            // After a refusal there must be no claim, no detail line and no payment, and the
            // balances still add up to 600 + 700 + 0 = 1300.
            EXPECT_EQ(rowsOf("SELECT (SELECT count(*) FROM 报销单表), (SELECT count(*) FROM 报销单明细),"
                             " (SELECT count(*) FROM 合同付款记录), (SELECT sum(余额) FROM 合同付款计划表)"),
                      QStringList({"0|0|0|1300"}));
            continue;
        }
        const ConfirmedPayment* confirmed = std::get_if<ConfirmedPayment>(&*recorded);
        ASSERT_TRUE(confirmed);
        EXPECT_EQ(confirmed->outcome, app::WriteOutcome::Written);
        EXPECT_EQ(confirmed->claim, "GC-000001");
        // Several columns are derived: D1 is the code part of "D1 工程部", 1001 is the logged-in
        // staff number, and the day is stored with a midnight time.
        EXPECT_EQ(
            rowsOf("SELECT 报销单编号, 流水号, 部门代号, 报销费用类别, 报销类型, 报销日期, 付款方式, 对方单位名称,"
                   " 对方帐号, 对方银行, 报销单类型, 制单人, 一事一报 FROM 报销单表"),
            QStringList({"GC-000001|1|D1|工程款|预算|2026-03-18 00:00:00|银行-网上银行|宏达建筑|6222|工商银行|"
                         "合同付款|1001|0"}));
        // The text is built around the project label, and the account is the code part of "660207
        // 公共设施维修".
        EXPECT_EQ(rowsOf("SELECT 摘要, 科目代号, 金额 FROM 报销单明细"),
                  QStringList({"支付【P-3】丙工程的合同款|660207|40"}));
        // A single row is expected even in the case where row 13 is chosen without an amount: such
        // a row must not produce an empty payment record. 凭证编号 ties the payment to its claim.
        EXPECT_EQ(rowsOf("SELECT 合同付款计划ID, 付款日期, 付款金额, 凭证编号, 支付确认单编号, 科目代号, 作废"
                         " FROM 合同付款记录"),
                  QStringList({"11|2026-03-18 00:00:00|40|GC-000001||660207|0"}));
        // Row 11 drops from 600 to 560 by the 40 paid; rows 12 and 13 keep their balances.
        EXPECT_EQ(rowsOf("SELECT 余额 FROM 合同付款计划表 ORDER BY ID"), QStringList({"560", "700", "0"}));
    }
    app::Login().clear();
}

// A project P-1 with notice KT-1, inspection record 5, contract HT-1 with
// plan row 11 and ledger row 21.
const char* const kSaveRows =
    "INSERT INTO 零星工程立项记录 (ID, 立项编号, 对应科目) VALUES (1, 'P-1', '6602 维修费');"
    "INSERT INTO 零星工程开工通知 (编号, 工程编号) VALUES ('KT-1', 'P-1');"
    "INSERT INTO 检查记录 (ID, 分类标识, 类别标识) VALUES (5, '工程项目', 'P-1');"
    "INSERT INTO 合同信息 (合同编号, 流水号) VALUES ('HT-1', 1);"
    "INSERT INTO 合同付款计划表 (ID, 合同编号, 付款日期, 付款金额, 余额) VALUES (11, 'HT-1', '2026-03-01', 100, 100);"
    "INSERT INTO 零星工程应收应分摊台账 (ID, 工程项目编号, 台账资金, 金额) VALUES (21, 'P-1', '业主自筹', 85);";

// What each save changes when it succeeds, read back to see nothing was written.
const char* const kWritten =
    "SELECT (SELECT count(*) FROM 零星工程付款计划表), (SELECT count(*) FROM 合同付款计划表),"
    " (SELECT count(*) FROM 零星工程应收应分摊台账), (SELECT count(*) FROM 零星工程其他记录),"
    " (SELECT count(*) FROM 报销单表), (SELECT count(*) FROM 合同付款记录),"
    " (SELECT 对应科目 FROM 零星工程立项记录 WHERE ID = 1), (SELECT 对应科目 FROM 合同信息),"
    " (SELECT 签发日期 FROM 零星工程开工通知), (SELECT 确认日期 FROM 零星工程开工通知)";

// Every case removes a row the save depends on, then expects a message naming what is missing and
// a database that looks just as it did before the save.
TEST(TransactionStore, ASaveWhoseRowIsGoneWritesNothingAndSaysSo) {
    const QDateTime at(QDate(2026, 3, 18), QTime(10, 0));
    const QDate day = at.date();
    // An empty last field marks a row that is not stored yet and will be inserted. A filled one,
    // such as "11" or "21", is the ID of a stored row to be updated, and that is the kind that can
    // turn out to be gone.
    const PlanRow newRow{"2026-04-01", "", "50", ""};
    const LedgerRow newLedger{"专项资金", "物业", true, "40.00", ""};
    struct Case {
        const char* removed;  // what another user removed before the save
        std::function<db::Status()> save;
        QString message;
    };
    const Case cases[] = {
        {"DELETE FROM 零星工程立项记录", [] { return SaveConstructionUnit("P-1", "宏达"); },
         "工程项目P-1已不存在，施工单位未保存"},
        {"DELETE FROM 合同信息",
         [] {
             return SavePlan({true, "HT-1", "P-1", "6601 材料费", "", {{"2026-03-01", "", "100", "11"}}});
         },
         "合同HT-1已不存在，付款计划未保存"},
        {"DELETE FROM 零星工程立项记录",
         [&] {
             return SavePlan({false, "P-1", "P-1", "6601 材料费", "D1 工程部", {newRow}});
         },
         "工程项目P-1已不存在，付款计划未保存"},
        {"DELETE FROM 合同付款计划表",
         [&] {
             // The new row stands first and is valid; the missing one is second. The message
             // counts rows from 1, and the unchanged row counts prove that the new row is not kept
             // when a later one fails, so a plan is saved whole or not at all.
             return SavePlan({true, "HT-1", "P-1", "6601 材料费", "", {newRow, {"2026-03-01", "", "100", "11"}}});
         },
         "第2行付款计划已不存在，付款计划未保存"},
        {"DELETE FROM 零星工程应收应分摊台账",
         [&] {
             // The same holds for the ledger: the new first row must not remain once row 21 is
             // found missing.
             return SaveLedger({"P-1", "01", "D1", {newLedger, {"业主自筹", "物业", true, "85.00", "21"}}});
         },
         "第2行台账记录已不存在，台账未保存"},
        {"DELETE FROM 零星工程开工通知",
         [&] {
             return UpdateStartNotice("KT-1", {"P-1", day, "", "", "", "", "备注"});
         },
         "开工通知KT-1已不存在，通知未保存"},
        {"DELETE FROM 零星工程立项记录",
         [&] {
             const db::Result<app::WriteOutcome> issued = IssueStartNotice("KT-1", "P-1", "通知.docx",
                                                                           QByteArray("doc"), day);
             // The save returns a value on success, which this table has no use for; only its
             // error is passed on, so it can stand beside saves that return a plain status.
             return issued ? db::Status() : db::Status(issued.error());
         },
         "工程项目P-1已不存在，通知未签发"},
        {"DELETE FROM 零星工程开工通知",
         [&] {
             return SaveReceipt("KT-1", {day, "", "", "甲", "", ""});
         },
         "开工通知KT-1已不存在，回执未保存"},
        {"DELETE FROM 零星工程立项记录", [&] { return ConfirmStart("KT-1", "P-1", day, "开始施工"); },
         "工程项目P-1已不存在，开工未确认"},
        {"DELETE FROM 检查记录",
         [&] {
             const db::Result<HandlingSaved> saved = SaveHandling({5, "整改", "换", "张伟", at}, "P-1", "整改记录", {});
             return saved ? db::Status() : db::Status(saved.error());
         },
         "检查记录已不存在，异常处理信息未保存"},
        {"DELETE FROM 合同付款计划表",
         [] {
             const db::Result<ConfirmedPayment> claim = ConfirmPayment(Payment());
             return claim ? db::Status() : db::Status(claim.error());
         },
         "付款计划已不存在，本次付款未保存"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        testsupport::TestDatabase database(kSaveRows);
        testsupport::FixedClock clock(at);
        // The removal comes after the seeding and before the save, like another user deleting the
        // row while this one still has the panel open.
        ASSERT_TRUE(db::execute(c.removed));
        // The snapshot is taken after the removal. Taken earlier, it would differ by the deleted
        // rows and the comparison after the save would fail for the wrong reason.
        const QStringList left = rowsOf(kWritten);
        const db::Status saved = c.save();
        // A save that wrongly succeeds has no error to read, so a placeholder is compared with the
        // expected message instead.
        EXPECT_EQ(saved ? QStringLiteral("<saved>") : saved.error().description, c.message);
        EXPECT_EQ(rowsOf(kWritten), left);
    }
}

// Serials run across contract types: the second contract has another type and another word, yet it
// continues after the first one's 1. The second half makes sure that contracts saved this way do
// not appear as tenants of the managed buildings.
TEST(TransactionStore, ContractSerialsCountOverTypesAndAConstructionContractIsNoTenantsContract) {
    // The data holds one tenant, K1, whose contract HT-1 covers unit 100, and a contract number
    // WX-00000002 with a NULL serial. That number cannot raise the largest serial and is noticed
    // only when the number itself is looked up.
    testsupport::TestDatabase database(
        QStringLiteral("INSERT INTO 零星工程立项记录 (ID, 立项编号) VALUES (1, 'P-1'), (2, 'P-2');"
                       "INSERT INTO 楼表 (L_ID, 管理处, 楼编号, 地址1, 字1) VALUES (5, 'C', '1', 'A', '座');"
                       "INSERT INTO 室表 (S_ID, L_ID, 室, 层次) VALUES (100, 5, '101', '1');"
                       "INSERT INTO 客户信息 (客户编号, 客户名称) VALUES ('K1', '甲商户');"
                       "INSERT INTO 合同信息 (ID, 客户编号, 合同编号) VALUES (1, 'K1', 'HT-1');"
                       "INSERT INTO 合同单元信息 (单元ID, 合同ID, 起始日期) VALUES (100, 1, '2020-01-01 00:00:00');"
                       "INSERT INTO 合同信息 (合同编号, 流水号) VALUES ('WX-00000002', NULL);"));
    testsupport::FixedClock clock("2026-03-18 10:00:00");
    const ContractForm form{"宏达", true, "合同", "2026-03-01", "2026-03-02", "甲", "乙", "D1 工程部", "100"};
    const db::Result<QString> first = SaveNewContract({"1", "P-1", {"施工合同", "T1", ""}, form, "", ""});
    ASSERT_TRUE(first);
    // The contracts already stored carry no serial, so counting starts at 1, and an empty word
    // leaves the digits alone.
    EXPECT_EQ(*first, "00000001");
    // The next serial is 2, whose number is taken: 3.
    const db::Result<QString> second = SaveNewContract(
        {"2", "P-2", {"维修合同", "T2", " WX "}, form, "", "6602 维修费"});
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, "WX-00000003");
    // Filtering on 流水号 leaves out the seeded contracts. The word is stored trimmed and with its
    // hyphen, or as NULL when there is none, and of "6602 维修费" only the code is kept.
    EXPECT_EQ(rowsOf("SELECT 合同编号, coalesce(字, 'null'), 流水号, coalesce(对应科目, 'null') FROM 合同信息"
                     " WHERE 流水号 IS NOT NULL ORDER BY 流水号"),
              QStringList({"00000001|null|1|null", "WX-00000003|WX-|3|6602"}));

    platform::KeyedTree tree;
    repair::ShopUnitEntries units;
    ASSERT_TRUE(repair::LoadAddressTree(&tree, "C", true, units));
    // Three contracts besides the tenant's are stored by now, but unit 100 must remain the sole
    // entry. The size is asserted first because the first entry is read right after.
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units.begin()->ContractNo, "HT-1");
}

}  // namespace
