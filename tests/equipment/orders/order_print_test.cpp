// Printing the order sheet: ruling, captions and box texts at their twip
// places, long texts broken to their box, unsaved edits, and Cancel.
#include <QFile>
#include <QTemporaryDir>

#include "app/globals.h"
#include "order_fixture.h"
#include "output/fixed_page_test_support.h"
#include "support/scripted_dialogs.h"

namespace orders_test {
namespace {

constexpr double kMmPerTwip = 25.4 / 1440;

class OrderPrintTest : public OrderWindowTest {
protected:
    explicit OrderPrintTest(const QString& rows = OrderRow(1)) : OrderWindowTest(rows) {}
    void SetUp() override {
        OrderWindowTest::SetUp();
        app::AppGlobals().CompanyTitle = QStringLiteral("翠湖物业管理有限公司");
        openOrders();
        view(0);
    }
    // Prints to a PDF and reads its words back.
    QList<printtest::PdfWord> print() {
        pdf = dir.filePath("sheet.pdf");
        dialogs.expectPrintToPdf(pdf);
        testsupport::click(w, "Command4");
        return printtest::pdfWords(pdf);
    }
    // Where a twip place of the sheet lands on the paper, in millimetres.
    static QPointF paperAt(double xTwips, double yTwips) {
        const QRectF area = printtest::pdfPrintableArea();
        return {area.left() + xTwips * kMmPerTwip, area.top() + yTwips * kMmPerTwip};
    }

    QTemporaryDir dir;
    QString pdf;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(OrderPrintTest, CaptionsAndBoxTextsPrintAtTheirPlaces) {
    retype(3, "未保存的维保人");
    const QList<printtest::PdfWord> words = print();
    struct Case {
        QString text;
        int left, top;
    };
    for (const Case& c :
         {Case{"翠湖物业管理有限公司", 2790, 330}, Case{"设备、设施养护任务单", 1470, 870},
          Case{"WBD000001", 8850, 270}, Case{"冷却水泵", 7260, 600}, Case{"未保存的维保人", 7260, 930}}) {
        const printtest::PdfWord word = printtest::wordNamed(words, c.text);
        const QPointF at = paperAt(c.left, c.top);
        EXPECT_NEAR(word.x, at.x(), 1.0) << c.text.toStdString();
        EXPECT_NEAR(word.y, at.y(), 1.0) << c.text.toStdString();
    }
    EXPECT_EQ(printtest::pdfPageCount(pdf), 1);

    // The right border: a dark column at 11190 twips down the frame.
    const int dpi = 150;
    printtest::runRaw("pdftoppm", {"-r", QString::number(dpi), "-singlefile", pdf, dir.filePath("page")});
    const QImage page(dir.filePath("page.ppm"));
    ASSERT_FALSE(page.isNull());
    const QPointF top = paperAt(11190, 3000);
    const int x = qRound(top.x() / 25.4 * dpi);
    const int y = qRound(top.y() / 25.4 * dpi);
    bool dark = false;
    for (int dx = -2; dx <= 2; ++dx)
        dark = dark || qGray(page.pixel(x + dx, y)) < 200;
    EXPECT_TRUE(dark);
}

TEST_F(OrderPrintTest, LongContentBreaksToTheBoxAndKeepsEmptyLines) {
    // 9 pt characters of 180 twips: 60 fill the 10965-twip box, the 61st goes below.
    retype(5, QString(60, QChar(u'中')) + "尾\n\n乙");
    const QList<printtest::PdfWord> words = print();
    const printtest::PdfWord first = printtest::wordNamed(words, QString(60, QChar(u'中')));
    const printtest::PdfWord tail = printtest::wordNamed(words, "尾");
    const printtest::PdfWord after = printtest::wordNamed(words, "乙");
    const double line = first.bottom - first.y;
    EXPECT_NEAR(tail.x, paperAt(210, 0).x(), 1.0);
    EXPECT_GT(tail.y, first.y + line * 0.8);
    // The empty line keeps its place.
    EXPECT_GT(after.y, tail.y + line * 1.6);
}

// A text longer than its cell prints whole inside it, wrapped or set
// smaller: the name before the frame's right rule, the content above the
// rule under its box.
TEST_F(OrderPrintTest, LongTextsPrintWholeInsideTheirCells) {
    const QString name = "一号楼地下二层生活水泵房变频恒压供水设备及其控制柜";
    database.run("UPDATE 设备维保单 SET 设备名称 = '" + name + "'");
    view(0);
    const QString content = pagetest::textOf("检查轴承润滑紧固螺栓清洁滤网测试压力", 1200);
    retype(5, content);
    const QList<printtest::PdfWord> words = print();
    const pagetest::Box cells[] = {
        {name, 7200, 510, 11190, 840},
        {content, 120, 1830, 11190, 4230},
    };
    for (const pagetest::Box& cell : cells)
        pagetest::expectPrintedInside(words, cell);
}

// A typed text too long for its box at the smallest size stops the print, by its name.
TEST_F(OrderPrintTest, ATypedTextTooLongForThePaperStopsThePrint) {
    retype(5, QString(6000, QChar(u'中')));
    pdf = dir.filePath("refused.pdf");
    messages.expect("维保内容太长，纸上印不下，没有打印。请删减后再打印。");
    dialogs.expectPrintToPdf(pdf);
    testsupport::click(w, "Command4");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(QFile::exists(pdf));
}

// A dispatched order prints the name it holds: the pick takes no effect
// where the name takes no typing.
class DispatchedOrderPrintTest : public OrderPrintTest {
protected:
    DispatchedOrderPrintTest() : OrderPrintTest(OrderRow(1, "'2026-03-10 00:00:00'")) {}
};

TEST_F(DispatchedOrderPrintTest, APickLeavesThePrintedNameAsItWas) {
    // An order begun by hand and cancelled shows the pick button for good.
    testsupport::click(w, "Command9");
    messages.expect(QStringLiteral("是否根据维保月份计划自动生成维保单"), platform::MsgAnswer::No);
    testsupport::click(w, "Command1");
    testsupport::click(w, "Command1");
    view(0);
    pick("E2 消防 水泵");
    const QList<printtest::PdfWord> words = print();
    const printtest::PdfWord name = printtest::wordNamed(words, "冷却水泵");
    EXPECT_NEAR(name.x, paperAt(7260, 600).x(), 1.0);
    for (const printtest::PdfWord& word : words)
        EXPECT_FALSE(word.text.contains("消防")) << word.text.toStdString();
}

// A dispatched and a closed order: the dates no state lets the user type
// print as stored, whatever day a click into their boxes would pick.
class OrderDatesPrintTest : public OrderPrintTest {
protected:
    OrderDatesPrintTest()
        : OrderPrintTest(OrderRow(1, "'2026-03-10 00:00:00'") +
                         OrderRow(2, "'2026-03-10 00:00:00'", "'2026-03-12 00:00:00'") +
                         "UPDATE 设备维保单 SET 维保日期 = '2026-03-09 00:00:00';"
                         "UPDATE 设备维保单 SET 完成日期 = '2026-03-11 00:00:00' WHERE Serial_number = 2;") {}
};

TEST_F(OrderDatesPrintTest, ADayPickedWhereTheBoxTakesNoTypingChangesNothingPrinted) {
    testsupport::click(w, "Check1");
    testsupport::choose(w, "Combo1", kDepartment);
    ASSERT_EQ(list()->rowCount(), 2);
    struct Case {
        int row;  // 0 dispatched, 1 closed
        int box;
        QString stored;
    };
    for (const Case& c :
         {Case{0, 11, "2026-03-10"}, Case{0, 0, "2026-03-09"}, Case{1, 13, "2026-03-12"}, Case{1, 7, "2026-03-11"}}) {
        SCOPED_TRACE(c.box);
        view(c.row);
        testsupport::click(w, QStringLiteral("Text1(%1)").arg(c.box).toUtf8().constData());
        const bool dropped = child<QWidget>(w, "MonthView1")->isVisible();
        if (dropped)
            testsupport::clickDay(w, "MonthView1", QDate(2026, 3, 28));
        EXPECT_FALSE(dropped);
        EXPECT_EQ(box(c.box), c.stored);
        const QList<printtest::PdfWord> words = print();
        const QRect place = equipment::SheetBoxTwips(c.box);
        const printtest::PdfWord date = printtest::wordNamed(words, c.stored);
        EXPECT_NEAR(date.x, paperAt(place.left(), place.top()).x(), 1.0);
        EXPECT_NEAR(date.y, paperAt(place.left(), place.top()).y(), 1.0);
        for (const printtest::PdfWord& word : words)
            EXPECT_FALSE(word.text.contains("2026-03-28")) << word.text.toStdString();
    }
}

TEST_F(OrderPrintTest, CancelPrintsNothing) {
    pdf = dir.filePath("cancelled.pdf");
    dialogs.expectPrintCancel(pdf);
    testsupport::click(w, "Command4");
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace orders_test
