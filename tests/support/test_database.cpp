#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QFile>

#include "db/connection.h"
#include "db/schema.h"
#include "platform/settings.h"

namespace testsupport {

QString sourceDir() { return QStringLiteral(ESTATE_SOURCE_DIR); }

TestDatabase::TestDatabase(const QString& fixture, bool withDemo) {
    path_ = dir_.filePath(QStringLiteral("test.db"));
    QStringList files = db::sqlFilesIn(sourceDir() + QStringLiteral("/data/schema"));
    if (withDemo)
        files += db::sqlFilesIn(sourceDir() + QStringLiteral("/data/demo"));
    db::Status status = db::runSqliteScripts(path_, files);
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

TestDatabase::~TestDatabase() { db::Connection::close(); }

void TestDatabase::writeSettings(const QMap<QString, QString>& extra) const {
    QMap<QString, QString> values{{"DBConfig/Driver", "SQLite"},
                                  {"DBConfig/DBname", path_},
                                  {"CompanyName/Name", "测试物业管理有限公司"},
                                  {"CompanyName/Name_ENG", "Test Property Management Co., Ltd."}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        values[it.key()] = it.value();
    writeIni(values);
}

void TestDatabase::run(const QString& sql) const {
    const db::Status status = db::runSqliteScriptTexts(path_, {sql});
    if (!status)
        ADD_FAILURE() << "fixture SQL: " << status.error().description.toStdString();
}

TestSettings::TestSettings(const QMap<QString, QString>& values) {
    platform::Settings::setFolderForTests(dir_.path());
    write(values);
}

TestSettings::~TestSettings() = default;

void TestSettings::write(const QMap<QString, QString>& values) const { writeIni(values); }

void writeIni(const QMap<QString, QString>& values) {
    // Grouped by section, values as written (as an installer would).
    QMap<QString, QStringList> sections;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int slash = it.key().indexOf('/');
        sections[it.key().left(slash)] << it.key().mid(slash + 1) + '=' + it.value();
    }
    QString text;
    for (auto it = sections.begin(); it != sections.end(); ++it)
        text += '[' + it.key() + "]\n" + it.value().join('\n') + "\n\n";
    QFile f(platform::Settings::filePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write " << f.fileName().toStdString();
    f.write(text.toUtf8());
}

}  // namespace testsupport
