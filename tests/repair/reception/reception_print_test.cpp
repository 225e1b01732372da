// Printing from the entry panel: the stored format of the office's
// department, else the fixed task-order page filled from the panel, and the
// blank form.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/window_registry.h"
#include "output/print_control_window.h"
#include "output/task_order_page_window.h"
#include "reception_fixture.h"
#include "repair/order_print.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_messages.h"

namespace {

using output::frm维修服务任务单打印;
using receptiontest::ReceptionTest;
using testsupport::rowsOf;

// Order 1 of office 01 (department 0201, no stored format), order 2 of office
// 02 (department 0202, the demo's stored format); office 05 names no department.
const char* kOrders = R"sql(
UPDATE 自定义打印格式 SET 使用部门 = '0202';
INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES ('05', '无部门', NULL);
INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修来源, 报修方式, 报修人, 地址, 联系电话, 报修时间, 报修内容, 报修部位,
                      接待人, 预约时间) VALUES
  ('00000001', 1, '01', '业户报修', '电话', '张伟', '翠湖花园3栋502', '13800000001', '2026-03-18 09:00:00',
   '厨房水管漏水', '厨房', '王秀英', '2026-03-20 14:30:00'),
  ('00000002', 2, '02', '内部报修', '上门', '陈静', '金桂苑2栋', NULL, '2026-03-18 08:00:00',
   '插座无电', '客厅', '刘芳', NULL);
)sql";

// Each test starts with the reception window already open on the demo data plus the two orders
// above. The tests drive the panel's buttons and then read the page or the database.
class ReceptionPrint : public ReceptionTest {
protected:
    // The scripts run in the order they are joined: the print formats come before kOrders, whose
    // UPDATE needs their rows to assign them to department 0202.
    ReceptionPrint()
        : ReceptionTest(receptiontest::demoFiles({"060_print_formats.sql"}) + QString::fromUtf8(kOrders)) {}

    void SetUp() override {
        ReceptionTest::SetUp();
        openWindow();
    }
    // The area has to be chosen first because it decides which offices' orders the grid lists; the
    // double click then loads the given row into the panel.
    void open(const char* area, int row) {
        testsupport::choose(w, "Combo9", QString::fromUtf8(area));
        testsupport::doubleClick(w, "MSFlexGrid1", row, 2);
    }
    // Only for the fixed page, which stays open as the default instance after the click. A stored
    // format opens a modal window instead.
    frm维修服务任务单打印* printed() {
        testsupport::click(w, "Command40");
        return app::defaultInstance<frm维修服务任务单打印>();
    }
    static QString field(frm维修服务任务单打印* page, int i) { return page->Label2(i)->text(); }
};

// Office 01 belongs to department 0201, while the stored format belongs to 0202, so printing falls
// back to the fixed page.
TEST_F(ReceptionPrint, WithoutAStoredFormatThePanelFillsTheFixedPage) {
    open("001 甲", 1);
    frm维修服务任务单打印* page = printed();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(field(page, 20), "00000001");
    EXPECT_EQ(field(page, 0), "张伟");
    EXPECT_EQ(field(page, 8), "2026-03-18 09:00");
    EXPECT_EQ(field(page, 9), "王秀英");
    // The one stored appointment, 2026-03-20 14:30:00, is split over two fields: the date here and
    // 14:30 in field 19.
    EXPECT_EQ(field(page, 2), "2026-03-20");
    EXPECT_EQ(field(page, 19), "14:30");
    // An owner's report heads the form with the office of the address panel.
    EXPECT_EQ(field(page, 18), "翠湖花园");
    EXPECT_EQ(page->Label1(85)->text(), "地址：湖滨路88号翠湖花园");
    EXPECT_EQ(page->Label1(89)->text(), "联系电话：0571-88000001");
    // A location from the list ticks nothing and leaves the receipt's location empty.
    EXPECT_TRUE(page->Label1(87)->isHidden());
    EXPECT_TRUE(page->Label1(88)->isHidden());
    EXPECT_EQ(field(page, 15), "");

    // What the panel holds now is printed, saved or not.
    testsupport::retype(w, "Combo7", "公共部位");
    // An internal report changes the heading: field 18 takes the user's department instead of the
    // office, and label 84 becomes empty.
    testsupport::choose(w, "Combo4", "内部报修");
    testsupport::retype(w, "Text7(10)", "漏水\n滴水");
    testsupport::retype(w, "Text7(9)", "");
    page = printed();
    EXPECT_FALSE(page->Label1(88)->isHidden());
    EXPECT_TRUE(page->Label1(87)->isHidden());
    EXPECT_EQ(field(page, 15), "公共部位");
    EXPECT_EQ(field(page, 18), app::Login().CurrentDeptName);
    EXPECT_EQ(page->Label1(84)->text(), "");
    EXPECT_EQ(field(page, 2), "");
    EXPECT_EQ(field(page, 5), "漏水 滴水");
    EXPECT_EQ(w->entryText(10), "漏水 滴水");  // the box shows the blanks too
}

TEST_F(ReceptionPrint, TheBlankFormCarriesOnlyTheOfficeLines) {
    open("001 甲", 1);
    // Order 1 is open in the panel, yet its number and reporter must not reach the blank form.
    testsupport::click(w, "Command39");
    frm维修服务任务单打印* page = app::defaultInstance<frm维修服务任务单打印>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(field(page, 20), "");
    EXPECT_EQ(field(page, 0), "");
    EXPECT_EQ(field(page, 18), "翠湖花园");
    EXPECT_EQ(page->Label1(84)->text(), "翠湖花园");
}

TEST_F(ReceptionPrint, AStoredFormatPrintsTheSavedOrderAndMarksItAlone) {
    // Area 002 leads to office 02 and department 0202, which owns the stored format.
    open("002 乙", 1);
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    dialogs.expectPrintToPdf(dir.filePath("order.pdf"));
    QList<output::PrintParameter> seen;
    // The click on Command40 does not return while the print window is modal, so this is queued
    // beforehand and runs inside that window's event loop. It copies the parameters before
    // Command2 goes on to print.
    QTimer::singleShot(0, [&] {
        auto* control = dynamic_cast<output::frm打印控制*>(QApplication::activeModalWidget());
        ASSERT_NE(control, nullptr);
        seen = control->printData().PrintParameters;
        testsupport::click(control, "Command2");
    });
    // If a modal window is still open after ten seconds it is closed, so a failed step ends the
    // test instead of hanging it.
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    testsupport::click(w, "Command40");
    // The parameter value carries its own SQL quotes.
    EXPECT_EQ(seen, (QList<output::PrintParameter>{{"编号", "'00000002'"}}));
    EXPECT_EQ(rowsOf("SELECT 编号 FROM PG派工单 WHERE 打印任务单 = 1"), QStringList({"00000002"}));
}

TEST(OrderPrint, TheDepartmentAndTheLocationThePagePrints) {
    testsupport::TestDatabase database(
        receptiontest::demoFiles({"030_offices.sql"}) +
        "INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号) VALUES ('05', '无部门', NULL);");
    EXPECT_EQ(*repair::OfficeDepartment("01"), std::optional<QString>("0201"));
    // An unknown office gives the text "空", whereas a known office with a NULL department gives no
    // value; callers must keep the two apart.
    EXPECT_EQ(*repair::OfficeDepartment("99"), std::optional<QString>("空"));
    EXPECT_EQ(*repair::OfficeDepartment("05"), std::nullopt);

    // Free text wins over the location. Without it only the two category words are printed, so "01
    // 厨房" gives an empty text.
    const struct {
        const char* free;
        const char* location;
        const char* printed;
    } cases[] = {
        {"", "自用部位", "自用部位"},         {"", "公共部位", "公共部位"}, {"", "01 厨房", ""}, {"", "", ""},
        {"阳台外墙", "自用部位", "阳台外墙"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::PrintedLocation(c.free, c.location), c.printed) << c.free << "|" << c.location;
}

}  // namespace
