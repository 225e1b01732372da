/*
 * Drives the requisition window through preview and printing, then checks three results: the
 * labels on the preview panel, the words and their places in the PDF files, and the bar codes read
 * back from pictures. A test opens the window and ticks grid rows; Command1 then shows the first
 * ticked sheet in Picture3, and from there Command14 prints and Command15 leaves without printing.
 * The print dialogs and message boxes are scripted, so an answer is queued before the click that
 * needs it. Paper output goes to a temporary folder belonging to the test, with one numbered PDF
 * per sheet. Bar code checks run only where zbarimg is installed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "output/print_test_support.h"
#include "platform/twips.h"
#include "repair/charges/requisition_fixture.h"
#include "support/scripted_dialogs.h"

namespace {

using reqtest::rowOf;
using testsupport::click;

// zbarimg's reading of a picture: "CODABAR:…" lines.
QStringList decodeBars(const QString& picture) {
    // A program that does not start, or that finds no bars, leaves the output empty and gives an
    // empty list, so the caller's comparison fails. The wait is bounded at 60 seconds, and
    // skipping empty parts drops the piece after the last line break.
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), picture});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Searches the PATH, so a machine without the program can skip the bar code checks instead of
// failing them.
bool haveZbar() { return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(); }

// Adds a temporary folder and scripted print dialogs to the window fixture. Both are new for each
// test, so a missing sheet-2.pdf proves that this test printed no second document.
class RequisitionSheet : public reqtest::RequisitionWindowTest {
protected:
    // The print setup answers with a PDF file of the temporary folder, upright, 10 mm margins.
    QString printToPdf() {
        // Only queues the answer; the file appears when the window prints. Call it before
        // Command14, which brings up the print setup.
        const QString pdf = dir_.filePath(QStringLiteral("sheet.pdf"));
        dialogs.expectPrintToPdf(pdf, {QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)});
        return pdf;
    }
    // The first document keeps the name chosen in the setup and later ones get a number: 1 gives
    // sheet.pdf, 2 gives sheet-2.pdf.
    QString documentFile(int n) const {
        return dir_.filePath(n == 1 ? QStringLiteral("sheet.pdf") : QStringLiteral("sheet-%1.pdf").arg(n));
    }
    QTemporaryDir dir_;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(RequisitionSheet, PreviewShowsTheFirstTickedSheetWithTheCount) {
    auto* w = openWindow();
    const QStringList order = reqtest::listedNumbers(grid_);
    ASSERT_EQ(order.size(), 4);
    click(w, "Command1");
    EXPECT_FALSE(w->Picture3->isVisible());  // nothing ticked

    // Ticked in the order 4, 2, 3, yet the preview must begin with row 2, the uppermost. Grid rows
    // count from 1 below the title row and the list from 0, so row 2 is order[1].
    for (int r : {4, 2, 3})
        testsupport::clickCell(grid_, r, 2);
    click(w, "Command1");
    EXPECT_TRUE(w->Picture3->isVisible());
    EXPECT_EQ(w->Label3->text(), QStringLiteral("第 1 份 共 3 份"));
    EXPECT_EQ(w->Label2[13]->text(), order[1]);

    // LL-000003: Null 规格 and 单位 leave their fields empty.
    testsupport::clickCell(grid_, 2, 2);
    // A second click on a ticked row takes the tick away. Clearing rows 2 to 4 leaves LL-000003 as
    // the only tick, whichever row it stands in, and so the count below becomes 1.
    testsupport::clickCell(grid_, 3, 2);
    testsupport::clickCell(grid_, 4, 2);
    testsupport::clickCell(grid_, rowOf(grid_, QStringLiteral("LL-000003")), 2);
    click(w, "Command1");
    QStringList values;
    // Labels 13 to 22 hold the sheet's values in reading order, from the number to the signature
    // line; the two empty ones are labels 17 and 18.
    for (int i = 13; i <= 22; ++i)
        values << w->Label2[i]->text();
    EXPECT_EQ(values,
              (QStringList{"LL-000003", "二号仓", "M3", "生料带", "", "", "3.5", "张三", "2026-03-18", "领用人签字"}));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("第 1 份 共 1 份"));

    click(w, "Command15");
    EXPECT_FALSE(w->Picture3->isVisible());
    // Leaving the preview must bring up no print dialog and write no file.
    EXPECT_TRUE(dialogs.printerDialogs().isEmpty());
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(RequisitionSheet, PreviewPictureCarriesTheSerialAsCodabar) {
    if (!haveZbar())
        GTEST_SKIP() << "zbarimg is not installed";
    auto* w = openWindow();
    tick(QStringLiteral("LL-000123"));
    click(w, "Command1");
    const QString png = dir_.filePath(QStringLiteral("preview.png"));
    // Covered and shown again, the panel still holds its bars.
    w->Picture3->hide();
    w->Picture3->show();
    ASSERT_TRUE(w->Picture3->grab().save(png));
    // The bars hold only the digits after the last dash, between the start letter A and the stop
    // letter B: LL-000123 becomes A000123B.
    EXPECT_EQ(decodeBars(png), QStringList{"Codabar:A000123B"});
}

TEST_F(RequisitionSheet, PrintsOneDocumentPerTickedSheetInGridOrder) {
    auto* w = openWindow();
    printToPdf();
    const QStringList order = reqtest::listedNumbers(grid_);
    // The ticks are set in another order than the grid's. Four requisitions are listed and only
    // LL-000003 stays unticked, so the expected numbers are the grid order without it, three in
    // all.
    for (const QString& n :
         {QStringLiteral("XS-2026-000777"), QStringLiteral("LL-000123"), QStringLiteral("LL-000001")})
        tick(n);
    QStringList expected;
    for (const QString& n : order)
        if (n != QStringLiteral("LL-000003"))
            expected << n;
    click(w, "Command1");
    click(w, "Command14");
    EXPECT_FALSE(w->Picture3->isVisible());
    // One answer from the print setup serves all three documents.
    EXPECT_EQ(dialogs.printerDialogs().size(), 1);

    // Millimetres per twip. A position is margin plus twips times this: 405 across is 10 + 7.14 =
    // 17.14 mm, and 870 down is 10 + 15.35 = 25.35 mm.
    const double twip = 25.4 / 1440;
    const double left = 10, top = 10;  // the margins the print setup chose
    for (int doc = 1; doc <= 3; ++doc) {
        SCOPED_TRACE(doc);
        const QString pdf = documentFile(doc);
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(printtest::pdfPageCount(pdf), 1);
        const QList<printtest::PdfWord> words = printtest::pdfWords(pdf);
        // Captions and values with their places in twips from the margin corner. A caption and its
        // value share the same y, as 编号： and the number do at 870.
        const struct {
            QString text;
            int x, y;
        } placed[] = {{QStringLiteral("编号："), 405, 870},
                      {QStringLiteral("领用人签字"), 2550, 2640},
                      {expected[doc - 1], 1050, 870},
                      {QStringLiteral("2026-03-18"), 8400, 4530}};
        for (const auto& p : placed) {
            // The reading folds the full-width colon as it folds radicals.
            const printtest::PdfWord word = printtest::wordNamed(words,
                                                                 p.text.normalized(QString::NormalizationForm_KC));
            // The tolerance of 1 mm is about 57 twips, enough for font differences but not for a
            // value in a neighbouring cell.
            EXPECT_NEAR(word.x, left + p.x * twip, 1.0) << p.text.toStdString();
            EXPECT_NEAR(word.y, top + p.y * twip, 1.0) << p.text.toStdString();
        }
        // value(0) gives an empty text when the file has no page, so the check fails without
        // reading past the list.
        EXPECT_TRUE(printtest::pdfPageTexts(pdf).value(0).contains(QStringLiteral("物 品 领 用 单")));

        if (haveZbar()) {
            // pdftoppm adds the page number to the base name, so the single page of document 2
            // arrives as page2-1.png.
            const QString base = dir_.filePath(QStringLiteral("page%1").arg(doc));
            printtest::runRaw(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, base});
            // The last part between dashes: XS-2026-000777 gives 000777, read back as A000777B.
            const QString serial = expected[doc - 1].section(QLatin1Char('-'), -1);
            EXPECT_EQ(decodeBars(base + QStringLiteral("-1.png")),
                      QStringList{QStringLiteral("Codabar:A") + serial + QLatin1Char('B')});
        }
    }
    EXPECT_FALSE(QFile::exists(documentFile(4)));
    // Skipping only here lets the text, position and file checks above run on every machine.
    if (!haveZbar())
        GTEST_SKIP() << "zbarimg is not installed: bar codes not decoded";
}

// Values longer than their cells show and print whole inside them, wrapped
// or set smaller; the warehouse's line ends before the bar code.
TEST_F(RequisitionSheet, LongValuesShowAndPrintWholeInsideTheirCells) {
    const QString name = QStringLiteral("不锈钢双联冷热水混合龙头含进水软管及安装配件套装加长型号");
    const QString spec = QStringLiteral("DN15×DN20加厚型含铜芯阀体及陶瓷阀芯");
    const QString recipient = QStringLiteral("欧阳春花秋月夏雨");
    const QString warehouse = QStringLiteral("翠湖花园管理处东区地下二层五金材料备品备件仓库");
    // The texts are replaced before the window opens, so whatever it loads on opening already has
    // the long values.
    database.run(QStringLiteral("UPDATE KC领用单 SET 材料名称 = '%1', 规格 = '%2' WHERE 领用单编号 = 'LL-000001';"
                                "UPDATE 员工档案 SET 姓名 = '%3' WHERE 工号 = '12';"
                                "UPDATE KC仓库设置 SET 仓库名称 = '%4' WHERE 仓库编号 = '01';")
                     .arg(name, spec, recipient, warehouse));
    // Each value's label and its cell on the sheet, in twips.
    const struct {
        // label is the index in Label2, and cell is measured from the sheet's corner, the same for
        // screen and paper.
        QString value;
        int label;
        QRect cell;
    } values[] = {
        {name, 16, QRect(5030, 1620, 6070, 450)},
        {spec, 17, QRect(1440, 2070, 5640, 450)},
        {recipient, 20, QRect(1140, 2520, 1350, 450)},
        {warehouse, 14, QRect(1050, 1200, 6750, 420)},
    };
    auto* w = openWindow();
    printToPdf();
    tick(QStringLiteral("LL-000001"));
    click(w, "Command1");
    for (const auto& v : values) {
        SCOPED_TRACE(v.value.toStdString());
        const QLabel* label = w->Label2[v.label];
        // Line breaks put in to wrap a value are taken out before comparing; any other change,
        // such as a cut end, fails.
        EXPECT_EQ(label->text().remove(QLatin1Char('\n')), v.value);
        const QRect cell(platform::Twips::toPixelsX(v.cell.left()), platform::Twips::toPixelsY(v.cell.top()),
                         platform::Twips::toPixelsX(v.cell.width()), platform::Twips::toPixelsY(v.cell.height()));
        EXPECT_TRUE(cell.contains(label->geometry())) << label->geometry().x() << "," << label->geometry().y() << " "
                                                      << label->geometry().width() << "x" << label->geometry().height();
    }
    click(w, "Command14");
    const QList<printtest::PdfWord> words = printtest::pdfWords(documentFile(1));
    // Converts a cell to millimetres on the page, margins included. The warehouse cell starts at
    // 10 + 18.52 = 28.52 mm across, 31.17 mm down, and is 119.06 mm wide and 7.41 mm high.
    const auto printed = [](const QRect& cell) {
        const double mm = 25.4 / 1440;
        return QRectF(10 + cell.left() * mm, 10 + cell.top() * mm, cell.width() * mm, cell.height() * mm);
    };
    for (const auto& v : values)
        printtest::expectPrintedWithin(words, v.value, printed(v.cell));
}

TEST_F(RequisitionSheet, TicksChangedWhileShownCountForTheRowsAfterThePreviewedOne) {
    auto* w = openWindow();
    printToPdf();
    testsupport::clickCell(grid_, 1, 2);
    testsupport::clickCell(grid_, 2, 2);
    click(w, "Command1");
    EXPECT_EQ(w->Label3->text(), QStringLiteral("第 1 份 共 2 份"));
    // The preview has already counted row 2. Printing must look at the ticks again after the shown
    // row, giving rows 1 and 4 and no third document.
    testsupport::clickCell(grid_, 2, 2);  // untick
    testsupport::clickCell(grid_, 4, 2);
    click(w, "Command14");
    const auto numberOn = [](const QString& pdf) { return printtest::pdfPageTexts(pdf).value(0); };
    // Column 6 holds the requisition number, which the sheet prints.
    EXPECT_TRUE(numberOn(documentFile(1)).contains(grid_->textMatrix(1, 6)));
    EXPECT_TRUE(numberOn(documentFile(2)).contains(grid_->textMatrix(4, 6)));
    EXPECT_FALSE(QFile::exists(documentFile(3)));
}

TEST_F(RequisitionSheet, CancelledPrintSetupStillTakesOrientationAndShowsThePrinter) {
    auto* w = openWindow();
    // Cancelling the setup opened by Command13 must still carry over the landscape choice and the
    // printer's name, and must leave the preview open.
    dialogs.expectPrintCancel(dir_.filePath(QStringLiteral("sheet.pdf")), {QPageLayout::Landscape, {}});
    tick(QStringLiteral("LL-000001"));
    click(w, "Command1");
    click(w, "Command13");
    EXPECT_EQ(w->statusPanelText(2), QStringLiteral("sheet.pdf"));
    EXPECT_EQ(w->printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(w->Picture3->isVisible());
}

TEST_F(RequisitionSheet, AVanishedRequisitionIsSkippedWithAMessage) {
    auto* w = openWindow();
    printToPdf();
    tick(QStringLiteral("LL-000001"));
    tick(QStringLiteral("LL-000123"));
    // Removed after ticking, so the grid still lists a requisition that the database no longer
    // has.
    database.run(QStringLiteral("DELETE FROM KC领用单 WHERE 领用单编号 = 'LL-000001'"));
    messages.expect(QStringLiteral("领用单LL-000001已不存在，不能打印"));
    click(w, "Command1");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(w->Label2[13]->text(), QStringLiteral("LL-000123"));
    // The total counts ticks, not sheets found, so it stays at 2 although one is gone; the skipped
    // sheet does not use up a position either.
    EXPECT_EQ(w->Label3->text(), QStringLiteral("第 1 份 共 2 份"));
    click(w, "Command14");
    EXPECT_TRUE(QFile::exists(documentFile(1)));
    // Two ticks end in one document, and the skipped sheet takes no file number.
    EXPECT_FALSE(QFile::exists(documentFile(2)));
}

TEST_F(RequisitionSheet, EachFailedSheetIsReportedOnItsOwn) {
    auto* w = openWindow();
    // The folder named missing is never created, so no document can be opened for writing. Two
    // ticked sheets must give two messages, which shows that the first failure does not stop the
    // run, and the preview closes at the end.
    dialogs.expectPrintToPdf(dir_.filePath(QStringLiteral("missing/sheet.pdf")));
    testsupport::clickCell(grid_, 1, 2);
    testsupport::clickCell(grid_, 2, 2);
    click(w, "Command1");
    messages.expect(QStringLiteral("打印机无法打印")).expect(QStringLiteral("打印机无法打印"));
    click(w, "Command14");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(w->Picture3->isVisible());
}

}  // namespace
