/*
 * Tests the two steps that freeze a project's funds. CheckFreeze turns the sheet's funding lines
 * into lines on budget accounts and compares their running totals with the budget balance;
 * WriteFreeze takes those lines and writes the voucher, its detail lines and the project's budget
 * and voucher number. Each database is built from the shared fixture, to which a test adds its own
 * funding lines, and both steps get the same project and day. A refused check returns no lines,
 * and WriteFreeze without lines still stores the budget, so a caller has to look at the refusal
 * before writing.
 */
#include <gtest/gtest.h>

#include "db/query.h"
#include "projects/confirmation/funds_freeze.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using testsupport::rowsOf;

// The month counts in full although it is not over, so 5101 has 400 + 300 + 300 = 1000. The year
// picks the plan and appears in the refusal when there is none.
const QDate kToday(2026, 3, 20);

// Department D1's plan P26 gives 5101 a balance of 1000.00 by March and 5102
// 300.00; the project LX-7 has the sheet QR-1. Channel 业委会 has both
// accounts for D1's 土建 projects, 维修基金 only a reimbursement account,
// 街道 its accounts for 设备 projects only.
const QString kFreeze = QStringLiteral(
    "INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '维修费'), ('5102', '专项费');"
    "INSERT INTO 预算计划 (计划编号, 部门代号, 年度, 审核通过, 审核完成日期) VALUES"
    " ('P26', 'D1', '2026', 1, '2026-01-05 00:00:00');"
    "INSERT INTO 预算详细 (计划编号, 科目代码, 数据来源, 一月, 二月, 三月) VALUES ('P26', '5101', '支出预算', 400, 300, 300),"
    " ('P26', '5102', '支出预算', 100, 100, 100);"
    "INSERT INTO 零星工程立项记录 (立项编号, 工程名称, 对应部门, 工程类别) VALUES ('LX-7', '屋面''防水', 'D1', '土建');"
    "INSERT INTO 零星工程资金与科目关系设置 (对应部门, 工程类别, 资金渠道, 对应科目, 对应科目名称, 预算科目, 预算科目名称)"
    " VALUES ('D1', '土建', '业委会', '2202', '暂存款', '5101', '维修费'),"
    " ('D1', '土建', '专项', '2203', '专项暂存', '5102', '专项费'),"
    " ('D1', '土建', '维修基金', '2204', '代管基金', NULL, NULL),"
    " ('D1', '设备', '街道', '2205', '街道款', '5101', '维修费');");

// The values fill the struct by position and are all texts, so two swapped ones would still
// compile. The apostrophe in the name has to survive into the voucher's summary.
projects::FreezeProject Project(const QString& category = QStringLiteral("土建")) {
    return {QStringLiteral("LX-7"), QStringLiteral("D1"),      category,
            QStringLiteral("QR-1"), QStringLiteral("1234.50"), QStringLiteral("屋面'防水"),
            QStringLiteral("张伟")};
}

// All lines are fixed amounts with a NULL ratio. Channel and amount are pasted into the SQL
// unescaped, so they must hold no apostrophe, and an empty list would give an invalid statement; a
// case without lines passes an empty QString instead.
QString Lines(std::initializer_list<std::pair<const char*, const char*>> lines) {
    QString sql = QStringLiteral("INSERT INTO 零星工程资金 (确认单编号, 资金, 按比例, 比例, 金额) VALUES ");
    QStringList rows;
    for (const auto& [channel, amount] : lines)
        rows
            << QStringLiteral("('QR-1', '%1', 0, NULL, %2)").arg(QString::fromUtf8(channel), QString::fromUtf8(amount));
    // The closing semicolon lets a case's extra statements follow.
    return sql + rows.join(QStringLiteral(", ")) + QLatin1Char(';');
}

// Amounts add up per account over the lines: two of 600 would each fit into 1000 but are refused
// together at 1200, while 600 + 400 on 5101 passes beside 300 on 5102. A channel without a budget
// account for the project's category is skipped, not refused.
TEST(FundsFreeze, ChecksEachAccountsRunningTotalAgainstItsBalance) {
    const struct {
        const char* name;
        QString lines;
        QString extra;
        const char* refusal;
        // Lines on the same account are not merged, so 600, 300 and 400 on two accounts give 3.
        int frozen;
    } cases[] = {
        {"no lines", QString(), QString(), "", 0},
        {"no accounts for them", Lines({{"维修基金", "500"}, {"街道", "500"}}), QString(), "", 0},
        {"equal passes", Lines({{"业委会", "1000.00"}}), QString(), "", 1},
        {"a cent over", Lines({{"业委会", "1000.01"}}), QString(), "维修费 的预算余额不足，暂不能打印《工程确认单》",
         0},
        {"two of 600", Lines({{"业委会", "600"}, {"业委会", "600"}}), QString(),
         "维修费 的预算余额不足，暂不能打印《工程确认单》", 0},
        {"two accounts", Lines({{"业委会", "600"}, {"专项", "300"}, {"业委会", "400"}}), QString(), "", 3},
        // The refusal names the freeze account that is short, by its code when it has no name.
        {"the second account short", Lines({{"业委会", "100"}, {"专项", "300.01"}}), QString(),
         "专项费 的预算余额不足，暂不能打印《工程确认单》", 0},
        {"an account without a name", Lines({{"专项", "300.01"}}),
         QStringLiteral("UPDATE 零星工程资金与科目关系设置 SET 预算科目名称 = NULL;"),
         "5102 的预算余额不足，暂不能打印《工程确认单》", 0},
        {"no plan", Lines({{"业委会", "0"}}), QStringLiteral("UPDATE 预算计划 SET 审核完成日期 = NULL;"),
         "2026年度预算未建立，暂不能打印《工程确认单》", 0},
    };
    for (const auto& c : cases) {
        // A fresh database per case keeps the extra UPDATEs from reaching the next one.
        testsupport::TestDatabase database(kFreeze + c.lines + c.extra);
        const db::Result<projects::FreezeCheck> check = projects::CheckFreeze(Project(), kToday);
        ASSERT_TRUE(check) << c.name;
        EXPECT_EQ(check->refusal, QString::fromUtf8(c.refusal)) << c.name;
        EXPECT_EQ(check->lines.size(), c.frozen) << c.name;
    }
}

TEST(FundsFreeze, WritesTheVoucherLinesAndTheProjectInOneGo) {
    testsupport::TestDatabase database(kFreeze + Lines({{"业委会", "600"}, {"专项", "300"}, {"业委会", "400"}}));
    const db::Result<projects::FreezeCheck> check = projects::CheckFreeze(Project(), kToday);
    ASSERT_TRUE(check);
    const db::Result<QString> number = projects::WriteFreeze(Project(), check->lines, kToday);
    ASSERT_TRUE(number);
    EXPECT_EQ(*number, "ZD-00000001");
    // The header holds the total, 600 + 300 + 400 = 1300, and names the debit accounts line by
    // line, repeats included.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 凭证编号, 摘要, 借方科目, 借方金额, 流水号 FROM 收入凭证")),
              QStringList({"ZD-00000001|屋面'防水工程项目资金冻结处理|维修费，专项费，维修费|1300|1"}));
    // Each frozen line becomes a pair, a debit on the budget account and then a credit of the same
    // amount on the channel's own account, so both sides add up to 1300.
    EXPECT_EQ(
        rowsOf(QStringLiteral("SELECT 摘要, 科目代号, 科目名称, 贷方金额, 借方金额 FROM 收入凭证明细 ORDER BY ID")),
        QStringList({"工程资金冻结|5101|维修费|0|600", "工程资金冻结|2202|暂存款|600|0",
                     "工程资金冻结|5102|专项费|0|300", "工程资金冻结|2203|专项暂存|300|0",
                     "工程资金冻结|5101|维修费|0|400", "工程资金冻结|2202|暂存款|400|0"}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 预算金额, 资金冻结凭证编号 FROM 零星工程立项记录")),
              QStringList({"1234.5|ZD-00000001"}));
    // The frozen amounts now count against the balance: 1000 − 1000 on 5101.
    EXPECT_EQ(*projects::BudgetBalance(QStringLiteral("P26"), QStringLiteral("5101"), QStringLiteral("D1"), kToday), 0);
}

TEST(FundsFreeze, WithoutLinesKeepsTheBudgetOnlyAndAFailureWritesNothing) {
    {
        testsupport::TestDatabase database(kFreeze);
        // Having nothing to freeze is a success with an empty number, not an error.
        EXPECT_EQ(*projects::WriteFreeze(Project(), {}, kToday), "");
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT 预算金额, 资金冻结凭证编号 FROM 零星工程立项记录")),
                  QStringList({"1234.5|<null>"}));
        EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM 收入凭证")).isEmpty());
    }
    testsupport::TestDatabase database(kFreeze + Lines({{"业委会", "600"}}));
    // The check runs while the detail table still exists, because the balance it compares with
    // also counts voucher lines.
    const db::Result<projects::FreezeCheck> check = projects::CheckFreeze(Project(), kToday);
    ASSERT_TRUE(check);
    // The lines' table is gone: the header claimed before them goes too.
    database.run(QStringLiteral("DROP TABLE 收入凭证明细"));
    EXPECT_FALSE(projects::WriteFreeze(Project(), check->lines, kToday));
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM 收入凭证")).isEmpty());
    // The project's budget is undone as well, so all the writes share one transaction.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 预算金额, 资金冻结凭证编号 FROM 零星工程立项记录")),
              QStringList({"<null>|<null>"}));
}

}  // namespace
