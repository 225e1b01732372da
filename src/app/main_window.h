#pragma once
// The main window: menu bar, banner, and the area in which every business
// window opens as a child. Its menus follow the permissions of the login's post.
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace app {

class BannerBox;

class MDIForm1 : public QMainWindow {
public:
    MDIForm1();
    ~MDIForm1() override;

    // The main window of the running program, or null.
    static MDIForm1* current();

    // Applies the menu permissions of the login's post.
    void 权限设置();
    // Gives every menu item back its design-time enabled state.
    void RestoreDesignMenu();

    // The menu item (or top-level item, or separator) with this name; null if none.
    QAction* menuItem(const QString& name) const;
    // Every menu item in menu order, top-level items first within their menu.
    QList<QAction*> menuItems() const { return items_; }

    // Installs what a menu item does; items without a command do nothing.
    void setMenuCommand(const QString& itemName, std::function<void()> command);
    // Runs at the creation of each main window, to install the commands of the
    // business windows (which live in libraries above this one).
    static void setCommandInstaller(std::function<void(MDIForm1&)> installer);

    QMdiArea* mdiArea() const { return area_; }
    // Shows `widget` as a child window; the child is destroyed when closed.
    QMdiSubWindow* addChild(QWidget* widget);
    // Shows the child window in front and active, restored if minimised, as
    // a command that opens or re-uses it does.
    void bringToFront(QMdiSubWindow* sub);

    // Menu handlers.
    void 注销_Click();
    // The log-off's and the program end's one question over unsaved work.
    bool mayCloseChildren();
    void 其它模块_Click();
    void 退出系统_Click();
    void 关于软件_Click();
    void 联系我们_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void Form_Load();
    void Form_Resize();
    void fillWindowList();
    // A window coming to the front is maximised when a window behind it is
    // and it can be; the menu bar then carries its buttons.
    void frontChanged(QMdiSubWindow* front);
    // The menu bar's window buttons and the "[…]" of the title belong to the
    // window in front: with a window in front that is not maximised, the
    // buttons of a maximised one behind it leave the menu bar.
    void keepMenuBarWithFront();
    // Active, topmost, and the main window's keys go to it.
    bool standsInFront(const QMdiSubWindow* sub) const;
    // A minimised window hands the front to the window used before it.
    void leaveFront(QMdiSubWindow* sub);
    // The window in view (neither hidden nor minimised) used last, other than
    // `besides`; null when there is none.
    QMdiSubWindow* lastUsedInView(const QMdiSubWindow* besides) const;
    // Places a window inside the area: a cascade's step from the window in
    // front while it stays inside there, otherwise at the area's top left;
    // a sizable one no larger than the area.
    void keepInside(QMdiSubWindow* sub, const QMdiSubWindow* front);
    // Shows or hides the area's scroll bars for the windows in view now.
    void fitScrollBars();

    QMdiArea* area_ = nullptr;
    // The window in front as the area last named it.
    QPointer<QMdiSubWindow> front_;
    BannerBox* picture1_ = nullptr;
    QMenu* aboutMenu_ = nullptr;
    QList<QAction*> items_;
    QList<QAction*> windowListActions_;
    QHash<QString, bool> designEnabled_;
};

// The web page that 联系我们 opens.
QString ContactAddress();

}  // namespace app
