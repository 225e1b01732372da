// The panels of the repair centre: the workers' load and one worker's orders
// with the re-dispatch, the date-time picker, the pictures and the visit.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTimer>

#include "app/picture_file.h"
#include "centre_fixture.h"
#include "platform/twips.h"
#include "repair/date_time_picker.h"
#include "repair/order_picture_panel.h"
#include "repair/worker_load.h"

namespace {

using centretest::CentreTest;
using centretest::click;
using centretest::order;
using centretest::rowsOf;
using platform::MsgAnswer;

// Builds an order that is already dispatched. The extra assignments are joined with a comma only
// when there are some, because a trailing comma would break the SQL. The workers are one quoted
// text: numbers separated by commas, or the name of the unit.
QString dispatched(const QString& number, const QString& office, const QString& workers, const QString& more = {}) {
    return order(number, office,
                 "派工日期 = '2026-03-17 10:00:00', 派工人 = N'孙丽 1007', 维修人 = '" + workers + "'" +
                     (more.isEmpty() ? QString() : ", " + more));
}

// Only 00000051, 00000052, 00000058 and 00000059 count towards the load that opens first. Each
// other order fails one condition: not dispatched, withdrawn, not handed over, given to the unit,
// reported too early, or closed. The last two lie in offices 02 and 04, so the load is not limited
// to the chosen area.
class CentreLoadTest : public CentreTest {
protected:
    CentreLoadTest()
        : CentreTest(order("00000050", "01") + dispatched("00000051", "01", "1004,1008") +
                     dispatched("00000052", "01", "1004", "报修时间 = '2026-03-18 08:00:00'") +
                     dispatched("00000053", "01", "1004", "撤消时间 = '2026-03-17 11:00:00'") +
                     dispatched("00000054", "01", "1004", "提交上级派工日期 = NULL") +
                     dispatched("00000055", "01", "维保单位") +
                     dispatched("00000056", "01", "1004", "报修时间 = '2026-03-10 08:00:00'") +
                     dispatched("00000057", "01", "1004", "是否销单 = 1, 销单日期 = '2026-03-17 12:00:00'") +
                     dispatched("00000058", "02", "1008", "接单时间 = '2026-03-17 10:30:00'") +
                     dispatched("00000059", "04", "1008")) {}

    // Timer2 is stopped after opening so that real time does not move the countdown; the tests
    // send its ticks themselves.
    void SetUp() override {
        CentreTest::SetUp();
        openWindow();
        child<QTimer>(w, "Timer2")->stop();
    }
    // Looked up on each call instead of being kept, like orders() below; the two grids are the
    // load per worker group and the orders of the group that was opened.
    platform::FlexGrid* load() { return grid(w, "MSFlexGrid2"); }
    platform::FlexGrid* orders() { return grid(w, "MSFlexGrid3"); }
    // The whole cell is compared, so 陈志强 does not open the row of 陈志强,吴海涛. A missing name is
    // reported as a failure here, where the cause is still visible, and the test goes on.
    void openLoadRow(const QString& names) {
        for (int r = 1; r < load()->rows(); ++r)
            if (load()->textMatrix(r, 1) == names) {
                testsupport::doubleClickCell(load(), r, 1);
                return;
            }
        ADD_FAILURE() << "no load row " << names.toStdString();
    }
    // Clicks the link in column 8 of the row with this number. What it leads to depends on the
    // order: the dispatch frame, or a refusal if the order is accepted already.
    void clickAction(const QString& number) {
        for (int r = 1; r < orders()->rows(); ++r)
            if (orders()->textMatrix(r, 1) == number) {
                testsupport::clickCell(orders(), r, 8);
                return;
            }
        ADD_FAILURE() << "not among the worker's orders " << number.toStdString();
    }
};

// Workers are counted by the exact group on the order: 1004,1008 is a row of its own and adds
// nothing to the rows of 1004 and 1008 alone. A row holds its number, names, count and worker
// numbers, and the total has no row number.
TEST_F(CentreLoadTest, CountsOpenCentreOrdersPerWorkerGroupOfTheLastThreeDays) {
    click(w, "Command9");
    EXPECT_TRUE(child<QWidget>(w, "Picture1")->isVisible());
    // Voided, closed, not handed over, given to the unit or reported earlier: not counted.
    EXPECT_EQ(testsupport::gridRows(load()),
              QStringList({"1|陈志强|1|1004", "2|陈志强,吴海涛|1|1004,1008", "3|吴海涛|2|1008", "|合计|4|"}));
    // The pickers' days with Option2, both included.
    chooseDays(QDate(2026, 3, 10), QDate(2026, 3, 17));
    // The same rows come from other orders: 00000052 of the 18th leaves the range and 00000056 of
    // the 10th enters it, so 陈志强 still has one.
    click(w, "Command14");
    EXPECT_EQ(testsupport::gridRows(load()),
              QStringList({"1|陈志强|1|1004", "2|陈志强,吴海涛|1|1004,1008", "3|吴海涛|2|1008", "|合计|4|"}));
    // The other orders that could count are reported on the 17th or 18th, which leaves 00000056
    // alone.
    chooseDays(QDate(2026, 3, 10), QDate(2026, 3, 16));
    click(w, "Command14");
    EXPECT_EQ(testsupport::gridRows(load()), QStringList({"1|陈志强|1|1004", "|合计|1|"}));

    // Collapsed to its title strip and back.
    click(w, "Image2(2)");
    // The widget's height is in pixels and the strip's limit of 390 in twips, hence the
    // conversion.
    EXPECT_LE(platform::Twips::fromPixelsY(child<QWidget>(w, "Picture1")->height()), 390);
    click(w, "Image2(2)");
    EXPECT_GT(platform::Twips::fromPixelsY(child<QWidget>(w, "Picture1")->height()), 390);
    click(w, "Command11");
    EXPECT_FALSE(child<QWidget>(w, "Picture1")->isVisible());
}

// The database still holds orders that would count, so it is the empty order list that keeps the
// panel closed.
TEST_F(CentreLoadTest, AnEmptyListShowsNoLoad) {
    chooseDays(QDate(2020, 1, 1), QDate(2020, 1, 2));
    click(w, "Command2");
    click(w, "Command9");
    EXPECT_FALSE(child<QWidget>(w, "Picture1")->isVisible());
    EXPECT_EQ(load()->rows(), 1);
}

// The countdown runs as in the main list: 59 ticks leave 1, the 60th reloads and sets 59.
TEST_F(CentreLoadTest, TheLoadReloadsEveryMinuteWhileShownAndStopsAtZero) {
    click(w, "Command9");
    EXPECT_EQ(child<QLineEdit>(w, "Text6")->text(), "1");
    // 1006 has no other order, so a reload adds exactly one row: from header, three groups and
    // total, which make 5, to 6.
    centretest::runSql(dispatched("00000060", "01", "1006"));
    centretest::tick(w, "Timer2", 59);
    EXPECT_EQ(child<QLabel>(w, "Label9")->text(), "1");
    EXPECT_EQ(load()->rows(), 5);
    centretest::tick(w, "Timer2");
    EXPECT_EQ(load()->rows(), 6);
    EXPECT_EQ(child<QLabel>(w, "Label9")->text(), "59");
    centretest::retype(w, "Text6", "0");
    // The zero is taken up on the next tick, which hides the label instead of counting on.
    centretest::tick(w, "Timer2");
    EXPECT_FALSE(child<QLabel>(w, "Label9")->isVisible());
}

// Follows one order from the load to the worker's list, into the frame and back, since the write
// has to refresh both grids behind the frame. 00000052 starts with 1004 and ends with 1008.
TEST_F(CentreLoadTest, ReDispatchFromAWorkersOrdersWritesTheNewStaffWithoutPushMessages) {
    click(w, "Command9");
    openLoadRow("陈志强");
    EXPECT_TRUE(child<QWidget>(w, "Picture2")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), "维修人:陈志强");
    EXPECT_EQ(w->ChosenWorkerNumbers(), "1004");
    // The second argument ends each row at column 1, so only the row number and the order number
    // are compared.
    EXPECT_EQ(testsupport::gridRows(orders(), 1), QStringList({"1|00000052"}));
    clickAction("00000052");
    EXPECT_TRUE(child<QWidget>(w, "Frame1")->isVisible());
    EXPECT_EQ(button(w, "Command12")->text(), "重新派工");
    EXPECT_TRUE(button(w, "Command12")->isEnabled());
    EXPECT_FALSE(button(w, "Command13")->isEnabled());
    // The frame names all areas of the user here, not just the area chosen in the window, because
    // the load is not bound to one area.
    EXPECT_EQ(child<QLabel>(w, "Label5(0)")->text(), "001 甲,002 乙,003 丙,A01 丁");
    chooseWorkers({"1008"});
    fillAppointment();
    messages.expect("您确定为任务单【00000052】进行派工吗?", MsgAnswer::Yes);
    click(w, "Command12");
    EXPECT_TRUE(messages.done());
    // The dispatch date moves from the 17th to the time of the test's clock, so a re-dispatch
    // replaces the first date and does not keep it.
    EXPECT_EQ(rowsOf("SELECT 派工日期, 维修人, 处理状态, 预约时段 FROM PG派工单 WHERE 编号 = '00000052'"),
              QStringList({"2026-03-18 10:20:30|1008|重派工,维修人是吴海涛|上午"}));
    EXPECT_TRUE(rowsOf("SELECT * FROM 消息推送").isEmpty());
    // Disabled after the write, so a second click cannot send the same dispatch again.
    EXPECT_FALSE(button(w, "Command12")->isEnabled());
    // The worker's list now shows the staff just written, and the load is counted again.
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), "维修人:吴海涛");
    // The list now belongs to 1008 alone. 00000051 is not in it, because it is given to the group
    // 1004,1008.
    EXPECT_EQ(testsupport::gridRows(orders(), 1), QStringList({"1|00000052", "2|00000058", "3|00000059"}));
    // 00000052 was the only order counted for 陈志强 alone, so his row goes; 吴海涛 rises from 2 to 3
    // and the total stays 4.
    EXPECT_EQ(testsupport::gridRows(load()),
              QStringList({"1|陈志强,吴海涛|1|1004,1008", "2|吴海涛|3|1008", "|合计|4|"}));
}

// The refusals come at different moments: an accepted order is stopped at the link, a foreign
// office only after the confirmation, and an order accepted in the meantime at the write.
TEST_F(CentreLoadTest, AnAcceptedOrderOrOneOfAForeignOfficeIsNotReDispatched) {
    click(w, "Command9");
    openLoadRow("吴海涛");
    // Accepted before the link: refused at once.
    messages.expect("派工单已被维修人员接单,不能重新派工!");
    clickAction("00000058");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(child<QWidget>(w, "Frame1")->isVisible());

    // An office outside the user's areas.
    clickAction("00000059");
    // Messages are expected in the order they are queued, so the question must come before the
    // refusal.
    messages.expect("您确定为任务单【00000059】进行派工吗?", MsgAnswer::Yes);
    messages.expect("任务单【00000059】不属于您管理的管理处,不能重新派工!");
    fillAppointment();
    click(w, "Command12");
    EXPECT_TRUE(messages.done());
    // The old dispatch date and the Null state show that answering Yes wrote nothing.
    EXPECT_EQ(rowsOf("SELECT 派工日期, 处理状态 FROM PG派工单 WHERE 编号 = '00000059'"),
              QStringList({"2026-03-17 10:00:00|<null>"}));

    // Accepted between opening and confirming; the appointment no write took is dropped.
    messages.expect("派工信息已修改，是否保存？", MsgAnswer::No);
    openLoadRow("陈志强");
    clickAction("00000052");
    // Changed past the window while the frame is open. What the frame read on opening is now out
    // of date, so the refusal can come only from a fresh look at the database.
    centretest::exec("UPDATE PG派工单 SET 接单时间 = '2026-03-18 10:00:00' WHERE 编号 = '00000052'");
    fillAppointment();
    messages.expect("您确定为任务单【00000052】进行派工吗?", MsgAnswer::Yes);
    messages.expect("派工单已被维修人员接单,不能重新派工!");
    click(w, "Command12");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf("SELECT 维修人 FROM PG派工单 WHERE 编号 = '00000052'"), QStringList({"1004"}));
}

// The repair level is a correction with its own save button, and the workers belong to the
// dispatch. While a correction is unsaved the dispatch stops before its question, so neither part
// is written.
TEST_F(CentreLoadTest, AReDispatchRefusesAnUnsavedCorrection) {
    click(w, "Command9");
    openLoadRow("陈志强");
    clickAction("00000052");
    centretest::choose(w, "Combo8", "紧急维修");
    chooseWorkers({"1008"});
    fillAppointment();
    messages.expect("任务单已修改，请先保存修改");
    click(w, "Command12");
    EXPECT_TRUE(messages.done());
    // One query serves both checks, so the state after the refusal and after the save are compared
    // on the same columns.
    const char* written = "SELECT 维修等级, 维修人, 处理状态 FROM PG派工单 WHERE 编号 = '00000052'";
    EXPECT_EQ(rowsOf(written), QStringList({"普通维修|1004|<null>"}));
    messages.expect("修改信息已保存!");
    click(w, "Command23");
    messages.expect("您确定为任务单【00000052】进行派工吗?", MsgAnswer::Yes);
    // The workers and the appointment are not entered again: both survive the refusal and the
    // saving of the correction.
    click(w, "Command12");
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(written), QStringList({"紧急维修|1008|重派工,维修人是吴海涛"}));
}

// 00000050 is reported at 09:00 on the 17th. 08:59 is refused and 09:00 accepted, so the limit
// itself is allowed.
TEST_F(CentreLoadTest, TheDispatchDateMayNotLieBeforeTheReportTime) {
    // One popup serves two boxes: Command17 opens it for the dispatch date, which is checked
    // against the report time, and Command10 for the appointment, which is not.
    auto* picker = child<repair::DateTimePickerPopup>(w, "Picture4");
    const struct {
        const char* chosen;
        bool accepted;
    } cases[] = {{"2026-03-17 08:59", false}, {"2026-03-17 09:00", true}, {"2026-03-18 16:45", true}};
    // Remembers whether the round before left an unsaved time in the frame. After 08:59 is refused
    // nothing is pending and the second opening asks nothing; after 09:00 is accepted the third
    // one does.
    bool picked = false;
    for (const auto& c : cases) {
        // Opened afresh, a time picked before dropped: the box shows the time of the opening.
        if (picked)
            messages.expect("派工信息已修改，是否保存？", MsgAnswer::No);
        openOrder("00000050");
        // Set only after the opening, because the question above concerns the previous round.
        picked = c.accepted;
        ASSERT_EQ(child<QLineEdit>(w, "Text1(18)")->text(), "2026-03-18 10:20");
        click(w, "Command17");
        ASSERT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->Text3->text(), "2026-03-18 10:20");
        centretest::retype(picker, "Text3", QString::fromUtf8(c.chosen));
        if (!c.accepted)
            messages.expect("派工日期不能早于报修接待日期!");
        click(w, "Command7");
        EXPECT_TRUE(messages.done()) << c.chosen;
        // A refused time leaves the popup open for another try. That is why the loop then closes
        // it with Command8 before the next round.
        EXPECT_EQ(picker->isVisible(), !c.accepted) << c.chosen;
        EXPECT_EQ(child<QLineEdit>(w, "Text1(18)")->text(), c.accepted ? c.chosen : "2026-03-18 10:20");
        if (!c.accepted)
            click(w, "Command8");
    }
    // The appointment takes any time, an empty one too; 取消 keeps the box.
    pickTime("Command10", "2026-03-01 08:00");
    // This time lies before the report of the 17th and is still taken.
    EXPECT_EQ(child<QLineEdit>(w, "Text1(5)")->text(), "2026-03-01 08:00");
    click(w, "Command10");
    centretest::retype(picker, "Text3", "2026-04-01 08:00");
    click(w, "Command8");
    EXPECT_EQ(child<QLineEdit>(w, "Text1(5)")->text(), "2026-03-01 08:00");
}

// 00000061 has neither picture nor visit, 00000062 gets its picture in the test, and 00000063 is
// closed and visited. One of its two visit records has a Null option, to show how the grid renders
// it.
class CentrePictureTest : public CentreTest {
protected:
    CentrePictureTest()
        : CentreTest(order("00000061", "01") + order("00000062", "01") +
                     order("00000063", "01",
                           "是否销单 = 1, 销单日期 = '2026-03-17 16:00:00', 是否回访 = 1,"
                           " 回访时间 = '2026-03-18 09:00:00', 回访人 = '王秀英', 回访方式 = '电话',"
                           " 回访结果 = '不满意', 验收不合格原因 = '墙面仍有裂缝'") +
                     "INSERT INTO PG维修回访记录 (任务单编号, 回访内容, 选项) VALUES"
                     " ('00000063', '是否准时', '准时'), ('00000063', '是否满意', NULL);") {}
};

// Label17 is the sign for a missing picture: hidden when the shown kind has one, visible when it
// has none.
TEST_F(CentrePictureTest, PicturesAreThoseOfTheOrderTheFrameShowsWrittenByteForByte) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The JPG is built in memory so that the exact bytes are known. Comparing them with the file
    // shows that the picture is written as stored; decoding and saving it again would change them.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    // The picture is tied to the order by its ID, looked up by number, and the bytes are bound as
    // a parameter because binary data cannot stand in the SQL text.
    centretest::exec(
        "INSERT INTO PG派工单附件 (PG派工单ID, 属性, J图片) SELECT ID, 'A', ? FROM PG派工单 WHERE 编号 = '00000062'",
        {bytes});
    openWindow();
    openOrder("00000062");
    // The list moves on under the frame.
    moveListOn();
    click(w, "Command24");
    EXPECT_TRUE(child<QWidget>(w, "Picture14")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "Label5(32)")->text(), "维修任务单相关图片【故障现象(报修人)】");
    EXPECT_FALSE(child<QLabel>(w, "Label17")->isVisible());
    QFile file(app::PictureFilePath(repair::PictureFileName(repair::OrderPicture::ReporterFault)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    // Moves on to the next kind of picture, which this order lacks; the order stays the same.
    click(w, "Command26");
    EXPECT_EQ(child<QLabel>(w, "Label5(32)")->text(), "维修任务单相关图片【故障现象(维修人)】");
    EXPECT_TRUE(child<QLabel>(w, "Label17")->isVisible());
    click(w, "Image2(4)");
    EXPECT_FALSE(child<QWidget>(w, "Picture14")->isVisible());

    // Opening another order must not leave the picture of 00000062 standing.
    openOrder("00000061");
    click(w, "Command24");
    EXPECT_TRUE(child<QLabel>(w, "Label17")->isVisible());
}

// The first order proves the refusal, the second the contents, and the same button both opens and
// closes the panel.
TEST_F(CentrePictureTest, TheVisitShowsOnlyForAClosedVisitedOrder) {
    openWindow();
    for (const char* name : {"Check6", "Check9"})
        centretest::setTicked(w, name, false);
    click(w, "Command2");
    openOrder("00000061");
    messages.expect("维修单没有回访记录!");
    click(w, "Command28");
    EXPECT_TRUE(messages.done());
    EXPECT_FALSE(child<QWidget>(w, "Picture9")->isVisible());

    openOrder("00000063");
    click(w, "Command28");
    EXPECT_TRUE(child<QWidget>(w, "Picture9")->isVisible());
    // Only the day of the stored 2026-03-18 09:00:00 is shown.
    EXPECT_EQ(child<QLineEdit>(w, "Text7(0)")->text(), "2026-03-18");
    EXPECT_EQ(child<QLineEdit>(w, "Text7(1)")->text(), "王秀英");
    EXPECT_EQ(child<QLineEdit>(w, "Text7(2)")->text(), "电话");
    // The reason for the failed acceptance is added in brackets to the result.
    EXPECT_EQ(child<QLineEdit>(w, "Text7(3)")->text(), "不满意(墙面仍有裂缝)");
    EXPECT_EQ(testsupport::gridRows(grid(w, "MSFlexGrid4")), QStringList({"是否准时|准时", "是否满意|"}));
    click(w, "Command28");
    EXPECT_FALSE(child<QWidget>(w, "Picture9")->isVisible());
    click(w, "Command28");
    // Closing the frame closes the visit too.
    click(w, "Command6");
    EXPECT_FALSE(child<QWidget>(w, "Picture9")->isVisible());
}

}  // namespace
