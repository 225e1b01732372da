/*
 * Tests how a closing turns a paid repair's fee into a row of WYZJ and, where one is due, an
 * issued invoice. `CheckReceivable` comes first: it puts its questions to the user and returns a
 * plan, or nothing when the invoice is not settled. `PostReceivable` then writes that plan inside
 * an open transaction and looks at the invoice again, because someone else may have issued it in
 * between. Each test starts from the same five invoices in two books, and comparisons before and
 * after show what was left untouched.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "db/query.h"
#include "db/transaction.h"
#include "repair/closing/closing_receivable.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "table_rows.h"

namespace {

using platform::MsgAnswer;
using repair::ReceivableInputs;

// Book PJ1: 0003 and 0004 blank, 0002 voided, 0001 issued; book PJ2 has its own 0003.
const QString kInvoices = QStringLiteral(
    "INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 作废日期) VALUES"
    " ('PJ1', '0001', '2026-03-01 00:00:00', NULL), ('PJ1', '0002', NULL, '2026-03-01 00:00:00'),"
    " ('PJ1', '0003', NULL, NULL), ('PJ1', '0004', NULL, NULL), ('PJ2', '0003', NULL, NULL);");

// The fee is not marked as collected here, so no invoice is touched even though the kind is an
// issued one. No customer number is set either, which leaves ZH_ID as the key of the row.
ReceivableInputs Paid() {
    ReceivableInputs in;
    in.zhId = QStringLiteral("42");
    in.orderNumber = QStringLiteral("00000016");
    in.paidService = true;
    in.chargeItem = {true, QStringLiteral("07"), QStringLiteral("维修费"), QStringLiteral("5102")};
    in.invoiceKind = repair::kIssuedInvoice;
    in.bookCode = QStringLiteral("PJ1");
    in.payer = QStringLiteral("翠湖花园 3栋201 张先生");
    in.fee = QStringLiteral("18.00");
    in.completionTime = QStringLiteral("2026-03-05 16:30");
    in.signer = QStringLiteral("张先生");
    in.workers = QStringLiteral("1004,1005");
    in.workerNames = QStringLiteral("王五,赵六");
    in.userName = QStringLiteral("李四");
    in.userDept = QStringLiteral("0201");
    return in;
}

// Collected, of the issued kind and with a number: together these make the check ask about the
// invoice. 0003 is blank in both books, so the book code has to tell the two rows apart.
ReceivableInputs Issued(const QString& number = QStringLiteral("0003")) {
    ReceivableInputs in = Paid();
    in.feeCollected = true;
    in.invoiceNumber = number;
    return in;
}

// The three tables a posting writes to; equal snapshots before and after mean that nothing was
// stored.
QStringList Snapshot() { return posttest::TableRows({"票据", "票据开票数据", "WYZJ"}); }

const QString kWyzj = QStringLiteral(
    "SELECT ZJ_ID, ZH_ID, 客户编号, ZJ_CNY, 票据入库单编号, 发票号码, ZJ_SKRQ, ZJ_je, ZJ_LX, ZJ_DX, 备注 FROM WYZJ");
// Matches the order number, completion time and signer in `Paid`, and has to change with them.
const QString kRemark = QStringLiteral("维修任务单编号：00000016 完成日期为：2026-03-05 16:30 签字确认：张先生");

// Check then post in the closing's transaction; the posting's outcome.
repair::ReceivablePosting CheckAndPost(const ReceivableInputs& in) {
    // The check runs before the transaction opens, so no transaction stays open while a question
    // waits for its answer.
    const auto plan = repair::CheckReceivable(in);
    EXPECT_TRUE(plan.has_value());
    if (!plan)
        return {};
    db::Transaction tx;
    const auto posted = repair::PostReceivable(*plan);
    EXPECT_TRUE(posted.ok());
    // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned, so
    // this return keeps a failed result from being read.
    if (!posted.ok())
        return {};
    EXPECT_TRUE(posted->refusal.isEmpty());
    EXPECT_TRUE(tx.commit().ok());
    return *posted;
}

TEST(Receivable, NoneWithoutAPayingCustomerOrChargeItem) {
    const struct {
        const char* name;
        void (*change)(ReceivableInputs&);
    } cases[] = {
        {"neither ZH_ID nor 客户编号", [](ReceivableInputs& in) { in.zhId.clear(); }},
        {"another funding source", [](ReceivableInputs& in) { in.paidService = false; }},
        {"no charge item", [](ReceivableInputs& in) { in.chargeItem = {}; }},
    };
    for (const auto& c : cases) {
        testsupport::TestDatabase db(kInvoices);
        testsupport::ScriptedMessages none;  // not even the invoice questions
        // Without an invoice number the check would ask for one if it got that far. As no box is
        // expected, the cases show that customer, funding and charge item are looked at first.
        ReceivableInputs in = Issued(QString());
        c.change(in);
        const QStringList before = Snapshot();
        const repair::ReceivablePosting posting = CheckAndPost(in);
        EXPECT_EQ(posting.outcome, QStringLiteral("无")) << c.name;
        EXPECT_FALSE(posting.wyzjId().isValid()) << c.name;
        EXPECT_EQ(Snapshot(), before) << c.name;
    }
}

TEST(Receivable, RowOfTheResidentOrCustomerWithoutInvoice) {
    // The collection date is this day with its time cut to midnight, so 10:00:00 becomes 00:00:00
    // in ZJ_SKRQ.
    testsupport::FixedClock clock(QStringLiteral("2026-03-07 10:00:00"));
    const struct {
        const char* name;
        const char* zhId;
        const char* customer;
        bool collected;
        int kind;
        const char* expected;  // ZH_ID|客户编号|ZJ_CNY|book|number|ZJ_SKRQ after ZJ_ID
    } cases[] = {
        {"resident, not collected", "42", "", false, repair::kIssuedInvoice, "42|<null>|202603|<null>|<null>|<null>"},
        {"customer only", "", "HT-2026-01", false, repair::kNoInvoice, "<null>|HT-2026-01|202603|<null>|<null>|<null>"},
        {"resident before customer", "42", "HT-2026-01", false, repair::kNoInvoice,
         "42|<null>|202603|<null>|<null>|<null>"},
        {"collected, quota invoice", "42", "", true, repair::kQuotaInvoice,
         "42|<null>|202603|<null>|<null>|2026-03-07 00:00:00"},
        {"collected, no invoice", "42", "", true, repair::kNoInvoice,
         "42|<null>|202603|<null>|<null>|2026-03-07 00:00:00"},
    };
    for (const auto& c : cases) {
        testsupport::TestDatabase db(kInvoices);
        testsupport::ScriptedMessages none;
        ReceivableInputs in = Paid();
        // When both are given the resident wins: 42 is stored and 客户编号 stays NULL. An empty ZH_ID
        // is stored as NULL too, not as an empty text.
        in.zhId = QString::fromUtf8(c.zhId);
        in.customerNo = QString::fromUtf8(c.customer);
        in.feeCollected = c.collected;
        in.invoiceKind = c.kind;
        // Given in each case and used in none, since each lacks either the collected fee or the
        // issued kind.
        in.invoiceNumber = QStringLiteral("0003");
        const QStringList invoices = testsupport::rowsOf(QStringLiteral("SELECT * FROM 票据"));
        const repair::ReceivablePosting posting = CheckAndPost(in);
        EXPECT_EQ(posting.outcome, QStringLiteral("1")) << c.name;
        EXPECT_EQ(posting.wyzjId(), QVariant(qint64(1))) << c.name;
        EXPECT_EQ(testsupport::rowsOf(kWyzj),
                  QStringList{"1|" + QString::fromUtf8(c.expected) + "|18|07|壹拾捌圆整|" + kRemark})
            << c.name;
        EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT * FROM 票据")), invoices) << c.name;
        EXPECT_TRUE(testsupport::rowsOf(QStringLiteral("SELECT * FROM 票据开票数据")).isEmpty()) << c.name;
    }
}

// A paid order repaired for nothing still posts its row; 0 in capitals is the empty text.
TEST(Receivable, AZeroFeeStoresEmptyCapitalsNotNull) {
    for (const char* fee : {"0", "0.00", ""}) {
        // The empty fee counts as 0. A NULL in ZJ_DX would read "0|<null>", so "0|" holds just for
        // an empty text.
        testsupport::TestDatabase db(kInvoices);
        testsupport::ScriptedMessages none;
        ReceivableInputs in = Paid();
        in.fee = QString::fromUtf8(fee);
        CheckAndPost(in);
        EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT ZJ_je, ZJ_DX FROM WYZJ")), QStringList{"0|"}) << fee;
    }
}

TEST(Receivable, IssuedInvoiceConfirmedFillsTheBlankInvoice) {
    testsupport::FixedClock clock(QStringLiteral("2026-03-07 10:00:00"));
    // With workers listed by number, the receiver on the invoice is taken from `workerNames`; when
    // the workers text is 维保单位 it is `userName` instead.
    const struct {
        const char* workers;
        const char* receiver;
    } cases[] = {{"1004,1005", "王五,赵六"}, {"维保单位", "李四"}};
    for (const auto& c : cases) {
        testsupport::TestDatabase db(kInvoices);
        ReceivableInputs in = Issued();
        in.workers = QString::fromUtf8(c.workers);
        testsupport::ScriptedMessages boxes;
        boxes.expect(QStringLiteral("请确定提供给客户的发票编号为：0003\n\n付款人为：翠湖花园 3栋201 张先生\n\n"
                                    "收费项目为：维修费\n\n\n\n【以上开票信息必须正确无误】\n\n\n\n是否继续？"),
                     MsgAnswer::Yes);
        const repair::ReceivablePosting posting = CheckAndPost(in);
        EXPECT_TRUE(boxes.done());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(boxes.shown()[0].icon, platform::MsgIcon::None);
        EXPECT_EQ(posting.outcome, QStringLiteral("1"));
        // The fixture sets no payer, so this condition picks exactly the invoices filled in by the
        // posting. A single row shows that 0003 of book PJ2 was left alone.
        EXPECT_EQ(testsupport::rowsOf(
                      QStringLiteral("SELECT 入库单编号, 票据编号, 付款人, 金额, 收款日期, 开票人, 收款人, 收款方式,"
                                     " 开票部门编号, 开票日期 FROM 票据 WHERE 付款人 IS NOT NULL")),
                  QStringList{"PJ1|0003|翠湖花园 3栋201 张先生|18|2026-03-07 00:00:00|李四|" +
                              QString::fromUtf8(c.receiver) + "|现金|0201|2026-03-07 00:00:00"})
            << c.workers;
        // 票据id is 3 because PJ1's 0003 is the third row of the fixture. The fee of 18.00 becomes
        // one unit at a price of 18.
        EXPECT_EQ(testsupport::rowsOf(
                      QStringLiteral("SELECT 票据编号, 摘要, 数量, 单价, 单位, 金额, 科目代号, 票据id, 入库单编号,"
                                     " 收费项目代号, 项目 FROM 票据开票数据")),
                  QStringList{"0003|维修任务单编号：00000016|1|18|次|18|5102|3|PJ1|07|维修费"});
        EXPECT_EQ(testsupport::rowsOf(kWyzj),
                  QStringList{"1|42|<null>|202603|PJ1|0003|2026-03-07 00:00:00|18|07|壹拾捌圆整|" + kRemark});
    }
}

TEST(Receivable, InvoiceNotSettledStopsWithNothingWritten) {
    const struct {
        const char* name;
        const char* number;
        const char* book;
        // Null marks the case that gets as far as the confirmation; the others stop at the request
        // for a number.
        const char* box;
        MsgAnswer answer;
    } cases[] = {
        {"no number", "", "PJ1", "请确定发票编号", MsgAnswer::Ok},
        {"issued already", "0001", "PJ1", "请确定发票编号", MsgAnswer::Ok},
        {"voided", "0002", "PJ1", "请确定发票编号", MsgAnswer::Ok},
        {"not in the chosen book", "0004", "PJ2", "请确定发票编号", MsgAnswer::Ok},
        {"no book chosen", "0003", "", "请确定发票编号", MsgAnswer::Ok},
        {"confirmation answered No", "0003", "PJ1", nullptr, MsgAnswer::No},
    };
    for (const auto& c : cases) {
        testsupport::TestDatabase db(kInvoices);
        ReceivableInputs in = Issued(QString::fromUtf8(c.number));
        in.bookCode = QString::fromUtf8(c.book);
        testsupport::ScriptedMessages boxes;
        if (c.box)
            boxes.expect(QString::fromUtf8(c.box), c.answer);
        else
            boxes.expectPrefix(QStringLiteral("请确定提供给客户的发票编号为：0003"), c.answer);
        const QStringList before = Snapshot();
        EXPECT_FALSE(repair::CheckReceivable(in).has_value()) << c.name;
        EXPECT_TRUE(boxes.done()) << c.name;
        EXPECT_EQ(boxes.shown().size(), 1) << c.name;
        EXPECT_EQ(Snapshot(), before) << c.name;
    }
}

TEST(Receivable, InvoiceIssuedElsewhereAfterTheCheckRefusesAndLeavesNothing) {
    testsupport::TestDatabase db(kInvoices);
    testsupport::ScriptedMessages boxes;
    boxes.expectPrefix(QStringLiteral("请确定提供给客户的发票编号为："), MsgAnswer::Yes);
    const auto plan = repair::CheckReceivable(Issued());
    ASSERT_TRUE(plan.has_value());
    // Another closing issues the same invoice while this one asks its questions.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE 票据 SET 开票日期 = '2026-03-07 00:00:00', 付款人 = N'别人'"
                                           " WHERE 入库单编号 = 'PJ1' AND 票据编号 = '0003'"))
                    .ok());
    // Taken after the other closing's update, so the comparison below shows that its invoice is
    // kept as well.
    const QStringList before = Snapshot();
    {
        db::Transaction tx;
        const auto posted = repair::PostReceivable(*plan);
        // A refusal is not an error: the call succeeds and carries the reason in its text. The
        // commit after it still fails, so a caller who overlooks the refusal stores nothing.
        ASSERT_TRUE(posted.ok());
        EXPECT_EQ(posted->refusal, QStringLiteral("票据【0003】已被他人使用，本次操作未保存！"));
        EXPECT_FALSE(tx.commit().ok());
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST(Receivable, TextsRoundTripUnchanged) {
    testsupport::FixedClock clock(QStringLiteral("2026-03-07 10:00:00"));
    // In SQL a doubled quote stands for one, so this adds invoice N'o;5 in book P'J;1.
    testsupport::TestDatabase db(kInvoices + QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号) VALUES"
                                                            " ('P''J;1', 'N''o;5');"));
    ReceivableInputs in = Issued(QStringLiteral("N'o;5"));
    // Without ZH_ID the customer number is stored, which puts its quote and semicolon to the test
    // too.
    in.zhId.clear();
    in.customerNo = QStringLiteral("HT'01;");
    in.bookCode = QStringLiteral("P'J;1");
    in.payer = QStringLiteral("O'Brien; 张\"先生\"");
    in.signer = QStringLiteral("签'字;人");
    in.orderNumber = QStringLiteral("WX'1;");
    in.userName = QStringLiteral("李'四");
    in.chargeItem = {true, QStringLiteral("0'7"), QStringLiteral("维修 费;'"), QStringLiteral("51'02")};
    testsupport::ScriptedMessages boxes;
    // The wording comes from the code itself here, as IssuedInvoiceConfirmedFillsTheBlankInvoice
    // already checks it in full.
    boxes.expect(repair::InvoiceConfirmation(in), MsgAnswer::Yes);
    ASSERT_EQ(CheckAndPost(in).outcome, QStringLiteral("1"));
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 付款人, 开票人, 收款人 FROM 票据 WHERE 票据编号 = 'N''o;5'")),
              QStringList{"O'Brien; 张\"先生\"|李'四|王五,赵六"});
    EXPECT_EQ(testsupport::rowsOf(
                  QStringLiteral("SELECT 票据编号, 摘要, 科目代号, 入库单编号, 收费项目代号, 项目 FROM 票据开票数据")),
              QStringList{"N'o;5|维修任务单编号：WX'1;|51'02|P'J;1|0'7|维修 费;'"});
    EXPECT_EQ(
        testsupport::rowsOf(QStringLiteral("SELECT 客户编号, 票据入库单编号, 发票号码, ZJ_LX, 备注 FROM WYZJ")),
        QStringList{"HT'01;|P'J;1|N'o;5|0'7|维修任务单编号：WX'1; 完成日期为：2026-03-05 16:30 签字确认：签'字;人"});
}

}  // namespace
