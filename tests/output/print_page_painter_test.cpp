// The printer stand-in: drawing styles, units, and pages that only start
// when something is drawn on them.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <memory>

#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/page_painter.h"
#include "print_test_support.h"
#include "support/emoji_pixels.h"
#include "support/symbol_reading.h"

namespace {

using platform::PagePainter;

// Ink runs along row y as "L" (a dash) and "S" (a dot), left to right.
QString runsAlong(const QImage& image, int y) {
    QString runs;
    int length = 0;
    for (int x = 0; x <= image.width(); ++x) {
        const bool ink = x < image.width() && image.pixelColor(x, y) != QColor(Qt::white);
        if (ink) {
            ++length;
        } else if (length > 0) {
            runs += length > 10 ? QLatin1Char('L') : QLatin1Char('S');
            length = 0;
        }
    }
    return runs;
}

TEST(PagePainter, DrawStylesByTheirNumbers) {
    struct Case {
        int style;
        QString runs;  // the start of the pattern
    } cases[] = {
        {0, "L"}, {1, "LLLL"}, {2, "SSSS"}, {3, "LSLS"}, {4, "LSSLSS"}, {5, ""}, {6, "L"},
    };
    for (const Case& c : cases) {
        QImage image(500, 60, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);  // 96 dpi
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        {
            PagePainter painter(&image);
            ASSERT_TRUE(painter.setDrawStyle(c.style));
            ASSERT_TRUE(painter.setDrawWidth(4));
            painter.line(10, 10, 110, 10);
        }
        const int y = qRound(10 * 96 / 25.4);
        const QString runs = runsAlong(image, y);
        if (c.runs.isEmpty()) {
            EXPECT_EQ(runs, "") << c.style;
            continue;
        }
        EXPECT_TRUE(runs.startsWith(c.runs)) << c.style << ": " << runs.toStdString();
        if (c.runs == "L") {
            EXPECT_EQ(runs, "L") << c.style;
        }
        // Four device pixels wide, where there is ink.
        int thick = 0;
        for (int x = qRound(10 * 96 / 25.4); x < qRound(20 * 96 / 25.4); ++x) {
            int column = 0;
            for (int row = 0; row < image.height(); ++row)
                column += image.pixelColor(x, row) != QColor(Qt::white);
            thick = std::max(thick, column);
        }
        EXPECT_EQ(thick, 4) << c.style;
    }
}

TEST(PagePainter, BoxesOutlinedOrFilled) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        PagePainter painter(&image);
        painter.box(5, 5, 20, 20);
        painter.box(30, 5, 45, 20, Qt::red, /*filled=*/true);
    }
    auto at = [&image](double xMm, double yMm) {
        return image.pixelColor(qRound(xMm * 96 / 25.4), qRound(yMm * 96 / 25.4));
    };
    const int edge = int(5 * 96 / 25.4);
    const int y = qRound(12 * 96 / 25.4);
    EXPECT_TRUE(image.pixelColor(edge, y) == Qt::black || image.pixelColor(edge + 1, y) == Qt::black);  // outline
    EXPECT_EQ(at(12, 12), QColor(Qt::white));  // inside left alone
    EXPECT_EQ(at(37, 12), QColor(Qt::red));
}

TEST(PagePainter, RefusedSettingsKeepTheCurrentOnes) {
    QImage image(10, 10, QImage::Format_RGB32);
    PagePainter painter(&image);
    ASSERT_TRUE(painter.setDrawStyle(1));
    ASSERT_TRUE(painter.setDrawWidth(3));
    EXPECT_FALSE(painter.setDrawStyle(7));
    EXPECT_FALSE(painter.setDrawStyle(-1));
    EXPECT_FALSE(painter.setDrawWidth(0));
    EXPECT_EQ(painter.drawStyle(), 1);
    EXPECT_EQ(painter.drawWidth(), 3);
    EXPECT_FALSE(painter.setFontSize(0));
    EXPECT_EQ(painter.font().pointSizeF(), 9);
}

TEST(PagePainter, PagesStartOnlyWhenSomethingIsDrawnOnThem) {
    QTemporaryDir dir;
    const QString drawn = dir.filePath("drawn.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(drawn);
        PagePainter painter(&printer);
        painter.newPage();  // nothing drawn yet: no blank first page
        painter.printAt(10, 10, "PageOne");
        painter.newPage();
        painter.printAt(10, 10, "PageTwo");
        painter.newPage();  // nothing follows: no blank last page
        painter.newPage();
        painter.endDoc();
        EXPECT_EQ(painter.pageCount(), 2);
        EXPECT_FALSE(painter.failed());
    }
    EXPECT_EQ(printtest::pdfPageCount(drawn), 2);
    const QList<printtest::PdfWord> words = printtest::pdfWords(drawn);
    EXPECT_EQ(printtest::wordNamed(words, "PageTwo").page, 2);

    const QString empty = dir.filePath("empty.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(empty);
        PagePainter painter(&printer);
        painter.setFontSize(12);
        EXPECT_GT(painter.textWidth("x"), 0);
        painter.newPage();
        painter.endDoc();
        EXPECT_EQ(painter.pageCount(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(empty));
}

TEST(PagePainter, MillimetresAndTwipsFromThePrintableCorner) {
    QTemporaryDir dir;
    const QString file = dir.filePath("units.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        PagePainter painter(&printer);
        painter.printAt(10, 20, "MmA");
        painter.setScaleMode(platform::ScaleMode::Twip);
        painter.printAt(1440, 2880, "TwB");  // one and two inches
        EXPECT_NEAR(painter.scaleHeight(), printtest::pdfPrintableArea().height() * 1440 / 25.4, 2);
    }
    const QList<printtest::PdfWord> words = printtest::pdfWords(file);
    const QRectF area = printtest::pdfPrintableArea();
    const auto mm = printtest::wordNamed(words, "MmA");
    const auto tw = printtest::wordNamed(words, "TwB");
    EXPECT_NEAR(mm.x, area.left() + 10, 0.2);
    EXPECT_NEAR(mm.y, area.top() + 20, 0.5);
    EXPECT_NEAR(tw.x - mm.x, 25.4 - 10, 0.2);
    EXPECT_NEAR(tw.y - mm.y, 50.8 - 20, 0.2);
}

// A PDF job to `file` on the printer of the print dialog.
std::unique_ptr<QPrinter> pdfPrinter(const QString& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

// A text measures alike on every device and prints as wide as measured, at
// every size, also where a device's dots divide the size unevenly (4 points
// are 66.67 of 1200 dots to the inch, 5.33 of 96): a text fitted to its box
// on screen stays inside it on paper.
TEST(PagePainter, TextPrintsAsWideAsMeasuredOnAnyDevice) {
    QTemporaryDir dir;
    const QString file = dir.filePath("widths.pdf");
    const double sizes[] = {2.5, 4, 5.5, 9, 10.5};
    const QString text(40, QChar(u'子'));
    QImage screen(1, 1, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);  // 96 dots to the inch
    screen.setDotsPerMeterY(3780);
    PagePainter measuring(&screen);
    measuring.setFontName(QStringLiteral("宋体"));
    QList<double> measured;
    {
        const auto printer = pdfPrinter(file);
        PagePainter painter(printer.get());
        painter.setFontName(QStringLiteral("宋体"));
        double y = 10;
        for (const double points : sizes) {
            measuring.setFontSize(points);
            painter.setFontSize(points);
            measured << measuring.textWidth(text);
            EXPECT_NEAR(painter.textWidth(text), measured.back(), 0.01) << points << " points";
            painter.printAt(10, y, text);
            y += painter.textHeight() + 2;
        }
    }
    const QList<printtest::PdfWord> words = printtest::pdfWords(file);
    ASSERT_EQ(words.size(), qsizetype(std::size(sizes)));
    for (qsizetype i = 0; i < words.size(); ++i)
        EXPECT_NEAR(words[i].right - words[i].x, measured[i], 0.05) << sizes[i] << " points";
}

TEST(PagePainter, PdfTextCopiesAsTheCharactersPrinted) {
    // Ideographs that the CJK fonts share with a radical (目 ⽬, 页 ⻚, 门 ⻔ …), Latin
    // captions and digits, in each face the forms name and in a format's unknown one.
    const QStringList lines{
        "项目名称 Project Name: 翠湖花园管理处",
        "报修人 / Reported by 张伟 Address: 3栋502 Contact number 0755-1234567",
        "一人入八刀力口土大女子小山工干弓心手文方日月木水火父片牛犬玉用田白",
        "目石示立竹米羊老耳自至舌色行衣见角言谷豆走足身车辛金长门雨青非面",
        "音页风飞食首香马高鬼鱼鸟麦黄黑鼠鼻齐齿龙",
        "贝讠西韦 √ （￥12.50）",
    };
    for (const char* face : {"宋体", "黑体", "楷体", "微软雅黑", "Some Unknown Font"}) {
        SCOPED_TRACE(face);
        QTemporaryDir dir;
        const QString file = dir.filePath("text.pdf");
        {
            auto printer = pdfPrinter(file);
            PagePainter painter(printer.get());
            painter.setFontName(QString::fromUtf8(face));
            painter.setFontSize(10.5);
            for (int i = 0; i < lines.size(); ++i)
                painter.printAt(10, 10 + 10 * i, lines[i]);
        }
        const QStringList read =
            printtest::runRaw("pdftotext", {"-enc", "UTF-8", "-nopgbrk", file, "-"}).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(read, lines);
    }
}

TEST(PagePainter, PicturesGoIntoAPdfPixelForPixel) {
    // Single black pixels and colour borders, which JPEG would tint and blur.
    QImage picture(12, 9, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < picture.width(); ++x) {
        picture.setPixelColor(x, 0, QColor(200, 0, 0));
        picture.setPixelColor(x, picture.height() - 1, QColor(0, 0, 180));
    }
    picture.setPixelColor(3, 4, Qt::black);
    picture.setPixelColor(8, 2, Qt::black);
    picture.setPixelColor(6, 6, QColor(0, 160, 60));

    QTemporaryDir dir;
    const QString file = dir.filePath("picture.pdf");
    {
        auto printer = pdfPrinter(file);
        PagePainter painter(printer.get());
        painter.paintPicture(picture, 10, 10, 24, 18);
    }
    const QString list = printtest::runRaw("pdfimages", {"-list", file});
    EXPECT_FALSE(list.contains("jpeg")) << list.toStdString();
    printtest::runRaw("pdfimages", {"-png", file, dir.filePath("out")});
    const QImage written = QImage(dir.filePath("out-000.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(written.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(written.pixel(x, y), picture.pixel(x, y)) << x << "/" << y;
}

// Each face prints bold visibly bolder than regular, also those without a bold
// face of their own (宋体, 楷体), where every word keeps its regular place and width.
TEST(PagePainter, BoldPrintsBoldWhereRegularWouldEnd) {
    const QString line = QStringLiteral("维修服务任务单 Task No.0042");
    const struct {
        const char* face;
        bool ownBold;  // a bold face of its own, with Latin letters of its own widths
    } faces[] = {{"宋体", false}, {"楷体", false}, {"黑体", true}};
    for (const auto [face, ownBold] : faces) {
        SCOPED_TRACE(face);
        QTemporaryDir dir;
        const QString file = dir.filePath("bold.pdf");
        {
            auto printer = pdfPrinter(file);
            PagePainter painter(printer.get());
            painter.setFontName(QString::fromUtf8(face));
            painter.setFontSize(12);
            const double regular = painter.textWidth(line);
            painter.printAt(10, 10, line);
            painter.setFontBold(true);
            if (!ownBold) {
                EXPECT_DOUBLE_EQ(painter.textWidth(line), regular);
            }
            painter.printAt(10, 30, line);
        }
        // The text copies once per line: the thickening is no second text.
        EXPECT_EQ(
            printtest::runRaw("pdftotext", {"-enc", "UTF-8", "-nopgbrk", file, "-"}).split('\n', Qt::SkipEmptyParts),
            QStringList({line, line}));
        const QList<printtest::PdfWord> words = printtest::pdfWords(file);
        ASSERT_EQ(words.size(), 6);
        for (int i = 0; i < 3; ++i) {
            const printtest::PdfWord& plain = words[i];
            const printtest::PdfWord& bold = words[i + 3];
            SCOPED_TRACE(plain.text.toStdString());
            EXPECT_EQ(bold.text, plain.text);
            if (!ownBold) {
                EXPECT_NEAR(bold.x, plain.x, 0.05);
                EXPECT_NEAR(bold.right, plain.right, 0.05);
            }
            const double plainInk = printtest::inkShare(printtest::wordPicture(file, plain));
            const double boldInk = printtest::inkShare(printtest::wordPicture(file, bold));
            EXPECT_GT(plainInk, 0.02);
            if (ownBold) {
                // The bold face prints as it is, not thickened again.
                EXPECT_GT(boldInk, 1.3 * plainInk) << plainInk << " " << boldInk;
                EXPECT_LT(boldInk, 1.8 * plainInk) << plainInk << " " << boldInk;
            } else {
                EXPECT_GT(boldInk, printtest::kBoldInk * plainInk) << plainInk << " " << boldInk;
            }
        }
    }
}

// Colour emoji have no outlines for a PDF's text; they print as pictures
// between the characters around them.
// The ink a text leaves on paper lies where the painter says it will, drawn
// regular, thickened or in a bold face of its own: printed captions are kept
// off their rules and values by it.
TEST(PagePainter, TextInkLiesWhereThePainterSays) {
    constexpr int kDpi = 1200;
    constexpr double kTwipsPerPixel = 1440.0 / kDpi;
    constexpr int kAt = 1440;  // twips from the printable corner
    const struct {
        const char* face;
        bool bold;
        const char* text;
    } cases[] = {
        {"宋体", false, "No."}, {"宋体", true, "Address:"}, {"黑体", true, "报修 Time"}, {"楷体", false, "(Re-visit)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QTemporaryDir dir;
        const QString file = dir.filePath("ink.pdf");
        QRectF said;
        double advance = 0;
        {
            auto printer = pdfPrinter(file);
            PagePainter painter(printer.get());
            painter.setScaleMode(platform::ScaleMode::Twip);
            painter.setFontName(QString::fromUtf8(c.face));
            painter.setFontSize(12);
            painter.setFontBold(c.bold);
            said = painter.textInk(QString::fromUtf8(c.text));
            advance = painter.textWidth(QString::fromUtf8(c.text));
            painter.printAt(kAt, kAt, QString::fromUtf8(c.text));
        }
        ASSERT_FALSE(said.isEmpty());
        // The paper from half an inch before the text to half an inch after it.
        const QRectF area = printtest::pdfPrintableArea();
        const int left = qRound(area.left() / 25.4 * kDpi) + (kAt - 720) / kTwipsPerPixel;
        const int top = qRound(area.top() / 25.4 * kDpi) + (kAt - 720) / kTwipsPerPixel;
        const int size = int((advance + 1440) / kTwipsPerPixel);
        printtest::runRaw("pdftoppm", {"-r", QString::number(kDpi), "-gray", "-x", QString::number(left), "-y",
                                       QString::number(top), "-W", QString::number(size), "-H", QString::number(size),
                                       "-singlefile", file, dir.filePath("ink")});
        const QRect ink = testsupport::InkBox(QImage(dir.filePath("ink.pgm")));
        ASSERT_FALSE(ink.isEmpty());
        const auto twips = [&](int pixel) { return pixel * kTwipsPerPixel - 720; };
        EXPECT_NEAR(twips(ink.left()), said.left(), 2 * kTwipsPerPixel);
        EXPECT_NEAR(twips(ink.right() + 1), said.right(), 2 * kTwipsPerPixel);
        EXPECT_NEAR(twips(ink.top()), said.top(), 2 * kTwipsPerPixel);
        EXPECT_NEAR(twips(ink.bottom() + 1), said.bottom(), 2 * kTwipsPerPixel);
    }
}

TEST(PagePainter, AnEmojiPrintsInColour) {
    QTemporaryDir dir;
    const QString file = dir.filePath("emoji.pdf");
    {
        auto printer = pdfPrinter(file);
        PagePainter painter(printer.get());
        painter.setFontName(QStringLiteral("宋体"));
        painter.setFontSize(14);
        painter.printAt(10, 10, QStringLiteral("好👍"));
        painter.print(QStringLiteral("了"));
    }
    const QList<printtest::PdfWord> words = printtest::pdfWords(file);
    printtest::PdfWord line = printtest::wordNamed(words, "好");
    line.right = printtest::wordNamed(words, "了").right;
    // A 14-point 👍 at 300 dpi is some 58 pixels square.
    EXPECT_GT(testsupport::yellowPixels(printtest::wordPicture(file, line, 300)), 500);
}

TEST(PagePainter, PrintingAnEmojiLeavesItAsItShowsOnScreen) {
    const QString text = QStringLiteral("😀中");
    const QFont font = platform::NamedFont(QStringLiteral("微软雅黑"), 9);
    const auto box = [&](const QString& shown) {
        QLineEdit edit(shown);
        edit.setFont(font);
        edit.resize(120, 24);
        return edit.grab().toImage();
    };
    const auto memo = [&](const QString& shown) {
        QTextEdit edit;
        edit.setFont(font);
        edit.setPlainText(shown);
        edit.resize(120, 48);
        return edit.grab().toImage();
    };
    platform::FlexGrid grid;
    grid.setFont(font);
    grid.setCols(2);
    grid.setRows(2);
    grid.setColWidth(1, 1500);
    grid.setTextMatrix(1, 1, text + QStringLiteral("文"));
    grid.resize(300, 100);
    grid.show();
    const QImage rowBefore = grid.viewport()->grab().toImage();
    const QImage boxBefore = box(text);
    ASSERT_GT(testsupport::yellowPixels(boxBefore), 10);

    QTemporaryDir dir;
    {
        auto printer = pdfPrinter(dir.filePath("emoji.pdf"));
        PagePainter painter(printer.get());
        for (const double points : {9.0, 14.0}) {
            painter.setFontSize(points);
            painter.print(text);
        }
    }
    // Boxes filled after the print show the emoji, the character after it in its place.
    EXPECT_EQ(box(text), boxBefore);
    EXPECT_GT(testsupport::yellowPixels(memo(text)), 10);
    EXPECT_NE(memo(text), memo(QStringLiteral("中")));
    // A row drawn again is drawn as before.
    grid.viewport()->update();
    EXPECT_EQ(grid.viewport()->grab().toImage(), rowBefore);
}

}  // namespace
