/*
 * Builds a SQLite file in a temporary folder and opens the program's connection on it. The scripts
 * run in a fixed order, schema, demo data if wanted, then the fixture, so fixture rows can build
 * on the demo's. The settings folder is moved to the same place, which is where writeSettings()
 * then writes.
 */
#include "support/test_database.h"

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/schema.h"
#include "platform/settings.h"

namespace testsupport {

TestDatabase::TestDatabase(const QString& fixture, bool withDemo) {
    path_ = dir_.filePath(QStringLiteral("test.db"));
    QStringList files = db::sqlFilesIn(sourceDir() + QStringLiteral("/data/schema"));
    if (withDemo)
        files += db::sqlFilesIn(sourceDir() + QStringLiteral("/data/demo"));
    db::Status status = db::runSqliteScripts(path_, files);
    // Skipped after a failed script, so the error reported below is the first one and not one that
    // follows from it.
    if (status && !fixture.isEmpty())
        status = db::runSqliteScriptTexts(path_, {fixture});
    if (!status)
        ADD_FAILURE() << "test database: " << status.error().description.toStdString();

    platform::Settings::setFolderForTests(dir_.path());
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = path_;
    const db::Status opened = db::Connection::open(config);
    if (!opened)
        ADD_FAILURE() << "open test database: " << opened.error().description.toStdString();
}

// The body runs before the members are destroyed, so the connection is closed by the time the
// temporary folder deletes the file.
TestDatabase::~TestDatabase() { db::Connection::close(); }

void TestDatabase::writeSettings(const QMap<QString, QString>& extra) const {
    QMap<QString, QString> values{{"DBConfig/Driver", "SQLite"},
                                  {"DBConfig/DBname", path_},
                                  {"CompanyName/Name", "测试物业管理有限公司"},
                                  {"CompanyName/Name_ENG", "Test Property Management Co., Ltd."}};
    // Merged last, so an extra "DBConfig/DBname" replaces the path of this database, while a new
    // key is simply added.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        values[it.key()] = it.value();
    writeIni(values);
}

void TestDatabase::run(const QString& sql) const {
    const db::Status status = db::runSqliteScriptTexts(path_, {sql});
    if (!status)
        ADD_FAILURE() << "fixture SQL: " << status.error().description.toStdString();
}

}  // namespace testsupport
