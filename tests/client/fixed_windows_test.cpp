// Windows opened over a maximised one, as users open them from the menus on
// the demo database: a fixed-size one opens framed, centred and movable at its
// design size and cannot be dragged larger, a sizable one opens maximised too,
// the windows opened before keep their sizes, the window being worked in stays
// in front when the user comes back from another program, and the menu bar's
// window buttons and the title's "[…]" always belong to the window in front.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <map>

#include "app/main_window.h"
#include "demo_main_window.h"
#include "support/menu_windows.h"
#include "support/window_test.h"

namespace {

class FixedWindows : public testsupport::WindowTest {
protected:
    FixedWindows() : WindowTest(QString(), /*withDemo=*/true) {}

    void SetUp() override {
        testsupport::InstallClient(database);
        login({"1009", "郑小军", "0201", "翠湖花园管理处", "020101", "管理处主任"});
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        testsupport::UninstallClient();
    }

    QMdiArea* area() const { return main->mdiArea(); }

    // Chooses the menu item and returns the child window in front.
    QMdiSubWindow* choose(const QString& item) {
        main->menuItem(item)->trigger();
        QApplication::processEvents();
        return area()->activeSubWindow();
    }

    // The window buttons the menu bar shows, or null.
    QWidget* menuBarButtons() const {
        QWidget* buttons = main->menuBar()->cornerWidget(Qt::TopRightCorner);
        return buttons && buttons->isVisible() ? buttons : nullptr;
    }
    // What the main window's title should read with `front` maximised in front.
    static QString titleWith(const QMdiSubWindow* front) {
        return QStringLiteral("Vantrel - [%1]").arg(front->windowTitle());
    }
    // Clicks the × among the menu bar's window buttons.
    void clickMenuBarClose() { clickMenuBarButton(QStyle::SC_MdiCloseButton); }
    // Clicks one of the menu bar's window buttons.
    void clickMenuBarButton(QStyle::SubControl button) { ASSERT_TRUE(testsupport::ClickMenuBarButton(*main, button)); }
    // Chooses the window titled `title` from the window list under 关于.
    void chooseFromWindowList(const QString& title) {
        EXPECT_TRUE(testsupport::ChooseFromWindowList(*main, title))
            << "no " << title.toStdString() << " in the window list";
    }

    // Clicks a button of the window's own title bar (its minimise or its ×).
    static void clickTitleButton(QMdiSubWindow* sub, QStyle::SubControl button) {
        ASSERT_TRUE(testsupport::ClickTitleButton(sub, button));
    }

    // Drags the window by its title bar, as the user moves it; where it ends up.
    static QPoint dragByTitle(QMdiSubWindow* sub, QPoint by) {
        const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        const QPoint grip(sub->width() / 3, title / 2);
        // The pointer comes over the title bar before the button goes down.
        QTest::mouseMove(sub, grip + QPoint(5, 0));
        QTest::mouseMove(sub, grip);
        // Not so soon after the last window's drag that the press makes a double click.
        QTest::mousePress(sub, Qt::LeftButton, {}, grip, QApplication::doubleClickInterval() + 10);
        QTest::mouseMove(sub, grip + by);
        QTest::mouseRelease(sub, Qt::LeftButton, {}, grip + by);
        QApplication::processEvents();
        return sub->pos();
    }
};

struct Kept {
    bool maximised = false;
    QSize size;
};

TEST_F(FixedWindows, OpenFramedCentredAndMovableOverAMaximisedOneAndTheOthersKeepTheirSizes) {
    QMdiSubWindow* plan = choose(QStringLiteral("保养计划管理"));
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(plan->isMaximized());
    std::map<QMdiSubWindow*, Kept> opened = {{plan, {true, plan->size()}}};

    QStringList fixedOnes;
    QMdiSubWindow* last = nullptr;
    for (QAction* item : main->menuItems()) {
        const QString name = item->objectName();
        if (item->isSeparator() || item->menu() || !item->isEnabled() ||
            testsupport::ItemsWithoutWindow().contains(name) || name == QStringLiteral("保养计划管理"))
            continue;
        SCOPED_TRACE(name.toStdString());
        QMdiSubWindow* sub = choose(name);
        ASSERT_NE(sub, nullptr);
        QWidget* w = sub->widget();
        if (w->minimumSize() == w->maximumSize()) {
            fixedOnes << name;
            last = sub;
            // Framed at its design size, with its title bar above it.
            EXPECT_FALSE(sub->isMaximized());
            EXPECT_FALSE(sub->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_TRUE(sub->windowFlags() & Qt::WindowTitleHint);
            EXPECT_EQ(w->size(), w->minimumSize());
            EXPECT_GE(w->y(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
            // Centred in the main window's client area.
            const QSize client = area()->viewport()->size();
            EXPECT_EQ(sub->pos(), QPoint((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2));
            // The main window's title does not count it as maximised.
            EXPECT_FALSE(main->windowTitle().contains(w->windowTitle())) << main->windowTitle().toStdString();
            // Movable by its title bar.
            const QPoint before = sub->pos();
            EXPECT_EQ(dragByTitle(sub, QPoint(-40, 30)), before + QPoint(-40, 30));
            EXPECT_EQ(area()->activeSubWindow(), sub);
        }
        // Every window opened before keeps its size and state.
        for (const auto& [other, kept] : opened) {
            EXPECT_EQ(other->isMaximized(), kept.maximised) << other->windowTitle().toStdString();
            EXPECT_EQ(other->size(), kept.size) << other->windowTitle().toStdString();
        }
        opened[sub] = {sub->isMaximized(), sub->size()};
    }
    EXPECT_EQ(fixedOnes, QStringList({"运行计划管理", "运行记录", "备品备件", "保养计划审批", "设备设施类别设置",
                                      "养护计划审批流程设置", "关于软件"}));
    ASSERT_NE(last, nullptr);

    // Away to another program and back: the window worked in last stays in front.
    QWidget other;
    other.setWindowTitle(QStringLiteral("另一个程序"));
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    QApplication::setActiveWindow(main);
    QApplication::processEvents();
    EXPECT_EQ(area()->activeSubWindow(), last);
    EXPECT_EQ(area()->subWindowList(QMdiArea::StackingOrder).last(), last);
    EXPECT_TRUE(plan->isMaximized());
}

TEST_F(FixedWindows, TheWindowInFrontOwnsTheMenuBarButtonsAndTheTitle) {
    QMdiSubWindow* plan = choose(QStringLiteral("保养计划管理"));
    ASSERT_TRUE(plan->isMaximized());
    EXPECT_EQ(main->windowTitle(), titleWith(plan));
    ASSERT_NE(menuBarButtons(), nullptr);

    // A sizable window opens maximised over it and takes the buttons and the title.
    QMdiSubWindow* ledger = choose(QStringLiteral("台帐管理"));
    ASSERT_NE(ledger, plan);
    EXPECT_TRUE(ledger->isMaximized());
    EXPECT_TRUE(plan->isMaximized());
    EXPECT_EQ(main->windowTitle(), titleWith(ledger));

    // A fixed window opens framed: no button on the menu bar acts on the
    // maximised windows behind it, and the title names none of them.
    QMdiSubWindow* records = choose(QStringLiteral("运行记录"));
    ASSERT_NE(records, ledger);
    EXPECT_FALSE(records->isMaximized());
    EXPECT_EQ(menuBarButtons(), nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Vantrel"));

    // Chosen from the window list, the plan comes back maximised with its buttons.
    chooseFromWindowList(plan->windowTitle());
    EXPECT_EQ(area()->activeSubWindow(), plan);
    EXPECT_TRUE(plan->isMaximized());
    EXPECT_EQ(main->windowTitle(), titleWith(plan));
    EXPECT_NE(menuBarButtons(), nullptr);

    // Ctrl+Tab goes back and forth between the last two windows; the fixed
    // one stays framed and the buttons leave the menu bar while it is in front.
    QSet<QMdiSubWindow*> seen;
    for (int i = 0; i < 3; ++i) {
        QMdiSubWindow* before = area()->activeSubWindow();
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : before;
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        QMdiSubWindow* front = area()->activeSubWindow();
        ASSERT_NE(front, nullptr);
        EXPECT_NE(front, before);
        seen << front;
        SCOPED_TRACE(front->windowTitle().toStdString());
        if (front == records) {
            EXPECT_FALSE(records->isMaximized());
            EXPECT_EQ(menuBarButtons(), nullptr);
            EXPECT_EQ(main->windowTitle(), QStringLiteral("Vantrel"));
        } else {
            EXPECT_TRUE(front->isMaximized());
            EXPECT_EQ(main->windowTitle(), titleWith(front));
        }
    }

    EXPECT_EQ(seen, QSet<QMdiSubWindow*>({plan, records}));

    // The menu bar's × closes the window in front and nothing behind it.
    chooseFromWindowList(ledger->windowTitle());
    ASSERT_EQ(area()->activeSubWindow(), ledger);
    const QPointer<QMdiSubWindow> ledgerAlive(ledger), planAlive(plan), recordsAlive(records);
    clickMenuBarClose();
    EXPECT_TRUE(ledgerAlive.isNull());
    ASSERT_FALSE(planAlive.isNull());
    ASSERT_FALSE(recordsAlive.isNull());
    // With the fixed window in front again, there is no × to click.
    chooseFromWindowList(records->windowTitle());
    ASSERT_EQ(area()->activeSubWindow(), records);
    EXPECT_EQ(menuBarButtons(), nullptr);
    // Closed by its own ×, it hands the front back to the plan, buttons and all.
    records->close();
    QApplication::processEvents();
    EXPECT_EQ(area()->activeSubWindow(), plan);
    EXPECT_EQ(main->windowTitle(), titleWith(plan));
    EXPECT_NE(menuBarButtons(), nullptr);
}

TEST_F(FixedWindows, TheChartOverTheMaximisedStatisticsOpensMaximised) {
    for (const char* item : {"维修统计表", "维修统计直方图"})
        main->menuItem(QString::fromUtf8(item))->setEnabled(true);
    QMdiSubWindow* statistics = choose(QStringLiteral("维修统计表"));
    ASSERT_TRUE(statistics->isMaximized());
    QMdiSubWindow* chart = choose(QStringLiteral("维修统计直方图"));
    ASSERT_NE(chart, statistics);
    EXPECT_TRUE(chart->isMaximized());
    EXPECT_EQ(chart->size(), area()->viewport()->size());
    EXPECT_EQ(main->windowTitle(), titleWith(chart));
}

TEST_F(FixedWindows, AFixedFrameCannotBeDraggedLarger) {
    for (const char* item : {"关于软件", "养护计划审批流程设置"}) {
        SCOPED_TRACE(item);
        QMdiSubWindow* sub = choose(QString::fromUtf8(item));
        ASSERT_NE(sub, nullptr);
        const QSize before = sub->size();
        const QPoint corner(sub->width() - 2, sub->height() - 2);
        QTest::mouseMove(sub, corner);
        QTest::mousePress(sub, Qt::LeftButton, {}, corner, QApplication::doubleClickInterval() + 10);
        QTest::mouseMove(sub, corner + QPoint(110, 70));
        QTest::mouseRelease(sub, Qt::LeftButton, {}, corner + QPoint(110, 70));
        QApplication::processEvents();
        EXPECT_EQ(sub->size(), before);
        EXPECT_EQ(sub->widget()->size(), sub->widget()->minimumSize());
    }
}

TEST_F(FixedWindows, TheMonitoringBoardAndTheInspectionViewerOpenAtTheirOwnSize) {
    const struct {
        const char* item;
        QSize size;
    } cases[] = {{"设备监控", {1000, 600}}, {"设备巡检记录查看", {1080, 600}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        main->menuItem(QString::fromUtf8(c.item))->setEnabled(true);
        QMdiSubWindow* sub = choose(QString::fromUtf8(c.item));
        ASSERT_NE(sub, nullptr);
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_EQ(sub->widget()->size(), c.size);
        sub->close();
        QApplication::processEvents();
    }
}

// Minimised from the menu bar, the window in front hands the front to the
// one behind it, which shows its title and buttons at once; chosen again from
// the menu, the minimised window comes back maximised over it, in front.
TEST_F(FixedWindows, AMinimisedWindowLeavesTheFrontAndComesBackWhenChosen) {
    QMdiSubWindow* plan = choose(QStringLiteral("保养计划管理"));
    ASSERT_TRUE(plan->isMaximized());
    QMdiSubWindow* ledger = choose(QStringLiteral("台帐管理"));
    ASSERT_NE(ledger, plan);
    ASSERT_TRUE(ledger->isMaximized());

    clickMenuBarButton(QStyle::SC_MdiMinButton);
    EXPECT_TRUE(ledger->isMinimized());
    EXPECT_EQ(area()->activeSubWindow(), plan);
    EXPECT_EQ(testsupport::FrontMismatch(*main), QString());

    EXPECT_EQ(choose(QStringLiteral("台帐管理")), ledger);
    EXPECT_FALSE(ledger->isMinimized());
    EXPECT_TRUE(ledger->isMaximized());
    EXPECT_EQ(testsupport::FrontMismatch(*main), QString());

    // Minimised with nothing maximised behind it, it comes back framed, in front.
    plan->close();
    QApplication::processEvents();
    clickMenuBarButton(QStyle::SC_MdiMinButton);
    ASSERT_TRUE(ledger->isMinimized());
    EXPECT_EQ(choose(QStringLiteral("台帐管理")), ledger);
    EXPECT_FALSE(ledger->isMinimized());
    EXPECT_EQ(testsupport::FrontMismatch(*main), QString());
    EXPECT_EQ(testsupport::OutsideArea(ledger), QString());
}

// With nothing maximised, windows that give themselves a size open one
// after another wholly inside the area, each a step from the one before
// while that stays inside.
TEST_F(FixedWindows, WindowsOfTheirOwnSizeOpenOneAfterAnotherInsideTheArea) {
    for (const char* item : {"设备监控", "设备巡检记录查看", "维修材料领用单查询", "维修统计直方图"})
        main->menuItem(QString::fromUtf8(item))->setEnabled(true);
    QMdiSubWindow* before = nullptr;
    for (const char* item : {"设备监控", "设备巡检记录查看", "维修材料领用单查询", "维修统计直方图"}) {
        SCOPED_TRACE(item);
        QMdiSubWindow* sub = choose(QString::fromUtf8(item));
        ASSERT_NE(sub, nullptr);
        ASSERT_NE(sub, before);
        if (sub->isMaximized()) {
            EXPECT_EQ(sub->geometry(), area()->viewport()->rect());
        } else {
            EXPECT_EQ(testsupport::OutsideArea(sub), QString());
        }
        EXPECT_EQ(testsupport::FrontMismatch(*main), QString());
        before = sub;
    }
}

// With nothing maximised, the window closed by its own × hands the front to
// the window in view used before it, never to a minimised one.
TEST_F(FixedWindows, AWindowClosedByItsOwnCrossHandsTheFrontToTheWindowInView) {
    for (const char* item : {"设备监控", "设备巡检记录查看", "维修材料领用单查询"})
        main->menuItem(QString::fromUtf8(item))->setEnabled(true);
    QMdiSubWindow* board = choose(QStringLiteral("设备监控"));
    QMdiSubWindow* inspections = choose(QStringLiteral("设备巡检记录查看"));
    QMdiSubWindow* requisitions = choose(QStringLiteral("维修材料领用单查询"));
    ASSERT_EQ(QSet<QMdiSubWindow*>({board, inspections, requisitions}).size(), 3);
    ASSERT_FALSE(board->isMaximized() || inspections->isMaximized() || requisitions->isMaximized());

    clickTitleButton(requisitions, QStyle::SC_TitleBarMinButton);
    ASSERT_TRUE(requisitions->isMinimized());
    ASSERT_EQ(area()->activeSubWindow(), inspections);

    const QPointer<QMdiSubWindow> closed(inspections);
    clickTitleButton(inspections, QStyle::SC_TitleBarCloseButton);
    ASSERT_TRUE(closed.isNull());
    EXPECT_EQ(area()->activeSubWindow(), board);
    EXPECT_TRUE(board->windowState().testFlag(Qt::WindowActive));
    EXPECT_TRUE(requisitions->isMinimized());
    EXPECT_FALSE(requisitions->windowState().testFlag(Qt::WindowActive));
    EXPECT_EQ(testsupport::FrontMismatch(*main), QString());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Vantrel"));
}

}  // namespace
