#pragma once
// Replaces opening files and starting programs for the length of a test:
// every request is recorded and answered with a fixed result, nothing starts.
#include <QList>
#include <QUrl>

#include "platform/shell.h"

namespace testsupport {

class RecordedShell {
public:
    explicit RecordedShell(bool answer = true) {
        platform::Shell::setResponder([this, answer](const platform::ShellRecord& r) {
            requests_.append(r);
            return answer;
        });
    }
    ~RecordedShell() { platform::Shell::setResponder({}); }
    RecordedShell(const RecordedShell&) = delete;
    RecordedShell& operator=(const RecordedShell&) = delete;

    const QList<platform::ShellRecord>& requests() const { return requests_; }
    // Local paths of the files opened, in order (addresses are left out).
    QStringList openedFiles() const {
        QStringList out;
        for (const platform::ShellRecord& r : requests_) {
            if (r.action == platform::ShellAction::Open && r.url.isLocalFile())
                out << r.url.toLocalFile();
        }
        return out;
    }

private:
    QList<platform::ShellRecord> requests_;
};

}  // namespace testsupport
