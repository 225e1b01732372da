#include <gtest/gtest.h>

#include <utility>

#include "db/claim.h"
#include "db/query.h"
#include "support/test_database.h"

namespace {

using testsupport::TestDatabase;

// No unique index: the insert itself has to refuse a taken code.
const char* kFixture = R"sql(
CREATE TABLE 编码 (ID INTEGER PRIMARY KEY, 编号 varchar(10) NOT NULL, 名称 varchar(20));
INSERT INTO 编码 (编号, 名称) VALUES ('001', 'a');
)sql";

db::CodeRow rowOf(const QString& code, const QString& name) { return {"编码", "编号", code, {"名称"}, {name}}; }

QStringList rows() {
    QStringList out;
    Q_UNUSED(db::forEach("SELECT 编号, 名称 FROM 编码 ORDER BY ID", {},
                         [&](const db::Rows& r) { out << r.text(0) + "|" + r.text(1); }));
    return out;
}

TEST(ClaimCode, ACodeTakenBetweenTheReadAndTheInsertGivesTheNextOne) {
    TestDatabase database(kFixture);
    // Another user saves the code just chosen, once.
    bool raced = false;
    db::ClaimHook hook([&](const db::CodeRow& row) {
        if (!std::exchange(raced, true)) {
            ASSERT_TRUE(db::execute("INSERT INTO 编码 (编号, 名称) VALUES (?, N'他人')", {row.code}).ok());
        }
    });
    QVariantList refusals;
    auto next = [&](const QVariant& refused) -> db::Result<db::CodeRow> {
        refusals << refused;
        // The read misses the other user's row: it comes after it.
        const int serial = refused.isValid() ? refused.toString().toInt() + 1 : 2;
        return rowOf(QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0')), "我");
    };
    const db::Result<db::Claimed> claimed = db::ClaimCode(next);
    ASSERT_TRUE(claimed.ok()) << claimed.error().description.toStdString();
    EXPECT_EQ(claimed->row.code.toString(), "003");
    EXPECT_EQ(db::scalar("SELECT 编号 FROM 编码 WHERE ID = ?", {claimed->id})->toString(), "003");
    EXPECT_EQ(refusals, QVariantList({QVariant(), QString("002")}));
    EXPECT_EQ(rows(), QStringList({"001|a", "002|他人", "003|我"}));
}

TEST(ClaimCode, ATakenCodeInsertsNothingAndTheAttemptsAreBounded) {
    TestDatabase database(kFixture);
    const db::Result<std::optional<qint64>> typed = db::InsertNew(rowOf("001", "b"));
    ASSERT_TRUE(typed.ok());
    EXPECT_FALSE(*typed);

    int calls = 0;
    const db::Result<db::Claimed> claimed = db::ClaimCode(
        [&](const QVariant&) -> db::Result<db::CodeRow> {
            ++calls;
            return rowOf("001", "b");
        },
        5);
    EXPECT_FALSE(claimed.ok());
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(rows(), QStringList({"001|a"}));

    const db::Result<std::optional<qint64>> fresh = db::InsertNew(rowOf("01", "c"));
    ASSERT_TRUE(fresh.ok() && *fresh);
    EXPECT_EQ(db::scalar("SELECT 名称 FROM 编码 WHERE ID = ?", {**fresh})->toString(), "c");
}

// A unique index that catches what the insert's own test let through (here it
// ignores case) refuses the code like a taken one, and the caller's
// transaction goes on.
TEST(ClaimCode, ACodeTheUniqueIndexRefusesCountsAsTaken) {
    TestDatabase database(QString(kFixture) +
                          "CREATE UNIQUE INDEX ix_编码 ON 编码 (编号 COLLATE NOCASE);"
                          "INSERT INTO 编码 (编号, 名称) VALUES ('ab', 'a');");
    int calls = 0;
    const db::Result<db::Claimed> claimed = db::ClaimCode(
        [&](const QVariant&) -> db::Result<db::CodeRow> { return rowOf(++calls == 1 ? "AB" : "ac", "b"); });
    ASSERT_TRUE(claimed.ok()) << claimed.error().description.toStdString();
    EXPECT_EQ(claimed->row.code.toString(), "ac");
    EXPECT_EQ(rows(), QStringList({"001|a", "ab|a", "ac|b"}));
}

// On SQL Server the test that the code is free keeps its range locked until
// the insert's transaction ends, so a second session's test waits for it.
TEST(ClaimCode, SqlServerLocksTheRangeItFoundFree) {
    const db::CodeRow row = rowOf("002", "b");
    EXPECT_EQ(db::ClaimInsertSql(row, db::Dialect(db::Engine::SQLServer)),
              "INSERT INTO 编码 (编号, 名称) SELECT ?, ? WHERE NOT EXISTS"
              " (SELECT 1 FROM 编码 WITH (UPDLOCK, HOLDLOCK) WHERE 编号 = ?)");
    EXPECT_EQ(db::ClaimInsertSql(row, db::Dialect(db::Engine::SQLite)),
              "INSERT INTO 编码 (编号, 名称) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM 编码 WHERE 编号 = ?)");
}

// A code scoped to a column counts as taken only among rows of the same
// scope value (a serial per heading), and the new row's key is the table's
// own identity column.
TEST(ClaimCode, AScopedCodeIsTakenOnlyWithinItsScope) {
    TestDatabase database(R"sql(
CREATE TABLE 文件 (UniqueID INTEGER PRIMARY KEY, 文头 varchar(10), 编号 varchar(10));
INSERT INTO 文件 (UniqueID, 文头, 编号) VALUES (7, 'A', 'X-1'), (8, 'B', 'X-2');
)sql");
    const auto scoped = [](const char* heading, const char* code) {
        db::CodeRow row{"文件", "编号", QString::fromUtf8(code), {"文头"}, {QString::fromUtf8(heading)}};
        row.scopeColumn = "文头";
        row.scopeValue = QString::fromUtf8(heading);
        return row;
    };
    EXPECT_EQ(db::ClaimInsertSql(scoped("A", "X-1"), db::Dialect(db::Engine::SQLServer)),
              "INSERT INTO 文件 (编号, 文头) SELECT ?, ? WHERE NOT EXISTS"
              " (SELECT 1 FROM 文件 WITH (UPDLOCK, HOLDLOCK) WHERE 编号 = ? AND 文头 = ?)");
    const db::Result<std::optional<qint64>> taken = db::InsertNew(scoped("A", "X-1"));
    ASSERT_TRUE(taken.ok());
    EXPECT_FALSE(*taken);
    const db::Result<std::optional<qint64>> free = db::InsertNew(scoped("A", "X-2"));
    ASSERT_TRUE(free.ok());
    ASSERT_TRUE(*free);
    EXPECT_EQ(db::scalar("SELECT 文头 FROM 文件 WHERE UniqueID = ?", {**free})->toString(), "A");
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 文件 WHERE 编号 = 'X-2'")->toInt(), 2);
}

// The new row is known by the identity its insert gave, also when its code
// or scope is Null and a search by them would find nothing.
TEST(ClaimCode, TheNewRowIsKnownByTheIdentityItsInsertGave) {
    TestDatabase database(R"sql(
CREATE TABLE 文件 (UniqueID INTEGER PRIMARY KEY, 文头 varchar(10), 编号 varchar(10));
INSERT INTO 文件 (UniqueID, 文头, 编号) VALUES (7, 'A', 'X-1');
)sql");
    const QVariant null(QMetaType::fromType<QString>());
    for (const QVariant& code : {QVariant(QStringLiteral("X-1")), null}) {
        db::CodeRow row{"文件", "编号", code, {"文头"}, {null}};
        row.scopeColumn = "文头";
        row.scopeValue = null;
        const db::Result<std::optional<qint64>> id = db::InsertNew(row);
        ASSERT_TRUE(id.ok() && *id) << (id.ok() ? "no key" : id.error().description.toStdString());
        EXPECT_EQ(**id, db::scalar("SELECT max(UniqueID) FROM 文件")->toLongLong());
        EXPECT_GT(**id, 7);
    }
}

// The embedded database refuses a second row with the same code on its own.
TEST(ClaimCode, TheSchemaKeepsCodesUnique) {
    const struct {
        const char* table;
        const char* insert;
    } cases[] = {
        {"区域设置", "INSERT INTO 区域设置 (区域编号, 区域名称) VALUES ('001', 'x')"},
        {"PG报修类别设置", "INSERT INTO PG报修类别设置 (类别编号, 类别名称) VALUES ('001', 'x')"},
        {"PG报修部位设置", "INSERT INTO PG报修部位设置 (部位编号, 部位名称) VALUES ('001', 'x')"},
        {"维修项目类别", "INSERT INTO 维修项目类别 (编号, 名称) VALUES ('01', 'x')"},
        {"维修项目工时设置", "INSERT INTO 维修项目工时设置 (编号, 名称) VALUES ('01', 'x')"},
    };
    TestDatabase database;
    for (const auto& c : cases) {
        EXPECT_TRUE(db::execute(QString::fromUtf8(c.insert)).ok()) << c.table;
        EXPECT_FALSE(db::execute(QString::fromUtf8(c.insert)).ok()) << c.table;
    }
}

}  // namespace
