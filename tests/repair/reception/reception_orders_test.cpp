// The reception window with orders: the list and its filters, finding,
// opening, saving new reports and changes, the timed refresh.
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <functional>

#include "db/connection.h"
#include "reception_fixture.h"
#include "repair/date_time_picker.h"
#include "repair/order_picture_panel.h"
#include "repair/worker_load.h"

namespace {

using receptiontest::ReceptionTest;
using testsupport::gridRows;
using testsupport::rowsOf;

// Office 01 (area 001) has a received order and a dispatched one; office 02
// (area 002) one received order. The clock stands at 2026-03-18 10:20:30.
const char* kOrders = R"sql(
INSERT INTO PG报修类别设置 (类别编号, 类别名称) VALUES ('001', '水电');
INSERT INTO PG报修部位设置 (部位编号, 部位名称) VALUES ('01', '厨房');
INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修来源, 报修方式, 报修人, 地址, 联系电话, 报修时间, 报修内容, 报修部位,
                      维修项目, 维修等级, 预约时段, 接待人, 报修类别编号, 维修人, 派工日期) VALUES
  ('00000001', 1, '01', '业户报修', '电话', '张伟', '翠湖花园3栋502', '13800000001', '2026-03-18 09:00:00',
   '厨房水管漏水', '厨房', '自用部位', '普通维修', '上午', '王秀英', '001', '1004', NULL),
  ('00000002', 2, '01', '微信报修', NULL, '李娜', '翠湖花园5栋201', NULL, '2026-03-17 14:00:00',
   '灯不亮', '客厅', '自用部位', '普通维修', '下午', '王秀英', '001', '1004', '2026-03-17 15:00:00'),
  ('00000003', 3, '02', '内部报修', '上门', '陈静', '金桂苑2栋', NULL, '2026-03-18 08:00:00',
   '插座无电', '客厅', '自用部位', '普通维修', '上午', '刘芳', '001', NULL, NULL);
)sql";

// Drags `panel` by its face (its left frame edge, not one of its controls)
// by `by`, as a user does.
void Drag(QWidget* panel, QPoint by) {
    // Sends the event straight to the panel, so no control lying under the point can take it. The
    // release reports no button as held, since Qt gives the state after the event. The global
    // point is worked out at each call, from where the panel stands at that moment.
    const auto send = [panel](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, panel->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &event);
    };
    const QPoint grip(1, panel->height() / 2);
    // Press, move, release: the press fixes the point the panel is held by, and the move carries
    // it `by` further.
    send(QEvent::MouseButtonPress, grip);
    send(QEvent::MouseMove, grip + by);
    send(QEvent::MouseButtonRelease, grip + by);
}

// Whether every pixel of `widget` shows: no parent up to `window` cuts it.
bool WholeIn(const QWidget* widget, const QWidget* window) {
    // A widget's geometry and its parent's rect are both in the parent's coordinates, so each step
    // compares like with like. `window` must be an ancestor of `widget`, as reaching it is what
    // ends the walk.
    for (const QWidget* w = widget; w != window; w = w->parentWidget())
        if (!w->parentWidget()->rect().contains(w->geometry()))
            return false;
    return true;
}

// Opens the window in SetUp, so the list is already filled from kOrders when a test starts. Rows
// that a test then changes in the database reach the list only by a refresh, mostly a click on
// Command2.
class ReceptionOrders : public ReceptionTest {
protected:
    ReceptionOrders() : ReceptionTest(QString::fromUtf8(kOrders)) {}

    void SetUp() override {
        // The base logs the user in, and this has to come before the window is opened, because
        // what it shows depends on the user.
        ReceptionTest::SetUp();
        openWindow();
        grid = child<platform::FlexGrid>(w, "MSFlexGrid1");
    }

    // The order numbers from top to bottom. Row 0 is the heading, so a list without orders has one
    // row and gives an empty result.
    QStringList numbers() const {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r)
            out << grid->textMatrix(r, 2);
        return out;
    }
    // Replaces the text of an entry box as the user does.
    void retype(const char* box, const QString& text) { testsupport::retype(w, box, text); }
    // Rows count from 1 below the heading. Which order stands in a row depends on the filter: row
    // 1 is 00000001 at first, but 00000002 once dispatched orders are shown too.
    void openRow(int row) { testsupport::doubleClick(w, "MSFlexGrid1", row, 2); }
    void choose(const char* box, const QString& text) { testsupport::choose(w, box, text); }

    platform::FlexGrid* grid = nullptr;
};

TEST_F(ReceptionOrders, TheListShowsTheAreasUndispatchedOrdersAndTheBoxesWidenItAtTheNextRefresh) {
    // 00000002 is left out because it has a dispatch date, and 00000003 because it belongs to
    // office 02 in the other area.
    EXPECT_EQ(numbers(), QStringList({"00000001"}));
    testsupport::setTicked(w, "Check1", true);        // 已派工 as well
    EXPECT_EQ(numbers(), QStringList({"00000001"}));  // boxes act at the next fill
    testsupport::click(w, "Command2");
    // The higher number stands first, although 00000002 was reported a day before 00000001.
    EXPECT_EQ(numbers(), QStringList({"00000002", "00000001"}));
    // This order has no 报修方式 stored: the 微信 behind the source is derived from 微信报修.
    EXPECT_EQ(grid->textMatrix(1, 3), "微信报修 微信");
    // The order stores the worker's number 1004, and the list shows the name.
    EXPECT_EQ(grid->textMatrix(2, 21), "陈志强");
}

TEST_F(ReceptionOrders, FindMarksTheRowAndClosesThePanelWithoutOpeningAnything) {
    testsupport::setTicked(w, "Check1", true);
    testsupport::click(w, "Command2");
    // Opens 00000002, so that finding 00000001 in row 2 has both an open panel to close and
    // another order to leave untouched.
    openRow(1);
    ASSERT_TRUE(child<QFrame>(w, "Picture7")->isVisible());
    testsupport::type(w, "Text1", "00000001");
    testsupport::click(w, "Command4");
    EXPECT_EQ(grid->row(), 2);
    EXPECT_FALSE(child<QFrame>(w, "Picture7")->isVisible());
    EXPECT_EQ(w->entryText(0), "00000002");  // the panel still holds what it held

    // Every number in the list begins with these seven digits, so a search by prefix would move
    // the mark. Only a whole number is a match.
    testsupport::type(w, "Text1", "0000000");  // no such number: nothing moves
    testsupport::click(w, "Command4");
    EXPECT_EQ(grid->row(), 2);
}

TEST_F(ReceptionOrders, ThePanelsBoxesShowTheirWholeTexts) {
    // A landline and a mobile number.
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 联系电话 = '0571-86002001 13800000106' WHERE 编号 = '00000001'").ok());
    testsupport::click(w, "Command2");
    openRow(1);
    ASSERT_EQ(w->entryText(3), "0571-86002001 13800000106");
    // The entry boxes that this order fills. The assertion on empty text keeps a box from passing
    // merely because it has nothing to show.
    for (int i : {0, 1, 2, 3, 8}) {
        auto* box = child<QLineEdit>(w, QStringLiteral("Text7(%1)").arg(i).toUtf8().constData());
        ASSERT_FALSE(box->text().isEmpty()) << i;
        // Eight pixels of the box's width are held back, so a text that just touches the edges
        // counts as cut.
        EXPECT_LT(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 8) << box->text().toStdString();
    }
}

TEST_F(ReceptionOrders, OpeningFillsThePanelAndTheStateDecidesTheButtons) {
    openRow(1);
    EXPECT_TRUE(child<QFrame>(w, "Picture7")->isVisible());
    EXPECT_EQ(w->entryText(0), "00000001");
    EXPECT_EQ(child<QComboBox>(w, "Combo4")->currentText(), "业户报修");
    EXPECT_EQ(child<QComboBox>(w, "Combo5")->currentText(), "电话");
    EXPECT_TRUE(child<QComboBox>(w, "Combo5")->isEnabled());
    EXPECT_EQ(w->entryText(2), "张伟");
    // The stored 09:00:00 is shown without its seconds.
    EXPECT_EQ(w->entryText(8), "2026-03-18 09:00");
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), "自用部位");
    // Only the number 001 is stored with the order; the name beside it comes from the category
    // table.
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), "001 水电");
    EXPECT_EQ(child<QLineEdit>(w, "Text8")->text(), "陈志强");
    for (const char* b : {"Command29", "Command36", "Command37", "Command38", "Command40", "Command41"})
        EXPECT_TRUE(child<QPushButton>(w, b)->isEnabled()) << b;

    // A dispatched order may only be voided or printed.
    testsupport::setTicked(w, "Check1", true);
    testsupport::click(w, "Command2");
    openRow(1);
    EXPECT_EQ(w->entryText(0), "00000002");
    // With no way stored, the box shows the one derived from 微信报修 and is locked, whereas the first
    // order's 电话 could still be changed.
    EXPECT_EQ(child<QComboBox>(w, "Combo5")->currentText(), "微信");
    EXPECT_FALSE(child<QComboBox>(w, "Combo5")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "Command29")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "Command36")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "Command37")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "Command38")->isEnabled());
    EXPECT_TRUE(messages.done());
}

TEST_F(ReceptionOrders, ANewReportIsNotSavedOnTheEquipmentOfTheOrderShownBefore) {
    // Equipment is put on the order that is shown first, so that anything the panel keeps of it
    // would be saved with the new report.
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 设备ID = '77', 设备名称 = N'二号水泵' WHERE 编号 = '00000001'").ok());
    testsupport::click(w, "Command2");
    openRow(1);
    ASSERT_EQ(w->entryText(6), "二号水泵");
    testsupport::click(w, "Command42");
    choose("Combo4", "业户报修");
    testsupport::type(w, "Text7(1)", "翠湖花园9栋101");
    testsupport::type(w, "Text7(2)", "李雷");
    testsupport::retype(w, "Combo7", "厨房");
    choose("Combo1", "自用部位");
    testsupport::retype(w, "Text7(10)", "水管漏水");
    testsupport::retype(w, "Combo6", "普通维修");
    choose("Combo2", "001 水电");
    choose("Combo11", "上午");
    // The highest serial number in the table is 3, so the new order gets 4, written with eight
    // digits.
    messages.expect("新增报修单【00000004】保存成功！");
    testsupport::click(w, "Command29");
    EXPECT_TRUE(messages.done());
    // Both columns must be NULL: a leftover key would tie the report to the pump even if its name
    // were gone.
    EXPECT_EQ(rowsOf("SELECT 设备ID, 设备名称 FROM PG派工单 WHERE 编号 = '00000004'"), QStringList({"<null>|<null>"}));
}

TEST_F(ReceptionOrders, AnOrderShownByItsNumberFillsTheFieldsOnly) {
    // Starts the add mode first, so that the check on Command41 below can tell whether showing an
    // order ends it.
    testsupport::click(w, "Command42");
    // 00000003 is not in the list, as it lies in office 02. The window fills the panel from the
    // database by the number, without needing a row.
    w->ShowOrderByNumber("00000003");
    EXPECT_EQ(w->entryText(0), "00000003");
    EXPECT_EQ(child<QLabel>(w, "Label8(0)")->text(), "001 甲,002 乙,003 丙");
    EXPECT_EQ(child<QLabel>(w, "Label8(1)")->text(), "金桂苑");
    EXPECT_EQ(child<QComboBox>(w, "Combo4")->currentText(), "内部报修");
    EXPECT_EQ(child<QComboBox>(w, "Combo5")->currentText(), "上门");
    EXPECT_EQ(w->entryText(2), "陈静");
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), "001 水电");
    // The box keeps the user who is logged in, although the order's 接待人 is somebody else.
    EXPECT_EQ(child<QComboBox>(w, "Combo13")->currentText(), "王秀英 1003");
    // The mode markers stay as they were.
    EXPECT_EQ(child<QPushButton>(w, "Command41")->text(), "取消新增");

    w->ShowOrderByNumber("99999999");  // no such order: nothing changes
    EXPECT_EQ(w->entryText(0), "00000003");
    EXPECT_TRUE(messages.done());
}

TEST_F(ReceptionOrders, ANewReportIsRefusedUntilCompleteThenNumberedAndPutAtTheTop) {
    testsupport::click(w, "Command42");
    // Nothing is filled in yet, but one message is expected: the check stops at the first missing
    // entry. An expected message has to be queued before the click that brings it up.
    messages.expect("请选择报修来源!");
    testsupport::click(w, "Command29");
    EXPECT_TRUE(messages.done());

    choose("Combo4", "业户报修");
    // Nobody chose this: picking 业户报修 as the source sets the way to 电话 by itself, and it is saved
    // that way below.
    EXPECT_EQ(child<QComboBox>(w, "Combo5")->currentText(), "电话");
    // Quotes and a semicolon would end or break a statement built by joining texts. The name has
    // to come back unchanged from the list and from the table.
    const QString odd = "O'Brien; 张\"伟\"";
    testsupport::type(w, "Text7(1)", "翠湖花园9栋101");
    testsupport::type(w, "Text7(2)", odd);
    testsupport::retype(w, "Combo7", "厨房");
    choose("Combo1", "自用部位");
    testsupport::retype(w, "Text7(10)", "水管'漏水';\n第二行");
    testsupport::retype(w, "Combo6", "普通维修");
    choose("Combo2", "001 水电");
    // Everything but the time slot is filled in by now, so the check gets as far as Combo11 and
    // leaves the focus there.
    messages.expect("请选择预约时段!");
    testsupport::click(w, "Command29");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "Combo11"));

    choose("Combo11", "上午");
    messages.expect("新增报修单【00000004】保存成功！");
    testsupport::click(w, "Command29");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(w->entryText(0), "00000004");
    // The new order is put on top without a refresh, and the numbers in column 0 are counted anew
    // for the rows below it.
    EXPECT_EQ(numbers(), QStringList({"00000004", "00000001"}));
    EXPECT_EQ(grid->textMatrix(1, 0), "1");
    EXPECT_EQ(grid->textMatrix(2, 0), "2");
    EXPECT_EQ(grid->textMatrix(1, 5), odd);
    EXPECT_EQ(child<QPushButton>(w, "Command41")->text(), "新增报修");
    EXPECT_TRUE(child<QFrame>(w, "Picture10")->isEnabled());
    // The typed LF is stored as CR LF. The telephone left empty and the worker not chosen are
    // stored as NULL, not as empty texts.
    EXPECT_EQ(rowsOf("SELECT 流水号, 管理处, 报修人, 报修内容, 报修方式, 联系电话, 维修人 FROM PG派工单 WHERE 编号 = "
                     "'00000004'"),
              QStringList({"4|01|" + odd + "|水管'漏水';\r\n第二行|电话|<null>|<null>"}));

    // A second save changes the same order.
    retype("Text7(3)", "13900000000");
    messages.expect("任务单【00000004】保存成功！");
    testsupport::click(w, "Command29");
    EXPECT_TRUE(messages.done());
    // Three orders from the fixture and the new one make four: the second save updated the row
    // instead of adding another.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单"), QStringList({"4"}));
    EXPECT_EQ(rowsOf("SELECT 联系电话 FROM PG派工单 WHERE 编号 = '00000004'"), QStringList({"13900000000"}));
}

TEST_F(ReceptionOrders, ChangesKeepTheOrdersWorkersAndAreRefusedOnceSomeoneElseActed) {
    openRow(1);
    retype("Text7(2)", "张伟伟");
    messages.expect("任务单【00000001】保存成功！");
    testsupport::click(w, "Command29");
    EXPECT_TRUE(messages.done());
    // Saving the entry writes the changed name but leaves the worker 1004, who was not touched.
    EXPECT_EQ(rowsOf("SELECT 报修人, 维修人 FROM PG派工单 WHERE 编号 = '00000001'"), QStringList({"张伟伟|1004"}));
    EXPECT_EQ(grid->textMatrix(1, 5), "张伟伟");

    // The centre takes the order over meanwhile.
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 上级派工 = 1, 提交上级派工日期 = '2026-03-18 10:21:00' WHERE 编号 = "
                            "'00000001'")
                    .ok());
    retype("Text7(2)", "别人");
    // The panel still holds the order as it was opened. The save goes by what is stored now, finds
    // the order handed over and writes nothing, so the name from the first save stays.
    messages.expect("任务单【00000001】已被他人处理，本次操作未保存！");
    testsupport::click(w, "Command29");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 报修人 FROM PG派工单 WHERE 编号 = '00000001'"), QStringList({"张伟伟"}));
}

// A dispatched or handed-over order takes no more changes: while the entry
// holds edits not yet saved, 管理处派工 and 提交维修中心 are refused and
// write nothing, and once saved the order goes on with them.
TEST_F(ReceptionOrders, ADispatchOrHandOverWaitsForTheEntrysEditsToBeSaved) {
    // Reads the fields that the edits and the two actions could change as one row. The coalesce
    // calls give NULL a fixed text, so the rows can be compared before and after.
    const QString order =
        "SELECT 报修人, 报修内容, coalesce(保修, 0), coalesce(上级派工, 0), coalesce(派工日期, '-')"
        " FROM PG派工单 WHERE 编号 = '00000001'";
    openRow(1);
    const QStringList stored = rowsOf(order);
    // Each entry makes one kind of unsaved change: a one-line box, the report text and a tick box.
    // The functions run later, inside the loop, once the order has been opened again.
    const struct {
        const char* edit;
        std::function<void()> make;
    } edits[] = {
        {"a name typed", [&] { retype("Text7(2)", "张伟伟"); }},
        {"the content typed", [&] { retype("Text7(10)", "水管漏水，墙面渗水"); }},
        {"a box ticked", [&] { testsupport::click(w, "Check4"); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        // The edit before is dropped (否) as the order is opened again.
        if (&e != edits)
            messages.expect("任务单已修改，是否保存？", platform::MsgAnswer::No);
        // For the first entry nothing is unsaved yet and no question comes up. Expecting one there
        // would leave an unanswered message in the queue, hence the test for the first element
        // above.
        openRow(1);
        e.make();
        for (const char* action : {"Command37", "Command38"}) {
            messages.expect("任务单已修改，请先保存任务单");
            testsupport::click(w, action);
            EXPECT_TRUE(messages.done()) << action;
            EXPECT_TRUE(child<QPushButton>(w, action)->isEnabled()) << action;
        }
        // Neither refused action may have written anything, and neither may have saved the edit on
        // the way.
        EXPECT_EQ(rowsOf(order), stored);
        EXPECT_TRUE(child<QPushButton>(w, "Command29")->isEnabled());
    }

    // The tick from the last round is still unsaved, so opening the order again asks once more.
    messages.expect("任务单已修改，是否保存？", platform::MsgAnswer::No);
    openRow(1);
    retype("Text7(2)", "张伟伟");
    // The messages are queued in the order they appear: first the save reports success, then the
    // hand-over, now allowed, asks its question.
    messages.expect("任务单【00000001】保存成功！")
        .expect("任务单【00000001】提交维修中心派工!\n是否确定提交任务单?", platform::MsgAnswer::Yes);
    testsupport::click(w, "Command29");
    testsupport::click(w, "Command38");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 报修人, 上级派工 FROM PG派工单 WHERE 编号 = '00000001'"), QStringList({"张伟伟|1"}));
}

TEST_F(ReceptionOrders, TheOfficeDispatchesToTwoWorkersWithAPushMessageEach) {
    // Both workers belong to area 001, which office 01 lies in, so the worker list offers the two
    // of them.
    ASSERT_TRUE(db::execute("INSERT INTO PG区域维修人员 (区域号, 工号, 姓名, 岗位) VALUES ('001', '1004', N'陈志强', "
                            "N'020103 维修工'), ('001', '1008', N'吴海涛', N'030103 维修工')")
                    .ok());
    openRow(1);
    // The order's worker given back: none chosen.
    testsupport::click(w, "Command35");
    testsupport::click(w, "Command1");
    // The order came with worker 1004, but the empty choice made in the panel counts, so the
    // dispatch is refused before any question is asked.
    messages.expect("维修人员不能为空,请指定维修人员!");
    testsupport::click(w, "Command37");
    EXPECT_TRUE(messages.done());

    testsupport::click(w, "Command35");
    auto* list = child<QListWidget>(w, "List3");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith("1004 陈志强\t"));
    for (const QString& entry : testsupport::listTexts(list))
        testsupport::clickItem(w, "List3", entry);
    testsupport::click(w, "Command1");
    EXPECT_EQ(child<QLineEdit>(w, "Text8")->text(), "陈志强,吴海涛");

    // Answered with 否, the dispatch must not leave a push message behind. The same click is then
    // repeated with 是.
    messages.expect("任务单【00000001】由管理处直接派工!\n是否确定派工?", platform::MsgAnswer::No);
    testsupport::click(w, "Command37");
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 消息推送"), QStringList({"0"}));
    messages.expect("任务单【00000001】由管理处直接派工!\n是否确定派工?", platform::MsgAnswer::Yes);
    testsupport::click(w, "Command37");
    EXPECT_TRUE(messages.done());
    // The numbers are stored in 维修人 and the names in the state text. 区域DH takes all three areas
    // the user manages, not just the office's own 001.
    EXPECT_EQ(rowsOf("SELECT 维修人, 处理状态, 派工人, 区域DH FROM PG派工单 WHERE 编号 = '00000001'"),
              QStringList({"1004,1008|已派工,维修人是陈志强,吴海涛|王秀英 1003|001,002,003"}));
    // One row for each worker dispatched to.
    EXPECT_EQ(rowsOf("SELECT 接收人, 消息类型 FROM 消息推送 ORDER BY ID"), QStringList({"1004|12", "1008|12"}));
    EXPECT_FALSE(grid->textMatrix(1, 15).isEmpty());
    // Once dispatched, the order can no longer be saved, dispatched again from here or handed
    // over.
    for (const char* b : {"Command29", "Command37", "Command38"})
        EXPECT_FALSE(child<QPushButton>(w, b)->isEnabled()) << b;
}

TEST_F(ReceptionOrders, AWorkersOrderIsRedispatchedFromTheLoadUnlessAcceptedOrOutsideTheUsersOffices) {
    // 00000004 of office 03, which 王秀英 does not manage, also goes to 陈志强.
    ASSERT_TRUE(db::execute("INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修时间, 维修人, 派工日期) VALUES "
                            "('00000004', 4, '03', '2026-03-18 07:00:00', '1004', '2026-03-18 07:30:00')")
                    .ok());
    testsupport::click(w, "Command5");
    auto* load = child<repair::WorkerLoadPanel>(w, "Picture12");
    ASSERT_TRUE(load->isVisible());
    // The two orders counted are 00000002 and 00000004. 00000001 names the same worker but has no
    // dispatch date, so it is not part of the load. The last row is the total.
    EXPECT_EQ(gridRows(load->MSFlexGrid2), QStringList({"1|陈志强|2|1004", "|合计|2|"}));
    testsupport::doubleClickCell(load->MSFlexGrid2, 1, 1);
    auto* orders = child<repair::WorkerOrdersPanel>(w, "Picture13");
    ASSERT_TRUE(orders->isVisible());
    EXPECT_EQ(orders->Label15->text(), "维修人:陈志强");
    EXPECT_FALSE(child<QFrame>(w, "Picture7")->isVisible());

    // The action cell of a row, then 重新派工 with `appointment`; `refusal` is the answer when there is one.
    const auto redispatch = [&](int row, const QString& appointment, const QString& refusal = QString()) {
        // An appointment typed for a refused re-dispatch is dropped (否) as another order is taken up.
        if (!w->UnsavedWork().isEmpty())
            messages.expect("任务单已修改，是否保存？", platform::MsgAnswer::No);
        // Column 8 holds the action cell. Row 1 is 00000002 and row 2 is 00000004, as the expected
        // messages below show.
        testsupport::clickCell(orders->MSFlexGrid3, row, 8);
        ASSERT_TRUE(child<QFrame>(w, "Picture7")->isVisible());
        EXPECT_EQ(button(w, "Command37")->text(), "重新派工");
        EXPECT_FALSE(button(w, "Command29")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(w, "Text8")->text(), "陈志强");
        testsupport::retype(w, "Text7(9)", appointment);
        // The question comes before the checks on the stored order, so a refusal is queued behind
        // it.
        messages.expect(QString("任务单【%1】由管理处直接派工!\n是否确定派工?").arg(w->entryText(0)),
                        platform::MsgAnswer::Yes);
        if (!refusal.isEmpty())
            messages.expect(refusal);
        testsupport::click(w, "Command37");
        EXPECT_TRUE(messages.done());
    };

    // Accepted since the table was loaded: refused on what is stored now.
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 接单时间 = '2026-03-18 10:00:00' WHERE 编号 = '00000002'").ok());
    redispatch(1, "", "派工单已被维修人员接单,不能重新派工!");
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 接单时间 = NULL WHERE 编号 = '00000002'").ok());

    redispatch(2, "", "任务单【00000004】不属于您管理的管理处,不能重新派工!");

    redispatch(1, "2026-03-19 09:00");
    // The state now reads 重派工 instead of 已派工, and the appointment typed to the minute is stored
    // with seconds.
    EXPECT_EQ(rowsOf("SELECT 处理状态, 维修人, 预约时间 FROM PG派工单 WHERE 编号 = '00000002'"),
              QStringList({"重派工,维修人是陈志强|1004|2026-03-19 09:00:00"}));
    // Unlike a first dispatch, this one back to the same worker writes no push message.
    EXPECT_EQ(rowsOf("SELECT count(*) FROM 消息推送"), QStringList({"0"}));
    EXPECT_FALSE(button(w, "Command37")->isEnabled());
    // Both tables were read again: a closed order drops out of them.
    EXPECT_EQ(orders->MSFlexGrid3->rows(), 3);
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 是否销单 = 1 WHERE 编号 = '00000004'").ok());
    // The appointment is emptied, which must store NULL over the 09:00 saved just before. The
    // closed 00000004 then leaves both tables, so the load falls from 2 to 1.
    redispatch(1, "");
    EXPECT_EQ(rowsOf("SELECT count(*) FROM PG派工单 WHERE 预约时间 IS NULL AND 编号 = '00000002'"), QStringList({"1"}));
    EXPECT_EQ(gridRows(load->MSFlexGrid2), QStringList({"1|陈志强|1|1004", "|合计|1|"}));
    EXPECT_EQ(orders->MSFlexGrid3->rows(), 2);

    // Opening an order from the list ends the re-dispatch mode.
    openRow(1);
    EXPECT_EQ(button(w, "Command37")->text(), "管理处派工");
    EXPECT_FALSE(orders->isVisible());
}

TEST_F(ReceptionOrders, ANewReportAfterARedispatchStartsInTheAddMode) {
    testsupport::click(w, "Command5");
    testsupport::doubleClickCell(child<repair::WorkerLoadPanel>(w, "Picture12")->MSFlexGrid2, 1, 1);
    testsupport::clickCell(child<repair::WorkerOrdersPanel>(w, "Picture13")->MSFlexGrid3, 1, 8);
    // Makes sure that the re-dispatch mode is really on before the new report has to end it.
    ASSERT_EQ(button(w, "Command37")->text(), "重新派工");
    testsupport::click(w, "Command42");
    EXPECT_EQ(button(w, "Command37")->text(), "管理处派工");
}

TEST_F(ReceptionOrders, AnOrderOpenedForRedispatchShowsItsOwnLocationCategory) {
    auto* orders = child<repair::WorkerOrdersPanel>(w, "Picture13");
    auto* category = child<QComboBox>(w, "Combo1");
    // 00000002, 陈志强's dispatched order, stored with each category after 00000001 (自用部位) was shown.
    for (const char* stored : {"公共部位", "其他部位", ""}) {
        ASSERT_TRUE(
            db::execute("UPDATE PG派工单 SET 维修项目 = ? WHERE 编号 = '00000002'", {QString::fromUtf8(stored)}).ok());
        // Leaves 自用部位 in the box. For the order stored with an empty category the box must then be
        // cleared, since keeping the old text would show a category the order does not have.
        openRow(1);
        ASSERT_EQ(category->currentText(), "自用部位");
        testsupport::click(w, "Command5");
        testsupport::doubleClickCell(child<repair::WorkerLoadPanel>(w, "Picture12")->MSFlexGrid2, 1, 1);
        testsupport::clickCell(orders->MSFlexGrid3, 1, 8);
        ASSERT_EQ(w->entryText(0), "00000002");
        EXPECT_EQ(category->currentText(), QString::fromUtf8(stored));
    }
}

TEST_F(ReceptionOrders, HandOverAndVoidAskFirstAndActOnTheOrderThePanelHolds) {
    openRow(1);
    messages.expect("任务单【00000001】提交维修中心派工!\n是否确定提交任务单?", platform::MsgAnswer::Yes);
    testsupport::click(w, "Command38");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 上级派工, 处理状态 FROM PG派工单 WHERE 编号 = '00000001'"), QStringList({"1|已受理"}));
    // The dispatch column marks a hand-over by the words 提交中心 in front of the time.
    EXPECT_TRUE(grid->textMatrix(1, 15).startsWith("提交中心 2026-03-18 10:20"));

    // A handed-over order shows a time in the list: the question says so.
    messages.expect("确定要作废编号为【00000001】的已派工维修任务单吗?", platform::MsgAnswer::Yes);
    testsupport::click(w, "Command36");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 撤消人 FROM PG派工单 WHERE 编号 = '00000001'"), QStringList({"王秀英"}));
    EXPECT_FALSE(child<QPushButton>(w, "Command36")->isEnabled());
}

TEST_F(ReceptionOrders, ThePickerWritesTheAppointmentAndThePicturesPanelOpensForTheOrderShown) {
    testsupport::click(w, "Command42");
    testsupport::click(w, "Command28");
    auto* picker = child<repair::DateTimePickerPopup>(w, "Picture4");
    ASSERT_TRUE(picker->isVisible());
    // Picks hour 14. The minutes stay those of the clock, 10:20, so the box gets 14:20.
    testsupport::click(picker, "Label2(14)");
    testsupport::click(picker, "Command7");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(w->entryText(9), "2026-03-18 14:20");

    // The new report's picked appointment is dropped (否) as an order is opened.
    messages.expect("任务单已修改，是否保存？", platform::MsgAnswer::No);
    openRow(1);
    testsupport::click(w, "Command11");
    auto* pictures = child<repair::OrderPicturePanel>(w, "Picture14");
    EXPECT_TRUE(pictures->isVisible());
    EXPECT_EQ(pictures->orderNumber(), "00000001");
}

TEST_F(ReceptionOrders, TheEntryPanelFollowsTheMouseAndTheTitleButtonsCloseTheirPanels) {
    openRow(1);
    auto* panel = child<QFrame>(w, "Picture7");
    const QPoint start = panel->pos();
    Drag(panel, {40, 30});
    EXPECT_EQ(panel->pos(), start + QPoint(40, 30));

    // The visit record: none for this order.
    messages.expect("维修单没有回访记录!");
    testsupport::click(w, "Command17");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(child<QFrame>(w, "Picture15")->isVisible());

    testsupport::click(w, "Command11");
    // The pictures panel is closed first. The assertion in the second round shows that the entry
    // panel stayed open through this.
    for (const auto& [button, closed] : {std::pair{"Image2(5)", child<QFrame>(w, "Picture14")},
                                         std::pair{"Image2(0)", child<QFrame>(w, "Picture7")}}) {
        ASSERT_TRUE(closed->isVisible()) << button;
        testsupport::click(w, button);
        EXPECT_FALSE(closed->isVisible()) << button;
    }
}

TEST_F(ReceptionOrders, TheVisitPanelShowsWholeInsideTheWindowWhereverTheEntryPanelStands) {
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 是否销单 = 1, 是否回访 = 1, 回访人 = N'王秀英',"
                            " 回访时间 = '2026-03-18 09:30:00', 回访方式 = N'电话', 回访结果 = N'不满意',"
                            " 验收不合格原因 = N'厨房水管仍在渗水，业主要求更换整段水管' WHERE 编号 = '00000001'")
                    .ok());
    ASSERT_TRUE(
        db::execute(
            "INSERT INTO PG维修回访记录 (任务单编号, 回访内容, 选项) VALUES"
            " ('00000001', N'维修人员是否按预约时间上门，并在完工后清理现场', N'否，迟到两个小时以上而且没有提前电话通知'),"
            " ('00000001', N'对本次维修质量是否满意', N'不满意')")
            .ok());
    openRow(1);
    auto* entry = child<QFrame>(w, "Picture7");
    auto* visit = child<QFrame>(w, "Picture15");
    auto* answers = child<platform::FlexGrid>(visit, "MSFlexGrid4");
    const QPoint centred = entry->pos();
    // Where the entry panel's top left corner is dragged to. A top of 120 minus its height leaves
    // only its lowest 120 pixels in view, and a left edge of the window's width minus half its own
    // leaves its left half.
    const struct {
        const char* name;
        QPoint entryAt;
    } places[] = {
        {"top left", {0, 0}},
        {"at the right edge", {w->width() - entry->width(), centred.y()}},
        {"half out over the top", {centred.x(), 120 - entry->height()}},
        {"half out over the right", {w->width() - entry->width() / 2, centred.y()}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        // The panel still stands where the round before left it, so the distance is taken from its
        // present place, not from the centre.
        Drag(entry, place.entryAt - entry->pos());
        ASSERT_EQ(entry->pos(), place.entryAt);
        testsupport::click(w, "Command17");
        ASSERT_TRUE(visit->isVisible());
        EXPECT_TRUE(WholeIn(visit, w)) << visit->geometry().x() << "," << visit->geometry().y();
        for (int i = 0; i < 4; ++i) {
            auto* box = child<QLineEdit>(visit, QStringLiteral("Text5(%1)").arg(i).toUtf8().constData());
            EXPECT_LT(box->fontMetrics().horizontalAdvance(box->text()), box->width()) << box->text().toStdString();
        }
        // Both columns in sight, each text whole.
        EXPECT_EQ(testsupport::cutTexts(answers), QStringList());
        // Together the two columns fit the visible width, so no answer has to be scrolled to
        // sideways.
        EXPECT_LE(answers->columnWidth(0) + answers->columnWidth(1), answers->viewport()->width());
        // The same button hides the panel again, so the next round opens it afresh and its place
        // is worked out anew.
        testsupport::click(w, "Command17");
        EXPECT_FALSE(visit->isVisible());
    }
    // The panel follows the mouse.
    testsupport::click(w, "Command17");
    const QPoint shown = visit->pos();
    Drag(visit, {-30, 20});
    EXPECT_EQ(visit->pos(), shown + QPoint(-30, 20));
}

TEST_F(ReceptionOrders, TheTimedRefreshReloadsAfterItsMinutesUnlessThePanelIsOpen) {
    // One minute, counted down by one at each tick of Timer1. After 59 ticks the label shows 1 and
    // nothing has been reloaded.
    testsupport::type(w, "Text2", "1");
    testsupport::click(w, "Check13");
    // Without its dispatch date the order belongs in the list, but it will appear there only
    // through a reload.
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 派工日期 = NULL WHERE 编号 = '00000002'").ok());
    testsupport::tick(w, "Timer1", 59);
    EXPECT_EQ(child<QLabel>(w, "Label11")->text(), "1");
    EXPECT_EQ(numbers(), QStringList({"00000001"}));
    testsupport::tick(w, "Timer1");
    // The sixtieth tick reloads the list and also starts the next count, so the label already
    // shows 59.
    EXPECT_EQ(numbers(), QStringList({"00000002", "00000001"}));
    EXPECT_EQ(child<QLabel>(w, "Label11")->text(), "59");

    // With the entry panel open the reload of that period is skipped.
    ASSERT_TRUE(db::execute("UPDATE PG派工单 SET 派工日期 = '2026-03-18 10:30:00' WHERE 编号 = '00000002'").ok());
    openRow(1);
    // The count stood at 59, so these ticks reach the end of the second period. A reload would
    // drop 00000002, which is dispatched again; that it stays shows the reload was skipped.
    testsupport::tick(w, "Timer1", 59);
    EXPECT_EQ(numbers(), QStringList({"00000002", "00000001"}));
    EXPECT_TRUE(child<QFrame>(w, "Picture7")->isVisible());
}

TEST_F(ReceptionOrders, AFailedListQueryShowsTheDatabaseError) {
    // Fails each statement whose text reads from the order table and lets the others through, so
    // the list query alone can be made to run into a time limit.
    db::Connection::setStatementLimiterForTests([](QSqlQuery& q, int) -> db::Status {
        if (q.lastQuery().contains("FROM PG派工单"))
            return db::DbError{"-2147217871", "查询超时已过期"};
        return {};
    });
    messages.expect("错误号: -2147217871 错误描述: 查询超时已过期");
    testsupport::click(w, "Command2");
    // The hook is set on the connection class, not on this window. It is taken off before the
    // checks, so that it cannot reach into later tests.
    db::Connection::setStatementLimiterForTests(nullptr);
    EXPECT_TRUE(messages.done());
    // Only the heading is left: the rows shown before the failed query are gone.
    EXPECT_EQ(grid->rows(), 1);
}

}  // namespace
