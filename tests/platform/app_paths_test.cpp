/*
 * Checks how outside file names are turned into plain names and joined to a folder, and where the
 * work and temp folders end up. The fixture gives each test a fresh temporary root with a
 * "pictures" folder in it, and the name and link tests create real files there, so the results are
 * checked against the file system and not just as strings. The folder settings are static and the
 * default comes from an environment variable, so both have to be put back after use or they would
 * leak into later tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/app_paths.h"

using platform::AppPaths;

namespace {

class AppPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("pictures")));
        folder = root.filePath(QStringLiteral("pictures"));
    }
    // Runs even when a test stops at a failed ASSERT, so a folder set there can't outlive the
    // temporary root it points into.
    void TearDown() override {
        AppPaths::setWorkFolder(QString());
        AppPaths::setProgramFolder(QString());
    }
    // Everything that landed anywhere under the temporary root, relative to it.
    QStringList filesUnderRoot() const {
        QStringList out;
        const QDir dir(root.path());
        // Looks at the root's top level only: files inside "pictures" don't show, but one that
        // climbed out with "../" does. Hidden is needed to notice escaped dot files.
        for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            out << fi.fileName();
        return out;
    }

    QTemporaryDir root;
    QString folder;
};

TEST_F(AppPathsTest, HostileNamesBecomePlainNamesInsideTheFolder) {
    // Both slash styles separate, and only the last part counts, so "a/b" gives "b" while "a/"
    // leaves nothing and is refused. "C:x.txt" has no slash, so its colon is replaced instead.
    // Device names get an underscore even with an extension, but only on an exact stem: "com1.jpg"
    // changes, "COM10.jpg" doesn't.
    const struct {
        QString name;
        QString plain;  // empty: refused
    } cases[] = {
        {QStringLiteral("../x"), QStringLiteral("x")},
        {QStringLiteral("..\\x"), QStringLiteral("x")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("a/b"), QStringLiteral("b")},
        {QStringLiteral("C:\\x"), QStringLiteral("x")},
        {QStringLiteral("D:\\报修\\2019\\报修图片1.jpg"), QStringLiteral("报修图片1.jpg")},
        {QStringLiteral("C:x.txt"), QStringLiteral("C_x.txt")},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("."), QString()},
        {QStringLiteral("..."), QString()},
        {QStringLiteral(""), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("a/.."), QString()},
        {QStringLiteral("a/"), QString()},
        {QStringLiteral("\\"), QString()},
        {QStringLiteral("\x01\x1f"), QString()},
        {QStringLiteral("a\tb\nc\x7f.txt"), QStringLiteral("abc.txt")},
        {QString::fromUtf8("x\0y.jpg", 7), QStringLiteral("xy.jpg")},
        {QStringLiteral(u"\u202Egpj.exe"), QStringLiteral("gpj.exe")},  // right-to-left override
        {QStringLiteral("a<b>c:d\"e|f?g*h.txt"), QStringLiteral("a_b_c_d_e_f_g_h.txt")},
        {QStringLiteral("name. . "), QStringLiteral("name")},
        {QStringLiteral("  合同 (2019).docx "), QStringLiteral("合同 (2019).docx")},
        {QStringLiteral("CON"), QStringLiteral("_CON")},
        {QStringLiteral("nul.txt"), QStringLiteral("_nul.txt")},
        {QStringLiteral("com1.jpg"), QStringLiteral("_com1.jpg")},
        {QStringLiteral("COM10.jpg"), QStringLiteral("COM10.jpg")},
        {QStringLiteral("console.log"), QStringLiteral("console.log")},
        {QStringLiteral("报修图片1.jpg"), QStringLiteral("报修图片1.jpg")},
        {QStringLiteral("设备台账 😀.xlsx"), QStringLiteral("设备台账 😀.xlsx")},
        {QStringLiteral(u"图\xD800.jpg"), QStringLiteral(u"图\uFFFD.jpg")},  // half a pair
        {QStringLiteral(u"图\xDC00\xD83D.jpg"), QStringLiteral(u"图\uFFFD\uFFFD.jpg")},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden")},
    };
    for (const auto& c : cases) {
        // Adds the raw name to any failure message, as the cases share the same assertions.
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(AppPaths::plainFileName(c.name), c.plain);
        const QString path = AppPaths::fileInFolder(folder, c.name);
        if (c.plain.isEmpty()) {
            EXPECT_TRUE(path.isEmpty()) << path.toStdString();
            continue;
        }
        EXPECT_EQ(path, folder + u'/' + c.plain);
        // Writing there really lands in the folder, under that name.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        file.close();
        // Canonical paths resolve links and need an existing file, so this has to follow the open
        // above.
        EXPECT_EQ(QFileInfo(path).canonicalPath(), QFileInfo(folder).canonicalFilePath());
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).contains(c.plain));
        // Several cases share a plain name, such as "x"; a leftover file would let a later one
        // pass the listing check without creating anything.
        QFile::remove(path);
    }
    EXPECT_EQ(filesUnderRoot(), QStringList{QStringLiteral("pictures")});
}

TEST_F(AppPathsTest, OverlongNameIsCutToTheFileSystemLimitKeepingTheExtension) {
    // Each of these characters takes 3 bytes in UTF-8, so the name is 300 * 3 + 4 = 904 bytes
    // though only 304 characters long.
    const QString name = QString(300, QChar(u'图')) + QStringLiteral(".jpg");
    const QString plain = AppPaths::plainFileName(name);
    EXPECT_LE(plain.toUtf8().size(), 255);
    // Guards against cutting too much: ".jpg" leaves 251 bytes, room for 83 whole characters,
    // which makes 249 + 4 = 253.
    EXPECT_GE(plain.toUtf8().size(), 250);
    EXPECT_TRUE(plain.endsWith(QStringLiteral(".jpg")));

    // Not half an emoji at the cut either.
    const QString emoji = QStringLiteral("a") + QString::fromUtf8("😀").repeated(100) + QStringLiteral(".png");
    const QString cut = AppPaths::plainFileName(emoji);
    EXPECT_LE(cut.toUtf8().size(), 255);
    // An emoji is two UTF-16 units; a lone half would become a replacement character in UTF-8 and
    // the round trip would differ.
    EXPECT_EQ(QString::fromUtf8(cut.toUtf8()), cut);

    QFile file(AppPaths::fileInFolder(folder, name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
}

TEST_F(AppPathsTest, LinksThatLeadOutOfTheFolderAreRefused) {
    const QString outside = root.filePath(QStringLiteral("secret.txt"));
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(outside).open(QIODevice::WriteOnly);
    const QString inside = folder + QStringLiteral("/a.jpg");
    QFile(inside).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/evil.jpg")));
    // The target is never created, so the link has nothing to resolve to, yet writing through it
    // would create a file outside the folder.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("missing.txt")), folder + QStringLiteral("/dangling.jpg")));
    ASSERT_TRUE(QFile::link(inside, folder + QStringLiteral("/same.jpg")));

    EXPECT_EQ(AppPaths::fileInFolder(folder, QStringLiteral("evil.jpg")), QString());
    EXPECT_EQ(AppPaths::fileInFolder(folder, QStringLiteral("dangling.jpg")), QString());
    // A link is accepted when its target stays in the folder, and the result is the link's own
    // path, not that of a.jpg.
    EXPECT_EQ(AppPaths::fileInFolder(folder, QStringLiteral("same.jpg")), folder + QStringLiteral("/same.jpg"));
    EXPECT_EQ(AppPaths::fileInFolder(folder + QStringLiteral("/./"), QStringLiteral("b.jpg")),
              folder + QStringLiteral("/b.jpg"));
    EXPECT_EQ(AppPaths::fileInFolder(QString(), QStringLiteral("b.jpg")), QString());
}

TEST_F(AppPathsTest, WorkAndTempFoldersAreCreatedOnFirstUse) {
    // Neither level exists yet, so the parent has to be created as well.
    const QString work = root.filePath(QStringLiteral("work/deeper"));
    AppPaths::setWorkFolder(work);
    EXPECT_EQ(AppPaths::workFolder(), work);
    EXPECT_TRUE(QFileInfo(work).isDir());
    EXPECT_EQ(AppPaths::tempFolder(), work + QStringLiteral("/Temp"));
    EXPECT_TRUE(QFileInfo(work + QStringLiteral("/Temp")).isDir());
}

TEST_F(AppPathsTest, DefaultWorkFolderIsThePerUserDataFolder) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // Tells a variable that was set but empty from one that was unset, which qgetenv alone doesn't
    // make plain.
    const bool hadValue = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("share")).toUtf8());
    // Both folders are fetched while the variable is redirected, and it is restored before the
    // first expectation, so no check can leave the process with the changed value.
    const QString work = AppPaths::workFolder();
    const QString temp = AppPaths::tempFolder();
    if (hadValue)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");

    EXPECT_EQ(work, root.filePath(QStringLiteral("share/Orlimar2011")));
    EXPECT_TRUE(QFileInfo(work).isDir());
    EXPECT_TRUE(QFileInfo(temp).isDir());
}

}  // namespace
