// Fixed-size windows opened over a maximised one, as 1009 opens them from the
// menus on the demo database: each opens framed, centred and movable at its
// design size, the windows opened before keep their sizes, and the window
// being worked in stays in front when the user comes back from another program.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <map>

#include "app/main_window.h"
#include "client/document_link.h"
#include "client/menu_commands.h"
#include "platform/app_paths.h"
#include "support/window_test.h"

namespace {

// Items that open no window of their own.
const QStringList kNoWindow = {"注销", "退出系统", "其它模块", "联系我们"};

class FixedWindows : public testsupport::WindowTest {
protected:
    FixedWindows() : WindowTest(QString(), /*withDemo=*/true) {}

    void SetUp() override {
        database.writeSettings();
        platform::AppPaths::setProgramFolder(database.folder());
        platform::AppPaths::setWorkFolder(database.folder());
        app::MDIForm1::setCommandInstaller(client::InstallMenuCommands);
        client::InstallDocumentLink();
        login({"1009", "郑小军", "0201", "翠湖花园管理处", "020101", "管理处主任"});
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        app::MDIForm1::setCommandInstaller({});
        platform::AppPaths::setProgramFolder(QString());
        platform::AppPaths::setWorkFolder(QString());
    }

    QMdiArea* area() const { return main->mdiArea(); }

    // Chooses the menu item and returns the child window in front.
    QMdiSubWindow* choose(const QString& item) {
        main->menuItem(item)->trigger();
        QApplication::processEvents();
        return area()->activeSubWindow();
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
        if (item->isSeparator() || item->menu() || !item->isEnabled() || kNoWindow.contains(name) ||
            name == QStringLiteral("保养计划管理"))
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

}  // namespace
