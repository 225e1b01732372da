#pragma once
// The program on the demo database: the business windows' menu commands and
// the drafts window installed, a login as the login window leaves it, and the
// main window with that post's menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

#include "app/globals.h"
#include "app/main_window.h"
#include "client/document_link.h"
#include "client/menu_commands.h"
#include "platform/app_paths.h"
#include "platform/msg_box.h"
#include "support/menu_windows.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace testsupport {

// The program's settings and folders on `database`, its menu commands and the
// drafts window; UninstallClient takes them back.
inline void InstallClient(TestDatabase& database) {
    database.writeSettings();
    platform::AppPaths::setProgramFolder(database.folder());
    platform::AppPaths::setWorkFolder(database.folder());
    app::MDIForm1::setCommandInstaller(client::InstallMenuCommands);
    client::InstallDocumentLink();
}
inline void UninstallClient() {
    app::MDIForm1::setCommandInstaller({});
    platform::AppPaths::setProgramFolder(QString());
    platform::AppPaths::setWorkFolder(QString());
}

class DemoMainWindow : public ::testing::Test {
protected:
    void SetUp() override { InstallClient(database); }
    void TearDown() override {
        closeMain();
        UninstallClient();
    }

    // Logs in as the program does after the login window and shows the main
    // window with the post's menus.
    void logIn(const QStringList& values) {
        closeMain();
        app::Login().clear();
        app::Login().setValues(values);
        main = new app::MDIForm1();
        main->resize(1600, 1000);
        main->show();
        QApplication::processEvents();
    }
    void closeMain() {
        delete main;
        main = nullptr;
        settle();
        app::Login().clear();
        app::AppGlobals() = app::Globals();
    }

    TestDatabase database{QString(), /*withDemo=*/true};
    app::MDIForm1* main = nullptr;
};

// Items of the menus that no window answers yet.
inline const QStringList kNotBuiltItems = {"完好率统计", "保养计划完成率"};

// The demo main window whose menu windows are opened one after another: a
// box a window shows is answered as a user leaving it would (OK, No,
// Cancel), and the window is checked as it stays.
class MenuWindowTest : public DemoMainWindow {
protected:
    void SetUp() override {
        DemoMainWindow::SetUp();
        AnswerBoxesAsLeaving();
    }
    void TearDown() override {
        DemoMainWindow::TearDown();
        platform::MsgBox::setResponder({});
    }

    QMdiArea* area() const { return main->mdiArea(); }

    // Chooses the item; the window it opened in front, or null when none
    // opened (a window that refused the login, or one open already).
    QMdiSubWindow* choose(QAction* item) {
        const QList<QMdiSubWindow*> before = area()->subWindowList();
        item->trigger();
        QApplication::processEvents();
        settle();
        QMdiSubWindow* now = area()->activeSubWindow();
        return now && !before.contains(now) ? now : nullptr;
    }

    void closeAll() {
        area()->closeAllSubWindows();
        QApplication::processEvents();
        settle();
    }
};

}  // namespace testsupport
