// Filling a confirmation-sheet template: a 1 MB main part with 10,000
// placeholders, all filled in one call and saved, against opening the same
// template and saving it unchanged (reading, copying and writing the parts).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include "platform/word_template.h"
#include "platform/zip_package.h"
#include "ratio_reporter.h"

namespace {

// Sets the number of placeholders in the template, of values to fill in and of those named in the
// report, so the three cannot drift apart.
constexpr int kPlaceholders = 10000;

// The namespace that the main part binds to the prefix w, which all its elements use.
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// A template whose main part is about 1 MB: paragraphs of text, each with a placeholder.
QString WriteTemplate(const QTemporaryDir& dir) {
    // Each paragraph holds 40 filler characters and one numbered placeholder. With a four-digit
    // number it is 105 characters long, which gives about a million characters for 10,000
    // paragraphs. The filler contains no percent sign, so the second arg() still finds its own
    // mark.
    QString body;
    const QString filler = QString(40, QChar(u'文'));
    for (int i = 0; i < kPlaceholders; ++i)
        body +=
            QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">%1 {键%2} 其余</w:t></w:r></w:p>").arg(filler).arg(i);
    const QString path = dir.filePath(QStringLiteral("模板.docx"));
    platform::ZipWriter zip(path);
    zip.addBuffer(QStringLiteral("[Content_Types].xml"),
                  "<?xml version=\"1.0\"?><Types "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Override PartName=\"/word/document.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                  "</Types>");
    zip.addBuffer(QStringLiteral("_rels/.rels"),
                  "<?xml version=\"1.0\"?><Relationships "
                  "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                  "Target=\"word/document.xml\"/></Relationships>");
    // Both values go in through one arg() call, so the long body is not searched again for marks.
    // The XML names no encoding, which means UTF-8, hence the conversion.
    zip.addBuffer(QStringLiteral("word/document.xml"),
                  QStringLiteral("<?xml version=\"1.0\"?><w:document xmlns:w=\"%1\"><w:body>%2</w:body></w:document>")
                      .arg(kW, body)
                      .toUtf8());
    // Comes after all three parts are added and before anyone opens the returned path.
    zip.commit();
    return path;
}

// `dir` must stay declared before `path`: members are initialized in that order, and the template
// is written into the directory. The keys in `values` carry no braces: {键7} in the template
// belongs to the pair 键7 and 值7.
struct Fixture {
    QTemporaryDir dir;
    QString path = WriteTemplate(dir);
    std::vector<std::pair<QString, QString>> values;
    Fixture() {
        for (int i = 0; i < kPlaceholders; ++i)
            values.emplace_back(QStringLiteral("键%1").arg(i), QStringLiteral("值%1").arg(i));
    }
};

// Built on the first call, by whichever benchmark runs first, and shared from then on. Both call
// it before their loop, so writing the template is never timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Opens the template afresh in every iteration, so that reading is part of the time, as it is in
// BM_FillAll. What BM_FillAll takes beyond this is the cost of the replacing.
void BM_CopyUnchanged(benchmark::State& state) {
    Fixture& f = fixture();
    const QString out = f.dir.filePath(QStringLiteral("copy.docx"));
    for (auto _ : state) {
        std::optional<platform::WordTemplate> doc = platform::WordTemplate::open(f.path);
        if (!doc) {
            state.SkipWithError("the template does not open");
            return;
        }
        benchmark::DoNotOptimize(doc->saveAs(out));
    }
}

// Each iteration needs a newly opened document, because the one before has had its placeholders
// replaced. The result goes to a file of its own, which leaves the template as it was for the next
// round.
void BM_FillAll(benchmark::State& state) {
    Fixture& f = fixture();
    const QString out = f.dir.filePath(QStringLiteral("filled.docx"));
    int replaced = 0;
    for (auto _ : state) {
        std::optional<platform::WordTemplate> doc = platform::WordTemplate::open(f.path);
        if (!doc) {
            state.SkipWithError("the template does not open");
            return;
        }
        replaced = doc->replace(f.values);
        benchmark::DoNotOptimize(doc->saveAs(out));
    }
    // Shows the count from the last iteration beside the time, so a fill that missed placeholders
    // can be told from a fast one.
    state.counters["replaced"] = replaced;
}

BENCHMARK(BM_CopyUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Uses the library's plain start, so each benchmark runs once unless the command line asks for
    // repetitions. With a single sample each, PrintRatio prints the times without calling them
    // medians.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_CopyUnchanged", "BM_FillAll", "fill of 10,000 placeholders", "copy unchanged",
               kPlaceholders, "placeholders");
    benchmark::Shutdown();
    return 0;
}
