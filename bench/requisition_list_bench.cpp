// Filling the requisition list: 查询 without filters over the department's
// requisitions (the list query, the row texts, the tick pictures) against the
// bare loop that reads every value of the same query.
// REQUISITION_LIST_BENCH_ROWS sets the number of requisitions (50,000 unless given).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

#include "app/globals.h"
#include "bench_database.h"
#include "db/query.h"
#include "list_fill_bench.h"
#include "platform/flex_grid.h"
#include "ratio_reporter.h"
#include "repair/charges/requisition_rules.h"
#include "repair/charges/requisition_window.h"

namespace {

// Gives the number of requisitions to insert and to expect. An unset variable, text that is not a
// number, zero or a negative number all give 50,000. Every call reads the variable again, so the
// fill, the row check and the printed count agree because nothing changes it during the run.
int Requisitions() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("REQUISITION_LIST_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 50000;
}

// Writes the warehouses, the staff and then `count` requisitions in one transaction, which spares
// a commit per row. The first requisition that fails ends the fill with false, before the commit.
bool Fill(QSqlDatabase& own, int count) {
    QSqlQuery q(own);
    own.transaction();
    q.exec(QStringLiteral(
        "INSERT INTO KC仓库设置 (仓库编号, 仓库名称) VALUES ('01', '翠湖花园维修仓'), ('03', '中心仓库')"));
    q.prepare(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)"));
    for (int s = 0; s < 200; ++s) {
        q.addBindValue(QString::number(2000 + s));
        q.addBindValue(QStringLiteral("维修员%1").arg(s));
        q.exec();
    }
    q.prepare(QStringLiteral(
        "INSERT INTO KC领用单 (领用单编号, 流水号, 提交日期, 领用日期, 仓库编号, 部门编号, 领用人工号, 材料编号,"
        " 材料名称, 规格, 单位, 领出数量, 维修单编号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        // The values bind by position, so their order must stay that of the column list. For i = 0
        // the row is LL-000001 with a collection date, warehouse 03, no specification and quantity
        // 2.5; for i = 1 it is LL-000002 without a collection date, warehouse 01, DN20 and
        // quantity 2. Both belong to order WX2026000000, as i / 2 gives each order two
        // requisitions.
        const QVariantList v{QStringLiteral("LL-%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                             i + 1,
                             QStringLiteral("2026-03-%1 00:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                             i % 3 ? QVariant() : QVariant(QStringLiteral("2026-03-28 00:00:00")),
                             i % 2 ? QStringLiteral("01") : QStringLiteral("03"),
                             QStringLiteral("0201"),
                             QString::number(2000 + i % 200),
                             QStringLiteral("C%1").arg(i % 900, 4, 10, QLatin1Char('0')),
                             QStringLiteral("材料%1").arg(i % 900),
                             i % 7 ? QVariant(QStringLiteral("DN%1").arg(15 + i % 5 * 5)) : QVariant(),
                             QStringLiteral("个"),
                             i % 4 ? QVariant(i % 9 + 1) : QVariant(2.5),
                             QStringLiteral("WX2026%1").arg(i / 2, 6, 10, QLatin1Char('0'))};
        for (const QVariant& value : v)
            q.addBindValue(value);
        if (!q.exec())
            return false;
    }
    return own.commit();
}

// The department is the one that Fill writes into every requisition and main puts into the login.
// The three must change together, or the two benchmarks no longer read the same rows.
repair::RequisitionFilter Unfiltered() {
    repair::RequisitionFilter f;
    f.uncollectedOnly = false;
    f.departmentCode = QStringLiteral("0201");
    return f;
}

void BM_ListQueryOnly(benchmark::State& state) {
    ReadEveryText(state, *repair::RequisitionStatement(Unfiltered()), Requisitions());
}

// The window is built, shown and loaded before the loop, so only the query, the filling and the
// event round after it are timed. All iterations refill the same window.
void BM_Query(benchmark::State& state) {
    auto* w = new repair::frm维修材料领用单查询;
    w->show();
    QCoreApplication::processEvents();  // loads the window
    w->Option1[1]->setChecked(true);
    for (auto _ : state) {
        w->查询();
        QCoreApplication::processEvents();  // the first paint
        state.PauseTiming();
        // One row more than the requisitions is expected: 50,001 for 50,000. The check runs while
        // the clock is paused, and RatioReporter leaves out a run marked with an error.
        if (w->MSFlexGrid1->rows() != Requisitions() + 1)
            state.SkipWithError("rows missing");
        state.ResumeTiming();
    }
    delete w;
}

// The function names are the keys PrintRatio looks up in main. A renamed function must be renamed
// there too, or no ratio is printed.
BENCHMARK(BM_ListQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Query)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform while the application object is built, so this must come first. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeInterleaved(argc, argv);

    QTemporaryDir dir;
    if (!OpenBenchDatabase(dir, [](QSqlDatabase& own) { return Fill(own, Requisitions()); }))
        return 1;
    // Set before the benchmarks run, because the window is created inside BM_Query.
    app::Login().CurrentDeptCode = QStringLiteral("0201");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_ListQueryOnly", "BM_Query", "查询", "the bare list query loop", Requisitions(),
               "requisitions");
    benchmark::Shutdown();
    // Closed after the last benchmark and before `dir` goes out of scope and removes its files.
    db::Connection::close();
    return 0;
}
