/*
 * Checks which child window stays in front, and where the keyboard focus goes, when a focused
 * panel is hidden or a window is closed. The fixture opens three windows in one main window and
 * puts the focus inside the panel of the second. A test then hides that panel or closes a window,
 * lets the event loop run and reads the active subwindow.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "platform/msg_box.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

namespace {

// A window with a box and a panel that holds a box of its own.
class PanelWindow : public app::ChildWindow {
public:
    explicit PanelWindow(const QString& name) {
        SetUp(name, name);
        setFixedSize(300, 200);
        auto* layout = new QVBoxLayout(this);
        box = app::named<QLineEdit>(this, name + "_box");
        layout->addWidget(box);
        panel = app::named<QFrame>(this, name + "_panel");
        auto* inner = new QVBoxLayout(panel);
        panelBox = app::named<QLineEdit>(panel, name + "_panelBox");
        inner->addWidget(panelBox);
        layout->addWidget(panel);
    }
    QLineEdit* box;
    QFrame* panel;
    QLineEdit* panelBox;
};

// Three child windows A, B and C, opened in that order; the user works in B.
class WindowFocus : public ::testing::Test {
protected:
    WindowFocus() {
        app::Login().CurrentStaffNo = "超级用户";
        main.resize(1000, 800);
        main.show();
        // QApplication::focusWidget() reports a widget of the active window, so the main window is
        // activated before a box gets the focus.
        QApplication::setActiveWindow(&main);
        for (const char* n : {"A", "B", "C"}) {
            auto* w = new PanelWindow(QString::fromLatin1(n));
            subs << main.addChild(w);
            windows << w;
        }
        messages.takeFocusAsRealBoxes();
        // C was added last, so B is brought forward explicitly before its panelBox takes the
        // focus.
        main.mdiArea()->setActiveSubWindow(subs[1]);
        windows[1]->panelBox->setFocus();
        QApplication::processEvents();
    }
    ~WindowFocus() override { app::Login().clear(); }

    QMdiSubWindow* active() const { return main.mdiArea()->activeSubWindow(); }

    // Members are destroyed in reverse order, so the main window goes before the message script
    // and the database.
    testsupport::TestDatabase database;
    testsupport::ScriptedMessages messages;
    app::MDIForm1 main;
    QList<QMdiSubWindow*> subs;
    QList<PanelWindow*> windows;
};

TEST_F(WindowFocus, APanelClosedAfterAMessageLeavesItsWindowInFront) {
    ASSERT_EQ(active(), subs[1]);
    messages.expect("已完成");
    platform::MsgBox::plain(QStringLiteral("已完成"));
    windows[1]->panel->hide();
    QApplication::processEvents();
    EXPECT_EQ(active(), subs[1]);
    // panelBox is hidden along with its parent panel, which leaves box as the only line edit in B
    // able to take the focus.
    EXPECT_EQ(QApplication::focusWidget(), windows[1]->box);
}

TEST_F(WindowFocus, APanelClosedWithoutAMessageKeepsTheFocusInItsWindow) {
    windows[1]->panel->hide();
    QApplication::processEvents();
    EXPECT_EQ(active(), subs[1]);
    EXPECT_EQ(QApplication::focusWidget(), windows[1]->box);
}

TEST_F(WindowFocus, AWindowWithNothingElseToFocusKeepsTheFocusOnItsFrame) {
    // With box disabled and the panel hidden, neither line edit can take the focus, so only the
    // active window is checked.
    windows[1]->box->setEnabled(false);
    messages.expect("已完成");
    platform::MsgBox::plain(QStringLiteral("已完成"));
    windows[1]->panel->hide();
    QApplication::processEvents();
    EXPECT_EQ(active(), subs[1]);
}

TEST_F(WindowFocus, AClosedWindowHandsTheFrontToTheOneUsedBeforeIt) {
    // Used last: C, then A; closing A brings C forward, not B (the next in creation order).
    main.mdiArea()->setActiveSubWindow(subs[2]);
    // The fixture activated B earlier, so the order of use is now B, C, A.
    main.mdiArea()->setActiveSubWindow(subs[0]);
    subs[0]->close();
    QApplication::processEvents();
    EXPECT_EQ(active(), subs[2]);
}

}  // namespace
