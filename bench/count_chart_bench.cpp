// The count chart's refresh: LoadOfficeCountRows with every status box and ten
// categories over five offices and one month, against a plain grouped count of
// the same offices and days. COUNT_BENCH_ROWS sets the number of orders
// (1,000,000 unless given), spread over twenty offices and two years.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "db/query.h"
#include "list_fill_bench.h"
#include "platform/clock.h"
#include "repair/statistics/count_query.h"

namespace {

// One million orders unless the variable holds a positive whole number.
int Orders() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("COUNT_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 1000000;
}

// Counts from zero but numbers from one: Office(0) is 01 and Office(19) is 20. Fill and Filters
// share it, so the codes match.
QString Office(int i) { return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

// Five offices and the last month: about 1/4 × 1/24 of the orders.
repair::CountFilters Filters() {
    const QDate today = platform::Clock::today();
    repair::CountFilters f;
    f.days = db::daysRange(today.addMonths(-1), today);
    // Offices 01 to 05, a quarter of the twenty that Fill creates.
    for (int i = 0; i < 5; ++i)
        f.offices << Office(i);
    f.statuses.fill(true);
    f.source = f.part = f.manner = f.slot = QStringLiteral("全部");
    // The keys 1 to 10 are the category numbers Fill writes as i % 10 + 1, so no order falls
    // outside the chosen categories.
    for (int k = 1; k <= 10; ++k)
        f.categories << repair::CountCategory{QString::number(k), QStringLiteral("类别%1").arg(k)};
    return f;
}

// Binds by position and runs; a false result lets the callers stop the fill.
bool Exec(QSqlQuery& q, const QVariantList& values) {
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

// A single transaction holds the offices and orders, which matters at a million rows: a commit for
// each would take far longer than the benchmark.
bool Fill(QSqlDatabase& own, int orders) {
    QSqlQuery q(own);
    own.transaction();
    QSqlQuery office(own);
    office.prepare(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES (?, ?)"));
    for (int i = 0; i < 20; ++i)
        if (!Exec(office, {Office(i), QStringLiteral("管理处%1").arg(i + 1)}))
            return false;
    QSqlQuery order(own);
    order.prepare(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 管理处, 报修时间, 派工日期, 是否销单, 撤消时间, 是否回访, 原任务单编号, 上级派工,"
        " 报修来源, 报修部位, 报修类别编号, 报修方式, 预约时段)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Moments as text, one day after another, without a time zone per row.
    const QDate first = platform::Clock::today().addYears(-2);
    // The extra one includes today itself, so two years give 731 or 732 days.
    const int days = int(first.daysTo(platform::Clock::today())) + 1;
    const QVariant none;
    for (int i = 0; i < orders; ++i) {
        // Maps order i to its day by proportion, so the dates rise steadily and each day gets
        // nearly the same number, about 1,368 at a million orders. In 32 bits the product would
        // overflow near three million orders.
        const QString at = first.addDays(qint64(i) * days / orders).toString(QStringLiteral("yyyy-MM-dd")) +
                           QStringLiteral(" 09:30:00");
        // The different divisors mix the states. Order i = 22, for example, is number 00000023 in
        // office 03 and category 3, has a dispatch date, and is neither closed nor withdrawn; i =
        // 0 has no dispatch date but is closed, withdrawn and revisited.
        if (!Exec(order, {QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), Office(i % 20), at,
                          i % 4 ? QVariant(at) : none, i % 3 == 0 ? 1 : 0, i % 50 == 0 ? QVariant(at) : none,
                          i % 5 == 0 ? 1 : 0, i % 30 == 0 ? QVariant(QStringLiteral("00000001")) : none, i % 2,
                          QStringLiteral("业户报修"), QStringLiteral("2 厨房"), QString::number(i % 10 + 1),
                          QStringLiteral("电话"), QStringLiteral("上午")}))
            return false;
    }
    return own.commit();
}

void BM_PlainGroupedCount(benchmark::State& state) {
    // The filter, statement and arguments are built before the timed loop, which leaves just the
    // query and its reading to measure.
    const repair::CountFilters f = Filters();
    const QString sql = QStringLiteral(
                            "SELECT 管理处, COUNT(编号) FROM PG派工单 WHERE 管理处 IN (%1)"
                            " AND 报修时间 >= ? AND 报修时间 < ? GROUP BY 管理处")
                            .arg(db::Placeholders(f.offices.size()));
    // The office codes fill the marks of the IN list and the two moments follow, in the order the
    // marks stand in the statement. The end is exclusive.
    const QVariantList args = db::ValuesOf(f.offices) +
                              QVariantList{db::dateTimeText(f.days->from), db::dateTimeText(f.days->until)};
    for (auto _ : state) {
        qint64 total = 0;
        const db::Status read = db::forEach(sql, args,
                                            [&](const db::Rows& row) { total += row.value(1).toLongLong(); });
        // A failed read and an empty count are both errors, since either would give a meaningless
        // base for the ratio.
        if (!read || total == 0)
            state.SkipWithError("no counts");
        benchmark::DoNotOptimize(total);
    }
}

void BM_LoadOfficeCountRows(benchmark::State& state) {
    for (auto _ : state) {
        db::Result<QList<repair::OfficeCounts>> rows = repair::LoadOfficeCountRows(Filters());
        // One entry per chosen office is expected; the 5 must change together with the loop in
        // Filters.
        if (!rows || rows->size() != 5)
            state.SkipWithError("offices missing");
        benchmark::DoNotOptimize(rows);
    }
}

BENCHMARK(BM_PlainGroupedCount)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadOfficeCountRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The plain count is named first and the measured load second, spelled as registered above.
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Orders()); },
        {{"BM_PlainGroupedCount", "BM_LoadOfficeCountRows", "LoadOfficeCountRows"}}, Orders());
}
