// Filling the yearly maintenance matrix of a plan: the lines read, sorted by
// piece and month, written into one row per piece with the rows grown to
// their content, and the grid shown; against the bare loop over the same
// query. PLAN_BENCH_PIECES sets the number of pieces (2,000 unless given),
// each with a line of two or three text lines in every month.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "equipment/plans/plan_grids.h"
#include "list_fill_bench.h"

namespace {

int Pieces() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("PLAN_BENCH_PIECES", &ok);
    return ok && n > 0 ? n : 2000;
}

const QString kPlan = QStringLiteral("YHJHD12026000001");

bool Fill(QSqlDatabase& own, int pieces) {
    own.transaction();
    QSqlQuery piece(own);
    piece.prepare(QStringLiteral("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES (?, ?, '01', 'D1')"));
    QSqlQuery line(own);
    line.prepare(QStringLiteral(
        "INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用) VALUES (?, ?, ?, ?, ?)"));
    // Stored from December back to January, so that the months need sorting.
    for (int i = 0; i < pieces; ++i) {
        const QString code = QStringLiteral("E%1").arg((i * 7919) % pieces, 6, 10, QLatin1Char('0'));
        piece.addBindValue(code);
        piece.addBindValue(QStringLiteral("%1号水泵").arg(i));
        if (!piece.exec())
            return false;
        for (int m = 12; m >= 1; --m) {
            line.addBindValue(kPlan);
            line.addBindValue(code);
            line.addBindValue(QStringLiteral("%1月").arg(m));
            QString content = QStringLiteral("检查电机绝缘与轴承温升，清洁风扇罩\r\n紧固地脚螺栓");
            if ((i + m) % 3 == 0)
                content += QStringLiteral("\r\n更换机械密封并试运行二十四小时，记录振动与噪声数据");
            line.addBindValue(content);
            line.addBindValue(m % 5 == 0 ? QVariant() : QVariant(100.5 * m));
            if (!line.exec())
                return false;
        }
    }
    return own.commit();
}

void BM_PlanLinesQueryOnly(benchmark::State& state) {
    ReadEveryText(state, equipment::PlanLinesStatement(kPlan), Pieces() * 12);
}

void BM_FillYearlyMatrix(benchmark::State& state) {
    FillShownGrid(
        state,
        [](platform::FlexGrid& grid) {
            equipment::LayOutYearlyMatrix(grid);
            return equipment::LoadYearlyMatrix(grid, kPlan).ok();
        },
        Pieces() + 1);
}

BENCHMARK(BM_PlanLinesQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_FillYearlyMatrix)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Pieces()); },
        {{"BM_PlanLinesQueryOnly", "BM_FillYearlyMatrix", "FillYearlyMatrix"}}, Pieces() * 12, "plan lines");
}
