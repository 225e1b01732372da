// Printing the order the frame shows: the fixed page filled by this window,
// read back from a PDF, and the department's stored format.
#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "app/window_registry.h"
#include "centre_fixture.h"
#include "output/print_control_window.h"
#include "output/task_order_page_window.h"
#include "support/scripted_dialogs.h"

namespace {

using centretest::CentreTest;
using centretest::click;
using centretest::order;
using centretest::rowsOf;
using output::frm维修服务任务单打印;

// The stored formats are all given to department 0202. Orders 00000071 and 00000072 of office 01
// therefore fall back to the fixed page, while 00000073 of office 02 prints with a stored format.
class CentrePrintTest : public CentreTest {
protected:
    CentrePrintTest()
        : CentreTest(centretest::demoFiles({"060_print_formats.sql"}) + "UPDATE 自定义打印格式 SET 使用部门 = '0202';" +
                     order("00000071", "01",
                           "报修内容 = '厨房漏水' || char(13, 10) || '柜门受潮', 预约时间 = '2026-03-20 14:30:00'") +
                     order("00000072", "01", "报修来源 = '内部报修', 维修项目 = '公共部位'") +
                     order("00000073", "02")) {}

    // The title is set after the base set-up and before the window opens; the PDF is later
    // searched for it.
    void SetUp() override {
        CentreTest::SetUp();
        app::AppGlobals().CompanyTitle = QStringLiteral("翠湖物业管理有限公司");
        openWindow();
    }
    // Returns the shared default window of the page, which the caller does not own. A null here
    // would mean that the fixed page was not opened.
    frm维修服务任务单打印* printed(const QString& number) {
        openOrder(number);
        click(w, "Command5");
        return app::defaultInstance<frm维修服务任务单打印>();
    }
};

TEST_F(CentrePrintTest, TheFixedPageCarriesThisWindowsFillAndPrintsIt) {
    frm维修服务任务单打印* page = printed("00000071");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Label2(20)->text(), "00000071");
    EXPECT_EQ(page->Label2(9)->text(), "王秀英 1003");
    // The stored 2026-03-20 14:30:00 is split over two labels, the day here and the time below.
    EXPECT_EQ(page->Label2(2)->text(), "2026-03-20");
    EXPECT_EQ(page->Label2(19)->text(), "14:30");
    // An owner's report: its own office on the receipt, and its location kind ticked.
    EXPECT_EQ(page->Label2(18)->text(), "翠湖花园");
    EXPECT_EQ(page->Label1(84)->text(), "翠湖花园");
    EXPECT_TRUE(page->Label1(85)->text().startsWith("地址："));
    // isHidden() asks about the label's own state, so the answer does not depend on whether the
    // page around it is on screen.
    EXPECT_FALSE(page->Label1(87)->isHidden());
    EXPECT_TRUE(page->Label1(88)->isHidden());
    // The CR LF of the report appears as a space in the frame.
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text1(4)")->toPlainText(), "厨房漏水 柜门受潮");
    // Showing the fixed page alone does not mark the order as printed.
    EXPECT_TRUE(rowsOf("SELECT 编号 FROM PG派工单 WHERE 打印任务单 = 1").isEmpty());

    QTemporaryDir dir;
    const QString file = dir.filePath("centre.pdf");
    testsupport::ScriptedDialogs dialogs;
    // Queued before the print action is triggered, since the action opens the dialog.
    dialogs.expectPrintToPdf(file);
    QAction* print = page->findChild<QAction*>("打印");
    ASSERT_NE(print, nullptr);
    print->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.done());
    QProcess text;
    // Needs the pdftotext program on the path. The final "-" sends the text to standard output,
    // and if the program cannot start, the wait returns false and the test fails.
    text.start("pdftotext", {"-layout", "-enc", "UTF-8", file, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected :
         {"00000071", "王秀英 1003", "翠湖花园", "厨房漏水", "柜门受潮", "√", "翠湖物业管理有限公司"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(expected))) << expected << "\n" << read.toStdString();

    // Another source: the department's name, no office lines; the public tick.
    page = printed("00000072");
    EXPECT_EQ(page->Label2(18)->text(), "翠湖花园管理处");
    EXPECT_EQ(page->Label1(84)->text(), "");
    EXPECT_FALSE(page->Label1(88)->isHidden());
    EXPECT_TRUE(page->Label1(87)->isHidden());
}

TEST_F(CentrePrintTest, TheStoredFormatOfTheDepartmentPrintsAndMarksTheOrder) {
    // 00000073 belongs to office 02, so it is not listed until area 002 is chosen.
    centretest::choose(w, "Combo9", "002 乙");
    openOrder("00000073");
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    dialogs.expectPrintToPdf(dir.filePath("order.pdf"));
    QList<output::PrintParameter> seen;
    // The click on Command5 returns only once the modal print control is closed. This call is
    // therefore scheduled beforehand and runs inside the dialog's event loop, where it copies the
    // parameters and presses the button.
    QTimer::singleShot(0, [&] {
        auto* control = dynamic_cast<output::frm打印控制*>(QApplication::activeModalWidget());
        ASSERT_NE(control, nullptr);
        seen = control->printData().PrintParameters;
        testsupport::click(control, "Command2");
    });
    // A stop for a dialog that stays open: after ten seconds it is closed, so the test fails
    // instead of hanging.
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    click(w, "Command5");
    // The value carries its own SQL quotes.
    EXPECT_EQ(seen, (QList<output::PrintParameter>{{"编号", "'00000073'"}}));
    EXPECT_EQ(rowsOf("SELECT 编号 FROM PG派工单 WHERE 打印任务单 = 1"), QStringList({"00000073"}));
}

}  // namespace
