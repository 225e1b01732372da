// 报修统计 by area and office: the opening, the area check, the filters and
// their messages, the rows of a fill and the export.
#include "repair/query_lists/office_orders_window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

#include "app/export_dialog.h"
#include "platform/beep.h"
#include "query_lists_fixture.h"
#include "support/xlsx_reader.h"

namespace query_lists_test {
namespace {

using repair::frm报修统计New;
using testsupport::click;
using testsupport::retype;

// Drives the office list window through its own controls on the fixture's orders and reads the
// grid back. An area click checks the user's right to that area, stores its offices and fills the
// list; Command1 then queries those stored offices again with whatever period and filters are set.
// Tests of the filters therefore start with an area click. A message has to be announced to
// `messages` before the click that raises it. The default locale belongs to the whole process, so
// it is set before the window opens and put back to C after each test.
class OfficeListTest : public QueryListTest {
protected:
    void SetUp() override {
        QueryListTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        w = open<frm报修统计New>();
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        QueryListTest::TearDown();
    }
    // Keys are built from row IDs, not codes: "ID1" is the area with ID 1, while "S12" is the
    // 区域对应管理处 row 12, which assigns office 01.
    void clickArea(const char* key) { testsupport::clickNode(tree(w), QString::fromUtf8(key)); }
    frm报修统计New* w = nullptr;
};

TEST_F(OfficeListTest, OpensWithAnEmptyListAndEveryAreaCollapsed) {
    EXPECT_EQ(w->windowTitle(), "报修统计");
    // One row is the header alone; a list of n orders has n + 1 rows.
    EXPECT_EQ(list(w)->rows(), 1);
    EXPECT_EQ(list(w)->cols(), repair::kOfficeListColumns);
    EXPECT_EQ(list(w)->textMatrix(0, 1), "管理处");
    // The last three columns have no width but still hold data for each row: office code,
    // dispatcher and order ID.
    for (int c : {25, 26, 27})
        EXPECT_EQ(list(w)->colWidth(c), 0);
    EXPECT_TRUE(child<QRadioButton>(w, "Option1(0)")->isChecked());
    // The opening month comes from the fixture's clock, March 18th, so the pickers show its first
    // and last day.
    EXPECT_EQ(child<QDateTimeEdit>(w, "DTPicker1(0)")->dateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    EXPECT_EQ(child<QDateTimeEdit>(w, "DTPicker1(1)")->dateTime(), QDateTime(QDate(2026, 3, 31), QTime(23, 59)));
    EXPECT_EQ(testsupport::shownText(w, "Text1"), "30");
    EXPECT_FALSE(child<QLineEdit>(w, "Text2")->isVisible());
    // Offices stand in order of their code, not of their assignment's ID, so S12 (01) precedes S11
    // (10). Office 99 gets no node because no office row gives it a name.
    EXPECT_EQ(testsupport::dumpKeyedTree(*tree(w)),
              QStringList({"ID1|001 东区", "  S12|01\u3000翠湖花园", "  S11|10\u3000远郊花园", "ID2|002 西区",
                           "  S13|02\u3000金桂苑"}));
    EXPECT_FALSE(tree(w)->isExpanded("ID1"));
    EXPECT_FALSE(tree(w)->isExpanded("ID2"));
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo1")),
              QStringList({"业户报修", "内部报修", "移动端报修"}));
    // After the two fixed entries come the other location texts found in the orders, also from
    // A003 of February. The test sorts these, so it does not depend on their order.
    QStringList locations = testsupport::comboTexts(child<QComboBox>(w, "Combo2"));
    EXPECT_EQ(locations.mid(0, 2), QStringList({"自用部位", "公共部位"}));
    locations = locations.mid(2);
    locations.sort();
    EXPECT_EQ(locations, QStringList({"公用部位", "楼顶水箱"}));
    auto* bar = child<QStatusBar>(w, "StatusBar1");
    EXPECT_EQ(testsupport::shownText(bar, "Panel2"), " 张伟");
    EXPECT_EQ(testsupport::shownText(bar, "Panel6"), " 工程员");
}

TEST_F(OfficeListTest, AnOfficeClickDoesNothingAndAManagedAreaFills) {
    clickArea("S12");  // no box, no list
    EXPECT_EQ(list(w)->rows(), 1);
    clickArea("ID1");
    // Left out are A003 (February), A005 (April 1st), A004 and A008 (office 02) and A009 (no
    // office).
    EXPECT_EQ(numbers(w), QStringList({"A001", "A002", "A006", "A007"}));
    // 99 is stored although the tree does not show it: the offices come from the area's
    // assignments, whether or not an office row exists.
    EXPECT_EQ(w->AreaOfficeList(), QStringList({"01", "10", "99"}));
    clickArea("ID1");  // again: listed again
    // Header plus four orders: a second fill replaces the rows instead of adding to them.
    EXPECT_EQ(list(w)->rows(), 5);
}

// The user's assignment to 002 ended on 2025-12-31, before the fixture's clock, so it no longer
// counts.
TEST_F(OfficeListTest, AnAreaNotManagedIsRefusedAndItsOfficesAreNotListed) {
    clickArea("ID1");
    messages.expect("工号【1001】没有区域【002 西区】的管理权限!");
    clickArea("ID2");
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    EXPECT_EQ(list(w)->rows(), 5);  // unchanged
    // The refusal leaves the old rows on screen but empties the stored offices, so the next query
    // goes from five rows to the header alone.
    click(w, "Command1");
    EXPECT_EQ(list(w)->rows(), 1);
    EXPECT_TRUE(w->AreaOfficeList().isEmpty());
}

TEST_F(OfficeListTest, RowsShowStateSourceAndTimeliness) {
    clickArea("ID1");
    EXPECT_EQ(
        testsupport::gridRows(list(w)).first(),
        "1|D1 翠湖花园|A001|业户报修 电话|张伟|翠湖花园1栋101|13800000001|2026-03-10 08:00|厨房漏水|自用部位|水电|||"
        "2026-03-10 09:00|王秀英|2026/3/10 08:30:00|2026-03-10 09:20|及时|修理结束|2026/3/10 11:00:00|"
        "2026-03-11 09:00|满意|很满意|完成||01|王秀英 1003|1");
    // Voided and mobile: marked, red-pink from column 1, no office or dispatcher.
    const int voided = rowOf(w, "A002");
    EXPECT_EQ(list(w)->textMatrix(voided, 0), "×2");
    EXPECT_EQ(cell(w, "A002", 3), "微信名 小明");
    EXPECT_EQ(cell(w, "A002", 15), "未派工");
    // No appointment and no arrival: the report of March 12th is measured against the clock of
    // March 18th, far beyond 30 minutes.
    EXPECT_EQ(cell(w, "A002", 17), "不及时");
    EXPECT_EQ(cell(w, "A002", 23), "作废");
    // The order does have office 10 and a dispatcher in the database; a voided row leaves both
    // hidden columns empty but keeps the order ID in column 27.
    EXPECT_EQ(cell(w, "A002", 25), "");
    EXPECT_EQ(cell(w, "A002", 26), "");
    EXPECT_EQ(cell(w, "A002", 27), "2");
    // Column 0 keeps its own colour, which is why the loop below starts at 1.
    EXPECT_NE(list(w)->cellForeColor(voided, 0), QColor(255, 128, 128));
    for (int c = 1; c < repair::kOfficeListColumns; ++c) {
        EXPECT_EQ(list(w)->cellForeColor(voided, c), QColor(255, 128, 128)) << c;
        EXPECT_FALSE(list(w)->cellFontBold(voided, c));
    }
    // Nulls show empty; a closing at midnight shows its date alone; Null 维修完成 is not done.
    EXPECT_EQ(cell(w, "A006", 4), "");
    EXPECT_EQ(cell(w, "A006", 5), "");
    EXPECT_EQ(cell(w, "A006", 19), "2026/3/2");
    EXPECT_EQ(cell(w, "A006", 23), "未完成");
    EXPECT_EQ(cell(w, "A006", 24), "缺料");
}

TEST_F(OfficeListTest, EveryContentShowsAllItsWrappedLines) {
    // Texts about one column wide, where the height rule and the drawn lines part.
    const struct {
        int id;
        const char* content;
    } orders[] = {{1, "卫生间吸顶灯不亮"},
                  {2, "卫生间吸顶灯不亮请尽快派人"},
                  {6, "客厅空调外机噪音很大晚上无法入睡请尽快检修并更换减震垫"},
                  {7, "阳台 地漏 堵塞 积水 already overflowing into the living room 请尽快疏通"}};
    for (const auto& o : orders)
        ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 报修内容 = ? WHERE ID = ?", {QString::fromUtf8(o.content), o.id}));
    // The size is set before the fill, so that the rows are laid out for this column width.
    w->resize(1400, 800);
    clickArea("ID1");
    // Without this check an empty list would pass the next one, since it has no content to cut.
    ASSERT_EQ(numbers(w).size(), 4);
    // Comparing with an empty list, not a count, makes a failure print each cut text with its
    // heights.
    EXPECT_EQ(cutContents(w), QStringList());
}

// Check1 keeps orders that have a follow-up. A001 brings A003 along although that one was reported
// in February, outside the period; A007 stays, but its A008 is not listed.
TEST_F(OfficeListTest, FollowUpRowsComeAfterTheirOrderWithinTheOffices) {
    clickArea("ID1");
    click(w, "Check1");
    click(w, "Command1");
    // A007's follow-up belongs to an office of another area.
    EXPECT_EQ(numbers(w), QStringList({"A001", "A003", "A007"}));
    // gridRows leaves out the header, so index 1 is the second order, A003, and the split parts
    // have the grid's column numbers.
    const QStringList followUp = testsupport::gridRows(list(w))[1].split('|');
    EXPECT_EQ(followUp[0], "2");
    EXPECT_EQ(followUp[15], "未派工");
    EXPECT_EQ(followUp[19], "");    // not closed: empty, not 未销单
    EXPECT_EQ(followUp[22], "无");  // A001 has no contact sheet
    EXPECT_EQ(followUp[23], "");    // not arrived
    EXPECT_EQ(followUp[25], "01");
    EXPECT_EQ(followUp[27], "3");
}

TEST_F(OfficeListTest, FiltersFindTheirOrdersWithBoundTexts) {
    clickArea("ID1");
    const struct {
        const char* check;
        const char* combo;
        const char* item;
        QStringList found;
    } cases[] = {
        {"Check2", "Combo1", "移动端报修", {"A002"}},     {"Check2", "Combo1", "内部报修", {"A006"}},
        {"Check3", "Combo2", "楼顶水箱", {"A006"}},       {"Check4", "Combo3", "未完成", {"A006"}},
        {"Check4", "Combo3", "报修中", {"A002", "A007"}},
    };
    // Each round unticks its box again, so the filters are tested one at a time and never add up.
    for (const auto& c : cases) {
        click(w, c.check);
        testsupport::choose(w, c.combo, QString::fromUtf8(c.item));
        click(w, "Command1");
        EXPECT_EQ(numbers(w), c.found) << c.item;
        click(w, c.check);
    }
    click(w, "Check5");
    testsupport::choose(w, "Combo4", "地址");
    // The quote and semicolon must reach the database as plain text. The second text is only a
    // part of the address O'Brien;泵房, so the search matches inside it.
    for (const QString& text : {QStringLiteral("O'Brien;泵"), QStringLiteral("泵房")}) {
        child<QLineEdit>(w, "Text2")->clear();
        testsupport::type(w, "Text2", text);
        click(w, "Command1");
        EXPECT_EQ(numbers(w), QStringList({"A007"})) << text.toStdString();
    }
}

TEST_F(OfficeListTest, PeriodsAreHalfOpenAndDaysWhole) {
    clickArea("ID1");
    click(w, "Option1(1)");
    retype(w, "DTPicker1(0)", "2026-03-01");
    // The same day twice covers March 1st 00:00 up to March 2nd 00:00, which includes A006 at
    // exactly midnight.
    retype(w, "DTPicker1(1)", "2026-03-01");
    click(w, "Command1");
    EXPECT_EQ(numbers(w), QStringList({"A006"}));
    // The last day counts whole: the range now ends at April 2nd 00:00, so A005 at April 1st 00:00
    // comes in.
    retype(w, "DTPicker1(1)", "2026-04-01");
    click(w, "Command1");
    EXPECT_EQ(numbers(w), QStringList({"A001", "A002", "A005", "A006", "A007"}));
    // From April 2nd up to the end of April 1st is an empty range, so only the header remains.
    retype(w, "DTPicker1(0)", "2026-04-02");
    click(w, "Command1");  // backwards: nothing, no box
    EXPECT_EQ(list(w)->rows(), 1);
}

TEST_F(OfficeListTest, MessagesComeInTheOrderOfTheBoxes) {
    messages.expect("请选择项目");
    click(w, "Command1");
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::None);
    clickArea("ID1");
    // All four boxes are ticked at once and then completed one by one, so each refusal shows which
    // check comes next.
    for (const char* box : {"Check2", "Check3", "Check4", "Check5"})
        click(w, box);
    expectRefusal(w, "请选择报修来源！", "系统提示");
    testsupport::choose(w, "Combo1", "业户报修");
    expectRefusal(w, "请选择报修部位！", "系统提示");
    testsupport::choose(w, "Combo2", "自用部位");
    expectRefusal(w, "请选择报修状态！", "系统提示");
    testsupport::choose(w, "Combo3", "报修中");
    expectRefusal(w, "请选择统计内容！", "系统提示");
    testsupport::choose(w, "Combo4", "地址");
    expectRefusal(w, "请输入地址！", "系统提示");
    EXPECT_TRUE(child<QLineEdit>(w, "Text2")->hasFocus());
    // The message names the chosen search item, so the same empty text now gives another wording.
    testsupport::choose(w, "Combo4", "维修人员");
    expectRefusal(w, "请输入维修人员姓名！", "系统提示");
    EXPECT_EQ(list(w)->rows(), 5);  // the list of the area click stays
}

TEST_F(OfficeListTest, TheMinutesBoxDropsLettersWithABeep) {
    QList<int> beeps;
    platform::SetBeepRecorder([&](int hz, int) { beeps << hz; });
    child<QLineEdit>(w, "Text1")->clear();
    testsupport::type(w, "Text1", "4a5.-");
    // The recorder writes to the local `beeps`, so it has to be removed before the test returns.
    platform::SetBeepRecorder({});
    EXPECT_EQ(testsupport::shownText(w, "Text1"), "45.-");
    EXPECT_EQ(beeps, QList<int>({600}));
}

TEST_F(OfficeListTest, UntickingTheSearchBoxEmptiesItsText) {
    click(w, "Check5");
    EXPECT_TRUE(child<QLineEdit>(w, "Text2")->isVisible());
    testsupport::type(w, "Text2", "abc");
    click(w, "Check5");
    EXPECT_FALSE(child<QLineEdit>(w, "Text2")->isVisible());
    // Ticking again proves that the text was emptied and not merely hidden.
    click(w, "Check5");
    EXPECT_EQ(testsupport::shownText(w, "Text2"), "");
}

TEST_F(OfficeListTest, TheExportTakesRowsOnlyAndWritesTheSheet) {
    click(w, "Command3");  // a header alone: nothing
    EXPECT_FALSE(app::frmToExcel::defaultInstance()->isVisible());
    clickArea("ID1");
    click(w, "Command3");
    app::frmToExcel* dialog = app::frmToExcel::defaultInstance();
    ASSERT_TRUE(dialog->isVisible());
    // The dialog does not block, so the test can go on to fill it in after the click that opened
    // it.
    EXPECT_FALSE(dialog->isModal());
    QTemporaryDir dir;
    const QString file = dir.filePath("报修.xlsx");
    testsupport::retypeText(dialog->Text1[0], file);
    testsupport::setTicked(dialog->Check1, false);
    click(dialog, "Command2");
    const QJsonObject book = testsupport::readXlsx(file);
    // The reader reports a failure under "error"; stopping here prints it instead of failing on
    // missing cells.
    ASSERT_FALSE(book.contains("error")) << book["error"].toString().toStdString();
    EXPECT_TRUE(book["sheets"].toArray().contains("报修统计"));
    const QJsonObject cells = book["cells"].toObject();
    EXPECT_EQ(cells["报修统计!A1"].toObject()["v"].toString(), "报修统计");
    // The title is in row 1, the column headers in row 4 and the orders from row 5. Grid column 0
    // goes to sheet column A, so the order number of column 2 is in C.
    EXPECT_EQ(cells["报修统计!B4"].toObject()["v"].toString().trimmed(), "管理处");
    EXPECT_EQ(cells["报修统计!C5"].toObject()["v"].toString(), "A001");
}

}  // namespace
}  // namespace query_lists_test
