// Filling the closing window's open-order list: every open dispatched order
// through FillClosingList (one list query, one staff read, ordering by
// number, the row writer with colours and widths) against the bare loop that
// reads every value of the same list query. CLOSING_LIST_BENCH_ROWS sets the
// number of orders (20,000 unless given), each with two workers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

#include "bench_database.h"
#include "db/query.h"
#include "list_fill_bench.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "ratio_reporter.h"
#include "repair/closing/closing_list.h"

namespace {

// Gives 20,000 unless the variable holds a positive number. Both the fill and the row counts
// handed to the benchmarks use it.
int Orders() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("CLOSING_LIST_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 20000;
}

// The offices cover each seeded order, and the user is the receptionist and dispatcher that Fill
// writes into most of them. Changing the name or number here means changing it in Fill too.
repair::ClosingListFilter Filter() {
    repair::ClosingListFilter f;
    f.offices = QStringList{"01", "02"};
    f.userName = QStringLiteral("王秀英");
    f.userNo = QStringLiteral("1003");
    return f;
}

// Inserts run in one transaction, since a commit per order would dominate the setup time. A failed
// order stops the fill uncommitted.
bool Fill(QSqlDatabase& own, int orders) {
    QSqlQuery q(own);
    own.transaction();
    q.exec(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑')"));
    q.exec(QStringLiteral("INSERT INTO PG报修类别设置 (类别编号, 类别名称) VALUES ('001', '水电'), ('002', '土建')"));
    q.prepare(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)"));
    // The worker numbers in the orders are taken modulo 300 from 2000 upwards, so they stay within
    // these records.
    for (int s = 0; s < 300; ++s) {
        q.addBindValue(QString::number(2000 + s));
        q.addBindValue(QStringLiteral("维修员%1").arg(s));
        q.exec();
    }
    // Nineteen marks for twenty columns: the last column is the literal 0, so no order is closed.
    q.prepare(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修人, 地址, 联系电话, 报修来源, 报修方式, 报修部位, 维修项目,"
        " 报修类别编号, 报修时间, 报修内容, 接待人, 派工日期, 维修人, 派工人, 联系单日期, 报修人指定维修人, 是否销单)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    const QDateTime start = platform::Clock::today().addDays(-60).startOfDay();
    const QString sources[] = {QStringLiteral("业户报修"), QStringLiteral("内部报修"), QStringLiteral("微信报修"),
                               QStringLiteral("验房报修")};
    for (int i = 0; i < orders; ++i) {
        // Even spacing over the 60 days before today, about 259 seconds apart at 20,000 orders.
        // The cast keeps the multiplication in 64 bits; 32 would overflow from the 415th order on.
        const QDateTime at = start.addSecs(qint64(i) * (60 * 86400 - 1) / orders);
        const QVariant none;
        // Positions must match the column list. The optional fields go empty at different
        // intervals (7, 4, 3, 9, 11), so the rows mix filled and missing values; i = 0 has all
        // five missing. The dispatch date and the two workers are set on every order, which keeps
        // each one dispatched. A contact-sheet date appears on one order in 17, or 1,177 of
        // 20,000.
        const QVariantList v{QStringLiteral("%1").arg(orders - i, 8, 10, QLatin1Char('0')),
                             orders - i,
                             i % 2 ? QStringLiteral("01") : QStringLiteral("02"),
                             QStringLiteral("业主%1").arg(i % 5000),
                             QStringLiteral("%1栋%2单元%3").arg(i % 40 + 1).arg(i % 6 + 1).arg(100 + i % 1800),
                             QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
                             i % 7 ? QVariant(sources[i % 4]) : none,
                             i % 4 ? QVariant(QStringLiteral("电话")) : none,
                             QStringLiteral("厨房"),
                             QStringLiteral("自用部位"),
                             i % 3 ? QVariant(QStringLiteral("001")) : none,
                             db::dateTimeText(at),
                             QStringLiteral("厨房水管漏水，需更换角阀和软管"),
                             i % 9 ? QVariant(QStringLiteral("王秀英")) : none,
                             db::dateTimeText(at.addSecs(600)),
                             QStringLiteral("%1,%2").arg(2000 + i % 300).arg(2000 + (i + 7) % 300),
                             i % 11 ? QVariant(QStringLiteral("王秀英 1003")) : none,
                             i % 17 == 0 ? QVariant(db::dateTimeText(at.addSecs(7200))) : none,
                             i % 13 == 0 ? 1 : 0};
        // addBindValue fills the marks from left to right, and executing the query starts the next
        // order at the first mark again.
        for (const QVariant& value : v)
            q.addBindValue(value);
        if (!q.exec())
            return false;
    }
    return own.commit();
}

// Same query and filter as the list fill, without a grid, so the difference between the two is the
// work FillClosingList adds.
void BM_ListQueryOnly(benchmark::State& state) { ReadEveryText(state, repair::ClosingListQuery(Filter()), Orders()); }

void BM_FillClosingList(benchmark::State& state) {
    // Orders() is passed as the row count to expect, because the filter is meant to keep
    // everything Fill wrote.
    FillShownGrid(
        state, [](platform::FlexGrid& grid) { return bool(repair::FillClosingList(grid, Filter())); }, Orders());
}

// The fixed count of three gives both benchmarks the same number of runs, timed by the wall clock.
BENCHMARK(BM_ListQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillClosingList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The lambda captures nothing and reads the order count when called; the last argument reads
    // the same variable.
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Orders()); },
        {{"BM_ListQueryOnly", "BM_FillClosingList", "FillClosingList"}}, Orders());
}
