// A spreadsheet export of 100,000 rows x 20 columns (texts with Chinese, amounts
// formatted "0.00_ ", a bold bordered header row), written by our Workbook and
// by libxlsxwriter with the same cells. Reports both times and their ratio.
// Peak memory: run each alone under /usr/bin/time -v with
// --benchmark_filter=Workbook or --benchmark_filter=Libxlsxwriter.
#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/workbook.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 20;
// 997 is prime, so neither 31 nor 7, the steps in poolIndex, shares a factor with it. Going down a
// column, the rows therefore pass through all 997 texts before one comes back.
constexpr int kPool = 997;

// Texts like an order list: a unique number in the first column, then
// buildings, names and states from a pool, in both writers' string types.
struct Texts {
    std::vector<QString> pool;
    std::vector<std::string> poolUtf8;
    std::vector<QString> headers;
    std::vector<std::string> headersUtf8;

    // Each UTF-8 text is converted from the QString just built, so both writers get the same
    // characters and neither pays for the conversion while timed. The running number at the end
    // keeps the pool entries distinct: i = 0 gives "1号楼1单元 已派工 维修人员0".
    Texts() {
        static const char* const states[] = {"已派工", "待处理", "已完工", "回访中"};
        for (int i = 0; i < kPool; ++i) {
            pool.push_back(QStringLiteral("%1号楼%2单元 %3 维修人员%4")
                               .arg(i % 40 + 1)
                               .arg(i % 6 + 1)
                               .arg(QString::fromUtf8(states[i % 4]))
                               .arg(i));
            poolUtf8.push_back(pool.back().toStdString());
        }
        for (int c = 1; c <= kCols; ++c) {
            headers.push_back(QStringLiteral("列标题%1").arg(c));
            headersUtf8.push_back(headers.back().toStdString());
        }
    }
    // Even columns hold amounts, so a data row has 10 numbers (columns 2 to 20), 9 pool texts
    // (columns 3 to 19) and its own number in column 1.
    static bool isNumber(int col) { return col % 2 == 0; }
    static double number(int row, int col) { return row * 1.25 + col * 0.01; }
    // Row 2, column 3 gives (62 + 21) % 997 = 83. The largest sum, at row 100001 and column 19, is
    // 3,100,164 and fits an int.
    static int poolIndex(int row, int col) { return (row * 31 + col * 7) % kPool; }
};

const Texts& texts() {
    static const Texts t;
    return t;
}

// Mean seconds per export, written by run(). Zero means that the benchmark has not run, and the
// ratios are left out then.
double workbookSeconds = 0;
double libxlsxwriterSeconds = 0;

// Cells are addressed from 1 here: the header is row 1 and the data fills rows 2 to 100001. Saving
// belongs to the measured export.
void exportWithWorkbook(const QString& path) {
    const Texts& t = texts();
    platform::Workbook book = platform::Workbook::create();
    platform::Worksheet& ws = book.sheet(QStringLiteral("导出"));
    platform::CellStyle header;
    header.bold = true;
    header.border = true;
    platform::CellStyle amount;
    amount.numberFormat = QStringLiteral("0.00_ ");
    for (int c = 1; c <= kCols; ++c)
        ws.setCell(1, c, t.headers[size_t(c - 1)], header);
    for (int r = 2; r <= kRows + 1; ++r) {
        // The first data row gets "WX20240002", and no two rows share a number.
        ws.setCell(r, 1, QStringLiteral("WX%1").arg(20240000 + r));
        for (int c = 2; c <= kCols; ++c) {
            if (Texts::isNumber(c))
                ws.setCell(r, c, Texts::number(r, c), amount);
            else
                ws.setCell(r, c, t.pool[size_t(Texts::poolIndex(r, c))]);
        }
    }
    QString error;
    if (!book.save(path, &error))
        std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
}

void exportWithLibxlsxwriter(const QString& path) {
    const Texts& t = texts();
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    workbook_add_worksheet(book, "Sheet1");  // the new workbook's default sheet, as ours has
    lxw_worksheet* ws = workbook_add_worksheet(book, "导出");
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_border(header, LXW_BORDER_THIN);
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "0.00_ ");
    // libxlsxwriter counts rows and columns from 0, so every position is one less than in
    // exportWithWorkbook: r = 2, c = 3 is written to row 1, column 2, which is cell C2 for both.
    for (int c = 1; c <= kCols; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c - 1), t.headersUtf8[size_t(c - 1)].c_str(), header);
    // "WX", eight digits and the closing zero take 11 bytes. The buffer can be reused for the next
    // row because the library keeps its own copy of the string.
    char number[32];
    for (int r = 2; r <= kRows + 1; ++r) {
        std::snprintf(number, sizeof number, "WX%d", 20240000 + r);
        worksheet_write_string(ws, lxw_row_t(r - 1), 0, number, nullptr);
        for (int c = 2; c <= kCols; ++c) {
            if (Texts::isNumber(c))
                worksheet_write_number(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), Texts::number(r, c), amount);
            else
                worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c - 1),
                                       t.poolUtf8[size_t(Texts::poolIndex(r, c))].c_str(), nullptr);
        }
    }
    // Closing is what assembles and writes the file, so it has to stay inside the timed function.
    // It also frees the workbook with its sheets and formats; none of them may be used afterwards.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        std::fprintf(stderr, "libxlsxwriter failed: %s\n", lxw_strerror(result));
}

template <void (*Export)(const QString&)>
void run(benchmark::State& state, double& seconds) {
    // Builds the shared texts before the clock starts; otherwise the first export would be charged
    // for them.
    texts();
    // The directory is deleted when run() returns, so the file size must be read before that. Each
    // iteration writes over the same file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Export(path);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds = total / double(state.iterations());
    // 100,000 x 20 = 2,000,000 cells; the header row is not counted.
    state.counters["cells"] = double(kRows) * kCols;
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_Libxlsxwriter(benchmark::State& state) { run<exportWithLibxlsxwriter>(state, libxlsxwriterSeconds); }

void BM_Workbook(benchmark::State& state) {
    run<exportWithWorkbook>(state, workbookSeconds);
    // With a filter that leaves libxlsxwriter out, its time is still 0 and the counter is dropped
    // instead of dividing by zero.
    if (libxlsxwriterSeconds > 0)
        state.counters["x_libxlsxwriter"] = workbookSeconds / libxlsxwriterSeconds;
}

// Registered first so that it runs first: BM_Workbook needs this time for its ratio counter.
BENCHMARK(BM_Libxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Workbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (workbookSeconds > 0 && libxlsxwriterSeconds > 0)
        std::printf("export of %d x %d cells: Workbook %.2f s, libxlsxwriter %.2f s, ratio %.2f\n", kRows, kCols,
                    workbookSeconds, libxlsxwriterSeconds, workbookSeconds / libxlsxwriterSeconds);
    return 0;
}
