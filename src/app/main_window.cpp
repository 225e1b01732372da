#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/about_window.h"
#include "app/background.h"
#include "app/banner.h"
#include "app/child_window.h"
#include "app/focus_keeper.h"
#include "app/globals.h"
#include "app/login_window.h"
#include "app/program.h"
#include "app/prompts.h"
#include "app/startup.h"
#include "app/unsaved_work.h"
#include "app/window_registry.h"
#include "db/query.h"
#include "platform/app_paths.h"
#include "platform/msg_box.h"
#include "platform/popup_place.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/window_activation.h"

namespace app {

using platform::MsgBox;

namespace {

MDIForm1*& currentWindow() {
    static MDIForm1* w = nullptr;
    return w;
}

std::function<void(MDIForm1&)>& installer() {
    static std::function<void(MDIForm1&)> i;
    return i;
}

const QString kLauncherTitle = QStringLiteral("Orlimar系统2011版");

// Names in each top-level menu, in menu order; "-" marks a separator, named after it.
struct MenuEntry {
    const char* name;
    bool separator = false;
};
struct TopMenu {
    const char* name;
    std::initializer_list<MenuEntry> items;
};

// The menu table keeps its hand-made layout.
// clang-format off
const TopMenu kMenus[] = {
    {"维修服务管理",
     {{"报修接待及派工"}, {"维修任务单销单"}, {"维修任务单回访"}, {"维修任务单完成确认"},
      {"H11", true}, {"维修工作联系单处理"}, {"hb20161026", true}, {"维修中心派工处理"},
      {"H20140423", true}, {"维修材料领用单查询"}, {"H20131104", true}, {"维修统计表"},
      {"维修统计直方图"}}},
    {"工程项目管理", {{"立项申请"}, {"立项审批"}, {"项目确认"}, {"事务处理"}, {"统计汇总"}}},
    {"设备管理",
     {{"台帐管理"}, {"保养计划管理"}, {"保养单管理"}, {"运行计划管理"}, {"运行记录"},
      {"设备监控"}, {"备品备件"}, {"资料档案"}, {"保养计划审批"}, {"H21", true},
      {"完好率统计"}, {"保养计划完成率"}, {"设备信息统计"}, {"L20170203", true},
      {"设备巡检记录查看"}}},
    {"设置",
     {{"维修项目类别设置"}, {"维修项目工时设置"}, {"工时收费标准设置"}, {"维修材料单价设置"},
      {"h222", true}, {"设备设施类别设置"}, {"H20130427", true}, {"养护计划审批流程设置"},
      {"H201304", true}, {"工程维护人员设置"}, {"H20131031", true}, {"维修服务回访内容设置"},
      {"H201404", true}, {"维修费对应收费项目设置"}, {"H20150208", true},
      {"工程项目资金渠道对应预算科目设置"}, {"工程项目类别及审批环节设置"},
      {"工程项目施工检查内容设置"}, {"工程项目资金渠道设置"}, {"hb161011", true},
      {"区域设置"}, {"区域对应管理处设置"}, {"区域管理人员设置"}, {"区域工程维护人员设置"},
      {"hb20161019", true}, {"常用报修内容设置"}, {"报修类别设置"}, {"报修部位设置"},
      {"HB20161025", true}, {"联系单处理人员设置"}, {"hb20181217", true},
      {"报修类别对应外委单位设置"}}},
};
// clang-format on

// Items that the permissions never take away.
const QStringList kAlwaysEnabled = {"注销", "关于", "关于软件", "联系我们", "退出", "退出系统", "其它模块"};

}  // namespace

QString ContactAddress() { return QStringLiteral("https://www.example.com/contact"); }

MDIForm1::MDIForm1() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(platform::programTitle());
    setWindowIcon(ProgramIcon());  // the child windows show it too
    currentWindow() = this;
    MsgBox::setParentWidget(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    picture1_ = new BannerBox(central);
    area_ = named<QMdiArea>(central, QStringLiteral("mdiArea"));
    area_->setBackground(palette().brush(QPalette::Dark));
    // A closed window hands the front to the one used before it.
    area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // The area maximises nothing by itself: frontChanged decides, so that a
    // window of fixed size opens framed over a maximised one, which stays so
    // behind it.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A window reaching past the area (a main window smaller than the
    // screen) is scrolled to.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* front) { frontChanged(front); });
    new FocusKeeper(this);
    layout->addWidget(picture1_);
    layout->addWidget(area_, 1);
    setCentralWidget(central);

    buildMenus();
    if (installer())
        installer()(*this);
    Form_Load();
}

MDIForm1::~MDIForm1() {
    // The child windows go after this part of the window: they tell it nothing more.
    area_->disconnect(this);
    for (QMdiSubWindow* sub : area_->subWindowList())
        sub->disconnect(this);
    if (currentWindow() == this)
        currentWindow() = nullptr;
}

MDIForm1* MDIForm1::current() { return currentWindow(); }

void MDIForm1::setCommandInstaller(std::function<void(MDIForm1&)> i) { installer() = std::move(i); }

void MDIForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    auto addItem = [this](QMenu* menu, const MenuEntry& e) {
        // A separator keeps no text: the style would draw it as a heading.
        QAction* a = e.separator ? menu->addSeparator() : menu->addAction(QString::fromUtf8(e.name));
        a->setObjectName(QString::fromUtf8(e.name));
        items_ << a;
    };
    for (const TopMenu& top : kMenus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(top.name));
        menu->setObjectName(QString::fromUtf8(top.name));
        menu->menuAction()->setObjectName(QString::fromUtf8(top.name));
        items_ << menu->menuAction();
        for (const MenuEntry& e : top.items)
            addItem(menu, e);
    }
    QAction* other = bar->addAction(QStringLiteral("其它模块"));
    other->setObjectName(QStringLiteral("其它模块"));
    items_ << other;

    QMenu* exitMenu = bar->addMenu(QStringLiteral("退出"));
    exitMenu->setObjectName(QStringLiteral("退出"));
    exitMenu->menuAction()->setObjectName(QStringLiteral("退出"));
    items_ << exitMenu->menuAction();
    addItem(exitMenu, {"退出系统"});
    addItem(exitMenu, {"注销"});

    aboutMenu_ = bar->addMenu(QStringLiteral("关于"));
    aboutMenu_->setObjectName(QStringLiteral("关于"));
    aboutMenu_->menuAction()->setObjectName(QStringLiteral("关于"));
    items_ << aboutMenu_->menuAction();
    addItem(aboutMenu_, {"关于软件"});
    addItem(aboutMenu_, {"联系我们"});
    connect(aboutMenu_, &QMenu::aboutToShow, this, [this] { fillWindowList(); });

    menuItem(QStringLiteral("工程维护人员设置"))->setEnabled(false);
    for (QAction* a : items_)
        designEnabled_.insert(a->objectName(), a->isEnabled());
    menuItem(QStringLiteral("统计汇总"))->setVisible(false);

    setMenuCommand(QStringLiteral("其它模块"), [this] { 其它模块_Click(); });
    setMenuCommand(QStringLiteral("退出系统"), [this] { 退出系统_Click(); });
    setMenuCommand(QStringLiteral("注销"), [this] { 注销_Click(); });
    setMenuCommand(QStringLiteral("关于软件"), [this] { 关于软件_Click(); });
    setMenuCommand(QStringLiteral("联系我们"), [this] { 联系我们_Click(); });
}

QAction* MDIForm1::menuItem(const QString& name) const {
    for (QAction* a : items_)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void MDIForm1::setMenuCommand(const QString& itemName, std::function<void()> command) {
    QAction* a = menuItem(itemName);
    if (!a)
        return;
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(a, &QAction::triggered, this, [command = std::move(command)] { command(); });
}

namespace {

// Runs once, at the first showing of a child window's frame, after its
// contents have loaded and taken their size. It stays, idle, with the frame:
// the frame may be going through its children when it is shown.
class AtFirstShow : public QObject {
public:
    AtFirstShow(QMdiSubWindow* sub, std::function<void()> then) : QObject(sub), then_(std::move(then)) {
        sub->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && then_) {
            watched->removeEventFilter(this);
            const std::function<void()> then = std::move(then_);
            then_ = nullptr;
            then();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// A child window whose controls come to need more room than its frame gives
// them, or less again, has its frame follow: a maximised one grows past the
// area or shrinks back to it, a framed one grows to hold a panel shown over
// it (its own controls keep the size the user gave it), and the area's
// scroll bars reach the rest.
class FollowsWhatItNeeds : public QObject {
public:
    FollowsWhatItNeeds(QMdiSubWindow* sub, std::function<void()> fitArea)
        : QObject(sub), sub_(sub), fitArea_(std::move(fitArea)) {
        sub->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest && !sub_->isMinimized()) {
            // Only a change of what it needs moves anything.
            const QSize least = sub_->minimumSizeHint();
            if (least == least_)
                return false;
            least_ = least;
            if (sub_->isMaximized()) {
                // As large as the area, and no smaller than it needs.
                if (const QWidget* area = sub_->parentWidget())
                    sub_->resize(area->size().expandedTo(least));
            } else if (const QWidget* window = sub_->widget();
                       window && window->minimumSize() != window->maximumSize()) {
                const QSize panels = platform::ShownPanelsNeed(window);
                if (panels.isValid() && window->size().expandedTo(panels) != window->size())
                    sub_->resize(sub_->size() + window->size().expandedTo(panels) - window->size());
            }
            fitArea_();
        }
        return false;
    }

private:
    QMdiSubWindow* sub_;
    std::function<void()> fitArea_;
    QSize least_;  // what it needed at the last look
};

}  // namespace

QMdiSubWindow* MDIForm1::addChild(QWidget* widget) {
    // A window that gave itself a size opens at that size (as far as the
    // area reaches), not at what its contents would like.
    const bool sized = widget->testAttribute(Qt::WA_Resized);
    const QSize designed = widget->size();
    const QPointer<QMdiSubWindow> front = area_->activeSubWindow();
    QMdiSubWindow* sub = area_->addSubWindow(widget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (sized)
        sub->resize(designed.grownBy(sub->contentsMargins()));
    keepInside(sub, front);
    // Its load may have changed its size: it opens inside the area all the same.
    new AtFirstShow(sub, [this, sub, front] {
        if (!sub->isMaximized() && !sub->isMinimized() && !area_->viewport()->rect().contains(sub->geometry()))
            keepInside(sub, front);
    });
    new FollowsWhatItNeeds(sub, [this] { fitScrollBars(); });
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this, sub](Qt::WindowStates before, Qt::WindowStates now) {
        if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
            leaveFront(sub);
        keepMenuBarWithFront();
        fitScrollBars();
    });
    widget->show();
    return sub;
}

void MDIForm1::keepInside(QMdiSubWindow* sub, const QMdiSubWindow* front) {
    const QRect area = area_->viewport()->rect();
    // A window of fixed size keeps it, whatever the area's.
    if (const QWidget* w = sub->widget(); !w || w->minimumSize() != w->maximumSize())
        sub->resize(sub->size().boundedTo(area.size()));
    QPoint at;
    if (front && front != sub && front->isVisible() && !front->isMinimized() && !front->isMaximized()) {
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        at = front->pos() + QPoint(step, step);
    }
    if (!area.contains(QRect(at, sub->size())))
        at = QPoint();
    sub->move(at);
}

void MDIForm1::bringToFront(QMdiSubWindow* sub) {
    const QPointer<QMdiSubWindow> asked(sub);
    if (sub->isMinimized())
        sub->showNormal();
    sub->show();
    if (asked && asked->widget())
        asked->widget()->show();
    // A window that turns the event loop while it comes forward (loading
    // what it was asked for) lets the main window's return from a question
    // box give the front back to the window the question came from: the
    // window asked for takes it again.
    for (int tries = 0; asked && tries < 2 && !standsInFront(asked); ++tries) {
        asked->raise();
        area_->setActiveSubWindow(asked);
        if (asked && !asked->isAncestorOf(focusWidget()))
            asked->setFocus(Qt::ActiveWindowFocusReason);
    }
}

bool MDIForm1::standsInFront(const QMdiSubWindow* sub) const {
    const QList<QMdiSubWindow*> stack = area_->subWindowList(QMdiArea::StackingOrder);
    return area_->activeSubWindow() == sub && !stack.isEmpty() && stack.last() == sub &&
           sub->isAncestorOf(focusWidget());
}

QMdiSubWindow* MDIForm1::lastUsedInView(const QMdiSubWindow* besides) const {
    const QList<QMdiSubWindow*> used = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = used.rbegin(); it != used.rend(); ++it)
        if (*it != besides && (*it)->isVisible() && !(*it)->isMinimized())
            return *it;
    return nullptr;
}

void MDIForm1::leaveFront(QMdiSubWindow* sub) {
    if (area_->activeSubWindow() != sub)
        return;
    if (QMdiSubWindow* next = lastUsedInView(sub))
        area_->setActiveSubWindow(next);
}

namespace {

// A window the user can size, as opposed to one of fixed size or a dialog frame.
bool CanMaximise(const QMdiSubWindow* sub) {
    const QWidget* w = sub->widget();
    return (sub->windowFlags() & Qt::WindowMaximizeButtonHint) && w && w->minimumSize() != w->maximumSize();
}

}  // namespace

void MDIForm1::frontChanged(QMdiSubWindow* front) {
    const QPointer<QMdiSubWindow> before = front_;
    front_ = front;
    // The area hands the front of a window closed to the window used before
    // it, minimised or not; an icon leaves it to the window in view.
    if (front && front->isMinimized() && before && !area_->subWindowList().contains(before)) {
        if (QMdiSubWindow* inView = lastUsedInView(front)) {
            area_->setActiveSubWindow(inView);
            return;
        }
    }
    if (front && !front->isMaximized() && CanMaximise(front)) {
        const QList<QMdiSubWindow*> children = area_->subWindowList();
        const bool behindMaximised = std::any_of(children.begin(), children.end(), [front](QMdiSubWindow* sub) {
            return sub != front && sub->isVisible() && sub->isMaximized();
        });
        if (behindMaximised)
            front->showMaximized();
    }
    keepMenuBarWithFront();
    fitScrollBars();
}

void MDIForm1::fitScrollBars() {
    // The area fits its scroll bars to its windows when one of them or the
    // area is moved or resized, taking a maximised window in front for all
    // of them; a change of the window in front or of a window's state alone
    // would leave them fitted to what was in front before, and a framed
    // window reaching past the area out of reach. The area fits them again
    // as after a resize to its own size.
    QWidget* viewport = area_->viewport();
    QResizeEvent same(viewport->size(), viewport->size());
    QCoreApplication::sendEvent(viewport, &same);
}

void MDIForm1::keepMenuBarWithFront() {
    QMdiSubWindow* front = area_->activeSubWindow();
    if (front && front->isMaximized())
        return;  // the maximised window in front has put its own buttons there
    QMenuBar* bar = menuBar();
    bool taken = false;
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        if (QWidget* buttons = bar->cornerWidget(corner)) {
            buttons->hide();
            bar->setCornerWidget(nullptr, corner);
            taken = true;
        }
    }
    if (taken)
        setWindowTitle(platform::programTitle());
}

void MDIForm1::Form_Load() {
    if (!Login().isSuperUser())
        权限设置();
    LoadHandCursor();
    frmLogin::closeIfLoaded();
}

void MDIForm1::权限设置() {
    for (QAction* a : items_) {
        if (a->isSeparator() || kAlwaysEnabled.contains(a->objectName()))
            continue;
        a->setEnabled(false);
    }
    // Denials sort before grants, so a grant of any group wins.
    QList<QPair<QString, bool>> pairs;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT 岗位权限设置.ID, 岗位权限设置.组代号, 岗位权限设置.岗位代号, 岗位权限设置.授权,"
                       " GroupPrivilege.FormName, GroupPrivilege.Popedom"
                       " FROM 岗位权限设置 INNER JOIN GroupPrivilege ON 岗位权限设置.组代号 = GroupPrivilege.GroupID"
                       " WHERE 岗位权限设置.授权 = 1 AND 岗位权限设置.岗位代号 = ?"
                       " ORDER BY GroupPrivilege.Popedom"),
        {Login().CurrentPostCode}, [&pairs](const db::Rows& row) -> db::Status {
            if (row.isNull(4) || row.isNull(5))
                return db::DbError{QStringLiteral("94"), QStringLiteral("无效使用 Null")};
            pairs.append({row.text(4), row.toBool(5)});
            return {};
        });
    if (!read)
        return ShowErrorLines(read.error(), QStringLiteral("提示"));
    for (const auto& [name, enabled] : pairs)
        if (QAction* a = menuItem(name))
            a->setEnabled(enabled);
}

void MDIForm1::RestoreDesignMenu() {
    for (QAction* a : items_)
        a->setEnabled(designEnabled_.value(a->objectName(), true));
}

bool MDIForm1::mayCloseChildren() {
    return MayCloseAll(area_->subWindowList(), [this](QMdiSubWindow* sub) { bringToFront(sub); });
}

void MDIForm1::注销_Click() {
    // One question for every window holding unsaved work; then every child
    // closes without asking again. A child that is still there after its
    // close (one that was not set to be destroyed) is destroyed here.
    if (!mayCloseChildren())
        return;
    const ClosingUnasked asked;
    const QList<QMdiSubWindow*> children = area_->subWindowList();
    for (QMdiSubWindow* sub : children) {
        QPointer<QMdiSubWindow> guard(sub);
        sub->close();
        if (guard)
            delete guard.data();
    }

    if (!AppGlobals().HostCommandLine.isEmpty()) {
        // Tell the launcher, then hand it the screen; both are best effort.
        QFile f(platform::AppPaths::programFolder() + QStringLiteral("/Command.Dll"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(platform::Gbk::encode(QStringLiteral("注销\r\n")));
        platform::WindowActivation::activate(kLauncherTitle);
        return;
    }

    // A fresh login window: its load runs as at start-up (the version label);
    // with no launcher it stays open.
    frmLogin dialog(this);
    dialog.Form_Load(AppGlobals().HostCommandLine);
    dialog.prepareForRelogin();
    dialog.exec();
    if (ProgramEnding() || !dialog.loginCompleted())
        return;
    if (Login().isSuperUser())
        RestoreDesignMenu();
    else
        权限设置();
}

void MDIForm1::其它模块_Click() {
    if (!AppGlobals().HostCommandLine.isEmpty()) {
        platform::WindowActivation::activate(kLauncherTitle);
        return;
    }
    MsgBox::plain(QStringLiteral("对不起，您不属于多模块系统。"));
}

void MDIForm1::退出系统_Click() {
    if (mayCloseChildren())
        EndProgram();
}

void MDIForm1::关于软件_Click() { showDefault<frmAbout>(); }

void MDIForm1::联系我们_Click() { platform::Shell::open(ContactAddress()); }

void MDIForm1::fillWindowList() {
    qDeleteAll(windowListActions_);
    windowListActions_.clear();
    const QList<QMdiSubWindow*> children = area_->subWindowList();
    if (children.isEmpty())
        return;
    windowListActions_ << aboutMenu_->addSeparator();
    int n = 1;
    for (QMdiSubWindow* sub : children) {
        QAction* a = aboutMenu_->addAction(QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == area_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, s = QPointer<QMdiSubWindow>(sub)] {
            if (s)
                bringToFront(s);
        });
        windowListActions_ << a;
    }
}

void MDIForm1::Form_Resize() { Frmtu::PaintBackground(*this); }

void MDIForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void MDIForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    Form_Resize();
}

void MDIForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back from another program, a maximised window behind may have
    // put its buttons back.
    if (event->type() == QEvent::ActivationChange)
        QTimer::singleShot(0, this, [this] { keepMenuBarWithFront(); });
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    if (!ProgramEnding() && !mayCloseChildren()) {
        event->ignore();
        return;
    }
    event->accept();
    EndProgram();
}

}  // namespace app
