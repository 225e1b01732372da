// The order window: its frame (department, month, calendar, equipment pick,
// layout), the list, the generation and the sheet's operations.
#include <QMdiSubWindow>
#include <QScrollBar>
#include <functional>

#include "app/globals.h"
#include "client/menu_commands.h"
#include "order_fixture.h"
#include "platform/month_drop_down.h"
#include "support/menu_windows.h"

namespace orders_test {
namespace {

using platform::MsgAnswer;
using testsupport::rowsOf;

// The question Command1 asks before it makes an order. Yes generates orders from the plan; No
// opens an empty sheet for a hand-made one, so a test has to queue an answer before that click.
const QString kGenerate = QStringLiteral("是否根据维保月份计划自动生成维保单");

// ---- frame --------------------------------------------------------------------

using OrderFrameTest = OrderWindowTest;

// Opened with false, the window offers the user's department but leaves it unchosen: index -1, no
// rows and no sheet. The fixed day of these tests is 2026-03-18, which the month picker shows at
// the start.
TEST_F(OrderFrameTest, TheWindowOpensOnTheUsersDepartmentWithNothingChosen) {
    app::AppGlobals().CompanyTitle = QStringLiteral("翠湖物业管理有限公司");
    openOrders(false);
    EXPECT_EQ(w->windowTitle(), "养护单管理");
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo1")), QStringList({kDepartment}));
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentIndex(), -1);
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1")->date(), QDate(2026, 3, 18));
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1")->displayFormat(), "yyyy-MM-dd");
    EXPECT_TRUE(child<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_EQ(child<QLabel>(w, "Label2(0)")->text(), "翠湖物业管理有限公司");
    EXPECT_EQ(list()->columnCount(), 9);
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_FALSE(child<QWidget>(w, "Picture3")->isVisible());
    // With no department chosen there is nothing to add, save, void, dispatch or close, so these
    // buttons stay off. Command7 is the one expected to work in this state.
    for (const char* off : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command9"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_TRUE(enabled("Command7"));
}

TEST_F(OrderFrameTest, TheCalendarOffersTheDaysOfThePickersMonth) {
    openOrders(false);
    auto* calendar = child<QCalendarWidget>(w, "MonthView1");
    struct Case {
        QDate picked, first, last;
    };
    // The picker's month sets the calendar's limits. February covers the leap year rule: 2024 ends
    // on the 29th, 2023 on the 28th, and 2100 also on the 28th because a century not divisible by
    // 400 is no leap year. April stands for the 30-day months.
    for (const Case& c :
         {Case{{2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}}, Case{{2023, 2, 10}, {2023, 2, 1}, {2023, 2, 28}},
          Case{{2100, 2, 10}, {2100, 2, 1}, {2100, 2, 28}}, Case{{2026, 4, 10}, {2026, 4, 1}, {2026, 4, 30}}}) {
        child<QDateEdit>(w, "DTPicker1")->setDate(c.picked);
        EXPECT_EQ(calendar->minimumDate(), c.first);
        EXPECT_EQ(calendar->maximumDate(), c.last);
    }
}

TEST_F(OrderFrameTest, ADepartmentWithoutEquipmentInServiceIsNotOffered) {
    // The login has to come before the window opens, because the department offered is the user's.
    // D9 has no equipment in service, so the box stays empty instead of offering a department
    // without pieces.
    login({"1002", "李四", "D9", "财务部", "P2", "会计"});
    openOrders(false);
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->count(), 0);
}

class OrderListTest : public OrderWindowTest {
protected:
    // An order's state follows from the dates it holds. Order 1 has none and counts as created, 2
    // is dispatched and closed, 3 is voided, 4 belongs to D2, and 5 is dispatched but still open.
    // Tests below address these orders by list row, so a change here moves their row numbers.
    OrderListTest()
        : OrderWindowTest(OrderRow(1) + OrderRow(2, "'2026-03-10 00:00:00'", "'2026-03-12 00:00:00'") +
                          OrderRow(3, "NULL", "NULL", "'2026-03-11 00:00:00'") +
                          OrderRow(4, "NULL", "NULL", "NULL", "NULL", "D2") + OrderRow(5, "'2026-03-10 00:00:00'")) {}
};

TEST_F(OrderListTest, TheListShowsTheDepartmentsMonthWithoutVoidedAndClosedOrders) {
    openOrders();
    EXPECT_TRUE(enabled("Command1"));
    EXPECT_EQ(listRows(list()),
              QStringList({"1|WBD000001|冷却水泵|维保1||||", "2|WBD000005|冷却水泵|维保5||2026-03-10||"}));
    // Column 8 carries the row's database ID.
    EXPECT_EQ(list()->text(1, 8), rowsOf("SELECT ID FROM 设备维保单 WHERE Serial_number = 5").value(0));
    // Unticked, the closed order shows at the next refresh.
    testsupport::click(w, "Check1");
    // Still two rows: a click on the check box alone does not read the list again.
    EXPECT_EQ(list()->rowCount(), 2);
    // Another day of the same month is enough to trigger the refresh. The closed order 2 now joins
    // 1 and 5, which makes three rows; the voided order stays out whatever the check box says.
    child<QDateEdit>(w, "DTPicker1")->setDate(QDate(2026, 3, 2));
    EXPECT_EQ(list()->rowCount(), 3);
    child<QDateEdit>(w, "DTPicker1")->setDate(QDate(2026, 4, 2));
    EXPECT_EQ(list()->rowCount(), 0);
}

TEST_F(OrderListTest, EveryColumnOfTheListHasAHeading) {
    openOrders();
    QStringList headless;
    for (int c = 0; c < list()->columnCount(); ++c)
        if (!list()->isColumnHidden(c) && list()->columnWidth(c) > 0 &&
            list()->model()->headerData(c, Qt::Horizontal).toString().isEmpty())
            headless << QStringLiteral("%1: %2 px").arg(c).arg(list()->columnWidth(c));
    EXPECT_EQ(headless, QStringList());
    EXPECT_EQ(list()->text(0, 8), rowsOf("SELECT ID FROM 设备维保单 WHERE Serial_number = 1").value(0));
}

// The calendar drops under a date box that takes typing and writes the day
// picked into it; under a box that takes none it stays shut, so no pick
// shows a date that is not stored.
TEST_F(OrderListTest, TheCalendarFillsTheDateBoxesThatTakeTyping) {
    openOrders();
    auto* calendar = child<QCalendarWidget>(w, "MonthView1");
    struct Case {
        int row;  // 0 not yet dispatched, 1 dispatched
        int box;
        bool drops;
        QDate day;
    };
    // Boxes 0 and 11 belong to the state before dispatch, 7 and 13 to the state after it, so the
    // same box is tried once where it drops and once where it stays shut. The cases are grouped by
    // row because a change of row leaves an edited sheet.
    for (const Case& c :
         {Case{0, 0, true, {2026, 3, 3}}, Case{0, 11, true, {2026, 3, 5}}, Case{0, 7, false, {2026, 3, 4}},
          Case{0, 13, false, {2026, 3, 6}}, Case{1, 7, true, {2026, 3, 4}}, Case{1, 13, true, {2026, 3, 6}},
          Case{1, 0, false, {2026, 3, 3}}, Case{1, 11, false, {2026, 3, 5}}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", box " << c.box);
        // The order is shown again only when the row changes or no sheet is open. That happens for
        // the first case, with no sheet to leave, and at the step from row 0 to row 1. By then
        // boxes 0 and 11 hold picked days, so the save question comes up and No drops them.
        if (list()->selectedRow() != c.row || caption("Command9") != "关闭查看") {
            if (caption("Command9") == "关闭查看")
                messages.expect("养护单已修改，是否保存？", MsgAnswer::No);
            view(c.row);
        }
        // Kept so that a box whose calendar stays shut can be compared with its own earlier text;
        // some of them are not empty.
        const QString before = box(c.box);
        testsupport::click(w, QStringLiteral("Text1(%1)").arg(c.box).toUtf8().constData());
        ASSERT_EQ(calendar->isVisible(), c.drops);
        if (c.drops) {
            testsupport::clickDay(w, "MonthView1", c.day);
            EXPECT_FALSE(calendar->isVisible());
        }
        EXPECT_EQ(box(c.box), c.drops ? c.day.toString("yyyy-MM-dd") : before);
    }
    // Other boxes open nothing.
    testsupport::click(w, "Text1(3)");
    EXPECT_FALSE(calendar->isVisible());
}

// 派单 and 销单 close the calendar: a click meant for the boxes it lay over
// picks no day.
TEST_F(OrderListTest, DispatchAndClosingPutTheCalendarAway) {
    openOrders();
    view(0);
    auto* calendar = child<QCalendarWidget>(w, "MonthView1");
    // A valid dispatch date is typed first, so that the dispatch goes through while the calendar
    // is still open over the sheet.
    retype(11, "2026-03-18");
    testsupport::click(w, "Text1(11)");
    ASSERT_TRUE(calendar->isVisible());
    testsupport::click(w, "Command5");
    EXPECT_EQ(writing(), "0001");
    EXPECT_FALSE(calendar->isVisible());
    // Closing needs all of these boxes filled. The closer in box 12 is missing here because the
    // dispatch has already preset it with the user's name.
    for (const auto& [box, text] : {std::pair{6, QString("已完成")},
                                    {7, QString("2026-03-18")},
                                    {8, QString("赵六")},
                                    {9, QString("钱七")},
                                    {13, QString("2026-03-18")}})
        retype(box, text);
    testsupport::click(w, "Text1(7)");
    ASSERT_TRUE(calendar->isVisible());
    testsupport::click(w, "Command6");
    EXPECT_EQ(writing(), "0000");
    EXPECT_FALSE(calendar->isVisible());
    // Both dates are the ones typed, so neither the open calendar nor its closing has put another
    // day into a box.
    EXPECT_EQ(rowsOf("SELECT 完成日期, 销单日期 FROM 设备维保单 WHERE Serial_number = 1"),
              QStringList({"2026-03-18 00:00:00|2026-03-18 00:00:00"}));
}

TEST_F(OrderListTest, TheSheetFollowsTheStateTableWithItsPresets) {
    openOrders();
    // The tick is removed first and the date changed after it, because the date change is what
    // reads the list again. Closed order 2 then stands between 1 and 5, which gives the row order
    // of the cases below.
    testsupport::click(w, "Check1");
    child<QDateEdit>(w, "DTPicker1")->setDate(QDate(2026, 3, 2));
    ASSERT_EQ(list()->rowCount(), 3);  // created, closed, dispatched
    struct Case {
        int row;
        QString writing, open, preset10, preset12;
    };
    // Box 10 shows the stored dispatcher 李四 once there is one, and until then the logged-in user
    // 张伟. Box 12 offers the user only in the dispatched state, where closing is the next step; the
    // closed order has no closer stored and stays empty.
    for (const Case& c : {Case{0, "1110", "0,2,3,5,10,11", "张伟", ""}, Case{1, "0000", "", "李四", ""},
                          Case{2, "0001", "6,7,8,9,12,13", "李四", "张伟"}}) {
        // Moving from one order to the next expects no save question, although boxes 10 and 12
        // were preset: a preset does not count as an edit.
        view(c.row);
        SCOPED_TRACE(c.row);
        EXPECT_EQ(caption("Command9"), "关闭查看");
        EXPECT_TRUE(enabled("Command4"));
        EXPECT_EQ(writing(), c.writing);
        EXPECT_EQ(editableBoxes(), c.open);
        EXPECT_EQ(box(10), c.preset10);
        EXPECT_EQ(box(12), c.preset12);
    }
    testsupport::click(w, "Command9");
    EXPECT_FALSE(child<QWidget>(w, "Picture3")->isVisible());
    EXPECT_EQ(writing(), "0000");
    EXPECT_FALSE(enabled("Command4"));
}

// A Created order's equipment box takes typing and shows a long name from
// its start, as a read-only box does, also when it is filled while open.
TEST_F(OrderListTest, AnOpenBoxShowsTheBeginningOfALongName) {
    const QString name = QStringLiteral("SB-09 一号楼地下二层生活水泵房变频恒压供水设备及其控制柜");
    database.run(OrderRow(6) + "UPDATE 设备维保单 SET 设备名称 = '" + name + "' WHERE Serial_number = 6");
    openOrders();
    view(0);
    ASSERT_EQ(list()->text(2, 1), "WBD000006");
    // The sheet is already open on row 0, so this click refills an open box, the case in which the
    // cursor could be left at the end of the text.
    clickRow(w, "ListView1", 2);
    auto* box = child<QLineEdit>(w, "Text1(2)");
    ASSERT_TRUE(editable(2));
    ASSERT_EQ(box->text(), name);
    // Guards the check that follows. If the name fitted into the box, its beginning would show
    // wherever the cursor stood and the test would prove nothing.
    ASSERT_GT(box->fontMetrics().horizontalAdvance(name), box->contentsRect().width()) << "the name is not cut";
    EXPECT_EQ(box->cursorPosition(), 0);
}

TEST_F(OrderListTest, VoidingTheSecondOfThreeRenumbersAndReleasesItsLine) {
    database.run(
        "UPDATE 设备维保单 SET 维保ID = 11 WHERE Serial_number = 5;"
        "UPDATE 设备维保单 SET 派单日期 = NULL, 派单人 = NULL WHERE Serial_number = 5;"
        "UPDATE 设备年度养护计划详细 SET 维保单 = 1 WHERE ID = 11;");
    database.run(OrderRow(6));
    openOrders();
    ASSERT_EQ(list()->rowCount(), 3);
    view(1);
    // Answered No, the void leaves the list as it was, and the same click can be repeated with
    // Yes.
    messages.expect("确认要作废WBD000005维保单?", MsgAnswer::No);
    testsupport::click(w, "Command3");
    EXPECT_EQ(list()->rowCount(), 3);
    messages.expect("确认要作废WBD000005维保单?", MsgAnswer::Yes);
    testsupport::click(w, "Command3");
    EXPECT_EQ(listRows(list()), QStringList({"1|WBD000001|冷却水泵|维保1||||", "2|WBD000006|冷却水泵|维保6||||"}));
    // Voiding keeps the row and writes the day into 作废日期; nothing is deleted.
    EXPECT_EQ(rowsOf("SELECT 作废日期 FROM 设备维保单 WHERE Serial_number = 5"), QStringList({"2026-03-18 00:00:00"}));
    // The mark of the plan line goes back from 1 to 0 together with the void.
    EXPECT_EQ(rowsOf("SELECT 维保单 FROM 设备年度养护计划详细 WHERE ID = 11"), QStringList({"0"}));
    EXPECT_EQ(writing(), "0000");
    EXPECT_TRUE(enabled("Command1"));
    // A hand-made order touches no line.
    view(1);
    messages.expect("确认要作废WBD000006维保单?", MsgAnswer::Yes);
    testsupport::click(w, "Command3");
    EXPECT_EQ(rowsOf("SELECT ID, coalesce(维保单, 'Null') FROM 设备年度养护计划详细 WHERE ID IN (11, 12, 13, 14)"),
              QStringList({"11|0", "12|1", "13|Null", "14|Null"}));
}

TEST_F(OrderListTest, AnOrderVoidedOrClosedByAnotherUserIsToldAndShownReadOnly) {
    openOrders();
    view(0);
    // Gives the dispatch a valid date, so that it is refused for the other user's change and not
    // for an empty box.
    retype(11, "2026-03-18");
    // Another user closes it meanwhile.
    database.run("UPDATE 设备维保单 SET 派单日期 = '2026-03-17', 销单日期 = '2026-03-18' WHERE Serial_number = 1");
    // The window still shows the order as created. Dispatch and save both have to notice at the
    // moment of writing that the stored row has moved on, and both then refuse with the same
    // message.
    messages.expect("维保单WBD000001已被他人处理，本次操作未保存！");
    testsupport::click(w, "Command5");
    messages.expect("维保单WBD000001已被他人处理，本次操作未保存！");
    testsupport::click(w, "Command2");

    // The closed order is turned into a voided one, still behind the window's back, to cover the
    // second way an order can be taken away.
    database.run(
        "UPDATE 设备维保单 SET 派单日期 = NULL, 销单日期 = NULL, 作废日期 = '2026-03-18'"
        " WHERE Serial_number = 1");
    // The date typed is still not stored: leaving it asks.
    messages.expect("养护单已修改，是否保存？", MsgAnswer::No);
    // Showing the order again reads its stored state, so the sheet comes up with no box open and
    // no writing button on.
    view(0);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(writing(), "0000");
    EXPECT_EQ(editableBoxes(), "");
    // Box 10 was preset with the user's name, but the refused dispatch and save left the column
    // NULL.
    EXPECT_EQ(rowsOf("SELECT 派单人 FROM 设备维保单 WHERE Serial_number = 1"), QStringList({"<null>"}));
}

// The checks stop at the first box that fails, so each message stands for one click and the boxes
// are filled step by step to reach the next check. A refused date or closer is replaced by a
// proposal, and the next click can succeed without more typing.
TEST_F(OrderListTest, DispatchAndClosingCheckTheirBoxesInOrder) {
    openOrders();
    view(0);
    retype(10, "");
    messages.expect("请输入派单人");
    testsupport::click(w, "Command5");
    retype(10, "王五");
    // Has the form of a date, yet February has no 30th day. The dispatch is refused and the box
    // then holds the current day, 2026-03-18.
    retype(11, "2026-02-30");
    messages.expect("请输入合法派单日期");
    testsupport::click(w, "Command5");
    EXPECT_EQ(box(11), "2026-03-18");
    // Still the two orders seeded as dispatched, 2 and 5: neither refused click has written
    // anything.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备维保单 WHERE 派单日期 IS NOT NULL"), QStringList({"2"}));
    testsupport::click(w, "Command5");
    EXPECT_EQ(rowsOf("SELECT 派单人, 派单日期 FROM 设备维保单 WHERE Serial_number = 1"),
              QStringList({"王五|2026-03-18 00:00:00"}));
    // The list row takes the new date from the dispatch itself, without a change of month or
    // department.
    EXPECT_EQ(list()->text(0, 5), "2026-03-18");
    EXPECT_EQ(writing(), "0001");
    EXPECT_EQ(editableBoxes(), "6,7,8,9,12,13");

    // Empties the preset closer, since otherwise the check of box 12 could never fail here. It is
    // reached only after boxes 6 to 9 are filled.
    retype(12, "");
    messages.expect("请输入完成情况");
    testsupport::click(w, "Command6");
    retype(6, "已完成");
    // An empty date counts as no valid date. The box is filled with the current day after the
    // message, which is why the later clicks get past it.
    messages.expect("请输入合法完成日期");
    testsupport::click(w, "Command6");
    EXPECT_EQ(box(7), "2026-03-18");
    retype(8, "赵六");
    retype(9, "钱七");
    messages.expect("请输入销单人");
    testsupport::click(w, "Command6");
    // After the refusal the user's name is back in the box, so the next click goes on to the
    // closing date.
    EXPECT_EQ(box(12), "张伟");
    messages.expect("请输入合法销单日期");
    // The first click finds box 13 empty, refuses and fills in the current day; the second one
    // closes the order.
    testsupport::click(w, "Command6");
    testsupport::click(w, "Command6");
    EXPECT_EQ(rowsOf("SELECT 维保情况, 完成日期, 完成人, 验收人, 销单人, 销单日期 FROM 设备维保单"
                     " WHERE Serial_number = 1"),
              QStringList({"已完成|2026-03-18 00:00:00|赵六|钱七|张伟|2026-03-18 00:00:00"}));
    EXPECT_EQ(list()->text(0, 6), "2026-03-18");
    EXPECT_EQ(list()->text(0, 7), "2026-03-18");
    EXPECT_EQ(writing(), "0000");
    EXPECT_EQ(editableBoxes(), "");
}

// Where the name box takes no typing, the pick takes no effect either: a
// dispatched or closed order keeps its name on the sheet.
TEST_F(OrderListTest, APickChangesNothingWhereTheNameTakesNoTyping) {
    openOrders();
    // Entering an order once shows the pick button for good.
    messages.expect(kGenerate, MsgAnswer::No);
    // The first click begins a hand-made order and the second cancels it. The pick button remains
    // visible afterwards, which makes a pick possible on the orders below.
    testsupport::click(w, "Command1");
    testsupport::click(w, "Command1");
    testsupport::click(w, "Check1");
    // Choosing the department again reads the list with the tick removed, so closed order 2
    // appears on row 1 and dispatched order 5 on row 2.
    testsupport::choose(w, "Combo1", kDepartment);
    ASSERT_EQ(listRows(list()).size(), 3);
    for (const int row : {1, 2}) {
        SCOPED_TRACE(list()->text(row, 1).toStdString());
        view(row);
        // The first three digits are 0 for a dispatched order (0001) as well as for a closed one
        // (0000).
        ASSERT_EQ(writing().left(3), "000");
        pick("E2 消防 水泵");
        EXPECT_EQ(box(2), "冷却水泵");
        EXPECT_FALSE(child<QWidget>(w, "List1")->isVisible());
    }
}

// ---- entry ----------------------------------------------------------------------

using OrderEntryTest = OrderWindowTest;

TEST_F(OrderEntryTest, AHandMadeOrderOnAnEmptyTableIsSavedWithEmptyTexts) {
    openOrders();
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    EXPECT_TRUE(child<QWidget>(w, "Picture3")->isVisible());
    // With no order stored yet the numbering starts at 1, padded to six digits.
    EXPECT_EQ(box(1), "WBD000001");
    EXPECT_FALSE(editable(1));
    // Boxes 10 and 11 stay locked during entry: an order has to be saved before it can be
    // dispatched. They open with the save further down.
    EXPECT_EQ(editableBoxes(), "0,2,3,5");
    EXPECT_EQ(caption("Command1"), "取消新增");
    EXPECT_EQ(writing(), "1000");
    EXPECT_FALSE(enabled("Command4"));
    EXPECT_FALSE(enabled("Command9"));
    // While entering only 维保日期 opens the calendar.
    testsupport::click(w, "Text1(11)");
    EXPECT_FALSE(child<QWidget>(w, "MonthView1")->isVisible());
    testsupport::click(w, "Text1(0)");
    EXPECT_TRUE(child<QWidget>(w, "MonthView1")->isVisible());
    testsupport::click(w, "Text1(3)");

    testsupport::click(w, "Command2");
    EXPECT_EQ(rowsOf("SELECT 维保单编号, Serial_number, 部门, 年月, coalesce(维保日期, 'Null'), 维保人, 设备, 设备名称,"
                     " 维保内容, 维保情况, 完成人, 验收人, 派单人, 销单人, coalesce(维保ID, 'Null') FROM 设备维保单"),
              QStringList({"WBD000001|1|D1|2026年3月|Null" + QString(10, QLatin1Char('|')) + "Null"}));
    EXPECT_EQ(listRows(list()), QStringList({"1|WBD000001||||||"}));
    // The save leaves the new order selected and shown in its created state, with the buttons,
    // boxes and preset dispatcher that go with it.
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(caption("Command1"), "新增养护单");
    EXPECT_EQ(caption("Command9"), "关闭查看");
    EXPECT_EQ(writing(), "1110");
    EXPECT_TRUE(enabled("Command4"));
    EXPECT_EQ(editableBoxes(), "0,2,3,5,10,11");
    EXPECT_EQ(box(10), "张伟");
}

TEST_F(OrderEntryTest, CancellingTheEntryWritesNothing) {
    openOrders();
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    retype(3, "王五");
    // During entry the same button reads 取消新增. Cancelling drops the typed worker without a
    // question, empties the box and uses up no row.
    testsupport::click(w, "Command1");
    EXPECT_FALSE(child<QWidget>(w, "Picture3")->isVisible());
    EXPECT_EQ(caption("Command1"), "新增养护单");
    EXPECT_EQ(writing(), "0000");
    EXPECT_EQ(box(3), "");
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备维保单"), QStringList({"0"}));
}

TEST_F(OrderEntryTest, QuotesSemicolonsAndChineseAreStoredAndShownUnchanged) {
    // The quote and the SQL in this text would change a statement put together from it. It has to
    // reach the database as plain data and come back the same in every box it is typed into.
    const QString tricky = QStringLiteral("O'Brien; 张三 -- '); DROP TABLE 设备;");
    openOrders();
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    testsupport::click(w, "Command8");
    // The list holds the pieces of the chosen department, each as its code, a blank and its name.
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List1")), QStringList({"E1 冷却水泵", "E2 消防 水泵"}));
    // This name contains a blank itself, so the name is all that follows the code and not just the
    // last word.
    testsupport::clickItem(w, "List1", "E2 消防 水泵");
    EXPECT_EQ(box(2), "消防 水泵");
    EXPECT_FALSE(child<QWidget>(w, "List1")->isVisible());
    // A month without its leading zero is accepted; the stored date and the box shown later both
    // read 2026-03-20.
    retype(0, "2026-3-20");
    retype(3, tricky);
    retype(5, tricky + "\n第二行");
    testsupport::click(w, "Command2");
    // The line break typed as \n is stored as \r\n. Showing the order turns it back, so the sheet
    // does not gain characters from one save to the next.
    EXPECT_EQ(rowsOf("SELECT 设备, 设备名称, 维保人, 维保内容, 维保日期 FROM 设备维保单"),
              QStringList({"E2|消防 水泵|" + tricky + "|" + tricky + "\r\n第二行|2026-03-20 00:00:00"}));

    view(0);
    retype(10, tricky);
    retype(11, "2026-03-18");
    testsupport::click(w, "Command5");
    view(0);
    // Box 12 is among these: the typed closer replaces the preset user name.
    for (int i : {6, 8, 9, 12})
        retype(i, tricky);
    retype(7, "2026-03-18");
    retype(13, "2026-03-18");
    testsupport::click(w, "Command6");
    view(0);
    EXPECT_EQ(box(3), tricky);
    EXPECT_EQ(box(5), tricky + "\n第二行");
    for (int i : {6, 8, 9, 10, 12})
        EXPECT_EQ(box(i), tricky) << i;
    EXPECT_EQ(box(0), "2026-03-20");
}

// The pick list shows its longest name whole, and it is read as it drops: a
// piece added in the ledger after the department was chosen is offered.
TEST_F(OrderEntryTest, ThePickListShowsEveryPieceWholeAsItIsNow) {
    openOrders();
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    const QString longName = QStringLiteral("一号楼地下二层生活水泵房变频恒压供水设备及其控制柜");
    // The insert comes after the department was chosen and before the list drops, so a list filled
    // at the choice would miss E5.
    database.run("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('E5', '" + longName + "', '01', 'D1');");
    testsupport::click(w, "Command8");
    auto* picks = child<QListWidget>(w, "List1");
    ASSERT_TRUE(picks->isVisible());
    EXPECT_EQ(testsupport::listTexts(picks), QStringList({"E1 冷却水泵", "E2 消防 水泵", "E5 " + longName}));
    EXPECT_EQ(testsupport::CutDroppedList(picks), "");
    EXPECT_FALSE(picks->horizontalScrollBar()->isVisible());
    // The list grows to fit its longest name but has to stay inside the sheet.
    EXPECT_TRUE(child<QWidget>(w, "Picture1")->rect().contains(picks->geometry()));
    testsupport::clickItem(w, "List1", "E5 " + longName);
    EXPECT_EQ(box(2), longName);
}

TEST_F(OrderEntryTest, APieceWhoseCodeHoldsABlankIsStoredUnderItsWholeCode) {
    // Code and name both hold a blank. Cutting the entry "SP 01 软 水泵" at its first blank would
    // give the code SP and the name "01 软 水泵", so the shown text alone cannot tell where the code
    // ends.
    database.run("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('SP 01', '软 水泵', '01', 'D1');");
    openOrders();
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    testsupport::click(w, "Command8");
    testsupport::clickItem(w, "List1", "SP 01 软 水泵");
    EXPECT_EQ(box(2), "软 水泵");
    testsupport::click(w, "Command2");
    EXPECT_EQ(rowsOf("SELECT 设备, 设备名称 FROM 设备维保单"), QStringList({"SP 01|软 水泵"}));
}

// A shared database without the unique index on the number, where an old
// order whose serial lags behind holds the number the next order gets.
class OrderSharedNumberTest : public OrderWindowTest {
protected:
    // The index has to go first, or a second row with the same number would be refused. The
    // highest serial is 1, so the next order gets serial 2 and the number WBD000002, which the old
    // order with serial 0 already holds.
    OrderSharedNumberTest()
        : OrderWindowTest(OrderRow(1) +
                          "DROP INDEX ux_设备维保单_维保单编号;"
                          "INSERT INTO 设备维保单 (维保单编号, Serial_number, 部门, 年月, 设备, 设备名称, 维保人)"
                          " VALUES ('WBD000002', 0, 'D1', '2026年2月', 'E1', '冷却水泵', '旧单');") {}
};

TEST_F(OrderSharedNumberTest, AHandMadeOrderShowsTheRowItsInsertMade) {
    openOrders();
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    EXPECT_EQ(box(1), "WBD000002");
    retype(3, "王五");
    testsupport::click(w, "Command2");
    // Two rows now share the number, and the new one is told apart by its worker 王五. Looked up by
    // number alone, the old order 旧单 could be taken for it; that one belongs to February and must
    // not appear in March.
    EXPECT_EQ(listRows(list()), QStringList({"1|WBD000001|冷却水泵|维保1||||", "2|WBD000002||王五||||"}));
}

TEST_F(OrderEntryTest, APlannedDayThatIsNoDateIsRefused) {
    openOrders();
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    // Text that is no date stops the save before a row is made. An empty planned day is different:
    // it is saved as NULL.
    retype(0, "下周一");
    messages.expect("请输入合法维保日期");
    testsupport::click(w, "Command2");
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备维保单"), QStringList({"0"}));
}

TEST_F(OrderEntryTest, GenerationListsTheDepartmentsOrdersAndShowsTheFirst) {
    // The voided order still occupies number 1, so the generated orders start at WBD000002.
    database.run(OrderRow(1, "NULL", "NULL", "'2026-03-11 00:00:00'"));
    openOrders();
    messages.expect(kGenerate, MsgAnswer::Yes);
    testsupport::click(w, "Command1");
    EXPECT_EQ(rowsOf("SELECT 维保单编号, 部门, 维保ID FROM 设备维保单 WHERE 维保ID IS NOT NULL ORDER BY ID"),
              QStringList({"WBD000002|D1|11", "WBD000003|D2|14"}));
    // D1's order only: no voided order, no other department's.
    EXPECT_EQ(listRows(list()), QStringList({"1|WBD000002|冷却水泵|||||"}));
    EXPECT_TRUE(child<QWidget>(w, "Picture3")->isVisible());
    EXPECT_EQ(box(1), "WBD000002");
    EXPECT_EQ(box(5), "轴承加油");
    EXPECT_EQ(box(4), "YHJHD1202603000001");
    EXPECT_EQ(writing(), "1110");

    // A second generation adds nothing.
    testsupport::click(w, "Command9");
    messages.expect(kGenerate, MsgAnswer::Yes);
    testsupport::click(w, "Command1");
    // Three is the voided order and the two generated ones. Lines that already have their order
    // are passed over.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 设备维保单"), QStringList({"3"}));
}

// The dispatch writes only its own two columns and the order's other boxes
// lock once it is dispatched: while they hold edits not yet saved, 派单 is
// refused and writes nothing, so they can still be saved.
TEST_F(OrderEntryTest, ADispatchWaitsForTheSheetsEditsToBeSaved) {
    // A second piece under the planned pump's name.
    database.run("INSERT INTO 设备 (编号, 名称, 类型, 部门编号) VALUES ('E4', '冷却水泵', '01', 'D1');");
    openOrders();
    // An order begun by hand and cancelled shows the pick button for good.
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    testsupport::click(w, "Command1");
    messages.expect(kGenerate, MsgAnswer::Yes);
    testsupport::click(w, "Command1");
    // The cancelled entry has used up no number, so the generated order gets the first one.
    ASSERT_EQ(box(1), "WBD000001");
    const QString order =
        "SELECT coalesce(维保日期, '-'), 维保人, 维保内容, coalesce(派单人, '-'),"
        " coalesce(派单日期, '-'), 设备 FROM 设备维保单 WHERE 维保单编号 = 'WBD000001'";
    const QStringList generated{"-|<null>|轴承加油|-|-|E1"};
    ASSERT_EQ(rowsOf(order), generated);
    // Each edit is kept as a function because it is made on a freshly shown sheet, one at a time:
    // every kind of edit has to hold up the dispatch by itself.
    const struct {
        const char* edit;
        std::function<void()> make;
    } edits[] = {
        {"a day picked",
         [&] {
             testsupport::click(w, "Text1(0)");
             testsupport::clickDay(w, "MonthView1", QDate(2026, 3, 20));
         }},
        {"a worker typed", [&] { retype(3, "王五"); }},
        {"the content typed", [&] { retype(5, "轴承加油，换密封"); }},
        {"another piece of the same name picked",
         [&] {
             pick("E4 冷却水泵");
             // The name reads the same before and after the pick, and only the code has changed
             // from E1 to E4. A comparison of the box texts would miss this edit.
             EXPECT_EQ(box(2), "冷却水泵");
         }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        view(0);
        e.make();
        messages.expect("养护单已修改，请先保存养护单");
        testsupport::click(w, "Command5");
        EXPECT_TRUE(messages.done());
        // Neither the edit nor the dispatch has reached the table, and the boxes are still open,
        // so the user can go on to save.
        EXPECT_EQ(rowsOf(order), generated);
        EXPECT_EQ(writing(), "1110");
        EXPECT_EQ(editableBoxes(), "0,2,3,5,10,11");
        // Leaving the sheet asks for the edits kept; 否 drops them.
        messages.expect("养护单已修改，是否保存？", MsgAnswer::No);
        testsupport::click(w, "Command9");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(rowsOf(order), generated);
    }

    // Saved, the same sheet is dispatched and the table holds all of it.
    view(0);
    testsupport::click(w, "Text1(0)");
    testsupport::clickDay(w, "MonthView1", QDate(2026, 3, 20));
    retype(3, "王五");
    pick("E4 冷却水泵");
    messages.expect("养护单已修改，请先保存养护单");
    testsupport::click(w, "Command5");
    // The refusal leaves the edits on the sheet, where the save that follows picks them up.
    EXPECT_EQ(box(0), "2026-03-20");
    EXPECT_EQ(box(3), "王五");
    testsupport::click(w, "Command2");
    // The dispatch date is typed after the save and does not hold up the dispatch, which writes
    // box 11 itself.
    retype(11, "2026-03-18");
    testsupport::click(w, "Command5");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(order), QStringList({"2026-03-20 00:00:00|王五|轴承加油|张伟|2026-03-18 00:00:00|E4"}));
    EXPECT_EQ(writing(), "0001");
}

// A saved new order and a dispatched or closed one take the rule of their
// new state at once: each next step is taken without showing the order again.
TEST_F(OrderEntryTest, EachStepOpensTheBoxesOfTheNextWithoutShowingTheOrderAgain) {
    openOrders();
    const struct {
        const char* road;
        std::function<void()> start;
    } roads[] = {
        {"generated",
         [&] {
             messages.expect(kGenerate, MsgAnswer::Yes);
             testsupport::click(w, "Command1");
             view(0);
         }},
        {"hand-made",
         [&] {
             messages.expect(kGenerate, MsgAnswer::No);
             testsupport::click(w, "Command1");
             testsupport::click(w, "Command8");
             testsupport::clickItem(w, "List1", "E1 冷却水泵");
             retype(5, "清洗");
         }},
    };
    // Both roads run in one window on one database. The second begins while the first order, by
    // then closed, is still on the sheet.
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.start();
        retype(3, "王五");
        testsupport::click(w, "Command2");
        // The number differs from road to road, so it is read from the sheet to find the order's
        // row later.
        const QString number = box(1);
        EXPECT_EQ(editableBoxes(), "0,2,3,5,10,11");
        EXPECT_EQ(box(10), "张伟");
        // Box 11 is still empty: the first click is refused and fills in the current day, the
        // second dispatches. No view() comes between the steps from here on.
        messages.expect("请输入合法派单日期");
        testsupport::click(w, "Command5");
        testsupport::click(w, "Command5");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(writing(), "0001");
        EXPECT_EQ(editableBoxes(), "6,7,8,9,12,13");
        EXPECT_EQ(box(12), "张伟");
        retype(6, "已完成");
        retype(7, "2026-03-18");
        retype(8, "赵六");
        retype(9, "钱七");
        retype(13, "2026-03-18");
        testsupport::click(w, "Command6");
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(rowsOf("SELECT 维保人, 派单人, 派单日期, 维保情况, 完成人, 验收人, 销单人, 销单日期"
                         " FROM 设备维保单 WHERE 维保单编号 = ?",
                         {number}),
                  QStringList({"王五|张伟|2026-03-18 00:00:00|已完成|赵六|钱七|张伟|2026-03-18 00:00:00"}));
        EXPECT_EQ(writing(), "0000");
        EXPECT_EQ(editableBoxes(), "");
    }
}

// ---- layout ---------------------------------------------------------------------

TEST_F(OrderEntryTest, ALowWindowScrollsTheSheetAndATallOneShowsItWhole) {
    openOrders();
    messages.expect(kGenerate, MsgAnswer::No);
    testsupport::click(w, "Command1");
    // The window sits in an MDI frame, and it is the frame that has to be resized for the layout
    // to follow.
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_TRUE(frame);
    auto* panel = child<QWidget>(w, "Picture3");
    auto* sheet = child<QWidget>(w, "Picture1");
    auto* scroll = child<QScrollBar>(w, "VScroll1");
    const int designed = panel->height();
    EXPECT_FALSE(scroll->isVisible());
    EXPECT_GE(sheet->y(), 0);

    // Takes away half of the panel's designed height, so the sheet no longer fits and the scroll
    // bar must appear.
    frame->resize(frame->width(), frame->height() - designed / 2);
    // Lets the resize be handled before positions are read.
    QApplication::processEvents();
    EXPECT_TRUE(scroll->isVisible());
    // At the top of the list, under the department, the month and the check box.
    EXPECT_EQ(panel->y(), child<QWidget>(w, "ListView1")->y());
    for (const char* above : {"Combo1", "DTPicker1", "Check1"})
        EXPECT_LT(child<QWidget>(w, above)->geometry().bottom(), panel->y()) << above;
    EXPECT_LE(panel->geometry().bottom(), child<QWidget>(w, "Picture2")->y());
    scroll->setValue(scroll->maximum());
    // Scrolled to its end, the sheet's lower edge meets the panel's: nothing is cut off and no
    // empty strip follows.
    EXPECT_EQ(sheet->geometry().bottom(), panel->contentsRect().bottom());
    // The bottom row of boxes is reachable.
    EXPECT_LE(child<QWidget>(w, "Text1(13)")->mapTo(panel, QPoint(0, 0)).y(), panel->contentsRect().bottom());

    // The height is read after the first resize, so the two add up. With a designed height of 400
    // the frame first loses 200 and then gains 400, ending 200 above its original height. The
    // panel returns to its designed height and does not grow beyond it.
    frame->resize(frame->width(), frame->height() + designed);
    QApplication::processEvents();
    EXPECT_EQ(panel->height(), designed);
    EXPECT_FALSE(scroll->isVisible());
    EXPECT_GE(sheet->y(), panel->contentsRect().top());
    EXPECT_LE(sheet->geometry().bottom(), panel->contentsRect().bottom());
}

TEST_F(OrderEntryTest, TheMenuOpensTheWindowOnce) {
    client::InstallMenuCommands(*main);
    // The second menu click has to find the window that is already open instead of making another.
    EXPECT_EQ(windowsAfterTwoMenuClicks("保养单管理", "frm养护单管理"), 1);
}

}  // namespace
}  // namespace orders_test
