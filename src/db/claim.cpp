#include "db/claim.h"

#include "db/query.h"
#include "db/transaction.h"

namespace db {

namespace {
std::function<void(const CodeRow&)>& claimHook() {
    static std::function<void(const CodeRow&)> hook;
    return hook;
}
}  // namespace

bool IsDuplicateKey(const DbError& e) {
    static const QStringList codes{QStringLiteral("2067"), QStringLiteral("1555"), QStringLiteral("2627"),
                                   QStringLiteral("2601")};
    return codes.contains(e.number) ||
           (e.number == QStringLiteral("19") && e.description.contains(QStringLiteral("UNIQUE")));
}

ClaimHook::ClaimHook(std::function<void(const CodeRow&)> hook) { claimHook() = std::move(hook); }
ClaimHook::~ClaimHook() { claimHook() = {}; }

QString ClaimInsertSql(const CodeRow& row, const Dialect& dialect) {
    const QStringList columns = QStringList{row.codeColumn} + row.columns;
    // Valid on both engines: a SELECT without FROM may carry a WHERE.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %4 WHERE %5 = ?%6)")
                      .arg(row.table, columns.join(QStringLiteral(", ")), Placeholders(columns.size()),
                           dialect.lockedForInsert(row.table), row.codeColumn,
                           row.scopeColumn.isEmpty() ? QString() : QStringLiteral(" AND %1 = ?").arg(row.scopeColumn));
    if (!row.freeColumn.isEmpty())
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)")
                   .arg(dialect.lockedForInsert(row.table), row.freeColumn);
    return sql;
}

Result<std::optional<qint64>> InsertNew(const CodeRow& row) {
    if (claimHook())
        claimHook()(row);
    QVariantList values = QVariantList{row.code} + row.values + QVariantList{row.code};
    if (!row.scopeColumn.isEmpty())
        values << row.scopeValue;
    if (!row.freeColumn.isEmpty())
        values << row.freeValue;
    Transaction tx;
    if (!tx.begun())
        return tx.error();
    // The new row is known by the identity its insert gave: a search by the
    // code would miss a row whose code or scope is Null.
    Result<std::optional<qint64>> inserted = insertIfAdded(ClaimInsertSql(row, Dialect::current()),
                                                           ClaimInsertSql(row, Dialect(Engine::SQLServer)), values);
    if (!inserted && !IsDuplicateKey(inserted.error()))
        return inserted.error();
    // A refused code wrote nothing: ending the guard cleanly keeps a caller's
    // transaction alive for the next attempt.
    if (Status s = tx.commit(); !s)
        return s.error();
    return inserted ? *inserted : std::optional<qint64>();
}

Result<Claimed> ClaimCode(const std::function<Result<CodeRow>(const QVariant& refused)>& next, int attempts) {
    QVariant refused;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The choice of the code and its insert share one transaction.
        Transaction tx;
        if (!tx.begun())
            return tx.error();
        Result<CodeRow> row = next(refused);
        if (!row)
            return row.error();
        Result<std::optional<qint64>> id = InsertNew(*row);
        if (!id)
            return id.error();
        if (Status s = tx.commit(); !s)
            return s.error();
        if (*id)
            return Claimed{**id, std::move(*row)};
        refused = row->code;
    }
    return DbError{QStringLiteral("-1"), QStringLiteral("编号已被占用")};
}

}  // namespace db
