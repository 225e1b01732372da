/*
 * Checks the rules for an opened order by calling them directly, without a window. One rule turns
 * the order's cells into button permissions and a message, and another picks the location category
 * to show. Both run over tables of cases with no database set up. The message for an open contact
 * sheet takes two steps, since the first print is looked up in the database and then passed to the
 * function that words the text.
 */
#include <gtest/gtest.h>

#include "repair/orders/order_list.h"
#include "repair/reception/reception_rules.h"
#include "support/test_database.h"

namespace {

using repair::OpenedOrder;

// Which buttons an opened order allows, first matching row deciding.
TEST(OpenedOrderActions, StateDecidesTheButtonsAndTheMessage) {
    const QString sheetVoided = "任务单【N】的工作联系单已处理！\n处理结果是:作废任务单！";
    const QString sheetForDispatch = "任务单【N】的工作联系单已处理！\n处理结果是:任务单可派工！";
    // Cases differ by as little as one cell. With the sheet result "派工", an empty dispatch cell
    // allows saving, dispatching and submitting, while a filled one allows nothing and gives no
    // message. Without a sheet, any text in the dispatch cell, a time or "提交中心", leaves only
    // voiding.
    const struct {
        const char* name;
        OpenedOrder order;  // number, dispatched, done, closed, sheet result, sheet no
        bool save, voidIt, dispatch, submit, pending;
        QString message;
    } cases[] = {
        {"voided", {"N", "", "作废", "", "作废", ""}, false, false, false, false, false, {}},
        {"open sheet", {"N", "2026-12-15 09:10", "联系单", "", "", "L1"}, false, false, false, false, true, {}},
        {"sheet voided", {"N", "", "否", "", "作废", "L1"}, false, false, false, false, false, sheetVoided},
        {"sheet for dispatch", {"N", "", "否", "", "派工", "L1"}, true, false, true, true, false, sheetForDispatch},
        {"sheet dispatched", {"N", "2026-12-15 09:10", "否", "", "派工", "L1"}, false, false, false, false, false, {}},
        {"closed", {"N", "2026-12-15 09:10", "是", "2026-12-15 11:00", "", ""}, false, false, false, false, false, {}},
        {"dispatched", {"N", "2026-12-15 09:10", "否", "", "", ""}, false, true, false, false, false, {}},
        {"at centre", {"N", "提交中心 2026-12-15 08:30", "否", "", "", ""}, false, true, false, false, false, {}},
        {"received", {"N", "", "否", "", "", ""}, true, true, true, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const repair::OrderActions a = repair::ActionsFor(c.order);
        EXPECT_EQ(a.save, c.save);
        EXPECT_EQ(a.voidIt, c.voidIt);
        EXPECT_EQ(a.dispatch, c.dispatch);
        EXPECT_EQ(a.submit, c.submit);
        // An open sheet is reported by this flag with an empty message; PendingSheetMessage
        // supplies the text.
        EXPECT_EQ(a.pendingSheet, c.pending);
        EXPECT_EQ(a.message, c.message);
    }
}

// The category an order shows depends on its own cells only; "公用部位" is
// the older location word for a public one.
TEST(OpenedOrderLocation, TheCategoryShownIsTheOrdersOwn) {
    // A known category wins over the location. The location counts only when it is itself a
    // category word, so an empty category with "厨房" shows nothing, as does the unknown category
    // "楼道".
    const struct {
        const char* category;
        const char* location;
        const char* shown;
    } cases[] = {
        {"自用部位", "公用部位", "自用部位"},
        {"公共部位", "厨房", "公共部位"},
        {"", "公用部位", "公共部位"},
        {"其他部位", "", "其他部位"},
        {"", "厨房", ""},
        {"楼道", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::LocationCategoryShown(c.category, c.location), QString::fromUtf8(c.shown))
            << c.category << "/" << c.location;
}

TEST(OpenedOrderActions, OpenSheetMessageNamesTheFirstPrintOrSaysNotYet) {
    // The later print is inserted first, so taking the first row found would fail: 2026-12-14
    // 16:05 must win over 2026-12-15 10:20.
    testsupport::TestDatabase db(R"(
INSERT INTO PG工作联系单打印记录 (联系单号, 任务单编号, 打印日期, 工号, 姓名) VALUES
  ('L1', '00000007', '2026-12-15 10:20:00', '1003', '王秀英'),
  ('L1', '00000007', '2026-12-14 16:05:00', '1003', '王秀英');)");
    const OpenedOrder order{"00000007", "", "联系单", "", "", "L1"};
    const db::Result<QString> printed = repair::ContactSheetFirstPrint("L1");
    ASSERT_TRUE(printed.ok());
    EXPECT_EQ(repair::PendingSheetMessage(order, *printed),
              "任务单【00000007】有维修工作联系单未处理！\n联系单【L1】第一次打印是：\n【王秀英 2026-12-14 16:05】");
    // A sheet that was never printed is a successful lookup, not an error, and its result is
    // worded as "尚未处理".
    const db::Result<QString> never = repair::ContactSheetFirstPrint("L2");
    ASSERT_TRUE(never.ok());
    EXPECT_EQ(repair::PendingSheetMessage({"00000008", "", "联系单", "", "", "L2"}, *never),
              "任务单【00000008】有维修工作联系单未处理！\n联系单【L2】第一次打印是：\n【尚未处理】");
}

}  // namespace
