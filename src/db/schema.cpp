/*
 * Builds a SQLite database file from SQL scripts through the SQLite C library, on a handle of its
 * own. runSqliteScripts() reads the files and passes their texts to runSqliteScriptTexts(), which
 * runs them in list order between one BEGIN and one COMMIT. The first error stops the run and is
 * what the caller gets.
 */
#include "db/schema.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "db/dialect.h"

namespace db {

QStringList sqlFilesIn(const QString& folder) {
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

Status runSqliteScriptTexts(const QString& databaseFile, const QStringList& scripts) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(databaseFile.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString text = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
        // SQLite can hand out a handle even when opening fails, so it is closed here too; closing
        // a null one does nothing.
        sqlite3_close(handle);
        return DbError{QStringLiteral("-1"), text};
    }
    auto exec = [handle](const QByteArray& sql) -> Status {
        char* message = nullptr;
        if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return {};
        const DbError e{QString::number(sqlite3_extended_errcode(handle)), QString::fromUtf8(message ? message : "")};
        sqlite3_free(message);
        return e;
    };
    // SQLite does not nest transactions, so a script must not contain a BEGIN of its own.
    Status status = exec("BEGIN");
    // Scripts are written in the one SQL text of both engines: N'…' constants too.
    const Dialect sqlite(Engine::SQLite);
    for (int i = 0; status && i < scripts.size(); ++i)
        status = exec(sqlite.unicodeConstants(scripts[i]).toUtf8());
    if (status)
        status = exec("COMMIT");
    else
        (void)exec("ROLLBACK");
    sqlite3_close(handle);
    return status;
}

Status runSqliteScripts(const QString& databaseFile, const QStringList& scriptFiles) {
    QStringList texts;
    // Every file is read before the database is opened, so an unreadable one leaves no half-made
    // database behind.
    for (const QString& path : scriptFiles) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return DbError{QStringLiteral("-1"), QStringLiteral("无法读取 ") + path};
        texts << QString::fromUtf8(f.readAll());
    }
    return runSqliteScriptTexts(databaseFile, texts);
}

}  // namespace db
