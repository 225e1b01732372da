// The budget balance of one account for one department (the funds freeze's
// check) over three years of claims and vouchers, against the bare loop that
// reads the current year's claim and voucher lines of every department.
// BALANCE_BENCH_LINES sets the lines of each kind (100,000 unless given).
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/query.h"
#include "list_fill_bench.h"
#include "projects/confirmation/funds_freeze.h"

namespace {

// An unset, non-numeric, zero or negative value gives 100,000. The variable is read anew on each
// call, so main gets the same number for the fill and for the reported size.
int Lines() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("BALANCE_BENCH_LINES", &ok);
    return ok && n > 0 ? n : 100000;
}

// A fixed day instead of the clock: the seeded rows end in December 2026, so the balance has data
// to read whenever the benchmark runs.
const QDate kToday(2026, 11, 20);
constexpr int kDepartments = 20;
constexpr int kAccounts = 10;
// Lines divided by this gives the heads: 100,000 lines make 25,000 claims and 25,000 vouchers. A
// remainder is dropped, and fewer than 4 lines make no heads, which BM_CurrentYearLines reports as
// an error.
constexpr int kLinesPerHead = 4;

QString Department(int i) { return QStringLiteral("D%1").arg(i % kDepartments); }
// Two padded digits follow the 51, so Account(3) is 5103 and Account(13) is 5103 again.
QString Account(int i) { return QStringLiteral("51%1").arg(i % kAccounts, 2, 10, QLatin1Char('0')); }
// Three years of days, 2024 to 2026.
QString Day(int i) { return QDate(2024, 1, 1).addDays(i % (3 * 365)).toString(QStringLiteral("yyyy-MM-dd 09:00:00")); }

// One transaction spans the inserts, because SQLite would otherwise commit each row by itself,
// which is far slower. The first failed insert ends the fill before the commit.
bool Fill(QSqlDatabase& own, int lines) {
    own.transaction();
    QSqlQuery q(own);
    // Plan P belongs to D1 and the year 2026; BM_BudgetBalance asks for exactly this plan and
    // department.
    if (!q.exec(QStringLiteral("INSERT INTO 预算计划 (计划编号, 部门代号, 年度, 审核通过, 审核完成日期)"
                               " VALUES ('P', 'D1', '2026', 1, '2026-01-05 00:00:00')")))
        return false;
    for (int a = 0; a < kAccounts; ++a)
        if (!q.exec(
                QStringLiteral("INSERT INTO 预算详细 (计划编号, 科目代码, 数据来源, 一月, 二月, 三月, 四月, 五月, 六月,"
                               " 七月, 八月, 九月, 十月, 十一月, 十二月) VALUES ('P', '%1', '支出预算',"
                               " 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000)")
                    .arg(Account(a))) ||
            !q.exec(
                QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('%1', '维修费')").arg(Account(a))))
            return false;
    QSqlQuery claim(own), claimLine(own), voucher(own), voucherLine(own);
    claim.prepare(
        QStringLiteral("INSERT INTO 报销单表 (报销单ID, 部门代号, 报批日期, 审批通过, 审批日期, 报销类型,"
                       " 报销单类型, 出纳退回) VALUES (?, ?, ?, 1, ?, '预算', '普通', 0)"));
    claimLine.prepare(QStringLiteral("INSERT INTO 报销单明细 (报销单ID, 科目代号, 金额) VALUES (?, ?, ?)"));
    voucher.prepare(
        QStringLiteral("INSERT INTO 收入凭证 (ID, 凭证编号, 收款部门编号, 凭证日期, 交审日期, 流水号)"
                       " VALUES (?, ?, ?, ?, ?, ?)"));
    voucherLine.prepare(QStringLiteral(
        "INSERT INTO 收入凭证明细 (凭证ID, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES (?, ?, '维修费', ?, ?)"));
    // Stepping 7 days per head walks through the 1,095 days without repeating one until each has
    // been used, since 7 and 1,095 share no factor.
    for (int h = 0; h < lines / kLinesPerHead; ++h) {
        const QString day = Day(h * 7);
        for (QSqlQuery* head : {&claim, &voucher}) {
            head->addBindValue(h + 1);
            // The voucher takes two values the claim lacks: its number right after the ID and its
            // serial number at the end. Values bind by position, so these two branches must stay
            // where they are.
            if (head == &voucher)
                head->addBindValue(QStringLiteral("SR-%1").arg(h + 1, 8, 10, QLatin1Char('0')));
            head->addBindValue(Department(h));
            head->addBindValue(day);
            head->addBindValue(day);
            if (head == &voucher)
                head->addBindValue(h + 1);
            if (!head->exec())
                return false;
        }
        // Head h books accounts h to h + 3, modulo 10. D1 owns heads 1, 21, 41 and so on, which
        // book 5101 to 5104, so 5103, the measured account, has a line in each claim and voucher
        // of D1.
        for (int l = 0; l < kLinesPerHead; ++l) {
            claimLine.addBindValue(h + 1);
            claimLine.addBindValue(Account(h + l));
            claimLine.addBindValue(12.5);
            voucherLine.addBindValue(h + 1);
            voucherLine.addBindValue(Account(h + l));
            voucherLine.addBindValue(3.25);
            voucherLine.addBindValue(1.5);
            if (!claimLine.exec() || !voucherLine.exec())
                return false;
        }
    }
    return own.commit();
}

void BM_CurrentYearLines(benchmark::State& state) {
    // Half-open range up to the end of November, the month of kToday, written in the same text
    // form that Day produces.
    const QVariantList period = {QStringLiteral("2026-01-01 00:00:00"), QStringLiteral("2026-12-01 00:00:00")};
    for (auto _ : state) {
        double sum = 0;
        int count = 0;
        for (const QString& sql :
             {QStringLiteral("SELECT M.金额 FROM 报销单明细 M INNER JOIN 报销单表 B ON M.报销单ID = B.报销单ID"
                             " WHERE B.报批日期 >= ? AND B.报批日期 < ?"),
              QStringLiteral("SELECT D.贷方金额 FROM 收入凭证明细 D INNER JOIN 收入凭证 V ON V.ID = D.凭证ID"
                             " WHERE V.凭证日期 >= ? AND V.凭证日期 < ?")}) {
            db::Result<db::Rows> rows = db::select(sql, period);
            while (rows && rows->next()) {
                sum += rows->toDouble(0);
                ++count;
            }
        }
        benchmark::DoNotOptimize(sum);
        // A run that read nothing would look very fast, so it is marked as failed instead of being
        // compared.
        if (count == 0)
            state.SkipWithError("no rows");
    }
}

void BM_BudgetBalance(benchmark::State& state) {
    for (auto _ : state) {
        // The arguments must match what Fill seeded: plan P, account 5103, department D1, and a
        // day in the plan's year.
        const db::Result<qint64> balance = projects::BudgetBalance(QStringLiteral("P"), Account(3),
                                                                   QStringLiteral("D1"), kToday);
        if (!balance)
            state.SkipWithError("balance failed");
        benchmark::DoNotOptimize(balance);
    }
}

// Three iterations are fixed so the library does not search for a count itself, and wall-clock
// time includes waiting on the disk.
BENCHMARK(BM_CurrentYearLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BudgetBalance)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The first two strings repeat the function names registered above; rename them together.
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Lines()); },
        {{"BM_CurrentYearLines", "BM_BudgetBalance", "BudgetBalance"}}, Lines(), "claim and voucher lines each");
}
