#pragma once
// The window-test kit: a fresh database, a stopped clock, scripted message
// boxes, a login and the main window the windows open in; controls found by
// name and used as a user does; grids, lists and tables read back as text so
// that a test compares whole contents at once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <ostream>

#include "app/main_window.h"
#include "app/window_registry.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace testsupport {

// The control of that object name inside `window`; fails the test when there is none.
template <class T>
T* child(QWidget* window, const char* name) {
    T* found = window ? window->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A mouse click in the middle of the named control (a button, a label, a
// box), as the user gives it; a disabled control ignores it, a hidden one
// fails the test.
void click(QWidget* window, const char* control);
void clickOn(QWidget* control);
// A mouse click in the middle of a cell of the named grid, scrolled into
// view first when it lies beyond the grid's edge.
void click(QWidget* window, const char* grid, int row, int col);
void clickCell(platform::FlexGrid* grid, int row, int col);
// A double click in the middle of a cell.
void doubleClick(QWidget* window, const char* grid, int row, int col);
void doubleClickCell(platform::FlexGrid* grid, int row, int col);
// Picks the item `text` of the named combo box as a user does from its list
// (the combo's activated signals fire); fails the test when there is none.
void choose(QWidget* window, const char* combo, const QString& text);
// A click on the item `text` of the named list (selects it, fires itemClicked);
// with Qt::ControlModifier it adds the item to a list's selection.
void clickItem(QWidget* window, const char* list, const QString& text, Qt::KeyboardModifiers modifiers = {});
// A double click on the item `text` of the named list.
void doubleClickItem(QWidget* window, const char* list, const QString& text);
// A click on the tick box of the item `text` of the named list when it is not
// already `ticked`; fails the test when the item takes no tick.
void tickItem(QListWidget* list, const QString& text, bool ticked = true);
void tickItem(QWidget* window, const char* list, const QString& text, bool ticked = true);
// A click on `day` in the named calendar (its page turns to the day first).
void clickDay(QWidget* window, const char* calendar, const QDate& day);
// A mouse click on the node `key` of a keyed tree, scrolled into view first;
// a hidden tree or a missing node fails the test.
void clickNode(platform::KeyedTree* tree, const QString& key);
void clickNode(QWidget* window, const char* tree, const QString& key);
// `times` ticks of the named timer inside `window`, each its timeout signal.
void tick(QWidget* window, const char* timer, int times = 1);
// Text typed into a box as a user with an input method does: Latin letters
// key by key, the rest committed by the input method.
void typeText(QWidget* box, const QString& text);
void type(QWidget* window, const char* box, const QString& text);
// The box's text (a line box's, an editable combo's) selected with Ctrl+A
// and typed over; an empty `text` deletes it. A date box takes the digits of
// `text` part by part from its year on.
void retypeText(QWidget* box, const QString& text);
void retype(QWidget* window, const char* box, const QString& text);
// Clicks the named check box or option when it is not already `ticked`
// (an option cannot be cleared by a click: that fails the test).
void setTicked(QWidget* window, const char* box, bool ticked = true);
void setTicked(QAbstractButton* box, bool ticked = true);
// The text the named control shows: a box's, a combo's current one, a
// label's as a person reads it, or a button's caption.
QString shownText(QWidget* window, const char* control);

// The demo data files of data/demo/ named, one after another, as fixture SQL.
QString demoFiles(std::initializer_list<const char*> names);

// Every row of `sql` as its columns joined by "|", Null as "<null>".
QStringList rowsOf(const QString& sql, const QVariantList& args = {});
QStringList listTexts(const QListWidget* list);
QStringList comboTexts(const QComboBox* combo);
// The grid's data rows, each as its cells joined by "|".
QStringList gridRows(const platform::FlexGrid* grid, int lastCol = -1);
// Every cell of rows first.. (all, header rows included, by default) whose text
// is wider than its shown column in the grid's own font, as
// "row,col: text (shown of needed px)";
// empty when every text is whole.
QStringList cutTexts(const platform::FlexGrid* grid, int firstRow = 0);
// The rows a user can see (not hidden), by their first column.
QStringList visibleCandidates(const platform::FlexGrid* grid);

// Lets windows that closed themselves be deleted.
void settle();

class WindowTest : public ::testing::Test {
protected:
    // `fixture`: SQL run after the schema (and the demo data, with `withDemo`).
    explicit WindowTest(const QString& fixture = QString(), bool withDemo = false);

    // Shows the main window; log in before it, as the program does.
    void SetUp() override;
    // Closes every window and forgets the login and the company titles.
    void TearDown() override;

    // Login context values in their stored order (staff number, name, department code, ...).
    static void login(const QStringList& values);

    // Opens a window from the menu's side: created on first use, brought to the front.
    template <class W>
    W* open() {
        W* w = app::showDefault<W>();
        QApplication::processEvents();
        return w;
    }

    // Triggers the menu item `item` twice (its permission set aside) and
    // counts the child windows named `windowName` then; the menu commands
    // must be installed.
    int windowsAfterTwoMenuClicks(const QString& item, const QString& windowName);

    // Opens two other child windows, as a user with several windows open,
    // brings `bringBack` (opened before them) forward again, and lets every
    // box from now on take the focus as a real box does.
    void openOtherWindows(QWidget* bringBack = nullptr);
    // `w` is the active child window and the focus lies in it.
    static void expectInFront(QWidget* w);

    // Every box from now on checks that another connection can write the
    // database meanwhile: no transaction is left open while a box waits.
    void expectNoLockWhileABoxIsUp();

    template <class T>
    static T* child(QWidget* w, const char* name) {
        return testsupport::child<T>(w, name);
    }
    static QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, name); }
    static platform::FlexGrid* grid(QWidget* w, const char* name) { return child<platform::FlexGrid>(w, name); }

    TestDatabase database;
    FixedClock clock{QStringLiteral("2026-03-18 10:20:30")};
    ScriptedMessages messages;
    app::MDIForm1* main = nullptr;
};

}  // namespace testsupport
