// The statistics statement and its rows: what each field shows, typed texts
// matched as typed, and the index the statement searches by.
#include <gtest/gtest.h>

#include "repair/statistics/statistics_query.h"
#include "support/query_plan.h"
#include "support/test_database.h"

namespace {

using repair::StatisticsConditions;
using repair::StatisticsRow;

// Lookup rows shared by the fixtures. A doubled quote inside an SQL text stands for one quote, so
// 'Q''1' is the office Q'1. Room 7 leads through its code ZZ to 住宅, the word shown behind an
// address.
const QString kStaffAndOffices = QStringLiteral(
    "INSERT INTO 设置管理处 (GYD_DH, Gyd_name) VALUES ('01', '翠湖花园'), ('Q''1', '奥''园;');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1004', '陈志强'), ('1006', '赵德胜'), ('2001', '欧''阳;');"
    "INSERT INTO PG报修类别设置 (类别编号, 类别名称) VALUES ('3', '水电'), ('''类;', '特殊');"
    "INSERT INTO 室表 (S_ID, 房屋性质) VALUES (7, 'ZZ');"
    "INSERT INTO FWXZK (FWXZ_dh, FWXZ_xz) VALUES ('ZZ', '住宅');");

// Every field of a full order, and an order whose columns are all Null.
const QString kFullOrder = kStaffAndOffices + QStringLiteral(R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 报修来源, 报修方式, 报修人, 地址, 室ID, 联系电话, 报修内容, 维修情况,
  报修部位, 报修类别编号, 维修项目, 维修等级, 接待人, 派工人, 派工日期, 维修人, 是否销单, 销单日期, 撤消时间, 回访时间,
  原任务单编号, 联系单编号, 未完成原因, 材料费, 人工费, 维修评价分值) VALUES
 ('0012', '01', '2026-03-10 09:15:00', '业户报修', '电话', '张三', '1栋101', '7', '013900000000', '  水管漏水 ',
  '已修复', '2 厨房 水槽', '3', '换管', '一般', '李接待', '王派工', '2026-03-10 10:00:00', '1006,1004', 1,
  '2026-03-11 16:00:00', NULL, '2026-03-12 08:00:00', '0009', 'LXD01', '缺件', 0, 12.5, '4,5'),
 ('0013', '01', '2026-03-10 09:20:00', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
  NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL);
INSERT INTO PG维修人工费清单 (任务单编号, 维修工时, 数量) VALUES ('0012', 1.5, 2), ('0012', 0.25, 1), ('9999', 8, 1);
)");

// Base conditions for the tests: the days of March 2026 and the given offices, with 全部 in part and
// source so that neither narrows the list. Tests then set the one condition they are about.
StatisticsConditions March(QStringList offices = {"01"}) {
    StatisticsConditions c;
    c.days = db::daysRange(QDate(2026, 3, 1), QDate(2026, 3, 31));
    c.offices = offices;
    c.part = QStringLiteral("全部");
    c.source = QStringLiteral("全部");
    return c;
}

// Runs the query and records a failure with the database's own description. ASSERT macros need a
// function returning void, so this one goes on and returns an empty list; callers must check the
// size before they index into it.
QList<StatisticsRow> Listed(const StatisticsConditions& c) {
    db::Result<QList<StatisticsRow>> rows = repair::RunStatisticsQuery(c);
    EXPECT_TRUE(rows.ok()) << (rows.ok() ? "" : rows.error().description.toStdString());
    return rows.ok() ? *rows : QList<StatisticsRow>();
}

QStringList Numbers(const QList<StatisticsRow>& rows) {
    QStringList out;
    for (const StatisticsRow& r : rows)
        out << r.texts[1];
    return out;
}

TEST(StatisticsQuery, ReadsEachFieldOfAnOrder) {
    testsupport::TestDatabase db(kFullOrder);
    StatisticsConditions c = March();
    c.checks[2] = true;  // 已销单: closed orders, whose scores count
    const QList<StatisticsRow> rows = Listed(c);
    ASSERT_EQ(rows.size(), 2);
    // Several fields are put together from more than one column. The address gains the room's 住宅,
    // the report is trimmed and followed by the repair result, and the part loses its leading
    // number before the category and item are added. Times are cut to their day. The staff numbers
    // 1006,1004 become names, with 1004's name first.
    EXPECT_EQ(QStringList(rows[0].texts.begin(), rows[0].texts.end()), QStringList({"翠湖花园",
                                                                                    "0012",
                                                                                    "业户报修",
                                                                                    "电话",
                                                                                    "张三",
                                                                                    "1栋101【住宅】",
                                                                                    "013900000000",
                                                                                    "2026-03-10",
                                                                                    "水管漏水【维修情况:已修复维修】",
                                                                                    "厨房 水槽/水电(换管)",
                                                                                    "一般",
                                                                                    "李接待/王派工",
                                                                                    "2026-03-10",
                                                                                    "陈志强,赵德胜",
                                                                                    "2026-03-11",
                                                                                    "",
                                                                                    "2026-03-12",
                                                                                    "0009",
                                                                                    "LXD01",
                                                                                    "缺件"}));
    // Material 0 and labour 12.5 give the sum 12.5. The hours are 1.5 × 2 + 0.25 × 1 = 3.25; the
    // line of 8 hours belongs to order 9999 and must stay out. The evaluation 4,5 splits into the
    // last two numbers.
    EXPECT_EQ(rows[0].numbers, (std::array<double, 6>{0, 12.5, 12.5, 3.25, 4, 5}));
    // Null columns: no source is the messaging channel, the rest is empty.
    QStringList empty(20);
    empty[0] = "翠湖花园";
    empty[1] = "0013";
    empty[2] = "微信报修";
    empty[7] = "2026-03-10";
    EXPECT_EQ(QStringList(rows[1].texts.begin(), rows[1].texts.end()), empty);
    EXPECT_EQ(rows[1].numbers, (std::array<double, 6>{}));
}

TEST(StatisticsQuery, ScoresCountOnlyForTheClosedBox) {
    testsupport::TestDatabase db(kFullOrder);
    const struct {
        bool closedBox;
        const char* evaluation;
        double quality, attitude;
    } cases[] = {
        {true, "4,5", 4, 5}, {true, "4", 4, 0}, {true, "4,", 4, 0}, {true, "好,5", 0, 5}, {false, "4,5", 0, 0}};
    // The two halves of the evaluation are read apart: a missing half or one that is no number
    // counts as 0 without spoiling the other, so 好,5 gives 0 and 5. The last case leaves the
    // closed box off, and the order is still listed but without scores.
    for (const auto& k : cases) {
        // The cases share one database, so each overwrites the evaluation left by the one before.
        db.run(QStringLiteral("UPDATE PG派工单 SET 维修评价分值 = '%1' WHERE 编号 = '0012'").arg(k.evaluation));
        StatisticsConditions c = March();
        c.checks[2] = k.closedBox;
        const QList<StatisticsRow> rows = Listed(c);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows[0].numbers[4], k.quality) << k.evaluation << k.closedBox;
        EXPECT_EQ(rows[0].numbers[5], k.attitude) << k.evaluation << k.closedBox;
    }
}

// A long result: texts that repeat down a column (sources, days, scores) are
// read once per fill, and the rows come in blocks; every row keeps its own
// values, in order, none lost between blocks.
TEST(StatisticsQuery, ALongResultKeepsEachRowsOwnValuesInOrder) {
    // Must agree with the recursion in the SQL below, which numbers the orders 0 to 2499.
    const int orders = 2500;
    testsupport::TestDatabase db(kStaffAndOffices + QStringLiteral(R"(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2499)
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 报修来源, 派工日期, 是否销单, 维修评价分值)
SELECT printf('%05d', i), '01', printf('2026-03-%02d 09:00:00', 1 + i / 100),
  CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN '业户报修' ELSE '内部报修' END,
  CASE WHEN i % 4 = 0 THEN NULL ELSE printf('2026-03-%02d 10:00:00', 1 + i / 100) END, 1,
  CASE i % 2 WHEN 0 THEN '4,5' ELSE '3,1' END FROM n;
)"));
    StatisticsConditions c = March();
    // Without this box the scores would read as 0, and the checks on them below would fail.
    c.checks[2] = true;
    const QList<StatisticsRow> rows = Listed(c);
    // Stops the test here if rows are missing, since the loop indexes up to the last order.
    ASSERT_EQ(rows.size(), orders);
    // Indexed by i % 3 as in the SQL; entry 0 is the Null source, which is shown as 微信报修.
    const QString sources[] = {"微信报修", "业户报修", "内部报修"};
    for (int i = 0; i < orders; ++i) {
        const StatisticsRow& r = rows[i];
        // A hundred orders share a day: order 250 falls on 1 + 250 / 100 = 3, the 3rd, and the
        // last one on the 25th. Sources, dispatch days and scores repeat every 3, 4 and 2 rows, so
        // a value carried over from a neighbouring row shows up.
        const QString day = QStringLiteral("2026-03-%1").arg(1 + i / 100, 2, 10, QLatin1Char('0'));
        // An assertion, so that one lost or swapped row ends the test instead of failing on all
        // the rows after it.
        ASSERT_EQ(r.texts[1], QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))) << i;
        EXPECT_EQ(r.texts[2], sources[i % 3]) << i;
        EXPECT_EQ(r.texts[7], day) << i;
        // Every fourth order has no dispatch day and must show an empty text, not the day read for
        // the row before it.
        EXPECT_EQ(r.texts[12], i % 4 ? day : QString()) << i;
        EXPECT_EQ(r.numbers[4], i % 2 ? 3 : 4) << i;
        EXPECT_EQ(r.numbers[5], i % 2 ? 1 : 5) << i;
    }
}

// Order T1 holds a quote, a semicolon and Chinese in every filtered column;
// T2 holds none. Each box typed with such a text finds T1 alone.
TEST(StatisticsQuery, QuotesSemicolonsAndChineseMatchAsTyped) {
    // For the free texts such as reporter, address and report, T2 holds the same words without the
    // quote and the semicolon. A filter that dropped those signs would find T2 as well or instead.
    testsupport::TestDatabase db(kStaffAndOffices + QStringLiteral(R"(
INSERT INTO PG派工单 (编号, 管理处, 报修时间, 区域DH, 报修人, 报修部位, 报修类别编号, 报修方式, 地址, 报修内容, 接待人,
  派工人, 预约时段, 维修人) VALUES
 ('T1', 'Q''1', '2026-03-10 09:00:00', 'A''1;', '欧''阳;', '9 厨''房;', '''类;', '电''话;', '1''栋;', '漏''水;',
  '李''接;', '王''派;', '上''午;', '2001'),
 ('T2', '01', '2026-03-10 09:00:00', 'A1', '欧阳', '9 厨房', '3', '电话', '1栋', '漏水', '李接', '王派', '上午', '1004');
)"));
    // The area and staff filters need their switch set along with their list, and staff are given
    // by number. The category is typed as number, blank and name, while the order stores the
    // number alone. The part is typed without the leading 9 that the order holds.
    const struct {
        const char* name;
        std::function<void(StatisticsConditions&)> set;
    } cases[] = {
        {"office", [](StatisticsConditions& c) { c.offices = QStringList{"Q'1"}; }},
        {"area", [](StatisticsConditions& c) { c.byArea = true, c.areas = QStringList{"A'1;"}; }},
        {"维修人", [](StatisticsConditions& c) { c.byWorker = true, c.workerNumbers = QStringList{"2001"}; }},
        {"报修人", [](StatisticsConditions& c) { c.reporter = "欧'阳;"; }},
        {"报修部位", [](StatisticsConditions& c) { c.part = "厨'房;"; }},
        {"报修类别", [](StatisticsConditions& c) { c.category = "'类; 特殊"; }},
        {"报修方式", [](StatisticsConditions& c) { c.manner = "电'话;"; }},
        {"报修地址", [](StatisticsConditions& c) { c.address = "1'栋;"; }},
        {"报修内容", [](StatisticsConditions& c) { c.content = "漏'水;"; }},
        {"接待人", [](StatisticsConditions& c) { c.receiver = "李'接;"; }},
        {"派工人", [](StatisticsConditions& c) { c.dispatcher = "王'派;"; }},
        {"预约时段", [](StatisticsConditions& c) { c.slot = "上'午;"; }},
    };
    for (const auto& k : cases) {
        // Both orders' offices are selected, so T1 and T2 both qualify until the case narrows the
        // conditions. The office case replaces this list with its own.
        StatisticsConditions c = March({"01", "Q'1"});
        k.set(c);
        EXPECT_EQ(Numbers(Listed(c)), QStringList({"T1"})) << k.name;
    }
    // A name is turned into staff numbers by a lookup of its own, so the quote has to survive
    // there too.
    const db::Result<QStringList> numbers = repair::WorkerNumbersNamed("欧'阳;");
    ASSERT_TRUE(numbers.ok());
    EXPECT_EQ(*numbers, QStringList({"2001"}));
}

TEST(StatisticsQuery, SearchesOrdersByOfficeAndReportTime) {
    testsupport::TestDatabase db(kFullOrder);
    StatisticsConditions c = March({"01", "02"});
    // Boxes 1 to 12 are all on, together with a reporter, so that the plan is taken from a
    // statement crowded with conditions. Whether any order could meet them all does not matter, as
    // only the plan is read.
    c.checks = {false, true, true, true, true, true, true, true, true, true, true, true, true};
    c.reporter = "张";
    const db::Statement list = repair::StatisticsStatement(c);
    const QString plan = testsupport::queryPlan(db, list);
    // This is SQLite's own wording for an index search: equality on the office, then a range on
    // the report time. It must hold with two offices selected; conditions that hide either column
    // from the index would change the text.
    EXPECT_TRUE(
        plan.contains("SEARCH PG派工单 USING INDEX ix_PG派工单_管理处_报修时间 (管理处=? AND 报修时间>? AND "
                      "报修时间<?)"))
        << plan.toStdString();
    // A scan would read the labour lines of all orders, where a listed order needs just its own.
    EXPECT_FALSE(plan.contains("SCAN PG维修人工费清单")) << plan.toStdString();
}

}  // namespace
