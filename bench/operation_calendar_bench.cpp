// Filling the operation calendars of a whole year: the plan calendar (300
// pieces, 2 slots each, plans on most days) and the state calendar (the same
// pieces, 20 records a month each), each through its window against the bare
// loop over the same rows that writes the same cells straight into a grid.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "app/globals.h"
#include "equipment/operation/operation_rules.h"
#include "equipment/operation/operation_store.h"
#include "equipment/operation/plan_calendar_window.h"
#include "equipment/operation/state_calendar_window.h"
#include "list_fill_bench.h"
#include "platform/clock.h"

namespace {

// Fill seeds one database with pieces, slots, plans and records, and four benchmarks then read it
// in two pairs. In each pair the bare loop builds a new grid in every pass, while the window
// benchmark prepares its window once and times only the refill. The constants below set both the
// seeded rows and the row counts expected afterwards, so the two cannot drift apart. main fixes
// the clock and the login before it hands Fill and the name pairs to RunListBenchmarks.
constexpr int kPieces = 300;
constexpr int kYear = 2026;

// Runs as one transaction, so the inserts (600 slots, 21,600 plans and 72,000 records) are not
// committed one by one. The first failing insert returns false before the commit is reached.
bool Fill(QSqlDatabase& own) {
    own.transaction();
    QSqlQuery sql(own);
    if (!sql.exec(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '工程部')")))
        return false;
    QSqlQuery piece(own);
    piece.prepare(QStringLiteral("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES (?, ?, '01', 'D1')"));
    QSqlQuery slot(own);
    slot.prepare(
        QStringLiteral("INSERT INTO 设备运行时段设置 (ID, 设备, 开始时间, 结束时间, 计划内容, 运行控制)"
                       " VALUES (?, ?, ?, ?, ?, '每天开停')"));
    QSqlQuery plan(own);
    plan.prepare(QStringLiteral(
        "INSERT INTO 设备运行计划 (设备, 年度, 月份, 开始日期, 结束日期, 时段ID) VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery record(own);
    record.prepare(
        QStringLiteral("INSERT INTO 设备运行记录 (设备编号, 年, 月, 日, 时间, 状态) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kPieces; ++i) {
        // The padding makes text order equal number order: piece 7 is E0007 and sorts before
        // E0010.
        const QString code = QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0'));
        piece.addBindValue(code);
        piece.addBindValue(QStringLiteral("%1号水泵").arg(i));
        if (!piece.exec())
            return false;
        for (int s = 0; s < 2; ++s) {
            // Gives each slot its own ID across all pieces: piece 0 has 1 and 2, piece 299 has 599
            // and 600. The plan rows below refer to it.
            const int id = 2 * i + s + 1;
            for (const QVariant& v : QVariantList{id, code, s ? "22:00" : "08:00", s ? "00:00" : "17:30",
                                                  QStringLiteral("供水压力保持0.4MPa，班次%1").arg(s)})
                slot.addBindValue(v);
            if (!slot.exec())
                return false;
            // Three ranges cover 9 + 10 + 7 = 26 days of each month and leave gaps at the 10th,
            // the 21st and after the 28th. No range passes the 28th, so the dates also exist in
            // February.
            for (int m = 1; m <= 12; ++m)
                for (const auto& [first, last] : {std::pair{1, 9}, std::pair{11, 20}, std::pair{22, 28}}) {
                    for (const QVariant& v : QVariantList{code, kYear, m, first, last, id})
                        plan.addBindValue(v);
                    if (!plan.exec())
                        return false;
                }
        }
        // One record a day on the 1st to the 20th. For r = 13 that is day 14, 07:00 and state 1;
        // the states run from 0 to 3, one for each colour of the bare loop.
        for (int m = 1; m <= 12; ++m)
            for (int r = 0; r < 20; ++r) {
                for (const QVariant& v :
                     QVariantList{code, kYear, m, 1 + r,
                                  QStringLiteral("%1:00").arg(6 + r % 12, 2, 10, QLatin1Char('0')), r % 4})
                    record.addBindValue(v);
                if (!record.exec())
                    return false;
            }
    }
    return own.commit();
}

// The bare loop: the plan rows read and their texts and pictures written straight into a grid.
void BM_PlanRowsIntoGrid(benchmark::State& state) {
    // Made once, outside the timed loop. A QPixmap needs the running application, so it cannot be
    // a constant at namespace scope.
    const QPixmap ball(19, 14);
    const QList<QDate> days = equipment::DaysOfPeriod(kYear, 0);
    for (auto _ : state) {
        platform::FlexGrid grid;
        grid.setCols(5 + int(days.size()));
        grid.setRows(3 + 2 * kPieces);
        const db::Statement statement = equipment::PlanCalendarStatement(QStringLiteral("D1"), kYear, 0);
        db::Result<db::Rows> rows = db::select(statement.sql, statement.args);
        // Rows 0 to 2 are headings. The first new key moves on to row 3, and the 600 slots end at
        // row 602, the last one set above.
        int row = 2;
        QString key;
        while (rows && rows->next()) {
            // Columns 0 and 5 together mark a grid row. The loop compares only with the previous
            // key, so the plans of one slot must arrive next to each other.
            const QString next = rows->text(0) + rows->text(5);
            if (next != key) {
                key = next;
                ++row;
                grid.setRowTexts(row, {QString(), rows->text(0) + ' ' + rows->text(1), rows->text(7),
                                       rows->text(5) + '-' + rows->text(6), rows->text(8)});
            }
            // Five fixed columns come before 1 January. A plan for 11 to 20 February starts on day
            // 42 of the year, so it fills columns 46 to 55, both ends included.
            const int col = 5 + QDate(kYear, int(rows->toInt(2)), int(rows->toInt(3))).dayOfYear() - 1;
            for (int c = col; c <= col + int(rows->toInt(4) - rows->toInt(3)); ++c)
                grid.setCellPicture(row, c, ball);
        }
        benchmark::DoNotOptimize(row);
    }
}

void BM_FillPlanCalendar(benchmark::State& state) {
    equipment::frm设备运行计划 window;
    window.show();
    window.Combo1->setCurrentIndex(0);
    window.Combo3->setCurrentIndex(0);
    // The window, its choices and the labels are set up before the loop, so their cost stays out
    // of the measured time.
    window.GridLabel();
    for (auto _ : state) {
        window.FillPlanCalendar();
        // 3 + 2 * 300 = 603 rows must stand after every pass, so a fill that added to the rows of
        // the pass before would be reported.
        if (window.MSFlexGrid1->rows() != 3 + 2 * kPieces)
            state.SkipWithError("rows missing");
    }
}

// The bare loop for the state calendar: the records read and their day cells painted straight into a grid.
void BM_StateRowsIntoGrid(benchmark::State& state) {
    const QList<QDate> days = equipment::DaysOfPeriod(kYear, 0);
    const QColor colours[4] = {Qt::white, Qt::green, QColor(255, 192, 128), Qt::red};
    for (auto _ : state) {
        platform::FlexGrid grid;
        grid.setRedraw(false);
        grid.setCols(4 + int(days.size()));
        grid.setRows(3 + 14 * kPieces);
        // The order matters: piece advances whenever the code changes, so all records of a piece
        // must come together.
        db::Result<db::Rows> rows = db::select(
            QStringLiteral("SELECT 设备编号, 月, 日, 时间, 状态 FROM 设备运行记录 WHERE 年 = ?"
                           " ORDER BY 设备编号, 月, 日, 时间"),
            {kYear});
        int piece = -1;
        QString code;
        while (rows && rows->next()) {
            if (rows->text(0) != code) {
                code = rows->text(0);
                ++piece;
            }
            // Four fixed columns here: 5 March is day 64, so column 67. Each piece owns 14 rows,
            // so piece 2 paints rows 31 to 44.
            const int col = 4 + QDate(kYear, int(rows->toInt(1)), int(rows->toInt(2))).dayOfYear() - 1;
            // A record paints its day's block down from its row.
            for (int r = 0; r < 14; ++r)
                grid.setCellBackColor(3 + 14 * piece + r, col, colours[rows->toInt(4) % 4]);
        }
        grid.setRedraw(true);
        benchmark::DoNotOptimize(piece);
    }
}

void BM_FillStateCalendar(benchmark::State& state) {
    equipment::frm设备运行记录 window;
    window.show();
    window.Combo1->setCurrentIndex(0);
    window.Combo3->setCurrentIndex(0);
    window.GridLabel();
    for (auto _ : state) {
        window.FillStateCalendar();
        if (window.MSFlexGrid1->rows() != 3 + 14 * kPieces)
            state.SkipWithError("rows missing");
    }
}

// The registered names are the keys that main pairs up; renaming a function means changing its
// string there too.
BENCHMARK(BM_PlanRowsIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillPlanCalendar)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StateRowsIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FillStateCalendar)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The end of the year: every day lies before today and is painted.
    platform::Clock::setFixed(QDateTime(QDate(kYear, 12, 31), QTime(23, 0)));
    // The department D1 is the one Fill gives to every piece and the one the bare plan loop asks
    // for.
    app::Login().setValues({"1001", "张伟", "D1", "工程部", "P1", "工程员"});
    return RunListBenchmarks(argc, argv, Fill,
                             {{"BM_PlanRowsIntoGrid", "BM_FillPlanCalendar", "FillPlanCalendar"},
                              {"BM_StateRowsIntoGrid", "BM_FillStateCalendar", "FillStateCalendar"}},
                             kPieces, "pieces");
}
