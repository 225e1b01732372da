// Reading an office's project register: ReadProjectRegister (the one query
// with the budgets summed per project, each row sorted into its state's
// list) against the bare loop that reads every value of the same query.
// PROJECT_BENCH_ROWS sets the number of projects (20,000 unless given), each
// with two confirmation sheets.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "list_fill_bench.h"
#include "projects/application/project_register.h"

namespace {

int Projects() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("PROJECT_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 20000;
}

const QString kOffice = QStringLiteral("01");

bool Fill(QSqlDatabase& own, int projects) {
    own.transaction();
    QSqlQuery project(own);
    project.prepare(QStringLiteral(
        "INSERT INTO 零星工程立项记录 (立项编号, 流水号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 工程期限,"
        " 工程介绍, 急修项目, 申报人, 申报日期, 提交审批日期, 审批日期, 审批通过, 进度) VALUES"
        " (?, ?, ?, ?, ?, ?, 'D1', '30天', '多户渗漏，需整体翻修', '屋面外墙渗漏', '王秀英', '2026-01-05 00:00:00', ?, ?, ?, ?)"));
    QSqlQuery sheet(own);
    sheet.prepare(QStringLiteral("INSERT INTO 零星工程确认单 (工程编号, 预算) VALUES (?, ?)"));
    const QVariant none;
    const QVariant at = QStringLiteral("2026-01-08 10:00:00");
    for (int i = 0; i < projects; ++i) {
        const QString number = QStringLiteral("TJ-01(2026)-%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        // New, under approval, approved and refused in turn.
        const int state = i % 4;
        project.addBindValue(number);
        project.addBindValue(i + 1);
        project.addBindValue(QStringLiteral("%1栋屋面防水翻修").arg(i % 40));
        project.addBindValue(QStringLiteral("翠湖花园%1栋").arg(i % 40));
        project.addBindValue(QStringLiteral("土建维修"));
        project.addBindValue(kOffice);
        project.addBindValue(state == 0 ? none : at);
        project.addBindValue(state < 2 ? none : at);
        project.addBindValue(state < 2 ? none : QVariant(state == 2 ? 1 : 0));
        project.addBindValue(state == 2 ? QVariant(QStringLiteral("出资方已确认")) : none);
        if (!project.exec())
            return false;
        for (int s = 0; s < 2; ++s) {
            sheet.addBindValue(number);
            sheet.addBindValue(1000.5 + s);
            if (!sheet.exec())
                return false;
        }
    }
    return own.commit();
}

void BM_RegisterQueryOnly(benchmark::State& state) {
    ReadEveryText(state, projects::ProjectRegisterStatement(kOffice), Projects());
}

void BM_ReadProjectRegister(benchmark::State& state) {
    for (auto _ : state) {
        db::Result<projects::ProjectRegister> lists = projects::ReadProjectRegister(kOffice);
        if (!lists || lists->NewProjects.size() + lists->ProjectsUnderApproval.size() +
                              lists->ProjectsInProgress.size() + lists->NotApprovedProjects.size() !=
                          Projects())
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(lists);
    }
}

BENCHMARK(BM_RegisterQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadProjectRegister)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Projects()); },
        {{"BM_RegisterQueryOnly", "BM_ReadProjectRegister", "ReadProjectRegister"}}, Projects(), "projects");
}
