#pragma once
// What SQLite plans for a statement of the program, read on a connection of
// its own: the plan statement is not one the program sends.
#include <gtest/gtest.h>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "db/dialect.h"
#include "db/query.h"
#include "support/test_database.h"

namespace testsupport {

// The plan's detail lines, one a line.
inline QString queryPlan(const TestDatabase& db, const db::Statement& statement) {
    QString plan;
    {
        QSqlDatabase own = QSqlDatabase::addDatabase("QSQLITE", "plan");
        own.setDatabaseName(db.path());
        EXPECT_TRUE(own.open());
        QSqlQuery q(own);
        EXPECT_TRUE(q.prepare("EXPLAIN QUERY PLAN " + db::Dialect(db::Engine::SQLite).unicodeConstants(statement.sql)));
        for (const QVariant& a : statement.args)
            q.addBindValue(a.typeId() == QMetaType::QDateTime ? QVariant(db::dateTimeText(a.toDateTime())) : a);
        EXPECT_TRUE(q.exec());
        while (q.next())
            plan += q.value(3).toString() + "\n";
    }
    QSqlDatabase::removeDatabase("plan");
    return plan;
}

}  // namespace testsupport
