/*
 * Checks how a command line leads either to the main window or to the login window. DecideStartup
 * puts ten comma-separated values into the shared Login(), connects with the stored settings and
 * confirms staff member, post and department in the database; if one step fails, the login window
 * is the answer. Settings must therefore be written before it is called. The failure tests also
 * look at what is left in the shared login and at what the messages reveal.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/globals.h"
#include "app/startup.h"
#include "db/connection.h"
#include "platform/settings.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

namespace {

using app::DecideStartup;
using app::Login;
using app::StartupDecision;
using testsupport::ScriptedMessages;
using testsupport::TestDatabase;

// Staff "a" holds post "e" of department "c"; "x" has left; "y" left the post.
const char* kFixture = R"sql(
INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('c', 'd', 'g');
INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES ('e', 'f', 'c', 'i');
INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES ('e2', 'f2', 'c2', 'i');
INSERT INTO 员工档案 (工号, 姓名, 帐号密码, 离职日期) VALUES ('a', 'b', 'pw', NULL);
INSERT INTO 员工档案 (工号, 姓名, 帐号密码, 离职日期) VALUES ('x', 'X', 'pw', '2024-01-01 00:00:00');
INSERT INTO 员工档案 (工号, 姓名, 帐号密码, 离职日期) VALUES ('y', 'Y', 'pw', NULL);
INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES ('a', 'e', 1, NULL);
INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES ('x', 'e', 1, NULL);
INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES ('y', 'e', 1, '2024-01-01 00:00:00');
)sql";

// Login, globals and connection belong to the whole process, so each test starts from empty values
// and ends with the connection closed. Otherwise a check such as isOpen() could pass or fail
// because of an earlier test.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        Login().clear();
        app::AppGlobals() = app::Globals();
    }
    void TearDown() override { db::Connection::close(); }
};

TEST_F(Startup, TenValuesOfAConfirmedLoginGoStraightToTheMainWindow) {
    TestDatabase database(kFixture);
    database.writeSettings();
    // Closes the connection opened for the test data, so that isOpen() at the end proves that
    // DecideStartup connected by itself with the written settings.
    db::Connection::close();
    ScriptedMessages boxes;  // no box may appear

    EXPECT_EQ(DecideStartup("a,b,c,d,e,f,g,h,i,j"), StartupDecision::ShowMainWindow);
    EXPECT_EQ(Login().values(), QString("a,b,c,d,e,f,g,h,i,j").split(','));
    EXPECT_EQ(app::AppGlobals().HostCommandLine, "a,b,c,d,e,f,g,h,i,j");
    // SetUp replaced the globals with fresh ones, so both titles were filled in during this
    // startup.
    EXPECT_EQ(app::AppGlobals().CompanyTitle, "测试物业管理有限公司");
    EXPECT_EQ(app::AppGlobals().CompanyTitleEnglish, "Test Property Management Co., Ltd.");
    EXPECT_TRUE(db::Connection::isOpen());
}

TEST_F(Startup, BlanksStayAndAnEleventhValueIsIgnored) {
    TestDatabase database(kFixture);
    database.writeSettings();
    ScriptedMessages boxes;

    // The values are stored untrimmed, yet the login is still confirmed: " a ", "e " and " c" have
    // to match staff a, post e and department c. The split is at commas only, and what follows the
    // tenth value is dropped.
    EXPECT_EQ(DecideStartup(" a ,b , c,d,e ,f,g,h,i, j ,extra"), StartupDecision::ShowMainWindow);
    EXPECT_EQ(Login().CurrentStaffNo, " a ");
    EXPECT_EQ(Login().CurrentDeptCode, " c");
    EXPECT_EQ(Login().CurrentPostCode, "e ");
    EXPECT_EQ(Login().CurrentPostCategoryName, " j ");
}

TEST_F(Startup, UnconfirmedLoginFallsBackToTheLoginWindow) {
    TestDatabase database(kFixture);
    database.writeSettings();
    ScriptedMessages boxes;
    // Each line breaks one condition that the confirmed login of "a" meets. Every row has ten
    // values, so none is turned down merely for being too short.
    const char* untrusted[] = {
        "nobody,b,c,d,e,f,g,h,i,j",  // no such staff member
        "x,b,c,d,e,f,g,h,i,j",       // has left
        "y,b,c,d,e,f,g,h,i,j",       // no longer holds the post
        "a,b,c2,d,e,f,g,h,i,j",      // post of another department
        "a,b,c,d,e2,f,g,h,i,j",      // a post not held
        "超级用户,,,,,,,,,",         // the super user never comes from outside
    };
    for (const char* line : untrusted) {
        EXPECT_EQ(DecideStartup(line), StartupDecision::ShowLogin) << line;
        // A refused identity is wiped, so nothing later can work under it. This differs from an
        // unreachable database, where the values stay.
        EXPECT_EQ(Login().values().join(""), "") << line;
        // Launcher mode still follows the command line.
        EXPECT_EQ(app::AppGlobals().HostCommandLine, line);
    }
}

TEST_F(Startup, UnreachableDatabaseShowsBothMessagesThenTheLogin) {
    // SQLite can create a missing file but not a missing folder, so this path can't be opened.
    testsupport::TestSettings settings({{"DBConfig/Driver", "SQLite"}, {"DBConfig/DBname", "/nonexistent/estate.db"}});
    ScriptedMessages boxes;
    // The order is fixed: first the box with the error detail, then the general one.
    boxes.expectPrefix("错误信息：").expect("数据库连接失败!");

    EXPECT_EQ(DecideStartup("a,b,c,d,e,f,g,h,i,j"), StartupDecision::ShowLogin);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].title, "信息文本");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(boxes.shown()[1].title, "连接提示");
    EXPECT_EQ(boxes.shown()[1].icon, platform::MsgIcon::Information);
    // The values stay until an ordinary login replaces them.
    EXPECT_EQ(Login().CurrentStaffNo, "a");
}

TEST_F(Startup, EmptyOrShortCommandLineMakesNoConnection) {
    testsupport::TestSettings settings({{"DBConfig/Driver", "SQLite"}, {"DBConfig/DBname", "/nonexistent/estate.db"}});
    ScriptedMessages boxes;  // a connection attempt would show two boxes
    // Neither line has ten values, so the decision falls before any connection is tried.
    for (const char* line : {"", "a,b,c"}) {
        EXPECT_EQ(DecideStartup(line), StartupDecision::ShowLogin);
        EXPECT_FALSE(db::Connection::isOpen());
    }
}

// The password contains a semicolon, which would end the value early in a connection string.
// Braces around it prevent that, and a closing brace inside them is written twice. The boxes must
// not show the password, even though the string holds it.
TEST_F(Startup, MissingSettingsFailToConnectAndNeverShowThePassword) {
    testsupport::TestSettings settings({{"DBConfig/Svr", "127.0.0.1,1"},
                                        {"DBConfig/UID", "sa"},
                                        {"DBConfig/PWD", "Top;Secret}'"},
                                        {"DBConfig/DBname", "estate"}});
    ScriptedMessages boxes;
    boxes.expectPrefix("错误信息：").expect("数据库连接失败!");
    EXPECT_FALSE(app::ReadSettingsAndConnect());
    for (const auto& r : boxes.shown())
        EXPECT_FALSE(r.text.contains("Secret")) << r.text.toStdString();
    // The connection string was built with the quoted password.
    EXPECT_TRUE(app::DbConnectionString().contains("PWD={Top;Secret}}'}"));
}

TEST_F(Startup, UnreadableSettingsOrAnUnknownDriverNameTheFileAndTheKey) {
    // The driver name has 1000 characters, of which the message may quote 40: the thirty a's and
    // ten z's, followed by an ellipsis. Searching for the first 41 catches a cut that comes one
    // character too late.
    const QString longValue = QString(30, 'a') + QString(970, 'z');
    const struct {
        const char* what;
        QString driver;  // written as DBConfig/Driver; "-" removes the file, "/" makes it a folder
        QStringList shown, hidden;
    } cases[] = {
        {"no file", "-", {"[DBConfig]"}, {}},
        {"a folder", "/", {"[DBConfig]"}, {}},
        {"unknown driver", "MySQL", {"[DBConfig] Driver", "\"MySQL\""}, {}},
        {"long driver", longValue, {"[DBConfig] Driver", "\"" + longValue.left(40) + "…\""}, {longValue.left(41)}},
    };
    for (const auto& c : cases) {
        testsupport::TestSettings settings({{"DBConfig/Svr", "127.0.0.1,1"}, {"DBConfig/PWD", "Top;Secret"}});
        const QString file = platform::Settings::filePath();
        // Both cases remove the file first, because a folder can take over the path only once it
        // is free.
        if (c.driver == "-" || c.driver == "/") {
            ASSERT_TRUE(QFile::remove(file));
        } else {
            settings.write(
                {{"DBConfig/Svr", "127.0.0.1,1"}, {"DBConfig/PWD", "Top;Secret"}, {"DBConfig/Driver", c.driver}});
        }
        if (c.driver == "/") {
            ASSERT_TRUE(QDir().mkdir(file));
        }
        // An earlier test or round may have left a connection string behind, so the check compares
        // before with after and doesn't expect an empty one. An unchanged string shows that the
        // settings were turned down before one was built.
        const QString before = app::DbConnectionString();
        ScriptedMessages boxes;
        boxes.expectPrefix("错误信息：").expect("数据库连接失败!");

        EXPECT_FALSE(app::ReadSettingsAndConnect()) << c.what;
        ASSERT_EQ(boxes.shown().size(), 2) << c.what;
        const QString text = boxes.shown()[0].text;
        EXPECT_TRUE(text.contains(file)) << c.what << ": " << text.toStdString();
        for (const QString& part : c.shown)
            EXPECT_TRUE(text.contains(part)) << c.what << ": " << text.toStdString();
        for (const QString& part : c.hidden)
            EXPECT_FALSE(text.contains(part)) << c.what;
        EXPECT_FALSE(text.contains("Secret")) << c.what;
        // No attempt was made with whatever the settings held.
        EXPECT_EQ(app::DbConnectionString(), before) << c.what;
        EXPECT_FALSE(db::Connection::isOpen()) << c.what;
    }
}

TEST(VersionLabel, ReadsMajorDotMinorVersion) { EXPECT_EQ(app::VersionLabelText(), "V1.0版"); }

}  // namespace
