// Loading the contact-sheet list: LoadContactSheets (the list query with the
// latest print of each sheet, read into the rows the window pages through)
// against the bare loop that reads every value of the same query.
// CONTACT_SHEET_BENCH_ROWS sets the number of sheets (20,000 unless given),
// each with its two orders and five prints (100,000 print-log rows).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "bench_database.h"
#include "db/query.h"
#include "list_fill_bench.h"
#include "platform/clock.h"
#include "ratio_reporter.h"
#include "repair/contact_sheets/contact_sheet_list.h"

namespace {

// A missing, malformed or non-positive value means 20,000 sheets.
int Sheets() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("CONTACT_SHEET_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 20000;
}

// The 400 days reach back past the oldest sheet, which Fill dates 360 days before today, and the
// two areas cover both offices. BM_LoadContactSheets relies on this, as it expects every sheet
// back.
repair::ContactSheetFilter Filter() {
    const QDate today = platform::Clock::today();
    return {db::daysRange(today.addDays(-400), today), {QStringLiteral("001"), QStringLiteral("002")}, true};
}

// Values must come in the order of the statement's marks. The prepared statement can be used again
// straight after.
bool Exec(QSqlQuery& q, const QVariantList& values) {
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

// The three prepared statements live through the whole loop, so each is parsed once and then only
// given new values, inside a single transaction.
bool Fill(QSqlDatabase& own, int sheets) {
    QSqlQuery q(own);
    own.transaction();
    q.exec(QStringLiteral("INSERT INTO 区域设置 (区域编号, 区域名称) VALUES ('001', '东区'), ('002', '西区')"));
    // Must agree with the area and office pairs chosen in the loop: odd i gives 01 with 001, even
    // i gives 02 with 002.
    q.exec(QStringLiteral("INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('001', '01'), ('002', '02')"));
    q.exec(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0102', '工程管理部')"));
    q.exec(QStringLiteral(
        "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('010201', '工程部经理', '0102')"));
    QSqlQuery order(own);
    order.prepare(QStringLiteral(
        "INSERT INTO PG派工单 (编号, 管理处, 区域DH, 报修人, 地址, 联系单编号) VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery sheet(own);
    sheet.prepare(QStringLiteral(
        "INSERT INTO PG工作联系单 (联系单编号, PG派工单ID, 任务单号, 联系原因, 勘查人, 经办人, 联系单日期, 处理日期, 处理人,"
        " 处理结果, 部门, 岗位, 工号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery print(own);
    print.prepare(QStringLiteral(
        "INSERT INTO PG工作联系单打印记录 (联系单号, 任务单编号, 打印日期, 工号, 姓名) VALUES (?, ?, ?, ?, ?)"));
    const QDateTime start = platform::Clock::today().addDays(-360).startOfDay();
    const QVariant none;
    for (int i = 0; i < sheets; ++i) {
        const QString no = QStringLiteral("LXD%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        const QString origin = QStringLiteral("A%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        const QString office = i % 2 ? QStringLiteral("01") : QStringLiteral("02");
        const QString areas = i % 2 ? QStringLiteral("001") : QStringLiteral("002");
        // Spreads the sheets over 360 days, about 26 minutes apart at 20,000 sheets. The
        // multiplication needs 64 bits, as 360 days alone are 31 million seconds.
        const QDateTime at = start.addSecs(qint64(i) * (360 * 86400 - 1) / sheets);
        // Each sheet stands between two orders. Order A is the one it came from, named in the
        // sheet's task number, and carries no sheet number itself; order B carries the sheet's
        // number. The handling date, person and result stay NULL.
        if (!Exec(order, {origin, office, areas, QStringLiteral("业主%1").arg(i % 5000),
                          QStringLiteral("%1栋").arg(i % 40), none}) ||
            !Exec(order, {QStringLiteral("B%1").arg(i + 1, 8, 10, QLatin1Char('0')), office, areas,
                          QStringLiteral("业主%1").arg(i % 5000), QStringLiteral("%1栋").arg(i % 40), no}) ||
            !Exec(sheet,
                  {no, i + 1, origin, QStringLiteral("需业主配合，另行安排维修"),
                   QStringLiteral("维修员%1").arg(i % 300), QStringLiteral("经办%1 客服接待员").arg(i % 50),
                   db::dateTimeText(at), none, none, none, QStringLiteral("0102"), QStringLiteral("010201"), none}))
            return false;
        // Prints follow one to five hours after the sheet's date, so the latest is p = 4, by 打印人4
        // with number 1004. The dates are text without seconds, and in this form they sort in time
        // order.
        for (int p = 0; p < 5; ++p)
            if (!Exec(print, {no, QStringLiteral("B%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                              at.addSecs(3600 * (p + 1)).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                              QString::number(1000 + p), QStringLiteral("打印人%1").arg(p)}))
                return false;
    }
    return own.commit();
}

// The expected count is one row per sheet, although the print log holds five rows for each.
void BM_ListQueryOnly(benchmark::State& state) {
    ReadEveryText(state, repair::ContactSheetStatement(Filter()), Sheets());
}

void BM_LoadContactSheets(benchmark::State& state) {
    for (auto _ : state) {
        db::Result<QList<repair::ContactSheetRow>> rows = repair::LoadContactSheets(Filter());
        // Checks the exact size, not just success: a query that returned a row per print would
        // give 100,000 rows instead of 20,000 and must not pass as a valid time.
        if (!rows || rows->size() != Sheets())
            state.SkipWithError("rows missing");
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(rows);
    }
}

// Both run three times on the same filled database, measured in wall-clock time.
BENCHMARK(BM_ListQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadContactSheets)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Sheets() serves the fill and the reported size alike, and the names given here repeat those
    // registered above.
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Sheets()); },
        {{"BM_ListQueryOnly", "BM_LoadContactSheets", "LoadContactSheets"}}, Sheets(), "sheets");
}
