// The rules of a confirmation sheet's funding lines: the amounts the
// proportional lines get, the checks before a save in their order, and the
// keys the budget and number boxes take.
#include <gtest/gtest.h>

#include "projects/confirmation/funding_lines.h"

namespace {

using projects::FundingLine;
using projects::FundingLines;

// "P33.3": a proportional line of 33.3 %, "F500": a fixed amount of 500; a
// channel "-" is left empty, otherwise lines are channels A, B, C…
FundingLines Lines(std::initializer_list<const char*> codes, std::initializer_list<const char*> channels = {}) {
    // Every value goes in as text, as a user would type it, so the code under test does the
    // parsing of ratios and amounts itself.
    FundingLines lines;
    int i = 0;
    for (const char* code : codes) {
        const QString s = QString::fromUtf8(code);
        FundingLine line;
        // A leading P marks a proportional line and any other letter a fixed one. The rest of the
        // code is stored unchecked, so "P" or "F" alone gives a line with an empty ratio or
        // amount.
        line.proportional = s.startsWith(QLatin1Char('P'));
        (line.proportional ? line.ratio : line.amount) = s.mid(1);
        // With the amount "0", a "P0" on channel "-" is the untouched line that CheckSheet may
        // drop.
        if (line.proportional)
            line.amount = QStringLiteral("0");
        // Distinct letters keep the duplicate check quiet in the cases that name no channels.
        line.channel = QString(QChar('A' + i));
        // The channel list may be shorter than the codes; lines beyond its end keep their letter.
        if (channels.size() > size_t(i)) {
            const QString c = QString::fromUtf8(channels.begin()[i]);
            line.channel = c == QStringLiteral("-") ? QString() : c;
        }
        lines << line;
        ++i;
    }
    return lines;
}

QStringList Amounts(const FundingLines& lines) {
    QStringList out;
    for (const FundingLine& l : lines)
        out << l.amount;
    return out;
}

TEST(SheetNumber, IsTheYearAndAnEightDigitSerial) {
    EXPECT_EQ(projects::SheetNumber(2019, 1), "QR-2019-00000001");
    EXPECT_EQ(projects::SheetNumber(2020, 58), "QR-2020-00000058");
    // Eight digits are the least, not the most: 58 is padded to 00000058, while a serial of nine
    // digits is kept whole.
    EXPECT_EQ(projects::SheetNumber(2026, 123456789), "QR-2026-123456789");
}

// Proportional lines get their rounded share, and the last of them takes what is left once the
// sheet passes. With a budget of 0.05 and two halves, 0.025 rounds to 0.03 and the last line gets
// 0.05 − 0.03 = 0.02. With a fixed line of 0 between them the sheet is refused before that
// correction, so both halves stay at 0.03.
TEST(FundingCheck, SharesTheRemainderOfTheBudgetOrSaysWhyNot) {
    struct Case {
        const char* budget;
        std::initializer_list<const char*> lines;
        const char* message;  // "" passes
        QStringList amounts;
    };
    const Case cases[] = {
        {"1000", {"P33.3", "P33.3", "P33.4"}, "", {"333.00", "333.00", "334.00"}},
        {"1000", {"P33.4", "P33.3", "P33.3"}, "", {"334.00", "333.00", "333.00"}},
        // Refused totals keep the amounts computed on the way.
        {"1000", {"P60", "P30"}, "各资金渠道出资比例合计为90%，请核对", {"600.00", "300.00"}},
        {"1000",
         {"P33.33", "P33.33", "P33.33"},
         "各资金渠道出资比例合计为99.99%，请核对",
         {"333.30", "333.30", "333.30"}},
        {"1000", {"F300", "F700"}, "各资金渠道出资比例合计为0%，请核对", {"300", "700"}},
        // Ratios count with every place typed, exactly.
        {"1000", {"P33.33333", "P33.33333", "P33.33334"}, "", {"333.33", "333.33", "333.34"}},
        {"1000",
         {"P33.33333", "P33.33333", "P33.33333"},
         "各资金渠道出资比例合计为99.99999%，请核对",
         {"333.33", "333.33", "333.33"}},
        {"1000", {"P0.0000000001", "P99.9999999999"}, "", {"0.00", "1000.00"}},
        // A remainder of exactly 0 passes, also where doubles would miss it.
        {"0.3", {"F0.1", "F0.2", "P100"}, "", {"0.1", "0.2", "0.00"}},
        {"100", {"F100", "P100"}, "", {"100", "0.00"}},
        {"100", {"F150", "P100"}, "不按比例出资的出资额大于了工程预算，请核对", {"150", "-50.00"}},
        // The rounding remainder goes to the last proportional line.
        {"1", {"P33.33", "P33.33", "P33.34"}, "", {"0.33", "0.33", "0.34"}},
        {"0.05", {"P50", "F0", "P50"}, "请确定第2行的资金渠道出资额度", {"0.03", "0", "0.03"}},
        {"0.05", {"P50", "P50"}, "", {"0.03", "0.02"}},
        {"10000", {"F4000", "P50", "P50"}, "", {"4000", "3000.00", "3000.00"}},
    };
    for (const Case& c : cases) {
        FundingLines lines = Lines(c.lines);
        // The funder is filled in for all of these cases, so a refusal comes from the budget or
        // the lines. CheckSheet writes the amounts into the list it is given, which is why they
        // are compared after a refusal too.
        const std::optional<QString> refused = projects::CheckSheet(QStringLiteral("业委会"), c.budget, lines);
        // A pass returns no value, which value_or turns into the empty message of the passing
        // cases.
        EXPECT_EQ(refused.value_or(QString()), QString::fromUtf8(c.message)) << c.budget << " " << *c.lines.begin();
        EXPECT_EQ(Amounts(lines), c.amounts) << c.budget << " " << *c.lines.begin();
    }
}

// Where a case breaks several rules, the expected message is that of the check that runs first: a
// blank funder is reported before the missing lines. A line with an amount is not untouched, so
// "F5" without a channel is refused by its row number instead of vanishing.
TEST(FundingCheck, RunsItsChecksInOrderAndDropsOnlyAnUntouchedLastLine) {
    struct Case {
        const char* funder;
        const char* budget;
        std::initializer_list<const char*> lines;
        std::initializer_list<const char*> channels;
        const char* message;
        // The dropped line leaves the caller's own list: "P100" followed by a blank "P0" shrinks
        // from 2 lines to 1, whereas a blank line that is the only one stays and is refused.
        int linesAfter;
    };
    const Case cases[] = {
        {" \t　", "100", {}, {}, "请输入出资方", 0},
        {"甲", "", {"P100"}, {}, "请输入工程预算", 1},
        {"甲", "0.00", {"P100"}, {}, "请输入工程预算", 1},
        {"甲", "100", {}, {}, "请确定资金渠道", 0},
        {"甲", "100", {"P50", "P50"}, {"物业 基金", "物业 基金"}, "物业 基金资金渠道重复", 2},
        // Only the exact text is a repeat.
        {"甲", "100", {"P50", "P50"}, {"物业", "物业 "}, "", 2},
        // Two lines without a channel repeat before a blank one is dropped.
        {"甲", "100", {"P100", "P0", "P0"}, {"A", "-", "-"}, "资金渠道重复", 3},
        {"甲", "100", {"P100", "F5"}, {"A", "-"}, "请确定第2行的资金渠道", 2},
        {"甲", "100", {"P0"}, {"-"}, "请确定资金渠道", 1},
        {"甲", "100", {"P100", "P0"}, {"A", "-"}, "", 1},
        {"甲", "100", {"P0", "P100"}, {"-", "B"}, "", 2},
        {"甲", "100", {"P50", "P50", "P"}, {}, "请确定第3行的资金渠道出资比例", 3},
        {"甲", "100", {"F0", "P100"}, {}, "请确定第1行的资金渠道出资额度", 2},
    };
    for (const Case& c : cases) {
        FundingLines lines = Lines(c.lines, c.channels);
        const std::optional<QString> refused = projects::CheckSheet(QString::fromUtf8(c.funder),
                                                                    QString::fromUtf8(c.budget), lines);
        EXPECT_EQ(refused.value_or(QString()), QString::fromUtf8(c.message)) << c.message;
        EXPECT_EQ(lines.size(), c.linesAfter) << c.message;
    }
}

TEST(FundingCalculate, GivesProportionalLinesTheirShareOfWhatTheFixedAmountsLeave) {
    FundingLines lines = Lines({"P25", "F40.5", "P75", "F"});
    lines[3].amount.clear();  // an empty amount counts 0
    projects::Calculate(lines, QStringLiteral("140.5"));
    // The fixed lines take 40.5 of 140.5, so 100 is shared: 25.00 and 75.00. Fixed amounts keep
    // the text they had, without being padded to two places.
    EXPECT_EQ(Amounts(lines), (QStringList{"25.00", "40.5", "75.00", ""}));
    // A ratio or budget cell read by its leading number, halves away from zero.
    lines = Lines({"P12.5abc"});
    projects::Calculate(lines, QStringLiteral("0.2元"));
    // 12.5 % of 0.2 is 0.025, hence 0.03.
    EXPECT_EQ(Amounts(lines), QStringList{"0.03"});
}

TEST(FundingDuplicate, LooksAtEveryOtherLineForTheExactText) {
    const FundingLines lines = Lines({"P1", "P1", "P1"}, {"甲", "乙", "甲"});
    // The last argument is the row to leave out of the search. 乙 stands in row 1 alone, so it is a
    // repeat for row 0 but not for row 1 itself; -1 leaves out no row.
    EXPECT_TRUE(projects::HasDuplicate(lines, QStringLiteral("甲"), 0));
    EXPECT_FALSE(projects::HasDuplicate(lines, QStringLiteral("乙"), 1));
    EXPECT_TRUE(projects::HasDuplicate(lines, QStringLiteral("乙"), 0));
    EXPECT_FALSE(projects::HasDuplicate(lines, QStringLiteral("丙"), -1));
}

// An accepted key comes back as itself and a refused one as 0. The text already in the box decides
// about the point: it passes after "12" but not after "1.2".
TEST(SheetNumberKey, TakesDigitsBackspaceEnterAndOnePointSilently) {
    struct Case {
        int key;
        const char* text;
        int result;
    };
    const Case cases[] = {
        {'7', "", '7'},  {'0', "12.5", '0'}, {'.', "12", '.'}, {'.', "1.2", 0}, {8, "1.2", 8},
        {13, "1.2", 13}, {'-', "", 0},       {'a', "", 0},     {' ', "1", 0},   {0x4E00, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(projects::SheetNumberKey(c.key, QString::fromUtf8(c.text)), c.result) << c.key << " " << c.text;
}

TEST(AccountOf, SplitsAtTheFirstBlank) {
    const auto split = [](const char* text) {
        const projects::AccountColumns a = projects::AccountOf(QString::fromUtf8(text));
        // Null and empty are printed differently because AccountOf tells them apart: a code alone
        // gives an empty name, while an empty text gives null for both parts.
        return (a.code.isNull() ? QStringLiteral("<null>") : a.code.toString()) + QLatin1Char('|') +
               (a.name.isNull() ? QStringLiteral("<null>") : a.name.toString());
    };
    EXPECT_EQ(split("5101 维修 基金"), "5101|维修 基金");
    EXPECT_EQ(split("5101"), "5101|");
    EXPECT_EQ(split(""), "<null>|<null>");
}

}  // namespace
