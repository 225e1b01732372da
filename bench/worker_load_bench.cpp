// The worker load over 100,000 orders reported in the last 30 days: FillWorkerLoad
// (the grouped count of the list's three days into the load table, names from
// one staff read) against the bare loop over the same grouped count. Prints the query plan,
// which must search the report-time index, and the statements one load runs.
// WORKER_LOAD_BENCH_ROWS sets the number of orders (100,000 unless given).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

#include "bench_database.h"
#include "db/query.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "ratio_reporter.h"
#include "repair/order_filters.h"
#include "repair/worker_load.h"

namespace {

// A variable that is unset, not a number, zero or negative gives the default.
int Orders() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("WORKER_LOAD_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 100000;
}

// The query plan, the bare count and the load all take their range from here, so they are compared
// over the same days.
db::DateRange Days() { return repair::ReportDays(true, {}, {}); }

// All rows go in under one transaction, since SQLite would otherwise commit after every insert. A
// failing order insert returns false before the commit.
bool Fill(QSqlDatabase& own, int orders) {
    QSqlQuery q(own);
    own.transaction();
    q.prepare(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)"));
    // Staff numbers run from 2000 to 2299, the same range that 2000 + i % 300 gives below, so each
    // numbered worker has a staff row.
    for (int s = 0; s < 300; ++s) {
        q.addBindValue(QString::number(2000 + s));
        q.addBindValue(QStringLiteral("维修员%1").arg(s));
        q.exec();
    }
    q.prepare(
        QStringLiteral("INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期, 维修人, 是否销单, 撤消时间)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Midnight 29 days back, which makes today the 30th day.
    const QDateTime start = platform::Clock::today().addDays(-29).startOfDay();
    for (int i = 0; i < orders; ++i) {
        // Spreads the orders evenly over the 30 days without passing their end: with 100,000
        // orders the last one falls 2,591,973 seconds after the start, of 2,592,000. The product
        // reaches about 2.6e11, hence qint64.
        const QDateTime at = start.addSecs(qint64(i) * (30 * 86400 - 1) / orders);
        const QVariant none;
        QVariant workers = QString::number(2000 + i % 300);
        // Every seventh order names two workers, as i = 7 gives "2007,2014". Of the rest, every
        // 23rd carries a text that is no staff number. An i divisible by both, such as 161, takes
        // the first branch.
        if (i % 7 == 0)
            workers = QStringLiteral("%1,%2").arg(2000 + i % 300).arg(2000 + (i + 7) % 300);
        else if (i % 23 == 0)
            workers = QStringLiteral("维保单位");
        // Every fourth order is undispatched: its dispatch date and worker are both null, whatever
        // was chosen above.
        const bool dispatched = i % 4 != 0;
        // The values stand in the order of the columns in the INSERT, because they are bound by
        // position.
        const QVariantList v{QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                             i % 2 ? QStringLiteral("01") : QStringLiteral("02"),
                             db::dateTimeText(at),
                             dispatched ? QVariant(db::dateTimeText(at.addSecs(600))) : none,
                             dispatched ? workers : none,
                             i % 5 == 0 ? 1 : 0,
                             i % 97 == 0 ? QVariant(db::dateTimeText(at.addSecs(900))) : none};
        for (const QVariant& value : v)
            q.addBindValue(value);
        if (!q.exec())
            return false;
    }
    return own.commit();
}

// What one FillWorkerLoad runs: statements in all, and those reading the staff.
struct Traced {
    int statements = 0;
    int staffReads = 0;
};

// Called by SQLite as each statement starts; with SQLITE_TRACE_STMT the third argument is the
// prepared statement. A statement counts as a staff read when its SQL text mentions the staff
// table.
int CountStatement(unsigned, void* context, void* statement, void*) {
    auto* traced = static_cast<Traced*>(context);
    ++traced->statements;
    if (QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).contains(QStringLiteral("员工档案")))
        ++traced->staffReads;
    return 0;
}

// The driver's QVariant holds a sqlite3*, and data() gives the address of that pointer, so it is
// dereferenced once more. Null when the driver has no valid handle.
sqlite3* Handle() {
    const QVariant handle = db::Connection::database().driver()->handle();
    return handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
}

void PrintPlanAndStatements() {
    const db::Statement load = repair::WorkerLoadQuery(Days());
    // The prefix leaves the placeholders as they are, so the same arguments fit. Column 3 of the
    // plan's rows is the readable detail.
    const db::Status plan = db::forEach(
        QStringLiteral("EXPLAIN QUERY PLAN ") + load.sql, load.args,
        [](const db::Rows& row) { std::printf("plan: %s\n", row.text(3).toUtf8().constData()); });
    if (!plan)
        std::printf("plan failed: %s\n", plan.error().message().toUtf8().constData());
    Traced traced;
    sqlite3* handle = Handle();
    if (!handle)
        return;
    platform::FlexGrid grid;
    grid.setCols(4);
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, CountStatement, &traced);
    const db::Status filled = repair::FillWorkerLoad(grid, Days());
    // Tracing must end before this function returns, as the callback writes to a local variable.
    // It also keeps the callback out of the measured runs.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    std::printf("one load: %d statements, %d staff read(s), %lld rows\n", traced.statements, traced.staffReads,
                filled ? qlonglong(grid.rows() - 1) : -1LL);
}

// The baseline: it reads both columns of each row and adds them up, and DoNotOptimize keeps the
// compiler from dropping the sum.
void BM_GroupedCountOnly(benchmark::State& state) {
    const db::Statement load = repair::WorkerLoadQuery(Days());
    for (auto _ : state) {
        qint64 sum = 0;
        const db::Status read = db::forEach(load.sql, load.args,
                                            [&](const db::Rows& row) { sum += row.toInt(0) + row.text(1).size(); });
        benchmark::DoNotOptimize(sum);
        if (!read)
            state.SkipWithError("query failed");
    }
}

void BM_FillWorkerLoad(benchmark::State& state) {
    platform::FlexGrid grid;
    grid.setCols(4);
    for (auto _ : state) {
        const db::Status filled = repair::FillWorkerLoad(grid, Days());
        // A grid of fewer than 3 rows counts as a failure, so that a nearly empty load is not
        // reported as a fast one.
        if (!filled || grid.rows() < 3)
            state.SkipWithError("load failed");
    }
}

BENCHMARK(BM_GroupedCountOnly)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_FillWorkerLoad)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is constructed, so this comes first. It lets the
    // benchmark run without a display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeInterleaved(argc, argv);

    QTemporaryDir dir;
    if (!OpenBenchDatabase(dir, [](QSqlDatabase& own) { return Fill(own, Orders()); }))
        return 1;
    PrintPlanAndStatements();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two benchmarks are named by text here, so renaming either function means changing this
    // call too.
    PrintRatio(reporter, "BM_GroupedCountOnly", "BM_FillWorkerLoad", "FillWorkerLoad", "the bare grouped count",
               Orders());
    benchmark::Shutdown();
    // Closes the connection while the temporary directory still exists; that is removed when main
    // returns.
    db::Connection::close();
    return 0;
}
