/*
 * Checks how child windows and dialogs load, activate, take their frame and find their place in a
 * real main window, and how the shared buttons and text boxes answer keys and filling. Counting
 * overrides the two hooks of the base class, so a test can tell a single load from repeated
 * activations. The tests of placement share a fixture that shows the main window first, since the
 * expected positions are worked out from its client area.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/child_window.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/window_registry.h"
#include "support/test_database.h"

namespace {

// Counts what the base calls.
template <class Base>
class Counting : public Base {
public:
    explicit Counting(QWidget* parent = nullptr, app::Frame frame = app::Frame::Fixed) : Base(parent, frame) {
        // this-> is required because setFixedSize comes from a base that depends on the template
        // parameter.
        this->setFixedSize(200, 100);
    }
    int loads = 0;
    int activations = 0;

protected:
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }
};
using CountingWindow = Counting<app::ChildWindow>;
using CountingDialog = Counting<app::ChildDialog>;

class ChildWindowInMain : public ::testing::Test {
protected:
    ChildWindowInMain() {
        app::Login().CurrentStaffNo = "超级用户";
        main.resize(800, 600);
        main.show();
    }
    ~ChildWindowInMain() override { app::Login().clear(); }
    // Gives the top left corner that centres a window of this size: in a client area 800 wide, a
    // window 200 wide starts at 300.
    QPoint middle(QSize size) const {
        const QSize client = main.mdiArea()->viewport()->size();
        return {(client.width() - size.width()) / 2, (client.height() - size.height()) / 2};
    }

    // Declared before the main window, so the database exists while that is built and is destroyed
    // after it.
    testsupport::TestDatabase database;
    app::MDIForm1 main;
};

TEST_F(ChildWindowInMain, LoadsOnceAndIsActivatedOnEveryShow) {
    auto* w = new CountingWindow;
    QMdiSubWindow* sub = main.addChild(w);
    sub->show();
    EXPECT_EQ(w->loads, 1);
    EXPECT_EQ(w->activations, 1);
    sub->hide();
    sub->show();
    EXPECT_EQ(w->loads, 1);
    EXPECT_EQ(w->activations, 2);
}

TEST_F(ChildWindowInMain, LoadBeforeTheFirstShowIsTheOnlyLoad) {
    CountingDialog dialog(&main);
    // The second Load() must do nothing, and the show after it must only activate.
    dialog.Load();
    dialog.Load();
    dialog.show();
    EXPECT_EQ(dialog.loads, 1);
    EXPECT_EQ(dialog.activations, 1);
}

TEST_F(ChildWindowInMain, AFixedWindowIsCentredInItsFrameOnlyOnItsFirstShow) {
    auto* w = new CountingWindow;
    QMdiSubWindow* sub = main.addChild(w);
    sub->show();
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(sub->pos(), middle(sub->size()));
    // Where the user put it, it stays.
    sub->move(5, 5);
    // Hidden and shown again, the window must not be centred a second time.
    sub->hide();
    sub->show();
    EXPECT_EQ(sub->pos(), QPoint(5, 5));
}

// A window the user has maximised, and two windows of fixed size as the menus open them.
class Big : public app::ChildWindow {
public:
    Big() : app::ChildWindow(nullptr, app::Frame::Resizable) { SetUp("Big", "大窗口"); }
};
class SmallA : public app::ChildWindow {
public:
    SmallA() { SetUp("SmallA", "小窗口甲", 4500, 3000); }
};
class SmallB : public app::ChildWindow {
public:
    SmallB() { SetUp("SmallB", "小窗口乙", 6000, 2400); }
};

TEST_F(ChildWindowInMain, FixedWindowsOverAMaximisedOneOpenFramedCentredAndLeaveTheOthersAsTheyWere) {
    QApplication::setActiveWindow(&main);
    app::showDefault<Big>()->parentWidget()->showMaximized();
    // The second showDefault must hand back the same window, still maximised.
    auto* big = qobject_cast<QMdiSubWindow*>(app::showDefault<Big>()->parentWidget());
    ASSERT_TRUE(big->isMaximized());
    QMdiSubWindow* a = nullptr;
    QSize aSize;
    // Both small windows are opened while this list is built, before the first pass. The casts
    // give the two entries one type, which the braces need.
    for (QWidget* w : {static_cast<QWidget*>(app::showDefault<SmallA>()), static_cast<QWidget*>(app::showDefault<SmallB>())}) {
        QApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_TRUE(sub->windowFlags() & Qt::WindowTitleHint);
        // A fixed size makes the minimum equal to the size; a window stretched by its frame would
        // differ.
        EXPECT_EQ(w->size(), w->minimumSize());
        EXPECT_GT(sub->height(), w->height());  // its title bar
        EXPECT_EQ(sub->pos(), middle(sub->size()));
        EXPECT_FALSE(main.windowTitle().contains(w->windowTitle()));  // not counted as maximised
        EXPECT_TRUE(big->isMaximized());
        // Holds from the second pass on, when `a` is the frame checked in the pass before.
        if (a) {
            EXPECT_FALSE(a->isMaximized());
            EXPECT_EQ(a->size(), aSize);
        }
        a = sub;
        aSize = sub->size();
    }
}

TEST_F(ChildWindowInMain, ADialogIsCentredOverTheClientAreaOnTheScreen) {
    CountingDialog dialog(&main);
    dialog.show();
    // A dialog is a window of its own, so its position is in screen coordinates, while a child
    // window's frame is placed within the viewport.
    EXPECT_EQ(dialog.pos(), main.mdiArea()->viewport()->mapToGlobal(middle(dialog.size())));
}

// Enter or the keypad's Enter on a focused button presses it, in a dialog and
// in a child window alike; Enter in a text box presses no button.
TEST(NewButton, EnterPressesTheFocusedButtonOnly) {
    // QDialog has its own handling of Enter, which looks for a default button, and a plain QWidget
    // has none; the result must be the same in both.
    for (bool inDialog : {true, false}) {
        std::unique_ptr<QWidget> window(inDialog ? new QDialog : new QWidget);
        auto* box = new QLineEdit(window.get());
        QPushButton* first = app::NewButton(window.get(), "Command1", "确定");
        QPushButton* second = app::NewButton(window.get(), "Command2", "退出");
        int firstPresses = 0;
        int secondPresses = 0;
        QObject::connect(first, &QPushButton::clicked, [&] { ++firstPresses; });
        QObject::connect(second, &QPushButton::clicked, [&] { ++secondPresses; });
        window->show();

        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(firstPresses + secondPresses, 0) << inDialog;
        QTest::keyClick(second, Qt::Key_Return);
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(secondPresses, 2) << inDialog;
        EXPECT_EQ(firstPresses, 0) << inDialog;
        second->setEnabled(false);
        QTest::keyClick(second, Qt::Key_Return);
        EXPECT_EQ(secondPresses, 2) << inDialog;
    }
}

// A text the program puts into a box the user is not in shows from its
// start, whether the box is editable or read-only; entered, an editable box
// takes typing at the text's end, as before.
TEST(ShowFilledTextFromStart, AFilledBoxShowsItsStartUntilTheUserEntersIt) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* box = app::named<QLineEdit>(&window, "box");
    window.show();
    QApplication::setActiveWindow(&window);
    const QString text = QStringLiteral("SB-09 一号楼地下二层生活水泵房变频供水设备");
    for (bool readOnly : {false, true}) {
        // Emptied first, so that the second pass is a real change of text and not the same text
        // set again.
        box->clear();
        box->setReadOnly(readOnly);
        other->setFocus();
        box->setText(text);
        // setText by itself leaves the cursor at the end, so position 0 shows that the box moved
        // it back to the start.
        EXPECT_EQ(box->cursorPosition(), 0) << "read-only " << readOnly;
    }
    // Filled again with the same text, editable.
    box->setReadOnly(false);
    other->setFocus();
    box->setText(text);
    ASSERT_EQ(box->cursorPosition(), 0);
    box->setFocus();
    // Lets work queued by the change of focus finish before the typing starts.
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "A1");
    EXPECT_EQ(box->text(), text + "A1");
    // Typing at the old position 0 would have put "A1" in front and left the cursor at 2.
    EXPECT_EQ(box->cursorPosition(), text.size() + 2);
}

}  // namespace
