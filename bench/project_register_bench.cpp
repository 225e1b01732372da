// Reading an office's project register: its lists filled as the window fills
// them (FillRegisterList: each list's query with the budgets summed per
// project, each row kept as an entry and written into the list's grid)
// against the bare loop that reads every value of the same queries.
// PROJECT_BENCH_ROWS sets the number of projects (20,000 unless given), each
// with two confirmation sheets.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>
#include <vector>

#include "list_fill_bench.h"
#include "projects/application/project_register.h"
#include "projects/project_state.h"

namespace {

// Fill stores projects in four alternating stages, each with two budget sheets, and both
// benchmarks walk the five lists of kLists for one office. The bare loop only reads the values;
// the other fills five shown grids and keeps the entries in a ProjectRegister. Each checks that
// the lists together hold as many rows as there are projects.
int Projects() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("PROJECT_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 20000;
}

const QString kOffice = QStringLiteral("01");

// The register's lists, each with the number of its grid's columns.
struct RegisterList {
    projects::ProjectState state;
    int cols;
};
// BM_FillProjectRegister pairs these by index with its grids and entry lists, so a change of order
// here must be made there as well.
const RegisterList kLists[] = {{projects::ProjectState::New, 12},
                               {projects::ProjectState::UnderApproval, 11},
                               {projects::ProjectState::InProgress, 10},
                               {projects::ProjectState::Completed, 12},
                               {projects::ProjectState::NotApproved, 10}};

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
        // The stage shows in which fields are NULL. Stage 0 has none of the four, 1 has only the
        // submission date, 2 adds an approval date, the mark 1 and a progress text, and 3 has the
        // approval date and the mark 0.
        project.addBindValue(state == 0 ? none : at);
        project.addBindValue(state < 2 ? none : at);
        project.addBindValue(state < 2 ? none : QVariant(state == 2 ? 1 : 0));
        project.addBindValue(state == 2 ? QVariant(QStringLiteral("出资方已确认")) : none);
        if (!project.exec())
            return false;
        // Two sheets of 1000.5 and 1001.5 give each project a budget sum of 2002, and make the
        // query join and add up rows.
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
    for (auto _ : state) {
        qint64 chars = 0;
        int count = 0;
        for (const RegisterList& list : kLists) {
            const db::Statement statement = projects::ProjectRegisterStatement(kOffice, list.state);
            db::Result<db::Rows> rows = db::select(statement.sql, statement.args);
            // A failed select gives 0 columns and skips the loop; its missing rows then show up in
            // the count below.
            const int columns = rows ? rows->columnCount() : 0;
            while (rows && rows->next()) {
                for (int c = 0; c < columns; ++c)
                    chars += rows->text(c).size();
                ++count;
            }
        }
        benchmark::DoNotOptimize(chars);
        // The count runs over all five lists, so a project that appeared in none of them would
        // make it fall short.
        if (count != Projects())
            state.SkipWithError("rows missing");
    }
}

void BM_FillProjectRegister(benchmark::State& state) {
    for (auto _ : state) {
        // Creating, sizing and showing the grids is left out of the time; only the fills and the
        // event processing after them are measured.
        state.PauseTiming();
        std::vector<std::unique_ptr<platform::FlexGrid>> grids;
        for (const RegisterList& list : kLists) {
            // The reference is used only within this pass, because the next emplace_back may move
            // the vector's elements. The grids themselves stay where they are on the heap.
            auto& grid = grids.emplace_back(std::make_unique<platform::FlexGrid>());
            grid->setCols(list.cols);
            grid->setRows(1);
            grid->resize(1000, 700);
            grid->show();
        }
        // A new register for each pass, so no entries are carried over from the last one.
        projects::ProjectRegister lists;
        // Same order as kLists: entry i receives the projects of kLists[i].
        QList<projects::ProjectListEntry>* entries[] = {&lists.NewProjects, &lists.ProjectsUnderApproval,
                                                        &lists.ProjectsInProgress, &lists.CompletedProjects,
                                                        &lists.NotApprovedProjects};
        state.ResumeTiming();
        int count = 0;
        for (size_t i = 0; i < grids.size(); ++i) {
            // The callback returns one fixed name for any code, so no name lookup enters the
            // measured time.
            const db::Result<int> filled = projects::FillRegisterList(
                *grids[i], kOffice, kLists[i].state, *entries[i],
                [](const QString&) { return QStringLiteral("翠湖花园"); });
            // A failed fill adds nothing, which the comparison with Projects() then reports.
            count += filled ? *filled : 0;
        }
        QCoreApplication::processEvents();  // the first paint
        state.PauseTiming();
        if (count != Projects())
            state.SkipWithError("rows missing");
        // The grids are destroyed while the timer is paused. It has to run again before the pass
        // ends, as the next pass begins by pausing it.
        grids.clear();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_RegisterQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillProjectRegister)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Projects()); },
        {{"BM_RegisterQueryOnly", "BM_FillProjectRegister", "FillRegisterList"}}, Projects(), "projects");
}
