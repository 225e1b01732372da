/*
 * Tests how closing a repair order turns its warehouse lines into material requisitions against
 * the stock in the receipts. Control runs in two steps: CheckRequisitions compares the order's
 * lines with the stock and gives a plan, or shows a message and gives none; PostRequisitions then
 * writes the plan and raises 领用 on the receipt lines it draws from. The check reserves nothing, so
 * posting tests the stock again and answers with a refusal text when it has shrunk. The cases
 * build their own rows with the small SQL helpers below, and snapshots of the four posting tables
 * show whether a refused step left anything behind.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "db/claim.h"
#include "db/query.h"
#include "db/transaction.h"
#include "repair/closing/closing_requisitions.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "table_rows.h"

namespace {

using repair::RequisitionContext;
using repair::RequisitionLine;
using repair::RequisitionPlan;

// Line and Context both default to this number, so the list rows, the check and the posting meet
// on the same order unless a test says otherwise.
const QString kOrder = QStringLiteral("00000016");

// A receipt of warehouse `warehouse` for `material`, dated `day` (NULL for a
// receipt not yet posted), with one line.
QString Receipt(const QString& no, const QString& warehouse, const QString& material, const QString& day,
                const QString& quantity, const QString& issued, const QString& price, int central = 1) {
    // The seven texts go in with one arg call, which replaces them together, so a percent sign in
    // one value can't be taken for a later place; the int fills %8 afterwards. Values are pasted
    // without escaping: a quote must come in doubled, as in M''1, and quantity, issued and price
    // stay bare so that NULL can be passed as a price.
    return QStringLiteral(
               "INSERT INTO KC入库单 (入库单编号, 仓库编号, 材料编号, 入库日期) VALUES ('%1', '%2', '%3', %4);"
               "INSERT INTO KC入库单详细 (入库单编号, 数量, 领用, 单价, 统一采购) VALUES ('%1', %5, %6, %7, %8);")
        .arg(no, warehouse, material, day == QStringLiteral("NULL") ? day : QStringLiteral("'%1 09:00:00'").arg(day),
             quantity, issued, price)
        .arg(central);
}

// The quantity is pasted as a bare number and the other values between quotes, so texts that
// contain quotes need a bound statement instead, as TextsRoundTripUnchanged uses.
QString Line(const QString& source, const QString& code, const QString& name, const QString& spec,
             const QString& warehouse, const QString& quantity, const QString& order = kOrder) {
    return QStringLiteral(
               "INSERT INTO PG维修材料清单 (派工单编号, 材料来源, 材料编号, 材料名称, 规格型号, 仓库, 数量)"
               " VALUES ('%1', '%2', '%3', '%4', '%5', '%6', %7);")
        .arg(order, source, code, name, spec, warehouse, quantity);
}

// Lines with the source 仓库领用 are the ones that draw on stock; 代购 and 客户自备 lines are left out of
// the plan. The warehouse is written as code, space and name, of which the requisition keeps the
// code 01.
QString Stock(const QString& code, const QString& name, const QString& quantity, const QString& spec = "DN15") {
    return Line(QStringLiteral("仓库领用"), code, name, spec, QStringLiteral("01 一号仓"), quantity);
}

// The choices made in the closing form. The first of the workers becomes the drawer of the
// material, and staffNo stands in when the text is 维保单位; use and account carry a code before the
// space, and that code is what gets stored.
RequisitionContext Context(const QString& workers = QStringLiteral("1004,1005")) {
    RequisitionContext c;
    c.orderNumber = kOrder;
    c.workers = workers;
    c.staffNo = QStringLiteral("1001");
    c.deptCode = QStringLiteral("0201");
    c.materialUse = QStringLiteral("01 工程维修");
    c.costAccount = QStringLiteral("5401 维修成本");
    return c;
}

// Every row of the tables a posting writes, to see that nothing changed.
QStringList Snapshot() {
    // The issued quantities are part of the snapshot, so a draw that was written and not undone
    // shows up even when the requisition rows themselves are gone.
    return posttest::TableRows({"KC领用单", "KC领用单对应清单", "KC领用申领对应", "KC入库单详细"});
}

// Check and post as a closing does, inside one transaction.
repair::RequisitionPosting CheckAndPost(const RequisitionContext& context = Context()) {
    // A failed check or post is recorded as a test failure and gives an empty posting, so a caller
    // that reads posted[0] must assert the size first.
    const std::optional<RequisitionPlan> plan = repair::CheckRequisitions(kOrder, false);
    EXPECT_TRUE(plan.has_value());
    if (!plan)
        return {};
    db::Transaction tx;
    const auto posted = repair::PostRequisitions(*plan, context);
    EXPECT_TRUE(posted.ok()) << (posted.ok() ? "" : posted.error().description.toStdString());
    if (!posted.ok())
        return {};
    // A refusal is an ok result with a text, not an error. It must not be committed, so the
    // transaction then simply ends with tx going out of scope.
    if (posted->refusal.isEmpty()) {
        EXPECT_TRUE(tx.commit().ok());
    }
    return *posted;
}

// ---- numbers

TEST(RequisitionNumbers, PrefixAndDigitsOfTheCodingRule) {
    // The year, month and day parts come from the clock; fixed at 7 March 2026 they read 2026, 03
    // and 07.
    testsupport::FixedClock clock(QStringLiteral("2026-03-07 10:00:00"));
    // Without a rule row the prefix is LL with six digits. A NULL digit count also means six,
    // while 0 means no padding, so serial 12 gives KC-12. The digit count is a minimum: 1234567
    // keeps all seven digits. NULL flags count as off, and the date parts in use run together in
    // one segment, as in KC-202603-000003.
    const struct {
        const char* rule;  // 文头, 是否部门简称, 是否含年, 是否含月, 是否含日, 流水号位数; "" for no row
        const char* workers;
        qint64 serial;
        const char* expected;
    } cases[] = {
        {"", "1004", 1, "LL-000001"},
        {"", "1004", 1234567, "LL-1234567"},
        {"NULL, 0, 0, 0, 0, NULL", "1004", 1, "-000001"},
        {"'KC', 0, 0, 0, 0, NULL", "1004", 12, "KC-000012"},
        {"'KC', 0, 0, 0, 0, 4", "1004", 12, "KC-0012"},
        {"'KC', 0, 0, 0, 0, 0", "1004", 12, "KC-12"},
        {"'KC', 0, 1, 1, 0, 6", "1004", 3, "KC-202603-000003"},
        {"'KC', 0, 0, 1, 0, 6", "1004", 3, "KC-03-000003"},
        {"'KC', 0, 0, 0, 1, 6", "1004", 3, "KC-07-000003"},
        {"'KC', 0, 1, 1, 1, 6", "1004", 3, "KC-20260307-000003"},
        {"'KC', 1, 0, 0, 0, 6", "1004,1005", 3, "KC-1004-000003"},
        {"'KC', 1, 1, 0, 0, 6", "维保单位", 3, "KC--2026-000003"},
        {"'KC', NULL, NULL, NULL, NULL, 2", "1004", 3, "KC-03"},
    };
    for (const auto& c : cases) {
        const QString rule = QString::fromUtf8(c.rule);
        // The 入库单 row with prefix X and one digit comes first on purpose: a lookup that went by
        // 物资管理 alone could pick it up and give the wrong prefix.
        testsupport::TestDatabase db(
            rule.isEmpty()
                ? QString()
                : QStringLiteral(
                      "INSERT INTO 编码规则 (编号, 名称, 文头, 流水号位数) VALUES ('物资管理', '入库单', 'X', 1);"
                      "INSERT INTO 编码规则 (编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 是否含日,"
                      " 流水号位数) VALUES ('物资管理', '领用单', %1);")
                      .arg(rule));
        // With the department flag on, the segment is the first worker of the list, 1004 of
        // "1004,1005". For 维保单位 it is empty but its dash stays, hence the double dash in
        // KC--2026-000003.
        const auto numbering = repair::获取字(QString::fromUtf8(c.workers));
        ASSERT_TRUE(numbering.ok()) << c.rule;
        EXPECT_EQ(repair::RequisitionNumber(*numbering, c.serial), QString::fromUtf8(c.expected)) << c.rule;
    }
}

// Calls 新建领用单 directly with a ready numbering, so the choice of the serial is tested apart from
// the coding rule and from the drawing of stock.
TEST(RequisitionNumbers, NextSerialOfTheWholeTableSteppingOverTakenNumbers) {
    testsupport::FixedClock clock(QStringLiteral("2026-03-07 10:00:00"));
    const RequisitionLine line{
        1, QStringLiteral("M"), QStringLiteral("水龙头"), QStringLiteral("DN15"), QStringLiteral("01 一号仓"), 1000};
    const repair::RequisitionNumbering ll{QStringLiteral("LL"), 6};
    {
        // Starting from an empty table the serial begins at 1, and the second call must see the
        // row the first one inserted.
        testsupport::TestDatabase db;
        for (const char* expected : {"LL-000001", "LL-000002"}) {
            const auto made = repair::新建领用单(line, Context(), ll);
            ASSERT_TRUE(made.ok());
            EXPECT_EQ(made->number, QString::fromUtf8(expected));
        }
        EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 领用单编号, 流水号 FROM KC领用单 ORDER BY ID")),
                  (QStringList{"LL-000001|1", "LL-000002|2"}));
    }
    {
        // The largest serial counts whatever its prefix; a number already
        // used (here without a serial) is stepped over.
        testsupport::TestDatabase db(QStringLiteral(
            "INSERT INTO KC领用单 (领用单编号, 流水号) VALUES ('XS-2025-000005', 5), ('LL-000006', NULL);"));
        // The largest serial is 5, so 6 is tried first; LL-000006 exists already, and the number
        // moves on to 7.
        const auto made = repair::新建领用单(line, Context(), ll);
        ASSERT_TRUE(made.ok());
        EXPECT_EQ(made->number, QStringLiteral("LL-000007"));
        // The stored serial must follow the number that was finally taken. If 6 were kept here,
        // the next requisition would start from a serial that is behind.
        EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 流水号 FROM KC领用单 WHERE 领用单编号 = 'LL-000007'")),
                  QStringList{"7"});
    }
    {
        // Another closing takes the number between the choice and the insert.
        testsupport::TestDatabase db;
        // The hook is called with the row about to be claimed and inserts the same number first.
        // The flag limits this to one time; without it each new try would lose its number as well.
        bool raced = false;
        db::ClaimHook hook([&raced](const db::CodeRow& row) {
            if (raced)
                return;
            raced = true;
            ASSERT_TRUE(
                db::execute(QStringLiteral("INSERT INTO KC领用单 (领用单编号, 流水号) VALUES (?, 1)"), {row.code})
                    .ok());
        });
        const auto made = repair::新建领用单(line, Context(), ll);
        ASSERT_TRUE(made.ok());
        // The lost number LL-000001 belongs to the hook's row, so the creation has to go on to the
        // next serial instead of failing.
        EXPECT_EQ(made->number, QStringLiteral("LL-000002"));
    }
}

// ---- the check

TEST(RequisitionCheck, RefusesWhatCannotBeDrawnBeforeAnythingIsWritten) {
    // 10 received less 5 issued. The cases lie close around this 5: exactly 5 passes, 5.01 is
    // refused, and 2 + 3.01 is refused although each line alone would fit.
    const QString stock = Receipt("R1", "01", "M", "2026-01-05", "10", "5", "3");  // 5 left
    // Lines of the same code, name and model are summed before the comparison. With different
    // names, 4 and 5 are each compared with the whole 5 and pass, though together they ask for 9.
    // Zero and negative quantities have a message of their own.
    const struct {
        const char* name;
        QString lines;
        const char* message;  // nullptr: passes
    } cases[] = {
        {"equal to the stock", Stock("M", "水龙头", "5"), nullptr},
        {"0.01 short", Stock("M", "水龙头", "5.01"), "M 水龙头库存不足，请核对实际领用数量！"},
        {"two lines tested together", Stock("M", "水龙头", "2") + Stock("M", "水龙头", "3"), nullptr},
        {"two lines together short", Stock("M", "水龙头", "2") + Stock("M", "水龙头", "3.01"),
         "M 水龙头库存不足，请核对实际领用数量！"},
        {"another name is another group, each against the whole stock",
         Stock("M", "水龙头", "4") + Stock("M", "龙头", "5"), nullptr},
        {"another model short on its own", Stock("M", "水龙头", "4") + Stock("M", "水龙头", "6", "DN20"),
         "M 水龙头库存不足，请核对实际领用数量！"},
        {"a material without stock", Stock("N", "阀门", "1"), "N 阀门库存不足，请核对实际领用数量！"},
        {"zero quantity", Stock("M", "水龙头", "0"), "M 水龙头领用数量必须大于0，请核对实际领用数量！"},
        {"negative quantity", Stock("M", "水龙头", "-1"), "M 水龙头领用数量必须大于0，请核对实际领用数量！"},
        {"bought and own lines draw nothing",
         Line("代购", "M", "水龙头", "", "", "50") + Line("客户自备", "", "软管", "", "", "50"), nullptr},
        {"another order's lines are not read", Line("仓库领用", "M", "水龙头", "DN15", "01 一号仓", "50", "00000017"),
         nullptr},
    };
    for (const auto& c : cases) {
        testsupport::TestDatabase db(stock + c.lines);
        testsupport::ScriptedMessages boxes;
        if (c.message)
            boxes.expect(QString::fromUtf8(c.message));
        // Taken before the check and compared after it, for the passing cases too: the check may
        // read and show a message, but it writes nothing.
        const QStringList before = Snapshot();
        const auto plan = repair::CheckRequisitions(kOrder, false);
        EXPECT_EQ(plan.has_value(), c.message == nullptr) << c.name;
        EXPECT_TRUE(boxes.done()) << c.name;
        EXPECT_EQ(Snapshot(), before) << c.name;
    }
}

// The order holds just a bought line, which needs no stock, so the refusal in the first part can
// come from the pending flag alone.
TEST(RequisitionCheck, PendingLineAndLinesWithoutStockDrawing) {
    testsupport::TestDatabase db(Line("代购", "M", "锁", "", "", "1"));
    {
        testsupport::ScriptedMessages boxes;
        boxes.expect(QStringLiteral("材料清单有一条记录未保存请核对！"));
        EXPECT_FALSE(repair::CheckRequisitions(kOrder, true).has_value());
        EXPECT_TRUE(boxes.done());
    }
    testsupport::ScriptedMessages none;
    const auto plan = repair::CheckRequisitions(kOrder, false);
    ASSERT_TRUE(plan.has_value());
    // An empty plan is a success and differs from no plan, which means refused. Posting it is
    // allowed and does nothing, so a closing needs no special case for orders without warehouse
    // lines.
    EXPECT_TRUE(plan->isEmpty());
    const auto posted = repair::PostRequisitions(*plan, Context());
    ASSERT_TRUE(posted.ok());
    EXPECT_TRUE(posted->posted.isEmpty());
    // This database has no receipts either, so the snapshot is empty as a whole and not merely
    // unchanged.
    EXPECT_TRUE(Snapshot().isEmpty());
}

// ---- the post

TEST(RequisitionPost, FirstInFirstOutWithTheAverageCostDrawn) {
    // The submission date is stored as the day at midnight, although the clock stands at 10:00.
    testsupport::FixedClock clock(QStringLiteral("2026-03-07 10:00:00"));
    // A and B are drawn in date order; C is later; the others are never stock.
    testsupport::TestDatabase db(
        Receipt("RC", "01", "M", "2026-03-01", "9", "0", "9") + Receipt("RB", "01", "M", "2026-02-01", "4", "0", "4") +
        Receipt("RA", "01", "M", "2026-01-01", "10", "8", "3") + Receipt("RU", "01", "M", "NULL", "9", "0", "1") +
        Receipt("RN", "01", "M", "2025-01-01", "9", "0", "1", 0) +
        Receipt("RF", "01", "M", "2025-01-01", "2", "2", "1") + Receipt("RW", "02", "M", "2025-01-01", "9", "0", "1") +
        Receipt("RO", "01", "N", "2025-01-01", "9", "0", "1") + Stock("M", "水龙头", "5"));
    // RA has 10 - 8 = 2 left at 3 and RB has 4 at 4. The 5 wanted take 2 from RA and 3 from RB,
    // which costs 6 + 12 = 18, or 3.6 each. RC was inserted first, so drawing by ID instead of
    // date would give another result.
    const auto posting = CheckAndPost();
    ASSERT_EQ(posting.posted.size(), 1);
    EXPECT_TRUE(posting.refusal.isEmpty());
    EXPECT_EQ(posting.posted[0].number, QStringLiteral("LL-000001"));

    // RU is not posted, RN is not bought centrally, RF is used up, RW lies in another warehouse
    // and RO is another material. Several of them are older than RA and would be drawn first if
    // their filter were lost.
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT d.入库单编号, d.领用 FROM KC入库单详细 d ORDER BY d.ID")),
              (QStringList{"RC|0", "RB|3", "RA|10", "RU|0", "RN|0", "RF|2", "RW|0", "RO|0"}));
    // One link row for each receipt line touched, with the part drawn from it; both point to the
    // same list row and the same repair line.
    EXPECT_EQ(testsupport::rowsOf(
                  QStringLiteral("SELECT d.入库单编号, a.领用数, a.领用清单ID, a.申领清单ID FROM KC领用申领对应 a"
                                 " JOIN KC入库单详细 d ON d.ID = a.对应入库单详细ID ORDER BY a.ID")),
              (QStringList{"RA|2|1|1", "RB|3|1|1"}));
    // The list row carries no receipt line of its own, as this draw spans two of them; the link
    // rows hold that relation.
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral(
                  "SELECT 领用单编号, 清单编号, 清单ID, 清单类别, 申请数量, 已领用, 领用数量, 单价, 金额,"
                  " 对应入库详细ID FROM KC领用单对应清单")),
              QStringList{"LL-000001|00000016|1|维修|5|5|5|3.6|18|<null>"});
    // Warehouse, use and account are stored as the code before the space. 领用日期 stays NULL at
    // posting, while the submission date is set.
    EXPECT_EQ(
        testsupport::rowsOf(
            QStringLiteral("SELECT 领用单编号, 流水号, 仓库编号, 部门编号, 领用用途, 材料编号, 材料名称, 规格,"
                           " 维修单编号, 领用人工号, 科目代号, 预算, 领出数量, 单价, 金额, 提交日期, 领用日期"
                           " FROM KC领用单")),
        QStringList{"LL-000001|1|01|0201|01|M|水龙头|DN15|00000016|1004|5401|0|5|3.6|18|2026-03-07 00:00:00|<null>"});
}

TEST(RequisitionPost, PricesRoundedToCentsFromTheExactCost) {
    // In the first case 1 at 4 and 2 at 3 cost 10, giving a price of 3.33 and an amount of 10;
    // multiplying the rounded price would give 9.99. In the third, 0.1 at 0.1 and 0.2 at 1.5 cost
    // 0.31, and 0.31 / 0.3 rounds to 1.03. Those quantities have no exact binary form, so plain
    // double arithmetic could miss the last piece.
    const struct {
        const char* name;
        QString receipts;
        const char* quantity;
        const char* expected;  // 单价|金额 of the requisition
    } cases[] = {
        {"3 at a cost of 10",
         Receipt("R1", "01", "M", "2026-01-01", "1", "0", "4") + Receipt("R2", "01", "M", "2026-01-02", "5", "0", "3"),
         "3", "3.33|10"},
        {"halves away from zero", Receipt("R1", "01", "M", "2026-01-01", "10", "0", "0.125"), "1", "0.13|0.13"},
        {"thousandths of a quantity",
         Receipt("R1", "01", "M", "2026-01-01", "0.3", "0.2", "0.1") +
             Receipt("R2", "01", "M", "2026-01-02", "1", "0", "1.5"),
         "0.3", "1.03|0.31"},
        {"no unit price costs nothing", Receipt("R1", "01", "M", "2026-01-01", "2", "0", "NULL"), "2", "0|0"},
    };
    for (const auto& c : cases) {
        testsupport::TestDatabase db(c.receipts + Stock("M", "水龙头", QString::fromUtf8(c.quantity)));
        const auto posting = CheckAndPost();
        EXPECT_TRUE(posting.refusal.isEmpty()) << c.name;
        EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 单价, 金额 FROM KC领用单")),
                  QStringList{QString::fromUtf8(c.expected)})
            << c.name;
        // The requisition and its list row must agree, so both are held to the same rounded pair.
        EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 单价, 金额 FROM KC领用单对应清单")),
                  QStringList{QString::fromUtf8(c.expected)})
            << c.name;
    }
}

// A use that is empty or 系统未设置用途, and an account that is empty or 无对应科目, are stored as NULL and
// not as text. 预算 is 1 when the company bears the cost.
TEST(RequisitionPost, OneRequisitionPerLineWithTheClosingsChoices) {
    const struct {
        const char* name;
        const char* workers;
        const char* use;
        const char* account;
        bool companyBorne;
        const char* expected;  // 领用人工号|领用用途|科目代号|预算 of each requisition
    } cases[] = {
        {"first repairer", "1004,1005", "01 工程维修", "5401 维修成本", false, "1004|01|5401|0"},
        {"contractor: the closing user", "维保单位", "01 工程维修", "5401 维修成本", true, "1001|01|5401|1"},
        {"no use and no account", "1005", "", "无对应科目", false, "1005|<null>|<null>|0"},
        {"the placeholder use and no account chosen", "1005", "系统未设置用途", "", false, "1005|<null>|<null>|0"},
    };
    for (const auto& c : cases) {
        // The bought line sits between the two stock lines, so the repair lines have IDs 1 and 3.
        // This shows that the requisitions keep the line's own ID and that the skipped line uses
        // up no serial.
        testsupport::TestDatabase db(Receipt("R1", "01", "M", "2026-01-01", "10", "0", "2") +
                                     Stock("M", "水龙头", "2") + Line("代购", "N", "锁", "", "", "1") +
                                     Stock("M", "水龙头", "3"));
        RequisitionContext context = Context(QString::fromUtf8(c.workers));
        context.materialUse = QString::fromUtf8(c.use);
        context.costAccount = QString::fromUtf8(c.account);
        context.companyBorne = c.companyBorne;
        const auto posting = CheckAndPost(context);
        ASSERT_EQ(posting.posted.size(), 2) << c.name;
        const QString e = QString::fromUtf8(c.expected);
        EXPECT_EQ(testsupport::rowsOf(
                      QStringLiteral("SELECT 领用单编号, 领出数量, 领用人工号, 领用用途, 科目代号, 预算 FROM KC领用单"
                                     " ORDER BY ID")),
                  (QStringList{"LL-000001|2|" + e, "LL-000002|3|" + e}))
            << c.name;
        EXPECT_EQ(testsupport::rowsOf(
                      QStringLiteral("SELECT 领用单编号, 清单ID, 领用数量 FROM KC领用单对应清单 ORDER BY ID")),
                  (QStringList{"LL-000001|1|2", "LL-000002|3|3"}))
            << c.name;
        // Both requisitions draw on the one receipt line, so the second must start from the 2
        // already issued and end at 5.
        EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 领用 FROM KC入库单详细")), QStringList{"5"}) << c.name;
    }
}

TEST(RequisitionPost, StockDrawnElsewhereAfterTheCheckRefusesAndLeavesNothing) {
    // Run once with PostRequisitions on its own and once inside a transaction of the caller, since
    // the undoing has to work in both settings.
    for (const bool outer : {false, true}) {
        testsupport::TestDatabase db(Receipt("R1", "01", "M", "2026-01-01", "3", "0", "2") +
                                     Receipt("R2", "01", "M", "2026-01-02", "3", "0", "2") + Stock("N", "阀门", "1") +
                                     Receipt("R3", "01", "N", "2026-01-01", "1", "0", "5") + Stock("M", "水龙头", "5"));
        // The plan is made while 6 of M are in stock and 5 are wanted. The update below then
        // leaves 3 + 1.5 = 4.5, so the plan is out of date when it is posted.
        const auto plan = repair::CheckRequisitions(kOrder, false);
        ASSERT_TRUE(plan.has_value());
        // Another closing draws on the second receipt meanwhile.
        ASSERT_TRUE(db::execute(QStringLiteral("UPDATE KC入库单详细 SET 领用 = 1.5 WHERE 入库单编号 = 'R2'")).ok());
        // Taken after the other closing's update, which has to survive the refusal.
        const QStringList before = Snapshot();
        std::optional<db::Transaction> tx;
        if (outer)
            tx.emplace();
        // The valve line comes first and can be drawn in full, so by the time the tap line is
        // refused there may be rows to undo. The posting is all or nothing.
        const auto posting = repair::PostRequisitions(*plan, Context());
        ASSERT_TRUE(posting.ok());
        EXPECT_EQ(posting->refusal, QStringLiteral("M 水龙头库存不足，请核对实际领用数量！"));
        EXPECT_TRUE(posting->posted.isEmpty());
        if (outer) {
            // After a refusal the surrounding transaction can no longer be committed, so a closing
            // that overlooks the refusal text still can't store half of its work.
            EXPECT_FALSE(tx->commit().ok());
        }
        EXPECT_EQ(Snapshot(), before) << (outer ? "in the closing's transaction" : "alone");
    }
}

TEST(RequisitionPost, DrawBetweenReadingAndRaisingTheLineRefuses) {
    // Another closing raises 领用 of the receipt line right after this one
    // has read it: the raise states what must be left and changes nothing.
    testsupport::TestDatabase db(
        Receipt("R1", "01", "M", "2026-01-01", "5", "0", "2") + Stock("M", "水龙头", "5") +
        QStringLiteral("CREATE TRIGGER other_closing AFTER INSERT ON KC领用申领对应 BEGIN"
                       " UPDATE KC入库单详细 SET 领用 = 领用 + 1 WHERE ID = NEW.对应入库单详细ID;"
                       " END;"));
    // At this point all 5 are free and the check passes. The trigger fires on the link row, which
    // is written before 领用 is raised, and so changes the line between the two steps.
    const auto plan = repair::CheckRequisitions(kOrder, false);
    ASSERT_TRUE(plan.has_value());
    const QStringList before = Snapshot();
    const auto posting = repair::PostRequisitions(*plan, Context());
    ASSERT_TRUE(posting.ok());
    EXPECT_EQ(posting->refusal, QStringLiteral("M 水龙头库存不足，请核对实际领用数量！"));
    // The trigger's own raise happened within the posting and is undone with it, so 领用 is back at
    // 0.
    EXPECT_EQ(Snapshot(), before);
}

// Quotes, semicolons and comment dashes in names and numbers must reach the tables as plain text,
// which holds only as long as the code binds its values.
TEST(RequisitionPost, TextsRoundTripUnchanged) {
    const QString name = QStringLiteral("O'Brien; 水龙头 \"DN\"");
    const QString spec = QStringLiteral("a'b;--c");
    const QString order = QStringLiteral("WX'1;DROP");
    // The doubled quote is SQL escaping for the helper; the stored code is M'1, as the expectation
    // at the end shows.
    testsupport::TestDatabase db(Receipt("R1", "01", "M''1", "2026-01-01", "10", "0", "2"));
    ASSERT_TRUE(
        db::execute(QStringLiteral("INSERT INTO PG维修材料清单 (派工单编号, 材料来源, 材料编号, 材料名称, 规格型号,"
                                   " 仓库, 数量) VALUES (?, N'仓库领用', 'M''1', ?, ?, N'01 一号仓', 1)"),
                    {order, name, spec})
            .ok());
    const auto plan = repair::CheckRequisitions(order, false);
    ASSERT_TRUE(plan.has_value());
    RequisitionContext context = Context(QStringLiteral("10'4"));
    // The context has its own order number beside the one given to the check; both must name the
    // same order, or the requisition would refer to a different one than its lines.
    context.orderNumber = order;
    const auto posting = repair::PostRequisitions(*plan, context);
    ASSERT_TRUE(posting.ok() && posting->refusal.isEmpty());
    EXPECT_EQ(
        testsupport::rowsOf(QStringLiteral("SELECT 材料编号, 材料名称, 规格, 维修单编号, 领用人工号 FROM KC领用单")),
        QStringList(QStringList({"M'1", name, spec, order, "10'4"}).join(QLatin1Char('|'))));
    EXPECT_EQ(testsupport::rowsOf(QStringLiteral("SELECT 清单编号 FROM KC领用单对应清单")), QStringList{order});
}

TEST(RequisitionCheck, DemoOrdersWithinAndBeyondTheStock) {
    // No SQL is passed here; the second argument fills the database with the demo rows that hold
    // both orders.
    testsupport::TestDatabase db(QString(), true);
    testsupport::ScriptedMessages boxes;
    const auto within = repair::CheckRequisitions(QStringLiteral("00000019"), false);
    ASSERT_TRUE(within.has_value());
    // The plan has one entry for each line to be drawn, not one for each material group tested.
    EXPECT_EQ(within->size(), 2);
    boxes.expect(QStringLiteral("SN-001 水龙头库存不足，请核对实际领用数量！"));
    EXPECT_FALSE(repair::CheckRequisitions(QStringLiteral("00000024"), false).has_value());
    EXPECT_TRUE(boxes.done());
}

}  // namespace
