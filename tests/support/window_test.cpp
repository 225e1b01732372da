/*
 * Drives windows as a user would, through mouse, key and input-method events, and reads their
 * controls back as text for tests to compare. A helper that takes a window and a name looks the
 * control up and hands it to the one that takes the control itself; a failed lookup records a test
 * failure and the action is skipped. The WindowTest fixture shows a main window in SetUp, and
 * TearDown deletes it before it resets the application's globals and login. The ASSERT lines in
 * the void helpers leave only the helper, so the test body runs on after them.
 */
#include "support/window_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include "app/child_window.h"
#include "app/globals.h"
#include "db/query.h"
#include "db/schema.h"

namespace testsupport {

namespace {

// The named control when a user can reach it: present and shown.
template <class T>
T* reachable(QWidget* window, const char* name) {
    // child() has already recorded a failure for a missing control, so null passes through here
    // without a second one. Callers must check for null before acting.
    T* control = child<T>(window, name);
    if (control && !control->isVisible()) {
        ADD_FAILURE() << name << " is hidden: no user can reach it";
        return nullptr;
    }
    return control;
}

// The list item of that text, or a failure naming what the list holds.
QListWidgetItem* itemOf(QListWidget* list, const char* name, const QString& text) {
    // The texts are compared exactly, and with duplicates the first item wins.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return list->item(i);
    ADD_FAILURE() << name << " has no item " << text.toStdString() << "; it holds "
                  << listTexts(list).join(QStringLiteral(", ")).toStdString();
    return nullptr;
}

// Shared by clickCell and doubleClickCell. Events are processed first so that pending layout work
// is done before a cell is measured.
void mouseOnCell(platform::FlexGrid* grid, int row, int col, bool twice) {
    QApplication::processEvents();
    // A cell beyond the grid's edge is scrolled to first, as a user would.
    if (row >= grid->fixedRows() && col >= grid->fixedCols() && row < grid->rows() && col < grid->cols()) {
        // The cell must lie wholly inside the viewport, so one cut by the edge is scrolled too.
        // Both rectangles are in the grid's coordinates. Header cells skip this step.
        if (const QRect cell = grid->cellRect(row, col); !grid->viewport()->geometry().contains(cell)) {
            grid->scrollTo(grid->model()->index(row, col));
            QApplication::processEvents();
        }
    }
    // Measured again, because scrolling moves the cell.
    const QRect r = grid->cellRect(row, col);
    ASSERT_FALSE(r.isEmpty()) << "cell " << row << "," << col << " not on screen";
    // QTest delivers the event to exactly the widget it is given, so the child lying under the
    // point has to be found and the point mapped into its coordinates.
    QWidget* target = grid->childAt(r.center());
    ASSERT_NE(target, nullptr);
    const QPoint at = target->mapFrom(grid, r.center());
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    // The plain click above comes first in both cases, so a double click reaches the grid as a
    // click followed by a double click at the same point.
    if (twice)
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
}

}  // namespace

void click(QWidget* window, const char* control) {
    if (auto* w = reachable<QWidget>(window, control))
        clickOn(w);
}

void clickOn(QWidget* w) {
    if (!w->isVisible()) {
        ADD_FAILURE() << w->objectName().toStdString() << " is hidden: no user can click it";
        return;
    }
    // An option or a check box answers only on its mark and text, which a
    // stretched one does not have in its middle.
    QStyleOptionButton option;
    // initFrom() copies the widget's rectangle, state and font metrics, but not its caption or
    // icon.
    option.initFrom(w);
    QRect clickable;
    if (qobject_cast<QRadioButton*>(w))
        clickable = w->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, w);
    else if (qobject_cast<QCheckBox*>(w))
        clickable = w->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, w);
    // For other widgets the rectangle stays invalid, and QTest then clicks the middle of the
    // widget.
    if (clickable.isValid() && !clickable.isEmpty())
        QTest::mouseClick(w, Qt::LeftButton, {}, clickable.center());
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

void click(QWidget* window, const char* grid, int row, int col) {
    if (auto* g = reachable<platform::FlexGrid>(window, grid))
        clickCell(g, row, col);
}

void clickCell(platform::FlexGrid* grid, int row, int col) { mouseOnCell(grid, row, col, false); }

void doubleClick(QWidget* window, const char* grid, int row, int col) {
    if (auto* g = reachable<platform::FlexGrid>(window, grid))
        doubleClickCell(g, row, col);
}

void doubleClickCell(platform::FlexGrid* grid, int row, int col) { mouseOnCell(grid, row, col, true); }

void choose(QWidget* window, const char* combo, const QString& text) {
    auto* c = reachable<QComboBox>(window, combo);
    if (!c)
        return;
    // findText() matches the whole text, case included, and gives the first of several equal items
    // or -1 for none.
    const int index = c->findText(text);
    if (index < 0) {
        ADD_FAILURE() << combo << " has no item " << text.toStdString() << "; it holds "
                      << comboTexts(c).join(QStringLiteral(", ")).toStdString();
        return;
    }
    if (!c->isEnabled()) {
        ADD_FAILURE() << combo << " is disabled: no user can choose in it";
        return;
    }
    // What the combo does when the user picks from its list: the current
    // item changes, then the activation is reported.
    c->setCurrentIndex(index);
    // setCurrentIndex() does not emit these signals itself. They come after it so that a slot
    // reading the combo finds the new item, and they fire even when the item was already the
    // current one, as picking it again does.
    emit c->activated(index);
    emit c->textActivated(text);
}

// Item rectangles are in the viewport's coordinates and the viewport takes the mouse, so the click
// goes there and not to the list. The item is scrolled to first, since its rectangle depends on
// the scroll position.
void clickItem(QWidget* window, const char* list, const QString& text, Qt::KeyboardModifiers modifiers) {
    auto* l = reachable<QListWidget>(window, list);
    QListWidgetItem* item = l ? itemOf(l, list, text) : nullptr;
    if (!item)
        return;
    l->scrollToItem(item);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, modifiers, l->visualItemRect(item).center());
}

void doubleClickItem(QWidget* window, const char* list, const QString& text) {
    auto* l = reachable<QListWidget>(window, list);
    QListWidgetItem* item = l ? itemOf(l, list, text) : nullptr;
    if (!item)
        return;
    l->scrollToItem(item);
    // Measured once, after the scroll, so that the click and the double click land on the same
    // point.
    const QPoint at = l->visualItemRect(item).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
}

// Clicks only when the state has to change, because a click on an item that is already right would
// turn it round. A partly checked item counts as not ticked, so asking for `ticked` false leaves
// it alone. A null list is passed over without a failure here; the overload by name has recorded
// one by then.
void tickItem(QListWidget* list, const QString& text, bool ticked) {
    const QByteArray name = list ? list->objectName().toUtf8() : QByteArray();
    QListWidgetItem* item = list ? itemOf(list, name.constData(), text) : nullptr;
    if (!item || (item->checkState() == Qt::Checked) == ticked)
        return;
    ASSERT_TRUE(list->isVisible() && list->isEnabled()) << name.constData() << " is out of the user's reach";
    list->scrollToItem(item);
    // Where the item's delegate draws its tick box.
    QStyleOptionViewItem option;
    // The style places the tick box from this option: the item's rectangle gives the position, and
    // without HasCheckIndicator no room is set aside for a box.
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = item->checkState();
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    // Reading the state back catches an item that the user may not check, which ignores the click.
    EXPECT_EQ(item->checkState() == Qt::Checked, ticked)
        << name.constData() << ": " << text.toStdString() << " did not take the click";
}

void tickItem(QWidget* window, const char* list, const QString& text, bool ticked) {
    if (auto* l = child<QListWidget>(window, list))
        tickItem(l, text, ticked);
}

// The key is checked before the node is made visible, so an unknown key fails with its own name.
// Events are processed before nodeRect() so that the scrolled layout is the one measured.
void clickNode(platform::KeyedTree* tree, const QString& key) {
    ASSERT_TRUE(tree->isVisible()) << "the tree is hidden: no user can click " << key.toStdString();
    ASSERT_TRUE(tree->contains(key)) << key.toStdString();
    tree->ensureNodeVisible(key);
    QApplication::processEvents();
    const QRect node = tree->nodeRect(key);
    ASSERT_FALSE(node.isEmpty()) << key.toStdString() << " is not on screen";
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node.center());
}

void clickNode(QWidget* window, const char* tree, const QString& key) {
    if (auto* t = child<platform::KeyedTree>(window, tree))
        clickNode(t, key);
}

// Emits the signal without waiting, whether or not the timer is running. A slot that stops the
// timer does not end the loop: with `times` 3 the signal still fires three times. It goes through
// invokeMethod() because QTimer keeps timeout() from being emitted by other classes.
void tick(QWidget* window, const char* timer, int times) {
    auto* t = child<QTimer>(window, timer);
    if (!t)
        return;
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
}

// No mouse event is sent. The day is selected before clicked() is emitted by hand, so a slot that
// reads the calendar's selected date finds the new day.
void clickDay(QWidget* window, const char* calendar, const QDate& day) {
    auto* c = reachable<QCalendarWidget>(window, calendar);
    if (!c)
        return;
    c->setCurrentPage(day.year(), day.month());
    c->setSelectedDate(day);
    emit c->clicked(day);
}

// For "A部" and a line break, the A goes as a key click, 部 as an input-method commit and the break
// as Return. Events are delivered at once, so the letters arrive in the order of the text.
void typeText(QWidget* box, const QString& text) {
    for (const QChar ch : text) {
        if (ch == u'\n') {
            QTest::keyClick(box, Qt::Key_Return);  // a line break is the Enter key
        } else if (ch.unicode() < 0x80) {
            QTest::keyClicks(box, QString(ch));
        } else {
            // Each character is committed in an event of its own, so a box that reacts to changes
            // reacts once per character.
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QApplication::sendEvent(box, &commit);
        }
    }
}

void type(QWidget* window, const char* box, const QString& text) {
    if (QWidget* w = child<QWidget>(window, box))
        typeText(w, text);
}

// Null is accepted quietly. The date box has to be handled first, as it returns before the Ctrl+A
// way that serves the other boxes.
void retypeText(QWidget* box, const QString& text) {
    if (!box)
        return;
    if (auto* dates = qobject_cast<QDateTimeEdit*>(box)) {
        // A date box clears no part on Ctrl+A and Delete: a double click takes
        // its first part (the year), and each part's digits move on to the next.
        auto* line = dates->findChild<QLineEdit*>();
        dates->setFocus();
        // The point lies four pixels past the width of "20", which falls inside a four-digit year
        // at the left edge.
        QTest::mouseDClick(line, Qt::LeftButton, {},
                           QPoint(line->fontMetrics().horizontalAdvance(QStringLiteral("20")) + 4, line->height() / 2));
        // Only digits are typed and compared: "2026-03-18" is sent as 20260318. `text` must
        // therefore hold the same digits in the same order as the box displays them, leading zeros
        // included.
        QString digits;
        for (const QChar ch : text)
            if (ch.isDigit())
                digits += ch;
        QTest::keyClicks(dates, digits);
        QString shown;
        for (const QChar ch : dates->text())
            if (ch.isDigit())
                shown += ch;
        EXPECT_EQ(shown, digits) << dates->objectName().toStdString() << " did not take " << text.toStdString();
        return;
    }
    // lineEdit() is null for a combo that is not editable; the keys then go to the combo itself.
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        box = combo->lineEdit();
    box->setFocus();
    // Deleting first, instead of typing over the selection, is what empties the box when `text` is
    // empty. A filled box thus passes through the empty text, and its change handlers see that.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

void retype(QWidget* window, const char* box, const QString& text) {
    if (QWidget* w = reachable<QWidget>(window, box))
        retypeText(w, text);
}

// A click toggles a check box, so a box already in the wanted state must not be clicked. Null
// returns quietly, since the lookup by name has recorded its failure.
void setTicked(QAbstractButton* box, bool ticked) {
    if (!box || box->isChecked() == ticked)
        return;
    const std::string name = box->objectName().toStdString();
    if (!ticked && qobject_cast<QRadioButton*>(box)) {
        ADD_FAILURE() << name << ": no click clears an option";
        return;
    }
    clickOn(box);
    // A disabled box ignores the click, and this comparison is what reports it.
    EXPECT_EQ(box->isChecked(), ticked) << name << " did not take the click";
}

void setTicked(QWidget* window, const char* box, bool ticked) {
    setTicked(child<QAbstractButton>(window, box), ticked);
}

// Hidden controls can be read too, since the lookup does not ask for visibility. An editable combo
// gives the text in its edit line, even when no item matches it. A missing control fails every
// cast and ends in the failure at the bottom, besides the one from child().
QString shownText(QWidget* window, const char* control) {
    QWidget* w = child<QWidget>(window, control);
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        return multi->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(w))
        return readAs(label->text(), label->textFormat());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    ADD_FAILURE() << "no box, label or button " << control;
    return QString();
}

// A file that cannot be opened adds a failure and an empty line, and the loop goes on, so one run
// names every missing file. The line break after each file keeps its last line apart from the next
// file's first.
QString demoFiles(std::initializer_list<const char*> names) {
    QString sql;
    for (const char* name : names) {
        QFile f(sourceDir() + QStringLiteral("/data/demo/") + QString::fromUtf8(name));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "missing demo file " << name;
        sql += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    return sql;
}

// A row of 7, Null and an empty text becomes "7|<null>|", so Null and empty stay distinct. A
// failed query gives an empty list just as a query without rows does; only the recorded failure
// tells them apart.
QStringList rowsOf(const QString& sql, const QVariantList& args) {
    QStringList out;
    db::Result<db::Rows> rows = db::select(sql, args);
    if (!rows) {
        ADD_FAILURE() << rows.error().description.toStdString();
        return out;
    }
    while (rows->next()) {
        QStringList cols;
        for (int i = 0; i < rows->columnCount(); ++i)
            cols << (rows->isNull(i) ? QStringLiteral("<null>") : rows->text(i));
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

QStringList listTexts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList comboTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// `lastCol` is inclusive: 2 reads columns 0 to 2, and a negative value reads all of them. Header
// rows are left out, but fixed columns are kept.
QStringList gridRows(const platform::FlexGrid* grid, int lastCol) {
    QStringList out;
    const int cols = lastCol < 0 ? grid->cols() : lastCol + 1;
    for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << grid->textMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList cutTexts(const platform::FlexGrid* grid, int firstRow) {
    // The cell's text margins as the item delegate lays them out, and the grid line.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    const QFontMetricsF metrics(grid->font());
    QStringList out;
    for (int r = firstRow; r < grid->rows(); ++r) {
        // Rows of height 0 are hidden, and so are columns of width 0 below; a text nobody can see
        // is not reported as cut.
        if (grid->rowHeight(r) == 0)
            continue;
        for (int c = 0; c < grid->cols(); ++c) {
            const int shown = grid->columnWidth(c);
            if (shown == 0 || grid->isColumnHidden(c))
                continue;
            const QString text = grid->textMatrix(r, c);
            // Each line is measured by itself, because the widest one decides. The first that does
            // not fit reports the whole cell and ends the search, so a cell is listed once.
            for (const QString& line : text.split(QLatin1Char('\n')))
                if (const int needed = qCeil(metrics.horizontalAdvance(line)) + margin; needed > shown) {
                    out << QStringLiteral("%1,%2: %3 (%4 of %5 px)").arg(r).arg(c).arg(text).arg(shown).arg(needed);
                    break;
                }
        }
    }
    return out;
}

QStringList visibleCandidates(const platform::FlexGrid* grid) {
    QStringList out;
    // Starts at row 0, so fixed rows with a height are listed as well.
    for (int r = 0; r < grid->rows(); ++r)
        if (grid->rowHeight(r) > 0)
            out << grid->textMatrix(r, 0);
    return out;
}

// processEvents() called outside a running event loop leaves deleteLater() requests waiting;
// naming their event type delivers them now.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

WindowTest::WindowTest(const QString& fixture, bool withDemo) : database(fixture, withDemo) {}

// Returns 1 when the second trigger reused the window and 2 when it opened another. Windows of
// that name that were open before the call are counted too.
int WindowTest::windowsAfterTwoMenuClicks(const QString& item, const QString& windowName) {
    QAction* action = main->menuItem(item);
    if (!action) {
        ADD_FAILURE() << "no menu item " << item.toStdString();
        return 0;
    }
    // trigger() does nothing on a disabled action. The item stays enabled afterwards.
    action->setEnabled(true);
    action->trigger();
    action->trigger();
    QApplication::processEvents();
    int found = 0;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        found += sub->widget()->objectName() == windowName;
    return found;
}

// The table is created and dropped in one script, so a passing check leaves none behind. The
// callback holds `this`, as it needs the database's path each time a box appears.
void WindowTest::expectNoLockWhileABoxIsUp() {
    messages.whileShown([this](const platform::MsgRecord& box) {
        // A second connection without a busy time-out: a held lock fails it at once.
        const db::Status written = db::runSqliteScriptTexts(
            database.path(), {QStringLiteral("CREATE TABLE 另一用户 (x); DROP TABLE 另一用户;")});
        EXPECT_TRUE(written.ok()) << "database locked while the box is up: " << box.text.toStdString() << " ("
                                  << (written ? std::string() : written.error().description.toStdString()) << ")";
    });
}

// The database, the clock and the message script are members, so they already exist when the main
// window is built. The fixed size gives layouts the same room in each test, and if the window is
// never exposed, the failed assertion keeps the test body from running.
void WindowTest::SetUp() {
    main = new app::MDIForm1();
    main->resize(1400, 900);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
}

// The order matters: the main window and deletions still pending go first, while the globals and
// the login are in place for any code that runs as windows close. Resetting them last keeps one
// test's state from reaching the next.
void WindowTest::TearDown() {
    delete main;
    main = nullptr;
    QApplication::processEvents();
    settle();
    app::AppGlobals() = app::Globals();
    app::Login().clear();
}

namespace {

// A window of the user's besides the one under test: a box that takes the focus.
class OtherWindow : public app::ChildWindow {
public:
    explicit OtherWindow(const QString& name) {
        SetUp(name, name);
        setFixedSize(240, 120);
        app::named<QLineEdit>(this, name + QStringLiteral("_box"))->setGeometry(10, 10, 200, 24);
    }
};

}  // namespace

// Walks up from `bringBack` itself to the nearest MDI subwindow, since only that can be activated.
// With null, or a widget outside any subwindow, no window is brought forward again.
void WindowTest::openOtherWindows(QWidget* bringBack) {
    QMdiSubWindow* home = nullptr;
    for (QWidget* p = bringBack; p && !home; p = p->parentWidget())
        home = qobject_cast<QMdiSubWindow*>(p);
    for (const QString& name : {QStringLiteral("OtherWindow1"), QStringLiteral("OtherWindow2")})
        main->addChild(new OtherWindow(name));
    if (home)
        main->mdiArea()->setActiveSubWindow(home);
    QApplication::processEvents();
    // Comes last, so that opening and activating the windows is finished before boxes begin to
    // take the focus.
    messages.takeFocusAsRealBoxes();
}

// Checks activation and focus separately, because a window can be the active one while the focus
// lies elsewhere. The subwindow's own frame counts as inside.
void WindowTest::expectInFront(QWidget* w) {
    QApplication::processEvents();
    QMdiSubWindow* active = app::MDIForm1::current()->mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr) << "no child window is active";
    EXPECT_EQ(active->widget(), w) << "in front: " << active->windowTitle().toStdString();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == active || active->isAncestorOf(focus)))
        << "the focus is on " << (focus ? focus->objectName().toStdString() : std::string("nothing"));
}

// Clears first so that nothing of an earlier login mixes with the new values.
void WindowTest::login(const QStringList& values) {
    app::Login().clear();
    app::Login().setValues(values);
}

}  // namespace testsupport
