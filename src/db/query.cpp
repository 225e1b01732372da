/*
 * Runs SQL with bound values on the program's connection and hands each outcome back as a Result
 * or Status. One-shot calls go through run(), which has prepare() reopen the connection, log the
 * text, adapt its constants, set the time limit and bind the values, and then executes.
 * executeEach() and Prepared call prepare() without values and bind by position before each run.
 * Functions that write several rows or statements as one hold a Transaction, which rolls back if
 * destroyed uncommitted.
 */
#include "db/query.h"

#include <QSqlError>
#include <QSqlRecord>

#include "db/connection.h"
#include "db/dialect.h"
#include "db/statement_log.h"
#include "db/transaction.h"
#include "platform/text_codec.h"

namespace db {

namespace {

// The database's own text is preferred and the driver's serves when it is empty; a missing native
// code becomes "-1", so the number is not left blank.
DbError fromSql(const QSqlError& e) {
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.driverText();
    return {e.nativeErrorCode().isEmpty() ? QStringLiteral("-1") : e.nativeErrorCode(), text};
}

DbError noIdentity() { return {QStringLiteral("-1"), QStringLiteral("新记录没有标识值")}; }

DbError notOpen() { return {QStringLiteral("-1"), QStringLiteral("数据库连接已关闭")}; }

// Gives a value the form this engine compares. On SQLite the date 2024-03-05 becomes the text
// "2024-03-05 00:00:00", the same shape as a date-time bound there, so the two compare correctly
// as text.
QVariant bindable(const QVariant& v, const Dialect& dialect) {
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::QDateTime: return dialect.datesAsText() ? QVariant(dateTimeText(v.toDateTime())) : v;
    case QMetaType::QDate:
        return dialect.datesAsText() ? QVariant(dateTimeText(v.toDate().startOfDay()))
                                     : QVariant(v.toDate().startOfDay());
    case QMetaType::Bool: return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QString: return platform::WithLoneSurrogatesReplaced(v.toString());
    default: return v;
    }
}

// Prepares `sql` (logging `logged`, the text SQL Server would get) and binds `args`.
Result<QSqlQuery> prepare(const QString& sql, const QVariantList& args, const QString& logged) {
    if (!Connection::reopen())
        return notOpen();
    StatementLog::record(logged);
    QSqlQuery q(Connection::database());
    // Qt needs this set before the query is prepared; rows can then be read only once, from first
    // to last.
    q.setForwardOnly(true);
    const Dialect dialect = Dialect::current();
    if (!q.prepare(dialect.unicodeConstants(sql)))
        return fromSql(q.lastError());
    // The limit is settled at preparation, so a Prepared keeps the one chosen at its first run
    // even if a NoTimeout starts or ends later.
    if (const Status limited = Connection::limitStatement(q, NoTimeout::active() ? 0 : Connection::statementTimeout());
        !limited)
        return limited.error();
    // An empty list binds nothing here: executeEach() and Prepared::run() pass one and set the
    // values by position afterwards.
    for (const QVariant& a : args)
        q.addBindValue(bindable(a, dialect));
    return q;
}

Result<QSqlQuery> run(const QString& sql, const QVariantList& args, const QString& logged) {
    Result<QSqlQuery> q = prepare(sql, args, logged);
    if (!q)
        return q;
    if (!q->exec())
        return fromSql(q->lastError());
    return q;
}

}  // namespace

Rows::Rows(QSqlQuery query) : q_(std::move(query)) {}

// The query's next() is false both at the end and on a failed fetch. Only lastError() tells them
// apart, so callers must look at error() after their loop.
bool Rows::next() {
    if (q_.next())
        return true;
    if (q_.lastError().isValid())
        error_ = fromSql(q_.lastError());
    return false;
}

int Rows::columnCount() const { return q_.record().count(); }
QString Rows::columnName(int i) const { return q_.record().fieldName(i); }
// An unknown name gives -1. The record is fetched again on each call, so a loop over many rows
// does better to look an index up once.
int Rows::indexOf(const QString& column) const { return q_.record().indexOf(column); }
QVariant Rows::value(int i) const { return q_.value(i); }
bool Rows::isNull(int i) const { return q_.isNull(i); }

namespace detail {

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Text is true only as "1" or as "true" in upper or lower case; "0", "2" and "" are false. Other
// types are true when they convert to a whole number other than 0, so Null reads as false.
bool boolOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("1") ||
               v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return v.toLongLong() != 0;
}

}  // namespace detail

Result<Rows> select(const QString& sql, const QVariantList& args) {
    Result<QSqlQuery> q = run(sql, args, sql);
    if (!q)
        return q.error();
    return Rows(std::move(q).value());
}

Result<Rows> selectPage(const QString& sql, const QVariantList& args, qint64 offset, qint64 count) {
    // page() appends to the list it is given, so each engine's text gets its own copy; only
    // pagedArgs is bound.
    QVariantList pagedArgs = args, loggedArgs = args;
    const QString paged = Dialect::current().page(sql, pagedArgs, offset, count);
    const QString logged = Dialect(Engine::SQLServer).page(sql, loggedArgs, offset, count);
    Result<QSqlQuery> q = run(paged, pagedArgs, logged);
    if (!q)
        return q.error();
    return Rows(std::move(q).value());
}

Result<QVariant> scalar(const QString& sql, const QVariantList& args) {
    Result<QSqlQuery> q = run(sql, args, sql);
    if (!q)
        return q.error();
    if (q->next())
        return q->value(0);
    if (q->lastError().isValid())
        return fromSql(q->lastError());
    return QVariant();
}

Result<bool> exists(const QString& sql, const QVariantList& args) {
    Result<QSqlQuery> q = run(sql, args, sql);
    if (!q)
        return q.error();
    if (q->next())
        return true;
    // Without this check a read that broke off would pass for "no such row".
    if (q->lastError().isValid())
        return fromSql(q->lastError());
    return false;
}

Result<Record> firstRow(const QString& sql, const QVariantList& args) {
    Result<QSqlQuery> q = run(sql, args, sql);
    if (!q)
        return q.error();
    if (q->next())
        return Record(q->record());
    if (q->lastError().isValid())
        return fromSql(q->lastError());
    return Record();
}

Result<int> execute(const QString& sql, const QVariantList& args) { return execute(sql, sql, args); }

Result<int> execute(const QString& sql, const QString& sqlServerSql, const QVariantList& args) {
    Result<QSqlQuery> q = run(sql, args, sqlServerSql);
    if (!q)
        return q.error();
    return q->numRowsAffected();
}

Result<qint64> insert(const QString& sql, const QVariantList& args) {
    const Dialect dialect = Dialect::current();
    const QString text = dialect.insertReturningIdentity(sql);
    Result<QSqlQuery> q = run(text, args, Dialect(Engine::SQLServer).insertReturningIdentity(sql));
    if (!q)
        return q.error();
    if (dialect.identityFromDriver()) {
        const QVariant id = q->lastInsertId();
        if (!id.isValid())
            return noIdentity();
        return id.toLongLong();
    }
    // The identity comes in the last result set of the batch.
    do {
        // Results that carry no rows, such as the INSERT's own count, are passed over until a set
        // yields one.
        if (q->isSelect() && q->next())
            return q->value(0).toLongLong();
    } while (q->nextResult());
    return noIdentity();
}

Result<std::optional<qint64>> insertIfAdded(const QString& sql, const QString& sqlServerSql, const QVariantList& args) {
    const Dialect dialect = Dialect::current();
    Result<QSqlQuery> q = run(dialect.insertReturningIdentityIfAdded(sql), args,
                              Dialect(Engine::SQLServer).insertReturningIdentityIfAdded(sqlServerSql));
    if (!q)
        return q.error();
    if (dialect.identityFromDriver()) {
        // SQLite's last insert id keeps its earlier value when this statement adds nothing, so the
        // count is checked first; otherwise an older row's identity would be returned.
        if (q->numRowsAffected() <= 0)
            return std::optional<qint64>();
        const QVariant id = q->lastInsertId();
        if (!id.isValid())
            return noIdentity();
        return std::optional<qint64>(id.toLongLong());
    }
    // A row comes back only when the insert added one.
    do {
        if (q->isSelect() && q->next()) {
            // toLongLong() would turn a Null identity into 0, which looks like a real one.
            if (q->isNull(0))
                return noIdentity();
            return std::optional<qint64>(q->value(0).toLongLong());
        }
    } while (q->nextResult());
    return std::optional<qint64>();
}

// Inside a caller's transaction this one only nests: commit() here leaves the real commit to the
// outermost guard, and a failure marks the whole as failed, so the outer commit() undoes
// everything and returns an error.
Status executeAll(const QList<Statement>& statements) {
    Transaction tx;
    if (!tx.begun())
        return tx.error();
    for (const Statement& s : statements) {
        Result<int> r = execute(s.sql, s.args);
        if (!r)
            return r.error();  // the transaction rolls back on the way out
    }
    return tx.commit();
}

Status executeAllChanging(const QList<RowWrite>& writes) {
    Transaction tx;
    if (!tx.begun())
        return tx.error();
    for (const RowWrite& w : writes) {
        Result<int> r = execute(w.sql, w.args);
        if (!r)
            return r.error();
        // Of three writes whose second matches no row, the first is undone, the third is never
        // run, and the caller gets the second's text.
        if (*r == 0)
            return DbError{QStringLiteral("-1"), w.gone};  // rolls back on the way out
    }
    return tx.commit();
}

Result<int> executeEach(const QString& sql, const QList<QVariantList>& argsPerRun) {
    if (argsPerRun.isEmpty())
        return 0;
    Transaction tx;
    if (!tx.begun())
        return tx.error();
    // Declared after tx, so on an early return the query is destroyed before the transaction rolls
    // back.
    Result<QSqlQuery> q = prepare(sql, {}, sql);
    if (!q)
        return q.error();
    const Dialect dialect = Dialect::current();
    int changed = 0;
    for (const QVariantList& args : argsPerRun) {
        for (int i = 0; i < args.size(); ++i)
            q->bindValue(i, bindable(args[i], dialect));
        if (!q->exec())
            return fromSql(q->lastError());
        // Runs that change 1, 0 and 2 rows add up to 3; a run that changes none is no error here.
        changed += q->numRowsAffected();
    }
    if (Status committed = tx.commit(); !committed)
        return committed.error();
    return changed;
}

// logged_ may copy sql_, which works because sql_ is declared, and so initialised, before it.
Prepared::Prepared(QString sql, QString sqlServerSql)
    : sql_(std::move(sql)), logged_(sqlServerSql.isEmpty() ? sql_ : std::move(sqlServerSql)) {}

Prepared::~Prepared() = default;

Result<int> Prepared::run(const QVariantList& args) {
    // Preparing waits for the first run. If it fails, q_ stays empty and the next run tries again.
    if (!q_) {
        Result<QSqlQuery> q = prepare(sql_, {}, logged_);
        if (!q)
            return q.error();
        q_ = std::move(*q);
    }
    const Dialect dialect = Dialect::current();
    for (int i = 0; i < args.size(); ++i)
        q_->bindValue(i, bindable(args[i], dialect));
    if (!q_->exec())
        return fromSql(q_->lastError());
    return q_->numRowsAffected();
}

// Milliseconds are dropped. With the largest unit first and fixed widths, these texts sort in time
// order.
QString dateTimeText(const QDateTime& value) { return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString Placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QVariantList ValuesOf(const QStringList& texts) {
    QVariantList values;
    for (const QString& t : texts)
        values << t;
    return values;
}

QDateTime parseDateTime(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString t = value.toString().trimmed();
    // A format must fit the whole text: "2024-03-05 14:30" fails the first and matches the second,
    // while a bare date gives midnight. What fits none is tried as ISO, and the result is invalid
    // if that fails too.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss.zzz"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

// Statement time-out.

namespace {
// A count rather than a flag, so that the end of an inner NoTimeout does not bring the limit back
// while an outer one still lives.
thread_local int unlimitedScopes = 0;
}  // namespace

NoTimeout::NoTimeout() { ++unlimitedScopes; }
NoTimeout::~NoTimeout() { --unlimitedScopes; }
bool NoTimeout::active() { return unlimitedScopes > 0; }

}  // namespace db
