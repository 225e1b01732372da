#pragma once
// Creating the embedded database from the SQL files of data/schema (and, for
// the demo company, data/demo).
#include <QString>
#include <QStringList>

#include "db/result.h"

namespace db {

// The *.sql files of a folder in name order.
QStringList sqlFilesIn(const QString& folder);

// Runs SQL scripts (several statements each) on a SQLite file, creating it when
// absent, all in one transaction. Does not touch the program's connection.
Status runSqliteScripts(const QString& databaseFile, const QStringList& scriptFiles);
// The same with script texts instead of files (test fixtures).
Status runSqliteScriptTexts(const QString& databaseFile, const QStringList& scripts);

}  // namespace db
