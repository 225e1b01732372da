#pragma once
// New codes claimed by the insert itself. The check that a code is free is
// part of the INSERT (INSERT ... SELECT ... WHERE NOT EXISTS), so two users
// saving at once cannot both get it, even where the shared database has no
// unique index on the code.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

#include "db/dialect.h"
#include "db/result.h"

namespace db {

// A row to insert into `table` (which has an identity column) under the code
// `code` of `codeColumn`.
struct CodeRow {
    QString table;
    QString codeColumn;
    QVariant code;
    QStringList columns;  // the other columns
    QVariantList values;  // their values
    // A second column that must not hold `freeValue` yet either (a project
    // that may have one sheet); empty: none.
    QString freeColumn = {};
    QVariant freeValue = {};
    // A code counts as taken only among rows whose `scopeColumn` holds
    // `scopeValue` (a serial per heading); empty: among all rows.
    QString scopeColumn = {};
    QVariant scopeValue = {};
};

// The insert of `row` unless its code is taken, as `dialect` runs it; the
// values are those of the row followed by the code.
QString ClaimInsertSql(const CodeRow& row, const Dialect& dialect);

// Whether a unique index refused an insert: another user's insert got there
// between the test and the insert (SQLite extended and primary codes, SQL Server).
bool IsDuplicateKey(const DbError& e);

// Inserts the row unless a row of its table has its code (or its free value); the identity
// its insert gave, or nothing when the code is taken (also when a unique index refuses it).
// Joins the caller's transaction, which stays usable after a refusal.
Result<std::optional<qint64>> InsertNew(const CodeRow& row);

struct Claimed {
    qint64 id = 0;
    CodeRow row;
};

// Claims a generated code: next(refused) gives the row to try, refused being
// the code found taken by the last attempt (invalid at first); when an insert
// finds its code taken, the next one is tried, up to `attempts` times; an
// error when every attempt lost. Each attempt's next() and insert run in one
// transaction.
Result<Claimed> ClaimCode(const std::function<Result<CodeRow>(const QVariant& refused)>& next, int attempts = 20);

// Tests run `hook` after a code is chosen and before its insert, as a second
// user saving at that moment would; for the life of the guard.
class ClaimHook {
public:
    explicit ClaimHook(std::function<void(const CodeRow&)> hook);
    ~ClaimHook();
    ClaimHook(const ClaimHook&) = delete;
    ClaimHook& operator=(const ClaimHook&) = delete;
};

}  // namespace db
