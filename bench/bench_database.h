#pragma once
// The embedded database a benchmark fills: the schema of data/schema in a
// temporary folder, filled through its own connection, then opened as the
// program's connection.
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include "db/connection.h"
#include "db/schema.h"

// `fill` writes the rows through the connection it is given (its own, closed
// afterwards); false when anything failed, after saying what.
inline bool OpenBenchDatabase(const QTemporaryDir& dir, const std::function<bool(QSqlDatabase&)>& fill) {
    const QString path = dir.filePath(QStringLiteral("orders.db"));
    const QString own = QStringLiteral("bench_fill");
    bool filled = dir.isValid() &&
                  db::runSqliteScripts(path, db::sqlFilesIn(QStringLiteral(ESTATE_SOURCE_DIR "/data/schema")));
    if (filled) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), own);
        database.setDatabaseName(path);
        filled = database.open() && fill(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(own);
    if (!filled) {
        std::fprintf(stderr, "cannot create the test database\n");
        return false;
    }
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = path;
    if (!db::Connection::open(config)) {
        std::fprintf(stderr, "cannot open the test database\n");
        return false;
    }
    return true;
}
