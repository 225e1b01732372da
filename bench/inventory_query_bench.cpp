// The equipment inventory: RunInventoryQuery's statement and fill of the
// 17-column grid (banded rows, columns widened to their texts) over every
// department, against the bare loop that reads every value of the same
// statement. INVENTORY_BENCH_ROWS sets the number of equipment (50,000
// unless given), spread over 20 departments.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/query.h"
#include "equipment/registers/inventory_query.h"
#include "list_fill_bench.h"

namespace {

// Falls back to 50,000 when the variable is unset, not a number, or not positive. The fill, both
// benchmarks' row checks and the ratio rely on getting the same answer here.
int Equipment() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("INVENTORY_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 50000;
}

// D00 to D19. Fill places the pieces in these departments and Conditions asks for all of them, so
// the statement is expected to return every piece; a code missing from either side would break the
// row checks.
QStringList Departments() {
    QStringList codes;
    for (int d = 0; d < 20; ++d)
        codes << QStringLiteral("D%1").arg(d, 2, 10, QLatin1Char('0'));
    return codes;
}

equipment::InventoryConditions Conditions() {
    equipment::InventoryConditions c;
    c.departments = Departments();
    return c;
}

// Binds by position: the list must have as many values as the statement has placeholders, in the
// same order.
bool Exec(QSqlQuery& q, const QVariantList& values) {
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

// Categories and pieces share one transaction, committed only after the last insert has succeeded.
bool Fill(QSqlDatabase& own, int count) {
    own.transaction();
    QSqlQuery category(own);
    category.prepare(QStringLiteral("INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES (?, ?, ?, ?)"));
    // Forty top-level categories, 00 to 39, without a parent. The pieces below take i % 40, so
    // each finds its category.
    for (int c = 0; c < 40; ++c)
        if (!Exec(category, {QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')), QStringLiteral("类别%1").arg(c),
                             QVariant(), 0}))
            return false;
    QSqlQuery piece(own);
    piece.prepare(QStringLiteral(
        "INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 型号, 规格, 品牌, 主要技术指标, 安放地点, 启用日期, 保修截止日期,"
        " 使用年限, 保养周期, 保养周期单位, 设备状态, 设备供应商, 所属业委会)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QStringList departments = Departments();
    // The remainders vary the texts so that column widths and values differ. Piece 45 is SB-000045
    // in category 05 and department D05, with 16kW and no 业委会, since 45 divides by 3. Each 25th
    // piece is 报废, and the expected row count includes those too.
    for (int i = 0; i < count; ++i)
        if (!Exec(piece,
                  {QStringLiteral("SB-%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("生活水泵%1号").arg(i % 300),
                   QStringLiteral("%1").arg(i % 40, 2, 10, QLatin1Char('0')), departments[i % departments.size()],
                   QStringLiteral("IS80-65-%1").arg(i % 97), QStringLiteral("%1kW").arg(i % 30 + 1),
                   QStringLiteral("南方泵业"), QStringLiteral("流量50m³/h，扬程%1m").arg(20 + i % 40),
                   QStringLiteral("%1栋地下泵房").arg(i % 40 + 1), QStringLiteral("2019-05-01 00:00:00"),
                   QStringLiteral("2024-05-01 00:00:00"), 10, 3, QStringLiteral("月"),
                   i % 25 ? QStringLiteral("正常") : QStringLiteral("报废"), QStringLiteral("某某机电设备有限公司"),
                   i % 3 ? QVariant(QStringLiteral("翠湖花园业委会")) : QVariant()}))
            return false;
    return own.commit();
}

void BM_ListQueryOnly(benchmark::State& state) {
    // Building the statement and counting the equipment happen once, ahead of the timed loop.
    ReadEveryText(state, equipment::InventoryStatement(Conditions()), Equipment());
}

void BM_RunInventoryQuery(benchmark::State& state) {
    // Each pass gets a new grid, so the column setup is timed along with the fill. The setup has
    // to come first; a failed fill returns false and marks the run as failed.
    FillShownGrid(
        state,
        [](platform::FlexGrid& grid) {
            equipment::SetUpInventoryGrid(grid);
            return equipment::FillInventoryGrid(grid, equipment::InventoryStatement(Conditions())).ok();
        },
        Equipment());
}

BENCHMARK(BM_ListQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RunInventoryQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The same Equipment() count sizes the fill and is printed with the ratio.
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Equipment()); },
        {{"BM_ListQueryOnly", "BM_RunInventoryQuery", "RunInventoryQuery"}}, Equipment(), "equipment");
}
