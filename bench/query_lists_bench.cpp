// The two repair-order query lists: 50,000 orders of one month in one
// area's four offices and one department, listed by each window's fill into
// a shown grid, against the bare loop that reads every value of the same
// statements. A tenth of the orders have a follow-up order; with 有跟随单
// ticked those are listed, each followed by its follow-up.
// QUERY_LISTS_BENCH_ROWS sets the number of orders (50,000 unless given).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/query.h"
#include "list_fill_bench.h"
#include "repair/query_lists/order_list_fills.h"

namespace {

// Fill stores one department, its four offices and the orders, each order at one of four stages
// from reported to closed. An OrderListFill holds the statements of one list, and the benchmarks
// come in pairs over the same one: ReadFill reads the values of its statements, ListFill writes
// them into a shown grid. This is done for the offices and for the department, with and without
// follow-ups. The filters and the fills share the fixed time kNow, so the result does not depend
// on the day of the run.
int Orders() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QUERY_LISTS_BENCH_ROWS", &ok);
    // Only a positive number is taken. Text, zero or an unset variable gives the default, and Fill
    // can divide by the count.
    return ok && n > 0 ? n : 50000;
}

const QStringList kOffices{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")};
const QDateTime kNow(QDate(2026, 3, 31), QTime(18, 0));

repair::OrderListFilters Filters(bool followUps) {
    repair::OrderListFilters f;
    f.period = repair::ListPeriod(true, kNow.date(), {}, {});
    f.followUpsOnly = followUps;
    return f;
}

// Binds by position and runs the statement. The caller must pass one value for each placeholder,
// in their order; an order takes 19.
bool Exec(QSqlQuery& q, const QVariantList& values) {
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

bool Fill(QSqlDatabase& own, int count) {
    own.transaction();
    QSqlQuery q(own);
    // The four offices belong to department D01, so the office lists and the department list cover
    // the same orders.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D01', '工程部')"),
          QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES ('01', '翠湖花园', 'D01'),"
                         " ('02', '金桂苑', 'D01'), ('03', '华茂广场', 'D01'), ('04', '北岸新村', 'D01')")})
        if (!q.exec(sql))
            return false;
    QSqlQuery order(own);
    order.prepare(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 部门编号, 管理处, 报修来源, 报修方式, 微信名, 报修人, 地址, 联系电话, 报修时间,"
        " 报修内容, 报修部位, 维修项目, 维修等级, 预约时段, 预约时间, 接待人, 派工日期, 派工人, 维修人, 维修开始时间,"
        " 销单日期, 维修完成, 回访时间, 评价, 回访结果, 撤消时间, 备注, 跟随单编号)"
        " VALUES (?, 'D01', ?, ?, '电话', '小明', ?, ?, '13800000000', ?, ?, ?, '水电', '普通维修', '上午', ?, '王秀英',"
        " ?, '王秀英 1003', '1004', ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDateTime start(QDate(2026, 3, 1), QTime(7, 0));
    for (int i = 0; i < count; ++i) {
        // 2,592,000 seconds are 30 days, so the reports run from 1 March 07:00 to just before 31
        // March 07:00, ahead of kNow. Order 25,000 of 50,000 is reported on 16 March at 07:00. The
        // product needs 64 bits.
        const QDateTime reported = start.addSecs(qint64(i) * 2592000 / count);
        // The stages build on each other: i % 4 of 0 is only reported, 1 dispatched, 2 also begun,
        // 3 also closed. The office is chosen by the same remainder, so each office holds orders
        // of a single stage.
        const bool dispatched = i % 4 != 0;
        const bool arrived = i % 4 >= 2;
        const bool closed = i % 4 == 3;
        const auto at = [](const QDateTime& t) { return QVariant(db::dateTimeText(t)); };
        const QString content = i % 7 == 0
                                    ? QStringLiteral("卫生间天花板渗水，楼上住户卫生间防水层老化需要重新做防水处理")
                                    : QStringLiteral("厨房水龙头漏水");
        // The times after a report keep their order: dispatch after 15 minutes, start after 40 to
        // 80, closing after two hours. Every tenth order names the next one as its follow-up, so
        // W00000020 points to W00000021.
        if (!Exec(order,
                  {QStringLiteral("W%1").arg(i, 8, 10, QLatin1Char('0')), kOffices[i % 4],
                   i % 9 == 0 ? QVariant() : QVariant(QStringLiteral("业户报修")),
                   QStringLiteral("住户%1").arg(i % 500), QStringLiteral("翠湖花园%1栋%2室").arg(i % 30).arg(i % 900),
                   at(reported), content, i % 3 ? QStringLiteral("自用部位") : QStringLiteral("公共部位"),
                   i % 2 ? at(reported.addSecs(3600)) : QVariant(), dispatched ? at(reported.addSecs(900)) : QVariant(),
                   arrived ? at(reported.addSecs(2400 + (i % 5) * 600)) : QVariant(),
                   closed ? at(reported.addSecs(7200)) : QVariant(), closed ? 1 : 0,
                   closed ? at(reported.addSecs(86400)) : QVariant(), closed ? QVariant("满意") : QVariant(),
                   closed ? QVariant("很满意") : QVariant(), i % 50 == 7 ? at(reported.addSecs(600)) : QVariant(),
                   QVariant(),
                   i % 10 == 0 ? QVariant(QStringLiteral("W%1").arg(i + 1, 8, 10, QLatin1Char('0'))) : QVariant()}))
            return false;
    }
    return own.commit();
}

// The offices and the filter decide what is listed. The font is set here because ListFill passes
// the same one on to the grid.
repair::OrderListFill OfficeFill(bool followUps) {
    repair::OrderListFill fill = repair::OfficeOrdersFill(kOffices, Filters(followUps), kNow, 30);
    fill.font = QFont(QStringLiteral("微软雅黑"), 9);
    return fill;
}

repair::OrderListFill DepartmentFill(bool followUps) {
    repair::OrderListFill fill = repair::DepartmentOrdersFill(QStringLiteral("D01"), Filters(followUps), kNow, 30);
    fill.font = QFont(QStringLiteral("微软雅黑"), 9);
    return fill;
}

// The statements of a fill, follow-ups included.
void ReadFill(benchmark::State& state, const repair::OrderListFill& fill, int rows) {
    // The second statement is there only when the fill lists follow-ups. Both are then read, and
    // rows must be the sum of the two results.
    if (fill.followUps)
        ReadEveryText(state, {fill.orders, *fill.followUps}, rows);
    else
        ReadEveryText(state, fill.orders, rows);
}

void ListFill(benchmark::State& state, const repair::OrderListFill& fill, const QString& format, int rows) {
    // The lambda holds fill and format by reference. The callers pass temporaries, which live
    // until ListFill returns.
    FillShownGrid(
        state,
        [&](platform::FlexGrid& grid) {
            grid.setFont(fill.font);
            grid.setFormatString(format);
            // One row is left for the headings before the orders are written.
            grid.setRows(1);
            return repair::FillOrderList(grid, fill).ok();
        },
        rows);
}

// Orders 0, 10, 20 and so on have a follow-up, so their number is the count divided by ten,
// rounded up. Each takes two rows, itself and its follow-up: 50,000 orders give 10,000 rows.
int FollowUpRows() { return (Orders() + 9) / 10 * 2; }

void BM_OfficeQueryOnly(benchmark::State& state) { ReadFill(state, OfficeFill(false), Orders()); }
// The fill is built once as an argument, before any timing starts; the statements run inside the
// measured part.
void BM_OfficeList(benchmark::State& state) {
    ListFill(state, OfficeFill(false), repair::OfficeListFormat(), Orders());
}
void BM_OfficeFollowUpsQueryOnly(benchmark::State& state) { ReadFill(state, OfficeFill(true), FollowUpRows()); }
void BM_OfficeFollowUps(benchmark::State& state) {
    ListFill(state, OfficeFill(true), repair::OfficeListFormat(), FollowUpRows());
}
void BM_DepartmentQueryOnly(benchmark::State& state) { ReadFill(state, DepartmentFill(false), Orders()); }
void BM_DepartmentList(benchmark::State& state) {
    ListFill(state, DepartmentFill(false), repair::DepartmentListFormat(), Orders());
}
void BM_DepartmentFollowUpsQueryOnly(benchmark::State& state) { ReadFill(state, DepartmentFill(true), FollowUpRows()); }
void BM_DepartmentFollowUps(benchmark::State& state) {
    ListFill(state, DepartmentFill(true), repair::DepartmentListFormat(), FollowUpRows());
}

// Each query benchmark is registered just before the list it is compared with, and main names the
// same pairs.
BENCHMARK(BM_OfficeQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_OfficeList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_OfficeFollowUpsQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_OfficeFollowUps)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DepartmentQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DepartmentList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DepartmentFollowUpsQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DepartmentFollowUps)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The lambda gives Fill the order count, since RunListBenchmarks passes it only the database.
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Orders()); },
        {{"BM_OfficeQueryOnly", "BM_OfficeList", "QueryOfficeOrders"},
         {"BM_OfficeFollowUpsQueryOnly", "BM_OfficeFollowUps", "QueryOfficeOrders, 有跟随单"},
         {"BM_DepartmentQueryOnly", "BM_DepartmentList", "QueryDepartmentOrders"},
         {"BM_DepartmentFollowUpsQueryOnly", "BM_DepartmentFollowUps", "QueryDepartmentOrders, 有跟随单"}},
        Orders());
}
