// The work contact sheet page: what it prints where, the print log, and the
// "最后打印" mark in the list that handed the sheet over.
#include <QMdiSubWindow>

#include "app/window_registry.h"
#include "db/query.h"
#include "fixed_page_test_support.h"
#include "output/contact_sheet_page_window.h"
#include "platform/flex_grid.h"

namespace {

using namespace output;
using pagetest::At;
using pagetest::expectPrinted;

ContactSheetPrint sampleSheet(const QString& number = "LX20261201") {
    ContactSheetPrint s;
    s.部门 = "工程\r\n管理部";
    s.岗位 = "工程部经理";
    s.联系单编号 = number;
    s.任务单编号 = "00000456";
    s.报修人 = "张伟";
    s.联系电话 = "13800000001";
    s.报修时间 = "2026-12-01 09:30";
    s.地址 = "翠湖花园3栋502";
    s.报修部位 = "厨房";
    s.维修项目 = "水管";
    s.联系原因 = "需业主配合关闭总阀\n并预约上门时间";
    s.勘查人 = "赵强";
    s.经办人 = "刘芳";
    s.联系单日期 = "2026-12-02";
    s.处理结果 = "已协调完毕";
    s.处理人 = "李明华";
    s.处理日期 = "2026-12-14";
    return s;
}

QStringList logRows() {
    QStringList out;
    auto rows = db::select("SELECT 联系单号, 任务单编号, 打印日期, 工号, 姓名 FROM PG工作联系单打印记录 ORDER BY ID");
    EXPECT_TRUE(rows.ok());
    while (rows && rows->next())
        out << QStringList({rows->text(0), rows->text(1), rows->text(2), rows->text(3), rows->text(4)}).join('|');
    return out;
}

using ContactSheetPage = pagetest::PageTest;

TEST_F(ContactSheetPage, PrintPutsTheSheetAtItsTwipsAndLogsIt) {
    frm打印工作联系单* page = PrintContactSheet(sampleSheet());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "打印工作联系单");
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(page->parentWidget())->isMaximized());
    EXPECT_EQ(page->Label2(8)->text(), "厨房 水管");

    const QList<printtest::PdfWord> words = printToPdf(page, pdf("sheet.pdf"));
    const At expected[] = {
        {"维修服务分公司工作联系单", 4410, 450},
        {"部门:", 750, 1200},
        {"工程管理部", 1425, 1185},  // the department's line break is dropped
        {"工程部经理", 5505, 1185},
        {"LX20261201", 9495, 1185},
        {"00000456", 2010, 1785},
        {"张伟", 7485, 1785},
        {"13800000001", 1995, 2220},
        {"2026-12-01", 7470, 2220},
        {"翠湖花园3栋502", 1980, 2685},
        {"厨房", 7470, 2670},
        {"维修服务分公司在接到此联系单后，上门勘查。", 1650, 3225},
        {"需业主配合关闭总阀", 1875, 3570},
        {"联", 800, 4695},
        {"因", 800, 5910},
        {"赵强", 2235, 7725},
        {"刘芳", 5430, 7725},
        {"2026-12-02", 8895, 7710},
        {"已协调完毕", 1770, 8385},
        {"处理人:", 1545, 11385},
        {"李明华", 2295, 11325},
        {"2026-12-14", 8925, 11295},
    };
    // Texts that fit their boxes print at their places to a tenth of a millimetre.
    for (const At& at : expected)
        expectPrinted(words, at, 0.1);
    // The box's second line continues under its first.
    const printtest::PdfWord first = printtest::wordNamed(words, "需业主配合关闭总阀");
    const printtest::PdfWord second = printtest::wordNamed(words, "并预约上门时间");
    EXPECT_NEAR(second.x, first.x, 0.3);
    EXPECT_GT(second.y, first.y + 3);
    EXPECT_EQ(logRows(), QStringList({"LX20261201|00000456|2026-12-14 10:30|1002|李明华"}));
}

// Neither 宋体 nor 楷体 has a bold face of its own; bold prints bold all the same.
TEST_F(ContactSheetPage, BoldCaptionsAndValuesPrintBold) {
    frm打印工作联系单* page = PrintContactSheet(sampleSheet());
    const QString file = pdf("bold.pdf");
    pagetest::expectPrintedBold(
        file, printToPdf(page, file),
        {{"维修服务分公司工作联系单", 12}, {"部门:", 10.5}, {"工程部经理", 12, "楷体"}, {"处理人:", 9}});
}

TEST_F(ContactSheetPage, OnlyAPrintedSheetIsLoggedAndMarkedOnItsOwnRow) {
    // The handling list: sheet LX1 printed by two people, LX2 between them; LX2 is current.
    platform::FlexGrid list;
    list.setCols(17);
    list.setRows(4);
    const QStringList sheets{"", "LX1", "LX2", "LX1"};
    for (int r = 1; r < 4; ++r) {
        list.setTextMatrix(r, 1, sheets[r]);
        list.setTextMatrix(r, 13, QStringLiteral("旧%1").arg(r));
    }
    list.setRow(2);
    auto lastPrints = [&list] {
        return QStringList({list.textMatrix(1, 13), list.textMatrix(2, 13), list.textMatrix(3, 13)});
    };
    auto markList = [&list](const QString& sheet, const QString& mark) { MarkSheetPrinted(list, sheet, mark); };

    frm打印工作联系单* page = PrintContactSheet(sampleSheet("LX1"), markList);
    dialogs.expectPrintCancel();
    pagetest::pressToolbar(page, "打印");
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(lastPrints(), QStringList({"旧1", "旧2", "旧3"}));

    printToPdf(page, pdf("first.pdf"));
    EXPECT_EQ(lastPrints(), QStringList({"李明华 2026-12-14 10:30", "旧2", "旧3"}));

    // A row of the printed sheet that is current takes the mark.
    list.setRow(3);
    clock.advanceSeconds(60);
    printToPdf(page, pdf("second.pdf"));
    EXPECT_EQ(lastPrints(), QStringList({"李明华 2026-12-14 10:30", "旧2", "李明华 2026-12-14 10:31"}));

    // Handed over from the statistics window: logged, no list marked.
    PrintContactSheet(sampleSheet("LX2"));
    printToPdf(page, pdf("third.pdf"));
    EXPECT_EQ(lastPrints(), QStringList({"李明华 2026-12-14 10:30", "旧2", "李明华 2026-12-14 10:31"}));
    EXPECT_EQ(logRows(),
              QStringList({"LX1|00000456|2026-12-14 10:30|1002|李明华", "LX1|00000456|2026-12-14 10:31|1002|李明华",
                           "LX2|00000456|2026-12-14 10:31|1002|李明华"}));
    EXPECT_FALSE(MarkSheetPrinted(list, "LX9", "x"));
}

// A text wider than its box wraps inside it on paper, as the box shows it,
// its own line breaks kept: every character printed, none past the frame.
TEST_F(ContactSheetPage, LongTextsWrapInsideTheirBoxes) {
    ContactSheetPrint sheet = sampleSheet();
    sheet.联系原因 = pagetest::textOf("甲乙丙丁戊己庚辛壬癸", 40) + "\n" + pagetest::textOf("癸壬辛庚己戊丁丙乙甲", 35);
    sheet.处理结果 = pagetest::textOf("子丑寅卯辰巳午未申酉戌亥", 92);
    frm打印工作联系单* page = PrintContactSheet(sheet);
    const QString file = pdf("long.pdf");
    const QList<printtest::PdfWord> words = printToPdf(page, file);
    pagetest::expectPrintedInside(words, {sheet.联系原因, 1875, 3570, 1875 + 8610, 3570 + 3540});
    pagetest::expectPrintedInside(words, {sheet.处理结果, 1770, 8385, 1770 + 8715, 8385 + 2685});
    // Its first line where a short text prints; the second paragraph on a line of its own.
    const auto lineStarting = [&words](const QString& start) {
        for (const printtest::PdfWord& w : words)
            if (w.text.startsWith(start))
                return w;
        ADD_FAILURE() << "no line starts with " << start.toStdString();
        return printtest::PdfWord{};
    };
    const printtest::PdfWord first = lineStarting(sheet.处理结果.left(10));
    expectPrinted(words, {first.text, 1770, 8385});
    EXPECT_NEAR(lineStarting(sheet.联系原因.mid(41, 10)).x, lineStarting(sheet.联系原因.left(10)).x, 0.3);
    const QString read = printtest::runRaw("pdftotext", {"-enc", "UTF-8", file, "-"});
    EXPECT_EQ(pagetest::sortedCharacters(read).toStdString(), pagetest::printedCharacters(*page).toStdString());
    EXPECT_EQ(logRows().size(), 1);
}

// Past the smallest size a text would be cut short. Where the user can
// shorten it, nothing prints, nothing is logged, and the user is told which
// text; where the window cannot, it goes on shrinking and prints whole.
TEST_F(ContactSheetPage, ATextTooLongForItsBoxStopsThePrintOnlyWhereItCanBeShortened) {
    ContactSheetPrint sheet = sampleSheet();
    sheet.处理结果 = pagetest::textOf("子丑寅卯辰巳午未申酉戌亥", 6000);
    sheet.resultShortenable = true;
    frm打印工作联系单* page = PrintContactSheet(sheet);
    expectPrintRefused(page, pdf("refused.pdf"), "处理结果太长，纸上印不下，没有打印。请删减后再打印。");
    EXPECT_TRUE(logRows().isEmpty());

    sheet.resultShortenable = false;
    PrintContactSheet(sheet);
    const QList<printtest::PdfWord> words = printToPdf(page, pdf("small.pdf"));
    pagetest::expectPrintedInside(words, {sheet.处理结果, 1770, 8385, 1770 + 8715, 8385 + 2685});
    EXPECT_EQ(logRows().size(), 1);
}

// A value's room is its own ruled cell: a long address beside the repair
// item neither shortens the item nor stops the print; each prints whole
// inside its cell, the item as large as beside a short address.
TEST_F(ContactSheetPage, EachValueKeepsToItsOwnCellWhateverItsNeighbourHolds) {
    ContactSheetPrint sheet = sampleSheet();
    sheet.报修部位 = pagetest::textOf("厨卫阳台客厅卧室书房餐厅", 25);
    sheet.维修项目 = pagetest::textOf("管阀灯门窗锁墙砖漆线缆", 25);
    const pagetest::Box item{sheet.报修部位 + " " + sheet.维修项目, 7380, 2580, 11175, 3060};
    frm打印工作联系单* page = PrintContactSheet(sheet);
    const QList<printtest::PdfWord> beside = printToPdf(page, pdf("short-address.pdf"));
    pagetest::expectPrintedInside(beside, item);

    sheet.地址 = pagetest::textOf("东南西北梅兰竹菊松柏", 30);
    PrintContactSheet(sheet);
    const QList<printtest::PdfWord> words = printToPdf(page, pdf("long-address.pdf"));
    pagetest::expectPrintedInside(words, item);
    pagetest::expectPrintedInside(words, {sheet.地址, 1890, 2580, 6015, 3060});
    EXPECT_GE(pagetest::printedHeight(words, item), pagetest::printedHeight(beside, item) - 0.05);
    EXPECT_EQ(logRows().size(), 2);
}

TEST_F(ContactSheetPage, ANewFillEmptiesEveryFieldAndAnEmptySheetStillLogs) {
    frm打印工作联系单* page = PrintContactSheet(sampleSheet());
    PrintContactSheet(ContactSheetPrint{});
    for (const auto& [index, label] : page->label2s())
        EXPECT_EQ(label->text(), index == 8 ? " " : "") << index;
    EXPECT_EQ(page->Text1(0)->toPlainText(), "");
    EXPECT_EQ(page->Text1(1)->toPlainText(), "");
    printToPdf(page, pdf("empty.pdf"));
    EXPECT_EQ(logRows(), QStringList({"||2026-12-14 10:30|1002|李明华"}));
}

}  // namespace
