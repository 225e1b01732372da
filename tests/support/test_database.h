#pragma once
// A fresh embedded database per test: the schema of data/schema plus the
// test's own fixture rows, in a temporary folder that also holds the test's
// settings file. The program's connection is opened on it.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/test_settings.h"

namespace testsupport {

class TestDatabase {
public:
    // `fixture`: SQL run after the schema (several statements allowed).
    explicit TestDatabase(const QString& fixture = QString(), bool withDemo = false);
    ~TestDatabase();

    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }

    // Writes the settings file (INI) that makes the program use this database.
    // `extra` adds or overrides keys ("Section/Key" → value).
    void writeSettings(const QMap<QString, QString>& extra = {}) const;

    // Runs more SQL on the file (outside the program's connection).
    void run(const QString& sql) const;

private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace testsupport
