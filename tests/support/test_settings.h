#pragma once
// The program's settings file for the length of a test, in a temporary folder.
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

QString sourceDir();

// Writes the settings file with "Section/Key" → value, replacing what was there.
void writeIni(const QMap<QString, QString>& values);

// Points the per-user settings at a temporary folder and writes the given keys.
class TestSettings {
public:
    explicit TestSettings(const QMap<QString, QString>& values = {});
    ~TestSettings();
    QString folder() const { return dir_.path(); }
    void write(const QMap<QString, QString>& values) const;

private:
    QTemporaryDir dir_;
};

}  // namespace testsupport
