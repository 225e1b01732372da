#pragma once
// The windows of the main window's menus as the demo logins reach them, and
// what a user sees of the child windows: the one in view, the one the title
// and the menu bar's buttons name, and whether each lies inside the area.
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <memory>

class QAction;
class QMdiSubWindow;
class QWidget;

namespace app {
class MDIForm1;
}

namespace testsupport {

// The logins of the README's demo table as the login window takes them (1002
// under each of its posts), and the built-in super user.
const QList<QStringList>& DemoLoginValues();
// "1002 工程部经理", for failure messages.
QString LoginName(const QStringList& values);

// Items that open no window of their own.
const QStringList& ItemsWithoutWindow();
// The menu items of `main` that open a window and that the login can choose
// (the item and its menu enabled), in menu order.
QList<QAction*> WindowItems(const app::MDIForm1& main);

// Where what the user sees differs from what the program takes for the front:
// the window in view (topmost in the area, under the area's centre) is not
// the active one, the title's "[…]" or the menu bar's buttons name another
// state, or keys typed would go elsewhere. Empty when they agree.
QString FrontMismatch(const app::MDIForm1& main);
// How `sub`'s frame reaches outside the area's viewport; empty when it lies
// wholly inside.
QString OutsideArea(const QMdiSubWindow* sub);
// The buttons of `sub` shown in it that a user cannot bring into view: cut
// off by the window's own edge, or, for a framed window (any window with
// `maximisedScrolls`: one that fills the area may grow past it), out of the
// area's viewport even after scrolling the area's scroll bars to them (it
// scrolls the bars the area shows, as a user would). Empty when every
// button can be reached.
QString UnreachableButtons(QMdiSubWindow* sub, bool maximisedScrolls = false);

// Where a control or label of `window` lies over another as a user meets it:
// a shown button (an action label too) whose centre a click gives to another
// widget, or the text of a label, button, box or combo partly under another
// widget or partly cut off by an edge of what holds it, "<what> covers <what>
// …" one fault a line. A control wholly under a panel that paints its own
// background is out of sight, not covered; one inside a scrolling view is
// taken as far as the view shows it; a widget never covers its own children.
// Empty when nothing lies over anything. With `only`, the controls of that
// widget alone (it and what it holds) are looked at.
QString OverlappingControls(QWidget* window, const QWidget* only = nullptr);

// What the panels that buttons open show a user: from `window`, each shown,
// enabled button (an action label too) is clicked, and every panel, list or
// tree it shows is checked as it stands: its own controls with
// OverlappingControls() (it may lie over the window's controls by design,
// its own must show whole) and a dropped list with CutDroppedList(). Then it
// is walked the same way, inside the window or inside another panel, each
// panel once, to `depth` clicks from the window. After a click what it
// opened is hidden again, what it hid is shown, and any window it opened is
// closed. Buttons that write, print, export or leave are not clicked; boxes
// are answered as a user leaving them would, and dialogs are cancelled
// (AnswerDialogsAsLeaving).
// With `shrunkTo`, each time panels open the main window is made that
// small, every panel opened must then lie inside what holds it, and the main
// window takes its size back before the walk goes on.
struct PanelWalk {
    QStringList faults;  // "<clicks> → <fault>", one fault once
    int panels = 0;      // panels, lists and trees seen open
};
PanelWalk WalkPanels(QWidget* window, int depth = 4, QSize shrunkTo = QSize());
// Does `action` (a click on a list's row, a double click) in `window`; where
// a panel, list or tree it showed there lies past the edge of what holds it,
// as it opens and, with `shrunkTo`, once the main window is made that small
// (which then takes its size back), one fault a line.
QStringList PanelsPastTheirEdge(QWidget* window, const std::function<void()>& action, QSize shrunkTo = QSize());
// A dropped list (or a frame around one) that cuts its longest item, shows
// fewer than several rows (all of them when it holds few) or cuts an item
// longer than any it holds, which it is given for a moment; empty when it
// fits its items.
QString CutDroppedList(QWidget* list);
// Cancels every file, print and font dialog, refuses to open files or start
// programs, and closes any other modal dialog, until the returned guard goes.
std::shared_ptr<void> AnswerDialogsAsLeaving();

}  // namespace testsupport

// The window controls a user clicks; each lets the events of the click run.
namespace testsupport {

// Clicks a button of the window's own title bar (minimise, maximise, ×);
// false when the frame shows no such button.
bool ClickTitleButton(QMdiSubWindow* sub, QStyle::SubControl button);
// Clicks one of the window buttons a maximised window puts on the menu bar;
// false when the menu bar shows none.
bool ClickMenuBarButton(const app::MDIForm1& main, QStyle::SubControl button);
// Chooses the window titled `title` from the window list under 关于; false
// when the list does not name it.
bool ChooseFromWindowList(const app::MDIForm1& main, const QString& title);
// Answers every box from now on as a user leaving it would (OK, No, Cancel):
// a window that tells the login what it lacks is checked as it stays.
void AnswerBoxesAsLeaving();

}  // namespace testsupport
