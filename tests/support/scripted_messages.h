#pragma once
// Replaces the real message boxes for the length of a test: every box shown is
// recorded, answered from a script, and a box nobody expected fails the test.
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <Qt>
#include <functional>

#include "platform/msg_box.h"

namespace testsupport {

// The text a person reads where `text` is shown in `format` by a box or a
// label: read as HTML, tags vanish, and with some of them what follows.
QString readAs(const QString& text, Qt::TextFormat format);

class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // The next box must show exactly this text, as a real box would show it;
    // it is answered with `answer`.
    ScriptedMessages& expect(const QString& text, platform::MsgAnswer answer = platform::MsgAnswer::Ok);
    // The next box must start with this text (for messages that carry a driver's text).
    ScriptedMessages& expectPrefix(const QString& prefix, platform::MsgAnswer answer = platform::MsgAnswer::Ok);

    // From now on each box takes the focus from the window that showed it, as
    // a real box does, and that window is activated again only after the
    // code that showed the box has gone on (as the window manager does).
    void takeFocusAsRealBoxes() { takeFocus_ = true; }

    // Runs `check` whenever a box is up, before it is answered.
    void whileShown(std::function<void(const platform::MsgRecord&)> check) { whileShown_ = std::move(check); }

    // Every box shown so far, in order.
    const QList<platform::MsgRecord>& shown() const { return shown_; }
    QStringList texts() const;
    // True when every expected box has been shown.
    bool done() const { return script_.isEmpty(); }

private:
    struct Step {
        QString text;
        bool prefix = false;
        platform::MsgAnswer answer = platform::MsgAnswer::Ok;
    };
    platform::MsgAnswer respond(const platform::MsgRecord& record);

    QList<Step> script_;
    std::function<void(const platform::MsgRecord&)> whileShown_;
    QList<platform::MsgRecord> shown_;
    bool takeFocus_ = false;
};

}  // namespace testsupport
