// The dispatch typed or picked in the frame and not written: each action that
// hides the frame, opens another order in it, lists another area or closes the
// window asks first. 是 dispatches as 派工确定 or 重新派工 does (its checks and
// its question included), or says that nothing can store it where the order
// is dispatched already; 否 drops it; 取消 keeps the frame, the typing and the
// list's row (and the area). Nothing typed, or right after the dispatch,
// nothing is asked.
#include <QMdiSubWindow>
#include <QPointer>
#include <utility>
#include <vector>

#include "centre_fixture.h"
#include "platform/flex_grid.h"

namespace {

using centretest::CentreTest;
using centretest::click;
using centretest::order;
using centretest::rowsOf;
using platform::MsgAnswer;

class CentreGateTest;

using Step = std::function<void(CentreGateTest&)>;
using Notice = std::pair<const char*, MsgAnswer>;

const Notice kConfirmed{"您确定为任务单【00000071】进行派工吗?", MsgAnswer::Yes};
const Notice kNoWorker{"维修人员不能为空,请指定维修人员!", MsgAnswer::Ok};

// One kind of work left in the frame of order 00000071.
struct Typing {
    const char* name;
    // Done before the work: nothing asks over it.
    Step prepare;
    Step type;
    // The box that shows the work, and what it shows.
    const char* box;
    const char* shows;
    const char* question;
    // The boxes 是 brings, in order.
    std::vector<Notice> notices;
    // The order as 是 writes it (kWritten); null where 是 is refused.
    const char* written;
};

// A user's way from the work.
struct Action {
    const char* name;
    Step press;
    // Whether the action went where the user asked.
    std::function<bool(CentreGateTest&)> wentOn;
};

enum class Reply { Yes, No, Cancel, Untyped, AfterDispatch };

struct GateRow {
    Typing typing;
    Action action;
    Reply reply;
};

void PrintTo(const GateRow& row, std::ostream* os) { *os << row.typing.name << '/' << row.action.name; }

const char* kWritten =
    "SELECT 派工日期 IS NOT NULL, 维修人, 维修单位, 派工人, 预约时间, 预约时段, 维修等级 FROM PG派工单"
    " WHERE 编号 = '00000071'";

class CentreGateTest : public CentreTest, public ::testing::WithParamInterface<GateRow> {
protected:
    CentreGateTest() : CentreTest(order("00000071", "01") + order("00000072", "01")) {}

    void SetUp() override {
        CentreTest::SetUp();
        window = openWindow();
        openOrder("00000071");
    }

public:
    using CentreTest::child;
    using CentreTest::chooseWorkers;
    using CentreTest::fillAppointment;
    using CentreTest::messages;
    using CentreTest::openOrder;
    using CentreTest::pickTime;
    using CentreTest::w;

    bool frameShows(const char* number) const {
        return child<QWidget>(w, "Frame1")->isVisible() && testsupport::shownText(w, "Text1(6)") == number;
    }
    bool closed() const { return !window || !window->isVisible(); }
    // The number of the list's current row.
    QString listRow() const {
        const platform::FlexGrid* list = grid(w, "MSFlexGrid1");
        return list->textMatrix(list->row(), 2);
    }
    void dispatch() {
        messages.expect(QString::fromUtf8(kConfirmed.first), MsgAnswer::Yes);
        click(w, "Command12");
    }
    // The workers' load, the orders of the row of `names`, and the frame's
    // order taken up from them for 重新派工.
    void openForRedispatch(const QString& names) {
        click(w, "Command9");
        platform::FlexGrid* load = grid(w, "MSFlexGrid2");
        for (int r = 1; r < load->rows(); ++r)
            if (load->textMatrix(r, 1) == names)
                testsupport::doubleClickCell(load, r, 1);
        platform::FlexGrid* orders = grid(w, "MSFlexGrid3");
        for (int r = 1; r < orders->rows(); ++r)
            if (orders->textMatrix(r, 1) == "00000071")
                testsupport::clickCell(orders, r, 8);
        ASSERT_TRUE(frameShows("00000071"));
        ASSERT_EQ(button(w, "Command12")->text(), "重新派工");
    }

    QPointer<QWidget> window;
};

// A worker, the unit and the appointment: all a dispatch takes.
void TypeWholeDispatch(CentreGateTest& t) {
    t.chooseWorkers({"1004"});
    centretest::retype(t.w, "Text1(8)", "华安机电");
    t.fillAppointment();
}
const char* kDispatchWritten = "1|1004|华安机电|王秀英 1003|2026-03-19 09:00:00|上午|普通维修";

const Typing kWholeDispatch{
    "WholeDispatch", {}, TypeWholeDispatch, "Text1(8)", "华安机电", "派工信息已修改，是否保存？", {kConfirmed},
    kDispatchWritten};

// Each input alone is work too; 是 meets the dispatch's own checks.
const Typing kPartTypings[] = {
    {"UnitTyped",
     {},
     [](CentreGateTest& t) { centretest::retype(t.w, "Text1(8)", "华安机电"); },
     "Text1(8)",
     "华安机电",
     "派工信息已修改，是否保存？",
     {kNoWorker},
     nullptr},
    {"WorkerChosen",
     {},
     [](CentreGateTest& t) { t.chooseWorkers({"1008"}); },
     "Text1(9)",
     "吴海涛",
     "派工信息已修改，是否保存？",
     {{"请设置预约时间!", MsgAnswer::Ok}},
     nullptr},
    {"AppointmentPicked",
     {},
     [](CentreGateTest& t) { t.pickTime("Command10", "2026-03-19 09:00"); },
     "Text1(5)",
     "2026-03-19 09:00",
     "派工信息已修改，是否保存？",
     {kNoWorker},
     nullptr},
    // Dispatched: 派工确定 is off and nothing stores another appointment.
    {"AppointmentPickedAfterTheDispatch",
     [](CentreGateTest& t) {
         TypeWholeDispatch(t);
         t.dispatch();
     },
     [](CentreGateTest& t) { t.pickTime("Command10", "2026-03-20 14:00"); },
     "Text1(5)",
     "2026-03-20 14:00",
     "派工信息已修改，是否保存？",
     {{"该任务单不能保存修改，请放弃修改后再继续!", MsgAnswer::Ok}},
     nullptr},
};

// A correction with the dispatch: 是 saves the one, then dispatches. (否 and
// 取消 are those of the correction alone.)
const Typing kLevelAndDispatch{"LevelAndDispatch",
                               {},
                               [](CentreGateTest& t) {
                                   centretest::choose(t.w, "Combo8", "紧急维修");
                                   TypeWholeDispatch(t);
                               },
                               "Combo8",
                               "紧急维修",
                               "任务单已修改，是否保存？",
                               {{"修改信息已保存!", MsgAnswer::Ok}, kConfirmed},
                               "1|1004|华安机电|王秀英 1003|2026-03-19 09:00:00|上午|紧急维修"};

// Dispatched to 陈志强 and opened again for 重新派工 from his orders in the
// workers' load; then another worker and another appointment chosen. 是
// re-dispatches with the dispatch's checks and its question.
const Typing kRedispatch{"Redispatch",
                         [](CentreGateTest& t) {
                             t.chooseWorkers({"1004"});
                             t.fillAppointment();
                             t.dispatch();
                             t.openForRedispatch("陈志强");
                         },
                         [](CentreGateTest& t) {
                             t.chooseWorkers({"1008"});
                             t.pickTime("Command10", "2026-03-20 14:00");
                         },
                         "Text1(5)",
                         "2026-03-20 14:00",
                         "派工信息已修改，是否保存？",
                         {kConfirmed},
                         "1|1008|<null>|王秀英 1003|2026-03-20 14:00:00|上午|普通维修"};

const Action kActions[] = {
    {"FrameClosed", [](CentreGateTest& t) { click(t.w, "Command6"); },
     [](CentreGateTest& t) { return !CentreGateTest::child<QWidget>(t.w, "Frame1")->isVisible(); }},
    {"AnotherOrderOpened", [](CentreGateTest& t) { t.openOrder("00000072"); },
     [](CentreGateTest& t) {
         return t.frameShows("00000072") && testsupport::shownText(t.w, "Text1(8)").isEmpty() &&
                testsupport::shownText(t.w, "Text1(5)").isEmpty();
     }},
    {"Refreshed", [](CentreGateTest& t) { click(t.w, "Command2"); },
     [](CentreGateTest& t) { return !CentreGateTest::child<QWidget>(t.w, "Frame1")->isVisible(); }},
    {"WindowLeft", [](CentreGateTest& t) { click(t.w, "Command1"); }, [](CentreGateTest& t) { return t.closed(); }},
    {"WindowClosedByItsX", [](CentreGateTest& t) { t.w->parentWidget()->close(); },
     [](CentreGateTest& t) { return t.closed(); }},
    // 取消 puts the area back.
    {"AnotherArea", [](CentreGateTest& t) { centretest::choose(t.w, "Combo9", "002 乙"); },
     [](CentreGateTest& t) {
         return testsupport::shownText(t.w, "Combo9") == "002 乙" &&
                !CentreGateTest::child<QWidget>(t.w, "Frame1")->isVisible();
     }},
};

std::vector<GateRow> Rows() {
    std::vector<GateRow> rows;
    for (const Action& action : kActions)
        for (Reply reply : {Reply::Yes, Reply::No, Reply::Cancel, Reply::Untyped, Reply::AfterDispatch})
            rows.push_back({kWholeDispatch, action, reply});
    for (const Typing& typing : kPartTypings)
        for (const Action& action : {kActions[0], kActions[1]})
            for (Reply reply : {Reply::Yes, Reply::No, Reply::Cancel})
                rows.push_back({typing, action, reply});
    for (const Action& action : {kActions[0], kActions[1]})
        rows.push_back({kLevelAndDispatch, action, Reply::Yes});
    for (const Action& action : {kActions[0], kActions[1]})
        for (Reply reply : {Reply::Yes, Reply::No, Reply::Cancel, Reply::Untyped, Reply::AfterDispatch})
            rows.push_back({kRedispatch, action, reply});
    return rows;
}

TEST_P(CentreGateTest, AsksBeforeTheDispatchIsLeft) {
    const auto& [typing, action, reply] = GetParam();
    if (typing.prepare)
        typing.prepare(*this);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList before = rowsOf(kWritten);
    if (reply != Reply::Untyped)
        typing.type(*this);
    ASSERT_TRUE(messages.done());
    ASSERT_EQ(rowsOf(kWritten), before) << "typing stored by itself";
    if (reply == Reply::AfterDispatch) {
        dispatch();
        ASSERT_TRUE(messages.done());
    }

    const MsgAnswer answer = reply == Reply::Yes  ? MsgAnswer::Yes
                             : reply == Reply::No ? MsgAnswer::No
                                                  : MsgAnswer::Cancel;
    if (reply == Reply::Yes || reply == Reply::No || reply == Reply::Cancel)
        messages.expect(QString::fromUtf8(typing.question), answer);
    if (reply == Reply::Yes)
        for (const auto& [text, notice] : typing.notices)
            messages.expect(QString::fromUtf8(text), notice);
    action.press(*this);
    QApplication::processEvents();
    EXPECT_TRUE(messages.done()) << "asked: " << messages.texts().join(" / ").toStdString();

    const bool stored = reply == Reply::AfterDispatch || (reply == Reply::Yes && typing.written);
    if (stored)
        EXPECT_EQ(rowsOf(kWritten), QStringList{QString::fromUtf8(typing.written)});
    else
        EXPECT_EQ(rowsOf(kWritten), before) << "written though not dispatched by 是";
    if (reply == Reply::Cancel || (reply == Reply::Yes && !typing.written)) {
        ASSERT_FALSE(closed()) << "the window closed";
        EXPECT_TRUE(frameShows("00000071"));
        EXPECT_EQ(testsupport::shownText(w, typing.box), typing.shows) << "the typing is not kept";
        EXPECT_EQ(listRow(), "00000071") << "the list left the frame's order";
        EXPECT_FALSE(action.wentOn(*this)) << "the action went on";
    } else {
        EXPECT_TRUE(action.wentOn(*this)) << "the action did not go on";
    }
}

std::string RowName(const ::testing::TestParamInfo<GateRow>& info) {
    static const char* const replies[] = {"Yes", "No", "Cancel", "Untyped", "AfterDispatch"};
    return std::string(info.param.typing.name) + info.param.action.name + replies[int(info.param.reply)];
}
INSTANTIATE_TEST_SUITE_P(Frame, CentreGateTest, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
