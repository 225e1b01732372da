/*
 * Routes the test program's Qt messages: a refusal goes to the innermost live capture whose prefix
 * it starts with or else fails the running test, and whatever no capture takes goes on to the
 * handler installed before.
 */
#include "support/captured_warnings.h"

#include <gtest/gtest.h>

#include <QList>
#include <QMutex>
#include <QtGlobal>

namespace testsupport {

namespace {

QMutex mutex;
QList<CapturedWarnings*> declared;  // innermost last
QtMessageHandler previous = nullptr;

bool isRefusal(const QString& text) {
    return text.startsWith(QLatin1String("FlexGrid ")) || text.startsWith(QLatin1String("KeyedTree "));
}

}  // namespace

bool claimWarning(const QString& text) {
    QMutexLocker lock(&mutex);
    // Searched from the newest back, so a capture in an inner scope takes the warning before an
    // outer one that also matches.
    for (auto it = declared.rbegin(); it != declared.rend(); ++it) {
        if (text.startsWith((*it)->prefix_)) {
            (*it)->texts_ << text;
            return true;
        }
    }
    return false;
}

CapturedWarnings::CapturedWarnings(const QString& prefix) : prefix_(prefix) {
    QMutexLocker lock(&mutex);
    declared.append(this);
}

CapturedWarnings::~CapturedWarnings() {
    QMutexLocker lock(&mutex);
    declared.removeOne(this);
}

namespace {

void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && isRefusal(text)) {
        if (claimWarning(text))
            return;
        ADD_FAILURE() << "undeclared warning: " << text.toStdString();
    }
    if (previous)
        previous(type, context, text);
}

}  // namespace

// Call this once: a second call would store handle itself as `previous`, and passing a message on
// would recurse without end.
void installWarningCheck() { previous = qInstallMessageHandler(&handle); }

}  // namespace testsupport
