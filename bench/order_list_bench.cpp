// Filling the reception desk's task-order list: orders of the last three
// days through FillGrid1 (one list query, one staff read, the row writer with
// colours, dots and widths) against the bare loop that reads every value of
// the same list query. ORDER_LIST_BENCH_ROWS sets the number of orders
// (100,000 unless given).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

#include "bench_database.h"
#include "db/query.h"
#include "list_fill_bench.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "ratio_reporter.h"
#include "repair/orders/order_list.h"

namespace {

// Fill stores two offices, 300 staff and the requested number of orders, spread evenly over three
// days that end today. One benchmark then reads the list query alone and the other fills a shown
// grid, both through the same Filter, so they cover the same orders. The order count is read from
// the environment at each use and serves the seeding as well as the expected row counts.
int Orders() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ORDER_LIST_BENCH_ROWS", &ok);
    // An unset, unreadable, zero or negative value falls back to the default, so the division by
    // the order count in Fill is never by zero.
    return ok && n > 0 ? n : 100000;
}

repair::OrderListFilter Filter() {
    repair::OrderListFilter f;
    // These are the two offices Fill stores; orders alternate between them, so both are needed to
    // list every order.
    f.offices = QStringList{"01", "02"};
    f.Check10 = f.Check11 = false;  // every order of the three days
    return f;
}

bool Fill(QSqlDatabase& own, int orders) {
    QSqlQuery q(own);
    own.transaction();
    q.exec(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑')"));
    q.prepare(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)"));
    // Staff numbers run from 2000 to 2299, the same range from which the orders below take their
    // repairers.
    for (int s = 0; s < 300; ++s) {
        q.addBindValue(QString::number(2000 + s));
        q.addBindValue(QStringLiteral("维修员%1").arg(s));
        q.exec();
    }
    q.prepare(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修人, 地址, 联系电话, 报修来源, 报修方式, 报修部位, 维修项目,"
        " 报修时间, 报修内容, 接待人, 派工日期, 维修人, 派工人, 撤消时间, 打印任务单, 维修情况, 是否销单, 销单日期)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDateTime start = platform::Clock::today().addDays(-2).startOfDay();
    const QString sources[] = {QStringLiteral("业户报修"), QStringLiteral("内部报修"), QStringLiteral("微信报修")};
    for (int i = 0; i < orders; ++i) {
        // Spreads the orders over 259,199 seconds, which keeps the last one before midnight of
        // today. Order 50,000 of 100,000 falls at 11:59:59 on the second day. The product passes
        // the range of a 32-bit int, hence qint64.
        const QDateTime at = start.addSecs(qint64(i) * (3 * 86400 - 1) / orders);
        // Two orders in three are dispatched. They carry a date, a dispatcher and two repairers
        // joined by a comma, such as 2001,2008 for i = 1; the others store NULL in these fields.
        const bool dispatched = i % 3 != 0;
        const QVariant none;
        const QVariantList v{
            QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
            i + 1,
            i % 2 ? QStringLiteral("01") : QStringLiteral("02"),
            QStringLiteral("业主%1").arg(i % 5000),
            QStringLiteral("%1栋%2单元%3").arg(i % 40 + 1).arg(i % 6 + 1).arg(100 + i % 1800),
            QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
            sources[i % 3],
            i % 4 ? QVariant(QStringLiteral("电话")) : none,
            QStringLiteral("厨房"),
            QStringLiteral("自用部位"),
            db::dateTimeText(at),
            i % 50 ? QStringLiteral("厨房水管漏水，需更换角阀和软管")
                   : QStringLiteral("厨房水管漏水\r\n卫生间堵塞\r\n阳台灯不亮"),
            QStringLiteral("王秀英"),
            dispatched ? QVariant(db::dateTimeText(at.addSecs(600))) : none,
            dispatched ? QVariant(QStringLiteral("%1,%2").arg(2000 + i % 300).arg(2000 + (i + 7) % 300)) : none,
            dispatched ? QVariant(QStringLiteral("王秀英 1003")) : none,
            i % 97 == 0 ? QVariant(db::dateTimeText(at.addSecs(900))) : none,
            i % 11 == 0 ? 1 : 0,
            i % 13 == 0 ? QVariant(QStringLiteral("已修好")) : none,
            i % 5 == 0 ? 1 : 0,
            i % 5 == 0 ? QVariant(db::dateTimeText(at.addSecs(3600))) : none};
        // Values are bound by position, so the list above must keep the order of the 21 columns in
        // the insert.
        for (const QVariant& value : v)
            q.addBindValue(value);
        if (!q.exec())
            return false;
    }
    return own.commit();
}

void BM_ListQueryOnly(benchmark::State& state) { ReadEveryText(state, repair::OrderListQuery(Filter()), Orders()); }

// The lambda reports whether the fill succeeded, and Orders() is the number of rows expected from
// it.
void BM_FillGrid1(benchmark::State& state) {
    FillShownGrid(
        state, [](platform::FlexGrid& grid) { return bool(repair::FillGrid1(grid, Filter())); }, Orders());
}

BENCHMARK(BM_ListQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillGrid1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Orders()); },
        {{"BM_ListQueryOnly", "BM_FillGrid1", "FillGrid1"}}, Orders());
}
