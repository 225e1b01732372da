/*
 * Checks how a code is cut from an entry, which characters count as blanks, and how codes sort.
 */
#include <gtest/gtest.h>

#include "app/codes.h"

namespace {

TEST(Codes, CodeOfIsTheEntryTextBeforeTheFirstBlank) {
    EXPECT_EQ(app::CodeOf("001 东区 1"), "001");
    EXPECT_EQ(app::CodeOf("001"), "001");
    EXPECT_EQ(app::CodeOf(""), "");
}

TEST(Codes, ACodeHoldsABlankWhereverAnyWhiteSpaceStands) {
    for (const char* code : {"SP 01", " SP01", "SP01 ", "SP\t01", "SP\u300001"})
        EXPECT_TRUE(app::CodeHoldsBlank(QString::fromUtf8(code))) << code;
    for (const char* code : {"SP01", "SP-01", "泵01", ""})
        EXPECT_FALSE(app::CodeHoldsBlank(QString::fromUtf8(code))) << code;
}

TEST(Codes, ShorterCodesComeFirstAndEqualCodesKeepTheirOrder) {
    // The number records the starting place: 2 before 4 in the result shows that the two 9s were
    // not swapped.
    QList<std::pair<QString, int>> items{{"10", 1}, {"9", 2}, {"01", 3}, {"9", 4}, {"1", 5}};
    app::SortByCode(items, [](const std::pair<QString, int>& i) { return i.first; });
    const QList<std::pair<QString, int>> expected{{"1", 5}, {"9", 2}, {"9", 4}, {"01", 3}, {"10", 1}};
    EXPECT_EQ(items, expected);
}

}  // namespace
