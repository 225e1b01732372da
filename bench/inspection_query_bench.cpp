// The inspection viewer's query over a year of patrol records: one month
// listed, judged, marked and split into the abnormal list, against the bare
// loop over the same statement; and the bare loop for one day against the
// whole year, which only the index on (管理处, 检查时间) keeps small.
// INSPECTION_BENCH_RECORDS sets the number of records (200,000 unless given).
#include <benchmark/benchmark.h>

#include <QDateEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "app/globals.h"
#include "equipment/monitoring/inspection_store.h"
#include "equipment/monitoring/inspection_window.h"
#include "list_fill_bench.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"

namespace {

// An unset, non-numeric, zero or negative setting falls back to 200,000. The fill and the printed
// ratio each call this again, so both work from the same count.
int Records() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("INSPECTION_BENCH_RECORDS", &ok);
    return ok && n > 0 ? n : 200000;
}

constexpr int kEquipment = 300;
constexpr int kItemsEach = 3;
const QDate kLastDay(2026, 3, 31);
// Both ends count as days of the period: 364 days back from 2026-03-31 is 2025-04-01, which makes
// 365 days in all.
const QDate kFirstDay = kLastDay.addDays(-364);
const QString kDepartment = QStringLiteral("D1");

// Everything goes into one transaction, so the inserts do not pay for a commit each. The first
// failing statement returns false before the commit.
bool Fill(QSqlDatabase& own, int records) {
    own.transaction();
    QSqlQuery q(own);
    if (!q.exec(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部')")) ||
        !q.exec(QStringLiteral("INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('01', '机电', NULL, 0),"
                               " ('02', '消防', NULL, 0)")))
        return false;
    // Prepared once and run for each piece. The values are bound by position, so their order must
    // follow the column list; after exec() the next addBindValue starts again at the first
    // placeholder.
    q.prepare(QStringLiteral("INSERT INTO 设备 (编号, 名称, 类型, 部门编号, 安放地点) VALUES (?, ?, ?, ?, ?)"));
    for (int e = 0; e < kEquipment; ++e) {
        // Zero-padded to three digits, E000 to E299. The item and record loops below build the
        // code the same way, and the rows only join while all three agree.
        q.addBindValue(QStringLiteral("E%1").arg(e, 3, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("%1号设备").arg(e));
        q.addBindValue(e % 2 ? QStringLiteral("01") : QStringLiteral("02"));
        q.addBindValue(kDepartment);
        q.addBindValue(QStringLiteral("%1号泵房").arg(e % 30));
        if (!q.exec())
            return false;
    }
    const char* items[kItemsEach][3] = {
        {"压力", "5-10", "Numeric"}, {"指示灯", "亮", "Boolean"}, {"声音", "正常", "String"}};
    q.prepare(QStringLiteral("INSERT INTO 设备监控项目 (设备编号, 监控项目, 标准值, 数据类型) VALUES (?, ?, ?, ?)"));
    for (int e = 0; e < kEquipment; ++e)
        for (const auto& item : items) {
            q.addBindValue(QStringLiteral("E%1").arg(e, 3, 10, QLatin1Char('0')));
            q.addBindValue(QString::fromUtf8(item[0]));
            q.addBindValue(QString::fromUtf8(item[1]));
            q.addBindValue(QString::fromUtf8(item[2]));
            if (!q.exec())
                return false;
        }
    q.prepare(QStringLiteral(
        "INSERT INTO 检查记录 (ID, 分类标识, 管理处, 对象, 内容编号, 检查情况, 检查人, 检查时间, 派工单编号)"
        " VALUES (?, '设备巡检', ?, ?, ?, ?, ?, ?, ?)"));
    // 365 days make 31,536,000 seconds. The type is 64-bit because this is multiplied by the
    // record number below, which for 200,000 records reaches about 6.3 trillion.
    const qint64 span = qint64(kFirstDay.daysTo(kLastDay) + 1) * 86400;
    for (int r = 0; r < records; ++r) {
        const int e = r % kEquipment;
        // The item moves on only after a full round of the equipment: records 0-299 take the first
        // item, 300-599 the second, 600-899 the third, and 900 starts over. Each pair of piece and
        // item thus returns every 900 records.
        const int item = (r / kEquipment) % kItemsEach;
        q.addBindValue(r + 1);
        q.addBindValue(kDepartment);
        q.addBindValue(QString::fromUtf8(items[item][0]));
        q.addBindValue(QStringLiteral("E%1").arg(e, 3, 10, QLatin1Char('0')));
        // The readings mix values inside and outside the standards set above. The pressure runs
        // from 4 to 11 against 5-10, so 4 and 11 fall outside; the lamp reads false on each ninth
        // record number; the sound is a text with a line break in it.
        q.addBindValue(item == 0   ? QString::number(4 + r % 8)
                       : item == 1 ? (r % 9 ? QStringLiteral("true") : QStringLiteral("false"))
                                   : QStringLiteral("无异响\r\n平稳"));
        q.addBindValue(r % 2 ? QStringLiteral("张三") : QStringLiteral("李四"));
        // Spreads the records evenly in time order, multiplying before dividing to keep the
        // precision. Of 200,000 records, number 100,000 lands 182.5 days in, at noon on
        // 2025-09-30; neighbours are about 158 seconds apart.
        q.addBindValue(QDateTime(kFirstDay, QTime(0, 0))
                           .addSecs(span * r / records)
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // One record in 50 names a work order, the rest hold NULL. Record 50 gets 00000051 and
        // record 1000 gets 00000001 again, so the numbers stay within the 1,000 orders inserted
        // below and are odd, which are the ones with a date.
        q.addBindValue(r % 50 == 0 ? QVariant(QStringLiteral("%1").arg(r % 1000 + 1, 8, 10, QLatin1Char('0')))
                                   : QVariant());
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO 检查记录附件 (记录ID, 内容) VALUES (?, ?)"));
    // One record in 40 gets an attachment. r + 1 is the ID that the loop above gave to record r.
    for (int r = 0; r < records; r += 40) {
        q.addBindValue(r + 1);
        q.addBindValue(QByteArray(64, 'x'));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO PG派工单 (编号, 流水号, 派工日期) VALUES (?, ?, ?)"));
    for (int n = 1; n <= 1000; ++n) {
        q.addBindValue(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')));
        q.addBindValue(n);
        q.addBindValue(n % 2 ? QVariant(QStringLiteral("2026-03-01 08:00:00")) : QVariant());
        if (!q.exec())
            return false;
    }
    return own.commit();
}

equipment::InspectionFilter Period(const QDate& from, const QDate& to) {
    equipment::InspectionFilter filter;
    filter.departments = {kDepartment};
    filter.from = from;
    filter.to = to;
    return filter;
}

// Walks the real statement instead of a separate count query, so the expected number comes from
// the same SQL and filter that the benchmarks run.
int Count(const equipment::InspectionFilter& filter) {
    const db::Statement s = equipment::InspectionStatement(filter);
    int n = 0;
    (void)db::forEach(s.sql, s.args, [&n](const db::Rows&) { ++n; });
    return n;
}

void Bare(benchmark::State& state, const QDate& from, const QDate& to) {
    const equipment::InspectionFilter filter = Period(from, to);
    // Count runs while the arguments are evaluated, before the timed loop starts, so it adds
    // nothing to the measured time.
    ReadEveryText(state, equipment::InspectionStatement(filter), Count(filter));
}

void BM_BareMonth(benchmark::State& state) { Bare(state, QDate(2026, 3, 1), kLastDay); }
// The same date at both ends, 2026-03-28, asks for a single day, well inside the filled period.
void BM_BareDay(benchmark::State& state) { Bare(state, kLastDay.addDays(-3), kLastDay.addDays(-3)); }
void BM_BareYear(benchmark::State& state) { Bare(state, kFirstDay, kLastDay); }

void BM_RunInspectionQuery(benchmark::State& state) {
    // The login and the fixed clock are set before the viewer is built, so whatever it takes from
    // them already fits the filled department and its last day.
    app::Login().CurrentDeptCode = kDepartment;
    app::Login().CurrentDeptName = QStringLiteral("工程部");
    platform::Clock::setFixed(QDateTime(kLastDay, QTime(10, 20)));
    const int expected = Count(Period(QDate(2026, 3, 1), kLastDay));
    auto* viewer = new equipment::frm设备巡检记录查看;
    viewer->resize(1400, 800);
    viewer->show();
    QCoreApplication::processEvents();
    // The ticked department and the two dates must describe the same period as `expected`, or the
    // row check in the loop compares different lists.
    viewer->TreeView1->setChecked(QStringLiteral("$D1"), true);
    viewer->DTPicker1->setDate(QDate(2026, 3, 1));
    viewer->DTPicker2->setDate(kLastDay);
    for (auto _ : state) {
        // The click runs its handler before it returns. One viewer serves all passes, so a later
        // pass also pays for replacing the rows of the one before.
        viewer->Command10->click();
        QCoreApplication::processEvents();  // the first paint
        state.PauseTiming();
        // The list has one row more than its records. The abnormal list must hold at least one
        // entry beyond its own first row, which the readings outside the standards provide.
        if (viewer->MSFlexGrid1->rows() != expected + 1 || viewer->MSFlexGrid2->rows() < 2)
            state.SkipWithError("list incomplete");
        state.ResumeTiming();
    }
    delete viewer;
}

// The iteration counts are fixed instead of chosen by the library, and the times are wall-clock
// times.
BENCHMARK(BM_BareMonth)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_RunInspectionQuery)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_BareYear)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BareDay)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // In each ratio the base comes first. The second one sets the day against the year, both bare
    // loops. The printed count is the whole table, not the rows of the month listed.
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Records()); },
        {{"BM_BareMonth", "BM_RunInspectionQuery", "RunInspectionQuery (one month)"},
         {"BM_BareYear", "BM_BareDay", "bare loop, one day against the year"}},
        Records(), "records");
}
