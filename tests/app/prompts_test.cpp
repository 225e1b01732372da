/*
 * Plays the message-box helpers through scripted boxes and compares text, title, icon and buttons.
 * One table pairs a callable with the text and title it must produce, and the loop gives each row
 * a new ScriptedMessages, so a row's boxes are counted on their own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/prompts.h"
#include "support/scripted_messages.h"

namespace {

using platform::MsgIcon;

// Each form with its text and title; all carry the information icon.
TEST(Prompts, EachFormKeepsItsTextAndTitle) {
    const db::DbError error{QStringLiteral("42"), QStringLiteral("表不存在")};
    struct Case {
        std::function<void()> show;
        QString text;
        QString title;
    };
    // Rows differ in blanks, line breaks and ASCII against full-width colons, so edit them
    // character by character. The lambdas hold `error` by reference; it has to be declared before
    // this list and outlive the loop.
    const QList<Case> cases = {
        {[] { app::Inform("已保存"); }, "已保存", "系统提示"},
        {[] { app::Prompt("已保存"); }, "已保存", "提示"},
        {[&] { app::ShowSystemError(error); }, "错误号: 42 错误描述: 表不存在", "系统提示"},
        {[&] { app::ShowSystemErrorNoBlank(error); }, "错误号:42 错误描述: 表不存在", "系统提示"},
        {[&] { app::ShowErrorLines(error); }, "错误号：42\n错误描述：表不存在", platform::programTitle()},
        {[&] { app::ShowErrorLines(error, "提示"); }, "错误号：42\n错误描述：表不存在", "提示"},
        {[&] { app::ShowErrorRunTogether(error); }, "错误号：42错误描述：表不存在", "系统提示"},
        {[&] { app::ShowErrorPlain(error); }, "42 表不存在", platform::programTitle()},
        {[&] { app::ShowErrorCode(error); }, "错误码: 42 错误描述: 表不存在", "系统提示"},
        {[&] { app::ShowErrorJoined(error); }, "错误号: 42错误描述: 表不存在", "系统提示"},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedMessages boxes;
        boxes.expect(c.text);
        c.show();
        // Stops here on a wrong count, because the checks below index the first box.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].title, c.title) << c.text.toStdString();
        EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Information) << c.text.toStdString();
        EXPECT_EQ(boxes.shown()[0].buttons, platform::MsgButtons::Ok);
    }
}

}  // namespace
