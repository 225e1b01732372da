// Filling a grid from a query, as the list windows do: 100,000 rows x 30 text
// columns from SQLite. Measures the bare forward-only read of every value and
// the same read putting each text into a FlexGrid, and reports their ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

#include "platform/flex_grid.h"
#include "ratio_reporter.h"

namespace {

// The grid checks expect kRows + 1 rows, the extra one being the header.
constexpr int kRows = 100000;
constexpr int kCols = 30;
// createDatabase opens the connection under this name and leaves it open; the benchmarks look it
// up by name, and main removes it at the end.
const QString kConnection = QStringLiteral("grid_fill_bench");

// The id serves the ordering but is not selected, so value(c) is column c. As the integer primary
// key it is also the table's own order, so SQLite needs no separate sort.
QString selectAll() {
    QStringList cols;
    for (int c = 0; c < kCols; ++c)
        cols << QStringLiteral("c%1").arg(c);
    return QStringLiteral("select %1 from orders order by id").arg(cols.join(QLatin1Char(',')));
}

// Texts like a task-order list: numbers, dates, names, addresses, states.
QString cellText(int row, int col) {
    // Six kinds of text repeat across the 30 columns, five columns of each kind. No text contains
    // a tab, which BM_QueryAddItem relies on.
    switch (col % 6) {
    case 0: return QString::number(100000 + row);
    case 1:
        // Days stop at 28, so each date is valid in any month, February included.
        return QStringLiteral("2019-%1-%2 %3:15:00")
            .arg(row % 12 + 1, 2, 10, QLatin1Char('0'))
            .arg(row % 28 + 1, 2, 10, QLatin1Char('0'))
            .arg(row % 24, 2, 10, QLatin1Char('0'));
    case 2: return QStringLiteral("%1号楼%2单元").arg(row % 40 + 1).arg(row % 6 + 1);
    // Amounts from 0.00 to 999.99: row 3,000 gives 111,000, reduced to 11,000, shown as 110.00.
    case 3: return QString::number((row * 37 % 100000) / 100.0, 'f', 2);
    case 4: return row % 3 ? QStringLiteral("已派工") : QStringLiteral("待处理");
    default: return QStringLiteral("Staff %1 / col %2").arg(row % 250).arg(col);
    }
}

// Returns false at the first failure and leaves the connection registered, so main can still ask
// it for the last error.
bool createDatabase(const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    QStringList defs{QStringLiteral("id integer primary key")};
    QStringList marks;
    for (int c = 0; c < kCols; ++c) {
        defs << QStringLiteral("c%1 text").arg(c);
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("create table orders (%1)").arg(defs.join(QLatin1Char(',')))))
        return false;
    // Without the transaction, each of the 100,000 inserts would be a commit of its own.
    db.transaction();
    // The null lets SQLite assign the id, counting up from 1, so ordering by id returns the rows
    // as inserted. It is not a mark, so the bound positions start at 0 with c0.
    q.prepare(QStringLiteral("insert into orders values (null,%1)").arg(marks.join(QLatin1Char(','))));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            q.bindValue(c, cellText(r, c));
        if (!q.exec())
            return false;
    }
    return db.commit();
}

void BM_QueryOnly(benchmark::State& state) {
    QSqlDatabase db = QSqlDatabase::database(kConnection);
    for (auto _ : state) {
        QSqlQuery q(db);
        // Must be set before exec. It tells Qt that no row will be revisited, so the driver need
        // not keep the rows already read.
        q.setForwardOnly(true);
        q.exec(selectAll());
        // Summing the lengths uses every text, so the conversion to QString stays part of the
        // measured base.
        qint64 chars = 0;
        while (q.next())
            for (int c = 0; c < kCols; ++c)
                chars += q.value(c).toString().size();
        benchmark::DoNotOptimize(chars);
    }
}

void BM_QueryIntoGrid(benchmark::State& state) {
    QSqlDatabase db = QSqlDatabase::database(kConnection);
    for (auto _ : state) {
        auto* grid = new platform::FlexGrid;
        grid->resize(1000, 700);
        grid->show();
        // Redraw stays off until the last cell is set, so the grid is painted once for the whole
        // fill instead of during it.
        grid->setRedraw(false);
        grid->setCols(kCols);
        grid->setRows(kRows + 1);  // the header row and one row per order
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(selectAll());
        // Row 0 is the header. After a complete read the counter stands at kRows + 1, which the
        // check below compares.
        int row = 1;
        while (q.next()) {
            for (int c = 0; c < kCols; ++c)
                grid->setTextMatrix(row, c, q.value(c).toString());
            ++row;
        }
        grid->setRedraw(true);
        QCoreApplication::processEvents();  // the first paint
        state.PauseTiming();                // closing the window is not part of the wait
        if (row != kRows + 1)
            state.SkipWithError("rows missing");
        delete grid;
        state.ResumeTiming();
    }
}

// The other way windows fill: Rows = 1, then one AddItem per record, redraw on.
void BM_QueryAddItem(benchmark::State& state) {
    // Reads through the same connection and query as the other two, so the times differ by the
    // grid work alone.
    QSqlDatabase db = QSqlDatabase::database(kConnection);
    for (auto _ : state) {
        auto* grid = new platform::FlexGrid;
        grid->resize(1000, 700);
        grid->show();
        grid->setCols(kCols);
        // Just the header row remains; each addItem then appends one row, so the final count again
        // tells whether every record arrived.
        grid->setRows(1);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(selectAll());
        QStringList fields;
        while (q.next()) {
            fields.clear();
            for (int c = 0; c < kCols; ++c)
                fields << q.value(c).toString();
            // The tab separates the cells, so 30 joined fields fill one row from left to right. A
            // tab inside a text would shift the cells after it.
            grid->addItem(fields.join(QLatin1Char('\t')));
        }
        QCoreApplication::processEvents();
        // Checking the count and deleting the grid stay outside the measured time. ResumeTiming
        // must follow before the next iteration starts.
        state.PauseTiming();
        if (grid->rows() != kRows + 1)
            state.SkipWithError("rows missing");
        delete grid;
        state.ResumeTiming();
    }
}

BENCHMARK(BM_QueryOnly)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_QueryIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_QueryAddItem)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Has to happen before QApplication is created, as that is when Qt picks its platform. A
    // platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Comes after QApplication, which removes the arguments it recognises from argc and argv,
    // leaving the rest for the benchmark options.
    InitializeInterleaved(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid() || !createDatabase(dir.filePath(QStringLiteral("orders.db")))) {
        std::fprintf(stderr, "cannot create the test database: %s\n",
                     qPrintable(QSqlDatabase::database(kConnection).lastError().text()));
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    // Prints nothing when either time is missing, for instance when a filter left out
    // BM_QueryOnly, and avoids dividing by zero. A base of 200 ms and a fill of 500 ms print as
    // 2.50 x.
    auto ratio = [&](const char* name) {
        const auto base = t.find("BM_QueryOnly");
        const auto it = t.find(name);
        if (base != t.end() && it != t.end() && base->second > 0)
            std::printf("%-18s %8.1f ms  = %.2f x the bare query loop (%.1f ms)\n", name, it->second,
                        it->second / base->second, base->second);
    };
    ratio("BM_QueryIntoGrid");
    ratio("BM_QueryAddItem");
    benchmark::Shutdown();
    // Runs once the benchmarks' own handles are gone, and before the temporary folder is deleted
    // on return, so the file is closed by then.
    QSqlDatabase::removeDatabase(kConnection);
    return 0;
}
