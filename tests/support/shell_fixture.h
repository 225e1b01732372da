#pragma once
// What the tests of the application shell share: the demo company's database
// with its settings (super user included), a recorder for "end the program",
// and cleanup of the main window between tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/program.h"
#include "platform/app_paths.h"
#include "platform/window_activation.h"
#include "support/test_database.h"

namespace testsupport {

class ShellFixture : public ::testing::Test {
protected:
    explicit ShellFixture(const QString& fixture = QString(), bool withDemo = true) : database(fixture, withDemo) {}

    void SetUp() override {
        database.writeSettings({{"SuperUser/Name", "kelVo"}, {"SuperUser/Password", "planet"}});
        app::Login().clear();
        app::AppGlobals() = app::Globals();
        app::SetEndProgramHandler([this] { ++endRequests; });
        platform::AppPaths::setProgramFolder(programFolder.path());
        platform::WindowActivation::setResponder([this](const QString& title) {
            activations << title;
            return true;
        });
    }

    void TearDown() override {
        delete app::MDIForm1::current();
        app::SetEndProgramHandler({});
        platform::WindowActivation::setResponder({});
        platform::AppPaths::setProgramFolder(QString());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
    }

    TestDatabase database;
    QTemporaryDir programFolder;
    int endRequests = 0;
    QStringList activations;
};

}  // namespace testsupport
