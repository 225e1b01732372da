/*
 * Checks how an order's source and manner are joined into one list text, read back into the two
 * boxes, and kept consistent when either is changed or saved. The tests are tables of cases passed
 * straight to the rule's functions, with no window, database or shared state, so they can run in
 * any order. Picking 微信报修 or 验房报修 sets the manner to 微信 or APP and locks its box, while 业户报修 and
 * 内部报修 start at 电话 and leave it open.
 */
#include <gtest/gtest.h>

#include "repair/report_source_rule.h"

namespace {

using repair::ReportSourceMannerRule;

TEST(ReportSource, ListTextOfSourceAndManner) {
    // A null source is listed as 微信报修 but keeps the stored manner, so null with APP gives 微信报修
    // APP. A stored 微信报修 replaces the manner, so 电话 comes out as 微信.
    const QVariant null;
    const struct {
        QVariant source, manner;
        const char* text;
    } cases[] = {
        {null, null, "微信报修"},
        {null, "APP", "微信报修 APP"},
        {"微信报修", "电话", "微信报修 微信"},
        {"验房报修", null, "验房报修 APP"},
        {"业户报修", "上门", "业户报修 上门"},
        {"内部报修", null, "内部报修"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(repair::SourceAndMannerText(c.source, c.manner), QString::fromUtf8(c.text));
    }
}

TEST(ReportSource, OpeningReadsSourceAndMannerBack) {
    const struct {
        const char* text;
        bool applies;
        const char *source, *manner;
        bool mannerEnabled;
    } cases[] = {
        {"业户报修 电话", true, "业户报修", "电话", true},
        {"内部报修", true, "内部报修", "电话", true},  // no manner: the box's first
        {"内部报修 上门", true, "内部报修", "上门", true},
        {"微信报修", true, "微信报修", "微信", false},
        {"微信报修 APP", true, "微信报修", "APP", false},
        {"验房报修", true, "验房报修", "APP", false},
        {"电话报修 电话", false, "", "", true},  // unknown: the boxes keep theirs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const repair::SourceAndManner r = repair::ParseSourceAndManner(QString::fromUtf8(c.text));
        EXPECT_EQ(r.applies, c.applies);
        EXPECT_EQ(r.source, QString::fromUtf8(c.source));
        EXPECT_EQ(r.manner, QString::fromUtf8(c.manner));
        EXPECT_EQ(r.mannerEnabled, c.mannerEnabled);
    }
}

TEST(ReportSource, SourceAndMannerStayCoupled) {
    // An empty optional means the rule has no value to set, which is its answer to an empty
    // source.
    const struct {
        const char* source;
        std::optional<QString> manner;
        std::optional<bool> enabled;
    } sources[] = {
        {"业户报修", "电话", true}, {"内部报修", "电话", true},       {"微信报修", "微信", false},
        {"验房报修", "APP", false}, {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : sources) {
        SCOPED_TRACE(c.source);
        const ReportSourceMannerRule::MannerBox box = ReportSourceMannerRule::OnSource(QString::fromUtf8(c.source));
        EXPECT_EQ(box.manner, c.manner);
        EXPECT_EQ(box.enabled, c.enabled);
    }
    // The shown and the saved manner can differ: 业户报修 with APP shows 电话 yet saves APP, and 微信报修
    // with 电话 shows 电话 yet saves 微信.
    const struct {
        const char *source, *chosen, *manner, *saved;
    } manners[] = {
        {"业户报修", "APP", "电话", "APP"},  // the save forces only the fixed sources
        {"内部报修", "微信", "电话", "微信"}, {"业户报修", "上门", "上门", "上门"},
        {"微信报修", "电话", "电话", "微信"}, {"验房报修", "纸质", "纸质", "APP"},
    };
    for (const auto& c : manners) {
        SCOPED_TRACE(std::string(c.source) + c.chosen);
        EXPECT_EQ(ReportSourceMannerRule::OnManner(c.source, c.chosen), QString::fromUtf8(c.manner));
        EXPECT_EQ(ReportSourceMannerRule::MannerToSave(c.source, c.chosen), QString::fromUtf8(c.saved));
    }
    // Both inputs must hold to clear the reporter; changing either one alone gives false.
    EXPECT_TRUE(ReportSourceMannerRule::ClearsReporter("内部报修", true));
    EXPECT_FALSE(ReportSourceMannerRule::ClearsReporter("内部报修", false));
    EXPECT_FALSE(ReportSourceMannerRule::ClearsReporter("业户报修", true));
}

}  // namespace
