// The one question before a window's unsaved work is closed: the window's
// own close, the log-off and the program's end.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/unsaved_edits.h"
#include "app/window_registry.h"
#include "platform/msg_box.h"
#include "support/scripted_messages.h"
#include "support/shell_fixture.h"

namespace {

using platform::MsgAnswer;
using testsupport::ScriptedMessages;

// A note that its save stores in `stored`; it refuses an empty note.
class NoteWindow : public app::ChildWindow {
public:
    // The order matters: the box is filled before edits_ starts watching it, so the stored text is
    // the starting point. The other way round, merely opening the window could count as an edit.
    NoteWindow(const QString& caption, QString* stored) : stored_(stored) {
        SetUp(caption, caption);
        box = app::named<QLineEdit>(this, QStringLiteral("Text1"));
        filter = app::named<QLineEdit>(this, QStringLiteral("Text2"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(filter);
        box->setText(*stored);  // filled with what is stored
        edits_ = app::UnsavedEdits({box});
        // The second box is left out of edits_ and also passed to NotWork, so typing in it raises
        // no question.
        NotWork({filter});
    }
    // The returned word opens the question, as in 便笺已修改，是否保存？, and an empty result means that
    // there is nothing to ask about.
    QString UnsavedWork() const override { return edits_.any() ? QStringLiteral("便笺") : QString(); }
    // Returning false stops the close or log-off that asked for the save. In that case neither the
    // stored text nor edits_ is touched, so the typing still counts as unsaved.
    bool SaveUnsavedWork() override {
        if (box->text().isEmpty()) {
            platform::MsgBox::show(QStringLiteral("便笺不能为空"));
            return false;
        }
        *stored_ = box->text();
        // Comes after the text is stored. From here on any() has to be false, or the next close
        // would ask again about work already saved.
        edits_.markSaved();
        return true;
    }
    QLineEdit* box;
    QLineEdit* filter;

private:
    // Not owned: it points to a string of the test, which must live as long as a save can happen.
    QString* stored_;
    app::UnsavedEdits edits_;
};

class UnsavedWorkGate : public testsupport::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        app::AppGlobals().HostCommandLine = QStringLiteral("x");  // the log-off hands over to the launcher
        app::Login().CurrentStaffNo = QStringLiteral("1003");
        app::Login().CurrentPostCode = QStringLiteral("020102");
        main = new app::MDIForm1();
        main->show();
    }
    // A note window shown in the main window, `typed` into its box.
    QPointer<QMdiSubWindow> note(const QString& caption, const QString& typed, QString* stored) {
        auto* w = new NoteWindow(caption, stored);
        QMdiSubWindow* sub = main->addChild(w);
        sub->show();
        QApplication::processEvents();
        // Null and empty differ here. Null leaves the box alone, while "" clears it, which is an
        // edit when something was stored.
        if (!typed.isNull())
            w->box->setText(typed);  // as typed: the box holds more than the saved value
        // The QPointer turns null when the window is deleted, so a test can still look at it after
        // closing.
        return sub;
    }
    app::MDIForm1* main = nullptr;
};

struct CloseCase {
    const char* name;
    QString typed;                    // null: nothing typed
    std::optional<MsgAnswer> answer;  // the question's answer; none when none is asked
    bool closes;
    QString stored;
};

class ClosingAWindow : public UnsavedWorkGate, public ::testing::WithParamInterface<CloseCase> {};

// Runs one window through the question. Without an expected answer no box is scripted, which
// covers closing a window that holds no work.
TEST_P(ClosingAWindow, AsksOnlyOverWorkAndDoesWhatTheAnswerSays) {
    const CloseCase& c = GetParam();
    QString stored = QStringLiteral("旧");
    QPointer<QMdiSubWindow> sub = note(QStringLiteral("便笺窗口"), c.typed, &stored);
    ScriptedMessages boxes;
    if (c.answer)
        boxes.expect(QStringLiteral("便笺已修改，是否保存？"), *c.answer);
    // Answering Yes calls the save, and for an empty note the save shows its own box. It is
    // therefore scripted second, after the question.
    if (c.answer == MsgAnswer::Yes && c.typed.isEmpty())
        boxes.expect(QStringLiteral("便笺不能为空"));
    sub->close();  // the title bar's ×, as 退出 does through CloseWindow
    QApplication::processEvents();
    EXPECT_TRUE(boxes.done());
    // Closing may delete the window or only hide it, and either counts as closed.
    EXPECT_EQ(sub.isNull() || !sub->isVisible(), c.closes);
    EXPECT_EQ(stored, c.stored);
    // The note's box may be read only when the window stayed open; otherwise `sub` may be null.
    if (!c.closes) {
        EXPECT_EQ(static_cast<NoteWindow*>(sub->widget())->box->text(), c.typed);  // the typing is kept
    }
}

// In the last row the box is cleared and the answer is Yes. The save refuses the empty note, so
// the window stays open and 旧 remains stored.
INSTANTIATE_TEST_SUITE_P(Gate, ClosingAWindow,
                         ::testing::Values(CloseCase{"NothingTyped", QString(), std::nullopt, true, "旧"},
                                           CloseCase{"TypedYesSaves", "新", MsgAnswer::Yes, true, "新"},
                                           CloseCase{"TypedNoDrops", "新", MsgAnswer::No, true, "旧"},
                                           CloseCase{"TypedCancelStays", "新", MsgAnswer::Cancel, false, "旧"},
                                           CloseCase{"ARefusedSaveStays", "", MsgAnswer::Yes, false, "旧"}),
                         [](const ::testing::TestParamInfo<CloseCase>& p) { return std::string(p.param.name); });

TEST_F(UnsavedWorkGate, TypingInABoxThatIsNoWorkAsksNothing) {
    QString stored;
    QPointer<QMdiSubWindow> sub = note(QStringLiteral("便笺窗口"), QString(), &stored);
    static_cast<NoteWindow*>(sub->widget())->filter->setText(QStringLiteral("查找"));
    ScriptedMessages boxes;
    sub->close();
    QApplication::processEvents();
    EXPECT_TRUE(sub.isNull() || !sub->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The log-off asks once, naming only the windows that hold work.
struct LogOffCase {
    const char* name;
    MsgAnswer answer;
    QString secondTyped;  // the second window's typing ("" makes its save refuse)
    bool closes;
    QString firstStored;
};

class LoggingOff : public UnsavedWorkGate, public ::testing::WithParamInterface<LogOffCase> {};

// Two windows with typing and one without are open when 注销 is chosen. A single question covers
// both, and its answer applies to each of them.
TEST_P(LoggingOff, AsksOnceForEveryWindowHoldingWork) {
    const LogOffCase& c = GetParam();
    QString first = QStringLiteral("旧");
    QString second = QStringLiteral("旧");
    QString idle;
    QPointer<QMdiSubWindow> a = note(QStringLiteral("甲窗口"), QStringLiteral("甲"), &first);
    QPointer<QMdiSubWindow> b = note(QStringLiteral("乙窗口"), c.secondTyped, &second);
    // Opened last and left untouched, so the question must not name 丙窗口.
    QPointer<QMdiSubWindow> clean = note(QStringLiteral("丙窗口"), QString(), &idle);
    ScriptedMessages boxes;
    boxes.expect(QStringLiteral("窗口【甲窗口】、【乙窗口】已修改，是否保存？"), c.answer);
    if (c.answer == MsgAnswer::Yes && c.secondTyped.isEmpty())
        boxes.expect(QStringLiteral("便笺不能为空"));
    main->menuItem(QStringLiteral("注销"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.shown().size(), c.answer == MsgAnswer::Yes && c.secondTyped.isEmpty() ? 2 : 1);
    EXPECT_EQ(main->mdiArea()->subWindowList().isEmpty(), c.closes);
    EXPECT_EQ(first, c.firstStored);
    // The second note changes only when the answer is Yes and its text isn't empty; a refusal, No
    // and Cancel all leave 旧.
    EXPECT_EQ(second, c.answer == MsgAnswer::Yes && !c.secondTyped.isEmpty() ? c.secondTyped : QStringLiteral("旧"));
    // A stopped log-off closes no window, not even the one without work. Saving therefore has to
    // finish for all windows before the first is closed.
    if (!c.closes) {
        EXPECT_FALSE(clean.isNull());
        EXPECT_EQ(activations, QStringList());  // the launcher is not told
    }
    if (c.answer == MsgAnswer::Yes && c.secondTyped.isEmpty()) {
        // 丙窗口 was opened after this one, so being active here comes from the refusal and not from
        // the order of opening.
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), b.data());  // the refusing window is brought forward
    }
}

// In the last row the first window has already stored 甲 when the second refuses. That save isn't
// undone, although the log-off stops and both windows stay open.
INSTANTIATE_TEST_SUITE_P(Gate, LoggingOff,
                         ::testing::Values(LogOffCase{"YesSavesEach", MsgAnswer::Yes, "乙", true, "甲"},
                                           LogOffCase{"NoDropsAll", MsgAnswer::No, "乙", true, "旧"},
                                           LogOffCase{"CancelKeepsAll", MsgAnswer::Cancel, "乙", false, "旧"},
                                           LogOffCase{"ARefusedSaveStopsIt", MsgAnswer::Yes, "", false, "甲"}),
                         [](const ::testing::TestParamInfo<LogOffCase>& p) { return std::string(p.param.name); });

// Asks three times about the same note: on closing the main window, then twice through 退出系统.
// Cancel neither saves nor drops the typing, so the same question has to return each time. Only
// the final No lets the program ask for its end, and endRequests goes from 0 to 1.
TEST_F(UnsavedWorkGate, ClosingTheProgramAsksTheSameAndCancelKeepsItRunning) {
    QString stored;
    note(QStringLiteral("甲窗口"), QStringLiteral("甲"), &stored);
    {
        ScriptedMessages boxes;
        boxes.expect(QStringLiteral("窗口【甲窗口】已修改，是否保存？"), MsgAnswer::Cancel);
        main->close();
        QApplication::processEvents();
        EXPECT_TRUE(boxes.done());
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(endRequests, 0);
    }
    {
        // Each round has its own ScriptedMessages, and the previous one is gone before the next
        // begins, so a box can't be credited to the wrong round.
        ScriptedMessages boxes;
        boxes.expect(QStringLiteral("窗口【甲窗口】已修改，是否保存？"), MsgAnswer::Cancel);
        main->menuItem(QStringLiteral("退出系统"))->trigger();
        EXPECT_TRUE(boxes.done());
        EXPECT_EQ(endRequests, 0);
    }
    ScriptedMessages boxes;
    boxes.expect(QStringLiteral("窗口【甲窗口】已修改，是否保存？"), MsgAnswer::No);
    main->menuItem(QStringLiteral("退出系统"))->trigger();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(endRequests, 1);
}

// An open window without edits doesn't hold up the log-off: it is closed with no box at all.
TEST_F(UnsavedWorkGate, NothingTypedLogsOffWithoutAQuestion) {
    QString stored;
    note(QStringLiteral("甲窗口"), QString(), &stored);
    ScriptedMessages boxes;
    main->menuItem(QStringLiteral("注销"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

}  // namespace
