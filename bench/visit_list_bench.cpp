// Filling the two visit lists: the return-visit list through FillVisitList
// and the confirmation list through FillConfirmationList (each one list
// query and one staff read) against the bare loop that reads every value of
// the same query. VISIT_LIST_BENCH_ROWS sets the number of orders of each
// list (20,000 unless given), each with two workers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench_database.h"
#include "db/query.h"
#include "list_fill_bench.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "ratio_reporter.h"
#include "repair/visits/completion_confirmation_list.h"
#include "repair/visits/visit_list.h"

namespace {

// Gives the number of orders in each of the two lists; Fill writes twice as many. Without a
// positive whole number in the environment it is 20,000.
int Orders() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VISIT_LIST_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 20000;
}

// Shared by the visit filter, the confirmation query and the confirmation fill. Fill gives every
// order one of these two codes, so no order drops out because of its office.
const QStringList kOffices{QStringLiteral("01"), QStringLiteral("02")};

// Sets the offices alone and leaves the other conditions at their defaults. The bare loop and the
// fill both call it, so they read the same orders.
repair::VisitListFilter Filter() {
    repair::VisitListFilter f;
    f.offices = kOffices;
    return f;
}

// `orders` closed today and waiting for their visit, then as many visited
// and waiting for their confirmation.
bool Fill(QSqlDatabase& own, int orders) {
    QSqlQuery q(own);
    own.transaction();
    q.exec(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑')"));
    q.prepare(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)"));
    for (int s = 0; s < 300; ++s) {
        q.addBindValue(QString::number(2000 + s));
        q.addBindValue(QStringLiteral("维修员%1").arg(s));
        q.exec();
    }
    q.prepare(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修人, 地址, 联系电话, 报修来源, 报修方式, 报修部位, 维修项目,"
        " 报修时间, 报修内容, 接待人, 派工日期, 维修人, 维修开始时间, 维修结束时间, 是否销单, 销单日期, 人工费, 材料费,"
        " 建议, 是否回访, 回访时间)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"));
    const QDateTime today = platform::Clock::today().startOfDay();
    const QString sources[] = {QStringLiteral("业户报修"), QStringLiteral("内部报修"), QStringLiteral("微信报修"),
                               QStringLiteral("验房报修")};
    for (int i = 0; i < 2 * orders; ++i) {
        // The first half waits for its visit and the second half is already visited. With 20,000
        // orders, i = 19,999 is the last unvisited one and i = 20,000 the first visited one.
        const bool visited = i >= orders;
        // Spreads the closing times over today, and i % orders gives both halves the same times.
        // With 20,000 orders the second closes 4 seconds after midnight and the last at 23:59:54,
        // so none slips into tomorrow. The 64-bit product matters from an index of 24,856, where i
        // times 86,399 leaves the range of int.
        const QDateTime closed = today.addSecs(qint64(i % orders) * 86399 / orders);
        // Reporting two days before closing keeps the times in order: dispatch ten minutes after
        // the report, work from two hours to one hour before closing, and the visit one minute
        // after closing.
        const QDateTime at = closed.addDays(-2);
        const QVariant none;
        // These 23 values fill the placeholders in order; the closed flag is the constant 1 in the
        // statement and has no value here. Every tenth order has the longer description. Source,
        // method, item and suggestion are null at different steps (7, 4, 3 and 6), so the lists
        // meet many mixtures of filled and empty fields; i = 0 lacks all four, while i = 1 has
        // them all.
        const QVariantList v{QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                             i + 1,
                             i % 2 ? QStringLiteral("01") : QStringLiteral("02"),
                             QStringLiteral("业主%1").arg(i % 5000),
                             QStringLiteral("%1栋%2单元%3").arg(i % 40 + 1).arg(i % 6 + 1).arg(100 + i % 1800),
                             QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
                             i % 7 ? QVariant(sources[i % 4]) : none,
                             i % 4 ? QVariant(QStringLiteral("电话")) : none,
                             QStringLiteral("厨房"),
                             i % 3 ? QVariant(QStringLiteral("自用部位")) : none,
                             db::dateTimeText(at),
                             i % 10
                                 ? QStringLiteral("厨房水管漏水，需更换角阀和软管")
                                 : QStringLiteral("厨房水管漏水，楼下天花板已经湿了一大片，需更换角阀、软管和下水管，"
                                                  "请尽快安排师傅上门检查并维修"),
                             QStringLiteral("王秀英"),
                             db::dateTimeText(at.addSecs(600)),
                             QStringLiteral("%1,%2").arg(2000 + i % 300).arg(2000 + (i + 7) % 300),
                             db::dateTimeText(closed.addSecs(-7200)),
                             db::dateTimeText(closed.addSecs(-3600)),
                             db::dateTimeText(closed),
                             (i % 5) * 30,
                             i % 3 ? QVariant(12.5) : QVariant(0),
                             i % 6 ? QVariant(QStringLiteral("师傅很专业")) : none,
                             visited ? 1 : 0,
                             visited ? QVariant(db::dateTimeText(closed.addSecs(60))) : none};
        for (const QVariant& value : v)
            q.addBindValue(value);
        // Stops at the first order that fails, leaving the transaction without its commit.
        if (!q.exec())
            return false;
    }
    return own.commit();
}

void BM_VisitQueryOnly(benchmark::State& state) { ReadEveryText(state, repair::VisitListQuery(Filter()), Orders()); }

// The callback reduces the result of the fill to success or failure; the expected number of orders
// is handed over separately.
void BM_FillVisitList(benchmark::State& state) {
    FillShownGrid(
        state, [](platform::FlexGrid& grid) { return bool(repair::FillVisitList(grid, Filter())); }, Orders());
}

// Reads with the same offices as BM_FillConfirmationList, its partner in the ratio.
void BM_ConfirmationQueryOnly(benchmark::State& state) {
    ReadEveryText(state, repair::ConfirmationListQuery(kOffices), Orders());
}

void BM_FillConfirmationList(benchmark::State& state) {
    FillShownGrid(
        state, [](platform::FlexGrid& grid) { return bool(repair::FillConfirmationList(grid, kOffices)); }, Orders());
}

// Two pairs, each a bare loop and the fill compared with it. All four run three iterations per
// repetition and are timed by the clock, so the two ratios are taken in the same way.
BENCHMARK(BM_VisitQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillVisitList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ConfirmationQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillConfirmationList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

// One fill of the database serves both lists, as each order is either unvisited or visited. Each
// entry names the bare loop first and the fill second; swapping them would turn the ratio round.
int main(int argc, char** argv) {
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Orders()); },
        {{"BM_VisitQueryOnly", "BM_FillVisitList", "FillVisitList"},
         {"BM_ConfirmationQueryOnly", "BM_FillConfirmationList", "FillConfirmationList"}},
        Orders());
}
