// Loading the hourly monitoring board: a department's items read, the day's
// states read and painted into the shown board, against the bare loop over
// the same two queries. MONITORING_BENCH_ITEMS sets the number of items
// (2,000 unless given); each has a row for every day of the year before the
// shown day.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDateEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "app/globals.h"
#include "equipment/monitoring/monitoring_store.h"
#include "equipment/monitoring/monitoring_window.h"
#include "list_fill_bench.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"

namespace {

// Falls back to 2,000 unless the variable holds a positive number. The items come four to a piece,
// so a multiple of four gives each item its piece.
int Items() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("MONITORING_BENCH_ITEMS", &ok);
    return ok && n > 0 ? n : 2000;
}

const QString kDepartment = QStringLiteral("D1");
const QDate kShownDay(2026, 3, 17);
// Counts the shown day itself: the rows run from 2026-03-17 back to 2025-03-18.
constexpr int kDays = 365;

bool Fill(QSqlDatabase& own, int items) {
    own.transaction();
    QSqlQuery q(own);
    if (!q.exec(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部')")))
        return false;
    q.prepare(QStringLiteral("INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 安放地点) VALUES (?, ?, ?, ?, ?)"));
    // A quarter as many pieces as items: 2,000 items make 500 pieces, E00000 to E00499.
    for (int e = 0; e < items / 4; ++e) {
        q.addBindValue(QStringLiteral("E%1").arg(e, 5, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("%1号设备").arg(e));
        q.addBindValue(QStringLiteral("%1").arg(e % 12, 2, 10, QLatin1Char('0')));
        q.addBindValue(kDepartment);
        q.addBindValue(QStringLiteral("%1号泵房").arg(e % 30));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO 设备监控项目 (ID, 设备编号, 监控项目) VALUES (?, ?, ?)"));
    for (int i = 0; i < items; ++i) {
        q.addBindValue(i + 1);
        // Items 0 to 3 belong to E00000, 4 to 7 to E00001 and so on. The ID is i + 1, which the
        // day rows below refer to.
        q.addBindValue(QStringLiteral("E%1").arg(i / 4, 5, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("项目%1").arg(i % 4));
        if (!q.exec())
            return false;
    }
    // Column names and placeholders grow in the same loop, so their numbers always match: 状态00 to
    // 状态23, one for each hour.
    QStringList columns, marks;
    for (int h = 0; h < 24; ++h) {
        columns << QStringLiteral("状态%1").arg(h, 2, 10, QLatin1Char('0'));
        marks << QStringLiteral("?");
    }
    q.prepare(QStringLiteral("INSERT INTO 设备监控表 (项目ID, 日期, ") + columns.join(", ") +
              QStringLiteral(") VALUES (?, ?, ") + marks.join(", ") + QStringLiteral(")"));
    // One row for each item and day, 730,000 for 2,000 items. Only one day of them is shown, so
    // the query has to pick it out of the year.
    for (int d = 0; d < kDays; ++d) {
        const QString day = kShownDay.addDays(-d).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        for (int i = 0; i < items; ++i) {
            q.addBindValue(i + 1);
            q.addBindValue(day);
            // Leaves about one hour in seven empty and gives the others a state from 0 to 3. For
            // item 0 on the shown day, hours 0, 7, 14 and 21 are NULL, hour 1 holds 1 and hour 8
            // holds 0.
            for (int h = 0; h < 24; ++h)
                q.addBindValue((i + h + d) % 7 == 0 ? QVariant() : QVariant((i + h) % 4));
            if (!q.exec())
                return false;
        }
    }
    return own.commit();
}

void BM_BoardQueriesOnly(benchmark::State& state) {
    // Each item gives one row in the item list and one for the shown day, hence twice the number
    // of items.
    ReadEveryText(
        state, {equipment::MonitoredItemsStatement(kDepartment), equipment::DayRowsStatement(kDepartment, kShownDay)},
        2 * Items());
}

void BM_LoadBoard(benchmark::State& state) {
    app::Login().CurrentDeptCode = kDepartment;
    // The clock stands on the morning after the shown day, so all 24 hours of that day are already
    // past.
    platform::Clock::setFixed(QDateTime(kShownDay.addDays(1), QTime(10, 20)));
    auto* board = new equipment::frm设备监控;
    board->resize(1400, 800);
    board->show();
    board->Combo1->setCurrentIndex(0);
    {
        // Keeps the date change from signalling anything that might load the board here. The
        // signals come back at the end of this block, and the loop calls the load itself.
        const QSignalBlocker quiet(board->DTPicker1);
        board->DTPicker1->setDate(kShownDay);
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // The board is kept between passes, so each pass loads over the contents of the last one.
        board->LoadMonitoringItems();
        QCoreApplication::processEvents();  // the first paint
        state.PauseTiming();
        // The grid has two rows more than there are items. The picture in one cell shows that
        // states were painted, not just rows added.
        if (board->MSFlexGrid1->rows() != Items() + 2 || board->MSFlexGrid1->cellPicture(3, 3).isNull())
            state.SkipWithError("board incomplete");
        state.ResumeTiming();
    }
    delete board;
}

BENCHMARK(BM_BoardQueriesOnly)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_LoadBoard)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Items() sizes the fill and is the count printed with the ratio, though the base loop reads
    // two rows for each item.
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Items()); },
        {{"BM_BoardQueriesOnly", "BM_LoadBoard", "LoadBoard"}}, Items(), "items");
}
