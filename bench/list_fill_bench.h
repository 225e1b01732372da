#pragma once
// The two halves of a list benchmark: the bare read of the list query that a
// fill is measured against, and the fill of a shown grid up to its first paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>

#include "bench_database.h"
#include "db/connection.h"
#include "ratio_reporter.h"

#include "db/query.h"
#include "platform/flex_grid.h"

// Every column's text of every row of each of `lists`, one after the other.
inline void ReadEveryText(benchmark::State& state, std::initializer_list<db::Statement> lists, int expectedRows) {
    for (auto _ : state) {
        qint64 chars = 0;
        int count = 0;
        for (const db::Statement& list : lists) {
            db::Result<db::Rows> rows = db::select(list.sql, list.args);
            const int columns = rows ? rows->columnCount() : 0;
            while (rows && rows->next()) {
                for (int c = 0; c < columns; ++c)
                    chars += rows->text(c).size();
                ++count;
            }
        }
        benchmark::DoNotOptimize(chars);
        if (count != expectedRows)
            state.SkipWithError("rows missing");
    }
}

// Every column's text of every row of `list`.
inline void ReadEveryText(benchmark::State& state, const db::Statement& list, int expectedRows) {
    ReadEveryText(state, {list}, expectedRows);
}

// A fresh grid, shown, filled by `fill` and painted once.
inline void FillShownGrid(benchmark::State& state, const std::function<bool(platform::FlexGrid&)>& fill,
                          int expectedRows) {
    for (auto _ : state) {
        auto* grid = new platform::FlexGrid;
        grid->resize(1000, 700);
        grid->show();
        if (!fill(*grid))
            state.SkipWithError("fill failed");
        QCoreApplication::processEvents();  // the first paint
        state.PauseTiming();
        if (grid->rows() != expectedRows + 1)
            state.SkipWithError("rows missing");
        delete grid;
        state.ResumeTiming();
    }
}

// One ratio a list benchmark prints: `measured` against the bare query loop `base`.
struct ListRatio {
    const char* base;
    const char* measured;
    const char* label;
};

// The main of a list benchmark: the offscreen platform, a database filled by
// `fill`, every benchmark, then each ratio over `rows` rows named `rowName`.
inline int RunListBenchmarks(int argc, char** argv, const std::function<bool(QSqlDatabase&)>& fill,
                             std::initializer_list<ListRatio> ratios, int rows, const char* rowName = "orders") {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeInterleaved(argc, argv);
    QTemporaryDir dir;
    if (!OpenBenchDatabase(dir, fill))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const ListRatio& r : ratios)
        PrintRatio(reporter, r.base, r.measured, r.label, "the bare list query loop", rows, rowName);
    benchmark::Shutdown();
    db::Connection::close();
    return 0;
}
