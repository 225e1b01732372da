#include "support/menu_windows.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/globals.h"
#include "app/main_window.h"
#include "platform/msg_box.h"

namespace testsupport {

namespace {

QString Named(const QMdiSubWindow* sub) {
    return sub ? QLatin1Char('"') + sub->windowTitle() + QLatin1Char('"') : QStringLiteral("none");
}

QString Rect(const QRect& r) {
    return QStringLiteral("(%1,%2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

const QList<QStringList>& DemoLoginValues() {
    static const QList<QStringList> logins = {
        {"1001", "周建国", "0101", "总经理办公室", "010101", "总经理"},
        {"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"},
        {"1002", "李明华", "0301", "维修服务中心", "030101", "维修中心主管"},
        {"1003", "王秀英", "0201", "翠湖花园管理处", "020102", "客服接待员"},
        {"1007", "孙丽", "0301", "维修服务中心", "030102", "调度员"},
        {"1009", "郑小军", "0201", "翠湖花园管理处", "020101", "管理处主任"},
        {"1012", "钱文静", "0103", "财务部", "010301", "会计"},
        {app::kSuperUserStaffNo},
    };
    return logins;
}

QString LoginName(const QStringList& values) { return values.value(0) + QLatin1Char(' ') + values.value(5); }

const QStringList& ItemsWithoutWindow() {
    static const QStringList items = {"注销", "退出系统", "其它模块", "联系我们"};
    return items;
}

QList<QAction*> WindowItems(const app::MDIForm1& main) {
    QList<QAction*> items;
    for (QAction* item : main.menuItems()) {
        if (item->isSeparator() || item->menu() || !item->isVisible() || !item->isEnabled() ||
            ItemsWithoutWindow().contains(item->objectName()))
            continue;
        auto* menu = qobject_cast<QMenu*>(item->parent());
        if (menu && !menu->menuAction()->isEnabled())
            continue;
        items << item;
    }
    return items;
}

QString FrontMismatch(const app::MDIForm1& main) {
    QMdiArea* area = main.mdiArea();
    QMdiSubWindow* active = area->activeSubWindow();
    QStringList faults;
    QMdiSubWindow* top = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized())
            top = sub;
    if (top != active)
        faults << QStringLiteral("in view %1, active %2").arg(Named(top), Named(active));
    if (active && active->isVisible() && !active->isMinimized()) {
        const QPoint centre = area->viewport()->rect().center();
        if (active->geometry().contains(centre)) {
            QMdiSubWindow* under = nullptr;
            for (QWidget* w = area->viewport()->childAt(centre); w && !under; w = w->parentWidget())
                under = qobject_cast<QMdiSubWindow*>(w);
            if (under != active)
                faults << QStringLiteral("at the area's centre %1, active %2").arg(Named(under), Named(active));
        }
    }
    const bool maximised = active && active->isMaximized();
    const QString title = maximised ? QStringLiteral("%1 - [%2]").arg(platform::programTitle(), active->windowTitle())
                                    : platform::programTitle();
    if (main.windowTitle() != title)
        faults << QStringLiteral("title \"%1\" with %2 active").arg(main.windowTitle(), Named(active));
    QWidget* buttons = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    if ((buttons && buttons->isVisible()) != maximised)
        faults << QStringLiteral("the menu bar %1 window buttons with %2 active")
                      .arg(maximised ? QStringLiteral("has no") : QStringLiteral("has"), Named(active));
    if (active) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !(focus == active || active->isAncestorOf(focus)))
            faults << QStringLiteral("keys go to %1, not to %2")
                          .arg(focus ? focus->objectName() : QStringLiteral("nothing"), Named(active));
    }
    return faults.join(QStringLiteral("; "));
}

QString OutsideArea(const QMdiSubWindow* sub) {
    const QRect area = sub->parentWidget() ? sub->parentWidget()->rect() : QRect();
    if (area.contains(sub->geometry()))
        return QString();
    return QStringLiteral("%1 lies at %2 in the area %3").arg(Named(sub), Rect(sub->geometry()), Rect(area));
}

}  // namespace testsupport
