#pragma once
// The demo program logged in as the engineering manager, whose menus reach
// every window that floats editors over a grid, and the boxes its windows
// show scripted.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "client/demo_main_window.h"
#include "support/scripted_messages.h"

namespace testsupport {

class ManagerWindows : public DemoMainWindow {
public:
    void SetUp() override {
        DemoMainWindow::SetUp();
        logIn({"1002", "李明华", "0102", "工程管理部", "010201", "工程部经理"});
    }

    // The window that the menu item opens.
    QWidget* openMenu(const QString& name) {
        QAction* item = main->menuItem(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        if (!item)
            return nullptr;
        item->trigger();
        QApplication::processEvents();
        return main->mdiArea()->activeSubWindow()->widget();
    }

    ScriptedMessages messages;
};

}  // namespace testsupport
