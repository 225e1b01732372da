// The maintenance orders: generating 3,000 orders from a month's plan lines
// (each line flagged, each number claimed by its insert, all in one
// transaction) against bare inserts of the same rows in one transaction; and
// listing one department's month of 2,000 orders out of 200,000 against the
// bare loop over the list query.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "app/globals.h"
#include "db/transaction.h"
#include "equipment/orders/order_store.h"
#include "equipment/orders/order_window.h"
#include "list_fill_bench.h"
#include "platform/list_view.h"

namespace {

constexpr int kOrders = 200000;
// Follows from the fill: one order in 100 out of 200,000. Changing kOrders or that step means
// changing this too.
constexpr int kListed = 2000;
constexpr int kLines = 3000;
const QString kListedMonth = QStringLiteral("2026年3月");
// Must differ from the months the fill gives its orders. Undo deletes by this month, so it removes
// generated orders only, and generated orders never enter the list for kListedMonth.
const QString kPlanMonth = QStringLiteral("2026年4月");
const QString kPlan = QStringLiteral("YHJHD1202604000001");

// One transaction for all the rows; any failing insert returns false before the commit.
bool Fill(QSqlDatabase& own) {
    own.transaction();
    QSqlQuery order(own);
    order.prepare(QStringLiteral(
        "INSERT INTO 设备维保单 (维保单编号, Serial_number, 维保日期, 部门, 年月, 设备, 设备名称, 维保人, 维保内容,"
        " 派单人, 派单日期) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= kOrders; ++i) {
        // Every 100th order is D1's of the listed month; the rest spread over
        // 50 departments and 24 months.
        const bool listed = i % 100 == 0;
        // The filled orders take serials 1 to 200,000, so new ones have to start above that.
        order.addBindValue(equipment::OrderNumberText(i));
        order.addBindValue(i);
        // The day runs from 01 to 28, which is valid in any month.
        order.addBindValue(QStringLiteral("2026-03-%1 00:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        // The other orders get D2 to D51, never D1, so they cannot slip into the measured list.
        // Order 100 is D1's, order 101 goes to D3.
        order.addBindValue(listed ? QStringLiteral("D1") : QStringLiteral("D%1").arg(2 + i % 50));
        order.addBindValue(listed ? kListedMonth : QStringLiteral("2025年%1月").arg(1 + i % 12));
        order.addBindValue(QStringLiteral("E%1").arg(i % kLines, 6, 10, QLatin1Char('0')));
        order.addBindValue(QStringLiteral("%1号冷却水泵").arg(i % kLines));
        order.addBindValue(QStringLiteral("机电维保组"));
        order.addBindValue(QStringLiteral("检查电机绝缘与轴承温升\r\n紧固地脚螺栓"));
        // One order in three has neither 派单人 nor 派单日期; the two are left empty together.
        order.addBindValue(i % 3 ? QVariant(QStringLiteral("张伟")) : QVariant());
        order.addBindValue(i % 3 ? QVariant(QStringLiteral("2026-03-02 00:00:00")) : QVariant());
        if (!order.exec())
            return false;
    }
    QSqlQuery plan(own);
    // The month written here must stay equal to kPlanMonth, because the generation is asked for
    // that month and its result is checked against this plan's lines.
    if (!plan.exec(
            QStringLiteral("INSERT INTO 设备年度维护计划 (计划编号, 部门, 年月, Serial_number, 年度) VALUES ('") +
            kPlan + QStringLiteral("', 'D1', '2026年4月', 1, 0)")))
        return false;
    QSqlQuery piece(own);
    // Each plan line names a piece of its own, E000000 to E002999. The bare benchmark reads the
    // lines through an inner join with 设备, so a line without its piece would drop out of the
    // count.
    piece.prepare(QStringLiteral("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES (?, ?, '01', 'D1')"));
    QSqlQuery line(own);
    line.prepare(QStringLiteral(
        "INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用) VALUES (?, ?, '4月', ?, 100)"));
    for (int i = 0; i < kLines; ++i) {
        const QString code = QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0'));
        piece.addBindValue(code);
        piece.addBindValue(QStringLiteral("%1号冷却水泵").arg(i));
        line.addBindValue(kPlan);
        line.addBindValue(code);
        line.addBindValue(QStringLiteral("检查电机绝缘与轴承温升\r\n紧固地脚螺栓"));
        // The piece goes in before the line that names it; if it fails, the line is not tried.
        if (!piece.exec() || !line.exec())
            return false;
    }
    return own.commit();
}

// Takes back what a generation made.
void Undo() {
    (void)db::execute(QStringLiteral("DELETE FROM 设备维保单 WHERE 年月 = ?"), {kPlanMonth});
    (void)db::execute(QStringLiteral("UPDATE 设备年度养护计划详细 SET 维保单 = NULL"));
}

// Reading and preparing the rows happens before the loop, so only the inserts are timed.
// GenerateOrders has to find its lines within the measured time.
void BM_BareOrderInserts(benchmark::State& state) {
    // The rows a generation writes, read once.
    QList<QVariantList> rows;
    // The first serial after the filled orders: the rows take 200,001 to 203,000.
    qint64 serial = kOrders + 1;
    db::Status read = db::forEach(
        QStringLiteral(
            "SELECT 设备年度维护计划.部门, 设备年度维护计划.年月, 设备年度维护计划.计划编号,"
            " 设备年度养护计划详细.ID, 设备年度养护计划详细.设备编号, 设备.名称, 设备年度养护计划详细.内容"
            " FROM 设备年度维护计划 INNER JOIN 设备年度养护计划详细"
            " ON 设备年度维护计划.计划编号 = 设备年度养护计划详细.计划编号"
            " INNER JOIN 设备 ON 设备年度养护计划详细.设备编号 = 设备.编号 ORDER BY 设备年度养护计划详细.ID"),
        {}, [&](const db::Rows& row) {
            // The order follows the column list of the insert below: number and serial first, then
            // department, month, plan, line ID, equipment, name and content as the query selects
            // them.
            rows << QVariantList{equipment::OrderNumberText(serial),
                                 serial,
                                 row.value(0),
                                 row.value(1),
                                 row.value(2),
                                 row.value(3),
                                 row.value(4),
                                 row.value(5),
                                 row.value(6)};
            ++serial;
        });
    // Marking the run as failed ahead of the loop keeps the loop from running at all.
    if (!read || rows.size() != kLines)
        state.SkipWithError("plan lines missing");
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass inserts the same 3,000 numbers, so the orders of the pass before, or of the
        // other benchmark, have to go first. The timer is paused meanwhile.
        Undo();
        state.ResumeTiming();
        db::Result<int> inserted = db::executeEach(
            QStringLiteral("INSERT INTO 设备维保单 (维保单编号, Serial_number, 部门, 年月, 维保计划编号, 维保ID, 设备,"
                           " 设备名称, 维保内容) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            rows);
        if (!inserted || *inserted != kLines)
            state.SkipWithError("insert failed");
    }
}

void BM_GenerateOrders(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Deletes the April orders and also clears 维保单 on the plan lines, so each pass starts from
        // the same 3,000 unflagged lines and can be checked against kLines.
        Undo();
        state.ResumeTiming();
        db::Result<int> made = equipment::GenerateOrders(kPlanMonth);
        if (!made || *made != kLines)
            state.SkipWithError("generation failed");
    }
}

void BM_OrderListQueryOnly(benchmark::State& state) {
    // Department, month and expected count are the same as in BM_FillOrderList, so the two times
    // compare the same 2,000 orders.
    ReadEveryText(state, equipment::OrderListStatement(QStringLiteral("D1"), kListedMonth, false), kListed);
}

void BM_FillOrderList(benchmark::State& state) {
    // Set before the window is built, so that it already finds D1 as the current department.
    app::Login().CurrentDeptCode = QStringLiteral("D1");
    equipment::frm养护单管理 window;
    window.show();
    window.Combo1->addItem(QStringLiteral("D1 工程部"));
    window.Combo1->setCurrentIndex(0);
    window.Check1->setChecked(false);
    // A day in the middle of March 2026, to stand for kListedMonth.
    window.DTPicker1->setDate(QDate(2026, 3, 18));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // Fills the same window again in each pass, so replacing the earlier rows is part of the
        // measured time.
        window.显示养护单();
        QCoreApplication::processEvents();  // the first paint
        // The row count of this view is compared without an extra header row, unlike the grids in
        // the other benchmarks.
        if (window.ListView1->rowCount() != kListed)
            state.SkipWithError("rows missing");
    }
}

BENCHMARK(BM_BareOrderInserts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_GenerateOrders)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OrderListQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_FillOrderList)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

// Written out instead of using RunListBenchmarks, which prints one base description and one row
// count for all ratios; here the two ratios differ in both.
int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, as that is when Qt picks its platform
    // plugin. A value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeInterleaved(argc, argv);
    QTemporaryDir dir;
    if (!OpenBenchDatabase(dir, Fill))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_BareOrderInserts", "BM_GenerateOrders", "GenerateOrders",
               "bare inserts in one transaction", kLines);
    PrintRatio(reporter, "BM_OrderListQueryOnly", "BM_FillOrderList", "FillOrderList", "the bare list query loop",
               kListed);
    benchmark::Shutdown();
    // Closes the database before `dir` goes out of scope and removes the folder.
    db::Connection::close();
    return 0;
}
