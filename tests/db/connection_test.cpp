/*
 * Checks how connections open, close and reopen, how settings become an ODBC connection string,
 * and how statements get their time-out. db::Connection is used through static calls, so the open
 * connection, its engine and an installed statement limiter are shared by the tests. TestDatabase
 * leaves an SQLite connection open, and a later open() replaces it. Opening also drops an
 * installed limiter, so a test that needs one installs it after opening.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "db/connection.h"
#include "db/query.h"
#include "support/test_database.h"

namespace {

// Splits an ODBC connection string the way a driver manager does: key=value
// pairs at ";", values in braces may hold ";" and "}}" stands for "}".
QMap<QString, QString> parseOdbc(const QString& s) {
    QMap<QString, QString> out;
    int i = 0;
    while (i < s.size()) {
        const int eq = s.indexOf('=', i);
        if (eq < 0)
            break;
        const QString key = s.mid(i, eq - i).trimmed().toUpper();
        QString value;
        int j = eq + 1;
        if (j < s.size() && s[j] == '{') {
            ++j;
            while (j < s.size()) {
                if (s[j] == '}') {
                    // A doubled brace is one character of the value and a single one ends it:
                    // {p}}w;DRIVER={Evil}}} reads back as p}w;DRIVER={Evil}, and the inner DRIVER
                    // never becomes a key.
                    if (j + 1 < s.size() && s[j + 1] == '}') {
                        value += '}';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += s[j++];
            }
        } else {
            while (j < s.size() && s[j] != ';')
                value += s[j++];
        }
        // A repeated key keeps its last value and does not raise the number of keys, so the test
        // has to compare values as well as the count.
        out[key] = value;
        while (j < s.size() && s[j] != ';')
            ++j;
        i = j + 1;
    }
    return out;
}

TEST(OdbcConnectionString, HostileValuesCannotAddOrChangeKeys) {
    struct Case {
        QString user, password, database, server;
    } cases[] = {
        {"sa", "pa;ss", "物业", "srv"},
        {"sa", "p}w;DRIVER={Evil}", "db", "srv,1433"},
        {"o'brien", "'; DROP TABLE x; --", "d'b", "host\\SQLEXPRESS"},
        {"", "}}", "{db}", ""},
    };
    for (const Case& c : cases) {
        db::ConnectionConfig config;
        config.user = c.user;
        config.password = c.password;
        config.database = c.database;
        config.server = c.server;
        const QMap<QString, QString> keys = parseOdbc(db::odbcConnectionString(config));
        EXPECT_EQ(keys.value("UID"), c.user);
        // If the brace in the second password were not doubled, the value would end at "p" and
        // DRIVER would be read as a key of its own.
        EXPECT_EQ(keys.value("PWD"), c.password);
        EXPECT_EQ(keys.value("DATABASE"), c.database);
        EXPECT_EQ(keys.value("SERVER"), c.server);
        EXPECT_EQ(keys.value("DRIVER"), "FreeTDS");
        // UID, PWD, DATABASE, SERVER and DRIVER make five, and the normal string has one more; a
        // seventh key would have come out of a value.
        EXPECT_EQ(keys.size(), 6) << keys.keys().join(",").toStdString();
    }
}

TEST(Connection, MissingSqliteFileIsAnErrorNotANewDatabase) {
    QTemporaryDir dir;
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = dir.filePath("none.db");
    const db::Status status = db::Connection::open(config);
    ASSERT_FALSE(status.ok());
    // SQLite by default creates a missing file when it opens it, so the failed status alone would
    // not show that nothing was left on disk.
    EXPECT_FALSE(QFile::exists(config.database));
    EXPECT_FALSE(db::Connection::isOpen());
}

TEST(Connection, ReopenIsCheapWhenOpenAndRestoresAClosedConnection) {
    testsupport::TestDatabase database("INSERT INTO 职能部门类别 VALUES ('01', '职能部门');");
    ASSERT_TRUE(db::Connection::isOpen());
    ASSERT_TRUE(db::Connection::reopen().ok());
    db::Connection::close();
    EXPECT_FALSE(db::Connection::isOpen());
    // A query after a window closed the connection opens it again.
    const auto name = db::scalar("SELECT 部门类别名称 FROM 职能部门类别 WHERE 部门类别代号 = ?", {"01"});
    ASSERT_TRUE(name.ok()) << name.error().description.toStdString();
    EXPECT_EQ(name->toString(), "职能部门");
}

TEST(Connection, FailedOdbcOpenDoesNotRevealThePassword) {
    db::ConnectionConfig config;
    config.server = "127.0.0.1,1";  // nothing listens there
    config.user = "sa";
    config.password = "S3cret-Pa55";
    config.database = "estate";
    const db::Status status = db::Connection::open(config);
    ASSERT_FALSE(status.ok());
    EXPECT_FALSE(status.error().description.contains("S3cret-Pa55"));
    EXPECT_FALSE(status.error().message().contains("S3cret-Pa55"));
}

TEST(Connection, DriverNamesTheEngineAndAnythingElseIsRefused) {
    // Letter case and a blank at the end do not matter, and an empty name means SQL Server. A near
    // miss such as "SQLite3" gives nullopt instead of the closest engine.
    const struct {
        QString driver;
        std::optional<db::Engine> engine;
    } cases[] = {
        {"", db::Engine::SQLServer},
        {"SQLServer", db::Engine::SQLServer},
        {"sqlserver ", db::Engine::SQLServer},
        {"SQLite", db::Engine::SQLite},
        {"SQLITE", db::Engine::SQLite},
        {"SQL Server", std::nullopt},
        {"MySQL", std::nullopt},
        {"SQLite3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::engineNamed(c.driver), c.engine) << c.driver.toStdString();
}

TEST(StatementTimeout, OnlySqlServerStatementsAreLimited) {
    db::ConnectionConfig odbc;
    odbc.server = "127.0.0.1,1";  // nothing listens there
    // The open fails but still leaves SQL Server as the engine in force, which the refusal below
    // depends on.
    ASSERT_FALSE(db::Connection::open(odbc).ok());
    QSqlQuery notOdbc;
    // The SQL Server connection limits each statement on its ODBC handle; a
    // statement without one is refused rather than run without a limit.
    EXPECT_FALSE(db::Connection::limitStatement(notOdbc, 30).ok());
    testsupport::TestDatabase database;
    EXPECT_TRUE(db::Connection::limitStatement(notOdbc, 30).ok());
}

// Every statement is given the connection's time-out, or none inside a
// NoTimeout scope; a statement that cannot be limited does not run.
TEST(StatementTimeout, EachStatementGetsTheTimeoutUnlessAQueryAsksForNone) {
    testsupport::TestDatabase database("INSERT INTO 职能部门类别 VALUES ('01', '职能部门');");
    EXPECT_EQ(db::Connection::statementTimeout(), 30);
    QList<int> given;
    db::Connection::setStatementLimiterForTests([&given](QSqlQuery&, int seconds) {
        given << seconds;
        return db::Status();
    });
    const QString sql = "SELECT 部门类别名称 FROM 职能部门类别 WHERE 部门类别代号 = ?";
    ASSERT_TRUE(db::scalar(sql, {"01"}).ok());
    {
        db::NoTimeout unlimited;
        ASSERT_TRUE(db::select(sql, {"01"}).ok());
        {
            db::NoTimeout nested;
            ASSERT_TRUE(db::exists(sql, {"01"}).ok());
        }
        ASSERT_TRUE(db::execute("UPDATE 职能部门类别 SET 部门类别名称 = ? WHERE 部门类别代号 = ?", {"x", "01"}).ok());
    }
    ASSERT_TRUE(db::selectPage(sql + " ORDER BY 部门类别代号", {"01"}, 0, 1).ok());
    // In order: scalar gets 30, select 0 in the outer scope, exists 0 in the nested one, execute 0
    // because leaving the nested scope does not end the outer one, and selectPage 30 again once
    // both are gone.
    EXPECT_EQ(given, (QList<int>{30, 0, 0, 0, 30}));

    db::Connection::setStatementLimiterForTests([](QSqlQuery&, int) {
        return db::Status(db::DbError{"-1", "无法设置语句超时"});
    });
    const auto refused = db::execute("DELETE FROM 职能部门类别");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().description, "无法设置语句超时");
    // Removed before the count, which would otherwise be refused as well. The one row still there
    // shows that the DELETE did not run.
    db::Connection::setStatementLimiterForTests(nullptr);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 职能部门类别")->toInt(), 1);
}

TEST(StatementTimeout, TheConfiguredTimeoutReachesTheStatements) {
    testsupport::TestDatabase database;
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = database.path();
    config.statementTimeout = 5;
    ASSERT_TRUE(db::Connection::open(config).ok());
    QList<int> given;
    db::Connection::setStatementLimiterForTests([&given](QSqlQuery&, int seconds) {
        given << seconds;
        return db::Status();
    });
    ASSERT_TRUE(db::scalar("SELECT 1").ok());
    EXPECT_EQ(given, QList<int>{5});
    // A new connection drops the stand-in: SQLite statements are not limited.
    ASSERT_TRUE(db::Connection::open(config).ok());
    ASSERT_TRUE(db::scalar("SELECT 1").ok());
    EXPECT_EQ(given, QList<int>{5});
}

}  // namespace
