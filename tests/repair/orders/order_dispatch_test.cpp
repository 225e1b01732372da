/*
 * Checks how a repair order finds its workers and moves through dispatch, hand-over, voiding and
 * redispatch. A chosen list entry becomes a WorkerChoice, whose texts go into the order row and
 * whose staff numbers decide who gets a push message. The database tests build a TestDatabase from
 * a fixture script, pin the time with a FixedClock where a date is compared, call one repair
 * function and read the row back. Most writes report how many orders they changed, so 0 with ok()
 * means that the order was no longer in a fitting state.
 */
#include <gtest/gtest.h>

#include "db/query.h"
#include "repair/orders/order_dispatch.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"

namespace {

using repair::PanelOrder;
using repair::WorkerChoice;
using repair::WorkerChoiceKind;
using testsupport::FixedClock;
using testsupport::TestDatabase;

// Area 001's repair staff: 1004 and 1006 qualify (1004 holds two posts);
// 1007 has left, 1008's area row ended, 1009 holds no post, 1010's post
// ended; 1011 works in area 002. Office 01 has two contractors for category
// 02 from 1 to 10 March, the first one is offered.
const QString kStaff = QStringLiteral(R"sql(
INSERT INTO 员工档案 (工号, 姓名, 离职日期) VALUES
  ('1004', '陈志强', NULL), ('1006', '赵德胜', NULL), ('1007', '孙立', '2024-01-01 00:00:00'),
  ('1008', '周平', NULL), ('1009', '吴刚', NULL), ('1010', '郑洁', NULL), ('1011', '冯涛', NULL);
INSERT INTO 岗位信息new (岗位代号, 岗位名称) VALUES ('P1', '水电工'), ('P2', '电工');
INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES
  ('1004', 'P1', NULL), ('1004', 'P2', NULL), ('1006', 'P2', NULL), ('1007', 'P2', NULL), ('1008', 'P2', NULL),
  ('1010', 'P2', '2024-02-01 00:00:00'), ('1011', 'P2', NULL);
INSERT INTO PG区域维修人员 (区域号, 工号, 姓名, 岗位, 终止日期) VALUES
  ('001', '1006', '赵德胜', '电工', NULL), ('001', '1004', '陈志强', '01 水电 维修工', NULL),
  ('001', '1007', '孙立', '电工', NULL), ('001', '1008', '周平', '电工', '2024-02-01 00:00:00'),
  ('001', '1009', '吴刚', '电工', NULL), ('001', '1010', '郑洁', '电工', NULL), ('002', '1011', '冯涛', '电工', NULL);
INSERT INTO PG报修类别对应外委单位 (ID, 管理处代号, 报修类别代号, 外委单位名称, 开始日期, 结束日期) VALUES
  (1, '01', '02', '甲方机电 公司', '2024-03-01 15:00:00', '2024-03-10 00:00:00'),
  (2, '01', '02', '乙方公司', '2024-03-01 00:00:00', '2024-03-31 00:00:00');
)sql");

// An entry is number, blank, name, tab, post. The stored post "01 水电 维修工" loses its leading code
// up to the first blank and keeps the later one; 1006's "电工" has no blank and stays whole.
const QString kWorker1004 = QStringLiteral("1004 陈志强\t水电 维修工");
const QString kWorker1006 = QStringLiteral("1006 赵德胜\t电工");

// A maintenance unit wins even on 5 March, when a contractor is also in force, and the list then
// offers the fixed entry 维保单位 instead of the unit's name.
TEST(WorkerChoices, UnitThenContractorInForceThenAreaStaff) {
    TestDatabase db(kStaff);
    // Sorted by staff number although the fixture inserts 1006 first, and 1004 appears once
    // despite holding two posts.
    const QStringList areaWorkers{kWorker1004, kWorker1006};
    const struct {
        const char* today;
        const char* category;
        const char* unit;
        QStringList areas;
        WorkerChoiceKind kind;
        QStringList entries;
    } cases[] = {
        {"2024-03-05", "02", "某维保", {"001"}, WorkerChoiceKind::MaintenanceUnit, {"维保单位"}},
        {"2024-03-01", "02", "", {"001"}, WorkerChoiceKind::Contractor, {"甲方机电 公司"}},  // first day
        {"2024-03-10", "02", "", {"001"}, WorkerChoiceKind::Contractor, {"甲方机电 公司"}},  // last day
        {"2024-03-11", "02", "", {"001"}, WorkerChoiceKind::Contractor, {"乙方公司"}},
        {"2024-04-01", "02", "", {"001"}, WorkerChoiceKind::AreaWorkers, areaWorkers},  // both ended
        {"2024-03-05", "03", "", {"001"}, WorkerChoiceKind::AreaWorkers, areaWorkers},
        {"2024-03-05",
         "03",
         "",
         {"001", "002"},
         WorkerChoiceKind::AreaWorkers,
         {kWorker1004, kWorker1006, QStringLiteral("1011 冯涛\t电工")}},
        {"2024-03-05", "03", "", {}, WorkerChoiceKind::AreaWorkers, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " " + c.category);
        // The hour matters to the boundary cases: 09:00 on 1 March is before the first
        // contractor's 15:00 start, and 09:00 on 10 March is after its 00:00 end, yet it is
        // offered on both. The period therefore counts whole days, both ends included. On 11 March
        // the second contractor takes over, until 31 March.
        FixedClock clock(QString::fromUtf8(c.today) + QStringLiteral(" 09:00:00"));
        const auto choices = repair::LoadWorkerChoices("01", QString::fromUtf8(c.category), QString::fromUtf8(c.unit),
                                                       c.areas);
        ASSERT_TRUE(choices.ok()) << choices.error().message().toStdString();
        // An empty area list still answers with AreaWorkers and no entries, not with an error.
        EXPECT_EQ(choices->kind, c.kind);
        EXPECT_EQ(choices->entries, c.entries);
    }
    // This list takes neither office nor category, so no contractor can appear; it puts 维保单位 ahead
    // of the staff.
    const auto all = repair::LoadAreaWorkers({"001"});
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(*all, (QStringList{"维保单位", kWorker1004, kWorker1006}));
}

// Staff entries are split into number and name and joined with commas, and the post is dropped. A
// contractor's name stays whole in both texts although it holds a blank, so a blank alone must not
// mark an entry as staff. Entries that are not staff give no staff numbers.
TEST(WorkerChoices, TakenFromTheChosenEntries) {
    const struct {
        QStringList chosen;
        WorkerChoice taken;
    } cases[] = {
        {{kWorker1004, kWorker1006}, {"1004,1006", "陈志强,赵德胜", {"1004", "1006"}}},
        {{kWorker1006}, {"1006", "赵德胜", {"1006"}}},
        {{"甲方机电 公司"}, {"甲方机电 公司", "甲方机电 公司", {}}},
        {{"维保单位"}, {"维保单位", "维保单位", {}}},
        {{"维保单位", kWorker1004}, {"1004", "陈志强", {"1004"}}},  // the list with both kinds
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.join('|').toStdString());
        const WorkerChoice taken = repair::TakeWorkerChoice(c.chosen);
        EXPECT_EQ(taken.workers, c.taken.workers);
        EXPECT_EQ(taken.names, c.taken.names);
        EXPECT_EQ(taken.staffNos, c.taken.staffNos);
    }
    // Rebuilds a choice from its two texts. The staff numbers come from the first one alone, split
    // at the commas: "1004,1006" gives two even though the names text is just "x".
    EXPECT_EQ(repair::WorkerChoiceOf("1004,1006", "x").staffNos, (QStringList{"1004", "1006"}));
    EXPECT_TRUE(repair::WorkerChoiceOf("维保单位", "维保单位").staffNos.isEmpty());
}

// The dispatcher is tested before the workers, so with both empty the dispatcher's refusal shows.
// Blanks count as missing for the workers but not for the dispatcher.
TEST(Dispatch, ChecksAndTextsInOrder) {
    const struct {
        const char* dispatcher;
        const char* workers;
        const char* message;  // "" passes
        const char* focus;
    } cases[] = {
        {"", "", "派工人不能为空,请选择派工人!", "Combo13"},
        {"", "陈志强", "派工人不能为空,请选择派工人!", "Combo13"},
        {"王秀英 1003", "  ", "维修人员不能为空,请指定维修人员!", "Text8"},
        {" ", "陈志强", "", ""},  // a blank dispatcher is a text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto refusal = repair::CheckDispatch(QString::fromUtf8(c.dispatcher), QString::fromUtf8(c.workers));
        // An empty expected message stands for a pass, so a refusal has to exist exactly when the
        // message has a first character.
        ASSERT_EQ(refusal.has_value(), *c.message != 0);
        if (refusal) {
            EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
            EXPECT_EQ(refusal->title, "系统提示");
            EXPECT_EQ(refusal->focus, QString::fromUtf8(c.focus));
        }
    }
    EXPECT_EQ(repair::DispatchQuestion("00000007"), "任务单【00000007】由管理处直接派工!\n是否确定派工?");
    EXPECT_EQ(repair::HandOverQuestion("00000007"), "任务单【00000007】提交维修中心派工!\n是否确定提交任务单?");
    // The flag only changes the wording, adding 已派工 for an order that has already been dispatched.
    EXPECT_EQ(repair::VoidQuestion("00000007", false), "确定要作废编号为【00000007】的维修任务单吗?");
    EXPECT_EQ(repair::VoidQuestion("00000007", true), "确定要作废编号为【00000007】的已派工维修任务单吗?");
}

// Orders of office 01 as received, and one of office 02.
const QString kOrders = QStringLiteral(R"sql(
INSERT INTO PG派工单 (ID, 编号, 管理处, 维修人) VALUES (1, '00000001', '01', NULL), (2, '00000002', '02', NULL);
)sql");

// Feeds the clock and is parsed back for the expected times, so it has to keep the format
// yyyy-MM-dd HH:mm:ss used there.
const QString kNow = QStringLiteral("2024-03-05 10:20:30");

// The result is dereferenced unchecked, so the id must exist in the fixture.
db::Record order(qint64 id) { return *db::firstRow("SELECT * FROM PG派工单 WHERE ID = ?", {id}); }

// Gives each message as receiver:type in the order of insertion, for example "1004:12". The check
// is an EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns a list.
QStringList pushRows() {
    QStringList rows;
    EXPECT_TRUE(db::forEach("SELECT 接收人, 消息类型 FROM 消息推送 ORDER BY ID", {}, [&](const db::Rows& r) {
                    rows << r.text(0) + ":" + r.text(1);
                }).ok());
    return rows;
}

// Dispatcher and areas are the same for all callers; the two areas end up in one column as
// "001,002".
repair::Dispatch dispatchTo(const WorkerChoice& workers, const QString& unit = {}) {
    return {workers, "王秀英 1003", unit, {"001", "002"}};
}

// The pushes follow the staff numbers: two of them give two messages, while a unit or a contractor
// has none and gets no message although its order is written the same way.
TEST(Dispatch, FirstDispatchWritesTheOrderAndPushesToStaffOnly) {
    const WorkerChoice two{"1004,1006", "陈志强,赵德胜", {"1004", "1006"}};
    const struct {
        WorkerChoice workers;
        const char* unit;
        QStringList pushed;
    } cases[] = {
        {two, "", {"1004:12", "1006:12"}},
        {{"维保单位", "维保单位", {}}, "O'Brien; 维保\"公司\"", {}},
        {{"甲方机电 公司", "甲方机电 公司", {}}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workers.workers.toStdString());
        // Each case needs a fresh order, because a first dispatch sets 派工日期 and a second one would
        // then change nothing.
        TestDatabase db(kOrders);
        FixedClock clock(kNow);
        const auto changed = repair::DispatchOrder({1, "00000001"}, dispatchTo(c.workers, QString::fromUtf8(c.unit)));
        ASSERT_TRUE(changed.ok()) << changed.error().message().toStdString();
        EXPECT_EQ(*changed, 1);
        const db::Record row = order(1);
        EXPECT_EQ(row.text("维修人"), c.workers.workers);
        // The worker column holds the numbers and the state text the names: "1004,1006" beside
        // "已派工,维修人是陈志强,赵德胜".
        EXPECT_EQ(row.text("处理状态"), "已派工,维修人是" + c.workers.names);
        EXPECT_EQ(row.text("派工人"), "王秀英 1003");
        EXPECT_EQ(row.text("区域DH"), "001,002");
        EXPECT_EQ(row.dateTime("派工日期"), QDateTime::fromString(kNow, "yyyy-MM-dd HH:mm:ss"));
        // No unit is stored as Null, not as an empty text. The text comparison that follows cannot
        // tell the two apart, hence the separate check.
        EXPECT_EQ(row.isNull("维修单位"), *c.unit == 0);
        EXPECT_EQ(row.text("维修单位"), QString::fromUtf8(c.unit));
        EXPECT_EQ(pushRows(), c.pushed);
        // The other order must stay untouched, which shows that the update is limited to the given
        // id.
        EXPECT_TRUE(order(2).isNull("派工日期"));
    }
}

// States in which an order is no longer as received.
const struct {
    const char* state;
    // A fragment of a SET clause, put into the UPDATE that prepares order 1.
    const char* set;
} kActedOn[] = {
    {"dispatched", "派工日期 = '2024-03-04 08:00:00', 维修人 = '1011'"},
    {"handed over", "上级派工 = 1, 提交上级派工日期 = '2024-03-04 08:00:00'"},
    {"voided", "撤消时间 = '2024-03-04 08:00:00'"},
    {"voided by its contact sheet", "联系单处理结果 = '作废'"},
    {"closed", "是否销单 = 1"},
};

// Any one of these states is enough to block both steps. The calls still succeed and report 0
// rows, so a caller has to look at the count and not just at ok().
TEST(Dispatch, FirstDispatchAndHandOverOfAnOrderActedOnWriteNothing) {
    const WorkerChoice one{"1004", "陈志强", {"1004"}};
    for (const auto& c : kActedOn) {
        SCOPED_TRACE(c.state);
        TestDatabase db(kOrders + QStringLiteral("UPDATE PG派工单 SET %1 WHERE ID = 1;").arg(QString::fromUtf8(c.set)));
        FixedClock clock(kNow);
        // Compared with the row as it was, not with Null, since the dispatched state already holds
        // worker 1011.
        const db::Record before = order(1);
        const auto dispatched = repair::DispatchOrder({1, "00000001"}, dispatchTo(one));
        ASSERT_TRUE(dispatched.ok());
        EXPECT_EQ(*dispatched, 0);
        EXPECT_TRUE(pushRows().isEmpty());
        // Can run on the same database because the refused dispatch before it has left the state
        // as it was.
        const auto handedOver = repair::HandOverOrder({1, "00000001"});
        ASSERT_TRUE(handedOver.ok());
        EXPECT_EQ(*handedOver, 0);
        const db::Record after = order(1);
        EXPECT_EQ(after.text("维修人"), before.text("维修人"));
        EXPECT_EQ(after.text("处理状态"), before.text("处理状态"));
        EXPECT_EQ(after.text("上级派工"), before.text("上级派工"));
    }
}

TEST(Dispatch, AFailedPushMessageUndoesTheDispatch) {
    TestDatabase db(kOrders);
    // Without the table the message cannot be inserted. The order must then be undone as well, so
    // update and messages have to share one transaction.
    db.run("DROP TABLE 消息推送;");
    const auto changed = repair::DispatchOrder({1, "00000001"}, dispatchTo({"1004", "陈志强", {"1004"}}));
    EXPECT_FALSE(changed.ok());
    EXPECT_TRUE(order(1).isNull("派工日期"));
    EXPECT_TRUE(order(1).isNull("维修人"));
}

TEST(Dispatch, HandOverMarksTheOrderForTheCentre) {
    TestDatabase db(kOrders);
    FixedClock clock(kNow);
    const auto changed = repair::HandOverOrder({1, "00000001"});
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ(*changed, 1);
    const db::Record row = order(1);
    EXPECT_TRUE(row.toBool("上级派工"));
    EXPECT_EQ(row.text("处理状态"), "已受理");
    EXPECT_EQ(row.dateTime("提交上级派工日期"), QDateTime::fromString(kNow, "yyyy-MM-dd HH:mm:ss"));
    // The order only waits for the centre now; its dispatch date stays Null until somebody is
    // actually sent.
    EXPECT_TRUE(row.isNull("派工日期"));
    EXPECT_EQ(*repair::HandOverOrder({1, "00000001"}), 0);  // the second workstation
}

// Voiding is open for longer than a first dispatch: orders handed over or dispatched can still be
// voided. An earlier voiding, by either mark, or a closed order blocks it.
TEST(Dispatch, VoidWritesTheUserNameUnlessVoidedOrClosed) {
    const struct {
        // The UPDATE needs at least one assignment, so the case of an order as received sets a
        // column that has no bearing on voiding.
        const char* set;
        int changed;
    } cases[] = {
        {"报修人 = '张三'", 1},
        {"上级派工 = 1, 提交上级派工日期 = '2024-03-04 08:00:00'", 1},
        {"派工日期 = '2024-03-04 08:00:00', 维修人 = '1011'", 1},
        {"撤消时间 = '2024-03-04 08:00:00', 撤消人 = '李明华'", 0},
        {"联系单处理结果 = '作废'", 0},
        {"派工日期 = '2024-03-04 08:00:00', 是否销单 = 1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        TestDatabase db(kOrders + QStringLiteral("UPDATE PG派工单 SET %1 WHERE ID = 1;").arg(QString::fromUtf8(c.set)));
        FixedClock clock(kNow);
        const auto changed = repair::VoidOrder({1, "00000001"}, "王秀英");
        ASSERT_TRUE(changed.ok());
        EXPECT_EQ(*changed, c.changed);
        if (c.changed) {
            EXPECT_EQ(order(1).text("撤消人"), "王秀英");
            EXPECT_EQ(order(1).dateTime("撤消时间"), QDateTime::fromString(kNow, "yyyy-MM-dd HH:mm:ss"));
        }
        EXPECT_TRUE(order(2).isNull("撤消时间"));
    }
}

// A refusal comes back as the value of a successful result, and an empty optional means that the
// order was rewritten.
TEST(Redispatch, RewritesAnOrderNotYetAcceptedOfAManagedOffice) {
    using Refusal = repair::RedispatchRefusal;
    const char* dispatched = "派工日期 = '2024-03-04 08:00:00', 维修人 = '1011', 处理状态 = '已派工,维修人是冯涛'";
    const struct {
        const char* set;  // more state of order 1
        qint64 id;
        const char* appointment;
        // Offices the user manages, in any order; an empty list covers no office, so the order is
        // refused.
        QStringList managed;
        std::optional<Refusal> refusal;
        const char* message;
    } cases[] = {
        {"", 1, "2024-03-06 14:30", {"01"}, std::nullopt, ""},
        {"", 1, "", {"02", "01"}, std::nullopt, ""},
        {"接单时间 = '2024-03-05 09:00:00'", 1, "", {"01"}, Refusal::Accepted, "派工单已被维修人员接单,不能重新派工!"},
        {"撤消时间 = '2024-03-05 09:00:00'",
         1,
         "",
         {"01"},
         Refusal::Taken,
         "任务单【00000001】已被他人处理，本次操作未保存！"},
        {"是否销单 = 1", 1, "", {"01"}, Refusal::Taken, "任务单【00000001】已被他人处理，本次操作未保存！"},
        {"", 2, "", {"01"}, Refusal::OutsideOffices, "任务单【00000002】不属于您管理的管理处,不能重新派工!"},
        {"", 1, "", {}, Refusal::OutsideOffices, "任务单【00000001】不属于您管理的管理处,不能重新派工!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + c.appointment);
        // There is no WHERE, so both orders start as dispatched to 1011, which the refusal check
        // on order 2 relies on. The old appointment is there so that clearing it can be seen.
        QString fixture = kOrders + QStringLiteral("UPDATE PG派工单 SET %1, 预约时间 = '2024-03-01 08:00:00'")
                                        .arg(QString::fromUtf8(dispatched));
        if (*c.set)
            fixture += QStringLiteral(", ") + QString::fromUtf8(c.set);
        TestDatabase db(fixture + QStringLiteral(";"));
        FixedClock clock(kNow);
        const PanelOrder panel{c.id, c.id == 1 ? "00000001" : "00000002"};
        const auto outcome = repair::RedispatchOrder(panel,
                                                     dispatchTo({"1004,1006", "陈志强,赵德胜", {"1004", "1006"}}),
                                                     QString::fromUtf8(c.appointment), "下午", c.managed);
        ASSERT_TRUE(outcome.ok()) << outcome.error().message().toStdString();
        EXPECT_EQ(*outcome, c.refusal);
        // Unlike a first dispatch, a redispatch sends no message, even when it succeeds and has
        // staff numbers.
        EXPECT_TRUE(pushRows().isEmpty());
        const db::Record row = order(c.id);
        if (c.refusal) {
            EXPECT_EQ(repair::RedispatchMessage(panel, *c.refusal), QString::fromUtf8(c.message));
            // A refused redispatch leaves the former worker in place.
            EXPECT_EQ(row.text("维修人"), "1011");
            continue;
        }
        EXPECT_EQ(row.text("维修人"), "1004,1006");
        EXPECT_EQ(row.text("处理状态"), "重派工,维修人是陈志强,赵德胜");
        EXPECT_EQ(row.dateTime("派工日期"), QDateTime::fromString(kNow, "yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(row.text("预约时段"), "下午");
        // A given appointment replaces the old one, and an empty box sets it to Null instead of
        // keeping 2024-03-01 08:00.
        if (*c.appointment)
            EXPECT_EQ(row.dateTime("预约时间"), QDateTime::fromString("2024-03-06 14:30", "yyyy-MM-dd HH:mm"));
        else
            EXPECT_TRUE(row.isNull("预约时间"));
    }
}

}  // namespace
