/*
 * Checks the entry panel of a repair order, from the refusals before a save to the row that the
 * save writes. Most tests start from checkedEntry(), change a few fields and pass the entry to the
 * check or save for a new order, for an opened one, or for both. The two paths differ on purpose
 * in what they refuse and write, so many cases state both results. The save tests use a fresh
 * TestDatabase and read rows back by number, telling Null from empty text where that matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "db/query.h"
#include "repair/orders/order_entry.h"
#include "support/test_database.h"

namespace {

using repair::OrderEntry;
using testsupport::TestDatabase;

// A report that passes both saves' checks.
OrderEntry checkedEntry() {
    // Built anew on each call, so a case can change its copy freely. Fields not set here, such as
    // the reporter's key and the workers, keep their defaults.
    OrderEntry e;
    e.报修来源 = "业户报修";
    e.报修方式 = "电话";
    e.地址 = "1栋101";
    e.报修人 = "张三";
    e.报修部位 = "01 厨房";
    e.维修项目 = "自用部位";
    e.报修内容 = "水龙头漏水";
    e.维修等级 = "普通维修";
    // Has to be true for the grade to be stored; with false, a save of changes writes Null for it.
    e.gradeListed = true;
    // Code and name in one text; the part before the blank, "02", is what 报修类别编号 receives.
    e.报修类别 = "02 水电";
    e.预约时段 = "上午";
    e.接待人 = "王秀英";
    // Entered to the minute; the stored time gains the seconds, as in 2024-03-01 09:30:00.
    e.报修时间 = "2024-03-01 09:30";
    return e;
}

// The department stored with a new order. Saving changes takes no login, so it has no department
// to write.
app::LoginContext desk() {
    app::LoginContext login;
    login.CurrentDeptCode = "0201";
    login.CurrentDeptName = "客服部";
    return login;
}

// Dereferenced unchecked: the order must exist, so a deleted one must not be looked up here.
db::Record orderRow(const QString& number) { return *db::firstRow("SELECT * FROM PG派工单 WHERE 编号 = ?", {number}); }

// One expected refusal, and the fill that cures it so that the next call reaches the following
// check.
struct Step {
    const char* message;
    const char* focus;
    std::function<void(OrderEntry&)> fill;
};

// From an empty panel each check refuses in turn until the last value is in.
void expectRefusalsInOrder(const std::function<std::optional<repair::Refusal>(const OrderEntry&)>& check,
                           const QList<Step>& steps) {
    OrderEntry e;
    const OrderEntry valid = checkedEntry();
    for (const Step& s : steps) {
        const std::optional<repair::Refusal> refusal = check(e);
        // A failed ASSERT leaves this helper only, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(refusal) << s.message;
        EXPECT_EQ(refusal->message, s.message);
        EXPECT_EQ(refusal->title, "系统提示");
        EXPECT_EQ(refusal->focus, s.focus) << s.message;
        s.fill(e);
    }
    // With all steps filled the check must pass, so a check that is missing from the list fails
    // here.
    EXPECT_FALSE(check(e));
}

// Captures a local named valid by reference: the test has to declare one, and the steps must not
// outlive it.
#define FILL(field) [&valid](OrderEntry& e) { e.field = valid.field; }

// The order of the steps is part of what is tested, since the first missing value decides the
// message and the box that gets the focus.
TEST(OrderEntryChecks, EachSaveRefusesInItsOrder) {
    const OrderEntry valid = checkedEntry();
    const Step source{"请选择报修来源!", "Combo4", FILL(报修来源)};
    // This refusal depends on the source filled just before, an owner's report, which forces no
    // manner. After 微信报修 or 验房报修 the check would pass here.
    const Step manner{"请选择报修方式!", "Combo5", FILL(报修方式)};
    const Step address{"请选择报修地址!", "Text7(1)", FILL(地址)};
    const Step reporter{"请输入报修人名!", "Text7(2)", FILL(报修人)};
    const Step part{"请选择报修部位!", "Combo7", FILL(报修部位)};
    const Step partKind{"请选择报修部位l类别!", "Combo1", FILL(维修项目)};
    const Step content{"请选输入报修内容!", "Text7(10)", FILL(报修内容)};
    const Step grade{"请选择维修等级!", "Combo6", FILL(维修等级)};
    const Step category{"请选择报修类别!", "Combo2", FILL(报修类别)};
    const Step slot{"请选择预约时段!", "Combo11", FILL(预约时段)};
    const Step receptionist{"报修接待人员不能为空,请选择报修接待人员!", "Combo8", FILL(接待人)};
    expectRefusalsInOrder(repair::CheckNewOrder, {source, manner, address, reporter, part, partKind, content, grade,
                                                  category, slot, receptionist});
    // An opened order has no check of the location category.
    expectRefusalsInOrder(repair::CheckOrderChanges,
                          {source, manner, address, reporter, part, content, grade, category, slot, receptionist});
}

// A new order treats blanks as missing in all the boxes tried here. An opened order does so for
// the reporter and the content alone; elsewhere a blank counts as a value, which lets older rows
// with blanks be saved again.
TEST(OrderEntryChecks, BlanksAndForcedMannersByTheSave) {
    const struct {
        const char* name;
        std::function<void(OrderEntry&)> change;
        const char* newRefusal;  // "" when the new report passes
        const char* changesRefusal;
    } cases[] = {
        {"blank address", [](OrderEntry& e) { e.地址 = "  "; }, "请选择报修地址!", ""},
        {"blank reporter", [](OrderEntry& e) { e.报修人 = " "; }, "请输入报修人名!", "请输入报修人名!"},
        {"blank part", [](OrderEntry& e) { e.报修部位 = " "; }, "请选择报修部位!", ""},
        {"blank content", [](OrderEntry& e) { e.报修内容 = "   "; }, "请选输入报修内容!", "请选输入报修内容!"},
        {"blank grade", [](OrderEntry& e) { e.维修等级 = " "; }, "请选择维修等级!", ""},
        {"blank slot", [](OrderEntry& e) { e.预约时段 = " "; }, "请选择预约时段!", ""},
        {"blank receptionist", [](OrderEntry& e) { e.接待人 = " "; }, "报修接待人员不能为空,请选择报修接待人员!", ""},
        {"no category chosen", [](OrderEntry& e) { e.维修项目.clear(); }, "请选择报修部位l类别!", ""},
        {"mobile report, no manner", [](OrderEntry& e) { e.报修来源 = "微信报修", e.报修方式.clear(); }, "", ""},
        {"inspection report, no manner", [](OrderEntry& e) { e.报修来源 = "验房报修", e.报修方式.clear(); }, "", ""},
        {"owner's report, no manner", [](OrderEntry& e) { e.报修方式.clear(); }, "请选择报修方式!", "请选择报修方式!"},
    };
    for (const auto& c : cases) {
        OrderEntry e = checkedEntry();
        c.change(e);
        // A check that passes gives no refusal, so an empty Refusal stands in and its message
        // equals the expected "".
        EXPECT_EQ(repair::CheckNewOrder(e).value_or(repair::Refusal{}).message, c.newRefusal) << c.name;
        EXPECT_EQ(repair::CheckOrderChanges(e).value_or(repair::Refusal{}).message, c.changesRefusal) << c.name;
    }
}

// Every free text, with a quote, a semicolon and Chinese, named after its
// column so that a swap shows.
const struct {
    // A pointer to member lets one table both fill the entry and name the column to read back, so
    // a new free text needs one row here.
    QString OrderEntry::*field;
    const char* column;
} kFreeTexts[] = {
    {&OrderEntry::报修人, "报修人"},     {&OrderEntry::地址, "地址"},         {&OrderEntry::联系电话, "联系电话"},
    {&OrderEntry::报修内容, "报修内容"}, {&OrderEntry::报修部位, "报修部位"}, {&OrderEntry::维修等级, "维修等级"},
    {&OrderEntry::接待人, "接待人"},     {&OrderEntry::设备名称, "设备名称"}, {&OrderEntry::维修单位, "维修单位"},
    {&OrderEntry::设备ID, "设备ID"},     {&OrderEntry::室ID, "室ID"},
};

// Text joined into a statement instead of bound would end at the single quote. The line break
// tests how multi-line text is kept.
QString awkward(const char* column) { return QString::fromUtf8(column) + "O'Neil; --\"三楼\"\n第二行"; }

// What the database holds of an awkward text: the multi-line report with
// CR LF, as the shared database keeps such texts; the rest as typed.
QString storedAwkward(const char* column) {
    const QString text = awkward(column);
    // Copied before the replacement because replace() changes the string in place and text is
    // const.
    return QString::fromUtf8(column) == QStringLiteral("报修内容") ? QString(text).replace("\n", "\r\n") : text;
}

OrderEntry awkwardEntry() {
    // The grade is overwritten too, but gradeListed stays true, so the awkward grade is expected
    // in the row.
    OrderEntry e = checkedEntry();
    for (const auto& t : kFreeTexts)
        e.*t.field = awkward(t.column);
    return e;
}

// The database starts empty, so the serial number is 1 and the order number is the same value
// padded to eight digits.
TEST(SaveNewOrder, WritesThePanelUnderTheNextNumber) {
    TestDatabase database;
    OrderEntry e = awkwardEntry();
    e.预约时间 = "2024-03-02 14:00";
    e.管理处 = "01";
    // With no commercial office set, the key counts as an owner and arrives as the number 17 in
    // ZH_ID.
    e.reporterKey = "17";
    e.保修 = false;
    e.费用自理 = true;
    e.上级派工 = true;  // a tick left from the order shown before is not written
    // Workers filled in the panel are not written for a new order either: 维修人 and 处理状态 are
    // expected to be Null.
    e.workerNames = "李四";
    e.维修人 = "1002";
    const db::Result<repair::NumberedOrder> saved = repair::SaveNewOrder(e, desk());
    ASSERT_TRUE(saved.ok()) << saved.error().description.toStdString();
    EXPECT_EQ(saved->number, "00000001");
    EXPECT_EQ(repair::NewOrderSavedMessage(saved->number), "新增报修单【00000001】保存成功！");

    const db::Record row = orderRow("00000001");
    EXPECT_EQ(row.toInt("ID"), saved->id);
    for (const auto& t : kFreeTexts)
        EXPECT_EQ(row.text(t.column), storedAwkward(t.column)) << t.column;
    const struct {
        const char* column;
        QVariant value;
    } expected[] = {
        {"流水号", 1},
        {"部门编号", "0201"},
        {"部门名称", "客服部"},
        {"管理处", "01"},
        {"ZH_ID", 17},
        {"报修来源", "业户报修"},
        {"报修方式", "电话"},
        {"维修项目", "自用部位"},
        {"报修类别编号", "02"},
        {"预约时段", "上午"},
        {"报修时间", "2024-03-01 09:30:00"},
        {"预约时间", "2024-03-02 14:00:00"},
        {"保修", 0},
        {"费用自理", 1},
        {"上级派工", 0},
        {"维修人", QVariant()},
        {"处理状态", QVariant()},
    };
    for (const auto& x : expected) {
        // An empty QVariant stands for Null. This is checked apart from the text, because Null and
        // an empty text read the same there.
        EXPECT_EQ(row.value(x.column).isNull(), x.value.isNull()) << x.column;
        EXPECT_EQ(row.text(x.column), x.value.toString()) << x.column;
    }

    // Saved into the same database, so it has to continue from the first order's number.
    const db::Result<repair::NumberedOrder> second = repair::SaveNewOrder(checkedEntry(), desk());
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->number, "00000002");
}

// An inspection report without a manner is stored with APP, which is why the check lets the empty
// box pass.
TEST(SaveNewOrder, EmptyBoxesAreNullAndASourceForcesItsManner) {
    TestDatabase database;
    OrderEntry e = checkedEntry();
    e.报修来源 = "验房报修";
    e.报修方式.clear();
    e.报修时间.clear();
    e.保修 = true;
    e.费用自理 = true;  // under warranty the reporter never pays
    ASSERT_TRUE(repair::SaveNewOrder(e, desk()).ok());
    const db::Record row = orderRow("00000001");
    EXPECT_EQ(row.text("报修方式"), "APP");
    EXPECT_EQ(row.text("保修"), "1");
    EXPECT_EQ(row.text("费用自理"), "0");
    for (const char* column :
         {"管理处", "室ID", "ZH_ID", "客户编号", "联系电话", "报修时间", "预约时间", "设备名称", "设备ID", "维修单位"})
        EXPECT_TRUE(row.isNull(column)) << column;
}

// The reporter's key is a residential owner or a commercial contract.
TEST(OrderEntrySaves, ReporterKeyGoesToOwnerOrCustomerByTheOffice) {
    // The office kind in the entry decides the column, and the other one stays Null. Both saves
    // have to agree on this, so each case runs them both.
    const struct {
        bool commercial;
        const char* key;
        const char* owner;  // ZH_ID, "" for Null
        const char* customer;
    } cases[] = {
        {false, "42", "42", ""},
        {true, "HT-2024-007", "", "HT-2024-007"},
        {false, "", "", ""},
    };
    for (const auto& c : cases) {
        // The seeded order 9 is the one to change, and it also makes the new order 00000010, the
        // second number read below.
        TestDatabase database("INSERT INTO PG派工单 (编号, 流水号) VALUES ('00000009', 9);");
        OrderEntry e = checkedEntry();
        e.commercialOffice = c.commercial;
        e.reporterKey = c.key;
        const db::Result<repair::NumberedOrder> saved = repair::SaveNewOrder(e, desk());
        ASSERT_TRUE(saved.ok());
        ASSERT_EQ(*repair::SaveOrderChanges({"00000009", false}, e), 1);
        for (const char* number : {"00000009", "00000010"}) {
            const db::Record row = orderRow(number);
            EXPECT_EQ(row.text("ZH_ID"), c.owner) << c.key << " " << number;
            EXPECT_EQ(row.isNull("ZH_ID"), QString(c.owner).isEmpty()) << c.key << " " << number;
            EXPECT_EQ(row.text("客户编号"), c.customer) << c.key << " " << number;
            EXPECT_EQ(row.isNull("客户编号"), QString(c.customer).isEmpty()) << c.key << " " << number;
        }
    }
}

// An order taken at reception, with values an earlier save left.
const char* kReceived = R"sql(
INSERT INTO PG派工单 (编号, 流水号, 管理处, 报修人, 维修人, 处理状态, 维修等级, 费用自理, 维修项目)
VALUES ('00000005', 5, '01', '旧', '9001', '旧状态', '普通维修', 1, '公用部位');
)sql";

// The panel replaces what the row held: with the workers box empty, the old worker 9001 and the
// old state both become Null.
TEST(SaveOrderChanges, WritesThePanelBackIntoTheOrder) {
    const struct {
        const char* name;
        std::function<void(OrderEntry&)> change;
        QList<QPair<const char*, QVariant>> expected;
    } cases[] = {
        {"workers box empty, typed grade, under warranty",
         [](OrderEntry& e) {
             e.维修人 = "1002";  // chosen for an earlier order
             e.维修等级 = "很急";
             // The grade was typed and not picked from the list, so 很急 is not stored and the old
             // grade is cleared as well.
             e.gradeListed = false;
             e.保修 = true;
             // Warranty overrides this tick, so 费用自理 is stored as 0; the second case has no
             // warranty and keeps its 1.
             e.费用自理 = true;
             e.维修项目.clear();
         },
         {{"维修人", QVariant()},
          {"维修等级", QVariant()},
          {"保修", 1},
          {"费用自理", 0},
          {"上级派工", 0},
          {"处理状态", QVariant()},
          {"维修项目", QVariant()},
          {"管理处", "01"}}},
        {"workers named, handed over",
         [](OrderEntry& e) {
             e.workerNames = "李四,王五";
             e.维修人 = "1002,1003";
             // The tick also sets the state text to 已受理; without it the state becomes Null.
             e.上级派工 = true;
             e.费用自理 = true;
             e.管理处 = "02";  // an order keeps its office
         },
         {{"维修人", "1002,1003"},
          {"上级派工", 1},
          {"处理状态", "已受理"},
          {"费用自理", 1},
          {"维修等级", "普通维修"},
          {"管理处", "01"}}},
    };
    for (const auto& c : cases) {
        TestDatabase database(kReceived);
        OrderEntry e = checkedEntry();
        c.change(e);
        // The false tells that the order was not handed over when it was opened. It describes the
        // stored row and not the tick in the entry, so the second case can hand the order over in
        // this very save.
        const db::Result<int> changed = repair::SaveOrderChanges({"00000005", false}, e);
        ASSERT_TRUE(changed.ok()) << changed.error().description.toStdString();
        EXPECT_EQ(*changed, 1) << c.name;
        const db::Record row = orderRow("00000005");
        EXPECT_EQ(row.text("报修人"), "张三") << c.name;
        for (const auto& [column, value] : c.expected) {
            EXPECT_EQ(row.isNull(column), value.isNull()) << c.name << " " << column;
            EXPECT_EQ(row.text(column), value.toString()) << c.name << " " << column;
        }
    }
    EXPECT_EQ(repair::OrderSavedMessage("00000005"), "任务单【00000005】保存成功！");
}

// Covers the update path, where the line breaks of 报修内容 must be converted just as for a new order.
TEST(SaveOrderChanges, StoresAwkwardTextsUnchanged) {
    TestDatabase database(kReceived);
    ASSERT_EQ(*repair::SaveOrderChanges({"00000005", false}, awkwardEntry()), 1);
    const db::Record row = orderRow("00000005");
    for (const auto& t : kFreeTexts)
        EXPECT_EQ(row.text(t.column), storedAwkward(t.column)) << t.column;
}

// Someone acted on the order after it was opened: nothing is written.
TEST(SaveOrderChanges, ChangesOnlyAnOrderStillAsReceived) {
    const struct {
        const char* name;
        // Runs between opening and saving, in the place of another workstation; an empty text
        // means that nothing happened.
        const char* meanwhile;
        // The save compares this with the row: a stored 1 allows the save if the order was opened
        // as handed over and blocks it if not. Null flags count as not set.
        bool handedOverWhenOpened;
        int rows;
    } cases[] = {
        {"untouched", "", false, 1},
        {"flags Null", "UPDATE PG派工单 SET 上级派工 = NULL, 是否销单 = NULL", false, 1},
        {"opened handed over, still so", "UPDATE PG派工单 SET 上级派工 = 1", true, 1},
        {"dispatched", "UPDATE PG派工单 SET 派工日期 = '2024-03-01 10:00:00'", false, 0},
        {"handed over", "UPDATE PG派工单 SET 上级派工 = 1", false, 0},
        {"closed", "UPDATE PG派工单 SET 是否销单 = 1", false, 0},
        {"voided", "UPDATE PG派工单 SET 撤消时间 = '2024-03-01 10:00:00'", false, 0},
        {"gone", "DELETE FROM PG派工单", false, 0},
    };
    for (const auto& c : cases) {
        TestDatabase database(kReceived);
        if (*c.meanwhile) {
            ASSERT_TRUE(db::execute(c.meanwhile).ok()) << c.name;
        }
        const db::Result<int> changed = repair::SaveOrderChanges({"00000005", c.handedOverWhenOpened}, checkedEntry());
        // An order that has changed or vanished is no error; the save succeeds with 0 rows, and
        // the caller has to notice the count.
        ASSERT_TRUE(changed.ok()) << c.name << ": " << changed.error().description.toStdString();
        EXPECT_EQ(*changed, c.rows) << c.name;
        // A deleted order has no row to read back. The name is made a std::string so that the
        // texts are compared and not two pointers.
        if (c.rows == 0 && std::string(c.name) != "gone") {
            EXPECT_EQ(orderRow("00000005").text("报修人"), "旧") << c.name;
        }
    }
}

}  // namespace
