#include "db/transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "db/connection.h"

namespace db {

namespace {
struct Nesting {
    int depth = 0;
    bool failed = false;  // a nested guard rolled back
};
Nesting& nesting() {
    static Nesting n;
    return n;
}

// Starts the transaction. On SQLite it takes the write lock at once: a
// transaction that read first and wrote later could not wait for another
// writer (SQLite refuses it at once to avoid a deadlock), while one that holds
// the lock from the start makes the others wait their busy time-out.
QSqlError Begin(QSqlDatabase& d) {
    if (Connection::engine() != Engine::SQLite)
        return d.transaction() ? QSqlError() : d.lastError();
    QSqlQuery begin(d);
    return begin.exec(QStringLiteral("BEGIN IMMEDIATE")) ? QSqlError() : begin.lastError();
}
}  // namespace

Transaction::Transaction() {
    Nesting& n = nesting();
    if (n.depth == 0) {
        if (!Connection::reopen()) {
            error_ = {QStringLiteral("-1"), QStringLiteral("数据库连接已关闭")};
            return;
        }
        QSqlDatabase d = Connection::database();
        if (const QSqlError e = Begin(d); e.isValid()) {
            error_ = {e.nativeErrorCode(), e.text()};
            return;
        }
        outermost_ = true;
        n.failed = false;
    }
    ++n.depth;
    begun_ = true;
}

Transaction::~Transaction() {
    if (begun_ && !finished_)
        rollback();
}

Status Transaction::commit() {
    if (!begun_)
        return error_;
    if (finished_)
        return DbError{QStringLiteral("-1"), QStringLiteral("事务已结束")};
    finished_ = true;
    Nesting& n = nesting();
    --n.depth;
    if (!outermost_)
        return {};
    QSqlDatabase d = Connection::database();
    if (n.failed) {
        d.rollback();
        return DbError{QStringLiteral("-1"), QStringLiteral("事务中的操作失败，已全部撤销")};
    }
    if (!d.commit()) {
        const QSqlError e = d.lastError();
        d.rollback();
        return DbError{e.nativeErrorCode(), e.text()};
    }
    return {};
}

void Transaction::rollback() {
    if (!begun_ || finished_)
        return;
    finished_ = true;
    Nesting& n = nesting();
    --n.depth;
    if (outermost_)
        Connection::database().rollback();
    else
        n.failed = true;
}

}  // namespace db
