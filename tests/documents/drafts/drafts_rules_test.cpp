/*
 * Pins the pure rules behind the drafts window: text rules that split, build and classify strings,
 * and layout rules that turn widths and heights into positions. Most tests walk a table of inputs
 * and expected results, calling the rule once per row and streaming the input, so a failure names
 * its row. No window, database or shared fixture is involved, so the tests can run in any order.
 * The layout numbers are exact, so changing a margin or a bar height in the rules means
 * recomputing the rows here.
 */
#include "documents/drafts/drafts_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "documents/routing/routing_path.h"

using namespace documents;

TEST(DraftsRulesTest, CodeNamesSplitAtTheFirstBlankOnly) {
    // The second blank of "D2 物业 服务部" belongs to the name. An entry with no blank is all code, and
    // its name is empty.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {QStringLiteral("D2 物业 服务部"), QStringLiteral("D2"), QStringLiteral("物业 服务部")},
        {QStringLiteral("P1 工程部经理"), QStringLiteral("P1"), QStringLiteral("工程部经理")},
        {QStringLiteral("D9"), QStringLiteral("D9"), QString()},
    };
    for (const auto& [entry, code, name] : cases) {
        const CodeName split = SplitCodeName(entry);
        EXPECT_EQ(split.code, code);
        EXPECT_EQ(split.name, name);
    }
}

// A node's kind comes from its key: a type without names is no name.
TEST(DraftsRulesTest, NodeKindsComeFromTheirKeys) {
    // Only a key built by NameKey carries an id; the other kinds answer 0, so 0 means "no name"
    // here. The two free kinds are matched by their full text, since one key is the beginning of
    // the other.
    const std::vector<std::tuple<QString, NodeKind, qint64>> cases = {
        {NameKey(12), NodeKind::Name, 12},
        {TypeKey(3), NodeKind::Type, 0},
        {QStringLiteral("自定义"), NodeKind::FreeGroup, 0},
        {QStringLiteral("自定义文件"), NodeKind::FreeDocument, 0},
        {QString(), NodeKind::None, 0},
    };
    for (const auto& [key, kind, id] : cases) {
        EXPECT_EQ(KindOfKey(key), kind) << key.toStdString();
        EXPECT_EQ(NameIdOfKey(key), id) << key.toStdString();
    }
    // The exact key text matters beyond these rules: the window tests pick tree nodes by literals
    // such as "12 CK".
    EXPECT_EQ(NameKey(12), QStringLiteral("12 CK"));
    EXPECT_EQ(TypeKey(3), QStringLiteral("3 K"));
    // The brackets stay even when the value is null.
    EXPECT_EQ(NameNodeText(QStringLiteral("请示"), QVariant()), QStringLiteral("请示()"));
    EXPECT_EQ(NameNodeText(QStringLiteral("请示"), QStringLiteral("多级")), QStringLiteral("请示(多级)"));
}

TEST(DraftsRulesTest, SerialDigitsAndModeNumbers) {
    // Null, zero, negative and non-numeric settings all fall back to 6 digits; a positive number
    // is taken as stored.
    for (const auto& [stored, digits] :
         std::vector<std::pair<QVariant, int>>{{QVariant(), 6}, {0, 6}, {-2, 6}, {4, 4}, {QStringLiteral("x"), 6}})
        EXPECT_EQ(SerialDigits(stored), digits) << stored.toString().toStdString();
    // The number is the second field between bars. Without a bar it is empty, and a third field is
    // ignored.
    for (const auto& [mode, number] :
         std::vector<std::pair<QString, QString>>{{QStringLiteral("异常处理"), QString()},
                                                  {QStringLiteral("异常处理|N1"), QStringLiteral("N1")},
                                                  {QStringLiteral("异常处理|N1|其它"), QStringLiteral("N1")},
                                                  {QString(), QString()}})
        EXPECT_EQ(ModeDocumentNumber(mode), number) << mode.toStdString();
}

// Only plain names inside the template folder are written.
TEST(DraftsRulesTest, TemplatePicturesStayInsideTheirFolder) {
    // Accepted names come back with forward slashes, and a refused name gives an empty path.
    // Parent steps, absolute paths, colons and empty path segments are each refused.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("fileimg/a.png"), QStringLiteral("fileimg/a.png")},
        {QStringLiteral("fileimg\\徽标.png"), QStringLiteral("fileimg/徽标.png")},
        {QStringLiteral("a.png"), QStringLiteral("a.png")},
        {QStringLiteral("../a.png"), QString()},
        {QStringLiteral("fileimg/../../a.png"), QString()},
        {QStringLiteral("/tmp/a.png"), QString()},
        {QStringLiteral("C:\\a.png"), QString()},
        {QStringLiteral("fileimg//a.png"), QString()},
        {QStringLiteral("a:b.png"), QString()},
        {QString(), QString()},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(TemplatePicturePath(name), path) << name.toStdString();
}

TEST(DraftsRulesTest, NameLabelKeepsItsDistanceFromTheRight) {
    // The label ends 300 short of the header's right edge: 20000 - 2600 - 300 = 17100. Its left
    // never drops below 13320, and on reaching that limit the text turns to left alignment, so
    // widths 16221 and 16220 sit on either side of the switch.
    const std::vector<std::tuple<int, int, int, bool>> cases = {
        // header width, label width → left, aligned left
        {20000, 2600, 17100, false},
        {16221, 2600, 13321, false},
        {16220, 2600, 13320, true},
        {12000, 2600, 13320, true},
    };
    for (const auto& [width, label, left, alignLeft] : cases) {
        const NameLabelPlace place = PlaceNameLabel(width, label);
        EXPECT_EQ(place.left, left) << width;
        EXPECT_EQ(place.alignLeft, alignLeft) << width;
    }
}

TEST(DraftsRulesTest, RoutingGridColumnsFollowThePanel) {
    // 2399 and 2400 mark the exact edge of the first column; a panel narrower than that gets 0
    // columns, which callers must expect before dividing by the result.
    for (const auto& [width, columns] :
         std::vector<std::pair<int, int>>{{4600, 1}, {4700, 2}, {2399, 0}, {2400, 1}, {9285, 4}})
        EXPECT_EQ(RoutingColumns(width), columns) << width;
}

TEST(DraftsRulesTest, RichTextPageWidths) {
    struct Case {
        PageWidth page;
        int W, H;
        RichTextPlace place;
    };
    // Free pages keep 60 at each side: 10000 - 120 = 9880. A fixed page is centred, (20000 -
    // 16442) / 2 = 1779, and the same sum goes negative for portrait. With the bar shown, the
    // height loses 255, and the range covers the hidden part plus both margins: 16442 - 12000 +
    // 120 = 4562.
    const std::vector<Case> cases = {
        {PageWidth::Free, 10000, 5000, {60, 9880, 4400, false, 0}},
        // Narrower than A4: centred, both sides cut off, no bar.
        {PageWidth::A4Portrait, 10000, 5000, {-953, 11906, 4400, false, 0}},
        {PageWidth::A4Landscape, 20000, 5000, {1779, 16442, 4400, false, 0}},
        {PageWidth::A4Landscape, 16442, 5000, {0, 16442, 4400, false, 0}},
        // Cut off: at the left under a bar that scrolls over what is cut off.
        {PageWidth::A4Landscape, 12000, 5000, {60, 16442, 4145, true, 4562}},
    };
    for (const Case& c : cases) {
        const RichTextPlace p = PlaceRichText(c.page, c.W, c.H);
        // Tying the fields compares the whole place in one check without needing an equality
        // operator on the struct.
        EXPECT_EQ(std::tie(p.left, p.width, p.height, p.scrollShown, p.scrollMax),
                  std::tie(c.place.left, c.place.width, c.place.height, c.place.scrollShown, c.place.scrollMax))
            << int(c.page) << " " << c.W;
    }
}

TEST(DraftsRulesTest, HtmlViewPlaces) {
    EXPECT_EQ(HtmlPageWidth(PageWidth::A4Portrait), 10200);
    EXPECT_EQ(HtmlPageWidth(PageWidth::A4Landscape), 15880);
    struct Case {
        int browser, W, H;
        HtmlPlace place;
    };
    // The strip's width is taken off first, and what remains is the visible width. A page that
    // fits is centred, (12000 - 10200) / 2 = 900; a wider one starts at 0 and gives up 255 of
    // height to the bar.
    const std::vector<Case> cases = {
        // 12000 visible beside the strip: the landscape page scrolls over 3880.
        {15880, 12000 + kHtmlStripWidth, 6000, {0, 6000 - 255 - 90, true, 12000}},
        {10200, 12000 + kHtmlStripWidth, 6000, {900, 5910, false, 12000}},
        {kHtmlDesignWidth, 10000 + kHtmlStripWidth, 6000, {0, 5655, true, 10000}},
    };
    for (const Case& c : cases) {
        const HtmlPlace p = PlaceHtmlView(c.browser, c.W, c.H);
        EXPECT_EQ(std::tie(p.left, p.height, p.scrollShown, p.visibleWidth),
                  std::tie(c.place.left, c.place.height, c.place.scrollShown, c.place.visibleWidth))
            << c.browser << " " << c.W;
    }
    EXPECT_EQ(15880 - PlaceHtmlView(15880, 12000 + kHtmlStripWidth, 6000).visibleWidth, 3880);
}
