// 维修统计直方图 driven by control name: its opening, the refusals of the
// refresh, the count table per office and measure, the row chart, the
// preview and printing, and the export read back with openpyxl.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <functional>

#include "chart_texts.h"
#include "client/menu_commands.h"
#include "db/query.h"
#include "platform/app_paths.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "platform/month_drop_down.h"
#include "platform/tree_view.h"
#include "platform/twips.h"
#include "repair/date_range_picker.h"
#include "repair/statistics/bar_chart.h"
#include "repair/statistics/count_chart_window.h"
#include "support/scripted_dialogs.h"
#include "support/tree_dump.h"
#include "support/window_test.h"
#include "support/xlsx_reader.h"

namespace {

using repair::frm维修统计直方图;
using testsupport::click;
using testsupport::tickNode;
using testsupport::type;

// 1001 manages area 1 (offices 01 and 02) and area 2 (office 10). Categories
// in force are named like a status, with a leading digit and with a quote.
// Orders of office 01 (the range runs 2026-02-18 to 2026-03-18):
//   o1 first day, dispatched, closed, visited, 业户报修, 卫生间, category 1,
//      电话, 上午, workers 2001 and 2003, the texts the boxes look for;
//   o2 last day, not dispatched, 内部报修 with a WeChat id, category 2, 上门, 下午;
//   o3 dispatched and voided, 微信报修 without WeChat id, 厨房, category 3, no area;
//   o6 dispatched, its contact sheet voided, from the centre, a follow-up;
//   o7 dispatched, closed, not visited, from the centre, a follow-up, category 1;
//   o4 and o5 just outside the range. Office 02 has none; office 10 has o8.
const QString kFixture = QStringLiteral(
    "INSERT INTO 区域设置 (ID, 区域编号, 区域名称) VALUES (5, '1', '东区'), (6, '2', '西区');"
    "INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 终止日期) VALUES ('1', '1001', '张伟', NULL),"
    " ('2', '1001', '张伟', NULL);"
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('02', '碧水湾'), ('10', '锦绣苑');"
    "INSERT INTO 区域对应管理处 (ID, 区域码, 管理处码) VALUES (21, '1', '01'), (22, '1', '02'), (23, '2', '10');"
    "INSERT INTO PG报修部位设置 (部位编号, 部位名称) VALUES ('1', '卫生间'), ('2', '厨房');"
    "INSERT INTO PG报修类别设置 (类别编号, 类别名称, 终止日期) VALUES ('1', '已派工', NULL), ('2', '1类', NULL),"
    " ('3', '门''窗', NULL), ('4', '旧类', '2025-01-01 00:00:00');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('2001', '王强'), ('2002', '王刚'), ('2003', '李四');"
    "INSERT INTO PG派工单 (编号, 管理处, 区域DH, 报修时间, 派工日期, 撤消时间, 联系单处理结果, 是否销单, 是否回访,"
    " 上级派工, 原任务单编号, 报修来源, 微信号, 报修部位, 报修类别编号, 报修方式, 预约时段, 维修人, 报修人, 派工人,"
    " 接待人, 地址, 报修内容) VALUES"
    " ('o1', '01', '1', '2026-02-18 00:00:00', '2026-02-18 09:00:00', NULL, NULL, 1, 1, 0, NULL, '业户报修', NULL,"
    "  '1 卫生间', '1', '电话', '上午', '2001,2003', '李 张三', '赵六', 'O''Neil', '翠湖1栋;101', '厨房漏水'),"
    " ('o2', '01', '1', '2026-03-18 23:59:00', NULL, NULL, NULL, 0, 0, 0, NULL, '内部报修', 'wx1',"
    "  NULL, '2', '上门', '下午', NULL, '张五', NULL, NULL, NULL, NULL),"
    " ('o3', '01', NULL, '2026-03-10 08:00:00', '2026-03-10 09:00:00', '2026-03-11 09:00:00', NULL, 0, 0, 0, NULL,"
    "  '微信报修', NULL, '2 厨房', '3', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
    " ('o6', '01', '1', '2026-03-05 08:00:00', '2026-03-05 09:00:00', NULL, '作废', 0, 0, 1, 'o1',"
    "  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
    " ('o7', '01', '1', '2026-03-06 08:00:00', '2026-03-06 09:00:00', NULL, NULL, 1, 0, 1, 'o2',"
    "  NULL, NULL, NULL, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
    " ('o4', '01', '1', '2026-02-17 23:59:59', NULL, NULL, NULL, 0, 0, 0, NULL, '业户报修', 'wx2',"
    "  '1 卫生间', '1', '电话', '上午', '2001', '张三', '赵六', 'O''Neil', '翠湖1栋;101', '厨房漏水'),"
    " ('o5', '01', '1', '2026-03-19 00:00:00', NULL, NULL, NULL, 0, 0, 0, NULL, '业户报修', 'wx3',"
    "  '1 卫生间', '1', '电话', '上午', '2001', '张三', '赵六', 'O''Neil', '翠湖1栋;101', '厨房漏水'),"
    " ('o8', '10', '2', '2026-03-01 08:00:00', NULL, NULL, NULL, 0, 0, 0, NULL, '业户报修', NULL,"
    "  NULL, NULL, NULL, NULL, '2002', NULL, NULL, NULL, NULL, NULL);");

// Gives each test a window-test environment filled from kFixture. Tests that leave the clock alone
// run on 2026-03-18, so a newly opened window starts with the range 2026-02-18 to 2026-03-18, and
// the boundary orders o1, o2, o4 and o5 are placed around it. Moving that date changes nearly all
// expected counts.
class CountChartWindow : public testsupport::WindowTest {
protected:
    CountChartWindow() : WindowTest(kFixture) {}
    // Logs in as 1001 before the base set-up runs. The number has to match 区域管理人员 in the fixture,
    // which gives this user both areas.
    void SetUp() override {
        login({"1001", "张伟", "0102", "工程管理部", "010201", "工程部经理"});
        WindowTest::SetUp();
    }
    // Opens the window with both areas ticked.
    frm维修统计直方图* openTicked() {
        // Area keys are ID plus the row's ID in 区域设置: ID5 is 东区 with offices 01 and 02, ID6 is 西区
        // with office 10. Ticking an area ticks its offices too, so a refresh after this gives
        // three office rows and the total.
        frm维修统计直方图* w = open<frm维修统计直方图>();
        tickNode(w->TreeView1, "ID5");
        tickNode(w->TreeView1, "ID6");
        return w;
    }
};

TEST_F(CountChartWindow, OpensWithLastMonthDefaultFiltersAndTheHeadingAlone) {
    // One month before 29 March 2024 is 29 February. From 31 March the day has to be cut back to
    // the month's end, which in a leap year is 29 February again, so both days open with the same
    // start.
    for (const char* today : {"2024-03-29 08:00:00", "2024-03-31 08:00:00"}) {
        clock.set(QString::fromUtf8(today));
        frm维修统计直方图* w = open<frm维修统计直方图>();
        EXPECT_EQ(w->windowTitle(), "维修统计直方图");
        EXPECT_EQ(w->Text1[0]->text(), "2024-02-29") << today;
        EXPECT_EQ(w->Text1[1]->text(), QString::fromUtf8(today).left(10));
        // The numbers of the boxes do not follow the table's columns: 未派工 is the second count
        // column but the fourth ticked box. The state is read by object name and the caption
        // through the Check array, so the list also fails if the two stop meaning the same box.
        QStringList ticked;
        for (int n = 1; n <= 10; ++n)
            if (child<QCheckBox>(w, QStringLiteral("Check%1").arg(n).toUtf8().constData())->isChecked())
                ticked << w->Check[n]->text();
        EXPECT_EQ(ticked, QStringList({"已派工", "已销单", "中心派工", "未派工", "未销单"}));
        EXPECT_TRUE(child<QRadioButton>(w, "Option1")->isChecked());
        for (const char* combo : {"Combo1", "Combo2", "Combo4", "Combo5"})
            EXPECT_EQ(child<QComboBox>(w, combo)->currentText(), "全部") << combo;
        EXPECT_EQ(testsupport::comboTexts(w->Combo1),
                  QStringList({"全部", "业户报修", "内部报修", "微信报修", "验房报修"}));
        EXPECT_EQ(testsupport::comboTexts(w->Combo2), QStringList({"全部", "1 卫生间", "2 厨房"}));
        // 旧类 is left out even though its end date, 2025-01-01, is still ahead of the 2024 days set
        // here. The list therefore does not keep a category until its end date by the test's
        // clock.
        EXPECT_EQ(testsupport::comboTexts(w->Combo3), QStringList({"全部", "1 已派工", "2 1类", "3 门'窗"}));
        EXPECT_EQ(testsupport::comboTexts(w->Combo4), QStringList({"全部", "电话", "上门", "纸质", "微信", "APP"}));
        EXPECT_EQ(testsupport::comboTexts(w->Combo5),
                  QStringList({"全部", "上午", "中午", "下午", "半天", "全天", "每天"}));
        EXPECT_FALSE(w->Combo3->isVisible());
        EXPECT_FALSE(w->Picture7->isVisible());
        EXPECT_FALSE(w->Picture8->isVisible());
        EXPECT_FALSE(w->Label4->isVisible());

        platform::FlexGrid* table = grid(w, "MSFlexGrid1");
        EXPECT_EQ(table->rows(), 1);
        QStringList headings;
        for (int c = 0; c < table->cols(); ++c)
            headings << table->textMatrix(0, c);
        // Category 1 has the same name as the first status, so 已派工 heads both column 2 and column
        // 14. Columns have to be addressed by number; a search by heading would find the wrong
        // one.
        EXPECT_EQ(headings.join("|"),
                  "序|管理处|已派工|未派工|已销单|未销单|已作废|未作废|已回访|未回访|跟随单|中心派工|报修来源|报修部位"
                  "|已派工|1类|门'窗|报修方式|预约时段|维修人|报修人|派工人|接待人|报修地址|报修内容");
        EXPECT_EQ(table->colWidth(1), 2400);
        // Designed widths, widened where a heading would be cut.
        EXPECT_GE(table->colWidth(14), 600);
        // The font measures in pixels while colWidth is in twips, so the text width is converted
        // before the two are compared.
        const QFontMetrics metrics(table->font());
        for (int c = 0; c < table->cols(); ++c)
            EXPECT_GE(table->colWidth(c),
                      platform::Twips::fromPixelsXF(metrics.horizontalAdvance(table->textMatrix(0, c))))
                << c;
        EXPECT_EQ(w->ChartColourTable.size(), 200);
        // The window is closed within the pass so that the next date is read by a newly opened
        // one.
        app::CloseWindow(w);
        testsupport::settle();
    }
}

TEST_F(CountChartWindow, RefreshRefusesNoOfficeAndAnUnknownWorker) {
    frm维修统计直方图* w = open<frm维修统计直方图>();
    // The area stays ticked after its offices are unticked: still no office.
    tickNode(w->TreeView1, "ID5");
    // Office keys are S plus the row's ID in 区域对应管理处, so S21 is office 01 and S22 office 02.
    tickNode(w->TreeView1, "S21", false);
    tickNode(w->TreeView1, "S22", false);
    // The box is announced before the click because it comes up while the click is being handled.
    // One row left afterwards is the heading, so a refused refresh adds no counts.
    messages.expect("请勾选统计管理区域！");
    click(w, "Command4");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);

    tickNode(w->TreeView1, "S21");
    click(w, "Label3");
    EXPECT_TRUE(w->Picture7->isVisible());
    // No name in 员工档案 contains this text, so the refresh stops although an office is ticked. It
    // also closes the panel of text boxes that Label3 opened.
    type(w, "Text1(2)", "无此人");
    messages.expect("没有满足维修人条件的数据!");
    click(w, "Command4");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(w->Picture7->isVisible());
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
}

TEST_F(CountChartWindow, CalendarButtonsToggleAndMoveTheCalendar) {
    frm维修统计直方图* w = open<frm维修统计直方图>();
    // The two date boxes share one calendar. Pressing the other box's button while it is open
    // moves it there, and pressing the same button again closes it, so the third press of
    // Command3(1) below opens it once more.
    click(w, "Command3(0)");
    EXPECT_TRUE(w->MonthView1->isVisible());
    click(w, "Command3(1)");
    EXPECT_TRUE(w->MonthView1->isVisible());
    // Moved under the end box.
    EXPECT_EQ(w->MonthView1->pos(), w->Text1[1]->mapTo(w, QPoint(0, w->Text1[1]->height())));
    click(w, "Command3(1)");
    EXPECT_FALSE(w->MonthView1->isVisible());
    click(w, "Command3(1)");
    // The end picked, 2026-01-01, lies before the start, 2026-02-18. The box warns, but the picked
    // date stays in the field and the calendar stays open for another choice.
    messages.expect(repair::kStartAfterEnd);
    testsupport::clickDay(w, "MonthView1", QDate(2026, 1, 1));
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(w->Text1[1]->text(), "2026-01-01");
    EXPECT_TRUE(w->MonthView1->isVisible());
}

// Columns: 序|管理处|10 statuses|来源|部位|已派工 1类 门'窗|方式|时段|6 texts.
struct CountCase {
    const char* name;
    // Runs after both areas are ticked and before the refresh is pressed, so a case may untick an
    // area as well as fill boxes.
    std::function<void(frm维修统计直方图*)> set;
    QStringList headings;  // columns 12, 13, 17 and 18
    QStringList rows;
};

const QString kNone = QStringLiteral("||||||");  // the six text columns left empty

// Each measure is counted on its own over the orders in range. By default office 01 has 已派工 2 (o1
// and o7), since the voided o3 and o6 drop out of the status counts. They stay in the others: 来源
// is 5 (o1, o2, o3, o6, o7), and category 3 is 1 from o3. 全部 for the source also takes orders
// without one, while 全部 for the location takes only o1 and o3, which have one.
TEST_F(CountChartWindow, CountsEachOfficePerMeasureWithAClosingTotal) {
    const QList<CountCase> cases = {
        {"defaults: clear status boxes stay empty, 0 in the total",
         [](frm维修统计直方图*) {},
         {"来源:全部", "部位:全部", "方式:全部", "时段:全部"},
         {"1|翠湖花园|2|1|2|1||||||1|5|2|2|1|1|5|5" + kNone, "2|碧水湾|||||||||||||||||" + kNone,
          "3|锦绣苑||1|||||||||1|||||1|1||||||", "|合    计|2|2|2|1|0|0|0|0|0|1|6|2|2|1|1|6|6|0|0|0|0|0|0"}},
        {"every status box, by area 1: an order without areas counts nowhere",
         [](frm维修统计直方图* w) {
             // With all ten boxes ticked, 已作废 is 1 for o6, and 未作废 is 3 for o1, o2 and o7. 未回访 is
             // 1 for o7, closed but not visited; o2 is not closed and is left out. o3 has no area
             // number, so 门'窗 stays empty in the office row and is 0 in the total.
             for (int n = 1; n <= 10; ++n)
                 testsupport::setTicked(w->Check[n]);
             tickNode(w->TreeView1, "ID6", false);
             testsupport::setTicked(w->Option2);
         },
         {"来源:全部", "部位:全部", "方式:全部", "时段:全部"},
         {"1|翠湖花园|2|1|2|1|1|3|1|1|1|1|4|1|2|1||4|4" + kNone, "2|碧水湾|||||||||||||||||" + kNone,
          "|合    计|2|1|2|1|1|3|1|1|1|1|4|1|2|1|0|4|4|0|0|0|0|0|0"}},
        {"choices and texts as typed: WeChat by its id, a leading blank, quote and semicolon",
         [](frm维修统计直方图* w) {
             // The source count of 1 is o2, which has a 微信号 although its source text is 内部报修; o3
             // says 微信报修 but has no id and is not counted.
             testsupport::choose(w, "Combo1", "微信报修");
             testsupport::choose(w, "Combo2", "1 卫生间");
             testsupport::choose(w, "Combo4", "上门");
             testsupport::choose(w, "Combo5", "下午");
             // The worker's text is looked up among staff names: 王 finds 2001 on o1 and 2002 on
             // o8, so two offices count one each. The blank before 张 is part of the search, so 李
             // 张三 matches and 张五 does not.
             const char* texts[6] = {"王", " 张", "赵", "O'Neil", "1栋;101", "漏水"};
             for (int i = 0; i < 6; ++i)
                 testsupport::retypeText(w->Text1[i + 2], QString::fromUtf8(texts[i]));
         },
         {"来源:微信报修", "部位:卫生间", "方式:上门", "时段:下午"},
         {"1|翠湖花园|2|1|2|1||||||1|1|1|2|1|1|1|1|1|1|1|1|1|1", "2|碧水湾|||||||||||||||||||||||",
          "3|锦绣苑||1||||||||||||||||1|||||", "|合    计|2|2|2|1|0|0|0|0|0|1|1|1|2|1|1|1|1|2|1|1|1|1|1"}},
        {"a source by its text; a box of blanks is no condition",
         [](frm维修统计直方图* w) {
             // This source is matched on its text instead: o1 and o8 have it, giving one for
             // office 01 and one for office 10.
             testsupport::choose(w, "Combo1", "业户报修");
             testsupport::retypeText(w->Text1[3], "  ");
         },
         {"来源:业户报修", "部位:全部", "方式:全部", "时段:全部"},
         {"1|翠湖花园|2|1|2|1||||||1|1|2|2|1|1|5|5" + kNone, "2|碧水湾|||||||||||||||||" + kNone,
          "3|锦绣苑||1|||||||||1|||||1|1||||||", "|合    计|2|2|2|1|0|0|0|0|0|1|2|2|2|1|1|6|6|0|0|0|0|0|0"}},
        {"a date box without a date counts nothing",
         [](frm维修统计直方图* w) { testsupport::retypeText(w->Text1[0], "2026-02-30"); },
         {"来源:全部", "部位:全部", "方式:全部", "时段:全部"},
         {"1|翠湖花园|||||||||||||||||" + kNone, "2|碧水湾|||||||||||||||||" + kNone,
          "3|锦绣苑|||||||||||||||||" + kNone, "|合    计|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        frm维修统计直方图* w = openTicked();
        c.set(w);
        click(w, "Command4");
        platform::FlexGrid* table = w->MSFlexGrid1;
        EXPECT_EQ(QStringList({table->textMatrix(0, 12), table->textMatrix(0, 13), table->textMatrix(0, 17),
                               table->textMatrix(0, 18)}),
                  c.headings);
        // A count of nothing is an empty cell in an office row but a 0 in the total row, so the
        // two kinds of row are written differently in the expected strings.
        EXPECT_EQ(testsupport::gridRows(table), c.rows);
        // The total row is current, every count column has one colour from the table.
        EXPECT_EQ(table->row(), table->rows() - 1);
        for (int col = 1; col < table->cols(); ++col) {
            // No particular colour is expected, as the colours come from a generated table. The
            // test asks that the first office row's colour is among the leading
            // kChartColourChoices entries and that the total row repeats it. The serial column has
            // none, which shows as an invalid colour.
            const QColor colour = table->cellBackColor(1, col);
            EXPECT_TRUE(w->ChartColourTable.mid(0, repair::kChartColourChoices).contains(colour)) << col;
            EXPECT_EQ(table->cellBackColor(table->rows() - 1, col), colour) << col;
        }
        EXPECT_FALSE(table->cellBackColor(1, 0).isValid());
        app::CloseWindow(w);
        testsupport::settle();
    }
    EXPECT_TRUE(messages.done());
}

TEST_F(CountChartWindow, WithoutCategoriesTheTableKeeps22Columns) {
    // Deleted before the window opens, because the columns are already laid out at opening. The
    // orders keep their category numbers, but the three category columns go: 25 - 3 = 22, and the
    // manner moves from column 17 to 14.
    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM PG报修类别设置")).ok());
    frm维修统计直方图* w = openTicked();
    EXPECT_EQ(w->MSFlexGrid1->cols(), 22);
    click(w, "Command4");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(0, 14), "方式:全部");
    EXPECT_EQ(testsupport::gridRows(w->MSFlexGrid1).first(), "1|翠湖花园|2|1|2|1||||||1|5|2|5|5" + kNone);
}

// The pages and the text of a PDF file, by the tools of the system.
std::pair<QString, QString> PdfPagesAndText(const QString& file) {
    // Needs pdfinfo and pdftotext on the machine. If one cannot start, its output is empty, so the
    // page count comes back as an empty string and the caller's comparison with 1 fails.
    QProcess info;
    info.start("pdfinfo", {file});
    info.waitForFinished();
    const QRegularExpressionMatch pages =
        QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
    QProcess text;
    // The dash as output name sends the text to standard output, and UTF-8 is asked for so that
    // fromUtf8 can read the Chinese headings.
    text.start("pdftotext", {"-enc", "UTF-8", file, "-"});
    text.waitForFinished();
    return {pages.captured(1), QString::fromUtf8(text.readAllStandardOutput())};
}

// Walks through one window in a fixed order, and the later checks depend on the earlier steps: the
// message count includes the box of the empty row, and the folder listing expects the first PDF.
TEST_F(CountChartWindow, ARowClickChartsTheRowAndThePreviewPrintsIt) {
    frm维修统计直方图* w = openTicked();
    w->parentWidget()->resize(1100, 800);
    click(w, "Command4");
    platform::FlexGrid* table = w->MSFlexGrid1;
    QTemporaryDir dir;
    testsupport::ScriptedDialogs dialogs;

    // Right after the refresh the preview shows the total row.
    click(w, "Command2");
    EXPECT_TRUE(w->Picture8->isVisible());
    EXPECT_EQ(w->Label1[12]->text(), "【合    计】维修统计直方图");
    // A second press while it is shown changes nothing.
    table->setRow(1);
    click(w, "Command2");
    EXPECT_EQ(w->Label1[12]->text(), "【合    计】维修统计直方图");
    dialogs.expectPrintToPdf(dir.filePath("total.pdf"));
    click(w, "Command6");
    // The heading holds several blanks between 合 and 计. The pattern accepts any run of them, since
    // text extracted from a PDF need not keep their number.
    const auto [totalPages, totalText] = PdfPagesAndText(dir.filePath("total.pdf"));
    EXPECT_EQ(totalPages, "1");
    EXPECT_TRUE(totalText.contains(QRegularExpression("【合\\s+计】维修统计直方图"))) << totalText.toStdString();
    // A row click hides the preview and charts the row.
    table->setCol(2);
    testsupport::clickCell(table, 1, 2);
    EXPECT_FALSE(w->Picture8->isVisible());
    EXPECT_EQ(w->Label4->text(), "翠湖花园");
    const int bars = int(w->Picture6->picture().boxes.size());

    // Back to the first count columns, as a user scrolls to the cells.
    table->setCol(2);
    // Row 2 is 碧水湾, whose counts are all empty, so there is nothing to draw. The box is shown, and
    // the label and the bars remain those of row 1.
    messages.expect(repair::kNoChartData);
    testsupport::clickCell(table, 2, 3);
    EXPECT_TRUE(messages.done());
    // The chart panel keeps what it shows.
    EXPECT_EQ(w->Label4->text(), "翠湖花园");
    EXPECT_EQ(w->Picture6->picture().boxes.size(), bars);

    testsupport::clickCell(table, 1, 3);
    EXPECT_TRUE(w->Label4->isVisible());
    EXPECT_EQ(w->Label4->text(), "翠湖花园");
    // The largest count of the row is 5, from 来源, 方式 and 时段. The 23 boxes are the 25 columns less
    // the serial number and the office; empty cells get a box as well.
    EXPECT_EQ(w->ChartMaximum, 5);
    EXPECT_EQ(w->Picture6->picture().boxes.size(), 23);
    // A click on any cell selects the whole row: the current column goes to 0 and the selection
    // reaches the last one.
    EXPECT_EQ(table->row(), 1);
    EXPECT_EQ(table->col(), 0);
    EXPECT_EQ(table->colSel(), table->cols() - 1);

    click(w, "Command2");
    EXPECT_EQ(w->Label1[12]->text(), "【翠湖花园】维修统计直方图");
    // Cancel prints nothing and says nothing.
    dialogs.expectPrintCancel();
    click(w, "Command6");
    // The one box shown so far is that of the empty row, so cancelling the print added none.
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"total.pdf"}));

    dialogs.expectPrintToPdf(dir.filePath("office.pdf"));
    click(w, "Command6");
    EXPECT_TRUE(dialogs.done());
    const auto [pages, text] = PdfPagesAndText(dir.filePath("office.pdf"));
    EXPECT_EQ(pages, "1");
    EXPECT_TRUE(text.contains("【翠湖花园】维修统计直方图")) << text.toStdString();

    click(w, "Command5");
    EXPECT_FALSE(w->Picture8->isVisible());
}

TEST_F(CountChartWindow, AChartedRowKeepsItsOfficeInSightAndEveryChartTextWhole) {
    frm维修统计直方图* w = openTicked();
    w->parentWidget()->resize(1100, 800);
    click(w, "Command4");
    platform::FlexGrid* table = w->MSFlexGrid1;
    // Without something to scroll, the office column would be in sight whatever the click did and
    // the checks below would prove nothing.
    ASSERT_GT(table->horizontalScrollBar()->maximum(), 0) << "a table wider than its panel";
    const QRect rows = table->viewport()->geometry();
    // The office and the total row, each clicked on a count cell.
    for (const int row : {1, table->rows() - 1}) {
        SCOPED_TRACE(row);
        // Charting selects the row through its last column. That must not scroll column 1 away, or
        // the reader could not tell which office is charted.
        testsupport::clickCell(table, row, 3);
        ASSERT_TRUE(w->Label4->isVisible());
        const QRect office = table->cellRect(row, 1);
        EXPECT_GE(office.left(), rows.left());
        EXPECT_LE(office.right(), rows.right());
        repair::ChartCanvas* canvas = w->Picture6;
        // The texts are measured with the canvas's own font and its size in twips, the unit the
        // picture is drawn in, so the check holds for whatever font the machine provides.
        EXPECT_EQ(
            charttest::Misplaced(canvas->picture(), canvas->fontMetrics(), canvas->twipWidth(), canvas->twipHeight()),
            QStringList());
    }
    // The preview of the row: its chart whole, the table where it was.
    click(w, "Command2");
    // Picture9 is the preview's own canvas, with its own size and font metrics, so a whole chart
    // in Picture6 says nothing about this one.
    repair::ChartCanvas* page = w->Picture9;
    EXPECT_EQ(charttest::Misplaced(page->picture(), page->fontMetrics(), page->twipWidth(), page->twipHeight()),
              QStringList());
    EXPECT_GE(table->cellRect(1, 1).left(), rows.left());
}

TEST_F(CountChartWindow, TheMenuOpensTheWindowOnce) {
    // The commands have to be installed on the main window before the menu entry can open
    // anything. The second click must then leave the count at one window.
    client::InstallMenuCommands(*main);
    EXPECT_EQ(windowsAfterTwoMenuClicks(QStringLiteral("维修统计直方图"), QStringLiteral("frm维修统计直方图")), 1);
}

// Adds two temporary folders and scripted file dialogs to the window tests. The folders are kept
// apart so that a test can tell the folder the dialog proposes from the one the file is really
// written to.
class CountExport : public CountChartWindow {
protected:
    void SetUp() override {
        CountChartWindow::SetUp();
        platform::AppPaths::setWorkFolder(work.path());
        platform::FileDialog::setExportFolder(exports.path());
    }
    // The two folder settings belong to the process, not to the fixture, so they are reset here.
    // Otherwise the next test would inherit paths to directories that are deleted along with this
    // object.
    void TearDown() override {
        platform::AppPaths::setWorkFolder(QString());
        platform::FileDialog::setExportFolder(QString());
        CountChartWindow::TearDown();
    }
    // Exports through the save dialog choosing `name` in the work folder;
    // `done` is the box expected.
    void exportAs(frm维修统计直方图* w, const QString& name, const QString& done) {
        // An empty name scripts a cancelled dialog. The dialog and the box both open inside the
        // click, so they are set up before it.
        dialogs.expectSave(name.isEmpty() ? QString() : QDir(work.path()).filePath(name));
        // The buttons must be hidden while the closing box is up and back once it is gone; this is
        // checked for success, cancel and failure alike, as all three come through here.
        messages.whileShown([w](const platform::MsgRecord&) {
            EXPECT_FALSE(w->Command1->isVisible());
            EXPECT_FALSE(w->Command2->isVisible());
            EXPECT_FALSE(w->Command7->isVisible());
        });
        // Only the start is compared, because the description after an error number depends on the
        // system.
        messages.expectPrefix(done);
        click(w, "Command7");
        EXPECT_TRUE(messages.done());
        EXPECT_TRUE(w->Command1->isVisible());
        EXPECT_TRUE(w->Command7->isVisible());
        EXPECT_FALSE(w->ProgressBar1->isVisible());
    }
    QJsonObject saved(const QString& name) {
        const QJsonObject book = testsupport::readXlsx(QDir(work.path()).filePath(name));
        EXPECT_FALSE(book.contains("error")) << book["error"].toString().toStdString();
        return book;
    }
    // Lists folders as well as files, so a visible left-over of either kind would show up.
    QStringList workFiles() const { return QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }

    QTemporaryDir work;
    QTemporaryDir exports;  // the folder the last export went to
    testsupport::ScriptedDialogs dialogs;
};

const QString kExported = QStringLiteral("维修统计数据表导出成功！");

// One office (area 2): the office, the filled total, then the conditions of
// the refresh, not the boxes edited since.
TEST_F(CountExport, WritesTheTableAndTheConditionsOfTheRefresh) {
    frm维修统计直方图* w = open<frm维修统计直方图>();
    tickNode(w->TreeView1, "ID6");
    // The leading blank is kept, which is why A17 below has two blanks after the colon: one from
    // the label and one typed. o8 has no content text, so its count stays empty and Y6 is 0.
    testsupport::retypeText(w->Text1[7], " 漏水");
    click(w, "Command4");
    // These edits come after the refresh and must not reach the sheet: A3 still starts at
    // 2026-02-18, A9 still lists both locations and A13 has no name.
    testsupport::retypeText(w->Text1[0], "2026-01-01");
    testsupport::retypeText(w->Text1[3], "改过");
    testsupport::choose(w, "Combo2", w->Combo2->itemText(2));
    exportAs(w, "维修统计数据_20260318.xls", kExported);
    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    // The proposed path joins the last export folder and a name ending in the clock's date,
    // without an extension. The file still lands in the work folder, because that is the path the
    // scripted answer chose.
    EXPECT_EQ(dialogs.fileDialogs()[0].dir, QDir(exports.path()).filePath("维修统计数据_20260318"));
    // The .xls ending chosen in the dialog is replaced by .xlsx.
    EXPECT_EQ(workFiles(), QStringList{"维修统计数据_20260318.xlsx"});

    const QJsonObject book = saved("维修统计数据_20260318.xlsx");
    const QJsonObject cells = book["cells"].toObject();
    QStringList merges = book["merges"]["Sheet1"].toVariant().toStringList();
    // Sorted as text so that the order in the file does not matter. A digit sorts before a colon,
    // which puts A10:Y10 ahead of A1:Y1.
    merges.sort();
    EXPECT_EQ(merges, QStringList({"A10:Y10", "A11:Y11", "A1:Y1", "A3:G3", "A8:Y8", "A9:Y9"}));
    const QJsonValue none = QJsonValue::Null;
    const QString lilac = QStringLiteral("FFC0C0FF");
    // Headings are in row 4, the one office in row 5 and the total in row 6. Row 7 is left blank,
    // and ten condition lines follow in rows 8 to 17: four choices and six texts. The total gets
    // the serial number 2, which the grid on screen leaves empty.
    const struct {
        const char* ref;
        QJsonValue value;
        QJsonValue fill;
        bool border;
    } expected[] = {
        {"A1", "维修统计数据表", none, false},
        {"A3", " 报修日期范围 : 2026-02-18 至 2026-03-18", none, false},
        {"A4", "序", lilac, true},
        {"N4", "部位:全部", lilac, true},
        {"Y4", "报修内容", lilac, true},
        {"A5", 1, none, true},
        {"B5", "锦绣苑", none, true},
        {"C5", none, none, true},  // a clear count stays empty
        {"D5", 1, none, true},
        {"A6", 2, lilac, true},
        {"B6", "合    计", lilac, true},
        {"C6", 0, lilac, true},
        {"D6", 1, lilac, true},
        {"Y6", 0, lilac, true},
        {"A8", " 报修来源: 业户报修、内部报修、微信报修", none, false},
        {"A9", " 报修部位: 卫生间、厨房", none, false},
        {"A10", " 报修方式: 电话、上门、纸质、微信、APP", none, false},
        {"A11", " 预约时段: 上午、中午、下午、半天、全天、每天", none, false},
        {"A12", " 维修人: ", none, false},
        {"A13", " 报修人: ", none, false},
        {"A17", " 报修内容:  漏水", none, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ref);
        const QJsonObject cell = cells[QStringLiteral("Sheet1!") + QLatin1String(e.ref)].toObject();
        // An empty cell such as C5 is still in the file with its border, while a missing one gives
        // an empty object. Checking this first keeps the two apart.
        ASSERT_FALSE(cell.isEmpty());
        EXPECT_EQ(cell["v"], e.value);
        EXPECT_EQ(cell["fill"], e.fill);
        EXPECT_EQ(cell["border"].toBool(), e.border);
        EXPECT_EQ(cell["font"].toString(), QStringLiteral("微软雅黑"));
    }
    EXPECT_TRUE(cells["Sheet1!A1"]["bold"].toBool());
    for (const char* ref : {"A3", "A5", "Y6", "A8", "A17"})
        EXPECT_EQ(cells[QStringLiteral("Sheet1!") + QLatin1String(ref)]["size"].toDouble(), 9) << ref;
    EXPECT_EQ(cells["Sheet1!A4"]["h"], "center");
    EXPECT_EQ(cells["Sheet1!A5"]["h"], "center");
    EXPECT_EQ(cells["Sheet1!A3"]["h"], "left");
    // Row 7 is the gap before the conditions and row 17 the last of them, so neither A7 nor A18
    // may exist.
    EXPECT_FALSE(cells.contains("Sheet1!A7"));
    EXPECT_FALSE(cells.contains("Sheet1!A18"));
    // The table's widths in twips ÷ 110 (2400 give 21.818…), plus the padding the file stores.
    for (const auto& [letters, column] : {std::pair{"B", 1}, std::pair{"O", 14}})
        EXPECT_NEAR(book["widths"][QStringLiteral("Sheet1!") + QLatin1String(letters)].toDouble(),
                    w->MSFlexGrid1->colWidth(column) / 110.0 + 5.0 / 7, 0.01)
            << letters;
}

// No categories and no locations: the manner to content counts in columns
// 15 to 22, the location line the label alone.
TEST_F(CountExport, WithoutCategoriesOrLocationsTheSheetNarrows) {
    // The settings go before the window opens. With three offices the total is in row 8 and the
    // conditions start in row 10, so the location line is A11 here, not A9 as with one office.
    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM PG报修类别设置")).ok());
    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM PG报修部位设置")).ok());
    frm维修统计直方图* w = openTicked();
    click(w, "Command4");
    exportAs(w, "数据", kExported);
    const QJsonObject cells = saved("数据.xlsx")["cells"].toObject();
    EXPECT_EQ(cells["Sheet1!O4"]["v"], "方式:全部");
    EXPECT_EQ(cells["Sheet1!V4"]["v"], "报修内容");
    EXPECT_FALSE(cells.contains("Sheet1!W4"));
    EXPECT_EQ(cells["Sheet1!O5"]["v"], 5);  // 翠湖花园's manner count
    EXPECT_EQ(cells["Sheet1!A11"]["v"], " 报修部位: ");
}

// Nothing before a refresh; only Cancel says cancelled; a failed write shows
// its error and leaves no file.
TEST_F(CountExport, NothingBeforeARefreshCancelAndAFailedWrite) {
    frm维修统计直方图* w = openTicked();
    click(w, "Command7");  // an unexpected dialog or box would fail here
    EXPECT_TRUE(dialogs.fileDialogs().isEmpty());

    click(w, "Command4");
    exportAs(w, QString(), QStringLiteral("您取消了导出操作！"));
    EXPECT_TRUE(workFiles().isEmpty());

    // A folder that already has the target's name makes the write fail. The chosen 数据.xls becomes
    // 数据.xlsx and meets it; afterwards the folder must still be there, with nothing beside it.
    ASSERT_TRUE(QDir(work.path()).mkdir("数据.xlsx"));
    exportAs(w, "数据.xls", QStringLiteral("错误号: -1错误描述: "));
    EXPECT_EQ(workFiles(), QStringList{"数据.xlsx"});
    EXPECT_TRUE(QFileInfo(QDir(work.path()).filePath("数据.xlsx")).isDir());
    EXPECT_TRUE(w->MSFlexGrid1->isVisible());
}

}  // namespace
