// 报修统计 by department: admission by department and permission, the
// filters and their messages, the rows of a fill and the export.
#include "repair/query_lists/department_orders_window.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>

#include "app/export_dialog.h"
#include "query_lists_fixture.h"

namespace query_lists_test {
namespace {

using repair::frm报修统计;
using testsupport::click;

// Opens a new window for each test on top of the data from QueryListTest. Extra rows go in through
// the constructor, because SetUp opens the window and anything it reads while opening must already
// be stored.
class DepartmentListTest : public QueryListTest {
protected:
    explicit DepartmentListTest(const QString& rows = QString()) : QueryListTest(rows) {}
    void SetUp() override {
        QueryListTest::SetUp();
        // Set before the window opens, because a QLocale object that already exists keeps its old
        // settings when the default changes.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        w = open<frm报修统计>();
    }
    void TearDown() override {
        // The default locale belongs to the whole process, so it is put back to C for the tests
        // that follow.
        QLocale::setDefault(QLocale::c());
        QueryListTest::TearDown();
    }
    void clickDepartment(const char* key) { testsupport::clickNode(tree(w), QString::fromUtf8(key)); }
    bool queryEnabled() const { return button(w, "Command1")->isEnabled(); }
    frm报修统计* w = nullptr;
};

TEST_F(DepartmentListTest, OpensWithTheTreeByPositionAndAnEmptyList) {
    EXPECT_EQ(w->windowTitle(), "报修统计");
    // Siblings follow their position and each subtree is finished before the next sibling, so D4
    // appears under D1 and ahead of D2.
    EXPECT_EQ(testsupport::dumpTree(*tree(w)), QStringList({"D0 总公司", "  D1 工程部", "    D4 机组", "D2 管理处"}));
    EXPECT_TRUE(tree(w)->selectedKey().isEmpty());
    EXPECT_EQ(list(w)->rows(), 1);
    EXPECT_EQ(list(w)->cols(), repair::kDepartmentListColumns);
    for (int c : {22, 23, 24})
        EXPECT_EQ(list(w)->colWidth(c), 0);
    // The range ends at the last minute of the day, so that orders of the 31st are included.
    EXPECT_EQ(child<QDateTimeEdit>(w, "DTPicker1(1)")->dateTime(), QDateTime(QDate(2026, 3, 31), QTime(23, 59)));
    EXPECT_EQ(testsupport::shownText(w, "Check2"), "报修性质");
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo1")), QStringList({"业户报修", "内部报修"}));
    EXPECT_FALSE(w->AllDepartmentsPermitted);
}

// The own department is D1. D4 below it is admitted, while its sibling D2 and its parent D0 are
// refused with a message. A refusal switches the query button off but leaves the location box as
// it was: two general entries and two of D1 make four. D4 has no locations of its own, so choosing
// it brings the box down to the two general ones.
TEST_F(DepartmentListTest, AdmitsTheOwnDepartmentAndThoseBelowIt) {
    clickDepartment("$D4");
    EXPECT_TRUE(queryEnabled());
    clickDepartment("$D1");
    // Only this department's own locations.
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo2")).mid(2).size(), 2);
    // The expected message is registered before the click that raises it; done() then confirms
    // that it really appeared.
    messages.expect("不属于您所在的项目，请选择您所在项目");
    clickDepartment("$D2");
    ASSERT_TRUE(messages.done());
    messages.expect("不属于您所在的项目，请选择您所在项目");
    clickDepartment("$D0");  // the own department's parent
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    EXPECT_FALSE(queryEnabled());
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo2")).size(), 4);  // kept
    clickDepartment("$D4");
    EXPECT_TRUE(queryEnabled());
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo2")), QStringList({"自用部位", "公共部位"}));
}

class PermittedDepartmentListTest : public DepartmentListTest {
protected:
    PermittedDepartmentListTest()
        : DepartmentListTest("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('报修统计', 'D1', 'P1');") {
    }
};

// D2 is refused without the permission row; here the same click raises no message and the query
// runs on it.
TEST_F(PermittedDepartmentListTest, ThePermissionAdmitsEveryDepartment) {
    EXPECT_TRUE(w->AllDepartmentsPermitted);
    clickDepartment("$D2");
    EXPECT_TRUE(queryEnabled());
    click(w, "Command1");
    EXPECT_EQ(numbers(w), QStringList({"A004", "A008"}));
}

TEST_F(DepartmentListTest, RowsShowStateTimelinessAndVoidedOrders) {
    clickDepartment("$D1");
    click(w, "Command1");
    EXPECT_EQ(numbers(w), QStringList({"A001", "A002", "A006", "A007", "A009"}));
    // The whole row is compared, including the last three columns, which are hidden but still
    // filled.
    EXPECT_EQ(testsupport::gridRows(list(w)).first(),
              "1|D1 工程部|A001|业户报修|张伟|翠湖花园1栋101|13800000001|2026-03-10 08:00|厨房漏水|自用部位|"
              "2026-03-10 09:00|王秀英|2026/3/10 08:30:00|2026-03-10 09:20|及时|修理结束|2026/3/10 11:00:00|"
              "2026-03-11 09:00|满意|很满意|完成||01|王秀英 1003|1");
    // A voided order keeps its place and takes a × before its number in column 0, while column 24
    // holds the plain 2. The other columns are drawn in the button face colour, hence the loop
    // from 1.
    const int voided = rowOf(w, "A002");
    EXPECT_EQ(list(w)->textMatrix(voided, 0), "×2");
    EXPECT_EQ(cell(w, "A002", 3), "");  // a mobile order has no source
    EXPECT_EQ(cell(w, "A002", 22), "");
    EXPECT_EQ(cell(w, "A002", 23), "");
    EXPECT_EQ(cell(w, "A002", 24), "2");
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (int c = 1; c < repair::kDepartmentListColumns; ++c)
        EXPECT_EQ(list(w)->cellForeColor(voided, c), face) << c;
    EXPECT_EQ(cell(w, "A006", 4), "");
    EXPECT_EQ(cell(w, "A006", 20), "未完成");  // arrived, 维修完成 Null
    EXPECT_EQ(cell(w, "A007", 20), "");        // not arrived
}

// Check1 keeps just the orders that have follow-ups and puts each follow-up below its order. A002,
// A006 and A009 disappear, A003 joins A001, and A008 joins A007 although it belongs to D2.
TEST_F(DepartmentListTest, FollowUpRowsOfAnyDepartmentFollowTheirOrder) {
    clickDepartment("$D1");
    click(w, "Check1");
    click(w, "Command1");
    EXPECT_EQ(numbers(w), QStringList({"A001", "A003", "A007", "A008"}));
    const int followUp = rowOf(w, "A008");
    EXPECT_EQ(cell(w, "A008", 12), "");  // not dispatched: empty and bold red
    EXPECT_EQ(cell(w, "A008", 19), "无");
    EXPECT_EQ(cell(w, "A008", 22), "02");
    for (int c = 0; c < repair::kDepartmentListColumns; ++c) {
        EXPECT_TRUE(list(w)->cellFontBold(followUp, c));
        EXPECT_EQ(list(w)->cellForeColor(followUp, c), QColor(255, 0, 0));
    }
}

TEST_F(DepartmentListTest, MessagesAreTitledWithTheFileName) {
    messages.expect("请选择项目");
    click(w, "Command1");
    ASSERT_TRUE(messages.done());
    clickDepartment("$D1");
    // With the four boxes ticked and nothing chosen, each refusal names the first choice still
    // missing. Making that choice moves on to the next, so the steps below must keep this order.
    for (const char* box : {"Check2", "Check3", "Check4", "Check5"})
        click(w, box);
    const QString title = platform::programFileTitle();
    expectRefusal(w, "请选择报修性质！", title);
    testsupport::choose(w, "Combo1", "业户报修");
    expectRefusal(w, "请选择报修部位！", title);
    testsupport::choose(w, "Combo2", "自用部位");
    expectRefusal(w, "请选择报修状态！", title);
    testsupport::choose(w, "Combo3", "报修中");
    expectRefusal(w, "请选择统计内容！", title);
    // An empty search text finds every order with an address.
    testsupport::choose(w, "Combo4", "地址");
    click(w, "Command1");
    EXPECT_EQ(numbers(w), QStringList({"A007"}));
}

TEST_F(DepartmentListTest, TheExportOpensEvenForTheHeaderAlone) {
    // No department is chosen and no query has run, so the list consists of its header row.
    click(w, "Command3");
    app::frmToExcel* dialog = app::frmToExcel::defaultInstance();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Text1[1]->text(), "报修统计");
    EXPECT_EQ(dialog->Text1[2]->text(), "报修统计");
}

}  // namespace
}  // namespace query_lists_test
