// The judgement of inspection readings and the inspector list.
#include <gtest/gtest.h>

#include "equipment/monitoring/inspection_rules.h"
#include "support/window_test.h"

namespace {

using equipment::JudgeInspection;

// Numeric readings and bounds are read from the start of the text: "6 米" counts as 6, while "高"
// and an empty reading count as 0 and so fall below 5-10. An empty standard is 0 too, so 0.5 is
// too high. Boolean is abnormal for lower-case "false" alone, with or without blanks around it.
// String is normal whatever was read, and an unknown type gets no conclusion.
TEST(InspectionJudgement, ReadingsAgainstStandardValuesByDataType) {
    struct Case {
        const char* type;
        const char* standard;
        const char* reading;
        // A Boolean item shows 异常 or its standard value in place of the stored word; the other
        // types show the reading as stored, blanks included.
        const char* shownReading;
        const char* conclusion;
        bool red;
    } cases[] = {
        {"Numeric", "5-10", "5", "5", "正常", false},
        {"Numeric", "5-10", "10", "10", "正常", false},
        {"Numeric", "5-10", "4.9", "4.9", "不符 ↓", true},
        {"Numeric", "5-10", "10.1", "10.1", "不符 ↑", true},
        {"Numeric", "-5-10", "6", "6", "不符 ↑", true},  // an empty lower bound: 0 to 5
        {"Numeric", ">-5", "3", "3", "正常", false},     // a minus sign makes it the range 0 to 5
        {"Numeric", ">5", "5", "5", "不符 ↓", true},
        {"Numeric", ">5", "5.1", "5.1", "正常", false},
        {"Numeric", "<5", "5", "5", "不符 ↑", true},
        {"Numeric", ">=5", "5", "5", "正常", false},
        {"Numeric", "≥5", "4", "4", "不符 ↓", true},
        {"Numeric", "<=5", "5", "5", "正常", false},
        {"Numeric", "≤5", "6", "6", "不符 ↑", true},
        {"Numeric", "=5", "7", "7", "正常", false},  // at least, not equal
        {"Numeric", "=5", "4", "4", "不符 ↓", true},
        {"Numeric", "5", "5.0", "5.0", "正常", false},
        {"Numeric", "5", "4", "4", "不符 ↓", true},
        {"Numeric", "5", "6", "6", "不符 ↑", true},
        {"Numeric", "5-10", "", "", "不符 ↓", true},
        {"Numeric", "5-10", "高", "高", "不符 ↓", true},
        {"Numeric", "", "0", "0", "正常", false},
        {"Numeric", "", "0.5", "0.5", "不符 ↑", true},
        {"Numeric", " 0.2-0.6 ", " 0.4 ", " 0.4 ", "正常", false},
        {"Numeric", "5-10", "+7", "+7", "正常", false},
        {"Numeric", "5-10", "5.", "5.", "正常", false},
        {"Numeric", "5-10", "1e1", "1e1", "正常", false},  // exponents count
        {"Numeric", "5-10", "1e2", "1e2", "不符 ↑", true},
        {"Numeric", "5-10", "6 米", "6 米", "正常", false},
        {"Numeric", "5", "-5", "-5", "不符 ↓", true},
        {"Boolean", "亮", "false", "异常", "异常", true},
        {"Boolean", "亮", " false ", "异常", "异常", true},
        {"Boolean", "亮", "False", "亮", "亮", false},
        {"Boolean", "亮", "FALSE", "亮", "亮", false},
        {"Boolean", "亮", "true", "亮", "亮", false},
        {"String", "正常", "有异响", "有异响", "正常", false},
        {"", "正常", "有异响", "有异响", "", false},
        {"Text", "正常", "x", "x", "", false},
    };
    // A list's judge reads each standard value once: it must judge every
    // later reading of that value alike.
    equipment::InspectionJudge listJudge;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.standard << " / " << c.reading);
        // Each case is judged by the free function and by the shared judge. "5-10" comes up many
        // times in the table, so the judge's remembered value meets readings below, inside and
        // above the range.
        for (const equipment::Judgement& j :
             {JudgeInspection(c.type, c.standard, c.reading), listJudge.judge(c.type, c.standard, c.reading)}) {
            EXPECT_EQ(j.reading, QString::fromUtf8(c.shownReading));
            EXPECT_EQ(j.conclusion, QString::fromUtf8(c.conclusion));
            EXPECT_EQ(j.abnormal, c.red);
        }
    }
}

// An empty first piece is kept when a name follows, so ",李四" gives an empty name and 李四, while
// wholly empty text gives no names at all. Blanks around a name stay part of it.
TEST(InspectionJudgement, InspectorNamesSplitAtEitherCommaAndDropEmptyLaterPieces) {
    struct Case {
        const char* typed;
        QStringList names;
    } cases[] = {
        {"", {}},
        {"张三", {"张三"}},
        {"张三,李四", {"张三", "李四"}},
        {"张三，李四,,王五,", {"张三", "李四", "王五"}},
        {",李四", {"", "李四"}},
        {" 张三 ", {" 张三 "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equipment::InspectorNames(c.typed), c.names) << c.typed;
}

// The flags are tested in order and the first that applies decides. The leading flag tells an
// order without dates, which is 未派工, from no order at all, which has no text.
TEST(InspectionJudgement, RepairStatesFollowVoidedThenClosedThenDispatched) {
    using equipment::OrderDates;
    EXPECT_EQ(equipment::RepairStateText(OrderDates{}), "");
    // With every flag set, voided must still win.
    EXPECT_EQ(equipment::RepairStateText({true, true, true, true}), "已作废撤消");
    EXPECT_EQ(equipment::RepairStateText({true, false, true, true}), "已销单");
    EXPECT_EQ(equipment::RepairStateText({true, false, false, true}), "已派工");
    EXPECT_EQ(equipment::RepairStateText({true, false, false, false}), "未派工");
}

}  // namespace
