#pragma once
// What the tests of the fixed pages share on top of the window-test kit: a
// login and company titles, scripted print dialogs, and reading a printed page
// back in twips from the printable area's corner.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/globals.h"
#include "output/fixed_page.h"
#include "platform/page_painter.h"
#include "print_test_support.h"
#include "support/scripted_dialogs.h"
#include "support/window_test.h"

namespace pagetest {

constexpr double kTwipsPerMm = 1440.0 / 25.4;

// A text expected on paper with its top-left corner at (left, top) twips.
struct At {
    QString text;
    int left = 0;
    int top = 0;
};

// The word nearest to where `at` puts it must lie within `withinMm` (a millimetre) of it.
inline void expectPrinted(const QList<printtest::PdfWord>& words, const At& at, double withinMm = 1.0) {
    const QRectF area = printtest::pdfPrintableArea();
    const double x = area.left() + at.left / kTwipsPerMm;
    const double y = area.top() + at.top / kTwipsPerMm;
    // The words come back folded as pdfWords() folds them (full-width punctuation too).
    const QString text = at.text.normalized(QString::NormalizationForm_KC);
    double best = 1e9;
    printtest::PdfWord nearest;
    for (const printtest::PdfWord& w : words) {
        const double d = std::hypot(w.x - x, w.y - y);
        if (w.text == text && d < best) {
            best = d;
            nearest = w;
        }
    }
    if (best < withinMm)
        return;
    QStringList near;
    for (const printtest::PdfWord& w : words)
        if (std::hypot(w.x - x, w.y - y) < 5)
            near << w.text;
    ADD_FAILURE() << at.text.toStdString() << " expected at " << at.left << "/" << at.top << " twips; "
                  << (nearest.text.isEmpty() ? std::string("not printed")
                                             : "printed at " + std::to_string((nearest.x - area.left()) * kTwipsPerMm) +
                                                   "/" + std::to_string((nearest.y - area.top()) * kTwipsPerMm))
                  << "; words there: " << near.join(QLatin1Char(' ')).toStdString();
}

// `n` characters of `pool`, round and round.
inline QString textOf(const QString& pool, int n) {
    QString text;
    for (int i = 0; i < n; ++i)
        text += pool[i % pool.size()];
    return text;
}

// Where a text belongs on paper: between (left, top) and (right, bottom) twips.
struct Box {
    QString text;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where a box lies on the paper, in millimetres from its corner.
inline QRectF onPaper(const Box& box) {
    const QRectF area = printtest::pdfPrintableArea();
    return {area.left() + box.left / kTwipsPerMm, area.top() + box.top / kTwipsPerMm,
            (box.right - box.left) / kTwipsPerMm, (box.bottom - box.top) / kTwipsPerMm};
}

// The box's text printed inside the box, every character of it (see printtest::expectPrintedWithin).
inline void expectPrintedInside(const QList<printtest::PdfWord>& words, const Box& box) {
    SCOPED_TRACE(testing::Message() << "box " << box.left << "/" << box.top << "-" << box.right << "/" << box.bottom
                                    << " twips");
    printtest::expectPrintedWithin(words, box.text, onPaper(box));
}

// How tall the box's words print, in millimetres on average: the size they are set in, to compare.
inline double printedHeight(const QList<printtest::PdfWord>& words, const Box& box) {
    const QRectF paper = onPaper(box);
    double heights = 0;
    int n = 0;
    for (const printtest::PdfWord& w : words) {
        const bool ours = std::all_of(w.text.begin(), w.text.end(), [&box](QChar c) { return box.text.contains(c); });
        if (ours && paper.contains(QPointF((w.x + w.right) / 2, (w.y + w.bottom) / 2))) {
            heights += w.bottom - w.y;
            ++n;
        }
    }
    return n == 0 ? 0 : heights / n;
}

inline int countOf(const QList<printtest::PdfWord>& words, const QString& text) {
    return int(std::count_if(words.begin(), words.end(), [&](const printtest::PdfWord& w) { return w.text == text; }));
}

// The printed page as a grey picture of `dpi` dots per inch.
inline QImage raster(const QString& pdf, int dpi = 100) {
    const QString prefix = QFileInfo(pdf).absolutePath() + QStringLiteral("/raster");
    printtest::run(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-aaVector"),
                    QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".pgm"));
}

// Whether there is ink within a pixel or so of (x, y) twips.
inline bool inkAt(const QImage& page, int xTwips, int yTwips, int dpi = 100) {
    const QRectF area = printtest::pdfPrintableArea();
    const int cx = qRound((area.left() + xTwips / kTwipsPerMm) / 25.4 * dpi);
    const int cy = qRound((area.top() + yTwips / kTwipsPerMm) / 25.4 * dpi);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (page.valid(cx + dx, cy + dy) && qGray(page.pixel(cx + dx, cy + dy)) < 128)
                return true;
    return false;
}

// Where a printed word's ink lies on the paper, in millimetres from its left
// and top edges: the inked columns and rows of the word's box on `paper` (the
// whole page at `dpi` dots per inch), leaving out ruled lines (ink across the
// box's whole width or height).
struct InkSpan {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    bool none = true;
};
inline InkSpan inkAcross(const QImage& paper, const printtest::PdfWord& word, int dpi) {
    const auto px = [dpi](double mm) { return mm / 25.4 * dpi; };
    const int x0 = std::max(0, int(std::floor(px(word.x))));
    const int x1 = std::min(paper.width(), int(std::ceil(px(word.right))));
    const int y0 = std::max(0, int(std::floor(px(word.y))));
    const int y1 = std::min(paper.height(), int(std::ceil(px(word.bottom))));
    const auto ink = [&paper](int x, int y) { return qGray(paper.pixel(x, y)) < 128; };
    std::vector<bool> ruledRow(std::max(0, y1 - y0));
    for (int y = y0; y < y1; ++y) {
        bool all = x1 > x0;
        for (int x = x0; x < x1 && all; ++x)
            all = ink(x, y);
        ruledRow[y - y0] = all;
    }
    std::vector<bool> ruledCol(std::max(0, x1 - x0));
    for (int x = x0; x < x1; ++x) {
        bool all = y1 > y0;
        for (int y = y0; y < y1 && all; ++y)
            all = ink(x, y);
        ruledCol[x - x0] = all;
    }
    InkSpan span;
    const auto mm = [dpi](int pixel) { return pixel * 25.4 / dpi; };
    for (int x = x0; x < x1; ++x) {
        if (ruledCol[x - x0])
            continue;
        for (int y = y0; y < y1; ++y) {
            if (ruledRow[y - y0] || !ink(x, y))
                continue;
            if (span.none) {
                span = {mm(x), mm(x + 1), mm(y), mm(y + 1), false};
                continue;
            }
            span.left = std::min(span.left, mm(x));
            span.right = std::max(span.right, mm(x + 1));
            span.top = std::min(span.top, mm(y));
            span.bottom = std::max(span.bottom, mm(y + 1));
        }
    }
    return span;
}

// The characters of `text` but whitespace, in code order.
inline QString sortedCharacters(const QString& text) {
    QString chars;
    for (QChar c : text)
        if (!c.isSpace())
            chars += c;
    std::sort(chars.begin(), chars.end());
    return chars;
}

// What printing the page puts on paper: shown captions, every value and shown text box.
inline QString printedCharacters(const output::FixedPage& page) {
    QString text;
    for (const auto& [index, label] : page.label1s())
        if (!label->isHidden())
            text += label->text();
    for (const auto& [index, label] : page.label2s())
        text += label->text();
    for (const QPlainTextEdit* box : page.findChildren<QPlainTextEdit*>())
        if (!box->isHidden())
            text += box->toPlainText();
    return sortedCharacters(text);
}

// `text` printed alone in `face` at `points`, in regular weight: its share of ink.
inline double regularInk(const QString& folder, const QString& text, const QString& face, double points) {
    const QString file = folder + QStringLiteral("/regular.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        platform::PagePainter painter(&printer);
        painter.setFontName(face);
        painter.setFontSize(points);
        painter.printAt(20, 20, text);
    }
    return printtest::inkShare(printtest::wordPicture(file, printtest::wordNamed(printtest::pdfWords(file), text)));
}

// A caption set bold prints visibly bolder than its text in regular weight.
struct BoldWord {
    QString text;
    double points = 9;
    QString face = QStringLiteral("宋体");
};
inline void expectPrintedBold(const QString& pdf, const QList<printtest::PdfWord>& words,
                              std::initializer_list<BoldWord> bold) {
    const QString folder = QFileInfo(pdf).absolutePath();
    for (const BoldWord& b : bold) {
        const double printed = printtest::inkShare(printtest::wordPicture(pdf, printtest::wordNamed(words, b.text)));
        const double regular = regularInk(folder, b.text, b.face, b.points);
        EXPECT_GT(printed, printtest::kBoldInk * regular)
            << b.text.toStdString() << ": " << printed << " / " << regular;
    }
}

inline void pressToolbar(QWidget* page, const char* key) {
    auto* button = page->findChild<QAction*>(QString::fromUtf8(key));
    ASSERT_NE(button, nullptr) << key;
    button->trigger();
    QApplication::processEvents();
}

class PageTest : public testsupport::WindowTest {
protected:
    explicit PageTest(const QString& fixture = QString()) : WindowTest(fixture) {
        clock.set(QStringLiteral("2026-12-14 10:30:45"));
    }

    void SetUp() override {
        login({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
        app::AppGlobals().CompanyTitle = QStringLiteral("翠湖物业管理有限公司");
        app::AppGlobals().CompanyTitleEnglish = QStringLiteral("Cuihu Property");
        WindowTest::SetUp();
    }

    QString pdf(const QString& name) const { return dir.filePath(name); }

    // Presses 打印 and prints to `file`.
    QList<printtest::PdfWord> printToPdf(QWidget* page, const QString& file) {
        dialogs.expectPrintToPdf(file);
        pressToolbar(page, "打印");
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(printtest::pdfPageCount(file), 1);
        return printtest::pdfWords(file);
    }

    // Presses 打印 and, with `file` chosen, expects `message` in place of a print.
    void expectPrintRefused(QWidget* page, const QString& file, const QString& message) {
        messages.expect(message);
        dialogs.expectPrintToPdf(file);
        pressToolbar(page, "打印");
        EXPECT_TRUE(messages.done());
        EXPECT_FALSE(QFileInfo::exists(file));
    }

    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir dir;
};

}  // namespace pagetest
