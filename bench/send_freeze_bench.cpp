// Freezing the form of a page at sending: a page of 20,000 fields (text
// boxes, lists, text areas, check boxes), against reading the same page back
// from the view once, as every save of it does. The read's work is done in
// the engine's own process, so the clock, not this process's CPU time, is
// the measure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "documents/drafts/send_page.h"
#include "documents/html_view.h"
#include "ratio_reporter.h"

namespace {

constexpr int kFields = 20000;

// One table row of four fields; the page has kFields of them in all.
QString FormPage() {
    QString body;
    for (int i = 0; i < kFields / 4; ++i)
        body += QStringLiteral(
                    "<tr><td><input name=\"t%1\" style=\"WIDTH: 80px\" value=\"住户 %1 &amp; 楼\"></td>"
                    "<td><select name=\"s%1\"><option value=\"甲\">甲</option>"
                    "<option value=\"乙\" selected=\"\">乙</option><option value=\"丙\">丙</option>"
                    "</select></td><td><textarea name=\"a%1\" style=\"FONT-SIZE: 12pt\">第一行 %1\n"
                    "第二行</textarea></td><td><input type=\"checkbox\" name=\"c%1\" checked=\"\">"
                    "</td></tr>")
                    .arg(i);
    return QStringLiteral("<html><body><table>") + body + QStringLiteral("</table></body></html>");
}

struct Fixture {
    QTemporaryDir dir;
    documents::HtmlView view;
    QString page;  // the body as read back from the view
    Fixture() {
        QFile file(dir.filePath(QStringLiteral("form.htm")));
        file.open(QIODevice::WriteOnly);
        file.write(FormPage().toUtf8());
        file.close();
        view.setRoot(dir.path());
        view.resize(800, 600);
        view.show();
        if (view.openPage(QStringLiteral("form.htm"), 120000))
            page = view.bodyHtml(120000).value_or(QString());
    }
};

// The view goes before the application object.
std::unique_ptr<Fixture>& fixtureHeld() {
    static std::unique_ptr<Fixture> f;
    return f;
}

// The fixture, or nothing (and the benchmark skipped) when its page did not load.
Fixture* fixture(benchmark::State& state) {
    if (!fixtureHeld())
        fixtureHeld() = std::make_unique<Fixture>();
    if (fixtureHeld()->page.isEmpty()) {
        state.SkipWithError("the page did not load");
        return nullptr;
    }
    return fixtureHeld().get();
}

void BM_ReadPage(benchmark::State& state) {
    Fixture* f = fixture(state);
    if (!f)
        return;
    for (auto _ : state) {
        std::optional<QString> body = f->view.bodyHtml(120000);
        if (!body) {
            state.SkipWithError("the page did not answer");
            return;
        }
        benchmark::DoNotOptimize(body->size());
    }
    state.counters["chars"] = double(f->page.size());
}

void BM_FreezePage(benchmark::State& state) {
    Fixture* f = fixture(state);
    if (!f)
        return;
    for (auto _ : state) {
        QString page = f->page;
        benchmark::DoNotOptimize(documents::FormFreezer().发送网页内容(page).size());
    }
}

BENCHMARK(BM_ReadPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreezePage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitializeInterleaved(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "BM_ReadPage", "BM_FreezePage", "freezing a form", "reading the page", kFields, "fields");
    benchmark::Shutdown();
    fixtureHeld().reset();
    return 0;
}
