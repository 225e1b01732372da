#pragma once
// The grid and the keyed tree refuse bad calls loudly, with a warning that
// starts with "FlexGrid " or "KeyedTree ". Every test program fails the running
// test on such a warning, as a caller's fault, unless the test declares it: a
// CapturedWarnings for its prefix collects those warnings instead, for as long
// as it lives.
#include <QString>
#include <QStringList>

namespace testsupport {

class CapturedWarnings {
public:
    explicit CapturedWarnings(const QString& prefix);
    ~CapturedWarnings();
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    const QStringList& texts() const { return texts_; }
    int count() const { return int(texts_.size()); }

private:
    friend bool claimWarning(const QString& text);
    QString prefix_;
    QStringList texts_;
};

// Installs the check in the Qt message handler; every test program's main does.
void installWarningCheck();

}  // namespace testsupport
