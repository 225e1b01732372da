// The fixed task-order pages: the printable order with its receipt, the
// second layout and the read-only view, printed to PDF and read back with
// poppler's tools.
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QToolBar>

#include "app/window_registry.h"
#include "fixed_page_test_support.h"
#include "output/minor_repair_order_window.h"
#include "output/task_order_page_rules.h"
#include "output/task_order_page_window.h"
#include "output/task_order_view_window.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/twips.h"

namespace {

using namespace output;
using pagetest::At;
using pagetest::expectPrinted;
using platform::Twips;

// ---- Rules without a window

// Every character 100 twips wide: a 1000-twip field holds nine (9 × 100 + 90 ≤ 1000).
double hundredEach(const QString& s) { return 100.0 * s.size(); }

TEST(TaskOrderRules, LinesEndBeforeTheCharacterThatWouldCrowdTheField) {
    EXPECT_EQ(BreakIntoLines("", 1000, hundredEach), QStringList());
    EXPECT_EQ(BreakIntoLines("123456789", 1000, hundredEach), QStringList({"123456789"}));
    EXPECT_EQ(BreakIntoLines("1234567890", 1000, hundredEach), QStringList({"123456789", "0"}));
    // A field narrower than one character still takes one per line.
    EXPECT_EQ(BreakIntoLines("ab", 50, hundredEach), QStringList({"a", "b"}));
    // A character outside the basic plane is never cut in two.
    const QString wide = QString::fromUtf8("𠀀𠀀");
    EXPECT_EQ(BreakIntoLines(wide, 150, [](const QString& s) { return 50.0 * s.size(); }),
              QStringList({QString::fromUtf8("𠀀"), QString::fromUtf8("𠀀")}));
    // A closing mark stays with the line before it, however full.
    EXPECT_EQ(BreakIntoLines("123456789，0", 1000, hundredEach), QStringList({"123456789，", "0"}));
    EXPECT_EQ(BreakIntoLines("123456789。”0", 1000, hundredEach), QStringList({"123456789。”", "0"}));
    EXPECT_EQ(RepairTextOnOneLine("漏水\r\n滴水\n渗水"), "漏水 滴水 渗水");
}

TEST(TaskOrderRules, OrderLinesFillFromTheSecondFieldUnlessTheyNeedAll) {
    struct Case {
        QStringList lines;
        QStringList fields;
    } cases[] = {
        {{}, {"", "", "", ""}},
        {{"a"}, {"", "a", "", ""}},
        {{"a", "b"}, {"", "a", "b", ""}},
        {{"a", "b", "c"}, {"a", "b", "c", ""}},
        {{"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {{"a", "b", "c", "d", "e"}, {"abcde", "", "", ""}},  // the first field wraps and shrinks it over the four
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderPartLines(c.lines), c.fields) << c.lines.join('|').toStdString();
}

TEST(TaskOrderRules, WrapKeepsItsOwnBreaksAndBreaksWhereALineMay) {
    struct Case {
        QString text;
        double width;
        QStringList lines;
    } cases[] = {
        {"", 500, {""}},
        {"ab\r\n\ncd", 500, {"ab", "", "cd"}},  // an empty line of its own stays
        {"abc def", 500, {"abc", "def"}},          // at the blank, which takes no room
        {"abcdefgh", 500, {"abcde", "fgh"}},       // a word wider than the line
        {"一二三，四", 300, {"一二", "三，四"}},   // never before a closing mark
        {"0571-88001007 138", 1500, {"0571-88001007", "138"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapLines(c.text, c.width, hundredEach), c.lines) << c.text.toStdString();
}

// A text too tall for its box is set half a point smaller at a time until its
// lines fit; past the smallest size it is reported as not fitting.
TEST(TaskOrderRules, FitIntoBoxShrinksUntilTheLinesFitOrReportsTheFloor) {
    const QFont font = platform::NamedFont(QStringLiteral("楷体"), 12);
    struct Case {
        int characters;
        double height;
        bool smaller, fits;
        double smallest = kSmallestTextPoints;
    } cases[] = {
        {92, 2685, false, true},  // three lines at 12 points
        {92, 300, true, true},
        {92, 40, true, true},  // one line fits whatever the height
        {400, 300, true, false},
        {400, 300, true, true, kSmallestPrintedPoints},  // the floor of a text that cannot be shortened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.characters << " in " << c.height << " from " << c.smallest);
        const QString text = QString(c.characters, QChar(u'甲'));
        const double width = 8715;
        const BoxText fit = FitIntoBox(text, font, width, c.height, c.smallest);
        EXPECT_EQ(fit.lines.join(QString()), text);
        EXPECT_EQ(fit.fits, c.fits);
        EXPECT_EQ(fit.points < 12, c.smaller);
        EXPECT_GE(fit.points, c.smallest);
        QFont sized = font;
        sized.setPointSizeF(fit.points);
        for (const QString& line : fit.lines)
            EXPECT_LE(PrintedTwips(sized, line), width);
        if (fit.lines.size() > 1 && c.fits) {
            EXPECT_LE(fit.lines.size() * PrintedLineHeight(sized), c.height);
        }
        // The largest size that fits: half a point more would not.
        if (c.smaller && c.fits) {
            QFont larger = font;
            larger.setPointSizeF(fit.points + 0.5);
            const QStringList lines = WrapLines(text, width, [&](const QString& s) { return PrintedTwips(larger, s); });
            EXPECT_TRUE(lines.size() > 1 && lines.size() * PrintedLineHeight(larger) > c.height);
        }
    }
}

TEST(TaskOrderRules, BothSpellingsOfThePublicAreaTickItsBox) {
    EXPECT_TRUE(IsPublicArea("公共部位"));
    EXPECT_TRUE(IsPublicArea("公用部位"));
    EXPECT_FALSE(IsPublicArea("自用部位"));
    EXPECT_TRUE(IsOwnArea("自用部位"));
    EXPECT_FALSE(IsOwnArea("阳台"));
}

// ---- The printable order

TaskOrderPrint sampleOrder() {
    TaskOrderPrint o;
    o.报修来源 = "业户报修";
    o.office = TaskOrderOffice{"翠湖花园管理处", "翠湖路1号", "0755-1234567"};
    o.编号 = "00000123";
    o.报修人 = "张伟";
    o.地址 = "翠湖花园3栋502";
    o.联系电话 = "13800000001";
    o.报修时间 = "2026-12-14 09:05";
    o.接待人 = "王秀英";
    o.预约时间 = QDateTime(QDate(2026, 12, 20), QTime(14, 30));
    o.报修内容 = "厨房水管漏水";
    o.报修部位 = "公共部位";
    return o;
}

using PrintableTaskOrder = pagetest::PageTest;

// The size the words of `box` print in, in points: their height beside that
// of the receipt's caption 报修内容, which prints in the same face.
double printedPoints(const QList<printtest::PdfWord>& words, const pagetest::Box& box, const FixedPage& page) {
    const QRectF cell = pagetest::onPaper(box);
    double caption = 0;
    for (const printtest::PdfWord& w : words)
        if (w.text == "报修内容" && w.y > cell.top())
            caption = w.bottom - w.y;
    const double height = pagetest::printedHeight(words, box);
    if (height == 0 || caption == 0)
        return 0;
    return height / caption * page.Label1(81)->font().pointSizeF();
}

TEST_F(PrintableTaskOrder, CancelPrintsNothingAndAPrintPutsEveryFieldAtItsTwips) {
    frm维修服务任务单打印* page = PrintTaskOrderPage(sampleOrder());
    ASSERT_NE(page, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(page->windowTitle(), "维修服务任务单打印");

    const QString cancelled = pdf("cancelled.pdf");
    dialogs.expectPrintCancel();
    pagetest::pressToolbar(page, "打印");
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(QFileInfo::exists(cancelled));

    const QString file = pdf("order.pdf");
    const QList<printtest::PdfWord> words = printToPdf(page, file);
    const At expected[] = {
        {"QR/GC-751-01", 9180, 60},
        {"维修服务任务单", 5310, 450},
        {"翠湖花园管理处", 1800, 1350},  // project name: the office, clear of its caption
        {"00000123", 9810, 1380},
        {"张伟", 1710, 1830},
        {"翠湖花园3栋502", 4350, 1830},
        {"13800000001", 9180, 1830},
        {"厨房水管漏水", 1710, 2370},  // one line sits in the second field
        {"√", 1830, 3270},             // 公共部位
        {"2026-12-14", 5880, 3300},
        {"王秀英", 9780, 3300},
        {"2026-12-20", 1740, 3840},
        {"14:30", 1740, 4050},
        {"完成情况概述（Detail", 600, 4320},  // one word: the full-width bracket joins them
        {"翠湖物业管理有限公司", 7965, 10500},
        {"Cuihu", 8520, 10800},
        {QString(93, '-'), 0, 11340},
        {"报修凭证", 5700, 12900},
        {"00000123", 9390, 13290},
        {"2026-12-14", 1620, 13680},
        {"张伟", 4680, 13680},
        {"翠湖花园3栋502", 7260, 13680},
        {"公共部位", 2580, 14130},
        {"厨房水管漏水", 6570, 14130},  // one receipt line, half a line lower
        {"翠湖物业管理有限公司", 555, 14520},
        {"翠湖花园管理处", 555, 14760},
        {"地址：翠湖路1号", 555, 15000},
        {"联系电话：0755-1234567", 555, 15240},
    };
    for (const At& at : expected)
        expectPrinted(words, at);
    EXPECT_EQ(pagetest::countOf(words, "√"), 1);  // the hidden tick stays off the paper
    EXPECT_EQ(pagetest::countOf(words, "Label2"), 0);

    // The ruled grid, one twip for one twip; nothing between the cut line and the receipt.
    const QImage paper = pagetest::raster(file);
    ASSERT_FALSE(paper.isNull());
    const std::pair<int, int> ink[] = {{3000, 1680},  {8000, 10350}, {570, 5000},   {11190, 5000},
                                       {1680, 1900},  {9660, 4000},  {2370, 5500},  {8250, 10360},
                                       {5000, 13530}, {2520, 14200}, {11190, 14000}};
    for (auto [x, y] : ink)
        EXPECT_TRUE(pagetest::inkAt(paper, x, y)) << x << "/" << y;
    EXPECT_FALSE(pagetest::inkAt(paper, 6000, 12200));
}

TEST_F(PrintableTaskOrder, TheTextCopiesAsTheCharactersPrinted) {
    // Not a radical for an ideograph (⽬ for 目), no digit or letter lost.
    frm维修服务任务单打印* page = PrintTaskOrderPage(sampleOrder());
    const QString file = pdf("text.pdf");
    printToPdf(page, file);
    const QString read = printtest::runRaw("pdftotext", {"-enc", "UTF-8", file, "-"});
    EXPECT_EQ(pagetest::sortedCharacters(read), pagetest::printedCharacters(*page));
}

// What the ink of a printed word keeps clear of the next word's on its line
// and of a rule beside it, read from the paper at kInkDpi.
constexpr double kClearMm = 0.4;
constexpr int kInkDpi = 400;

// Both printable layouts, filled or as designed, read back from paper: the
// words and where each one's ink lies.
struct PrintedLayout {
    FixedPage* page;
    QList<printtest::PdfWord> words;
    QList<pagetest::InkSpan> ink;

    PrintedLayout(FixedPage* printed, const QString& file, QList<printtest::PdfWord> read)
        : page(printed), words(std::move(read)) {
        const QImage paper = pagetest::raster(file, kInkDpi);
        for (const printtest::PdfWord& w : words)
            ink << pagetest::inkAcross(paper, w, kInkDpi);
    }
};

// The bilingual captions are set in the serif of the forms; with a stand-in
// whose Latin letters run wider they would print over the values beside them
// ("Project Name:" into the project). A value its caption's ink would touch
// starts after it.
TEST_F(PrintableTaskOrder, NoPrintedWordOverlapsAnother) {
    TaskOrderPrint order = sampleOrder();
    order.地址 = "翠湖花园13栋2单元1502室";
    frm维修服务任务单打印* page = PrintTaskOrderPage(order);
    const QString file = pdf("overlap.pdf");
    const QList<printtest::PdfWord> filled = printToPdf(page, file);
    auto* second = app::showDefault<frm维修任务单打印>();
    const QString secondFile = pdf("overlap-second.pdf");
    for (const PrintedLayout& layout :
         {PrintedLayout(page, file, filled), PrintedLayout(second, secondFile, printToPdf(second, secondFile))}) {
        SCOPED_TRACE(layout.page->windowTitle().toStdString());
        const QList<printtest::PdfWord>& words = layout.words;
        ASSERT_FALSE(words.isEmpty());
        int checked = 0;
        // Words of one printed line (the Chinese caption sits 3 mm above its English
        // one, a value 1.6 mm above the English caption beside it). The tick is
        // printed into its box on purpose.
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const printtest::PdfWord& a = words[i];
                const printtest::PdfWord& b = words[j];
                const pagetest::InkSpan& inkA = layout.ink[i];
                const pagetest::InkSpan& inkB = layout.ink[j];
                if (a.text == "√" || b.text == "√" || inkA.none || inkB.none ||
                    std::abs((a.y + a.bottom) - (b.y + b.bottom)) / 2 > 2.5)
                    continue;
                ++checked;
                const double apart = std::max(inkA.left - inkB.right, inkB.left - inkA.right);
                EXPECT_GE(apart, kClearMm)
                    << a.text.toStdString() << " and " << b.text.toStdString()
                    << (apart < 0 ? " overlap by " : " are apart by only ") << std::abs(apart) << " mm";
            }
        EXPECT_GT(checked, 40);
    }
    // The captions keep their places, the project its line.
    for (const At& at : {At{"Project", 600, 1440}, At{"Address:", 6540, 13770}, At{"No.", 9120, 13290}})
        expectPrinted(filled, at);
    EXPECT_NEAR(printtest::wordNamed(filled, order.office->name).y,
                printtest::pdfPrintableArea().top() + 1350 / pagetest::kTwipsPerMm, 0.1);
}

// A caption fills its ruled cell to the width of the form ("Contact number"
// between the rules of its cell) or to its height ("完成情况概述（Detail
// Description）" on its band): every printed word stands clear of the rules
// either side of it and above and below it, a caption too wide or too tall
// for its cell set smaller in its place.
TEST_F(PrintableTaskOrder, EveryPrintedWordStandsClearOfTheRulesAroundIt) {
    const QRectF area = printtest::pdfPrintableArea();
    frm维修服务任务单打印* page = PrintTaskOrderPage(sampleOrder());
    const QString file = pdf("rules.pdf");
    const QList<printtest::PdfWord> filled = printToPdf(page, file);
    auto* second = app::showDefault<frm维修任务单打印>();
    const QString secondFile = pdf("rules-second.pdf");
    for (const PrintedLayout& layout :
         {PrintedLayout(page, file, filled), PrintedLayout(second, secondFile, printToPdf(second, secondFile))}) {
        SCOPED_TRACE(layout.page->windowTitle().toStdString());
        // Each word whose middle lies along a rule's length, off the rule across it.
        int beside = 0, aboveOrBelow = 0;
        for (int i = 0; i <= 70; ++i) {
            const PageLine* rule = layout.page->Line1(i);
            const bool upright = rule && rule->x1() == rule->x2();
            if (!rule || (!upright && rule->y1() != rule->y2()))
                continue;
            const auto onPaper = [&area](int x, int y) {
                return QPointF(area.left() + x / pagetest::kTwipsPerMm, area.top() + y / pagetest::kTwipsPerMm);
            };
            const QPointF a = onPaper(rule->x1(), rule->y1());
            const QPointF b = onPaper(rule->x2(), rule->y2());
            const double at = upright ? a.x() : a.y();
            const double from = upright ? std::min(a.y(), b.y()) : std::min(a.x(), b.x());
            const double to = upright ? std::max(a.y(), b.y()) : std::max(a.x(), b.x());
            for (qsizetype k = 0; k < layout.words.size(); ++k) {
                const printtest::PdfWord& w = layout.words[k];
                const pagetest::InkSpan& ink = layout.ink[k];
                const double middle = upright ? (w.y + w.bottom) / 2 : (w.x + w.right) / 2;
                if (ink.none || middle <= from || middle >= to)
                    continue;
                ++(upright ? beside : aboveOrBelow);
                const double clear = upright ? std::max(ink.left - at, at - ink.right)
                                             : std::max(ink.top - at, at - ink.bottom);
                EXPECT_GE(clear, kClearMm) << w.text.toStdString() << " and the rule at " << (upright ? "x " : "y ")
                                           << (upright ? rule->x1() : rule->y1()) << " twips"
                                           << (clear < 0 ? ": crossed by " : ": only ") << std::abs(clear) << " mm";
            }
        }
        EXPECT_GT(beside, 10);
        EXPECT_GT(aboveOrBelow, 10);
    }
    expectPrinted(filled, {"Contact", 7875, 1920});
}

// A caption or value moves only where its ink would touch a rule or its
// value: the project after "Project Name:", "Contact number" set smaller.
// Those whose ink touches nothing where the form puts them print there to the
// twip, on both layouts; keeping half a millimetre moved them by 15 and 30.
TEST_F(PrintableTaskOrder, WhatTouchesNothingPrintsWhereTheFormPutsIt) {
    constexpr double kExactMm = 0.1;
    const QList<printtest::PdfWord> filled = printToPdf(PrintTaskOrderPage(sampleOrder()), pdf("places.pdf"));
    // Values that fit their cells, too: the fitting of long ones leaves them be.
    for (const At& at : {At{"Re-visit", 3315, 10140}, At{"No.", 9120, 13290}, At{"00000123", 9390, 13290},
                         At{"Address:", 6540, 13770}, At{"翠湖花园3栋502", 7260, 13680}, At{"张伟", 1710, 1830},
                         At{"翠湖花园3栋502", 4350, 1830}, At{"13800000001", 9180, 1830},
                         At{"厨房水管漏水", 1710, 2370}, At{"王秀英", 9780, 3300}, At{"14:30", 1740, 4050},
                         At{"张伟", 4680, 13680}, At{"公共部位", 2580, 14130}, At{"厨房水管漏水", 6570, 14130}})
        expectPrinted(filled, at, kExactMm);
    expectPrinted(filled, {"翠湖花园管理处", 1800, 1350}, kExactMm);

    // The second layout as designed: its value fields print their names.
    const QList<printtest::PdfWord> second = printToPdf(app::showDefault<frm维修任务单打印>(),
                                                        pdf("places-second.pdf"));
    for (const At& at :
         {At{"No.", 9120, 13290}, At{"Label2", 9390, 13290}, At{"Address:", 6540, 13770}, At{"Label2", 7260, 13680}})
        expectPrinted(second, at, kExactMm);
}

TEST_F(PrintableTaskOrder, LocationTicksItsBoxOrGoesToTheFreeTextFields) {
    struct Case {
        QString location;
        bool fromReception;
        int tickTop;         // 0: no tick
        QString orderField;  // Label2(22)
    } cases[] = {
        {"自用部位", true, 3030, ""}, {"公共部位", true, 3270, ""}, {"公用部位", true, 3270, ""},  // older orders
        {"阳台", true, 0, "阳台"},    {"阳台", false, 0, ""},  // the repair centre writes the receipt only
    };
    // One open page for all: a new fill shows only its own tick.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        TaskOrderPrint order = sampleOrder();
        order.报修部位 = c.location;
        order.fromReception = c.fromReception;
        frm维修服务任务单打印* page = PrintTaskOrderPage(order);
        EXPECT_EQ(page->Label2(22)->text(), c.orderField);
        const QList<printtest::PdfWord> words = printToPdf(page, pdf(QStringLiteral("tick%1.pdf").arg(n++)));
        EXPECT_EQ(pagetest::countOf(words, "√"), c.tickTop ? 1 : 0);
        if (c.tickTop)
            expectPrinted(words, {"√", 1830, c.tickTop});
        if (!c.orderField.isEmpty())
            expectPrinted(words, {c.orderField, 1830, 3540});
        expectPrinted(words, {c.location, 2580, 14130});
    }
}

TEST_F(PrintableTaskOrder, LongRepairTextFillsFourLinesAndWrapsOnTheReceipt) {
    TaskOrderPrint order = sampleOrder();
    // Four lines of the order part; eight of the receipt at its design size.
    order.报修内容 = QString(90, QChar(u'漏')) + "\r\n" + QString(90, QChar(u'水'));
    frm维修服务任务单打印* page = PrintTaskOrderPage(order);
    QStringList lines;
    for (int i = 4; i <= 7; ++i) {
        lines << page->Label2(i)->text();
        EXPECT_FALSE(lines.last().isEmpty()) << i;
        EXPECT_LE(PrintedTwips(page->Label2(i)->font(), lines.last()) + 90, 9480) << i;
    }
    const QString text = QString(90, QChar(u'漏')) + " " + QString(90, QChar(u'水'));
    EXPECT_EQ(lines.join(QString()), text);
    // The receipt's first field takes it whole and wraps it over the cell.
    EXPECT_EQ(page->Label2(16)->text(), text);
    EXPECT_EQ(page->Label2(17)->text(), "");
    EXPECT_EQ(page->Label2(16)->twipTop(), 14040);

    const QList<printtest::PdfWord> words = printToPdf(page, pdf("long.pdf"));
    expectPrinted(words, {page->Label2(4)->text(), 1710, 2160});
    expectPrinted(words, {page->Label2(7)->text().split(' ').last(), 1710, 2790});
    const pagetest::Box receiptCell{text, 6570, 13980, 11190, 14430};
    pagetest::expectPrintedInside(words, receiptCell);
    const double points = printedPoints(words, receiptCell, *page);
    EXPECT_LT(points, 9);
    EXPECT_GE(points, 4.4);

    // The next order on the open page starts from the design font and place.
    PrintTaskOrderPage(sampleOrder());
    EXPECT_EQ(page->Label2(16)->font().pointSizeF(), 9);
    EXPECT_EQ(page->Label2(16)->twipTop(), 14130);
    EXPECT_EQ(page->Label2(4)->text(), "");
    EXPECT_EQ(page->Label2(5)->text(), "厨房水管漏水");
}

// A value longer than its cell stays inside it on paper, wrapped or set
// smaller: never over the next caption or rule, never past the paper's edge,
// every character printed. A repair text longer than four lines wraps and
// shrinks over the four. The receipt of both layouts keeps its cells too.
TEST_F(PrintableTaskOrder, LongValuesStayInsideTheirCellsOnBothLayouts) {
    TaskOrderPrint order = sampleOrder();
    order.报修人 = "欧阳春花秋月夏雨冬雪";
    order.地址 = pagetest::textOf("东南西北梅兰竹菊松柏", 35);
    order.联系电话 = "0571-88001007 13800001007";
    order.报修内容 = pagetest::textOf("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥", 339);
    frm维修服务任务单打印* page = PrintTaskOrderPage(order);
    const QString file = pdf("long.pdf");
    const QList<printtest::PdfWord> words = printToPdf(page, file);
    const auto from = [](const PageLabel* value) { return value->twipLeft(); };
    const pagetest::Box cells[] = {
        {order.报修人, from(page->Label2(0)), 1680, 3540, 2130},
        {order.地址, from(page->Label2(1)), 1680, 7830, 2130},
        {order.联系电话, from(page->Label2(3)), 1680, 11190, 2130},
        {order.报修内容, 1710, 2130, 11190, 2970},
        {order.报修人, from(page->Label2(13)), 13530, 6480, 13980},
        {order.地址, from(page->Label2(14)), 13530, 11190, 13980},
        {order.报修内容, 6570, 13980, 11190, 14430},
    };
    for (const pagetest::Box& cell : cells)
        pagetest::expectPrintedInside(words, cell);
    const QString read = printtest::runRaw("pdftotext", {"-enc", "UTF-8", file, "-"});
    EXPECT_EQ(pagetest::sortedCharacters(read).toStdString(), pagetest::printedCharacters(*page).toStdString());
    // The receipt's copy wraps over its cell as the order's does, in the
    // largest half-point size its five lines fit in (two lines took 1 point).
    const pagetest::Box receiptCell{order.报修内容, 6570, 13980, 11190, 14430};
    EXPECT_GE(printedPoints(words, receiptCell, *page), 2.9);
    EXPECT_GE(printedPoints(words, cells[3], *page), 5);
    // The screen shows it over the cell too.
    const QRect shown = page->Label2(16)->geometry();
    EXPECT_GE(shown.top(), Twips::toPixelsY(13980));
    EXPECT_LE(shown.bottom(), Twips::toPixelsY(14430));
    EXPECT_GE(shown.height(), Twips::toPixelsY(300));
    EXPECT_EQ(page->Label2(17)->text(), "");

    // The second layout, filled as a caller would fill its receipt.
    auto* second = app::showDefault<frm维修任务单打印>();
    second->Label2(13)->setText(order.报修人);
    second->Label2(14)->setText(order.地址);
    second->setReceiptText(order.报修内容);
    second->showPlacedTexts();
    const QList<printtest::PdfWord> receipt = printToPdf(second, pdf("long-second.pdf"));
    pagetest::expectPrintedInside(receipt, {order.报修人, from(second->Label2(13)), 13530, 6480, 13980});
    pagetest::expectPrintedInside(receipt, {order.地址, from(second->Label2(14)), 13530, 11190, 13980});
    pagetest::expectPrintedInside(receipt, receiptCell);
    EXPECT_GE(printedPoints(receipt, receiptCell, *second), 2.9);
}

// A value's room is its own ruled cell: a long 报修部位 wraps inside its
// cells, and the receipt's repair text beside it keeps the size it has
// beside a short one.
TEST_F(PrintableTaskOrder, ALongLocationLeavesTheRepairTextBesideItItsSize) {
    TaskOrderPrint order = sampleOrder();
    order.报修内容 = pagetest::textOf("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥", 55);
    order.报修部位 = "厨房";
    const pagetest::Box receiptText{order.报修内容, 6480, 13980, 11190, 14430};
    frm维修服务任务单打印* page = PrintTaskOrderPage(order);
    const QList<printtest::PdfWord> beside = printToPdf(page, pdf("short-location.pdf"));
    pagetest::expectPrintedInside(beside, receiptText);

    order.报修部位 = pagetest::textOf("东南西北梅兰竹菊松柏", 26);
    PrintTaskOrderPage(order);
    const QList<printtest::PdfWord> words = printToPdf(page, pdf("long-location.pdf"));
    pagetest::expectPrintedInside(words, receiptText);
    EXPECT_GE(printedPoints(words, receiptText, *page), printedPoints(beside, receiptText, *page) - 0.1);
    pagetest::expectPrintedInside(words, {order.报修部位, 2520, 13980, 4620, 14430});
    pagetest::expectPrintedInside(words, {order.报修部位, 1680, 2970, 4350, 3780});
}

// The receipt's copy never stops a print the order part makes: past the
// order part's smallest size it goes on shrinking, every character kept.
// What the order part cannot hold is refused once, by its name.
TEST_F(PrintableTaskOrder, TheReceiptNeverStopsAPrintTheOrderPartMakes) {
    TaskOrderPrint order = sampleOrder();
    order.报修内容 = pagetest::textOf("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥", 600);
    frm维修服务任务单打印* page = PrintTaskOrderPage(order);
    const QList<printtest::PdfWord> words = printToPdf(page, pdf("600.pdf"));
    pagetest::expectPrintedInside(words, {order.报修内容, 1710, 2130, 11190, 2970});
    const pagetest::Box receiptCell{order.报修内容, 6570, 13980, 11190, 14430};
    pagetest::expectPrintedInside(words, receiptCell);
    EXPECT_LT(printedPoints(words, receiptCell, *page), kSmallestTextPoints);

    order.报修内容 = pagetest::textOf("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥", 6000);
    PrintTaskOrderPage(order);
    expectPrintRefused(page, pdf("6000.pdf"), "报修内容太长，纸上印不下，没有打印。请删减后再打印。");
}

// A repair text that fits the receipt's two lines at the design size prints
// there to the tenth of a millimetre, on both layouts; one line sits half a
// line lower, between the two.
TEST_F(PrintableTaskOrder, AShortReceiptTextPrintsWhereTheFormPutsIt) {
    constexpr double kExactMm = 0.1;
    const QString pool = "甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥";
    TaskOrderPrint order = sampleOrder();
    order.报修内容 = pagetest::textOf(pool, 40);
    frm维修服务任务单打印* page = PrintTaskOrderPage(order);
    auto* second = app::showDefault<frm维修任务单打印>();
    int n = 0;
    for (TaskOrderPage* layout : std::initializer_list<TaskOrderPage*>{page, second}) {
        for (const QString& text : {pagetest::textOf(pool, 40), QStringLiteral("厨房水管漏水")}) {
            SCOPED_TRACE(testing::Message() << layout->objectName().toStdString() << ": " << text.size());
            layout->setReceiptText(text);
            layout->showPlacedTexts();
            const QString first = layout->Label2(16)->text();
            const QString next = layout->Label2(17)->text();
            EXPECT_EQ(first + next, text);
            EXPECT_EQ(next.isEmpty(), text.size() < 20);
            EXPECT_EQ(layout->Label2(16)->font().pointSizeF(), 9);
            const QList<printtest::PdfWord> words = printToPdf(layout, pdf(QStringLiteral("short%1.pdf").arg(n++)));
            if (next.isEmpty()) {
                expectPrinted(words, {first, 6570, 14130}, kExactMm);
            } else {
                expectPrinted(words, {first, 6570, 14040}, kExactMm);
                expectPrinted(words, {next, 6570, 14220}, kExactMm);
            }
        }
    }
}

TEST_F(PrintableTaskOrder, OfficeLinesFollowTheReportSource) {
    const TaskOrderOffice office{"金桂苑管理处", QString(), "0755-7654321"};
    struct Case {
        QString name;
        QString source;
        bool withOffice;
        bool blank;
        QStringList lines;  // Label2(18), Label1(84), Label1(85), Label1(89)
    } cases[] = {
        {"owner, office",
         "业户报修",
         true,
         false,
         {"金桂苑管理处", "金桂苑管理处", "地址：", "联系电话：0755-7654321"}},
        {"owner, none", "业户报修", false, false, {"", "", "", ""}},
        {"other source", "巡检报修", true, false, {"工程管理部", "", "", ""}},
        {"blank form", "巡检报修", true, true, {"金桂苑管理处", "金桂苑管理处", "地址：", "联系电话：0755-7654321"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TaskOrderPrint order = sampleOrder();
        order.报修来源 = c.source;
        order.blank = c.blank;
        order.office = c.withOffice ? std::optional(office) : std::nullopt;
        frm维修服务任务单打印* page = PrintTaskOrderPage(order);
        EXPECT_EQ(QStringList({page->Label2(18)->text(), page->Label1(84)->text(), page->Label1(85)->text(),
                               page->Label1(89)->text()}),
                  c.lines);
        EXPECT_EQ(page->Label1(82)->text(), "翠湖物业管理有限公司 Cuihu Property");
        if (c.blank) {
            // Nothing of the order before stays on a blank form.
            for (const auto& [index, label] : page->label2s()) {
                if (index != 18) {
                    EXPECT_EQ(label->text(), "") << index;
                }
            }
            EXPECT_TRUE(page->Label1(88)->isHidden());
        }
    }
}

TEST_F(PrintableTaskOrder, PageScrollsInItsGreyViewportAndExitStartsAfresh) {
    frm维修服务任务单打印* page = PrintTaskOrderPage(sampleOrder());
    QApplication::processEvents();
    auto* toolbar = page->findChild<QToolBar*>("Toolbar1");
    auto* viewport = page->findChild<QWidget*>("Picture1");
    auto* paper = page->findChild<QWidget*>("Picture2");
    auto* scroll = page->findChild<QScrollBar*>("VScroll1");
    ASSERT_TRUE(toolbar && viewport && paper && scroll);
    EXPECT_EQ(viewport->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(viewport->y(), toolbar->height() + Twips::toPixelsY(15));
    EXPECT_EQ(viewport->width(), page->width());
    EXPECT_EQ(paper->x(), (viewport->width() - paper->width()) / 2);
    EXPECT_EQ(paper->height(), Twips::toPixelsY(17008));
    EXPECT_EQ(scroll->x(), paper->x() + paper->width());
    EXPECT_EQ(scroll->height(), viewport->height());
    EXPECT_EQ(scroll->maximum(), 17008 - Twips::fromPixelsY(viewport->height()));
    EXPECT_EQ(scroll->singleStep(), 90);
    EXPECT_EQ(scroll->pageStep(), 300);
    scroll->setValue(3000);
    EXPECT_EQ(paper->y(), -Twips::toPixelsY(3000));

    // A window taller than the page: the range turns negative and the page moves down.
    auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    sub->showNormal();
    sub->resize(page->width(), Twips::toPixelsY(20000));
    QApplication::processEvents();
    EXPECT_EQ(paper->y(), 0);
    EXPECT_LT(scroll->minimum(), 0);
    scroll->setValue(scroll->minimum());
    EXPECT_EQ(paper->y(), Twips::toPixelsY(-scroll->minimum()));

    // 退出 discards the page; the next one shows the design state.
    pagetest::pressToolbar(page, "退出");
    printtest::settle();
    EXPECT_FALSE(app::isLoaded<frm维修服务任务单打印>());
    auto* fresh = app::showDefault<frm维修服务任务单打印>();
    EXPECT_EQ(fresh->Label2(0)->text(), "Label2");
    EXPECT_TRUE(fresh->Label1(88)->isHidden());
    EXPECT_EQ(fresh->Label2(16)->twipTop(), 14040);
}

TEST_F(PrintableTaskOrder, SecondLayoutPrintsItsCaptionsAndReceiptGridOnly) {
    auto* page = app::showDefault<frm维修任务单打印>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "维修任务单打印");
    EXPECT_EQ(page->Label1(70), nullptr);  // gaps in its arrays
    EXPECT_EQ(page->Label2(0), nullptr);
    EXPECT_EQ(page->Line1(0), nullptr);
    const QString file = pdf("second.pdf");
    const QList<printtest::PdfWord> words = printToPdf(page, file);
    for (const At& at : {At{"房屋小修任务单", 5310, 330}, At{"维修单位:", 750, 1320}, At{"Repair", 5430, 13170},
                         At{"Breakdown", 630, 14220}, At{"Application", 4710, 14220}, At{"Cuihu", 555, 14760}})
        expectPrinted(words, at);
    const QImage paper = pagetest::raster(file);
    EXPECT_TRUE(pagetest::inkAt(paper, 5000, 13530));
    // The frame and the thick rules are the screen's only.
    EXPECT_FALSE(pagetest::inkAt(paper, 5000, 2580));
    EXPECT_FALSE(pagetest::inkAt(paper, 5000, 11760));
}

// 宋体 has no bold face of its own; bold captions and values print bold all the same.
TEST_F(PrintableTaskOrder, BoldCaptionsPrintBoldOnBothLayouts) {
    frm维修服务任务单打印* order = PrintTaskOrderPage(sampleOrder());
    const QString first = pdf("bold.pdf");
    pagetest::expectPrintedBold(first, printToPdf(order, first),
                                {{"维修服务任务单", 12}, {"项目名称", 10.5}, {"报修凭证", 12}, {"00000123", 9}});
    auto* second = app::showDefault<frm维修任务单打印>();
    const QString other = pdf("bold-second.pdf");
    pagetest::expectPrintedBold(other, printToPdf(second, other), {{"房屋小修任务单", 12}, {"维修单位:", 10.5}});
}

// The company's English name is printed after its Chinese one near the
// paper's right edge: a long one moves back inside the printable area,
// whole and on its line, and so does every other text of both layouts.
TEST_F(PrintableTaskOrder, EveryPrintedTextLiesInsideThePrintableArea) {
    app::AppGlobals().CompanyTitleEnglish = QStringLiteral("Cuihu Property Management Co., Ltd.");
    const QRectF area = printtest::pdfPrintableArea();
    const auto expectInside = [&](const QList<printtest::PdfWord>& words) {
        ASSERT_FALSE(words.isEmpty());
        for (const printtest::PdfWord& w : words) {
            EXPECT_GE(w.x, area.left() - 0.05) << w.text.toStdString();
            EXPECT_LE(w.right, area.right() + 0.05) << w.text.toStdString() << " ends at " << w.right << " mm";
            EXPECT_GE(w.y, area.top() - 0.05) << w.text.toStdString();
            EXPECT_LE(w.bottom, area.bottom() + 0.05) << w.text.toStdString() << " ends at " << w.bottom << " mm";
        }
    };
    frm维修服务任务单打印* order = PrintTaskOrderPage(sampleOrder());
    const QList<printtest::PdfWord> words = printToPdf(order, pdf("inside.pdf"));
    expectInside(words);
    // The whole name stays on its own line, below the Chinese one.
    const printtest::PdfWord cuihu = printtest::wordNamed(words, QStringLiteral("Cuihu"));
    const printtest::PdfWord ltd = printtest::wordNamed(words, QStringLiteral("Ltd."));
    EXPECT_NEAR(cuihu.y, area.top() + 10800 / pagetest::kTwipsPerMm, 1.0);
    EXPECT_NEAR(ltd.y, cuihu.y, 0.1);
    EXPECT_GT(ltd.x, cuihu.x);
    expectInside(printToPdf(app::showDefault<frm维修任务单打印>(), pdf("inside-second.pdf")));
}

// ---- The view

const char* const kViewOrders = R"sql(
INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园管理处');
INSERT INTO PG派工单 (编号, 管理处, 报修人, 地址, 联系电话, 报修部位, 报修时间, 报修内容, 接待人, 人工费, 材料费,
    预约时间, 故障现象, 维修情况, 材料消耗, 维修开始时间, 维修结束时间, 维修人, 发票号码, 费用自理, 维修完成,
    是否签字, 签字人, 评价, 建议, 回访人, 回访时间, 回访方式, 回访结果, 发票确认, 确认人) VALUES
  ('A001', '01', '张伟', '翠湖花园3栋502', '13800000001', '公用部位', '2026-12-10 09:15:00', '楼道灯不亮', '王秀英',
    80.00, 35.50, '2026-12-11 14:30:00', '灯管老化', '更换灯管', '灯管1支', '2026-12-11 14:40:00',
    '2026-12-11 15:10:00', '赵强', 'FP001', 1, 1, 1, '张伟', '很满意', '多谢', '刘芳', '2026-12-12 10:00:00',
    '电话回访', '满意', 1, '李明华'),
  ('B002', '99', '李娜', NULL, NULL, '自用部位', '2026-12-12 08:00:00', NULL, NULL, 0, 0, NULL, NULL, NULL, NULL,
    NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('C003', NULL, '陈静', '金桂苑2栋', '138', '阳台', '2026-12-13 10:00:00', '门锁坏', '刘芳', 12.30, 0.05, NULL,
    NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 1, NULL, '不满意', NULL, NULL, NULL, '其他', '不满意', 0, NULL),
  ('D004', NULL, '周敏', '金桂苑3栋', '139', '公共部位', '2026-12-13 11:00:00', '井盖松动', '刘芳', 0, 0, NULL,
    NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1, 0, NULL, NULL, NULL, NULL, NULL, '上门回访', NULL, NULL, NULL);
)sql";

class TaskOrderView : public pagetest::PageTest {
protected:
    TaskOrderView() : PageTest(kViewOrders) {}
};

TEST_F(TaskOrderView, ShowsEachOrderWithItsTicksAndOnlyVoidedOnesStamped) {
    const QList<int> ticks{87, 88, 68, 69, 71, 72, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84};
    struct Case {
        QString order;
        bool voided;
        QList<std::pair<int, QString>> fields;  // Label2
        QList<int> shown;                       // ticks
        QString signer;                         // Label1(67)
    } cases[] = {
        {"A001",
         false,
         {{20, "A001"},
          {18, "翠湖花园管理处"},
          {0, "张伟"},
          {2, "2026-12-11 14:30"},
          {8, "2026-12-10 09:15"},
          {12, "2026-12-11 15:10"},
          {19, "2026-12-11 14:40"},
          {5, "灯管老化"},
          {14, "35.50"},
          {15, "80.00"},
          {16, "115.50"},
          {17, "FP001"},
          {21, "刘芳"},
          {10, "2026-12-12 10:00"},
          {11, "李明华"},
          {23, "多谢"},
          {24, ""},
          {25, ""}},
         {88, 69, 71, 74, 77, 81, 83},
         "张伟"},
        // An unknown office leaves no name of the order before; Null columns read "无" or stay empty.
        {"B002",
         true,
         {{18, ""},
          {1, "无"},
          {3, "无"},
          {4, "无"},
          {2, "无"},
          {12, "无"},
          {13, "无"},
          {14, "0.00"},
          {16, "0.00"},
          {21, ""},
          {10, ""},
          {22, ""},
          {25, ""}},
         {87, 68, 72, 79, 84},  // not visited (Null): 其他
         "未签字"},
        {"C003", false, {{25, "阳台"}, {24, "其他"}, {16, "12.35"}}, {68, 72, 76, 79, 82, 84}, "无"},
        {"D004", false, {{25, ""}, {24, ""}}, {88, 68, 71, 78, 84}, "未签字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.toStdString());
        ASSERT_TRUE(ShowTaskOrderView(c.order, c.voided));
        auto* view = app::defaultInstance<frm维修服务任务单查看>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(view->parentWidget())->isMaximized());
        for (const auto& [index, text] : c.fields)
            EXPECT_EQ(view->Label2(index)->text(), text) << "Label2(" << index << ")";
        QList<int> shown;
        for (int t : ticks)
            if (!view->Label1(t)->isHidden())
                shown << t;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(view->Label1(67)->text(), c.signer);
        EXPECT_EQ(view->Label3->isHidden(), !c.voided);
        EXPECT_EQ(view->Shape1->isHidden(), !c.voided);
        if (c.voided) {
            // The stamp is red on the page where it belongs.
            QApplication::processEvents();
            const QImage shot = view->page()->grab().toImage();
            const QRect stamp = view->Shape1->geometry();
            int red = 0;
            for (int y = stamp.top(); y <= stamp.bottom(); ++y)
                for (int x = stamp.left(); x <= stamp.right(); ++x)
                    red += shot.pixelColor(x, y) == QColor(Qt::red);
            EXPECT_GT(red, stamp.width() * 2);
            EXPECT_EQ(view->Label3->text(), "作 废");
        }
    }
}

TEST_F(TaskOrderView, EveryRuleEndsInsideTheFrameAndEveryTimeFitsItsBox) {
    // The lists show an order by the ID in their last column, its times with seconds.
    platform::FlexGrid list;
    list.setCols(3);
    list.setRows(2);
    list.setTextMatrix(
        1, 2, QString::number(testsupport::rowsOf("SELECT ID FROM PG派工单 WHERE 编号 = 'A001'").value(0).toInt()));
    list.setRow(1);
    ShowTaskOrderView(list);
    auto* view = app::defaultInstance<frm维修服务任务单查看>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Label2(20)->text(), "A001");
    QApplication::processEvents();
    // The frame's outer rules: left, right, top and bottom.
    const QRect frame(view->Line1(19)->geometry().topLeft(), view->Line1(20)->geometry().bottomRight());
    ASSERT_EQ(frame.top(), view->Line1(0)->geometry().top());
    ASSERT_EQ(frame.bottom(), view->Line1(16)->geometry().bottom());
    for (int i = 0; i <= 58; ++i) {
        if (const output::PageLine* line = view->Line1(i)) {
            EXPECT_TRUE(frame.contains(line->geometry())) << "Line1(" << i << ")";
        }
    }
    // The gaps to write in by hand end at the frame's right rule.
    for (int i : {39, 42, 43, 53, 58}) {
        const output::PageLabel* gap = view->Label1(i);
        EXPECT_LE(gap->x() + QFontMetrics(gap->font()).horizontalAdvance(gap->text()), frame.right())
            << "Label1(" << i << ")";
    }
    // 预约时间, 到达时间, 完成时间 and the workers each fit between their rules.
    for (int i : {2, 19, 12, 13}) {
        const output::PageLabel* box = view->Label2(i);
        EXPECT_TRUE(box->text().contains(i == 13 ? "赵强" : ":")) << box->text().toStdString();
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), box->contentsRect().width())
            << "Label2(" << i << ") " << box->text().toStdString();
    }
}

TEST_F(TaskOrderView, HasNoPrintAndRefusesAnUnknownOrder) {
    ASSERT_TRUE(ShowTaskOrderView("A001", false));
    auto* view = app::defaultInstance<frm维修服务任务单查看>();
    EXPECT_EQ(view->windowTitle(), "维修服务任务单");
    EXPECT_EQ(view->pageTwips(), QSize(11925, 11445));
    pagetest::pressToolbar(view, "打印");  // no printer dialog, no message
    EXPECT_TRUE(dialogs.printerDialogs().isEmpty());
    EXPECT_FALSE(ShowTaskOrderView("Z999", false));
    EXPECT_EQ(view->Label2(20)->text(), "A001");
}

}  // namespace
