/*
 * Gives each engine the SQL it needs where SQLite and SQL Server differ. The methods branch on
 * engine_ and mostly return changed text for the caller to run; only serverNow() runs a query
 * itself. SQL Server inserts carry a trailing SELECT for the new identity, while SQLite inserts
 * pass through unchanged.
 */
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
    // When the insert added nothing, the SELECT gives no row at all, which tells a refused insert
    // from a successful one.
    return insertReturningIdentity(insertSql) + QStringLiteral(" WHERE @@ROWCOUNT > 0");
}

QString Dialect::lockedForInsert(const QString& table) const {
    // SQLite writes one transaction at a time: the check and the insert cannot interleave.
    if (engine_ == Engine::SQLite)
        return table;
    // Keeps the checked range locked until the transaction ends, so a second user's check waits
    // instead of finding the same code free.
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

// Drops the N before N'...' constants for SQLite. Quoted text, bracketed names and comments are
// skipped whole, so an N' inside them stays.
QString Dialect::unicodeConstants(const QString& sql) const {
    if (engine_ != Engine::SQLite || !sql.contains(QLatin1String("N'"), Qt::CaseInsensitive))
        return sql;
    const auto nameCharacter = [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
    };
    // Skips from the opening character at `i` past its closing one.
    const auto pastQuoted = [&sql](qsizetype i, QChar close) {
        for (++i; i < sql.size(); ++i) {
            if (sql[i] != close)
                continue;
            if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close) {
                ++i;  // a doubled quote stands for itself
                continue;
            }
            return i + 1;
        }
        return sql.size();
    };
    QString out;
    out.reserve(sql.size());
    qsizetype copied = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        // An N that ends a longer name is no prefix, hence the look at the character before it.
        if ((c == u'N' || c == u'n') && i + 1 < sql.size() && sql[i + 1] == u'\'' &&
            (i == 0 || !nameCharacter(sql[i - 1]))) {
            // For x=N'a' this copies "x=", leaves out the N and sets `copied` to the quote; the
            // final append adds 'a', giving x='a'.
            out += QStringView(sql).mid(copied, i - copied);
            copied = i + 1;
            i = pastQuoted(i + 1, u'\'');
        } else if (c == u'\'' || c == u'"') {
            i = pastQuoted(i, c);
        } else if (c == u'[') {
            i = pastQuoted(i, u']');
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else {
            ++i;
        }
    }
    out += QStringView(sql).mid(copied);
    return out;
}

QString Dialect::page(const QString& selectSql, QVariantList& args, qint64 offset, qint64 count) const {
    if (engine_ == Engine::SQLite) {
        // The values must match the order of the placeholders: offset 40 and count 20 are added as
        // 20, 40 here and as 40, 20 for SQL Server. `args` must already hold the query's own
        // values.
        args << count << offset;
        return selectSql + QStringLiteral(" LIMIT ? OFFSET ?");
    }
    args << offset << count;
    // SQL Server accepts OFFSET only after an ORDER BY, so `selectSql` must end with one.
    return selectSql + QStringLiteral(" OFFSET ? ROWS FETCH NEXT ? ROWS ONLY");
}

}  // namespace db
