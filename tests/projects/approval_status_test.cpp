// How many lines a decided approval's opinion makes its row tall.
#include <gtest/gtest.h>

#include "projects/approval_status.h"

namespace {

TEST(OpinionLines, GrowOnlyWhenTheWidestLineDoesNotFitItsColumn) {
    // Every character 100 twips wide, a column of 1000 twips; a cell keeps 90 beside its text.
    const auto width = [](const QString& text) { return 100.0 * double(text.size()); };
    struct Case {
        const char* opinion;
        int lines;
    };
    const Case cases[] = {
        {"同意", 0},
        {"", 0},
        {"九个字刚好放得下", 0},                          // 8 characters: 890
        {"一\r\n二\r\n三", 0},                            // line breaks alone keep the height
        {"十个字放不下了吧吧吧", 2},                      // 1090: one full column and a rest
        {"十个字放不下了吧吧吧\r\n短", 3},                // one more for the break
        {"二十个字二十个字二十个字二十个字二十个字", 3},  // 2090
        {"十九个字十九个字十九个字十九个字十九个", 2},    // 1990
    };
    for (const Case& c : cases)
        EXPECT_EQ(projects::OpinionLines(QString::fromUtf8(c.opinion), 1000, width), c.lines) << c.opinion;
}

}  // namespace
