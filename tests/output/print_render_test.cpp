// Printing a stored format to PDF through the print-format window, read back
// with poppler's pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "db/query.h"
#include "output/print_control_window.h"
#include "output/print_renderer.h"
#include "platform/page_painter.h"
#include "print_test_support.h"
#include "support/fixed_clock.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

namespace {

using output::frm打印控制;
using printtest::ElementRow;
using printtest::FormatRow;

// 25 materials in batch A, 20 in batch B, none in C; each costs its number plus 0.25.
QString materials() {
    // Both batches number their materials from 01, so 材料01 to 材料20 exist twice and only the batch
    // tells them apart. Batch A adds up to 325 + 25 * 0.25 = 331.25, batch B to 210 + 20 * 0.25 =
    // 215.00; the tests below rely on these sums.
    QString sql =
        "CREATE TABLE 测试材料 (ID INTEGER PRIMARY KEY, 批次 varchar(10), 名称 varchar(50), 金额 decimal(18,2));";
    // The ID runs on from batch to batch: 1 to 25 for A, 26 to 45 for B. Within a batch ORDER BY
    // ID therefore gives the materials in the order of their numbers.
    int id = 0;
    for (auto [batch, count] : {std::pair{"A", 25}, std::pair{"B", 20}})
        for (int i = 1; i <= count; ++i)
            sql += QStringLiteral("INSERT INTO 测试材料 VALUES (%1, '%2', '材料%3', %4);")
                       .arg(++id)
                       .arg(batch)
                       .arg(i, 2, 10, QLatin1Char('0'))
                       .arg(i + 0.25);
    return sql;
}

// Reads the mark straight from the order's row. The number is bound as a parameter, so it also
// works for an order number that contains a quote.
int printedMark(const QString& number) {
    return int(db::scalar("SELECT 打印任务单 FROM PG派工单 WHERE 编号 = ?", {number})->toInt());
}

// Prints through the real window into a temporary folder, with the clock stopped. Each test first
// builds its own TestDatabase and scripts the dialogs and messages it expects, then calls print()
// and reads the PDF back.
class PrintedFormat : public ::testing::Test {
protected:
    struct Printed {
        bool closed = false;  // the window closed itself after 打印
        output::PrintOutcome outcome;
    };
    // Opens the window for the caller and, after `first`, chooses the format
    // by name, as the user would, and presses 打印.
    static Printed print(const QString& tag, const QString& parameters, const QString& formatName = QString(),
                         const std::function<void(frm打印控制*)>& first = {}) {
        Printed printed;
        // The callback fills in closed while the window is up, and the return value of printWith
        // supplies the outcome. A failed ASSERT leaves just the callback: 打印 is then not pressed,
        // closed stays false, and the test goes on with its own checks.
        printed.outcome = printtest::printWith(tag, parameters, [&](frm打印控制* w) {
            if (first)
                first(w);
            if (!formatName.isEmpty()) {
                auto* combo = w->findChild<QComboBox*>("Combo1");
                // findText gives -1 for a name that is not in the list. The check stops here,
                // because setting index -1 would clear the choice and print something other than
                // what the test asked for.
                const int i = combo->findText(formatName);
                ASSERT_GE(i, 0) << formatName.toStdString();
                combo->setCurrentIndex(i);
            }
            printtest::click(w, "Command2");
            printed.closed = !w->isVisible();
        });
        return printed;
    }
    QString pdf(const QString& name) const { return dir.filePath(name); }

    // Removed together with the fixture object, which gtest creates anew for each test, so a PDF
    // of one test cannot be taken for the output of another.
    QTemporaryDir dir;
    testsupport::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 30))};
};

// Ten 10 mm rows fit between a 30 mm header band and the footer band.
double footerFor10Rows() { return printtest::pdfPrintableArea().height() - 30 - 105; }

// One format is printed for three batches, which cover a last page partly filled, a last page
// exactly full and a list without rows.
TEST_F(PrintedFormat, ListRowsGoTenToAPageWithPageNumbersAndTotalsOnEveryPage) {
    FormatRow f;
    f.lsql = "SELECT 名称, 金额 FROM 测试材料 WHERE 批次 = &【编号】& ORDER BY ID";
    f.head = 30;
    f.row = 10;
    // With a page height of h the footer takes h - 135, which leaves h - 30 - (h - 135) = 105 mm
    // for rows. Ten rows need 100 mm; the spare 5 mm keep a small rounding difference from
    // changing the count to nine.
    f.foot = footerFor10Rows();
    testsupport::TestDatabase database(
        materials() + printtest::formatInsert(f) +
        printtest::elementInserts(1,
                                  {
                                      {.kind = "页码", .T = 5, .L = 10, .format = "第0页"},
                                      {.kind = "页数", .T = 5, .L = 40, .format = "共0页"},
                                      {.kind = "合计", .T = 5, .L = 100, .content = "金额", .format = "0.00"},
                                      {.kind = "底部合计", .T = 5, .L = 100, .content = "金额", .format = "0.00"},
                                      {.kind = "序号", .T = 0, .L = 10},
                                      {.kind = "列表字段", .T = 0, .L = 30, .content = "名称"},
                                      {.kind = "列表字段", .T = 0, .L = 80, .content = "金额", .format = "0.00"},
                                      {.kind = "列表线段", .T = 0, .L = 10, .W = 10, .H = 0, .size = "1", .font = "1"},
                                  }));
    struct Case {
        QString batch;
        int pages;
        // The pair 0 and -1 is an empty range: no number is both at least 0 and at most -1, so the
        // loop below expects no material on that page.
        QList<std::pair<int, int>> rowsOnPage;  // first and last material of each page
        QString total;
    } cases[] = {
        {"A", 3, {{1, 10}, {11, 20}, {21, 25}}, "331.25"},
        {"B", 2, {{1, 10}, {11, 20}}, "215.00"},  // no empty third page
        {"C", 1, {{0, -1}}, "0.00"},              // a list without rows: one page, totals 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.batch.toStdString());
        testsupport::ScriptedMessages boxes;
        testsupport::ScriptedDialogs dialogs;
        const QString file = pdf(c.batch + ".pdf");
        dialogs.expectPrintToPdf(file);
        // The parameter fills &【编号】& in the list query, and its value brings its own quotes. The
        // callback checks the computed row count before printing, so a wrong layout shows up as
        // such and not just as a wrong page count.
        const Printed printed = print("frm报修接待 0201", "{}编号|@|'" + c.batch + "'", QString(),
                                      [](frm打印控制* w) { ASSERT_EQ(w->layout().RowsPerPage, 10); });
        EXPECT_TRUE(printed.closed);  // closes itself after printing
        EXPECT_EQ(printed.outcome.pages, c.pages);

        ASSERT_EQ(printtest::pdfPageCount(file), c.pages);
        const QStringList pages = printtest::pdfPageTexts(file);
        ASSERT_EQ(pages.size(), c.pages);
        for (int p = 1; p <= c.pages; ++p) {
            const QString& text = pages[p - 1];
            EXPECT_TRUE(text.contains(QStringLiteral("第%1页").arg(p))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("共%1页").arg(c.pages))) << text.toStdString();
            // The total is that of the whole list, not of the page: page 1 of batch A holds rows
            // worth 57.50, yet it must show 331.25 twice.
            EXPECT_EQ(text.count(c.total), 2) << text.toStdString();  // header and footer total
            const auto [first, last] = c.rowsOnPage[p - 1];
            // Runs to 25 for batch B too, so materials that belong only to batch A are proved
            // absent. The two-digit numbers matter here: an unpadded 材料1 would also be found
            // inside 材料10.
            for (int m = 1; m <= 25; ++m)
                EXPECT_EQ(text.contains(QStringLiteral("材料%1").arg(m, 2, 10, QLatin1Char('0'))),
                          m >= first && m <= last)
                    << "page " << p << " material " << m;
        }
        if (c.pages > 1) {
            // 序号 runs on across pages: the first row of page 2 is number 11.
            const QString page2 = pages[1];
            const qsizetype at = page2.indexOf(QStringLiteral("材料11"));
            ASSERT_GE(at, 0);
            // Cuts from the start of the text line that holds 材料11. If that is the first line of
            // the page, lastIndexOf gives -1 and the cut starts at 0. The piece may run past the
            // end of the line, which does no harm, since the next check reads just its first word,
            // the 序号 printed left of the name.
            const QString line = page2.mid(page2.lastIndexOf(QLatin1Char('\n'), at) + 1, at);
            EXPECT_EQ(line.simplified().section(' ', 0, 0), "11") << line.toStdString();
        }
    }
}

// The four aligned texts share one box from 20 to 70 mm, so the expected positions differ by
// alignment alone. Positions are compared relative to the printable area, not to the edge of the
// paper.
TEST_F(PrintedFormat, TextsSitInTheirBoxesAndTheFooterAtTheBottomOfThePage) {
    FormatRow f;
    f.head = 30;
    f.row = 10;
    f.foot = 40;
    testsupport::TestDatabase database(
        printtest::formatInsert(f) +
        printtest::elementInserts(1,
                                  {
                                      {.kind = "文字", .T = 20, .L = 20, .W = 50, .content = "LeftA", .align = 0},
                                      {.kind = "文字", .T = 30, .L = 20, .W = 50, .content = "对齐Centre", .align = 2},
                                      {.kind = "文字", .T = 40, .L = 20, .W = 50, .content = "对齐Right", .align = 1},
                                      {.kind = "文字", .T = 50, .L = 20, .W = 50, .content = "LeftB", .align = 3},
                                      {.kind = "文字", .T = 5, .L = 20, .W = 50, .content = "TopA", .size = ""},
                                      {.kind = "底部文字", .T = 5, .L = 20, .W = 50, .content = "FootA", .size = ""},
                                  }));
    testsupport::ScriptedMessages boxes;
    testsupport::ScriptedDialogs dialogs;
    const QString file = pdf("boxes.pdf");
    dialogs.expectPrintToPdf(file);
    print("frm报修接待 0201", "{}编号|@|'1'");
    const QList<printtest::PdfWord> words = printtest::pdfWords(file);
    const QRectF area = printtest::pdfPrintableArea();
    const double left = area.left();
    const auto leftA = printtest::wordNamed(words, "LeftA");
    const auto centre = printtest::wordNamed(words, "对齐Centre");
    const auto right = printtest::wordNamed(words, "对齐Right");
    const auto leftB = printtest::wordNamed(words, "LeftB");
    EXPECT_NEAR(leftA.x, left + 20, 1.0);
    EXPECT_NEAR(leftB.x, left + 20, 1.0);  // 对齐 3 aligns left
    // The free width is split evenly on both sides: a word 16 mm wide starts (50 - 16) / 2 = 17 mm
    // into the box, at 37 mm.
    EXPECT_NEAR(centre.x, left + 20 + (50 - (centre.right - centre.x)) / 2, 1.0);
    EXPECT_NEAR(right.right, left + 70, 1.0);
    // Gives the centre check its meaning. A word nearly as wide as the box would start at its left
    // edge under either alignment and could pass the check above without being centred.
    EXPECT_GT(centre.x, left + 21);
    // 文字 T 5 at y 5; 底部文字 T 5 at PageHeight - FooterHeight + 5.
    const auto top = printtest::wordNamed(words, "TopA");
    const auto foot = printtest::wordNamed(words, "FootA");
    EXPECT_NEAR(top.y, area.top() + 5, 1.0);
    // A footer element counts its T from the top of the footer band. With a band of 40 mm and T 5
    // the word sits 35 mm above the lower end of the printable area.
    EXPECT_NEAR(foot.y, area.top() + area.height() - 40 + 5, 1.0);
    // An empty 字号 prints in 9 points: the same height as the 9-point LeftA.
    EXPECT_NEAR(top.bottom - top.y, leftA.bottom - leftA.y, 0.05);
}

// A bold text element in 宋体, which has no bold face, prints bold at the
// width of its regular text.
TEST_F(PrintedFormat, BoldTextsPrintBold) {
    // The two elements differ only in their height on the page and in bold, so a difference in ink
    // can come from nothing but the bold flag.
    testsupport::TestDatabase database(
        printtest::formatInsert(FormatRow{}) +
        printtest::elementInserts(
            1, {
                   {.kind = "文字", .T = 10, .L = 20, .W = 80, .content = "维修费用Repair", .size = "12"},
                   {.kind = "文字", .T = 20, .L = 20, .W = 80, .content = "维修费用Repair", .size = "12", .bold = true},
               }));
    testsupport::ScriptedMessages boxes;
    testsupport::ScriptedDialogs dialogs;
    const QString file = pdf("bold.pdf");
    dialogs.expectPrintToPdf(file);
    print("frm报修接待 0201", "{}编号|@|'1'");
    const QList<printtest::PdfWord> words = printtest::pdfWords(file);
    // The text has no space, so each element comes back as one word, the regular one first. A bold
    // print that pdftotext read as doubled or split text would change the count.
    ASSERT_EQ(words.size(), 2);
    EXPECT_NEAR(words[1].right - words[1].x, words[0].right - words[0].x, 0.05);
    // The regular word is the yardstick: the bold one has to cover a clearly larger share of its
    // picture, by the factor kBoldInk. Width alone could not show it, as both words are equally
    // wide.
    const double regular = printtest::inkShare(printtest::wordPicture(file, words[0]));
    const double bold = printtest::inkShare(printtest::wordPicture(file, words[1]));
    EXPECT_GT(bold, printtest::kBoldInk * regular) << regular << " " << bold;
}

// Prints the same order twice with different content: first to measure where the lines fall, then
// to see which characters stay together on a line.
TEST_F(PrintedFormat, WrappedFieldsBreakAtTheWidthStepByTheLineSpacingAndKeepClosingMarks) {
    FormatRow f;
    f.sql = "SELECT 报修内容 FROM PG派工单 WHERE 编号 = &【编号】&";
    testsupport::TestDatabase database(
        "INSERT INTO PG派工单 (编号) VALUES ('00000001');" + printtest::formatInsert(f) +
        printtest::elementInserts(
            1, {{.kind = "字段", .T = 20, .L = 20, .W = 10, .content = "报修内容", .wrap = true, .spacing = 1.5}}));
    // The text is bound as a parameter, which carries the line breaks into the column as they are.
    // The count of 1 makes sure that the order inserted above was really found.
    ASSERT_EQ(*db::execute("UPDATE PG派工单 SET 报修内容 = ?", {"甲乙丙丁戊己\r\n\r\n子丑寅卯\r\n辰"}), 1);
    testsupport::ScriptedMessages boxes;
    testsupport::ScriptedDialogs dialogs;
    const QString file = pdf("wrapped.pdf");
    dialogs.expectPrintToPdf(file);
    print("frm报修接待 0201", "{}编号|@|'00000001'");

    // Line step: one and a half heights of "的" in the element's font, 9 points.
    QPrinter printer(QPrinter::HighResolution);
    // The expected step is measured and not written as a number, because the height of a character
    // depends on the font installed on the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    platform::PagePainter measure(&printer);
    measure.setFontName("宋体");
    measure.setFontSize(9);
    const double step = measure.textHeight() * 1.5;

    const QList<printtest::PdfWord> words = printtest::pdfWords(file);
    const auto first = printtest::wordNamed(words, "甲乙丙丁");  // the fourth character reaches the width
    const auto rest = printtest::wordNamed(words, "戊己");
    const auto third = printtest::wordNamed(words, "子丑寅卯");  // after the empty line
    const auto last = printtest::wordNamed(words, "辰");         // an empty step follows a full piece
    for (const auto& w : {first, rest, third, last})
        EXPECT_NEAR(w.x, printtest::pdfPrintableArea().left() + 20, 0.5) << w.text.toStdString();
    // The text takes six steps: 0 甲乙丙丁, 1 戊己, 2 the empty line, 3 子丑寅卯, 4 the empty step after
    // that full piece, 5 辰. A piece that ends without filling the width, such as 戊己, adds no empty
    // step.
    EXPECT_NEAR(rest.y - first.y, step, 0.2);
    EXPECT_NEAR(third.y - first.y, 3 * step, 0.3);
    EXPECT_NEAR(last.y - first.y, 5 * step, 0.3);

    // A full line keeps the closing marks that follow it: no line begins with one.
    ASSERT_EQ(*db::execute("UPDATE PG派工单 SET 报修内容 = ?", {"甲乙丙丁，。戊己"}), 1);
    const QString marks = pdf("closing-marks.pdf");
    dialogs.expectPrintToPdf(marks);
    print("frm报修接待 0201", "{}编号|@|'00000001'");
    // Words whose tops round to the same tenth of a millimetre count as one line, and += joins
    // them again where pdftotext split the line. QMap sorts by key, so values() gives the lines
    // from top to bottom.
    QMap<int, QString> lines;  // top to bottom, each as its words read
    for (const printtest::PdfWord& w : printtest::pdfWords(marks))
        lines[qRound(w.y * 10)] += w.text;
    // 丁 fills the line, but the two marks after it stay there although the width is already used
    // up; the break comes before 戊.
    EXPECT_EQ(lines.values(), QStringList({"甲乙丙丁,。", "戊己"}));  // pdftotext reads "，" as ","
}

// Both formats hold the same table with five grid rows. With a total row the data gets four of
// them, without one it gets five, although the query finds 25 rows.
TEST_F(PrintedFormat, TablesLimitTheirRowsWhileReadingAndPrintTheirTotalRow) {
    const QString query =
        "SELECT DISTINCT 名称, 金额, 'select' AS 备注 FROM 测试材料 WHERE 批次 = &【编号】& ORDER BY 名称";
    // Parts joined by {}: the query, the columns, their widths in mm, their alignments, their
    // number formats, whether there is a total row, which columns are summed, and the row height
    // in mm. Parts with one value per column separate the values with |.
    auto table = [&](bool totalRow) {
        return query + "{}名称|金额|备注{}40|30|30{}0|1|2{}|0.00|{}" + (totalRow ? "True" : "False") +
               "{}False|True|False{}8";
    };
    FormatRow withTotal;
    withTotal.name = "格式T1";
    // The copy keeps the window of the first format, so one call offers both in the list and
    // print() has to pick by name.
    FormatRow without = withTotal;
    without.id = 2;
    without.name = "格式T2";
    testsupport::TestDatabase database(materials() + printtest::formatInsert(withTotal) +
                                       printtest::elementInserts(1, {{.kind = "表格",
                                                                      .T = 20,
                                                                      .L = 20,
                                                                      .content = table(true),
                                                                      .format = "1",
                                                                      .align = 5,
                                                                      .wrap = true,
                                                                      .spacing = 3}}) +
                                       printtest::formatInsert(without) +
                                       printtest::elementInserts(2, {{.kind = "表格",
                                                                      .T = 20,
                                                                      .L = 20,
                                                                      .content = table(false),
                                                                      .format = "1",
                                                                      .align = 5,
                                                                      .wrap = false,
                                                                      .spacing = 3}}));
    struct Case {
        QString format;
        int lastRow;
        // The total covers the printed rows and not the whole query: 1.25 + 2.25 + 3.25 + 4.25 =
        // 11.00.
        QString total;  // "" for none
    } cases[] = {
        {"格式T1", 4, "11.00"},  // four rows and the total row in the fifth
        {"格式T2", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        testsupport::ScriptedMessages boxes;
        testsupport::ScriptedDialogs dialogs;
        const QString file = pdf(c.format + ".pdf");
        dialogs.expectPrintToPdf(file);
        print("frm报修接待 0201", "{}编号|@|'A'", c.format);
        const QString text = printtest::pdfPageTexts(file).join('\n');
        // Goes one past the larger limit, so the row that must be missing is checked as well as
        // those that must be there.
        for (int m = 1; m <= 6; ++m)
            EXPECT_EQ(text.contains(QStringLiteral("材料%1").arg(m, 2, 10, QLatin1Char('0'))), m <= c.lastRow) << m;
        // The query ran as written: its string constant is not upper-cased or rewritten.
        EXPECT_EQ(text.count("select"), c.lastRow) << text.toStdString();
        const QList<printtest::PdfWord> words = printtest::pdfWords(file);
        const auto row1 = printtest::wordNamed(words, "材料01");
        const auto amount1 = printtest::wordNamed(words, "1.25");
        const double left = printtest::pdfPrintableArea().left();
        // The first column is 40 mm wide and the second 30 mm, so the second ends 70 mm from the
        // table's left edge; the text keeps 0.5 mm away from the grid line.
        EXPECT_NEAR(amount1.right, left + 20 + 70 - 0.5, 1.0);  // right-aligned in its 30 mm column
        EXPECT_NEAR(row1.x, left + 20 + 0.5, 1.0);
        if (c.total.isEmpty()) {
            // 16.25 is what the five rows add up to, 11.00 + 5.25, so this text would appear if a
            // total were printed after all.
            EXPECT_FALSE(text.contains("16.25"));
        } else {
            // The total row sits in the last grid row, a line width and 0.132 mm lower.
            const auto total = printtest::wordNamed(words, c.total);
            // The total is four rows below the first amount, each row 8 mm plus a grid line of
            // 0.2645 mm: 32 + 1.058 + 0.132 = 33.19 mm.
            EXPECT_NEAR(total.y - amount1.y, 4 * 8 + 4 * 0.2645 + 0.132, 0.3);
        }
    }
}

// A table element shows the same rows on every page of a long list (its
// rows are read once for the whole job).
TEST_F(PrintedFormat, TablesRepeatTheirRowsOnEveryPage) {
    FormatRow f;
    f.lsql = "SELECT 名称, 金额 FROM 测试材料 WHERE 批次 = &【编号】& ORDER BY ID";
    f.head = 30;
    f.row = 10;
    f.foot = footerFor10Rows();
    // Material 19 costs 19.25 and material 20 costs 20.25, so the condition leaves exactly these
    // two, which matches the element's align of 2.
    const QString table =
        "SELECT 名称 AS 表内名称 FROM 测试材料 WHERE 批次 = 'B' AND 金额 > 19 ORDER BY 名称{}表内名称{}40{}0{}{}False{}False{}8";
    testsupport::TestDatabase database(
        materials() + printtest::formatInsert(f) +
        printtest::elementInserts(1, {{.kind = "表格",
                                       .T = 5,
                                       .L = 120,
                                       .content = table,
                                       .format = "1",
                                       .align = 2,
                                       .wrap = true,
                                       .spacing = 1},
                                      {.kind = "列表字段", .T = 0, .L = 30, .content = "名称"}}));
    testsupport::ScriptedMessages boxes;
    testsupport::ScriptedDialogs dialogs;
    const QString file = pdf("table.pdf");
    dialogs.expectPrintToPdf(file);
    print("frm报修接待 0201", "{}编号|@|'A'");
    const QStringList pages = printtest::pdfPageTexts(file);
    ASSERT_EQ(pages.size(), 3);
    // The list prints batch A, whose own 材料19 and 材料20 fall on page 2. Pages 1 and 3 are therefore
    // the ones that prove the repetition: there the two names can come only from the table.
    for (const QString& text : pages) {
        EXPECT_TRUE(text.contains("材料19")) << text.toStdString();  // batch B's two rows above 19
        EXPECT_TRUE(text.contains("材料20")) << text.toStdString();
    }
}

// Drawing reads nothing: a table whose rows were read before still prints
// them when its source is gone by the time the pages are drawn.
TEST_F(PrintedFormat, TablesAreReadBeforeThePagesAreDrawn) {
    // Needs no stored format and no window: the job is put together by hand, so that the source
    // table can be dropped between reading and drawing.
    testsupport::TestDatabase database(materials());
    output::PrintElement table;
    table.类别 = output::kind::表格;
    table.内容 = "SELECT 名称 FROM 测试材料 WHERE 金额 > 24 ORDER BY 名称{}名称{}40{}0{}{}False{}False{}8";
    table.对齐 = 2;
    const QList<output::PrintElement> elements{table};
    const output::PrintData data;
    const output::PrintLayout layout;
    const QString file = pdf("read-before.pdf");
    {
        // The block ends the painter and then the printer before the file is read back; until the
        // print job is finished the PDF is not complete. The painter is declared second because it
        // works on the printer and has to go first.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        platform::PagePainter painter(&printer);
        output::RenderJob job{elements, data, layout, painter, {}, {}, {}, {}};
        // Has to come before RenderPages, which draws from what was read here. From the next line
        // on the source is gone, so a query made while drawing would fail and 材料25 would be
        // missing from the page.
        output::ReadTables(job);
        ASSERT_TRUE(db::execute("DROP TABLE 测试材料"));
        output::RenderPages(job);
        EXPECT_TRUE(job.errors.isEmpty());
    }
    EXPECT_TRUE(printtest::pdfPageTexts(file).join('\n').contains("材料25"));
}

// Adds three orders and three formats: one that prints, one with nothing to draw and one whose
// query fails. The tests check which order carries the printed mark afterwards.
class MarkedOrder : public PrintedFormat {
protected:
    static QString fixture() {
        FormatRow f;
        // One format serves two windows, so the reception and the repair centre print the same
        // page and differ only in whether the order is marked.
        f.window = "frm报修接待,frm维修中心派工";
        f.sql = "SELECT 编号, 报修人 FROM PG派工单 WHERE 编号 = &【编号】&";
        FormatRow empty;  // no elements
        empty.id = 2;
        empty.window = "报修接待空白";
        FormatRow broken;
        broken.id = 3;
        broken.window = "报修接待错误";
        broken.sql = "SELECT 编号 FROM 没有的表 WHERE 编号 = &【编号】&";
        // Doubled quotes stand for one quote in SQL, so the second order's number is stored as
        // 12'; DELETE FROM PG派工单; -- and its name as O'Brien;.
        return QStringLiteral(
                   "INSERT INTO PG派工单 (编号, 报修人) VALUES ('00000001', '张伟'), "
                   "('12''; DELETE FROM PG派工单; --', 'O''Brien;'), ('00000003', '陈静');") +
               printtest::formatInsert(f) +
               printtest::elementInserts(1, {{.kind = "字段", .T = 10, .L = 10, .content = "编号"},
                                             {.kind = "字段", .T = 20, .L = 10, .content = "报修人"}}) +
               printtest::formatInsert(empty) + printtest::formatInsert(broken) +
               printtest::elementInserts(3, {{.kind = "字段", .T = 10, .L = 10, .content = "编号"}});
    }
    // Counts the orders to show that the DELETE inside the second number was not carried out.
    static int orderCount() { return int(db::scalar("SELECT count(*) FROM PG派工单")->toInt()); }
};

TEST_F(MarkedOrder, ReceptionPrintsMarkTheirOrderAndOtherCallersMarkNothing) {
    testsupport::TestDatabase database(fixture());
    struct Case {
        QString tag;
        int mark;
    } cases[] = {{"frm报修接待 0201", 1}, {"frm维修中心派工 0201", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        // The first case leaves its mark behind; without the reset the second case would find a 1
        // that it did not set.
        database.run("UPDATE PG派工单 SET 打印任务单 = 0");
        testsupport::ScriptedMessages boxes;
        testsupport::ScriptedDialogs dialogs;
        const QString file = pdf("order.pdf");
        dialogs.expectPrintToPdf(file);
        print(c.tag, "{}编号|@|'00000001'");
        EXPECT_TRUE(printtest::pdfPageTexts(file).join("").contains("张伟"));
        EXPECT_EQ(printedMark("00000001"), c.mark);
        // A neighbouring order must stay unmarked, which shows that the update is limited to the
        // order that was printed.
        EXPECT_EQ(printedMark("00000003"), 0);
    }
}

TEST_F(MarkedOrder, AQuoteAndASemicolonInTheNumberAreJustText) {
    testsupport::TestDatabase database(fixture());
    testsupport::ScriptedMessages boxes;
    testsupport::ScriptedDialogs dialogs;
    const QString file = pdf("quote.pdf");
    dialogs.expectPrintToPdf(file);
    const QString number = "12'; DELETE FROM PG派工单; --";
    // The quote inside the number is deliberately not doubled here. The value has to reach from
    // the first quote to the last one; if it ended at the inner quote, the number would be cut to
    // 12 and no order found.
    print("frm报修接待 0201", "{}编号|@|'" + number + "'");
    const QString text = printtest::pdfPageTexts(file).join("");
    EXPECT_TRUE(text.contains(number)) << text.toStdString();
    EXPECT_TRUE(text.contains("O'Brien;")) << text.toStdString();
    EXPECT_EQ(orderCount(), 3);
    // The mark is written through the same number, so the update has to treat it as text just as
    // the query does.
    EXPECT_EQ(printedMark(number), 1);
    EXPECT_EQ(printedMark("00000001"), 0);
    EXPECT_EQ(printedMark("00000003"), 0);
}

// Four ways to end without a page, one after the other on the same database. The mark and the file
// are checked once at the end, so a mark set by any of the four would show.
TEST_F(MarkedOrder, NothingPrintedMeansNothingMarked) {
    testsupport::TestDatabase database(fixture());
    const QString file = pdf("none.pdf");
    {
        SCOPED_TRACE("cancelled print dialog");
        testsupport::ScriptedMessages boxes;
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectPrintCancel();
        const Printed printed = print("frm报修接待 0201", "{}编号|@|'00000001'");
        EXPECT_FALSE(printed.closed);  // stays open for another try
        EXPECT_EQ(printed.outcome.pages, 0);
    }
    {
        SCOPED_TRACE("format without elements: no dialog, no page");
        testsupport::ScriptedMessages boxes;
        testsupport::ScriptedDialogs dialogs;
        // The window does find a format, which the callback confirms. So the zero pages come from
        // the lack of elements and not from an empty list of formats.
        const Printed printed = print("报修接待空白 0201", "{}编号|@|'00000001'", QString(),
                                      [](frm打印控制* w) { ASSERT_EQ(w->formats().size(), 1); });
        EXPECT_TRUE(printed.closed);
        EXPECT_EQ(printed.outcome.pages, 0);
        EXPECT_TRUE(dialogs.printerDialogs().isEmpty());
    }
    {
        SCOPED_TRACE("a stored query that fails");
        testsupport::ScriptedMessages boxes;
        testsupport::ScriptedDialogs dialogs;
        // Two message boxes are expected, and only their beginning is compared.
        boxes.expectPrefix("错误号: ").expectPrefix("错误号: ");
        EXPECT_FALSE(print("报修接待错误 0201", "{}编号|@|'00000001'").closed);
        // No printer dialog was opened: the failing query stops the print before the user is asked
        // for a printer.
        EXPECT_TRUE(dialogs.printerDialogs().isEmpty());
    }
    {
        SCOPED_TRACE("a printer that cannot start");
        testsupport::ScriptedMessages boxes;
        testsupport::ScriptedDialogs dialogs;
        // The folder does not exist, so the PDF cannot be created and the print job fails at its
        // start, after the dialog was accepted.
        dialogs.expectPrintToPdf(dir.filePath("no-such-folder/x.pdf"));
        boxes.expect("错误号: -1 错误描述: 打印机无法开始打印");
        const Printed printed = print("frm报修接待 0201", "{}编号|@|'00000001'");
        EXPECT_FALSE(printed.closed);
        // This flag separates a printer failure from a cancelled dialog; the window stays open in
        // both cases.
        EXPECT_TRUE(printed.outcome.printerFailed);
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(printedMark("00000001"), 0);
}

// Just one printer dialog is scripted, and the printer button uses it up. 打印 then has to work with
// the printer already chosen.
TEST_F(MarkedOrder, PrinterChosenWithThePrinterButtonIsUsedWithoutAskingAgain) {
    testsupport::TestDatabase database(fixture());
    testsupport::ScriptedMessages boxes;
    testsupport::ScriptedDialogs dialogs;
    const QString file = pdf("chosen.pdf");
    dialogs.expectPrintToPdf(file);
    print("frm报修接待 0201", "{}编号|@|'00000001'", QString(), [&file](frm打印控制* w) {
        printtest::click(w, "Command1");
        // For a printer that writes to a file, the box shows the path of that file.
        EXPECT_EQ(w->findChild<QLineEdit*>("Text1")->text(), file);
        // Landscape chosen by the user stays on the printer.
        w->findChild<QRadioButton*>("Option1(1)")->click();
    });
    EXPECT_EQ(dialogs.printerDialogs().size(), 1);
    EXPECT_EQ(printtest::pdfPageCount(file), 1);
    // The page size in points: A4 is 595 x 842 upright, so the larger number first means
    // landscape.
    EXPECT_TRUE(printtest::run("pdfinfo", {file}).contains("842 x 595"));
    EXPECT_EQ(printedMark("00000001"), 1);
    // The next print starts in landscape too, until the user goes back to portrait.
    printtest::printWith("frm报修接待 0201", "{}编号|@|'00000001'", [](frm打印控制* w) {
        // Calls printWith directly because print() would press 打印; here the window is only
        // inspected, and no further dialog is scripted. Going back to portrait also ends the
        // landscape choice for later prints.
        EXPECT_TRUE(w->findChild<QRadioButton*>("Option1(1)")->isChecked());
        w->findChild<QRadioButton*>("Option1(0)")->click();
        EXPECT_EQ(w->printer().pageLayout().orientation(), QPageLayout::Portrait);
    });
}

// The reception's side of the call: the window shown modally for its tag and parameters.
TEST(PrintWithCustomFormat, PrintsTheDemoTaskOrder) {
    testsupport::TestDatabase database(QString(), /*withDemo=*/true);
    testsupport::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 30))};
    testsupport::ScriptedMessages boxes;
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath("任务单.pdf");
    dialogs.expectPrintToPdf(file);
    // The window and the number together decide: the same window has a format for 0201 but none
    // for 0301.
    ASSERT_TRUE(*output::HasCustomFormat("frm报修接待", "0201"));
    EXPECT_FALSE(*output::HasCustomFormat("frm报修接待", "0301"));
    QList<output::PrintParameter> seenParameters;
    // PrintWithCustomFormat does not return while its modal window is open, so the clicks have to
    // be queued beforehand. The timer fires once the window's own event loop runs.
    QTimer::singleShot(0, [&] {
        auto* w = dynamic_cast<frm打印控制*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // Copied out now, since the window is no longer there to ask when the call has returned.
        seenParameters = w->printData().PrintParameters;
        EXPECT_EQ(w->findChild<QComboBox*>("Combo1")->currentText(), "维修服务任务单");
        printtest::click(w, "Command2");
    });
    // Should the window not come up as expected, a test that hangs helps nobody.
    QTimer::singleShot(10000, [] {
        // Captures nothing, because the ten seconds may run out after this test has ended and its
        // local variables are gone.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    const output::PrintOutcome outcome = output::PrintWithCustomFormat("frm报修接待", "0201", {{"编号", "'00000001'"}});
    printtest::settle();
    EXPECT_EQ(seenParameters, (QList<output::PrintParameter>{{"编号", "'00000001'"}}));
    EXPECT_EQ(outcome.pages, 1);
    EXPECT_FALSE(outcome.printerFailed);
    // An ASSERT, because the next line reads the first entry and must not do so on an empty list.
    ASSERT_EQ(dialogs.printerDialogs().size(), 1);
    EXPECT_EQ(dialogs.printerDialogs()[0].documentName, "维修服务任务单");

    const QString text = printtest::pdfPageTexts(file).join("");
    // The amounts belong together, 80.00 + 35.50 = 115.50, and 2026-12-14 10:30 is the time of the
    // fixed clock, so the print time comes from there and not from the machine.
    for (const char* expected :
         {"维修服务任务单", "翠湖花园", "00000001", "2026-12-10 09:15", "张伟", "13800000001", "厨房水管漏水", "人工费",
          "80.00", "材料费", "35.50", "115.50", "王秀英", "2026-12-14 10:30", "第1页", "共1页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The house mark of the picture text is on the page: blue on white, nothing black
    // (the PDF keeps the picture compressed, so colours are compared loosely).
    printtest::run("pdfimages", {"-png", file, dir.filePath("mark")});
    const QImage mark(dir.filePath("mark-000.png"));
    ASSERT_FALSE(mark.isNull());
    // Adds up the differences of the three channels. (40, 90, 150) is 11 + 11 + 5 = 27 away from
    // the blue (29, 79, 145) and counts as near; black is 253 away from it, so no pixel can count
    // as both.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
    };
    int blue = 0, black = 0;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) {
            // near() gives a bool, which adds 1 for a match and 0 otherwise.
            blue += near(mark.pixelColor(x, y), QColor(29, 79, 145));
            black += near(mark.pixelColor(x, y), Qt::black);
        }
    EXPECT_GT(blue, 50);
    EXPECT_EQ(black, 0);
    // The corner lies outside the drawn mark and shows the background, which must have come
    // through as white.
    EXPECT_TRUE(near(mark.pixelColor(0, 0), Qt::white));
    EXPECT_EQ(printedMark("00000001"), 1);
    EXPECT_EQ(printedMark("00000003"), 0);
}

}  // namespace
