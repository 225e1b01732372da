// The batch copy's reading of a picked run and a count, and the text of the
// QR inspection label, worked out on values.
#include <gtest/gtest.h>

#include "equipment/ledger/label_rules.h"
#include "equipment/ledger/record_rules.h"

namespace {

using equipment::CodeSegment;

QString Segment(const std::optional<CodeSegment>& s) {
    return s ? s->prefix + '|' + s->digits + '|' + s->suffix : QStringLiteral("refused");
}

TEST(CopyRules, APickSplitsTheCodeAtTheSelectedPlaceAndOnlyANumberInsideTheCodeIsTaken) {
    // The box shows the code, a blank and the name; a pick counts from its start.
    const struct {
        QString code;
        int start, length;
        QString segment;
    } cases[] = {
        {"A-001-B", 2, 3, "A-|001|-B"},  // a run inside the code
        {"12-12", 3, 2, "12-|12|"},      // the second 12, not the first
        {"12-12", 0, 2, "|12|-12"},      // the first
        {"007", 0, 3, "|007|"},          // the whole code
        {"K98", 1, 2, "K|98|"},          // up to the code's end
        {"SP 01", 3, 2, "SP |01|"},      // a code stored with a blank
        {"A-001-B", 1, 4, "refused"},    // holds "-"
        {"A-001-B", 5, 3, "refused"},    // "-B ": letters and the blank after the code
        {"K98", 5, 1, "refused"},        // a digit of the name
        {"K98", 2, 2, "refused"},        // reaches into the blank
        {"SP 01", 2, 3, "refused"},      // holds the code's blank
        {"AB1", 0, 2, "refused"},        // letters
    };
    for (const auto& c : cases)
        EXPECT_EQ(Segment(equipment::PickCodeSegment(c.code, c.start, c.length)), c.segment)
            << c.code.toStdString() << ' ' << c.start;
}

TEST(MonitoringRules, ANumberALimitOrARangeOfTwoNumbersIsNumeric) {
    const struct {
        QString standard;
        QString type;
    } cases[] = {
        {"12", "Numeric"},      {"-1.5e3", "Numeric"},    {" 0.5 ", "Numeric"},      // plain numbers
        {"≥0.3", "Numeric"},    {">=0.3", "Numeric"},     {"<= 5", "Numeric"},       // limits
        {">-10", "Numeric"},    {"=5", "Numeric"},        {"≤.5", "Numeric"},        //
        {"10-20", "Numeric"},   {"0.2-0.7", "Numeric"},   {"0.2 - 0.7", "Numeric"},  // ranges
        {"-5-10", "Numeric"},   {"-10--5", "Numeric"},    {"1e-3-2e-3", "Numeric"},  //
        {"正常", "String"},     {"", "String"},           {"true", "String"},        // words
        {"1.2.3", "String"},    {"≤", "String"},          {"5-", "String"},          // no number or an end missing
        {"1-2-3", "String"},    {"2024-01-05", "String"}, {"0.2~0.7", "String"},     // three parts; a sign not offered
        {"0.2-0.7V", "String"}, {">=<5", "String"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(equipment::GuessValueType(c.standard), c.type) << c.standard.toStdString();
}

TEST(CopyRules, RunsAndCountsAreSixtyFourBitAndACountBelowOneIsNone) {
    const std::optional<equipment::CopyRun> ten = equipment::CopyRunOf("1234567890");
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->value, 1234567890LL);
    EXPECT_EQ(ten->maximum, 9999999999LL);
    EXPECT_EQ(equipment::CandidateCode({"Q", "1234567890", "-X"}, ten->width, 1234567891LL), "Q1234567891-X");
    EXPECT_EQ(equipment::CandidateCode({"", "007", ""}, 3, 8), "008");
    EXPECT_FALSE(equipment::CopyRunOf(QString(19, '1')));

    const struct {
        QString text;
        double asked;
        qint64 copies;  // 0: refused
    } counts[] = {{"3", 3, 3},     {"03", 3, 3},  {"2.5", 2.5, 2}, {"3.5", 3.5, 4}, {"40000", 40000, 40000},
                  {"0", 0, 0},     {"0.4", 0, 0}, {"0.5", 0, 0},   {"-2", 0, 0},    {"abc", 0, 0},
                  {"1e400", 0, 0}, {"", 0, 0},    {"2台", 2, 2}};
    for (const auto& c : counts) {
        const std::optional<equipment::CopyCount> count = equipment::CopyCountOf(c.text);
        EXPECT_EQ(count ? count->copies : 0, c.copies) << c.text.toStdString();
        if (count) {
            EXPECT_EQ(count->asked, c.asked) << c.text.toStdString();
        }
    }
    // v + n against the run's nines, the count as typed.
    EXPECT_FALSE(equipment::ExceedsRun({98, 2, 99}, 1));
    EXPECT_TRUE(equipment::ExceedsRun({9, 1, 9}, 1));
    EXPECT_TRUE(equipment::ExceedsRun({97, 2, 99}, 2.5));
    EXPECT_FALSE(equipment::ExceedsRun({1234567890, 10, 9999999999LL}, 40000));
}

TEST(LabelRules, TheTextKeepsItsLinesAndDropsLineBreaksAndUnnamedItems) {
    using equipment::LabelItem;
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    const QList<LabelItem> items = {{"压力", "Numeric"}, {"运行声音", null}, {null, "Numeric"}, {"外观", "Boolean"}};
    EXPECT_EQ(equipment::InspectionLabelText("003 管理处", "012", "012 水泵", items),
              "设备巡检\r\n管理处编号:003\r\n设备编号:012\r\n设备名称:水泵\r\n//\r\n"
              "压力|Numeric\r\n运行声音|String\r\n外观|Boolean\r\n");
    EXPECT_EQ(equipment::InspectionLabelText("003 管理处", "012", "012 一号 水泵", {{"出水\r\n压力", "Numeric"}}),
              "设备巡检\r\n管理处编号:003\r\n设备编号:012\r\n设备名称:一号\r\n//\r\n出水压力|Numeric\r\n");
    // A code that holds a blank stays whole and the name follows it.
    EXPECT_EQ(equipment::InspectionLabelText("003 管理处", "SP 01", "SP 01 水泵", {}),
              "设备巡检\r\n管理处编号:003\r\n设备编号:SP 01\r\n设备名称:水泵\r\n//\r\n");
    EXPECT_EQ(equipment::LabelCodeLine(" 012 一号 水泵 "), "012 一号 水泵");
    EXPECT_EQ(equipment::LabelPlaceLine(" 地下泵房 "), "安装地址：地下泵房");
}

TEST(LabelRules, ASizeIsANumberAboveZero) {
    const struct {
        QString text;
        double size;  // 0: refused
    } cases[] = {{"70", 70}, {" 50 ", 50}, {"62.5", 62.5}, {"0", 0},       {"-5", 0},
                 {"", 0},    {"abc", 0},   {"5x", 0},      {"1000", 1000}, {"1001", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(equipment::LabelSizeOf(c.text).value_or(0), c.size) << c.text.toStdString();
}

}  // namespace
