// The packaged fonts that stand for the faces forms and windows name.
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QRawFont>

#include "platform/flex_grid.h"
#include "support/drawn_faces.h"
#include "support/emoji_pixels.h"

namespace {

using platform::NamedFont;
using platform::PackagedFamily;
using testsupport::fontsDrawing;

// Each row is checked in two steps: the name is mapped to a family, then the font built from that
// name is resolved. Several names may share one family, and 华康少女体 shows a face outside the set
// landing on the sans one.
TEST(Fonts, EachNamedFaceShowsInAPackagedFontOfItsStyle) {
    struct Case {
        const char* name;
        const char* family;
    } cases[] = {
        {"宋体", "AR PL UMing CN"},
        {"新宋体", "AR PL UMing CN"},
        {"SimSun", "AR PL UMing CN"},
        {"仿宋", "Noto Serif CJK SC"},
        {"Times New Roman", "Noto Serif CJK SC"},
        {"黑体", "Noto Sans CJK SC"},
        {"微软雅黑", "Noto Sans CJK SC"},
        {"Arial", "Noto Sans CJK SC"},
        {"楷体", "AR PL UKai CN"},
        {"楷体_GB2312", "AR PL UKai CN"},
        {"DejaVu Sans", "DejaVu Sans"},  // installed: itself
        {"华康少女体", "Noto Sans CJK SC"},
        {"", "Noto Sans CJK SC"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(PackagedFamily(name), c.family) << c.name;
        // The face really drawn, not a fallback of the toolkit's choosing.
        const QFont font = NamedFont(name, 10.5);
        EXPECT_EQ(QFontInfo(font).family(), c.family) << c.name;
        // 10.5 has an exact binary form, so comparing the doubles for equality holds; a size
        // rounded to whole points would fail.
        EXPECT_EQ(font.pointSizeF(), 10.5);
    }
}

// A Chinese character and an emoji beyond the 16-bit range, which QString keeps as a surrogate
// pair; one text thus needs glyphs of both kinds.
const QString kThumbsUp = QStringLiteral("好👍");

TEST(Fonts, AnEmojiIsDrawnFromAFontThatHasIt) {
    const char32_t thumbsUp = 0x1F44D;
    const QFont own = QApplication::font();  // boxes and menus
    for (const QFont& font : {NamedFont("宋体", 10.5), NamedFont("微软雅黑", 9), NamedFont("楷体", 12), own}) {
        SCOPED_TRACE(font.family().toStdString());
        bool found = false;
        // The loop alone would pass if no run came from the emoji family; `found` rules that out.
        for (const QRawFont& raw : fontsDrawing(kThumbsUp, font))
            if (raw.familyName() == platform::EmojiFamily()) {
                found = true;
                EXPECT_TRUE(raw.supportsCharacter(thumbsUp));
                EXPECT_TRUE(platform::IsColourFont(raw));
            }
        EXPECT_TRUE(found);

        QLabel label(kThumbsUp);
        label.setFont(font);
        // No layout sizes the label, so it takes its own hint before being grabbed, or the text
        // might be cut.
        label.resize(label.sizeHint());
        // A glyph drawn in the plain text colour would leave no yellow.
        EXPECT_GT(testsupport::yellowPixels(label.grab().toImage()), 10);
    }
}

TEST(Fonts, AnEmojiInAGridCellShowsInColour) {
    platform::FlexGrid grid;
    grid.setFont(NamedFont("微软雅黑", 9));
    grid.setCols(2);
    grid.setRows(2);
    // At 15 units to a pixel, 1500 makes the column 100 pixels wide.
    grid.setColWidth(1, 1500);
    grid.setTextMatrix(1, 1, kThumbsUp);
    grid.resize(300, 100);
    grid.show();
    EXPECT_GT(testsupport::yellowPixels(grid.viewport()->grab().toImage()), 10);
}

TEST(Fonts, AFaceNamedByAWindowDrawsLatinAndChineseFromOneFont) {
    // Windows that name a face themselves (a grid in 宋体): its Latin letters,
    // digits and Chinese come from the stand-in, as NamedFont draws them.
    for (const char* name : {"宋体", "微软雅黑", "楷体", "黑体"}) {
        const QString face = QString::fromUtf8(name);
        platform::FlexGrid grid;
        grid.setFont(QFont(face, 9));
        QStringList families;
        for (const QRawFont& raw : fontsDrawing(QStringLiteral("AB12中文"), grid.font()))
            families << raw.familyName().toLower();
        // Joining makes a second font show up as "a, b", which fails; lower case on both sides
        // lets only a difference in capitals pass.
        EXPECT_EQ(families.join(", ").toStdString(), PackagedFamily(face).toLower().toStdString()) << name;
        EXPECT_EQ(QFontInfo(grid.font()).family().toStdString(), PackagedFamily(face).toStdString()) << name;
    }
}

TEST(Fonts, OnlyFacesWithABoldOfTheirOwnCountAsBold) {
    EXPECT_TRUE(platform::HasBoldFace("Noto Sans CJK SC"));
    EXPECT_FALSE(platform::HasBoldFace("AR PL UMing CN"));
    EXPECT_FALSE(platform::HasBoldFace("AR PL UKai CN"));
}

}  // namespace
