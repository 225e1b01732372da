/*
 * Checks the rules behind the closing panel without opening a window: an order row is read into
 * panel values, the funding options are settled from those values and the state before the load,
 * and the entered values are tested before a closing may go on. The reading and the zero fee rule
 * use a test database, while the funding rules take plain structs. Most tests are tables of cases,
 * so a new rule usually means a new row. A check's answer has two layers: whether the database
 * could be read, and whether there is a refusal.
 */
#include <gtest/gtest.h>

#include "repair/closing/closing_checks.h"
#include "support/window_test.h"

namespace {

using repair::ClosingCheckInputs;
using repair::ClosingRecord;
using repair::ClosingRefusal;

// The doubled quote in order 2 is SQL's escape for one quote, so the stored fault is 水管'漏水; with a
// semicolon that must not end the statement early. Order 1 is Null throughout and order 5 nearly
// so; they differ in 费用自理, Null against 0, which decides whether a funding option is chosen.
const QString kOrders = QStringLiteral(
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('1004', '陈志强'), ('1006', '赵德胜');"
    "INSERT INTO PG派工单 (编号, 维修开始时间, 维修结束时间, 故障现象, 维修情况, 材料消耗, 未完成原因, 签字人, 建议,"
    " 发票号码, 维修人, 收款确认, 是否签字, 评价, 费用自理, 经费来源, 报修部位, 保修) VALUES"
    " ('00000001', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
    "  NULL),"
    " ('00000002', '2025-06-01 08:05:00', '2025-06-01 09:30:00', '水管''漏水;', '换阀门', '阀门1个', '缺件',"
    "  '王五', '很好', '0012;0013', '1006,1004', 1, 1, '满意', 0, '物业公司承担', '01 厨房', 0),"
    " ('00000003', '2025-06-02 10:00:00', NULL, '', '', '', '', '', '', '', '   ', 0, 0, '一般', 1,"
    "  '物业公司承担', '自用部位', 1),"
    " ('00000004', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '维保单位', 1, 0, '很不满意', 0,"
    "  '有偿服务', NULL, 0),"
    " ('00000005', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, 0, NULL, NULL, 0);");

// What the panel shows of each order, the repairers read fresh for each.
TEST(ClosingRecord, PanelValuesOfAnOrder) {
    testsupport::TestDatabase db(kOrders);
    // The seconds are set so that the preset arrival shows them dropped: 14:07:33 becomes 14:07,
    // neither rounded up nor shown in full.
    testsupport::FixedClock clock(QStringLiteral("2026-03-05 14:07:33"));
    struct Case {
        const char* number;
        const char* arrival;
        const char* completion;
        const char* codes;
        // Names come in the order of the staff rows, not of the codes: "1006,1004" gives 陈志强
        // (1004) before 赵德胜 (1006). A value that matches no staff number, such as 维保单位, stands as
        // its own name.
        const char* names;
        // Index of the chosen option, -1 for none. 满意 gives 1 and 很不满意 gives 3, while the 一般
        // stored in order 3 matches no option and gives -1.
        int rating;
        int funding;
        // In these rows paid service is closed only for order 2, whose location is 01 厨房; a Null
        // location and 自用部位 both leave it open.
        bool paidOpen;
        bool feeCollected;
        bool signedBox;
        bool warranty;
    } cases[] = {
        // Null everywhere: arrival preset to now, 费用自理 Null chooses 有偿服务.
        {"00000001", "2026-03-05 14:07", "", "", "", -1, 0, true, false, false, false},
        {"00000002", "2025-06-01 08:05", "2025-06-01 09:30", "1006,1004", "陈志强,赵德胜", 1, 3, false, true, true,
         false},
        // 费用自理 true wins over 经费来源; a blank worker value is no worker.
        {"00000003", "2025-06-02 10:00", "", "", "", -1, 0, true, false, false, true},
        // 费用自理 false with "有偿服务" as the source chooses nothing.
        {"00000004", "2026-03-05 14:07", "", "维保单位", "维保单位", 3, -1, true, true, false, false},
        {"00000005", "2026-03-05 14:07", "", "", "", -1, -1, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto read = repair::ReadClosingRecord(QString::fromUtf8(c.number));
        ASSERT_TRUE(read.ok());
        // The outer result tells whether the query ran, the inner one whether the order exists. An
        // unknown number is therefore a successful read without a value, as 99999999 shows further
        // down.
        ASSERT_TRUE(read->has_value());
        const ClosingRecord& r = **read;
        EXPECT_EQ(r.arrival, QString::fromUtf8(c.arrival));
        EXPECT_EQ(r.completion, QString::fromUtf8(c.completion));
        EXPECT_EQ(r.workerCodes, QString::fromUtf8(c.codes));
        EXPECT_EQ(r.workerNames, QString::fromUtf8(c.names));
        EXPECT_EQ(r.rating, c.rating);
        EXPECT_EQ(r.funding, c.funding);
        EXPECT_EQ(r.paidServiceOpen, c.paidOpen);
        EXPECT_EQ(r.feeCollected, c.feeCollected);
        EXPECT_EQ(r.reporterSigned, c.signedBox);
        EXPECT_EQ(r.warranty, c.warranty);
    }
    // Texts come back as stored, quotes and semicolons included.
    const ClosingRecord full = **repair::ReadClosingRecord(QStringLiteral("00000002"));
    // The list is positional, so a text in the wrong place would land in the wrong box. Its last
    // entry is the repairers' names, not their codes.
    EXPECT_EQ(repair::ClosingBoxTexts(full),
              (QStringList{"2025-06-01 08:05", "2025-06-01 09:30", "水管'漏水;", "换阀门", "阀门1个", "缺件", "王五",
                           "很好", "0012;0013", "陈志强,赵德胜"}));
    EXPECT_FALSE(repair::ReadClosingRecord(QStringLiteral("99999999"))->has_value());
    EXPECT_EQ(repair::ClosingResult(QStringLiteral("00000002")), QStringLiteral("尚未销单"));
}

// The funding options and 确认已收费 once the loading is done.
TEST(ClosingRecord, FundingAfterLoad) {
    struct Loaded {
        int funding;
        bool paidOpen, feeCollected, warranty;
    };
    struct Case {
        const char* what;
        Loaded loaded;
        repair::FundingBefore before;  // paid service enabled, warranty ticked, owner's report
        // The fee box ends enabled exactly in the rows whose funding ends as 0, and a loaded tick
        // survives only there. With warranty the funding goes from 0 to -1, so both the tick and
        // the box go.
        repair::FundingAfter after;    // funding, paid enabled, warranty, fee collected, its box enabled
    } cases[] = {
        {"paid service, fee collected", {0, true, true, false}, {true, false, false}, {0, true, false, true, true}},
        {"warranty unchooses and closes paid service",
         {0, true, true, true},
         {true, false, true},
         {-1, false, true, false, false}},
        {"other source: fee box unticked and closed",
         {3, true, true, false},
         {true, false, false},
         {3, true, false, false, false}},
        {"common location keeps paid service closed",
         {0, false, false, false},
         {false, false, false},
         {0, false, false, false, true}},
        {"unticked warranty of an owner's report opens it",
         {0, false, false, false},
         {false, true, true},
         {0, true, false, false, true}},
        {"unticked warranty of another source does not",
         {0, false, false, false},
         {false, true, false},
         {0, false, false, false, true}},
        {"own-use location opens it", {-1, true, false, false}, {false, false, false}, {-1, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the four fields the funding rules depend on are set; the rest of the record keeps
        // its defaults.
        ClosingRecord r;
        r.funding = c.loaded.funding;
        r.paidServiceOpen = c.loaded.paidOpen;
        r.feeCollected = c.loaded.feeCollected;
        r.warranty = c.loaded.warranty;
        const repair::FundingAfter a = repair::FundingAfterLoad(r, c.before);
        EXPECT_EQ(a.funding, c.after.funding);
        EXPECT_EQ(a.paidServiceEnabled, c.after.paidServiceEnabled);
        EXPECT_EQ(a.warranty, c.after.warranty);
        EXPECT_EQ(a.feeCollected, c.after.feeCollected);
        EXPECT_EQ(a.feeCollectedEnabled, c.after.feeCollectedEnabled);
    }
}

// A finished closing that passes every check.
ClosingCheckInputs Passing() {
    ClosingCheckInputs in;
    in.arrival = QStringLiteral("2025-06-01 08:05");
    in.completion = QStringLiteral("2025-06-01 09:30");
    in.reporterSigned = true;
    in.signer = QStringLiteral("王五");
    in.workerNames = QStringLiteral("陈志强");
    in.closer = QStringLiteral("李明");
    // The fee must not be zero, because the order test runs with the setting that refuses a zero
    // fee; otherwise the unchanged inputs would fail too.
    in.repairFee = QStringLiteral("12.50");
    return in;
}

const QString kFeeRequired = QStringLiteral("INSERT INTO SystemSetup (Code, Value) VALUES ('报修销单', '是');");

// The checks in their order: each case breaks what it names, and the first
// broken check is the one refused.
TEST(ClosingChecks, FirstFailingCheckInOrder) {
    testsupport::TestDatabase db(kFeeRequired);
    using Edit = void (*)(ClosingCheckInputs&);
    // Several cases break two things at once to pin the order: no arrival and no workers is
    // refused for the arrival, a blank signer and no workers for the signer, blank workers and no
    // closer for the workers. Blank and empty differ for the arrival: "" is not set, "  " is a
    // format error.
    struct Case {
        const char* what;
        Edit edit;
        const char* message;  // "" passes
        // Name of the box the user is sent to; empty when the refusal names none, as for a
        // completion before the arrival.
        const char* focus;
    } cases[] = {
        {"all set", [](ClosingCheckInputs&) {}, "", ""},
        {"no arrival, no workers", [](ClosingCheckInputs& in) { in.arrival.clear(), in.workerNames.clear(); },
         "请设置维修到达时间！", "Text2(0)"},
        {"blank arrival", [](ClosingCheckInputs& in) { in.arrival = "  "; }, "到达时间格式有误!", "Text2(0)"},
        {"arrival no date", [](ClosingCheckInputs& in) { in.arrival = "2025-02-30 08:00"; }, "到达时间格式有误!",
         "Text2(0)"},
        {"no completion", [](ClosingCheckInputs& in) { in.completion.clear(); }, "请设置维修完成时间！", "Text2(1)"},
        {"completion no date", [](ClosingCheckInputs& in) { in.completion = "明天"; }, "完成时间格式有误!", "Text2(1)"},
        {"completion a minute early", [](ClosingCheckInputs& in) { in.completion = "2025-06-01 08:04"; },
         "完成时间必须大于到达时间!", ""},
        {"same minute", [](ClosingCheckInputs& in) { in.completion = in.arrival; }, "", ""},
        {"unfinished without reason", [](ClosingCheckInputs& in) { in.unfinished = true, in.arrival.clear(); },
         "请输入未完成原因!", "Text2(5)"},
        {"unfinished: times unchecked",
         [](ClosingCheckInputs& in) {
             // The arrival "x" and the missing completion would each be refused for a finished
             // closing. With 未完成 and a reason given, neither time is looked at.
             in.unfinished = true, in.arrival = "x", in.completion.clear(), in.unfinishedReason = "缺件";
         },
         "", ""},
        {"blank signer", [](ClosingCheckInputs& in) { in.signer = "   ", in.workerNames.clear(); }, "请输入签字人姓名!",
         "Text2(6)"},
        {"no signature, no signer", [](ClosingCheckInputs& in) { in.reporterSigned = false, in.signer.clear(); }, "",
         ""},
        {"blank workers", [](ClosingCheckInputs& in) { in.workerNames = " ", in.closer.clear(); }, "请指定维修人员！",
         ""},
        {"blank closer", [](ClosingCheckInputs& in) { in.closer = " "; }, "销单人不能为空,请指定销单人员！", "Combo1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClosingCheckInputs in = Passing();
        c.edit(in);
        const auto refusal = repair::CheckClosing(in);
        ASSERT_TRUE(refusal.ok());
        if (*c.message == '\0') {
            // The streamed message is evaluated only when the expectation fails, that is when
            // there is a refusal to read it from.
            EXPECT_FALSE(refusal->has_value()) << (*refusal)->message.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal->has_value());
        EXPECT_EQ(**refusal, (ClosingRefusal{QString::fromUtf8(c.message), QString::fromUtf8(c.focus)}));
    }
}

// The zero fee is refused only for a finished closing while the setting row
// says so; the row is read at every press.
TEST(ClosingChecks, ZeroFeeRule) {
    testsupport::TestDatabase db;
    // Gives the refusal's message, or an empty string when the closing passes. The reason is
    // filled in always, so an unfinished case cannot be refused for lacking one.
    const auto refusalFor = [](const char* fee, bool unfinished) {
        ClosingCheckInputs in = Passing();
        in.repairFee = QString::fromUtf8(fee);
        in.unfinished = unfinished;
        in.unfinishedReason = QStringLiteral("缺件");
        const auto refusal = repair::CheckClosing(in);
        EXPECT_TRUE(refusal.ok());
        return refusal.ok() && refusal->has_value() ? (*refusal)->message : QString();
    };
    EXPECT_EQ(refusalFor("0.00", false), QString());
    // Neither row may switch the rule on: the right code says 否, and the 是 belongs to another
    // code.
    db.run(QStringLiteral("INSERT INTO SystemSetup (Code, Value) VALUES ('报修销单', '否'), ('其他', '是');"));
    EXPECT_EQ(refusalFor("0.00", false), QString());
    // This adds a second row for the same code and leaves the 否 row in place, so the 是 must be
    // found beside it.
    db.run(kFeeRequired);
    const QString refused = QStringLiteral("管理系统约定:\n报修销单时,维修费用不能为0,\n请检查人工费和材料费!");
    // An empty fee and one with text after the number count as zero as well: " 0.0元" is read as
    // 0.0.
    for (const char* zero : {"0.00", "", "0", " 0.0元"})
        EXPECT_EQ(refusalFor(zero, false), refused) << zero;
    // Only zero is refused. One cent is enough to pass, and so is a negative fee.
    for (const char* fee : {"0.01", "12.50", "-3"})
        EXPECT_EQ(refusalFor(fee, false), QString()) << fee;
    EXPECT_EQ(refusalFor("0.00", true), QString());
}

}  // namespace
