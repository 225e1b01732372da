/*
 * Checks how a routing path is edited, numbered, searched and turned into card texts, on values
 * built in memory. Step makes a step whose names derive from its post code, PathOf chains such
 * steps and numbers them, and Posts flattens a path to "post:number" strings, so one comparison
 * covers order and numbering together. The editing test works on one path throughout, so each
 * expectation depends on the edits before it.
 */
#include "documents/routing/routing_path.h"

#include <gtest/gtest.h>

namespace {

using documents::RoutingPath;
using documents::流转环节;

// Holder, number and recipient mark stay unset here; a test that needs them sets them itself.
流转环节 Step(const QString& post, int reply = 0) {
    流转环节 step;
    step.岗位 = post;
    step.岗位名称 = post + QStringLiteral("岗");
    step.部门名称 = QStringLiteral("部门") + post;
    step.是否主送 = reply;
    return step;
}

QStringList Posts(const RoutingPath& path) {
    QStringList out;
    for (const 流转环节& s : path.steps())
        out << s.岗位 + u':' + s.顺序;
    return out;
}

RoutingPath PathOf(const QStringList& posts) {
    RoutingPath path;
    for (const QString& p : posts)
        path.append(Step(p));
    path.numberByPlace();
    return path;
}

TEST(RoutingPathTest, GridRowsFollowThePlacesTheStepsTake) {
    // The count is not a plain rounding up: 7 steps in 3 columns give 3 rows, but 8 give 4
    // although three rows would hold them.
    const struct {
        int steps, columns, rows;
    } cases[] = {
        {1, 5, 1}, {5, 5, 1}, {6, 5, 2}, {8, 3, 4},                         // the last row of 3 x 8 stays empty
        {7, 3, 3}, {2, 2, 1}, {3, 2, 2}, {11, 5, 3}, {1, 1, 1}, {4, 1, 4},  // one column: a row per step
        {0, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documents::GridRows(c.steps, c.columns), c.rows) << c.steps << " steps, " << c.columns << " columns";
}

TEST(RoutingPathTest, CellTextsAndCards) {
    流转环节 step = Step(QStringLiteral("P1"), 1);
    step.姓名 = QStringLiteral("张伟");
    // The number comes from the argument, not from the step's own 顺序, which is unset here. The
    // first flag decides whether its line appears, the second whether the last line speaks of
    // approval or of replying.
    EXPECT_EQ(documents::CellText(step, 3, true, true),
              QStringLiteral("    [ 3 ]\n    部门P1\n    P1岗\n    张伟\n    审批环节"));
    EXPECT_EQ(documents::CellText(step, 3, false, false), QStringLiteral("    部门P1\n    P1岗\n    张伟\n    需回复"));
    EXPECT_EQ(documents::StepWord(0, true), QStringLiteral("非审批环节"));
    EXPECT_EQ(documents::StepWord(0, false), QStringLiteral("不需回复"));
    流转环节 recipient = step;
    recipient.显示收件人 = 1;
    // Arrows only step by step and never on the last; blue for the recipient.
    EXPECT_EQ(documents::CardOf(step, false, true), 0);
    // The index adds 2 for the recipient mark and 1 where no arrow is drawn, so a recipient on the
    // last place gets 2 + 1 = 3.
    EXPECT_EQ(documents::CardOf(recipient, false, true), 2);
    EXPECT_EQ(documents::CardOf(step, true, true), 1);
    EXPECT_EQ(documents::CardOf(recipient, true, true), 3);
    EXPECT_EQ(documents::CardOf(step, false, false), 1);
    EXPECT_EQ(documents::CardOf(recipient, false, false), 3);
}

TEST(RoutingPathTest, EditsKeepTheNumbersInPlaceOrder) {
    RoutingPath path = PathOf({"A", "B", "C"});
    // The place counts from 1, so N goes in before B and the later steps move up by one.
    path.insertAt(Step(QStringLiteral("N")), 2);
    EXPECT_EQ(Posts(path), (QStringList{"A:1", "N:2", "B:3", "C:4"}));
    // The first argument is an index from 0, the second a place from 1: index 3 is C, which
    // becomes the first step.
    path.moveTo(3, 1);
    EXPECT_EQ(Posts(path), (QStringList{"C:1", "A:2", "N:3", "B:4"}));
    path.moveTo(0, 4);
    EXPECT_EQ(Posts(path), (QStringList{"A:1", "N:2", "B:3", "C:4"}));
    path.removeAt(1, true);
    EXPECT_EQ(Posts(path), (QStringList{"A:1", "B:2", "C:3"}));
    // Without renumbering, the remaining steps keep the gap left by A.
    path.removeAt(0, false);
    EXPECT_EQ(Posts(path), (QStringList{"B:2", "C:3"}));
    // The proposal is the step count plus one, 2 + 1 = 3, even though C already carries 3.
    EXPECT_EQ(documents::ProposedStepNumber(path, true), QStringLiteral("3"));
    EXPECT_EQ(documents::ProposedStepNumber(path, false), QStringLiteral("0"));
    EXPECT_EQ(documents::ProposedStepNumber(RoutingPath(), true), QStringLiteral("1"));
}

TEST(RoutingPathTest, OneStepShowsAsRecipient) {
    RoutingPath path = PathOf({"A", "B", "C"});
    path.showAsRecipient(0, true);
    // Marking C must clear the mark on A, as a path shows at most one recipient.
    path.showAsRecipient(2, true);
    EXPECT_EQ(path.at(0).显示收件人, 0);
    EXPECT_EQ(path.at(2).显示收件人, 1);
    path.showAsRecipient(2, false);
    EXPECT_EQ(path.at(2).显示收件人, 0);
}

TEST(RoutingPathTest, StepNumbersAreWholeAndPositive) {
    for (const char* bad : {"0", "-1", "1.5", "", "x", "2x"})
        EXPECT_FALSE(documents::StepNumber(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(documents::StepNumber(QStringLiteral(" 4 ")), 4);
}

TEST(RoutingPathTest, FindTakesTheFirstStepHoldingEveryText) {
    RoutingPath path = PathOf({"A", "B", "C"});
    path[1].姓名 = QStringLiteral("李强");
    path[2].姓名 = QStringLiteral("李强");
    // An empty text matches every step and a part of a name is enough; the result is an index from
    // 0, so B is 1.
    EXPECT_EQ(path.find(QString(), QString(), QStringLiteral("李")), 1);
    EXPECT_EQ(path.find(QStringLiteral("部门C"), QString(), QStringLiteral("李强")), 2);
    EXPECT_EQ(path.find(QString(), QStringLiteral("a岗"), QString()), -1);  // case counts
    // A fits by department but has no holder, and one failed text rules a step out.
    EXPECT_EQ(path.find(QStringLiteral("部门A"), QString(), QStringLiteral("李")), -1);
}

// Names may hold blanks: the code is the first word, the name runs to the
// holder's " [", the holder is what the brackets hold.
TEST(RoutingPathTest, PostTextsSplitWholeNames) {
    const struct {
        const char* text;
        const char* code;
        const char* name;
        const char* holder;
    } cases[] = {
        {"P1 工程 主管 [张 伟]", "P1", "工程 主管", "张 伟"},
        {"P2 客服 []", "P2", "客服", ""},
        {"P1 工程 主管 ", "P1", "工程 主管", ""},
        {"D2 物业 服务部", "D2", "物业 服务部", ""},
        {"P3 [夜班] 值守 [王五]", "P3", "[夜班] 值守", "王五"},
    };
    // The holder starts at the last " [": in the P3 row the first one would cut the name to
    // nothing.
    for (const auto& c : cases) {
        const documents::PostText post = documents::SplitPostText(QString::fromUtf8(c.text));
        EXPECT_EQ(post.code, QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(post.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(post.holder, QString::fromUtf8(c.holder)) << c.text;
    }
    EXPECT_EQ(documents::PostNodeText(QStringLiteral("P2"), QStringLiteral("客服"), QString()),
              QStringLiteral("P2 客服 []"));
}

}  // namespace
