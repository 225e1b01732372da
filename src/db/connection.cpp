/*
 * Keeps the one named Qt connection and, beside it, the settings of the last attempt to open it.
 * open() stores the configuration and the engine's statement limiter before it connects, so
 * reopen() can repeat an attempt that failed. engine(), statementTimeout() and connectionString()
 * read that stored state and answer even while nothing is open. Qt errors become DbError values on
 * the way out.
 */
#include "db/connection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

namespace db {

namespace {
// The name under which Qt registers the connection. Using it everywhere leaves Qt's default
// connection untouched.
const QString kName = QStringLiteral("estate");

struct State {
    ConnectionConfig config;
    QString connectionString;
    // Set by the first open(), even a failed one; until then reopen() has nothing to repeat.
    bool configured = false;
    Connection::StatementLimiter limiter;  // empty: none (SQLite)
};
// A function-local static, built on first use, so it does not depend on the order in which other
// statics are initialised.
State& state() {
    static State s;
    return s;
}

DbError fromSql(const QSqlError& e) {
    QString text = e.driverText();
    // Joins both texts unless they are equal: "A" and "B" give "A B", while "A" and "A" give "A".
    if (!e.databaseText().isEmpty() && e.databaseText() != text)
        text = text.isEmpty() ? e.databaseText() : text + QLatin1Char(' ') + e.databaseText();
    return {e.nativeErrorCode().isEmpty() ? QStringLiteral("-1") : e.nativeErrorCode(), text};
}
// Qt's ODBC driver has no option for the statement time-out (its connect
// options set connection attributes only), so it goes on each statement
// handle between prepare and execute.
Status limitOdbcStatement(QSqlQuery& query, int seconds) {
    const DbError failed{QStringLiteral("-1"), QStringLiteral("无法设置语句超时")};
    const QSqlResult* result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (handle.typeId() != QMetaType::VoidStar)
        return failed;
    // The variant stores the handle, itself a pointer, so constData() gives the address of that
    // pointer; hence the cast to a pointer to SQLHSTMT.
    SQLHSTMT statement = *static_cast<SQLHSTMT const*>(handle.constData());
    if (!statement)
        return failed;
    // ODBC takes an integer attribute in the pointer argument itself, not through an address.
    // Negative seconds become 0, which means no limit.
    const SQLRETURN r = SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds > 0 ? seconds : 0)),
                                       SQL_IS_UINTEGER);
    if (!SQL_SUCCEEDED(r))
        return failed;
    return {};
}

Connection::StatementLimiter engineLimiter(Engine engine) {
    if (engine == Engine::SQLServer)
        return limitOdbcStatement;
    return nullptr;
}

}  // namespace

std::optional<Engine> engineNamed(const QString& driver) {
    const QString name = driver.trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("SQLServer"), Qt::CaseInsensitive) == 0)
        return Engine::SQLServer;
    if (name.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return Engine::SQLite;
    return std::nullopt;
}

QString odbcQuote(const QString& value) {
    QString v = value;
    // Inside braces a closing brace is escaped by doubling it: a}b becomes {a}}b}.
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString odbcConnectionString(const ConnectionConfig& c) {
    return QStringLiteral("DRIVER=") + odbcQuote(c.odbcDriver) + QStringLiteral(";SERVER=") + odbcQuote(c.server) +
           QStringLiteral(";DATABASE=") + odbcQuote(c.database) + QStringLiteral(";UID=") + odbcQuote(c.user) +
           QStringLiteral(";PWD=") + odbcQuote(c.password) + QStringLiteral(";ClientCharset=UTF-8;");
}

Status Connection::open(const ConnectionConfig& config) {
    State& s = state();
    // The old connection goes first, so a failure further down leaves none open rather than the
    // previous one.
    close();
    // Qt wants no copy of the connection in use when its name is removed; close() has already
    // released its own.
    if (QSqlDatabase::contains(kName))
        QSqlDatabase::removeDatabase(kName);
    s.config = config;
    s.configured = true;
    s.limiter = engineLimiter(config.engine);

    QSqlDatabase d;
    if (config.engine == Engine::SQLite) {
        // For SQLite the recorded string is just the file path, stored before the file is checked.
        s.connectionString = config.database;
        // Opening a missing file would silently create an empty database.
        if (config.database.isEmpty() || !QFileInfo(config.database).isFile())
            return DbError{QStringLiteral("-1"), QStringLiteral("数据库文件不存在: ") + config.database};
        d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        d.setDatabaseName(config.database);
        // In milliseconds: a statement waits up to 5 seconds for another connection's lock before
        // it fails as busy.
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
        // SQLite keeps this setting per connection, so it is given again at each open.
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // Counts and lists read large parts of the order table: a page cache
        // of 64 MB and the file mapped into memory spare them a read per page.
        pragma.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        // 1073741824 bytes is 1 GiB, an upper limit: the part of a larger file beyond it is read
        // the ordinary way.
        pragma.exec(QStringLiteral("PRAGMA mmap_size = 1073741824"));
    }
    return {};
}

Status Connection::reopen() {
    if (isOpen())
        return {};
    if (!state().configured)
        return DbError{QStringLiteral("-1"), QStringLiteral("数据库尚未连接")};
    // A copy, because open() assigns to the stored configuration while still reading its argument.
    const ConnectionConfig config = state().config;
    return open(config);
}

void Connection::close() {
    if (QSqlDatabase::contains(kName)) {
        // `false` stops Qt from opening the connection merely because it is looked up.
        QSqlDatabase d = QSqlDatabase::database(kName, false);
        if (d.isOpen())
            d.close();
    }
}

bool Connection::isOpen() { return QSqlDatabase::contains(kName) && QSqlDatabase::database(kName, false).isOpen(); }

Engine Connection::engine() { return state().config.engine; }

const QString& Connection::connectionString() { return state().connectionString; }

QSqlDatabase Connection::database() { return QSqlDatabase::database(kName, false); }

int Connection::statementTimeout() { return state().config.statementTimeout; }

Status Connection::limitStatement(QSqlQuery& query, int seconds) {
    const StatementLimiter& limiter = state().limiter;
    // An empty limiter counts as success, so callers need not ask which engine is in use.
    return limiter ? limiter(query, seconds) : Status();
}

void Connection::setStatementLimiterForTests(StatementLimiter limiter) {
    State& s = state();
    s.limiter = limiter ? std::move(limiter) : engineLimiter(s.config.engine);
}

}  // namespace db
