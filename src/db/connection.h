#pragma once
// The one database connection of the program: the embedded SQLite file, or the
// shared SQL Server database over ODBC (FreeTDS). Windows never touch it
// directly; they go through the query functions of db/query.h.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "db/result.h"

class QSqlQuery;

namespace db {

enum class Engine { SQLite, SQLServer };

struct ConnectionConfig {
    Engine engine = Engine::SQLServer;
    QString server;  // SQL Server: host, host\instance or host,port
    QString user;
    QString password;
    QString database;  // SQL Server: database name; SQLite: the database file
    QString odbcDriver = QStringLiteral("FreeTDS");
    // Seconds a statement may run on SQL Server before it gives up with an
    // error (the data-access default); 0 for no limit. SQLite waits for locks
    // by its busy time-out instead.
    int statementTimeout = 30;
};

// The engine that a DBConfig/Driver value names: "SQLServer" or "SQLite" in
// any case, and SQL Server when the value is empty; nothing for other values.
std::optional<Engine> engineNamed(const QString& driver);

// A value for an ODBC connection string, braced so that ";", "}" or "'" in it
// cannot change the string.
QString odbcQuote(const QString& value);
// The DSN-less ODBC connection string. It carries the password: never show or log it.
QString odbcConnectionString(const ConnectionConfig& config);

class Connection {
public:
    // Replaces the connection by a new one and opens it. Login time-out 30 s on SQL Server.
    static Status open(const ConnectionConfig& config);
    // Opens the connection again with the last configuration; cheap when it is open.
    static Status reopen();
    static void close();
    static bool isOpen();
    static Engine engine();
    // The connection string of the last attempt (the password is in it).
    static const QString& connectionString();

    // For db/ itself.
    static QSqlDatabase database();

    // The statement time-out of the open connection, in seconds.
    static int statementTimeout();
    // Gives a prepared statement `seconds` to run (0: no limit) on SQL Server;
    // does nothing on SQLite.
    static Status limitStatement(QSqlQuery& query, int seconds);
    // Tests stand in for what limitStatement does to the statement, until the
    // next open; an empty function restores the engine's own.
    using StatementLimiter = std::function<Status(QSqlQuery& query, int seconds)>;
    static void setStatementLimiterForTests(StatementLimiter limiter);
};

}  // namespace db
