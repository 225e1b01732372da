// Filling the repair centre's order list: every handed-over order through
// FillCentreGrid (one list query, one staff read, the row writer with state
// pictures, colours, widths and row heights) against the bare loop that reads
// every value of the same list query. CENTRE_LIST_BENCH_ROWS sets the number
// of orders (50,000 unless given); half of them are dispatched to two workers.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/query.h"
#include "list_fill_bench.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "repair/centre_dispatch/centre_list.h"

namespace {

// Falls back to 50,000 when the variable is unset, not a number, zero or negative. The fill and
// the expected row counts both come from here, so they agree.
int Orders() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("CENTRE_LIST_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 50000;
}

// Every state: no box ticked.
repair::CentreListFilter Filter() {
    repair::CentreListFilter f;
    // Fill puts orders into these two offices alone, so the office filter drops none of them.
    f.offices = QStringList{"01", "02"};
    f.Check6 = false;
    f.Check9 = false;
    return f;
}

// The orders go in under one transaction, which spares SQLite a commit per row. A failed order
// returns false before the commit.
bool Fill(QSqlDatabase& own, int orders) {
    QSqlQuery q(own);
    own.transaction();
    q.exec(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑')"));
    q.prepare(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)"));
    // Numbers 2000 to 2299. The worker pairs written below stay in this range, so each number has
    // a staff record with a name.
    for (int s = 0; s < 300; ++s) {
        q.addBindValue(QString::number(2000 + s));
        q.addBindValue(QStringLiteral("维修员%1").arg(s));
        q.exec();
    }
    q.prepare(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修人, 地址, 联系电话, 报修来源, 报修方式, 报修部位, 维修项目,"
        " 维修等级, 报修时间, 报修内容, 接待人, 上级派工, 提交上级派工日期, 派工日期, 维修人, 派工人, 预约时间,"
        " 预约时段, 打印任务单, 是否销单)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 0)"));
    // Counted back from the clock's today, so the orders are equally recent on whatever day the
    // benchmark runs.
    const QDateTime start = platform::Clock::today().addDays(-60).startOfDay();
    const QString sources[] = {QStringLiteral("业户报修"), QStringLiteral("内部报修"), QStringLiteral("微信报修"),
                               QStringLiteral("验房报修")};
    for (int i = 0; i < orders; ++i) {
        // Spreads the orders evenly over 60 days, ending before today's midnight: with 50,000
        // orders they lie about 104 seconds apart. The product passes 32 bits (49,999 ×
        // 5,183,999), hence qint64.
        const QDateTime at = start.addSecs(qint64(i) * (60 * 86400 - 1) / orders);
        // An invalid QVariant binds as NULL, which leaves the column empty.
        const QVariant none;
        const bool dispatched = i % 2 == 0;
        // The values follow the column list, skipping the two columns given as literals in the
        // statement. Numbers run against time: with 50,000 orders, i = 0 is the oldest and gets
        // 00050000. Every tenth order has a three-line text, which gives the row heights something
        // to do. Workers are pairs such as 2000,2007 for i = 0, wrapping to 2294,2001 for i = 294.
        const QVariantList v{
            QStringLiteral("%1").arg(orders - i, 8, 10, QLatin1Char('0')),
            orders - i,
            i % 2 ? QStringLiteral("01") : QStringLiteral("02"),
            QStringLiteral("业主%1").arg(i % 5000),
            QStringLiteral("%1栋%2单元%3").arg(i % 40 + 1).arg(i % 6 + 1).arg(100 + i % 1800),
            QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
            i % 7 ? QVariant(sources[i % 4]) : none,
            i % 4 ? QVariant(QStringLiteral("电话")) : none,
            QStringLiteral("厨房"),
            QStringLiteral("自用部位"),
            QStringLiteral("普通维修"),
            db::dateTimeText(at),
            i % 10 ? QStringLiteral("厨房水管漏水，需更换角阀和软管")
                   : QStringLiteral("厨房水管漏水\r\n柜门受潮\r\n请带工具"),
            QStringLiteral("王秀英"),
            db::dateTimeText(at.addSecs(300)),
            dispatched ? QVariant(db::dateTimeText(at.addSecs(600))) : none,
            dispatched ? QVariant(QStringLiteral("%1,%2").arg(2000 + i % 300).arg(2000 + (i + 7) % 300)) : none,
            dispatched ? QVariant(QStringLiteral("孙丽 1007")) : none,
            dispatched ? QVariant(db::dateTimeText(at.addSecs(86400))) : none,
            dispatched ? QVariant(QStringLiteral("上午")) : none,
            i % 5 == 0 ? 1 : 0};
        for (const QVariant& value : v)
            q.addBindValue(value);
        if (!q.exec())
            return false;
    }
    return own.commit();
}

// Uses the same filter as the grid benchmark, so both read the same orders and the ratio shows the
// cost of the grid work.
void BM_ListQueryOnly(benchmark::State& state) { ReadEveryText(state, repair::CentreListQuery(Filter()), Orders()); }

void BM_FillCentreGrid(benchmark::State& state) {
    // The result is converted to a plain bool, so a failed fill reaches FillShownGrid as false.
    FillShownGrid(
        state, [](platform::FlexGrid& grid) { return bool(repair::FillCentreGrid(grid, Filter())); }, Orders());
}

BENCHMARK(BM_ListQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillCentreGrid)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The first two strings must stay equal to the function names registered above.
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Orders()); },
        {{"BM_ListQueryOnly", "BM_FillCentreGrid", "FillCentreGrid"}}, Orders());
}
