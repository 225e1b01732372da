#include "db/dialect.h"

#include "db/query.h"
#include "platform/clock.h"

namespace db {

QString Dialect::insertReturningIdentity(const QString& insertSql) const {
    if (engine_ == Engine::SQLite)
        return insertSql;
    // SCOPE_IDENTITY, unlike @@IDENTITY, is not disturbed by triggers that insert elsewhere.
    return QStringLiteral("SET NOCOUNT ON; ") + insertSql + QStringLiteral("; SELECT CAST(SCOPE_IDENTITY() AS BIGINT)");
}

QString Dialect::insertReturningIdentityIfAdded(const QString& insertSql) const {
    if (engine_ == Engine::SQLite)
        return insertSql;
    return insertReturningIdentity(insertSql) + QStringLiteral(" WHERE @@ROWCOUNT > 0");
}

QString Dialect::lockedForInsert(const QString& table) const {
    // SQLite writes one transaction at a time: the check and the insert cannot interleave.
    if (engine_ == Engine::SQLite)
        return table;
    return table + QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)");
}

Result<QDateTime> Dialect::serverNow() const {
    if (engine_ == Engine::SQLite)
        return platform::Clock::now();
    Result<QVariant> now = scalar(QStringLiteral("SELECT GETDATE() AS 系统时间"));
    if (!now)
        return now.error();
    return parseDateTime(*now);
}

QString Dialect::page(const QString& selectSql, QVariantList& args, qint64 offset, qint64 count) const {
    if (engine_ == Engine::SQLite) {
        args << count << offset;
        return selectSql + QStringLiteral(" LIMIT ? OFFSET ?");
    }
    args << offset << count;
    return selectSql + QStringLiteral(" OFFSET ? ROWS FETCH NEXT ? ROWS ONLY");
}

}  // namespace db
