#pragma once
// Queries with bound values. Every value reaches the database as a bound "?"
// parameter; SQL text holds only constants of the code.
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "db/result.h"

namespace db {

// Forward-only reader over the rows of a query.
class Rows {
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

    QVariant value(int i) const;
    QVariant value(const QString& column) const;
    bool isNull(int i) const;
    bool isNull(const QString& column) const { return isNull(indexOf(column)); }
    // Text of a column; Null reads as "".
    QString text(int i) const;
    QString text(const QString& column) const { return text(indexOf(column)); }
    qint64 toInt(int i) const;
    qint64 toInt(const QString& column) const { return toInt(indexOf(column)); }
    double toDouble(int i) const;
    bool toBool(int i) const;
    bool toBool(const QString& column) const { return toBool(indexOf(column)); }
    // A date-time column; invalid for Null or text that is not a date.
    QDateTime dateTime(int i) const;
    QDateTime dateTime(const QString& column) const { return dateTime(indexOf(column)); }

private:
    QSqlQuery q_;
    std::optional<DbError> error_;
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
// INSERT into a table with an identity column; the new row's identity.
Result<qint64> insert(const QString& sql, const QVariantList& args = {});
// Several statements in one transaction: all or nothing.
Status executeAll(const QList<Statement>& statements);

// "?, ?, ?" for an IN list of `count` values (count > 0: an empty list is
// handled before any SQL is built).
QString Placeholders(qsizetype count);
// The texts as values to bind.
QVariantList ValuesOf(const QStringList& texts);

// The text form of a date-time as SQLite stores it: "yyyy-MM-dd HH:mm:ss".
QString dateTimeText(const QDateTime& value);
// Reads a stored date-time ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", ISO forms).
QDateTime parseDateTime(const QVariant& value);

}  // namespace db
