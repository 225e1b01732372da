/*
 * Runs SQL through the db functions against a throwaway SQLite database and checks what comes
 * back: values, row counts, errors, pages, transactions, date ranges and the statement log. The
 * functions take no connection argument; they work on the one that TestDatabase opens, so that
 * object has to stay alive for as long as a test runs statements. Most tests build the same small
 * table from kFixture and add the rows they need. The Dialect tests also look at the SQL Server
 * text, which needs no server because only strings are compared.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "db/date_range.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/statement_log.h"
#include "db/transaction.h"
#include "support/test_database.h"

namespace {

using testsupport::TestDatabase;

// ID is SQLite's integer primary key, so an insert that leaves it out gets a new number. Tests
// that append rows to this script wrap one side in QString, since two char pointers cannot be
// added.
const char* kFixture = R"sql(
CREATE TABLE 记录 (
    ID INTEGER PRIMARY KEY,
    名称 varchar(100),
    金额 decimal(18, 2),
    日期 datetime,
    标志 bit
);
)sql";

TEST(Query, TextWithQuotesAndChineseRoundTripsAsData) {
    TestDatabase database(kFixture);
    const QStringList texts = {
        "O'Brien",      "it''s", "'; DELETE FROM 记录; --", "报修\"内容\"；分号;", "\\ back", "", "  blanks  ",
        "换行\n第二行", "?"};
    for (const QString& t : texts) {
        const auto id = db::insert("INSERT INTO 记录 (名称) VALUES (?)", {t});
        ASSERT_TRUE(id.ok()) << id.error().description.toStdString();
        const auto back = db::scalar("SELECT 名称 FROM 记录 WHERE ID = ?", {*id});
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(back->toString(), t);
        // The same text finds its row again when used as a filter.
        const auto found = db::exists("SELECT ID FROM 记录 WHERE 名称 = ? AND ID = ?", {t, *id});
        ASSERT_TRUE(found.ok());
        // This also tells an empty text from NULL: both would read back as "", but "=" does not
        // match a NULL, so the row would not be found.
        EXPECT_TRUE(*found) << t.toStdString();
    }
    // One row for each text also shows that the DELETE inside the third one was stored and not
    // run.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 记录")->toInt(), texts.size());
}

// Half a surrogate pair would be stored as "?" or swallow the character
// after it (a picture name its extension's dot): it is stored as U+FFFD.
TEST(Query, HalfASurrogatePairIsStoredAsTheReplacementCharacter) {
    TestDatabase database(kFixture);
    // 0xD800 is the first half of a pair, and the "." after it is no second half. Only the stray
    // half may be replaced; the dot has to survive so that the extension stays readable.
    const QString name = QStringLiteral(u"图片") + QChar(0xD800) + QStringLiteral(".jpg");
    const auto id = db::insert("INSERT INTO 记录 (名称) VALUES (?)", {name});
    ASSERT_TRUE(id.ok());
    EXPECT_EQ(db::scalar("SELECT 名称 FROM 记录 WHERE ID = ?", {*id})->toString(), QStringLiteral(u"图片\uFFFD.jpg"));
    // The emoji is a complete pair in UTF-16 and must pass through unchanged, so replacing every
    // surrogate would fail here.
    const QString pair = QStringLiteral(u"图片👍.jpg");
    ASSERT_TRUE(db::execute("UPDATE 记录 SET 名称 = ? WHERE ID = ?", {pair, *id}).ok());
    EXPECT_EQ(db::scalar("SELECT 名称 FROM 记录 WHERE ID = ?", {*id})->toString(), pair);
}

TEST(Query, InsertReturnsEachNewIdentity) {
    TestDatabase database(kFixture);
    const auto first = db::insert("INSERT INTO 记录 (名称) VALUES (?)", {"a"});
    const auto second = db::insert("INSERT INTO 记录 (名称) VALUES (?)", {"b"});
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(*first, *second);
    EXPECT_EQ(db::scalar("SELECT 名称 FROM 记录 WHERE ID = ?", {*second})->toString(), "b");
}

TEST(Query, NullsDatesAndBooleansTravelAsValues) {
    TestDatabase database(kFixture);
    const QDateTime when(QDate(2019, 7, 3), QTime(8, 5, 9));
    const auto id = db::insert("INSERT INTO 记录 (名称, 日期, 标志) VALUES (?, ?, ?)", {QVariant(), when, true});
    ASSERT_TRUE(id.ok());
    auto rows = db::select("SELECT 名称, 日期, 标志 FROM 记录 WHERE ID = ?", {*id});
    ASSERT_TRUE(rows.ok());
    ASSERT_TRUE(rows->next());
    EXPECT_TRUE(rows->isNull(0));
    // text() gives "" for NULL, so a caller that must tell NULL from an empty text has to ask
    // isNull() first.
    EXPECT_EQ(rows->text(0), "");
    EXPECT_EQ(rows->value(1).toString(), "2019-07-03 08:05:09");  // the stored text form
    EXPECT_EQ(rows->dateTime("日期"), when);
    EXPECT_TRUE(rows->toBool("标志"));
    EXPECT_FALSE(rows->next());
    // next() also returns false when reading fails, so only the missing error shows that the rows
    // really came to their end.
    EXPECT_FALSE(rows->error().has_value());

    // A QDate binds as the start of that day.
    ASSERT_TRUE(db::execute("UPDATE 记录 SET 日期 = ? WHERE ID = ?", {QDate(2020, 2, 29), *id}).ok());
    EXPECT_EQ(db::scalar("SELECT 日期 FROM 记录 WHERE ID = ?", {*id})->toString(), "2020-02-29 00:00:00");
}

TEST(Query, ErrorsComeBackAsValues) {
    TestDatabase database(kFixture);
    const auto bad = db::select("SELECT 不存在 FROM 记录");
    ASSERT_FALSE(bad.ok());
    EXPECT_FALSE(bad.error().description.isEmpty());
    EXPECT_TRUE(bad.error().message().startsWith("错误号: "));
    EXPECT_FALSE(db::execute("INSERT INTO 无此表 (a) VALUES (?)", {1}).ok());
    // An INTEGER PRIMARY KEY is the one kind of column where SQLite refuses text that is not a
    // whole number; "x" in another column of this table would be stored.
    EXPECT_FALSE(db::insert("INSERT INTO 记录 (ID) VALUES (?)", {QVariant("x")}).ok());
}

TEST(Query, ExecuteCountsChangedRowsSoAStateCheckCanSeeItLost) {
    TestDatabase database(kFixture + QString("INSERT INTO 记录 (ID, 名称) VALUES (1, 'a'), (2, 'b');"));
    // Only rows still in the expected state change; the second writer sees zero.
    const QString sql = "UPDATE 记录 SET 标志 = 1 WHERE ID = ? AND 标志 IS NULL";
    EXPECT_EQ(*db::execute(sql, {1}), 1);
    // The first run set 标志 to 1, so "标志 IS NULL" no longer matches. That is success with a count
    // of zero and not an error, so callers have to look at the number.
    EXPECT_EQ(*db::execute(sql, {1}), 0);
}

TEST(Query, PageReadsTheRequestedSlice) {
    TestDatabase database(kFixture +
                          QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25)"
                                  " INSERT INTO 记录 (ID, 名称) SELECT i, 'r' || i FROM n;"));
    // The filter leaves IDs 4 to 25; skipping 10 of them drops 4 to 13, and the next 5 are 14 to
    // 18. The offset counts filtered rows, not IDs.
    auto rows = db::selectPage("SELECT ID FROM 记录 WHERE ID > ? ORDER BY ID", {3}, 10, 5);
    ASSERT_TRUE(rows.ok()) << rows.error().description.toStdString();
    QList<qint64> ids;
    while (rows->next())
        ids << rows->toInt(0);
    EXPECT_EQ(ids, (QList<qint64>{14, 15, 16, 17, 18}));
}

TEST(Query, PlaceholdersMarkAnInListOfValues) {
    EXPECT_EQ(db::Placeholders(1), "?");
    EXPECT_EQ(db::Placeholders(3), "?, ?, ?");
}

// Four rows; the second column overflows on the third, so reading fails part-way.
const char* kFourRows =
    "INSERT INTO 记录 (ID, 名称, 日期) VALUES (1, 'a', '2019-07-03 08:05:09'), (2, NULL, NULL),"
    " (3, 'c', NULL), (4, 'd', NULL);";
// Row 1 gives abs(-9223372036854775806) and row 2 abs(-9223372036854775807), which still fit in 64
// bits. Row 3 reaches -9223372036854775808, whose positive value does not fit, and SQLite reports
// an integer overflow.
const char* kOverflowOnThirdRow = "SELECT 名称, abs(-9223372036854775805 - ID) FROM 记录 ORDER BY ID";

TEST(OneShotReads, ForEachHandlesEachRowAndReturnsTheOneError) {
    TestDatabase database(kFixture + QString(kFourRows));
    struct Case {
        const char* what;
        QString sql;
        QStringList handled;
        QString error;  // part of the error text; empty: no error
    } cases[] = {
        {"rows", "SELECT 名称 FROM 记录 ORDER BY ID", {"a", "", "c", "d"}, ""},
        {"no rows", "SELECT 名称 FROM 记录 WHERE ID > 99", {}, ""},
        {"error at prepare", "SELECT 不存在 FROM 记录", {}, "不存在"},
        {"error part-way", kOverflowOnThirdRow, {"a", ""}, "overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList handled;
        // This handler returns nothing and so reads to the end; the next test uses handlers that
        // return bool or Status to stop early.
        const db::Status s = db::forEach(c.sql, {}, [&](const db::Rows& row) { handled << row.text(0); });
        // Compared even when the read fails: rows handled before the error stay handled, so "a"
        // and the NULL of row 2 are in the list although the result is an error.
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(s.ok(), c.error.isEmpty());
        if (!s.ok()) {
            EXPECT_TRUE(s.error().description.contains(c.error)) << s.error().description.toStdString();
        }
    }
}

TEST(OneShotReads, ForEachStopsWhereTheHandlerSays) {
    TestDatabase database(kFixture + QString(kFourRows));
    const QString sql = "SELECT ID FROM 记录 WHERE ID > ? ORDER BY ID";
    QList<qint64> seen;
    // false: stop without an error, and the row after is never read.
    EXPECT_TRUE(db::forEach(kOverflowOnThirdRow, {}, [&](const db::Rows&) {
                    seen << seen.size();
                    // After the first row the size is 1 and reading goes on; after the second it
                    // is 2 and reading stops. Fetching the third row would raise the overflow, so
                    // ok() proves that it was not read.
                    return seen.size() < 2;
                }).ok());
    EXPECT_EQ(seen.size(), 2);
    // A failed Status: stop, and that failure is the result.
    seen.clear();
    // The return type has to be spelled out, because the two return statements give a DbError and
    // an empty initializer, from which no common type can be deduced.
    const db::Status s = db::forEach(sql, {1}, [&](const db::Rows& row) -> db::Status {
        seen << row.toInt(0);
        if (row.toInt(0) == 3)
            return db::DbError{"94", "无效使用 Null"};
        return {};
    });
    EXPECT_EQ(seen, (QList<qint64>{2, 3}));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message(), "错误号: 94 错误描述: 无效使用 Null");
}

TEST(OneShotReads, FirstRowGivesTheFirstRowsValuesNothingOrTheError) {
    TestDatabase database(kFixture + QString(kFourRows));
    const auto first = db::firstRow("SELECT 名称, 日期, ID FROM 记录 WHERE ID >= ? ORDER BY ID", {1});
    ASSERT_TRUE(first.ok());
    ASSERT_FALSE(first->empty());
    EXPECT_EQ(first->text(0), "a");
    EXPECT_EQ(first->text("名称"), "a");
    EXPECT_EQ(first->dateTime("日期"), QDateTime(QDate(2019, 7, 3), QTime(8, 5, 9)));
    EXPECT_EQ(first->toInt(2), 1);

    // A row made of NULLs is still a row, so NULLs are told by isNull(), and empty() is kept for a
    // query that found nothing.
    const auto nulls = db::firstRow("SELECT 名称, 日期 FROM 记录 WHERE ID = ?", {2});
    ASSERT_TRUE(nulls.ok());
    EXPECT_TRUE(nulls->isNull(0));
    EXPECT_TRUE(nulls->isNull("日期"));
    EXPECT_EQ(nulls->text(0), "");
    EXPECT_FALSE(nulls->dateTime(1).isValid());

    const auto none = db::firstRow("SELECT 名称 FROM 记录 WHERE ID = ?", {99});
    // Finding no row counts as success. A caller has to check ok() first and then empty() before
    // it reads a value.
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());

    const auto bad = db::firstRow("SELECT 不存在 FROM 记录");
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().message().startsWith("错误号: "));
}

TEST(Transaction, RollsBackUnlessCommitted) {
    TestDatabase database(kFixture);
    {
        db::Transaction tx;
        ASSERT_TRUE(tx.begun());
        ASSERT_TRUE(db::execute("INSERT INTO 记录 (名称) VALUES (?)", {"lost"}).ok());
    }
    // Counted after the block, because it is the guard's destructor that rolls back when commit()
    // was not called.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 记录")->toInt(), 0);

    {
        db::Transaction tx;
        ASSERT_TRUE(db::execute("INSERT INTO 记录 (名称) VALUES (?)", {"kept"}).ok());
        ASSERT_TRUE(tx.commit().ok());
    }
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 记录")->toInt(), 1);
}

TEST(Transaction, StatementListIsAllOrNothing) {
    TestDatabase database(kFixture);
    const db::Status failed = db::executeAll({
        {"INSERT INTO 记录 (名称) VALUES (?)", {"first"}},
        {"INSERT INTO 记录 (名称) VALUES (?)", {"second"}},
        {"INSERT INTO 无此表 (名称) VALUES (?)", {"third"}},
    });
    EXPECT_FALSE(failed.ok());
    // The first two inserts worked before the third met a missing table, so zero rows means that
    // they were taken back.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 记录")->toInt(), 0);

    ASSERT_TRUE(db::executeAll({{"INSERT INTO 记录 (名称) VALUES (?)", {"a"}},
                                {"UPDATE 记录 SET 金额 = ? WHERE 名称 = ?", {12.5, "a"}}})
                    .ok());
    EXPECT_EQ(db::scalar("SELECT 金额 FROM 记录")->toDouble(), 12.5);
}

// One statement prepared once, run for each list of values, all or nothing.
TEST(Transaction, OneStatementForManyRowsIsPreparedOnceAndAllOrNothing) {
    TestDatabase database(kFixture);
    // The counter keeps running across statements and tests, so only the difference from this
    // starting value says anything.
    const quint64 before = db::StatementLog::prepared();
    const db::Result<int> added = db::executeEach("INSERT INTO 记录 (名称, 金额) VALUES (?, ?)",
                                                  {{"a", 1}, {"b", QVariant()}, {"c", 3}});
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, 3);
    EXPECT_EQ(db::StatementLog::prepared() - before, 1u);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 记录 WHERE 金额 IS NULL")->toInt(), 1);

    const db::Result<int> changed = db::executeEach("UPDATE 记录 SET 名称 = ? WHERE 名称 = ?",
                                                    {{"x", "a"}, {"y", "b"}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed, 2);
    {  // inside the caller's transaction, its rollback takes the runs back
        db::Transaction outer;
        ASSERT_TRUE(db::executeEach("DELETE FROM 记录 WHERE 名称 = ?", {{"x"}, {"y"}}));
        outer.rollback();
    }
    // The rows are x, y and c. executeEach had succeeded, yet its deletes stay part of the outer
    // transaction and go with its rollback.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 记录")->toInt(), 3);
    // The table does not exist, so a result of 0 instead of an error shows that the statement
    // never reached the database.
    EXPECT_EQ(db::executeEach("UPDATE 无此表 SET 名称 = ?", {}).value(), 0) << "an empty list runs nothing";
}

TEST(Transaction, NestedGuardThatFailsTakesTheOuterOneDown) {
    TestDatabase database(kFixture);
    {
        db::Transaction outer;
        ASSERT_TRUE(db::execute("INSERT INTO 记录 (名称) VALUES (?)", {"outer"}).ok());
        {
            db::Transaction inner;
            ASSERT_TRUE(db::execute("INSERT INTO 记录 (名称) VALUES (?)", {"inner"}).ok());
        }  // inner left without commit
        // The inner guard cannot undo its own insert alone, so its failure dooms the whole
        // transaction. The outer commit has to report this, or the caller would believe that its
        // row was saved.
        EXPECT_FALSE(outer.commit().ok());
    }
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 记录")->toInt(), 0);

    {
        db::Transaction outer;
        ASSERT_TRUE(db::executeAll({{"INSERT INTO 记录 (名称) VALUES (?)", {"x"}}}).ok());
        ASSERT_TRUE(outer.commit().ok());
    }
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 记录")->toInt(), 1);
}

TEST(DateRange, HalfOpenRangesSelectExactlyTheirPeriod) {
    // The rows sit on the edges of the periods, either at midnight or one second before it, so a
    // bound that is off by one second or uses the wrong comparison changes a result.
    TestDatabase database(kFixture + QString("INSERT INTO 记录 (名称, 日期) VALUES"
                                             " ('before', '2024-01-31 23:59:59'), ('first', '2024-02-01 00:00:00'),"
                                             " ('leap', '2024-02-29 23:59:59'), ('after', '2024-03-01 00:00:00'),"
                                             " ('newyear', '2025-01-01 00:00:00'), ('eve', '2024-12-31 23:59:59');"));
    auto names = [](const db::DateRange& r) {
        QStringList out;
        auto rows = db::select("SELECT 名称 FROM 记录 WHERE 日期 >= ? AND 日期 < ? ORDER BY 日期", {r.from, r.until});
        while (rows->next())
            out << rows->text(0);
        return out.join(',');
    };
    EXPECT_EQ(names(db::dayRange(QDate(2024, 2, 29))), "leap");
    // Both days given are included, so the range ends before 2 February and "first", at midnight
    // on the 1st, is in it.
    EXPECT_EQ(names(db::daysRange(QDate(2024, 1, 31), QDate(2024, 2, 1))), "before,first");
    EXPECT_EQ(names(db::monthRange(2024, 2)), "first,leap");
    // December has to end at 1 January of the next year: "eve" is in, and "newyear", exactly on
    // the upper bound, is out.
    EXPECT_EQ(names(db::monthRange(2024, 12)), "eve");
    EXPECT_EQ(names(db::yearRange(2024)), "before,first,leap,after,eve");
    EXPECT_EQ(names(db::yearRange(2025)), "newyear");
}

TEST(Dialect, SqlServerFormsAvoidAtAtIdentityAndUseOffsetFetch) {
    const db::Dialect sqlServer(db::Engine::SQLServer);
    const QString insert = sqlServer.insertReturningIdentity("INSERT INTO t (a) VALUES (?)");
    EXPECT_TRUE(insert.contains("SCOPE_IDENTITY()"));
    // @@IDENTITY also returns a number that a trigger created in another table, while
    // SCOPE_IDENTITY() stays with the insert's own scope.
    EXPECT_FALSE(insert.contains("@@IDENTITY"));
    QVariantList args{"x"};
    EXPECT_TRUE(
        sqlServer.page("SELECT a FROM t ORDER BY a", args, 20, 10).endsWith("OFFSET ? ROWS FETCH NEXT ? ROWS ONLY"));
    // page() appends the offset and then the row count to the caller's list, in the order of the
    // two new placeholders and after the statement's own values.
    EXPECT_EQ(args, (QVariantList{"x", 20, 10}));
}

// One text serves both engines: SQL Server keeps N'…', SQLite reads the same
// statement without the prefix; names, quoted names and comments stay.
TEST(Dialect, UnicodeConstantsLoseTheirPrefixOnlyOnSqlite) {
    // The prefix goes only where it starts a constant. In AN'z' the N belongs to a name, and
    // N''x'' lies inside another constant. The line comment ends at the line break, so N'e' after
    // it is changed again.
    const struct {
        QString sql, onSqlite;
    } cases[] = {
        {"SELECT N'作废', n'x' FROM t", "SELECT '作废', 'x' FROM t"},
        {"SELECT a FROM t WHERE b = N'it''s N''x' AND c = 1", "SELECT a FROM t WHERE b = 'it''s N''x' AND c = 1"},
        {"SELECT [N'x], \"N'y\", AN'z' FROM t -- N'c\nWHERE d = N'e'",
         "SELECT [N'x], \"N'y\", AN'z' FROM t -- N'c\nWHERE d = 'e'"},
        {"SELECT a FROM t /* N'c' */ WHERE b = 'N''q'", "SELECT a FROM t /* N'c' */ WHERE b = 'N''q'"},
        {"SELECT a FROM t WHERE b = N'unclosed", "SELECT a FROM t WHERE b = 'unclosed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db::Dialect(db::Engine::SQLite).unicodeConstants(c.sql), c.onSqlite);
        EXPECT_EQ(db::Dialect(db::Engine::SQLServer).unicodeConstants(c.sql), c.sql);
    }
    TestDatabase database(kFixture);
    ASSERT_TRUE(db::execute("INSERT INTO 记录 (名称) VALUES (N'作废')").ok());
    // Scripts (fixtures, the demo) are written in the same text.
    database.run("INSERT INTO 记录 (名称) VALUES (N'作废');");
    const auto found = db::scalar("SELECT count(*) FROM 记录 WHERE 名称 = N'作废' AND 名称 <> N'公共部位'");
    ASSERT_TRUE(found.ok()) << found.error().description.toStdString();
    EXPECT_EQ(found->toInt(), 2);
}

TEST(StatementLog, RecordsTextNeverValues) {
    if (!db::StatementLog::enabled())
        GTEST_SKIP() << "this build does not log statements";
    TestDatabase database(kFixture);
    // The odd number makes this text unlike the other statements here, so finding it in a log
    // shared by the whole run means that this select wrote it.
    const QString marker = "SELECT 名称 FROM 记录 WHERE 名称 = ? AND ID > 0 AND ID < 424242";
    ASSERT_TRUE(db::select(marker, {"secret-value-7731"}).ok());
    (void)db::insert("INSERT INTO 记录 (名称) VALUES (?)", {"x"});

    QDir dir(qEnvironmentVariable("ESTATE_STATEMENT_LOG_DIR"));
    QFile f(dir.filePath(QString("statements-%1.jsonl").arg(QCoreApplication::applicationPid())));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList logged;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Splitting at line breaks leaves an empty piece after the last one.
        if (line.isEmpty())
            continue;
        // Each line holds a bare JSON string, which QJsonDocument may not take at the top level,
        // so it is wrapped in an array and read back as its first element.
        const QJsonDocument doc = QJsonDocument::fromJson("[" + line + "]");
        logged << doc.array().at(0).toString();
    }
    EXPECT_TRUE(logged.contains(marker));
    // The insert is logged in the form SQL Server gets.
    EXPECT_TRUE(logged.contains(
        db::Dialect(db::Engine::SQLServer).insertReturningIdentity("INSERT INTO 记录 (名称) VALUES (?)")));
    for (const QString& s : logged)
        EXPECT_FALSE(s.contains("secret-value-7731"));
}

}  // namespace
