#include "app/program.h"

#include <QApplication>
#include <QThread>
#include <cstdlib>

#include "platform/app_paths.h"
#include "platform/desktop.h"

namespace app {

QIcon ProgramIcon() { return QIcon(platform::AppPaths::programFolder() + QLatin1Char('/') + kIconFile); }

void SetUpApplication() {
    platform::SetUpDesktop();
    QApplication::setWindowIcon(ProgramIcon());
}

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
bool ending = false;
}  // namespace

void EndProgram() {
    if (handler()) {
        handler()();
        return;
    }
    ending = true;
    // Leaves every event loop, modal dialogs included; before the main loop runs
    // there is nothing to return to.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
        return;
    }
    std::exit(0);
}

bool ProgramEnding() { return ending; }

void SetEndProgramHandler(std::function<void()> h) { handler() = std::move(h); }

}  // namespace app
