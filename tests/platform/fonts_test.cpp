// The packaged fonts that stand for the faces forms and windows name.
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>

namespace {

using platform::NamedFont;
using platform::PackagedFamily;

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
        EXPECT_EQ(font.pointSizeF(), 10.5);
    }
}

}  // namespace
