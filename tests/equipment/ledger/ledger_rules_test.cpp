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
    const struct {
        QString box;
        int start, length;
        QString segment;
    } cases[] = {
        {"A-001-B 喷淋泵", 2, 3, "A-|001|-B"},
        {"12-12 阀门", 3, 2, "12-|12|"},  // the second 12, not the first
        {"12-12 阀门", 0, 2, "|12|-12"},
        {"007 水泵", 0, 3, "|007|"},
        {"K98", 1, 2, "K|98|"},               // no name: the whole text is the code
        {"A-001-B 喷淋泵", 1, 4, "refused"},  // holds "-"
        {"A-001-B 喷淋泵", 5, 3, "refused"},  // "-B ": letters and a blank
        {"K98 泵2", 5, 1, "refused"},         // a digit of the name
        {"K98 泵", 2, 2, "refused"},          // reaches into the blank
        {"AB1 泵", 0, 2, "refused"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Segment(equipment::PickCodeSegment(c.box, c.start, c.length)), c.segment) << c.box.toStdString();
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
    EXPECT_EQ(equipment::InspectionLabelText("003 管理处", "012 水泵", items),
              "设备巡检\r\n管理处编号:003\r\n设备编号:012\r\n设备名称:水泵\r\n//\r\n"
              "压力|Numeric\r\n运行声音|String\r\n外观|Boolean\r\n");
    EXPECT_EQ(equipment::InspectionLabelText("003 管理处", "012 一号 水泵", {{"出水\r\n压力", "Numeric"}}),
              "设备巡检\r\n管理处编号:003\r\n设备编号:012\r\n设备名称:一号\r\n//\r\n出水压力|Numeric\r\n");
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
