// The statistics refresh: RunStatisticsQuery (the statement with its labour
// hours, one staff read, every order read into its line) and the totals line,
// against the bare loop that reads every value of the same statement.
// STATISTICS_BENCH_ROWS sets the number of orders (50,000 unless given), each
// with two labour lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/query.h"
#include "list_fill_bench.h"
#include "platform/clock.h"
#include "repair/statistics/statistics_query.h"

namespace {

// Gives the number of orders for the fill, the row checks and the report. Only a whole number
// above zero is taken from the environment; anything else, such as "abc" or 0, gives 50,000.
int Orders() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("STATISTICS_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 50000;
}

// Every order of the last year in both offices, the opening's status boxes
// ticked; every order meets them.
repair::StatisticsConditions Conditions() {
    // Fill spreads the orders over the 360 days before today, so a range starting 365 days back
    // leaves five days to spare. A run that passes midnight between the fill and a query therefore
    // still finds every order.
    const QDate today = platform::Clock::today();
    repair::StatisticsConditions c;
    c.days = db::daysRange(today.addDays(-365), today);
    c.offices = QStringList{QStringLiteral("01"), QStringLiteral("02")};
    c.source = c.part = QStringLiteral("全部");
    for (int n : {1, 6, 2, 7, 5})
        c.checks[size_t(n)] = true;
    return c;
}

// Binds the values in order to the placeholders of a prepared query and runs it. Executing sets
// the bind position back to the start, so the same query can take the next row at once.
bool Exec(QSqlQuery& q, const QVariantList& values) {
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

// Builds the offices, categories and property kinds first, then staff, rooms and orders with their
// labour lines, all in one transaction. A failed staff, room, order or labour row ends the fill
// with false before the commit.
bool Fill(QSqlDatabase& own, int orders) {
    QSqlQuery q(own);
    own.transaction();
    q.exec(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '金桂苑')"));
    q.exec(QStringLiteral("INSERT INTO PG报修类别设置 (类别编号, 类别名称) VALUES ('1', '水电'), ('2', '土建')"));
    q.exec(QStringLiteral("INSERT INTO FWXZK (FWXZ_dh, FWXZ_xz) VALUES ('1', '住宅'), ('2', '商铺')"));
    QSqlQuery staff(own);
    staff.prepare(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)"));
    for (int s = 0; s < 300; ++s)
        if (!Exec(staff, {QString::number(2000 + s), QStringLiteral("维修员%1").arg(s)}))
            return false;
    QSqlQuery room(own);
    room.prepare(QStringLiteral("INSERT INTO 室表 (S_ID, 房屋性质) VALUES (?, ?)"));
    // Room numbers run from 1 to 2000, and an order's room is i % 2000 + 1, so every order finds
    // its room. The property code alternates between 2 and 1, the two codes inserted above.
    for (int r = 1; r <= 2000; ++r)
        if (!Exec(room, {r, QString::number(r % 2 + 1)}))
            return false;
    QSqlQuery order(own);
    order.prepare(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 管理处, 室ID, 报修来源, 报修方式, 报修人, 地址, 联系电话, 报修时间, 报修内容,"
        " 维修情况, 报修部位, 报修类别编号, 维修项目, 维修等级, 接待人, 派工人, 派工日期, 维修人, 上级派工, 是否销单,"
        " 销单日期, 回访时间, 材料费, 人工费, 维修评价分值)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Orders and labour lines are inserted in turn within one loop, so each keeps its own prepared
    // query; sharing one would mean preparing the text again for every row.
    QSqlQuery labour(own);
    labour.prepare(QStringLiteral("INSERT INTO PG维修人工费清单 (任务单编号, 维修工时, 数量) VALUES (?, ?, ?)"));
    const QDateTime start = platform::Clock::today().addDays(-360).startOfDay();
    const QVariant none;
    for (int i = 0; i < orders; ++i) {
        const QString no = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        // Spreads the orders evenly from the start to just before today's midnight. With 50,000
        // orders the second lies 622 seconds after the first. The product needs 64 bits: i times
        // 31,103,999 no longer fits an int from i = 70.
        const QDateTime at = start.addSecs(qint64(i) * (360 * 86400 - 1) / orders);
        const bool closed = i % 2 == 0;
        // The values follow the column list by position. For i = 0 the order is 00000001 in office
        // 02, room 1, without a source, closed after two hours and visited after a day; for i = 1
        // it is in office 01 and open, with closing date, visit and rating null. The workers are
        // "2000,2007" for i = 0 and wrap to "2299,2006" for i = 299, so both numbers exist in the
        // staff table. The labour lines are written only once their order is in.
        if (!Exec(order, {no,
                          i % 2 ? QStringLiteral("01") : QStringLiteral("02"),
                          QString::number(i % 2000 + 1),
                          i % 3 ? QVariant(QStringLiteral("业户报修")) : none,
                          QStringLiteral("电话"),
                          QStringLiteral("业主%1").arg(i % 5000),
                          QStringLiteral("%1栋%2单元%3").arg(i % 40 + 1).arg(i % 6 + 1).arg(100 + i % 1800),
                          QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')),
                          db::dateTimeText(at),
                          QStringLiteral(" 厨房水管漏水，需更换角阀和软管 "),
                          closed ? QVariant(QStringLiteral("已更换角阀")) : none,
                          QStringLiteral("2 厨房"),
                          QString::number(i % 2 + 1),
                          QStringLiteral("换阀"),
                          QStringLiteral("一般"),
                          QStringLiteral("王秀英"),
                          QStringLiteral("李派工"),
                          db::dateTimeText(at.addSecs(600)),
                          QStringLiteral("%1,%2").arg(2000 + i % 300).arg(2000 + (i + 7) % 300),
                          1,
                          closed ? 1 : 0,
                          closed ? QVariant(db::dateTimeText(at.addSecs(7200))) : none,
                          closed ? QVariant(db::dateTimeText(at.addSecs(86400))) : none,
                          12.5,
                          30,
                          closed ? QVariant(QStringLiteral("5,4")) : none}) ||
            !Exec(labour, {no, 1.5, 2}) || !Exec(labour, {no, 0.25, 1}))
            return false;
    }
    return own.commit();
}

// Reads the statement built from the same Conditions() as the measured function, so that the ratio
// compares work on the same orders.
void BM_ListQueryOnly(benchmark::State& state) {
    ReadEveryText(state, repair::StatisticsStatement(Conditions()), Orders());
}

// Times the query, the totals line and the release of the rows, since the result is destroyed at
// the end of each iteration.
void BM_RunStatisticsQuery(benchmark::State& state) {
    for (auto _ : state) {
        db::Result<QList<repair::StatisticsRow>> rows = repair::RunStatisticsQuery(Conditions());
        // A failed result is caught first, so its rows are not touched. The count is compared
        // before the totals line is appended, because that line makes the list one longer than
        // Orders().
        if (!rows || rows->size() != Orders())
            state.SkipWithError("rows missing");
        else
            rows->append(repair::TotalsRow(*rows));
        benchmark::DoNotOptimize(rows);
    }
}

// Three iterations per repetition are fixed here, so the library does not search for a count of
// its own. The time reported is the clock's.
BENCHMARK(BM_ListQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RunStatisticsQuery)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

// The lambda adds the row count to Fill, which the callback does not pass. The names are the bare
// loop, the function measured against it and the label, and must match the functions registered
// above.
int main(int argc, char** argv) {
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Orders()); },
        {{"BM_ListQueryOnly", "BM_RunStatisticsQuery", "RunStatisticsQuery"}}, Orders());
}
