// Filling the confirmation window's awaiting list: FillConfirmationList up to
// the first paint, against the bare loop that
// reads every value of the same query. CONFIRMATION_BENCH_ROWS sets the
// number of awaiting projects (20,000 unless given); as many projects of
// other states and categories lie beside them.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "list_fill_bench.h"
#include "projects/confirmation/confirmation_lists.h"

namespace {

int Projects() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("CONFIRMATION_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 20000;
}

const QString kCategory = QStringLiteral("土建维修");

bool Fill(QSqlDatabase& own, int projects) {
    own.transaction();
    QSqlQuery q(own);
    q.exec(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑')"));
    q.prepare(QStringLiteral(
        "INSERT INTO 零星工程立项记录 (立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 工程期限,"
        " 急修项目, 申报日期, 审批日期, 审批通过, 确认单生成日期) VALUES (?, ?, ?, ?, ?, 'D1', '30天', ?,"
        " '2026-01-05 00:00:00', ?, 1, ?)"));
    const QVariant none;
    for (int i = 0; i < 2 * projects; ++i) {
        // Every other project is issued already or of another category.
        const bool awaiting = i % 2 == 0;
        q.addBindValue(QStringLiteral("TJ-01(2026)-%1").arg(i + 1, 8, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("%1栋屋面防水翻修").arg(i % 40));
        q.addBindValue(QStringLiteral("翠湖花园%1栋").arg(i % 40));
        q.addBindValue(awaiting || i % 4 == 1 ? kCategory : QStringLiteral("设备更新"));
        q.addBindValue(i % 3 ? QStringLiteral("01") : QStringLiteral("02"));
        q.addBindValue(i % 5 ? none : QVariant(QStringLiteral("屋面外墙渗漏")));
        q.addBindValue(QStringLiteral("2026-01-%1 10:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        q.addBindValue(awaiting ? none : QVariant(QStringLiteral("2026-02-01 10:00:00")));
        if (!q.exec())
            return false;
    }
    return own.commit();
}

void BM_AwaitingQueryOnly(benchmark::State& state) {
    ReadEveryText(state, projects::ConfirmationListStatement(projects::ConfirmationList::Awaiting, kCategory),
                  Projects());
}

void BM_FillAwaitingGrid(benchmark::State& state) {
    const db::Result<QList<projects::OfficeName>> offices = projects::ReadOfficeNames();
    FillShownGrid(
        state,
        [&](platform::FlexGrid& grid) {
            // The awaiting list's columns: number, eight texts, two actions, the ID.
            grid.setCols(12);
            projects::ConfirmationEntries entries;
            return offices && projects::FillConfirmationList(grid, projects::ConfirmationList::Awaiting, kCategory,
                                                             *offices, entries);
        },
        Projects());
}

BENCHMARK(BM_AwaitingQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillAwaitingGrid)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Projects()); },
        {{"BM_AwaitingQueryOnly", "BM_FillAwaitingGrid", "FillAwaitingGrid"}}, Projects(), "projects");
}
