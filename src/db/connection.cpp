#include "db/connection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
const QString kName = QStringLiteral("estate");

struct State {
    ConnectionConfig config;
    QString connectionString;
    bool configured = false;
};
State& state() {
    static State s;
    return s;
}

DbError fromSql(const QSqlError& e) {
    QString text = e.driverText();
    if (!e.databaseText().isEmpty() && e.databaseText() != text)
        text = text.isEmpty() ? e.databaseText() : text + QLatin1Char(' ') + e.databaseText();
    return {e.nativeErrorCode().isEmpty() ? QStringLiteral("-1") : e.nativeErrorCode(), text};
}
}  // namespace

QString odbcQuote(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString odbcConnectionString(const ConnectionConfig& c) {
    return QStringLiteral("DRIVER=") + odbcQuote(c.odbcDriver) +
           QStringLiteral(";SERVER=") + odbcQuote(c.server) +
           QStringLiteral(";DATABASE=") + odbcQuote(c.database) +
           QStringLiteral(";UID=") + odbcQuote(c.user) +
           QStringLiteral(";PWD=") + odbcQuote(c.password) +
           QStringLiteral(";ClientCharset=UTF-8;");
}

Status Connection::open(const ConnectionConfig& config) {
    State& s = state();
    close();
    if (QSqlDatabase::contains(kName))
        QSqlDatabase::removeDatabase(kName);
    s.config = config;
    s.configured = true;

    QSqlDatabase d;
    if (config.engine == Engine::SQLite) {
        s.connectionString = config.database;
        // Opening a missing file would silently create an empty database.
        if (config.database.isEmpty() || !QFileInfo(config.database).isFile())
            return DbError{QStringLiteral("-1"), QStringLiteral("数据库文件不存在: ") + config.database};
        d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        d.setDatabaseName(config.database);
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
        s.connectionString = odbcConnectionString(config);
        d = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kName);
        d.setDatabaseName(s.connectionString);
        d.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=30;SQL_ATTR_CONNECTION_TIMEOUT=30"));
    }
    if (!d.isValid())
        return DbError{QStringLiteral("-1"), QStringLiteral("数据库驱动不可用")};
    if (!d.open())
        return fromSql(d.lastError());
    if (config.engine == Engine::SQLite) {
        QSqlQuery pragma(d);
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    return {};
}

Status Connection::reopen() {
    if (isOpen())
        return {};
    if (!state().configured)
        return DbError{QStringLiteral("-1"), QStringLiteral("数据库尚未连接")};
    const ConnectionConfig config = state().config;
    return open(config);
}

void Connection::close() {
    if (QSqlDatabase::contains(kName)) {
        QSqlDatabase d = QSqlDatabase::database(kName, false);
        if (d.isOpen())
            d.close();
    }
}

bool Connection::isOpen() {
    return QSqlDatabase::contains(kName) && QSqlDatabase::database(kName, false).isOpen();
}

Engine Connection::engine() { return state().config.engine; }

const QString& Connection::connectionString() { return state().connectionString; }

QSqlDatabase Connection::database() { return QSqlDatabase::database(kName, false); }

}  // namespace db
