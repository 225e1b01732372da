#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <thread>

#include "db/query.h"
#include "db/transaction.h"
#include "support/test_database.h"

namespace {

using testsupport::TestDatabase;

const char* kFixture = "CREATE TABLE 计数 (ID INTEGER PRIMARY KEY, 用户 varchar(10));";

// Another user's save on its own connection (own thread), waiting for locks
// as the program's connection does.
class OtherUser {
public:
    explicit OtherUser(const QString& path) : path_(path) {}
    ~OtherUser() { join(); }
    void start() {
        thread_ = std::thread([this] {
            const QString name = QStringLiteral("other-user");
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                d.setDatabaseName(path_);
                d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
                if (d.open()) {
                    QSqlQuery q(d);
                    const bool ok = q.exec(QStringLiteral("BEGIN")) &&
                                    q.exec(QStringLiteral("INSERT INTO 计数 (用户) VALUES ('乙')")) &&
                                    (inserted = true, q.exec(QStringLiteral("COMMIT")));
                    if (!ok)
                        error = q.lastError().text().toStdString();
                    saved = ok;
                }
                d.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
    }
    void join() {
        if (thread_.joinable())
            thread_.join();
    }
    std::atomic<bool> inserted = false;
    std::atomic<bool> saved = false;
    std::string error;

private:
    QString path_;
    std::thread thread_;
};

// The first user reads, the second saves meanwhile, then the first writes:
// both saves go through, one after the other.
TEST(Transaction, TwoUsersSavingAtOnceBothSucceedInTurn) {
    TestDatabase database(kFixture);
    OtherUser other(database.path());
    db::Status mine;
    {
        db::Transaction tx;
        ASSERT_TRUE(tx.begun()) << tx.error().description.toStdString();
        ASSERT_TRUE(db::scalar("SELECT count(*) FROM 计数").ok());
        other.start();
        // Give the other user the time to get as far as it can: its insert,
        // unless it has to wait for this transaction.
        for (int i = 0; i < 30 && !other.inserted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const db::Result<int> written = db::execute("INSERT INTO 计数 (用户) VALUES (N'甲')");
        ASSERT_TRUE(written.ok()) << written.error().description.toStdString();
        mine = tx.commit();
    }
    other.join();
    EXPECT_TRUE(mine.ok()) << mine.error().description.toStdString();
    EXPECT_TRUE(other.saved) << other.error;
    EXPECT_EQ(db::scalar("SELECT count(*) FROM 计数")->toInt(), 2);
}

}  // namespace
