#pragma once
// The few places where SQLite and SQL Server need different SQL text.
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include "db/connection.h"
#include "db/result.h"

namespace db {

class Dialect {
public:
    explicit Dialect(Engine engine) : engine_(engine) {}
    static Dialect current() { return Dialect(Connection::engine()); }

    Engine engine() const { return engine_; }

    // An INSERT followed by what returns the new row's identity as the only
    // value of the only row. On SQLite the driver's last insert id serves.
    QString insertReturningIdentity(const QString& insertSql) const;
    // The same for an INSERT that may add no row: then no row comes back.
    QString insertReturningIdentityIfAdded(const QString& insertSql) const;
    bool identityFromDriver() const { return engine_ == Engine::SQLite; }

    // `selectSql` (which must end in ORDER BY) limited to `count` rows from
    // `offset`; the two values are appended to `args` in the order the text needs.
    QString page(const QString& selectSql, QVariantList& args, qint64 offset, qint64 count) const;

    // `table` as read by a check that a row is absent, ahead of an insert that
    // counts on it: SQL Server keeps the range read locked to the end of the
    // transaction, so a second session's check waits instead of passing too.
    QString lockedForInsert(const QString& table) const;

    // The database server's clock: SQL Server's GETDATE(); on SQLite, which
    // has no server, the platform clock (which tests fix).
    Result<QDateTime> serverNow() const;

    // `sql` as this engine reads it: a text constant with a non-ASCII
    // character is written N'…' so that SQL Server keeps it Unicode whatever
    // the database's collation; SQLite has no such prefix (its texts are all
    // Unicode), so there the N goes. Names, quoted names and comments stay.
    QString unicodeConstants(const QString& sql) const;

    // How a date-time value is bound and compared.
    bool datesAsText() const { return engine_ == Engine::SQLite; }

private:
    Engine engine_;
};

}  // namespace db
