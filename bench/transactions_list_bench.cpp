// Filling the transactions window's list of confirmed projects:
// FillConfirmedProjects up to the first paint, against the bare loop that
// reads every value of the same query. TRANSACTIONS_BENCH_ROWS sets the
// number of confirmed projects (20,000 unless given), each with two
// confirmation sheets; as many unconfirmed projects lie beside them.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "list_fill_bench.h"
#include "projects/transactions/confirmed_list.h"

namespace {

// Gives the number of confirmed projects, not of all projects: Fill writes twice as many. A
// missing, unreadable, zero or negative setting gives 20,000.
int Projects() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TRANSACTIONS_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 20000;
}

// Writes the offices, the projects and the sheets in one transaction. The first project or sheet
// that fails ends the fill with false before the commit.
bool Fill(QSqlDatabase& own, int projects) {
    own.transaction();
    QSqlQuery q(own);
    q.exec(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑')"));
    q.prepare(QStringLiteral(
        "INSERT INTO 零星工程立项记录 (立项编号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 工程期限, 急修项目,"
        " 申报日期, 审批日期, 审批通过, 确认日期, 确认, 进度, 施工单位) VALUES (?, ?, ?, '土建维修', ?, 'D1', '30天', ?,"
        " '2026-01-05 00:00:00', '2026-01-20 00:00:00', 1, ?, ?, '出资方已确认', ?)"));
    QSqlQuery sheet(own);
    sheet.prepare(QStringLiteral("INSERT INTO 零星工程确认单 (编号, 工程编号, 预算) VALUES (?, ?, ?)"));
    const QVariant none;
    // Even numbers are confirmed and odd ones are not, which gives exactly `projects` of each.
    // With 20,000 that makes 40,000 projects and, at two per confirmed project, 40,000 sheets.
    for (int i = 0; i < 2 * projects; ++i) {
        const bool confirmed = i % 2 == 0;
        const QString number = QStringLiteral("TJ-01(2026)-%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        // Eight values are bound in the order of the placeholders; the other columns are constants
        // in the statement. A column added there as a placeholder needs its value at the same
        // place here.
        q.addBindValue(number);
        q.addBindValue(QStringLiteral("%1栋外墙修补").arg(i % 40));
        q.addBindValue(QStringLiteral("翠湖花园%1栋").arg(i % 40));
        q.addBindValue(i % 3 ? QStringLiteral("01") : QStringLiteral("02"));
        q.addBindValue(i % 5 ? none : QVariant(QStringLiteral("外墙渗漏")));
        // Unconfirmed projects get a confirmation date too, so only the 确认 flag bound next, and
        // the missing sheets, tell them apart.
        q.addBindValue(QStringLiteral("2026-02-%1 00:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        q.addBindValue(confirmed ? 1 : 0);
        q.addBindValue(i % 4 ? none : QVariant(QStringLiteral("宏达建筑")));
        if (!q.exec())
            return false;
        if (!confirmed)
            continue;
        // The sheets point to their project by its number. For i = 2 they are QR-2-0 and QR-2-1,
        // each with a budget of 1002.5; using i keeps the sheet numbers unique.
        for (int s = 0; s < 2; ++s) {
            sheet.addBindValue(QStringLiteral("QR-%1-%2").arg(i).arg(s));
            sheet.addBindValue(number);
            sheet.addBindValue(1000.5 + i % 100);
            if (!sheet.exec())
                return false;
        }
    }
    return own.commit();
}

// The arguments are the same as in BM_FillConfirmedGrid. Change both together, or the ratio
// compares two different queries.
void BM_ConfirmedQueryOnly(benchmark::State& state) {
    ReadEveryText(state, projects::ConfirmedProjectsStatement(QString(), QString(), false), Projects());
}

// The offices carry the codes and names that Fill inserted, and are built once, outside the
// filling callback.
void BM_FillConfirmedGrid(benchmark::State& state) {
    QList<projects::PermittedOffice> offices(2);
    offices[0].code = "01";
    offices[0].name = "翠湖花园";
    offices[1].code = "02";
    offices[1].name = "金桂苑";
    FillShownGrid(
        state,
        [&](platform::FlexGrid& grid) {
            grid.setCols(12);
            projects::ConfirmedProjects entries;
            const db::Result<int> filled = projects::FillConfirmedProjects(
                grid, projects::ConfirmedProjectsStatement(QString(), QString(), false), offices, entries);
            // True only when the fill succeeded and produced one entry per confirmed project.
            // `entries` is new in every call, so entries of an earlier fill cannot make up the
            // count.
            return filled && entries.size() == Projects();
        },
        Projects());
}

BENCHMARK(BM_ConfirmedQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillConfirmedGrid)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

// The last argument names the counted rows, which are projects here.
int main(int argc, char** argv) {
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Projects()); },
        {{"BM_ConfirmedQueryOnly", "BM_FillConfirmedGrid", "FillConfirmedProjects"}}, Projects(), "projects");
}
