#pragma once
// Queries with bound values. Every value reaches the database as a bound "?"
// parameter; SQL text holds only constants of the code.
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <type_traits>

#include "db/result.h"

namespace db {

// Reads a stored date-time ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", ISO forms).
QDateTime parseDateTime(const QVariant& value);

namespace detail {
QString textOf(const QVariant& v);
bool boolOf(const QVariant& v);
}  // namespace detail

// The typed readings of one row's columns, by index or by name. Self gives
// value(int), isNull(int) and indexOf(name).
template <class Self>
class ColumnValues {
public:
    QVariant value(const QString& column) const { return self().value(self().indexOf(column)); }
    bool isNull(const QString& column) const { return self().isNull(self().indexOf(column)); }
    // Text of a column; Null reads as "".
    QString text(int i) const { return detail::textOf(self().value(i)); }
    QString text(const QString& column) const { return text(self().indexOf(column)); }
    qint64 toInt(int i) const { return self().value(i).toLongLong(); }
    qint64 toInt(const QString& column) const { return toInt(self().indexOf(column)); }
    double toDouble(int i) const { return self().value(i).toDouble(); }
    bool toBool(int i) const { return detail::boolOf(self().value(i)); }
    bool toBool(const QString& column) const { return toBool(self().indexOf(column)); }
    // A date-time column; invalid for Null or text that is not a date.
    QDateTime dateTime(int i) const { return parseDateTime(self().value(i)); }
    QDateTime dateTime(const QString& column) const { return dateTime(self().indexOf(column)); }

private:
    const Self& self() const { return static_cast<const Self&>(*this); }
};

// Forward-only reader over the rows of a query.
class Rows : public ColumnValues<Rows> {
public:
    explicit Rows(QSqlQuery query);
    Rows(Rows&&) noexcept = default;
    Rows& operator=(Rows&&) noexcept = default;
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // Moves to the next row; false at the end or on an error (see error()).
    bool next();
    // Set when reading stopped because of an error rather than the end.
    const std::optional<DbError>& error() const { return error_; }

    int columnCount() const;
    QString columnName(int i) const;
    int indexOf(const QString& column) const;

    using ColumnValues::value;
    QVariant value(int i) const;
    using ColumnValues::isNull;
    bool isNull(int i) const;

private:
    QSqlQuery q_;
    std::optional<DbError> error_;
};

// The values of one row, kept after its query is gone. Empty: there was no row.
class Record : public ColumnValues<Record> {
public:
    Record() = default;
    explicit Record(QSqlRecord record) : r_(std::move(record)) {}

    bool empty() const { return r_.isEmpty(); }
    int indexOf(const QString& column) const { return r_.indexOf(column); }
    using ColumnValues::value;
    QVariant value(int i) const { return r_.value(i); }
    using ColumnValues::isNull;
    bool isNull(int i) const { return r_.isNull(i); }

private:
    QSqlRecord r_;
};

struct Statement {
    QString sql;
    QVariantList args;
};

// A forward-only reader over the rows of `sql`.
Result<Rows> select(const QString& sql, const QVariantList& args = {});
// The same, limited to `count` rows from `offset` (the text must end in ORDER BY).
Result<Rows> selectPage(const QString& sql, const QVariantList& args, qint64 offset, qint64 count);
// The first column of the first row; an invalid QVariant when there is no row.
Result<QVariant> scalar(const QString& sql, const QVariantList& args = {});
// Whether `sql` returns at least one row.
Result<bool> exists(const QString& sql, const QVariantList& args = {});
// INSERT, UPDATE or DELETE; the number of rows changed.
Result<int> execute(const QString& sql, const QVariantList& args = {});
// The same for a statement built for the current engine; `sqlServerSql` is the
// text SQL Server gets (what the statement log records).
Result<int> execute(const QString& sql, const QString& sqlServerSql, const QVariantList& args);
// INSERT into a table with an identity column; the new row's identity.
Result<qint64> insert(const QString& sql, const QVariantList& args = {});
// An INSERT that may add no row (INSERT ... SELECT ... WHERE): the new row's
// identity, or nothing when it added none. `sqlServerSql` as for execute().
Result<std::optional<qint64>> insertIfAdded(const QString& sql, const QString& sqlServerSql, const QVariantList& args);
// Several statements in one transaction: all or nothing.
Status executeAll(const QList<Statement>& statements);
// A write that must change a row; `gone` tells the user why nothing was
// saved when it changes none (the row was removed or changed meanwhile).
struct RowWrite {
    QString sql;
    QVariantList args;
    QString gone;
};
// The writes in one transaction (or the caller's), all or nothing: the first
// error, or the DbError with code "-1" and the `gone` text of the first write
// that changed no row, and then nothing is written.
Status executeAllChanging(const QList<RowWrite>& writes);
// One INSERT, UPDATE or DELETE prepared once and run for each list of values,
// in one transaction (or the caller's); the rows changed in all.
Result<int> executeEach(const QString& sql, const QList<QVariantList>& argsPerRun);

// One INSERT, UPDATE or DELETE prepared at its first run and run again with
// other values, in the caller's transaction; for loops that must see each
// run's count of changed rows. `sqlServerSql` as for execute().
class Prepared {
public:
    explicit Prepared(QString sql, QString sqlServerSql = {});
    ~Prepared();
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    // The rows this run changed.
    Result<int> run(const QVariantList& args);

private:
    QString sql_;
    QString logged_;
    std::optional<QSqlQuery> q_;
};

// "?, ?, ?" for an IN list of `count` values (count > 0: an empty list is
// handled before any SQL is built).
QString Placeholders(qsizetype count);
// The texts as values to bind.
QVariantList ValuesOf(const QStringList& texts);

// The text form of a date-time as SQLite stores it: "yyyy-MM-dd HH:mm:ss".
QString dateTimeText(const QDateTime& value);

// --- one-shot reads -------------------------------------------------------------

// Calls fn(row) for each row of `sql` and returns the one error, whether the
// query failed at once or while reading; rows handled before a failure stay
// handled. fn returns void, or bool where false stops the reading (no error),
// or Status where a failure stops it and is the result.
template <class Fn>
Status forEach(const QString& sql, const QVariantList& args, Fn&& fn) {
    using Returned = std::invoke_result_t<Fn&, const Rows&>;
    Result<Rows> rows = select(sql, args);
    if (!rows)
        return rows.error();
    const Rows& row = *rows;
    while (rows->next()) {
        if constexpr (std::is_same_v<Returned, bool>) {
            if (!fn(row))
                return {};
        } else if constexpr (std::is_same_v<Returned, Status>) {
            if (Status s = fn(row); !s)
                return s;
        } else {
            static_assert(std::is_void_v<Returned>, "fn returns void, bool or Status");
            fn(row);
        }
    }
    if (rows->error())
        return *rows->error();
    return {};
}

// The first row of `sql`; an empty Record when there is none.
Result<Record> firstRow(const QString& sql, const QVariantList& args = {});

// Statement time-out. While a NoTimeout lives, the statements this thread
// runs have no time limit (the long list queries); otherwise a statement on
// SQL Server gives up after the connection's time-out with a DbError.
class NoTimeout {
public:
    NoTimeout();
    ~NoTimeout();
    NoTimeout(const NoTimeout&) = delete;
    NoTimeout& operator=(const NoTimeout&) = delete;
    static bool active();
};

}  // namespace db
