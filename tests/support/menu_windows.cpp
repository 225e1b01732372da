#include "support/menu_windows.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>
#include <QTest>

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

namespace {

// The button's name and caption, for failure messages.
QString ButtonNamed(const QAbstractButton* button) {
    return button->objectName() +
           (button->text().isEmpty() ? QString() : QLatin1Char('"') + button->text() + QLatin1Char('"'));
}

// Whether some part of `button` lies outside a widget between it and its
// window `top`, other than a scrolling view's viewport, which scrolls to it.
bool CutOffInsideItsWindow(const QAbstractButton* button, const QWidget* top) {
    for (const QWidget* w = button->parentWidget(); w && w != top->parentWidget(); w = w->parentWidget()) {
        if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
            scroll && scroll->viewport() == w)
            return false;
        if (!w->rect().contains(QRect(button->mapTo(w, QPoint()), button->size())))
            return true;
    }
    return false;
}

// Moves a scroll bar by `by`, as far as it goes.
void Scroll(QScrollBar* bar, int by) {
    if (by != 0)
        bar->setValue(bar->value() + by);
}

}  // namespace

QString UnreachableButtons(QMdiSubWindow* sub) {
    auto* area = qobject_cast<QAbstractScrollArea*>(sub->parentWidget() ? sub->parentWidget()->parentWidget()
                                                                        : nullptr);
    if (!area || !sub->widget())
        return QStringLiteral("%1 is not in an area").arg(Named(sub));
    QWidget* viewport = area->viewport();
    QStringList faults;
    for (QAbstractButton* button : sub->widget()->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->size().isEmpty())
            continue;
        if (CutOffInsideItsWindow(button, sub->widget())) {
            faults << QStringLiteral("%1 lies at %2 beyond its window's edge %3")
                          .arg(ButtonNamed(button), Rect(QRect(button->mapTo(sub->widget(), QPoint()), button->size())),
                               Rect(sub->widget()->rect()));
            continue;
        }
        const auto seen = [&] { return QRect(button->mapTo(viewport, QPoint()), button->size()); };
        QRect at = seen();
        if (!sub->isMaximized() && !viewport->rect().contains(at)) {
            const QRect view = viewport->rect();
            Scroll(area->horizontalScrollBar(), at.right() > view.right() ? at.right() - view.right()
                                                : at.left() < 0           ? at.left()
                                                                          : 0);
            Scroll(area->verticalScrollBar(), at.bottom() > view.bottom() ? at.bottom() - view.bottom()
                                              : at.top() < 0              ? at.top()
                                                                          : 0);
            QApplication::processEvents();
            at = seen();
        }
        if (!viewport->rect().contains(at))
            faults << QStringLiteral("%1 of %2 lies at %3 out of the area's view %4")
                          .arg(ButtonNamed(button), Named(sub), Rect(at), Rect(viewport->rect()));
    }
    return faults.join(QStringLiteral("; "));
}

}  // namespace testsupport

namespace testsupport {

bool ClickTitleButton(QMdiSubWindow* sub, QStyle::SubControl button) {
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    const int frame = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    option.rect = QRect(frame, frame, sub->width() - 2 * frame, title - frame);
    const QRect at = sub->style()->subControlRect(QStyle::CC_TitleBar, &option, button, sub);
    if (!at.isValid())
        return false;
    // The frame takes a button that the pointer came over.
    QTest::mouseMove(sub, at.center());
    QTest::mouseClick(sub, Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool ClickMenuBarButton(const app::MDIForm1& main, QStyle::SubControl button) {
    QWidget* buttons = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    if (!buttons || !buttons->isVisible())
        return false;
    QStyleOptionComplex option;
    option.initFrom(buttons);
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect at = buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, button, buttons);
    QTest::mouseClick(buttons, Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool ChooseFromWindowList(const app::MDIForm1& main, const QString& title) {
    auto* about = main.findChild<QMenu*>(QStringLiteral("关于"));
    if (!about)
        return false;
    emit about->aboutToShow();
    for (QAction* a : about->actions())
        if (a->text().endsWith(QLatin1Char(' ') + title)) {
            a->trigger();
            QApplication::processEvents();
            return true;
        }
    return false;
}

void AnswerBoxesAsLeaving() {
    platform::MsgBox::setResponder([](const platform::MsgRecord& box) {
        switch (box.buttons) {
        case platform::MsgButtons::Ok: return platform::MsgAnswer::Ok;
        case platform::MsgButtons::YesNo: return platform::MsgAnswer::No;
        default: return platform::MsgAnswer::Cancel;
        }
    });
}

}  // namespace testsupport
