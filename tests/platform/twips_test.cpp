/*
 * Checks the conversions between twips, of which 1440 make an inch, and pixels, millimetres and
 * points. The DPI is state the tests share: a test sets it for both axes before it converts, and
 * the fixture puts 0, 0 back afterwards.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/twips.h"

using platform::Twips;

namespace {

class TwipsTest : public ::testing::Test {
protected:
    // The primary screen test sets no DPI of its own, so a value left behind by an earlier test
    // would make it fail.
    void TearDown() override { Twips::setDpiForTests(0, 0); }
};

TEST_F(TwipsTest, ScreenConversionsFollowTheDpi) {
    // At 144 DPI a pixel is 10 twips, so 11505 twips are 1150.5 pixels and give 1151. At 96 DPI,
    // -8 twips are -0.53 and give -1.
    const struct {
        qreal dpi;
        int twips;
        int pixels;
    } cases[] = {
        {96, 1440, 96},   {96, 15, 1},      {96, 7, 0},         {96, 8, 1},  {96, -8, -1},
        {96, 0, 0},       {120, 1440, 120}, {120, 12, 1},       {120, 6, 1},  // half a pixel rounds up
        {144, 1440, 144}, {144, 10, 1},     {144, 11505, 1151},
    };
    for (const auto& c : cases) {
        Twips::setDpiForTests(c.dpi, c.dpi);
        EXPECT_EQ(Twips::toPixelsX(c.twips), c.pixels) << c.twips << " twips at " << c.dpi;
        EXPECT_EQ(Twips::toPixelsY(c.twips), c.pixels) << c.twips << " twips at " << c.dpi;
        EXPECT_DOUBLE_EQ(Twips::toPixelsXF(c.twips), c.twips * c.dpi / 1440.0);
    }
}

TEST_F(TwipsTest, HorizontalAndVerticalUseTheirOwnDpi) {
    Twips::setDpiForTests(96, 144);
    EXPECT_EQ(Twips::toPixelsX(1440), 96);
    EXPECT_EQ(Twips::toPixelsY(1440), 144);
    EXPECT_EQ(Twips::fromPixelsX(1), 15);
    EXPECT_EQ(Twips::fromPixelsY(1), 10);
    EXPECT_DOUBLE_EQ(Twips::fromPixelsXF(0.5), 7.5);
    EXPECT_DOUBLE_EQ(Twips::fromPixelsYF(0.5), 5.0);
    EXPECT_DOUBLE_EQ(Twips::toPixelsYF(15), 1.5);
}

TEST_F(TwipsTest, DpiComesFromThePrimaryScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_DOUBLE_EQ(Twips::dpiX(), screen->logicalDotsPerInchX());
    EXPECT_DOUBLE_EQ(Twips::dpiY(), screen->logicalDotsPerInchY());
}

TEST_F(TwipsTest, MillimetresAndPoints) {
    const struct {
        qreal twips;
        qreal millimetres;
    } cases[] = {{1440, 25.4}, {0, 0}, {567, 567 * 25.4 / 1440}, {11906, 210.0086111}};  // A4 width
    for (const auto& c : cases) {
        // The A4 row is rounded to seven decimals, hence a tolerance; the way back multiplies by
        // about 56.7 and needs a wider one.
        EXPECT_NEAR(Twips::toMillimetres(c.twips), c.millimetres, 1e-6) << c.twips;
        EXPECT_NEAR(Twips::fromMillimetres(c.millimetres), c.twips, 1e-4) << c.millimetres;
    }
    EXPECT_DOUBLE_EQ(Twips::fromMillimetres(10), 14400 / 25.4);
    EXPECT_DOUBLE_EQ(Twips::toPoints(240), 12.0);
    EXPECT_DOUBLE_EQ(Twips::toPoints(1440), 72.0);
}

}  // namespace
