#include <gtest/gtest.h>

#include "app/codes.h"

namespace {

TEST(Codes, CodeOfIsTheEntryTextBeforeTheFirstBlank) {
    EXPECT_EQ(app::CodeOf("001 东区 1"), "001");
    EXPECT_EQ(app::CodeOf("001"), "001");
    EXPECT_EQ(app::CodeOf(""), "");
}

TEST(Codes, ShorterCodesComeFirstAndEqualCodesKeepTheirOrder) {
    QList<std::pair<QString, int>> items{{"10", 1}, {"9", 2}, {"01", 3}, {"9", 4}, {"1", 5}};
    app::SortByCode(items, [](const std::pair<QString, int>& i) { return i.first; });
    const QList<std::pair<QString, int>> expected{{"1", 5}, {"9", 2}, {"9", 4}, {"01", 3}, {"10", 1}};
    EXPECT_EQ(items, expected);
}

}  // namespace
