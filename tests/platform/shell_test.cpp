/*
 * These tests cover how Shell turns a text into a URL, opens files and addresses, starts programs
 * and uses the clipboard. Where a RecordedShell is alive, requests are recorded and it decides the
 * result, so no program runs. The tests without one really start processes, and one of them puts
 * its own xdg-open script in front of the PATH.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/shell.h"
#include "support/recorded_shell.h"

using platform::Shell;
using platform::ShellAction;
using testsupport::RecordedShell;

namespace {

TEST(Shell, LocalPathsBecomeFileUrlsAndAddressesStayAddresses) {
    const struct {
        QString text;
        QUrl url;
    } cases[] = {
        {QStringLiteral("/tmp/报修 单.pdf"), QUrl::fromLocalFile(QStringLiteral("/tmp/报修 单.pdf"))},
        {QStringLiteral("/tmp/a/../b.docx"), QUrl::fromLocalFile(QStringLiteral("/tmp/b.docx"))},
        {QStringLiteral("a.xlsx"), QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("a.xlsx")))},
        // A drive letter is not a scheme.
        {QStringLiteral("C:/x.doc"), QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("C:/x.doc")))},
        {QStringLiteral("https://example.com/a?b=1&c=中"), QUrl(QStringLiteral("https://example.com/a?b=1&c=中"))},
        {QStringLiteral(" http://example.com "), QUrl(QStringLiteral("http://example.com"))},
        {QStringLiteral("mailto:repair@example.com"), QUrl(QStringLiteral("mailto:repair@example.com"))},
        {QStringLiteral("www.example.com/x"), QUrl(QStringLiteral("http://www.example.com/x"))},
        {QStringLiteral("   "), QUrl()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shell::urlFor(c.text), c.url) << c.text.toStdString();
}

TEST(Shell, OpenHandsExistingFilesAndAddressesToTheDesktop) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("合同.docx"));
    QFile(file).open(QIODevice::WriteOnly);

    // Created after the file is in place and kept until the end of the test, so the calls below
    // are recorded and not carried out.
    RecordedShell shell;
    EXPECT_TRUE(Shell::open(file));
    EXPECT_TRUE(Shell::open(QStringLiteral("https://example.com")));
    // A missing file or a blank text is refused before anything starts.
    EXPECT_FALSE(Shell::open(dir.filePath(QStringLiteral("missing.docx"))));
    EXPECT_FALSE(Shell::open(QString()));

    // Four calls but two requests: the missing file and the empty text never got as far as the
    // desktop.
    ASSERT_EQ(shell.requests().size(), 2);
    EXPECT_EQ(shell.requests().at(0).action, ShellAction::Open);
    EXPECT_EQ(shell.openedFiles(), QStringList{file});
    EXPECT_EQ(shell.requests().at(1).url, QUrl(QStringLiteral("https://example.com")));
}

// The desktop's opener as a script in front of the PATH: it says by its exit
// status whether a program took the file, or keeps running while one shows it.
TEST(Shell, OpeningAFileSaysWhetherAProgramTookIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("附件.xyz"));
    QFile(file).open(QIODevice::WriteOnly);
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front so that its xdg-open is found first. The old PATH stays behind it
    // because the script still needs programs such as sleep.
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
    const struct {
        const char* script;
        bool opened;
    } cases[] = {{"exit 3", false}, {"exit 0", true}, {"sleep 5", true}};
    // Exit status 3 means that nothing took the file and 0 that something did. The script that
    // sleeps is still running when open() has to answer, which counts as opened.
    for (const auto& c : cases) {
        QFile opener(dir.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write(QByteArray("#!/bin/sh\n") + c.script + '\n');
        // The script must be closed before it runs: its text may still be buffered, and Linux
        // refuses to execute a file that is open for writing.
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(Shell::open(file), c.opened) << c.script;
        // The limit lies below the script's five seconds, so waiting for it to end would fail
        // here.
        EXPECT_LT(took.elapsed(), 4000) << c.script;  // a viewer is not waited for
    }
    // The environment belongs to the whole test process, so the old PATH is put back for the tests
    // that follow.
    qputenv("PATH", path);
}

TEST(Shell, ResponderDecidesWhetherItWorked) {
    // With false, the recorder answers that each request failed. The requests are still recorded,
    // which the size check below relies on.
    RecordedShell shell(false);
    EXPECT_FALSE(Shell::open(QStringLiteral("http://example.com")));
    EXPECT_FALSE(Shell::startProgram(QStringLiteral("notepad"), {QStringLiteral("a.txt")}));
    ASSERT_EQ(shell.requests().size(), 2);
    EXPECT_EQ(shell.requests().at(1).action, ShellAction::StartProgram);
    EXPECT_EQ(shell.requests().at(1).program, QStringLiteral("notepad"));
    EXPECT_EQ(shell.requests().at(1).arguments, QStringList{QStringLiteral("a.txt")});
}

TEST(Shell, StartProgramReportsWhetherTheProgramStarted) {
    EXPECT_TRUE(Shell::startProgram(QStringLiteral("/bin/true"), {QStringLiteral("x")}));
    EXPECT_FALSE(Shell::startProgram(QStringLiteral("/nonexistent/program")));
    // A name made of blanks is refused like a program that doesn't exist.
    EXPECT_FALSE(Shell::startProgram(QStringLiteral(" ")));
}

TEST(Shell, ClipboardKeepsTextAndPictures) {
    Shell::setClipboardText(QStringLiteral("报修单号 R2019-0001"));
    EXPECT_EQ(Shell::clipboardText(), QStringLiteral("报修单号 R2019-0001"));

    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    // One coloured pixel away from the centre and the corners would show a picture that came back
    // mirrored or shifted, which a plain white one could not.
    image.setPixel(1, 2, qRgb(200, 10, 30));
    Shell::setClipboardImage(image);
    const QImage back = Shell::clipboardImage();
    // A size mismatch stops the test here, because pixel() must not be asked for a point outside
    // the picture.
    ASSERT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixel(1, 2), qRgb(200, 10, 30));
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace
