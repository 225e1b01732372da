#pragma once
// Collects the warnings that start with a given prefix for the length of a
// test: the grid and the keyed tree refuse bad calls loudly through them.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

class CapturedWarnings {
public:
    explicit CapturedWarnings(const QString& prefix) : prefix_(prefix) {
        current() = this;
        previous_ = qInstallMessageHandler(&handle);
    }
    ~CapturedWarnings() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    const QStringList& texts() const { return texts_; }
    int count() const { return int(texts_.size()); }

private:
    static CapturedWarnings*& current() {
        static CapturedWarnings* w = nullptr;
        return w;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg && current() && text.startsWith(current()->prefix_))
            current()->texts_ << text;
    }
    QString prefix_;
    QStringList texts_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace testsupport
