// Loading a department into the equipment ledger's tree: the categories and
// the department's pieces read, the tree filled and shown, against the bare
// loop over the same query. The pieces are placed when first looked at: the
// first opening of a category, which pays for that, is measured on its own. LEDGER_BENCH_ROWS
// sets the number of pieces (20,000 unless given); a quarter of them belong
// to another piece, some two levels down.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "equipment/ledger/category_store.h"
#include "equipment/ledger/ledger_tree.h"
#include "list_fill_bench.h"
#include "platform/tree_view.h"

namespace {

int Pieces() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("LEDGER_BENCH_ROWS", &ok);
    return ok && n > 0 ? n : 20000;
}

const QString kDepartment = QStringLiteral("D1");
constexpr int kCategories = 40;

bool Fill(QSqlDatabase& own, int pieces) {
    own.transaction();
    QSqlQuery category(own);
    category.prepare(QStringLiteral("INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES (?, ?, ?, ?)"));
    for (int c = 0; c < kCategories; ++c) {
        // Eight top categories, each with four below it.
        const bool top = c < 8;
        category.addBindValue(
            top ? QStringLiteral("%1").arg(c + 1, 2, 10, QLatin1Char('0'))
                : QStringLiteral("%1%2").arg(c % 8 + 1, 2, 10, QLatin1Char('0')).arg(c, 2, 10, QLatin1Char('0')));
        category.addBindValue(QStringLiteral("类别%1").arg(c));
        category.addBindValue(top ? QVariant()
                                  : QVariant(QStringLiteral("%1").arg(c % 8 + 1, 2, 10, QLatin1Char('0'))));
        category.addBindValue(top ? 0 : 1);
        if (!category.exec())
            return false;
    }
    QSqlQuery piece(own);
    piece.prepare(QStringLiteral(
        "INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期) VALUES (?, ?, ?, ?, ?, ?)"));
    const int plain = pieces - pieces / 4;
    // A nested piece belongs to an earlier one (a nested one too from 1,000 on) and shares its category.
    auto parentOf = [plain](int i) { return i < plain ? -1 : i - 1000 >= plain ? i - 1000 : (i - plain) * 3 % plain; };
    auto categoryOf = [&parentOf](int i) {
        while (parentOf(i) >= 0)
            i = parentOf(i);
        return 8 + i % (kCategories - 8);
    };
    for (int i = 0; i < pieces; ++i) {
        const int c = categoryOf(i);
        piece.addBindValue(QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0')));
        piece.addBindValue(QStringLiteral("%1号设备").arg(i));
        piece.addBindValue(
            QStringLiteral("%1%2").arg(c % 8 + 1, 2, 10, QLatin1Char('0')).arg(c, 2, 10, QLatin1Char('0')));
        const int parent = parentOf(i);
        piece.addBindValue(parent >= 0 ? QVariant(QStringLiteral("E%1").arg(parent, 6, 10, QLatin1Char('0')))
                                       : QVariant());
        piece.addBindValue(kDepartment);
        piece.addBindValue(i % 50 == 0 ? QVariant(QStringLiteral("2025-01-01 00:00:00")) : QVariant());
        if (!piece.exec())
            return false;
    }
    return own.commit();
}

void BM_LedgerQueryOnly(benchmark::State& state) {
    ReadEveryText(state, equipment::DepartmentEquipmentStatement(kDepartment), Pieces());
}

// A shown tree loaded with the department's pieces.
platform::KeyedTree* LoadedTree(benchmark::State& state) {
    auto* tree = new platform::KeyedTree;
    tree->resize(600, 700);
    tree->show();
    const db::Result<QList<equipment::CategoryRow>> categories = equipment::ReadCategories();
    const db::Result<QList<equipment::LedgerEquipment>> pieces = equipment::ReadDepartmentEquipment(kDepartment);
    if (!categories || !pieces) {
        state.SkipWithError("read failed");
        delete tree;
        return nullptr;
    }
    equipment::FillLedgerTree(*tree, *categories, *pieces);
    QCoreApplication::processEvents();  // the first paint
    return tree;
}

// Every node is there once asked for.
bool Whole(const platform::KeyedTree& tree) { return tree.nodeCount() == Pieces() + kCategories + 1; }

void BM_LoadLedgerTree(benchmark::State& state) {
    for (auto _ : state) {
        platform::KeyedTree* tree = LoadedTree(state);
        state.PauseTiming();
        if (!tree || !Whole(*tree))
            state.SkipWithError("nodes missing");
        delete tree;
        state.ResumeTiming();
    }
}

void BM_OpenFirstCategory(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::KeyedTree* tree = LoadedTree(state);
        if (!tree)
            break;
        state.ResumeTiming();
        tree->setExpanded(QStringLiteral("T0108"), true);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (tree->childKeys(QStringLiteral("T0108")).isEmpty() || !Whole(*tree))
            state.SkipWithError("nodes missing");
        delete tree;
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LedgerQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_LoadLedgerTree)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OpenFirstCategory)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunListBenchmarks(
        argc, argv, [](QSqlDatabase& own) { return Fill(own, Pieces()); },
        {{"BM_LedgerQueryOnly", "BM_LoadLedgerTree", "LoadLedgerTree"},
         {"BM_LedgerQueryOnly", "BM_OpenFirstCategory", "OpenFirstCategory"}},
        Pieces(), "pieces");
}
