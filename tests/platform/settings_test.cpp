/*
 * These tests check how Settings looks up a value by section and key in the INI file at
 * Settings::filePath(). A TestSettings object places that file in a folder of its own and must
 * stay alive while the static Settings calls run. One test starts from given values, one
 * overwrites the file with raw bytes, and one takes the file away.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/settings.h"
#include "support/test_settings.h"

namespace {

using platform::Settings;

TEST(Settings, ReadsSectionsAndKeysAsWrittenWithFallbacks) {
    // The backslash, comma and semicolon are characters that INI readers often treat as an escape,
    // a list separator or a comment, and here they must come back as plain text.
    testsupport::TestSettings settings({{"DBConfig/Svr", "db01\\SQLEXPRESS"},
                                        {"DBConfig/PWD", "a,b;c"},
                                        {"CompanyName/Name", "翠湖物业管理有限公司"}});
    EXPECT_EQ(Settings::text("DBConfig", "Svr"), "db01\\SQLEXPRESS");
    EXPECT_EQ(Settings::text("DBConfig", "PWD"), "a,b;c");
    EXPECT_EQ(Settings::text("CompanyName", "Name"), "翠湖物业管理有限公司");
    EXPECT_EQ(Settings::text("DBConfig", "UID"), "");
    EXPECT_EQ(Settings::text("DBConfig", "Edition", "2000"), "2000");
    EXPECT_TRUE(Settings::contains("DBConfig", "Svr"));
    EXPECT_FALSE(Settings::contains("DBConfig", "UID"));
    EXPECT_TRUE(Settings::filePath().startsWith(settings.folder()));
}

TEST(Settings, ReadsAHandWrittenIniFile) {
    testsupport::TestSettings settings;
    QFile f(Settings::filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Line ends are mixed, blanks surround one equals sign and the company name is raw UTF-8. The
    // second Svr, under [Other], must not override the one in [DBConfig].
    f.write(
        "; written by the installer\r\n[DBConfig]\r\nSvr = 10.1.1.5\r\nDBname=wuye, main\r\n"
        "pwd=\"p\\\"w,1\"\r\nDriver=SQLite\r\n"
        "[CompanyName]\nName=\xe9\x87\x91\xe6\xa1\x82\xe7\x89\xa9\xe4\xb8\x9a\n[Other]\nSvr=wrong\n");
    f.close();
    EXPECT_EQ(Settings::text("DBConfig", "Svr"), "10.1.1.5");
    EXPECT_EQ(Settings::text("DBConfig", "DBname"), "wuye, main");
    EXPECT_EQ(Settings::text("DBConfig", "Driver"), "SQLite");
    EXPECT_EQ(Settings::text("DBConfig", "PWD"), "p\"w,1");  // key names ignore case, quotes come off
    EXPECT_EQ(Settings::text("CompanyName", "Name"), "金桂物业");
}

TEST(Settings, AMissingFileOrAFolderIsNotReadable) {
    testsupport::TestSettings settings({{"DBConfig/Driver", "SQLite"}});
    EXPECT_TRUE(Settings::readable());
    ASSERT_TRUE(QFile::remove(Settings::filePath()));
    EXPECT_FALSE(Settings::readable());
    // A folder now has the file's name, so a check for mere existence would wrongly call it
    // readable.
    ASSERT_TRUE(QDir().mkdir(Settings::filePath()));
    EXPECT_FALSE(Settings::readable());
    EXPECT_EQ(Settings::text("DBConfig", "Driver", "none"), "none");
}

}  // namespace
