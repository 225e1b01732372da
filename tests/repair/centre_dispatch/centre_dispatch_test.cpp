// The dispatch frame: opening an order, choosing its workers, dispatching and
// voiding it, and what another client changed meanwhile.
#include <QApplication>
#include <QListWidget>

#include "centre_fixture.h"
#include "repair/centre_dispatch/centre_dispatch.h"
#include "repair/orders/order_list.h"

namespace {

using centretest::CentreTest;
using centretest::click;
using centretest::order;
using centretest::rowsOf;
using centretest::type;
using platform::MsgAnswer;

// The columns a dispatch fills, read back joined by bars in this order. An order never dispatched
// gives eight nulls, which is how a declined dispatch is shown to have written nothing.
const char* kDispatchWritten =
    "SELECT 派工日期, 维修人, 维修单位, 派工人, 预约时间, 预约时段, 处理状态, 区域DH FROM PG派工单 WHERE 编号 = ?";

// Seeds one order for each state the tests need: 31 is untouched, 32 has a worker stored but no
// dispatch date, 33 has no source and both service boxes set, 34 has a manner that does not fit
// its source, 35 is dispatched, 36 is closed and 37 is voided. Tests refer to them by number, so a
// change to one row can alter the expectations of several tests.
class CentreDispatchTest : public CentreTest {
protected:
    CentreDispatchTest()
        : CentreTest(order("00000031", "01") + order("00000032", "01", "维修人 = '1008'") +
                     order("00000033", "01", "报修来源 = NULL, 报修方式 = '电话', 保修 = 1, 费用自理 = 1") +
                     order("00000034", "01", "报修来源 = '验房报修', 报修方式 = '上门'") +
                     order("00000035", "01",
                           "派工日期 = '2026-03-17 10:00:00', 维修人 = '维保单位', 派工人 = N'孙丽 1007',"
                           " 预约时间 = '2026-03-18 14:00:00', 预约时段 = '下午'") +
                     order("00000036", "01", "是否销单 = 1, 销单日期 = '2026-03-17 16:00:00'") +
                     order("00000037", "01", "撤消时间 = '2026-03-17 16:00:00'")) {}

    void SetUp() override {
        CentreTest::SetUp();
        openWindow();
        // Every state is listed.
        for (const char* name : {"Check6", "Check9"})
            centretest::setTicked(w, name, false);
        click(w, "Command2");
    }
};

TEST_F(CentreDispatchTest, ChecksInOrderThenWritesTheChoiceAndOnePushMessagePerWorker) {
    openOrder("00000031");
    EXPECT_TRUE(child<QWidget>(w, "Frame1")->isVisible());
    EXPECT_EQ(child<QLineEdit>(w, "Text1(6)")->text(), "00000031");
    EXPECT_EQ(child<QLabel>(w, "Label5(0)")->text(), "001 甲");
    EXPECT_EQ(child<QLabel>(w, "Label5(1)")->text(), "01 翠湖花园");
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), "王秀英 1003");
    EXPECT_EQ(child<QLineEdit>(w, "Text1(18)")->text(), "2026-03-18 10:20");
    EXPECT_TRUE(child<QLineEdit>(w, "Text1(0)")->isReadOnly());
    EXPECT_FALSE(child<QLineEdit>(w, "Text1(8)")->isReadOnly());

    // Each step mends what the step before was refused for and so lets the click get one check
    // further: dispatcher, workers, dispatch time, appointment, period. The steps build on each
    // other and cannot be reordered. Only the first one spoils a field that was valid.
    const struct {
        std::function<void()> before;
        const char* message;
        const char* focus;
    } steps[] = {
        {[&] { centretest::retype(w, "Combo2", " "); }, "派工人不能为空,请选择派工人员!", "Combo2"},
        {[&] { centretest::retype(w, "Combo2", "王秀英 1003"); }, "维修人员不能为空,请指定维修人员!", "Text1(9)"},
        {[&] {
             chooseWorkers({"1004", "1008"});
             // No user can empty it: the box is read-only and its picker refuses a time before the report's.
             child<QLineEdit>(w, "Text1(18)")->clear();
         },
         "请设置派工日期!", "Text1(18)"},
        {[&] { pickTime("Command17", "2026-03-18 12:00"); }, "请设置预约时间!", "Text1(5)"},
        {[&] { pickTime("Command10", "2026-03-19 09:00"); }, "请选择预约时段!", "Combo4"},
    };
    for (const auto& step : steps) {
        step.before();
        messages.expect(QString::fromUtf8(step.message));
        click(w, "Command12");
        EXPECT_TRUE(messages.done()) << step.message;
        // A refusal also moves the focus to the box the user has to fill.
        EXPECT_TRUE(child<QWidget>(w, step.focus)->hasFocus()) << step.message;
    }
    // The choice is kept in two forms: the numbers go into the row and address the push messages,
    // the names go into the box and the state text.
    EXPECT_EQ(w->ChosenWorkerNumbers(), "1004,1008");
    EXPECT_EQ(child<QLineEdit>(w, "Text1(9)")->text(), "陈志强,吴海涛");
    centretest::choose(w, "Combo4", "上午");
    messages.expect("您确定为任务单【00000031】进行派工吗?", MsgAnswer::No);
    click(w, "Command12");
    // All checks have passed by now, so the eight nulls are owed to the answer No alone.
    EXPECT_EQ(rowsOf(kDispatchWritten, {"00000031"}),
              QStringList({"<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"}));

    messages.expect("您确定为任务单【00000031】进行派工吗?", MsgAnswer::Yes);
    click(w, "Command12");
    EXPECT_TRUE(messages.done());
    // The time of the confirmation, not the box's.
    EXPECT_EQ(rowsOf(kDispatchWritten, {"00000031"}),
              QStringList({"2026-03-18 10:20:30|1004,1008|<null>|王秀英 1003|2026-03-19 09:00:00|上午|"
                           "中心已派工,维修人是陈志强,吴海涛|001,002,003,A01"}));
    // Two chosen workers give two rows, in the order in which they were chosen.
    EXPECT_EQ(rowsOf("SELECT 接收人, 消息类型 FROM 消息推送 ORDER BY ID"), QStringList({"1004|12", "1008|12"}));
    auto* list = grid(w, "MSFlexGrid1");
    const int row = list->row();
    // The cells below are read from the current row, so first make sure that it is this order's.
    ASSERT_EQ(list->textMatrix(row, 2), "00000031");
    EXPECT_EQ(list->textMatrix(row, 12), "上午");
    EXPECT_EQ(list->textMatrix(row, 13), "2026-03-19 09:00");
    // The list shows the stored time cut to the minute; the 12:00 picked in the box appears
    // nowhere.
    EXPECT_EQ(list->textMatrix(row, 15), "2026-03-18 10:20");
    EXPECT_EQ(list->textMatrix(row, 19), "王秀英 1003");
    EXPECT_EQ(list->textMatrix(row, 20), "陈志强,吴海涛");
    // A dispatched order cannot be dispatched again from the frame but can still be voided.
    EXPECT_FALSE(button(w, "Command12")->isEnabled());
    EXPECT_TRUE(button(w, "Command13")->isEnabled());
}

TEST_F(CentreDispatchTest, AnOpenedOrderSetsItsBoxesAndButtonsByItsState) {
    // The source and manner are those shown, not those stored. Order 33 has no source: it shows as
    // 微信报修, and that source replaces the stored 电话 with 微信. Order 34 stores 上门, but 验房报修 shows
    // APP. The buttons follow the state: 35 is dispatched and can only be voided, while 36 and 37
    // are finished and allow neither.
    const struct {
        const char* number;
        bool dispatch, voidIt;
        const char* source;
        const char* manner;
        const char* workers;
    } cases[] = {
        {"00000031", true, true, "业户报修", "电话", ""},   {"00000033", true, true, "微信报修", "微信", ""},
        {"00000034", true, true, "验房报修", "APP", ""},    {"00000035", false, true, "业户报修", "电话", "维保单位"},
        {"00000036", false, false, "业户报修", "电话", ""}, {"00000037", false, false, "业户报修", "电话", ""},
    };
    for (const auto& c : cases) {
        openOrder(c.number);
        EXPECT_EQ(button(w, "Command12")->text(), "派工确定");
        EXPECT_EQ(button(w, "Command12")->isEnabled(), c.dispatch) << c.number;
        EXPECT_EQ(button(w, "Command13")->isEnabled(), c.voidIt) << c.number;
        // Nothing would store a unit typed where 派工确定 is off.
        EXPECT_EQ(child<QLineEdit>(w, "Text1(8)")->isReadOnly(), !c.dispatch) << c.number;
        EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), c.source) << c.number;
        EXPECT_EQ(child<QComboBox>(w, "Combo5")->currentText(), c.manner) << c.number;
        EXPECT_EQ(child<QLineEdit>(w, "Text1(9)")->text(), c.workers) << c.number;
        // The box shows the time it was opened, not the stored one.
        EXPECT_EQ(child<QLineEdit>(w, "Text1(18)")->text(), "2026-03-18 10:20") << c.number;
    }
    // The stored dispatcher; a warranty clears the paid-service box.
    openOrder("00000035");
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), "孙丽 1007");
    EXPECT_EQ(child<QComboBox>(w, "Combo4")->currentText(), "下午");
    openOrder("00000033");
    EXPECT_TRUE(child<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(w, "Check2")->isChecked());
}

TEST_F(CentreDispatchTest, AMaintenanceUnitOrAContractorIsWrittenAsItStandsWithoutPushMessages) {
    const QString unit = "O'Brien; 维保\"单位\"";
    openOrder("00000031");
    centretest::retype(w, "Text1(8)", unit);
    click(w, "Command18");
    // With a unit typed, the picker offers the fixed entry 维保单位 and no staff. That entry is stored
    // as the worker, and the typed name goes to its own column.
    EXPECT_EQ(testsupport::listTexts(child<QListWidget>(w, "List3")), QStringList({"维保单位"}));
    click(w, "Command18");
    chooseWorkers({"维保单位"});
    fillAppointment();
    messages.expect("您确定为任务单【00000031】进行派工吗?", MsgAnswer::Yes);
    click(w, "Command12");
    EXPECT_EQ(rowsOf("SELECT 维修人, 维修单位, 处理状态 FROM PG派工单 WHERE 编号 = '00000031'"),
              QStringList({"维保单位|" + unit + "|中心已派工,维修人是维保单位"}));

    // A contractor of the office and category, in force from its first through its last day.
    const QString contractor = "张'三; 修缮";
    // Days are counted from 2026-03-18, the day of the test clock, and both ends are stored as
    // midnight. {0, 0} must be offered although the clock stands at 10:20, so the last day counts
    // as a whole. {-5, -1} ended on the 17th and {1, 5} begins on the 19th, so neither is offered.
    const struct {
        int fromDays, toDays;
        bool offered;
    } validity[] = {{0, 0, true}, {-5, -1, false}, {1, 5, false}, {-5, 5, true}};
    for (const auto& v : validity) {
        // Clears the row of the round before, so that one period alone decides what is offered.
        centretest::exec("DELETE FROM PG报修类别对应外委单位");
        centretest::exec(
            "INSERT INTO PG报修类别对应外委单位 (管理处代号, 报修类别代号, 外委单位名称, 开始日期, 结束日期)"
            " VALUES ('01', '001', ?, ?, ?)",
            {contractor, QDate(2026, 3, 18).addDays(v.fromDays).toString("yyyy-MM-dd 00:00:00"),
             QDate(2026, 3, 18).addDays(v.toDays).toString("yyyy-MM-dd 00:00:00")});
        openOrder("00000032");
        click(w, "Command18");
        const QStringList offered = testsupport::listTexts(child<QListWidget>(w, "List3"));
        EXPECT_EQ(offered.contains(contractor), v.offered) << v.fromDays << ".." << v.toDays;
        // A contractor in force is the only entry, in place of the staff; when none is in force
        // the list must not have exactly one entry.
        EXPECT_EQ(offered.size() == 1, v.offered) << v.fromDays;
        click(w, "Command29");
    }
    // Uses the contractor row left by the last round, so the last period in the table has to be
    // one that is offered.
    chooseWorkers({contractor});
    fillAppointment();
    messages.expect("您确定为任务单【00000032】进行派工吗?", MsgAnswer::Yes);
    click(w, "Command12");
    // The contractor replaces the stored worker 1008, and its name goes into the worker column
    // while the unit stays Null.
    EXPECT_EQ(rowsOf("SELECT 维修人, 维修单位, 处理状态 FROM PG派工单 WHERE 编号 = '00000032'"),
              QStringList({contractor + "|<null>|中心已派工,维修人是" + contractor}));
    // Checked once at the end, this covers both dispatches above.
    EXPECT_TRUE(rowsOf("SELECT * FROM 消息推送").isEmpty());
}

TEST_F(CentreDispatchTest, AnOrderChangedByAnotherClientMeanwhileIsNotWritten) {
    // What another client may have done since the order was opened: closed it, voided it, or
    // dispatched it and had it accepted. The first two share a message, the accepted one has its
    // own.
    const struct {
        const char* change;
        const char* message;
    } cases[] = {
        {"是否销单 = 1, 销单日期 = '2026-03-18 10:00:00'", "任务单【00000031】已被他人处理，本次操作未保存！"},
        {"撤消时间 = '2026-03-18 10:00:00'", "任务单【00000031】已被他人处理，本次操作未保存！"},
        {"派工日期 = '2026-03-18 10:00:00', 接单时间 = '2026-03-18 10:10:00'", "派工单已被维修人员接单,不能重新派工!"},
    };
    // False in the first round only, when nothing has been chosen yet and no question about
    // unsaved work is due.
    bool typed = false;
    for (const auto& c : cases) {
        // The dispatch no write took is still on screen: dropped.
        if (typed)
            messages.expect("派工信息已修改，是否保存？", MsgAnswer::No);
        click(w, "Command2");
        typed = true;
        openOrder("00000031");
        chooseWorkers({"1004"});
        fillAppointment();
        // Changes the row behind the window, which still shows the order as open. The refusal is
        // therefore expected after the user's Yes: the state has to be looked at again in the
        // database at that point, not taken from the screen.
        centretest::exec(QString("UPDATE PG派工单 SET %1 WHERE 编号 = '00000031'").arg(QString::fromUtf8(c.change)));
        messages.expect("您确定为任务单【00000031】进行派工吗?", MsgAnswer::Yes);
        messages.expect(QString::fromUtf8(c.message));
        click(w, "Command12");
        EXPECT_TRUE(messages.done()) << c.change;
        EXPECT_EQ(rowsOf("SELECT 维修人, 处理状态 FROM PG派工单 WHERE 编号 = '00000031'"),
                  QStringList({"<null>|<null>"}));
        EXPECT_TRUE(rowsOf("SELECT * FROM 消息推送").isEmpty());
        // The list must not show a worker for a dispatch that was not stored.
        EXPECT_EQ(grid(w, "MSFlexGrid1")->textMatrix(grid(w, "MSFlexGrid1")->row(), 20), "");
        // Puts the order back to undispatched, so that the next round can open it with the
        // dispatch button enabled.
        centretest::exec(
            "UPDATE PG派工单 SET 是否销单 = 0, 销单日期 = NULL, 撤消时间 = NULL, 派工日期 = NULL,"
            " 接单时间 = NULL WHERE 编号 = '00000031'");
    }
}

TEST_F(CentreDispatchTest, TheOpenedOrdersOwnStaffAndRowAreWrittenNeverThePreviousOnes) {
    openOrder("00000031");
    chooseWorkers({"1004"});
    // Another order, the choice dropped: its stored worker replaces the choice made for the first.
    messages.expect("派工信息已修改，是否保存？", MsgAnswer::No);
    openOrder("00000032");
    EXPECT_EQ(w->ChosenWorkerNumbers(), "1008");
    EXPECT_EQ(child<QLineEdit>(w, "Text1(9)")->text(), "吴海涛");
    fillAppointment();
    // The list moves on under the frame.
    auto* list = grid(w, "MSFlexGrid1");
    // The current row now belongs to another order. A write that marked the current row would put
    // the dispatch time there, so that cell must stay empty, and the row found by the number
    // 00000032 must get the time.
    const int other = moveListOn();
    messages.expect("您确定为任务单【00000032】进行派工吗?", MsgAnswer::Yes);
    click(w, "Command12");
    // 31 is missing because its choice was dropped. 35 is listed because it was seeded with a
    // worker, and so was 32, so it is the push message and the list cell below that show 32 was
    // dispatched.
    EXPECT_EQ(rowsOf("SELECT 编号, 维修人 FROM PG派工单 WHERE 维修人 IS NOT NULL ORDER BY 编号"),
              QStringList({"00000032|1008", "00000035|维保单位"}));
    EXPECT_EQ(rowsOf("SELECT 接收人 FROM 消息推送"), QStringList({"1008"}));
    EXPECT_EQ(list->textMatrix(other, 15), "");
    const int written = repair::FindOrderRow(*list, "00000032");
    EXPECT_EQ(list->textMatrix(written, 15), "2026-03-18 10:20");
}

TEST_F(CentreDispatchTest, VoidingAsksWithALineBreakAndStampsTheUser) {
    openOrder("00000035");
    messages.expect("确定要作废编号为【00000035】\n已派工的维修任务单吗?", MsgAnswer::No);
    click(w, "Command13");
    EXPECT_EQ(rowsOf("SELECT 撤消时间 FROM PG派工单 WHERE 编号 = '00000035'"), QStringList({"<null>"}));
    messages.expect("确定要作废编号为【00000035】\n已派工的维修任务单吗?", MsgAnswer::Yes);
    click(w, "Command13");
    EXPECT_TRUE(messages.done());
    // The stamp holds the user's name alone, without the number that follows it in the dispatcher
    // column. The row keeps the seconds, while the box and the list show minutes.
    EXPECT_EQ(rowsOf("SELECT 撤消时间, 撤消人 FROM PG派工单 WHERE 编号 = '00000035'"),
              QStringList({"2026-03-18 10:20:30|王秀英"}));
    EXPECT_EQ(child<QLineEdit>(w, "Text1(20)")->text(), "2026-03-18 10:20");
    auto* list = grid(w, "MSFlexGrid1");
    EXPECT_EQ(list->textMatrix(list->row(), 18), "2026-03-18 10:20");
    EXPECT_FALSE(button(w, "Command12")->isEnabled());
    EXPECT_FALSE(button(w, "Command13")->isEnabled());

    // Closed by another client after it was opened: not voided.
    openOrder("00000031");
    // The window is not told of this change, so the void button is still enabled and the question
    // still comes. The refusal follows the Yes, as it does for a dispatch.
    centretest::exec("UPDATE PG派工单 SET 是否销单 = 1 WHERE 编号 = '00000031'");
    messages.expect("确定要作废编号为【00000031】\n已派工的维修任务单吗?", MsgAnswer::Yes);
    messages.expect("任务单【00000031】已被他人处理，本次操作未保存！");
    click(w, "Command13");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 撤消时间 FROM PG派工单 WHERE 编号 = '00000031'"), QStringList({"<null>"}));
}

TEST_F(CentreDispatchTest, TheFrameClosesWithItsButtonAndItsIcon) {
    // The order is opened again for each control, since the first one leaves the frame hidden.
    for (const char* control : {"Command6", "Image2(0)"}) {
        openOrder("00000031");
        EXPECT_TRUE(child<QWidget>(w, "Frame1")->isVisible());
        click(w, control);
        EXPECT_FALSE(child<QWidget>(w, "Frame1")->isVisible()) << control;
    }
}

// An order's intake corrections chosen in the frame and not saved by 保存修改.
class CentreUnsavedCorrectionTest : public CentreTest {
protected:
    // Each case ends with its order dispatched, and a dispatched order cannot be dispatched again,
    // so every case needs an order of its own. 56 has no source, so its box shows one that the row
    // lacks.
    CentreUnsavedCorrectionTest()
        : CentreTest(order("00000051", "01") + order("00000052", "01") + order("00000053", "01") +
                     order("00000054", "01") + order("00000055", "01") + order("00000056", "01", "报修来源 = NULL") +
                     order("00000057", "01") + order("00000058", "01")) {}

    void SetUp() override {
        CentreTest::SetUp();
        openWindow();
    }
};

TEST_F(CentreUnsavedCorrectionTest, ADispatchRefusesAnUnsavedCorrectionAndGoesThroughOnceItIsSaved) {
    // One row for each intake box, chosen from its list, and a last one in which the level is
    // typed in full: a text equal to an item counts as a correction just as a choice does. For the
    // category the box shows the whole item, but the columns compared hold the code, 001 before
    // and 003 after.
    const struct {
        const char* number;
        const char* box;
        const char* item;
        const char* column;
        const char* stored;  // before the save, and after it
        const char* saved;
        bool typed;  // typed to the letter, not chosen from the list
    } cases[] = {
        {"00000051", "Combo1", "内部报修", "报修来源", "业户报修", "内部报修", false},
        {"00000052", "Combo5", "上门", "报修方式", "电话", "上门", false},
        {"00000053", "Combo6", "002 卫生间", "报修部位", "厨房", "002 卫生间", false},
        {"00000054", "Combo7", "003 门窗五金", "报修类别编号", "001", "003", false},
        {"00000055", "Combo8", "紧急维修", "维修等级", "普通维修", "紧急维修", false},
        {"00000057", "Combo8", "紧急维修", "维修等级", "普通维修", "紧急维修", true},
    };
    for (const auto& c : cases) {
        // The column name is put into the text because a name cannot be bound as a value; the
        // number is bound. The last field is 1 once a dispatch date is set, so the first case
        // reads 业户报修|<null>|0 when refused and 内部报修|1004|1 at the end.
        const QString written = QString("SELECT %1, 维修人, 派工日期 IS NOT NULL FROM PG派工单 WHERE 编号 = ?")
                                    .arg(QString::fromUtf8(c.column));
        openOrder(c.number);
        if (c.typed)
            centretest::retype(w, c.box, QString::fromUtf8(c.item));
        else
            centretest::choose(w, c.box, QString::fromUtf8(c.item));
        ASSERT_EQ(child<QComboBox>(w, c.box)->currentText(), QString::fromUtf8(c.item));
        chooseWorkers({"1004"});
        fillAppointment();
        // No confirmation is expected before this message: an unsaved correction stops the
        // dispatch before the question is asked.
        messages.expect("任务单已修改，请先保存修改");
        click(w, "Command12");
        EXPECT_TRUE(messages.done()) << c.box;
        EXPECT_EQ(rowsOf(written, {c.number}), QStringList({QString::fromUtf8(c.stored) + "|<null>|0"})) << c.box;
        EXPECT_TRUE(rowsOf("SELECT * FROM 消息推送").isEmpty()) << c.box;
        // The button has to stay enabled, as the user is meant to save and then click it again.
        EXPECT_TRUE(button(w, "Command12")->isEnabled()) << c.box;

        messages.expect("修改信息已保存!");
        // Workers and appointment are not entered again after this: saving the corrections must
        // leave the pending dispatch in the frame.
        click(w, "Command23");
        messages.expect(repair::CentreDispatchQuestion(c.number), MsgAnswer::Yes);
        click(w, "Command12");
        EXPECT_TRUE(messages.done()) << c.box;
        EXPECT_EQ(rowsOf(written, {c.number}), QStringList({QString::fromUtf8(c.saved) + "|1004|1"})) << c.box;
        // The next round checks that its refused dispatch pushed nothing, which needs an empty
        // table.
        centretest::exec("DELETE FROM 消息推送");
    }
    // Opening an order is no correction, though its boxes show a source the
    // row does not hold. A dispatcher typed and not chosen is not written:
    // the list shows the one that is.
    openOrder("00000056");
    ASSERT_EQ(child<QComboBox>(w, "Combo1")->currentText(), "微信报修");
    centretest::retype(w, "Combo2", "张三");
    chooseWorkers({"1004"});
    fillAppointment();
    // If the shown 微信报修 counted as a correction, the request to save first would come here in
    // place of this question.
    messages.expect(repair::CentreDispatchQuestion("00000056"), MsgAnswer::Yes);
    click(w, "Command12");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 报修来源, 维修人, 派工人 FROM PG派工单 WHERE 编号 = '00000056'"),
              QStringList({"<null>|1004|王秀英 1003"}));
    auto* list = grid(w, "MSFlexGrid1");
    EXPECT_EQ(list->textMatrix(repair::FindOrderRow(*list, "00000056"), 19), "王秀英 1003");
}

// A level typed that names no item is not stored by 保存修改: the box then
// shows the stored level, and the dispatch goes on with what it shows.
TEST_F(CentreUnsavedCorrectionTest, ASaveShowsTheStoredItemInPlaceOfATextThatNamesNone) {
    openOrder("00000058");
    // This text is no item of the list, unlike the typed level in the test above, which matched
    // one and was stored.
    centretest::retype(w, "Combo8", "特急");
    messages.expect("修改信息已保存!");
    click(w, "Command23");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(child<QComboBox>(w, "Combo8")->currentText(), "普通维修");
    chooseWorkers({"1004"});
    fillAppointment();
    // The box shows the stored level again, so no correction is pending and the question comes at
    // once.
    messages.expect(repair::CentreDispatchQuestion("00000058"), MsgAnswer::Yes);
    click(w, "Command12");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 维修等级, 维修人 FROM PG派工单 WHERE 编号 = '00000058'"), QStringList({"普通维修|1004"}));
}

}  // namespace
