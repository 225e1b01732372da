// The repair centre's window: opening on the user's areas, the order list
// with its filters, find and timed refresh.
#include <QDateEdit>
#include <QTest>
#include <QTimer>

#include "centre_fixture.h"
#include "platform/twips.h"
#include "repair/centre_dispatch/centre_list.h"
#include "support/text_height.h"

namespace {

using centretest::CentreTest;
using centretest::choose;
using centretest::click;
using centretest::comboTexts;
using centretest::order;
using centretest::rowsOf;
using centretest::tick;
using centretest::type;

// The message is queued before the window opens because opening raises it, and the login comes
// first so that the window opens for this user. The empty boxes and the grid's single row show
// that nothing was loaded, while the loop shows that the controls stay usable after the warning.
TEST_F(CentreTest, AUserWithoutAnAreaIsToldAndNothingIsDisabled) {
    login({"1001", "周建国", "0101", "总经理办公室", "010101", "总经理"});
    messages.expect("工号【1001 周建国】尚未加入区域管理，\n请去进行区域管理人员设置！");
    openWindow();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(w->windowTitle(), "维修中心派工");
    EXPECT_EQ(child<QComboBox>(w, "Combo9")->count(), 0);
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->count(), 0);
    // rows() counts the header, so 1 means an empty list.
    EXPECT_EQ(grid(w, "MSFlexGrid1")->rows(), 1);
    for (const char* name : {"MSFlexGrid1", "Command2", "Command4", "Command9", "Check3", "Check6", "Option1"})
        EXPECT_TRUE(child<QWidget>(w, name)->isEnabled()) << name;
    // Refreshing without an office lists nothing.
    click(w, "Command2");
    EXPECT_EQ(grid(w, "MSFlexGrid1")->rows(), 1);
}

// The minutes box takes digits and the editing keys only: the old value goes
// key by key.
void retypeMinutes(QWidget* w, const QString& minutes) {
    auto* box = testsupport::child<QLineEdit>(w, "Text4");
    testsupport::clickOn(box);
    // The length is taken once, before any key is sent, because the text shrinks with each
    // Backspace and a bound read inside the loop would stop halfway.
    const int old = int(box->text().size());
    // The click may leave the cursor anywhere in the text. One Right per character reaches the end
    // from any position, so for "10" two Rights and two Backspaces empty the box.
    for (int i = 0; i < old; ++i)
        QTest::keyClick(box, Qt::Key_Right);
    for (int i = 0; i < old; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    testsupport::typeText(box, minutes);
}

// Most orders here differ from the plain 00000003 in one respect, so a wrong list points to the
// rule that failed. 00000006 and 00000014 are dispatched, the latter also closed; 00000007 is
// withdrawn and 00000008 voided; 00000009 and 00000010 lack a part of the hand-over and are in no
// expected list. 00000011 and 00000016 belong to other offices, 00000012 is reported after the
// test's day, and 00000013 is more than a year old.
class CentreListTest : public CentreTest {
protected:
    // The third argument of order() is a list of SQL assignments that replaces the defaults of the
    // row. char(13, 10) makes the database store a real CR LF, which could not be written inside
    // the quoted text as an escape.
    CentreListTest()
        : CentreTest(order("00000003", "01") + order("00000005", "01", "报修内容 = 'a' || char(13, 10) || 'b'") +
                     order("00000006", "01", "派工日期 = '2026-03-17 10:00:00', 维修人 = '1004,1008'") +
                     order("00000007", "01", "撤消时间 = '2026-03-17 11:00:00'") +
                     order("00000008", "01", "联系单处理结果 = '作废'") + order("00000009", "01", "上级派工 = 0") +
                     order("00000010", "01", "提交上级派工日期 = NULL") + order("00000011", "02") +
                     order("00000012", "01", "报修时间 = '2026-03-19 08:00:00'") +
                     order("00000013", "01", "报修时间 = '2025-01-02 08:00:00', 联系单处理结果 = '派工'") +
                     order("00000014", "01",
                           "派工日期 = '2026-03-17 10:00:00', 是否销单 = 1,"
                           " 销单日期 = '2026-03-17 16:00:00'") +
                     order("00000015", "01", "是否销单 = NULL") + order("00000016", "03")) {}
};

// The list is what remains after every opening rule. 00000006 and 00000014 drop out as dispatched,
// 00000007 and 00000008 as withdrawn or voided, 00000009 and 00000010 as not handed over, 00000011
// and 00000016 by office, and 00000012 because it is reported on the 19th while the test's day is
// the 18th.
TEST_F(CentreListTest, OpensOnTheFirstAreaWithItsHandedOverWaitingOrdersHighestNumberFirst) {
    openWindow();
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo9")), QStringList({"001 甲", "002 乙", "003 丙", "A01 丁"}));
    EXPECT_EQ(child<QLineEdit>(w, "Text5")->text(), "001 甲,002 乙,003 丙,A01 丁");
    EXPECT_EQ(w->UserAreaCodes(), "001,002,003,A01");
    EXPECT_EQ(w->ChosenAreaCode(), "001");
    EXPECT_EQ(w->AreaOfficeCodes(), QStringList({"01"}));
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo10")), QStringList({"01 翠湖花园"}));
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo3")), QStringList({"01 翠湖花园"}));
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(w->OfficeContacts().size(), 1);
    EXPECT_EQ(w->OfficeContacts()[0].OfficeCode, "01");
    // Not dispatched and not voided, up to today with no lower bound.
    EXPECT_EQ(listed(), QStringList({"00000015", "00000013", "00000005", "00000003"}));
    // The dispatchers of the area, the user's own entry chosen.
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo2")), QStringList({"李明华 1002", "王秀英 1003", "孙丽 1007"}));
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), "王秀英 1003");
    EXPECT_EQ(comboTexts(child<QComboBox>(w, "Combo4")), QStringList({"上午", "中午", "下午", "半天", "全天", "每天"}));
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->count(), 4);
    EXPECT_EQ(child<QComboBox>(w, "Combo8")->count(), 2);
    EXPECT_GT(child<QComboBox>(w, "Combo6")->count(), 0);
    EXPECT_FALSE(child<QCheckBox>(w, "Check1")->isEnabled());
    // The picker stands a month before the test's day, but its date does not limit the opening
    // list: 00000013 of January 2025 is shown above.
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1(0)")->date(), QDate(2026, 2, 18));

    auto* list = grid(w, "MSFlexGrid1");
    EXPECT_EQ(list->cols(), 23);
    EXPECT_EQ(list->fixedCols(), 2);
    // The last two columns carry the office code and the order's ID. Width 0 hides them from the
    // user while their text stays readable, as the row compared below shows.
    EXPECT_EQ(list->colWidth(21), 0);
    EXPECT_EQ(list->colWidth(22), 0);
    // The ID is read back from the database, so the test does not depend on the order of the
    // inserts.
    const QString id = rowsOf("SELECT ID FROM PG派工单 WHERE 编号 = '00000003'").value(0);
    // gridRows() leaves out the header, so index 3 is the fourth order, 00000003. value() gives an
    // empty string when the row is missing, and the comparison then fails instead of the test
    // crashing.
    const QStringList row = testsupport::gridRows(list).value(3).split(QLatin1Char('|'));
    EXPECT_EQ(row, QStringList({"4",
                                "",
                                "00000003",
                                "业户报修 电话",
                                "报修人00000003",
                                "地址00000003",
                                "138000000000003",
                                "2026-03-17 09:00",
                                "内容00000003",
                                "厨房",
                                "自用部位",
                                "普通维修",
                                "",
                                "",
                                "王秀英",
                                "",
                                "否",
                                "",
                                "",
                                "",
                                "",
                                "01",
                                id}));
}

// The areas are changed in one window because the point is the way back: the grid disabled by 003
// has to be enabled again by 002, and its rows replaced each time.
TEST_F(CentreListTest, AnAreaWithoutOfficesDisablesTheListUntilAnAreaWithOfficesIsChosen) {
    openWindow();
    // Queued before the choice, since choosing the area is what raises the message.
    messages.expect("提取区域管理处代码失败!");
    choose(w, "Combo9", "003 丙");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(grid(w, "MSFlexGrid1")->isEnabled());
    EXPECT_TRUE(listed().isEmpty());

    choose(w, "Combo9", "002 乙");
    EXPECT_TRUE(grid(w, "MSFlexGrid1")->isEnabled());
    EXPECT_EQ(listed(), QStringList({"00000011"}));
    // An area code that is not a number.
    choose(w, "Combo9", "A01 丁");
    EXPECT_EQ(w->ChosenAreaCode(), "A01");
    EXPECT_EQ(listed(), QStringList({"00000016"}));
}

// The boxes form three pairs: 3 and 6 for dispatched or not, 4 and 8 for closed or not, 5 and 9
// for voided or not. Boxes of a pair are joined by OR, the pairs by AND, and a pair with no tick
// does not filter. For "89", not closed drops 00000014 and the Null of 00000015, not voided drops
// 00000007 and 00000008, and 00000013, 00000006, 00000005 and 00000003 remain.
TEST_F(CentreListTest, EachStateGroupWidensWithItsBoxesAndTheGroupsNarrow) {
    openWindow();
    const struct {
        const char* ticked;  // boxes among 3 6 4 8 5 9
        QStringList numbers;
    } cases[] = {
        {"69", {"00000015", "00000013", "00000005", "00000003"}},
        {"3", {"00000014", "00000006"}},
        {"36", {"00000015", "00000014", "00000013", "00000008", "00000007", "00000006", "00000005", "00000003"}},
        {"5", {"00000008", "00000007"}},
        {"", {"00000015", "00000014", "00000013", "00000008", "00000007", "00000006", "00000005", "00000003"}},
        // A Null 是否销单 meets neither box of its group.
        {"48", {"00000014", "00000013", "00000008", "00000007", "00000006", "00000005", "00000003"}},
        {"4", {"00000014"}},
        {"89", {"00000013", "00000006", "00000005", "00000003"}},
    };
    // Maps each digit used in the cases to its check box. A box added to the cases needs an entry
    // here, or its digit is silently ignored.
    const std::pair<char, const char*> boxes[] = {{'3', "Check3"}, {'6', "Check6"}, {'4', "Check4"},
                                                  {'8', "Check8"}, {'5', "Check5"}, {'9', "Check9"}};
    for (const auto& c : cases) {
        // Every box is set in each round, ticked or not, so that no case inherits a tick from the
        // one before.
        for (const auto& [digit, name] : boxes)
            centretest::setTicked(w, name, QString::fromUtf8(c.ticked).contains(QLatin1Char(digit)));
        // The list is read after an explicit refresh, so the case tests the query and not whether
        // ticking a box refreshes by itself.
        click(w, "Command2");
        EXPECT_EQ(listed(), c.numbers) << c.ticked;
    }
    // A date range: both days included.
    for (const auto& [digit, name] : boxes)
        centretest::setTicked(w, name, false);
    // 00000012 is reported at 08:00 on the last day, so an upper bound at midnight of the 19th
    // would lose it. 00000013 now drops out, because a chosen range has a lower bound as well.
    chooseDays(QDate(2026, 3, 17), QDate(2026, 3, 19));
    click(w, "Command2");
    EXPECT_EQ(listed(), QStringList({"00000015", "00000014", "00000012", "00000008", "00000007", "00000006", "00000005",
                                     "00000003"}));
}

// The orders combine empty and filled values of 报修来源 and 报修方式, since the grid shows the two in one
// column and fills some gaps itself. 00000007 also carries the print mark, two workers and a
// report of three lines.
class CentreSourceTest : public CentreTest {
protected:
    CentreSourceTest()
        : CentreTest(order("00000001", "01", "报修来源 = NULL, 报修方式 = '微信'") +
                     order("00000002", "01", "报修来源 = NULL, 报修方式 = NULL") +
                     order("00000003", "01", "报修来源 = '验房报修', 报修方式 = '电话'") +
                     order("00000004", "01", "报修来源 = '微信报修', 报修方式 = NULL") +
                     order("00000005", "01", "报修来源 = '内部报修', 报修方式 = NULL") +
                     order("00000006", "01", "报修来源 = '业户报修', 报修方式 = '上门', 维修人 = '维保单位'") +
                     order("00000007", "01",
                           "打印任务单 = 1, 维修人 = '1008,1004', 报修内容 = 'x' || char(13, 10)"
                           " || 'y' || char(13, 10) || 'z'")) {}
};

// Rows run from the highest number down, so row 1 is 00000007 and row 7 is 00000001; both expected
// lists below follow that order.
TEST_F(CentreSourceTest, SourceWorkersColourAndHeightOfARow) {
    openWindow();
    auto* list = grid(w, "MSFlexGrid1");
    ASSERT_EQ(list->rows(), 8);
    // An empty source reads as 微信报修, with the stored way after it if there is one. 微信报修 without a
    // way gets 微信, and 验房报修 shows APP although 电话 is stored.
    const QStringList sources{"业户报修 电话", "业户报修 上门", "内部报修",     "微信报修 微信",
                              "验房报修 APP",  "微信报修",      "微信报修 微信"};
    // Worker numbers are turned into names, and not in the stored order: 1008,1004 comes out as
    // 陈志强,吴海涛. A value that is no number, such as 维保单位, is shown as it is.
    const QStringList workers{"陈志强,吴海涛", "维保单位", "", "", "", "", ""};
    for (int r = 1; r < 8; ++r) {
        EXPECT_EQ(list->textMatrix(r, 3), sources[r - 1]) << r;
        EXPECT_EQ(list->textMatrix(r, 20), workers[r - 1]) << r;
    }
    // The printed order is purple from its state column on; the others keep the grid's colour.
    EXPECT_EQ(list->cellForeColor(1, 1), QColor(192, 0, 192));
    EXPECT_EQ(list->cellForeColor(1, 22), QColor(192, 0, 192));
    EXPECT_FALSE(list->cellForeColor(1, 0).isValid());
    EXPECT_FALSE(list->cellForeColor(2, 5).isValid());
    // Three lines: three and a half text heights.
    EXPECT_EQ(list->rowHeight(1), qRound(3.5 * list->heightForLines(1)));
    // Row 2 has a report of one line, so the difference shows that each row gets its own height.
    EXPECT_NE(list->rowHeight(2), list->rowHeight(1));
}

// The three reports cover a bare LF, a mix of both kinds of break, and CR LF alone. The mixed one
// has three lines, so counting only one kind of break would make its row too low.
class CentreLineBreaksTest : public CentreTest {
protected:
    CentreLineBreaksTest()
        : CentreTest(order("00000001", "01", "报修内容 = 'a' || char(10) || 'b'") +
                     order("00000002", "01", "报修内容 = 'a' || char(13, 10) || 'b' || char(10) || 'c'") +
                     order("00000003", "01", "报修内容 = 'a' || char(13, 10) || 'b'")) {}
};

// A report's lines broken by a bare LF make its row as tall as those broken by CR LF.
TEST_F(CentreLineBreaksTest, EachRowIsAsTallAsItsReport) {
    openWindow();
    auto* list = grid(w, "MSFlexGrid1");
    ASSERT_EQ(list->rows(), 4);
    for (int r = 1; r < list->rows(); ++r) {
        const QString text = list->textMatrix(r, repair::kCentreContent);
        // The row height is in twips and the laid-out text in pixels, so the height is converted
        // first. The row may be taller than its text, for margins, but never lower.
        EXPECT_GE(platform::Twips::toPixelsY(list->rowHeight(r)), testsupport::laidOutTextHeight(text, list->font()))
            << list->textMatrix(r, repair::kCentreNumber).toStdString();
    }
}

// The list is 00000015, 00000013, 00000005, 00000003. A search for "3" by part of the number would
// leave row 1 for 00000013, so staying on row 1 proves that the whole number is compared; the full
// number then goes to row 4.
TEST_F(CentreListTest, FindMatchesTheWholeNumberAndSelectsItsRow) {
    openWindow();
    auto* list = grid(w, "MSFlexGrid1");
    // Puts the selection on a known row, without which the unchanged row after the failed search
    // would prove nothing.
    click(w, "MSFlexGrid1", 1, 2);
    type(w, "Text2", "3");
    click(w, "Command4");
    EXPECT_EQ(list->row(), 1);
    centretest::retype(w, "Text2", "00000003");
    click(w, "Command4");
    EXPECT_EQ(list->row(), 4);
    EXPECT_EQ(list->col(), 0);
    // The selection runs from column 0 to the last one, including the hidden columns.
    EXPECT_EQ(list->colSel(), 22);
}

// One minute counts down from 60 the first time. The refresh on tick 60 sets the label to 59 at
// once, so the next one is due after 59 ticks, not 60. The test sends the ticks itself and does
// not wait for real time.
TEST_F(CentreListTest, TimedRefreshComesOnTick60ThenEvery59AndSkipsWhileTheFrameShows) {
    openWindow();
    retypeMinutes(w, "1");
    click(w, "Check7");
    EXPECT_TRUE(child<QTimer>(w, "Timer1")->isActive());
    // Inserted past the window, so the order can appear in the list only after a reload.
    centretest::runSql(order("00000020", "01"));
    tick(w, "Timer1", 59);
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), "1");
    EXPECT_FALSE(listed().contains("00000020"));
    tick(w, "Timer1");
    EXPECT_TRUE(listed().contains("00000020"));
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), "59");

    centretest::runSql(order("00000021", "01"));
    // With the label at 59, these 58 ticks stop one short of the next refresh.
    tick(w, "Timer1", 58);
    EXPECT_FALSE(listed().contains("00000021"));
    // Due now, but the dispatch frame is open: skipped, not postponed.
    openOrder("00000020");
    ASSERT_TRUE(child<QWidget>(w, "Frame1")->isVisible());
    tick(w, "Timer1");
    EXPECT_FALSE(listed().contains("00000021"));
    click(w, "Command6");
    tick(w, "Timer1");
    EXPECT_FALSE(listed().contains("00000021"));
    // The skipped refresh still restarted the countdown at 59, and the tick after closing the
    // frame brought it to 58. A postponed refresh would have listed 00000021 on that tick.
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), "58");

    // 0 minutes hides the countdown and never refreshes.
    retypeMinutes(w, "0");
    // The new minutes are taken up on the next tick, so one is needed before the label is checked.
    tick(w, "Timer1");
    EXPECT_FALSE(child<QLabel>(w, "Label7")->isVisible());
}

}  // namespace
