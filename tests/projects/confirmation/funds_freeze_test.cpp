#include "projects/confirmation/funds_freeze.h"

#include <gtest/gtest.h>

#include "db/claim.h"
#include "db/query.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using testsupport::TestDatabase;

// Department D1's approved plan P26 for 2026 with the account 5101 (spending)
// at 100.00 a month and 4101 (income) at 50.00 a month; a plan without its
// review done and another department's plan never count.
const QString kBudget = QStringLiteral(
    "INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '维修费'), ('4101', '维修收入'), ('2202', '暂存款');"
    "INSERT INTO 预算计划 (ID, 计划编号, 部门代号, 年度, 审核通过, 审核完成日期) VALUES"
    " (1, 'P25', 'D1', '2025', 1, '2025-01-03 00:00:00'), (2, 'P26', 'D1', '2026', 1, '2026-01-05 00:00:00'),"
    " (3, 'P26X', 'D2', '2026', 1, NULL), (4, 'P26Y', 'D3', '2026', 0, '2026-01-05 00:00:00');"
    "INSERT INTO 预算详细 (计划编号, 科目代码, 数据来源, 一月, 二月, 三月, 四月, 五月, 六月, 七月, 八月, 九月, 十月,"
    " 十一月, 十二月) VALUES"
    " ('P26', '5101', '支出预算', 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100),"
    " ('P26', '4101', '收入预算', 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50),"
    " ('P26', '9999', '其它', 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100);"
    // +30 in January on 5101, +12 in March; a refused request does not count.
    "INSERT INTO 预算调整审批单 (ID, 预算计划编号, 是否通过) VALUES (1, 'P26', 1), (2, 'P26', 0);"
    "INSERT INTO 预算调整详细 (预算调整ID, 科目代码, 月份, 拟调整预算额, 原预算金额) VALUES"
    " (1, '5101', '一月', 130, 100), (1, '5101', '三月', 112, 100), (2, '5101', '一月', 900, 100);"
    // Claims on 5101: approved 20 (Jan), undecided 7 (Mar); refused, void,
    // returned, 其他, 分摊, last year's and another department's never count.
    "INSERT INTO 报销单表 (报销单ID, 部门代号, 报批日期, 审批通过, 审批日期, 作废日期, 报销类型, 报销单类型, 出纳退回)"
    " VALUES (1, 'D1', '2026-01-31 18:00:00', 1, '2026-02-01 00:00:00', NULL, '预算', '普通', 0),"
    " (2, 'D1', '2026-03-02 00:00:00', 0, NULL, NULL, '预算', '普通', 0),"
    " (3, 'D1', '2026-01-10 00:00:00', 0, '2026-01-11 00:00:00', NULL, '预算', '普通', 0),"
    " (4, 'D1', '2026-01-10 00:00:00', 1, '2026-01-11 00:00:00', '2026-01-12 00:00:00', '预算', '普通', 0),"
    " (5, 'D1', '2026-01-10 00:00:00', 1, '2026-01-11 00:00:00', NULL, '预算', '普通', 1),"
    " (6, 'D1', '2026-01-10 00:00:00', 1, '2026-01-11 00:00:00', NULL, '其他', '普通', 0),"
    " (7, 'D1', '2026-01-10 00:00:00', 1, '2026-01-11 00:00:00', NULL, '预算', '分摊', 0),"
    " (8, 'D1', '2025-12-31 23:59:59', 1, '2026-01-11 00:00:00', NULL, '预算', '普通', 0),"
    " (9, 'D2', '2026-01-10 00:00:00', 1, '2026-01-11 00:00:00', NULL, '预算', '普通', 0);"
    "INSERT INTO 报销单明细 (报销单ID, 科目代号, 金额) VALUES (1, '5101', 20), (2, '5101', 7), (3, '5101', 1000),"
    " (4, '5101', 1000), (5, '5101', 1000), (6, '5101', 1000), (7, '5101', 1000), (8, '5101', 1000),"
    " (9, '5101', 1000), (1, '4101', 4);"
    // Personnel costs on 5101: 15 in February; unbudgeted ones never count.
    "INSERT INTO 人事费用 (预算科目, 金额, 预算, 预算部门, 日期) VALUES ('5101', 15, 1, 'D1', '2026-02-10 00:00:00'),"
    " ('5101', 500, 0, 'D1', '2026-02-10 00:00:00');"
    // Vouchers: submitted in March, debit 5 and credit 3 on 5101; one not
    // submitted, one void, one refused never count.
    "INSERT INTO 收入凭证 (ID, 凭证编号, 收款部门编号, 凭证日期, 交审日期, 作废日期, 审批日期, 审批同意, 流水号) VALUES"
    " (1, 'SR-00000001', 'D1', '2026-03-05 00:00:00', '2026-03-05 00:00:00', NULL, NULL, NULL, 1),"
    " (2, 'SR-00000002', 'D1', '2026-03-05 00:00:00', NULL, NULL, NULL, NULL, 2),"
    " (3, 'SR-00000003', 'D1', '2026-03-05 00:00:00', '2026-03-05 00:00:00', '2026-03-06 00:00:00', NULL, NULL, 3),"
    " (4, 'SR-00000004', 'D1', '2026-03-05 00:00:00', '2026-03-05 00:00:00', NULL, '2026-03-06 00:00:00', 0, 7);"
    "INSERT INTO 收入凭证明细 (凭证ID, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES (1, '5101', '维修费', 3, 5),"
    " (2, '5101', '维修费', 900, 900), (3, '5101', '维修费', 900, 900), (4, '5101', '维修费', 900, 900);");

TEST(BudgetBalance, PlanMonthsAndAdjustmentsAgainstWhatThePeriodSpent) {
    TestDatabase database(kBudget);
    struct Case {
        const char* account;
        QDate today;
        qint64 expected;  // hundredths
    } cases[] = {
        // January: 100 + 30 − 20 (claim) = 110.
        {"5101", QDate(2026, 1, 15), 11000},
        // March: 300 + 42 + 3 − 27 − 5 − 15 = 298.
        {"5101", QDate(2026, 3, 31), 29800},
        // December: 1200 + 42 + 3 − 27 − 5 − 15 = 1198.
        {"5101", QDate(2026, 12, 1), 119800},
        // Income: 150 + 4 (claim) = 154 in March.
        {"4101", QDate(2026, 3, 1), 15400},
        // No plan line, and a kind of line no formula knows.
        {"6101", QDate(2026, 3, 1), 0},
        {"9999", QDate(2026, 3, 1), 0},
    };
    for (const Case& c : cases) {
        const db::Result<qint64> balance = projects::BudgetBalance(
            QStringLiteral("P26"), QString::fromLatin1(c.account), QStringLiteral("D1"), c.today);
        ASSERT_TRUE(balance) << c.account;
        EXPECT_EQ(*balance, c.expected) << c.account << " " << c.today.toString(Qt::ISODate).toStdString();
    }
}

TEST(BudgetPlan, OnlyAnApprovedAndReviewedPlanOfTheYearCounts) {
    TestDatabase database(kBudget);
    EXPECT_EQ(*projects::ReadBudgetPlan(QStringLiteral("D1"), 2026), "P26");
    EXPECT_EQ(*projects::ReadBudgetPlan(QStringLiteral("D1"), 2027), "");
    EXPECT_EQ(*projects::ReadBudgetPlan(QStringLiteral("D2"), 2026), "");
    EXPECT_EQ(*projects::ReadBudgetPlan(QStringLiteral("D3"), 2026), "");
}

TEST(TransferVoucher, TakesTheNextSerialOfEveryModulesVouchersAndSkipsATakenNumber) {
    {
        TestDatabase empty;
        const db::Result<projects::TransferVoucher> first = projects::ClaimTransferVoucher(
            QStringLiteral("D1"), QStringLiteral("屋面'防水;工程项目资金冻结处理"), QStringLiteral("张伟"),
            QDate(2026, 3, 5));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->number, "ZD-00000001");
        EXPECT_EQ(
            testsupport::rowsOf(QStringLiteral("SELECT 凭证编号, 收款部门编号, 凭证日期, 交审日期, 审批日期, 审批同意,"
                                               " 流水号, 摘要, 制单人, 转帐, 预算转账 FROM 收入凭证")),
            QStringList({"ZD-00000001|D1|2026-03-05 00:00:00|2026-03-05 00:00:00|2026-03-05 00:00:00|1|1|"
                         "屋面'防水;工程项目资金冻结处理|张伟|1|1"}));
    }

    // The largest serial is 7 (another module's); ZD-00000008 is taken.
    TestDatabase database(kBudget +
                          QStringLiteral("INSERT INTO 收入凭证 (凭证编号, 流水号) VALUES ('ZD-00000008', NULL);"));
    const db::Result<projects::TransferVoucher> next = projects::ClaimTransferVoucher(QStringLiteral("D1"), QString(),
                                                                                      QString(), QDate(2026, 3, 5));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->number, "ZD-00000009");
    EXPECT_EQ(*db::scalar(QStringLiteral("SELECT 流水号 FROM 收入凭证 WHERE ID = ?"), {next->id}), 9);
}

// The demo budgets: what is left of each freeze account at the year's end,
// and the refusal a too large sheet of 华茂 meets.
TEST(BudgetBalance, DemoBudgetsLeaveWhatTheirClaimsAndFreezesDidNotTake) {
    TestDatabase database(QString(), true);
    const QDate december(2026, 12, 15);
    struct Case {
        const char *plan, *account, *department;
        qint64 balance;
    };
    for (const Case& c :
         {Case{"YS-0201-2026", "660205", "0201", 9567346}, Case{"YS-0201-2026", "640101", "0201", 4931396},
          Case{"YS-0203-2026", "640101", "0203", 260000}}) {
        const db::Result<qint64> balance = projects::BudgetBalance(
            QString::fromUtf8(c.plan), QString::fromUtf8(c.account), QString::fromUtf8(c.department), december);
        ASSERT_TRUE(balance);
        EXPECT_EQ(*balance, c.balance) << c.department << " " << c.account;
    }
    EXPECT_EQ(*projects::ReadBudgetPlan(QStringLiteral("0203"), 2027), "");

    database.run(QStringLiteral(
        "INSERT INTO 零星工程确认单 (编号, 工程编号, 预算) VALUES ('QR-2026-00000006', 'TJ-03(2026)-00000102', 3000);"
        "INSERT INTO 零星工程资金 (确认单编号, 资金, 按比例, 比例, 金额) VALUES"
        " ('QR-2026-00000006', '物业公司承担', 1, 100, 3000);"));
    const db::Result<projects::FreezeCheck> check = projects::CheckFreeze(
        {QStringLiteral("TJ-03(2026)-00000102"), QStringLiteral("0203"), QStringLiteral("土建维修"),
         QStringLiteral("QR-2026-00000006"), QStringLiteral("3000.00"), QStringLiteral("广场地砖更换"),
         QStringLiteral("李明华")},
        december);
    ASSERT_TRUE(check);
    // Named by the account whose balance is short, not by the one the claim goes to.
    EXPECT_EQ(check->refusal, "物业服务成本 的预算余额不足，暂不能打印《工程确认单》");
    const db::Result<projects::TransferVoucher> next = projects::ClaimTransferVoucher(QStringLiteral("0203"), QString(),
                                                                                      QString(), december);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->number, "ZD-00000004");
}

}  // namespace
