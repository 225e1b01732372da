#pragma once
// The one database connection of the program: the embedded SQLite file, or the
// shared SQL Server database over ODBC (FreeTDS). Windows never touch it
// directly; they go through the query functions of db/query.h.
#include <QSqlDatabase>
#include <QString>

#include "db/result.h"

namespace db {

enum class Engine { SQLite, SQLServer };

struct ConnectionConfig {
    Engine engine = Engine::SQLServer;
    QString server;    // SQL Server: host, host\instance or host,port
    QString user;
    QString password;
    QString database;  // SQL Server: database name; SQLite: the database file
    QString odbcDriver = QStringLiteral("FreeTDS");
};

// A value for an ODBC connection string, braced so that ";", "}" or "'" in it
// cannot change the string.
QString odbcQuote(const QString& value);
// The DSN-less ODBC connection string. It carries the password: never show or log it.
QString odbcConnectionString(const ConnectionConfig& config);

class Connection {
public:
    // Replaces the connection by a new one and opens it. Timeout 30 s on SQL Server.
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
};

}  // namespace db
