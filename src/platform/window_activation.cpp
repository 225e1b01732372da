/*
 * Asks an installed responder first, otherwise runs wmctrl and reports whether it succeeded.
 */
#include "platform/window_activation.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {
std::function<bool(const QString&)>& responder() {
    static std::function<bool(const QString&)> r;
    return r;
}

// Blocks for up to three seconds; a missing program, failed start, timeout, crash or non-zero exit
// gives false.
bool runWmctrl(const QStringList& args) {
    const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
    if (wmctrl.isEmpty())
        return false;
    QProcess p;
    p.start(wmctrl, args);
    return p.waitForFinished(3000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}  // namespace

bool WindowActivation::activate(const QString& title) {
    if (responder())
        return responder()(title);
    // Every title contains the empty string, so the substring attempt could match an arbitrary
    // window.
    if (title.isEmpty())
        return false;
    return runWmctrl({QStringLiteral("-F"), QStringLiteral("-a"), title}) || runWmctrl({QStringLiteral("-a"), title});
}

void WindowActivation::setResponder(std::function<bool(const QString&)> r) { responder() = std::move(r); }

}  // namespace platform
