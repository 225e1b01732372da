// The attachments of a project in the entry panel of 工程项目立项申请: picked
// files wait as pending rows, are stored whole, and each stored attachment
// opens its own content even where names repeat.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <string>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTemporaryDir>

#include "application_fixture.h"
#include "db/query.h"
#include "db/schema.h"
#include "platform/app_paths.h"
#include "projects/attachments.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"

namespace {

using projects::frm工程项目立项申请;
using testsupport::gridRows;
using testsupport::rowsOf;
using Label = projects::ApplicationLabel;

// Drives the attachment grid MSFlexGrid2 through the real window. The fixture adds a temporary
// directory, which holds both the picked files and the work folder, a script of answers for the
// file dialog, and a record of the files handed to the shell. A test opens the entry panel by a
// click in column 8 of a project list, queues a dialog answer before it clicks AddAttachment, and
// then opens rows by column 2 or saves with Confirm. What comes of it is checked in the grid, in
// the table 零星工程附件 and in the bytes of the opened files.
class ApplicationAttachments : public testsupport::ApplicationRegister {
protected:
    void SetUp() override {
        ApplicationRegister::SetUp();
        platform::AppPaths::setWorkFolder(work.filePath(QStringLiteral("work")));
    }
    // The work folder is a static setting that outlives the test, so it is reset here, while
    // `work` still exists: the QTemporaryDir goes only with the fixture object, after TearDown.
    void TearDown() override {
        platform::AppPaths::setWorkFolder(QString());
        ApplicationRegister::TearDown();
    }
    // A file `name` with `content` in the picked folder `folder`.
    QString pickedFile(const QString& folder, const QString& name, const QByteArray& content) {
        // QFile creates no folders, and mkpath makes all levels at once, as a nested `folder` such
        // as 现场资料/二〇二六年三月 needs.
        QDir().mkpath(work.filePath(folder));
        const QString path = QDir(work.filePath(folder)).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when `f` goes out of scope on return; the caller
        // gets a path whose content is complete.
        f.write(content);
        return path;
    }
    static QByteArray contentOf(const QString& path) {
        QFile f(path);
        // A failed open gives a text of its own, so that it cannot pass for an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    QTemporaryDir work;
    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordedShell shell;
};

TEST_F(ApplicationAttachments, PendingFilesAreStoredWholeAndSameNamedOnesOpenTheirOwnContent) {
    // The length is given because the constructor would otherwise stop at the null byte: 6 bytes
    // before it, the null itself and 8 after it make 15.
    const QByteArray first("first \0 content", 15);
    // 70,006 bytes, more than a 16-bit length can count; the different tail shows that the end
    // arrived too.
    const QByteArray second = QByteArray(70000, 'x') + "second";
    const QString a = pickedFile(QStringLiteral("a"), QStringLiteral("现场说明.txt"), first);
    const QString b = pickedFile(QStringLiteral("b"), QStringLiteral("现场说明.txt"), second);
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    ASSERT_TRUE(child<QFrame>(w, "Picture3")->isVisible());
    platform::FlexGrid* files = grid(w, "MSFlexGrid2");
    // The one row is the heading, so attachments start at row 1.
    EXPECT_EQ(files->rows(), 1);

    // Three clicks take these answers in order; the third carries no path, and the grid gains just
    // two rows.
    dialogs.expectOpen(a).expectOpen(b).expectOpen(QString());
    for (int i = 0; i < 3; ++i)
        clickLabel(w, Label::AddAttachment);
    // A pending row shows the full path and has nothing in column 3, where a stored one has its
    // ID.
    EXPECT_EQ(gridRows(files), QStringList({a + "|立项申请|查看|", b + "|立项申请|查看|"}));
    // A pending file opens where it lies.
    testsupport::click(w, "MSFlexGrid2", 2, 2);
    // Both rows end in the same file name, so the whole path is compared to show that row 2 opened
    // `b`.
    EXPECT_EQ(shell.openedFiles(), QStringList({b}));

    // 确定 stores the pending files under the project shown.
    testsupport::typeText(box(w, 1), QStringLiteral("张伟"));
    clickLabel(w, Label::Confirm);
    ASSERT_TRUE(messages.shown().isEmpty());
    const QStringList stored = rowsOf(
        QStringLiteral("SELECT ID, 编号, 性质, 附件名称, 序 FROM 零星工程附件 ORDER BY ID"));
    // Stops the test here if a row is missing, as both are indexed below.
    ASSERT_EQ(stored.size(), 2);
    // The folder is dropped from the stored name, and the kind is 申请, not the 立项申请 of the pending
    // row. The ID in front is left open.
    EXPECT_TRUE(stored[0].endsWith("|LX-01(2026)-00000001|申请|现场说明.txt|<null>"));
    const QString firstId = stored[0].section('|', 0, 0);
    const QString secondId = stored[1].section('|', 0, 0);
    EXPECT_EQ(db::scalar(QStringLiteral("SELECT 附件内容 FROM 零星工程附件 WHERE ID = ?"), {firstId})->toByteArray(),
              first);
    EXPECT_EQ(files->textMatrix(2, 0), "现场说明.txt");
    // The save itself puts the new ID into the row, without the panel being opened again.
    EXPECT_EQ(files->textMatrix(2, 3), secondId);

    // Listed again: the kind as stored; each opens its own bytes.
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    EXPECT_EQ(gridRows(files),
              QStringList({"现场说明.txt|申请|查看|" + firstId, "现场说明.txt|申请|查看|" + secondId}));
    testsupport::click(w, "MSFlexGrid2", 1, 2);
    testsupport::click(w, "MSFlexGrid2", 2, 2);
    // Leaves out the first entry, the pending file opened before the save.
    const QStringList opened = shell.openedFiles().mid(1);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(contentOf(opened[0]), first);
    EXPECT_EQ(contentOf(opened[1]), second);
    EXPECT_TRUE(opened[0].startsWith(platform::AppPaths::workFolder()));
    EXPECT_FALSE(QFileInfo(opened[0]).isExecutable());

    // Opened again, a row shows the copy it made; the next listing reads afresh.
    database.run(QStringLiteral("UPDATE 零星工程附件 SET 附件内容 = X'4E4557' WHERE ID = ") + firstId);
    testsupport::click(w, "MSFlexGrid2", 1, 2);
    // The table now holds other bytes for this ID, yet the row still gives its earlier copy.
    EXPECT_EQ(contentOf(shell.openedFiles().last()), first);
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    testsupport::click(w, "MSFlexGrid2", 1, 2);
    // The bytes 4E 45 57 written by the update spell NEW; listing the project again made the row
    // read them.
    EXPECT_EQ(contentOf(shell.openedFiles().last()), "NEW");
}

// A pending file is read before the save takes the database's write lock: a
// slow share (here a pipe that another user's write has to get through
// before it delivers) keeps nobody waiting.
TEST_F(ApplicationAttachments, PendingFilesAreReadBeforeTheSaveLocksTheDatabase) {
    QDir().mkpath(work.filePath(QStringLiteral("share")));
    const QString pipe = QDir(work.filePath(QStringLiteral("share"))).filePath(QStringLiteral("慢.txt"));
    // Opening a pipe waits until its other end is opened too, so the save and the thread below
    // meet at the moment the file is read.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    dialogs.expectOpen(pipe);
    clickLabel(w, Label::AddAttachment);

    // `otherError` needs no such guard: the thread alone writes it, and it is read only after the
    // join.
    std::atomic<bool> otherWrote = false;
    std::string otherError;
    std::thread share([&] {
        QFile f(pipe);
        if (!f.open(QIODevice::WriteOnly))  // waits until the save opens the file
            return;
        // Another user writes while the file is being read.
        const db::Status written = db::runSqliteScriptTexts(
            database.path(), {QStringLiteral("CREATE TABLE 另一用户 (x); DROP TABLE 另一用户;")});
        // Creating and dropping a table needs the write lock but leaves the schema as it was. If
        // the save already held the lock, this write could not get through.
        otherWrote = written.ok();
        if (!written)
            otherError = written.error().description.toStdString();
        // Sent only after the other user's write has ended, so the save cannot finish reading
        // earlier. The pipe closes with `f`, which gives the reader its end of file.
        f.write("slow share");
    });
    testsupport::typeText(box(w, 1), QStringLiteral("张伟"));
    clickLabel(w, Label::Confirm);
    // Must come before the checks, which read what the thread wrote.
    share.join();
    EXPECT_TRUE(otherWrote) << otherError;
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT 附件名称, 附件内容 FROM 零星工程附件")),
              QStringList({"慢.txt|slow share"}));
}

// A pending file that cannot be read stops the save before anything is written.
TEST_F(ApplicationAttachments, AnUnreadablePendingFileStopsTheSaveBeforeAnyWrite) {
    const QString gone = pickedFile(QStringLiteral("a"), QStringLiteral("说明.txt"), "x");
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    dialogs.expectOpen(gone);
    clickLabel(w, Label::AddAttachment);
    // Removed only once it is a pending row, so that the failure comes at the save and not at the
    // picking.
    ASSERT_TRUE(QFile::remove(gone));
    // Whole rows are kept, so a change in any column would show, including the name changed next.
    const QStringList before = rowsOf(QStringLiteral("SELECT * FROM 零星工程立项记录 ORDER BY ID"));
    testsupport::typeText(box(w, 1), QStringLiteral("改名"));
    messages.expectPrefix(QString());
    clickLabel(w, Label::Confirm);
    EXPECT_TRUE(messages.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM 零星工程立项记录 ORDER BY ID")), before);
    EXPECT_TRUE(rowsOf(QStringLiteral("SELECT ID FROM 零星工程附件")).isEmpty());
}

TEST_F(ApplicationAttachments, APendingFilesPathShowsWhole) {
    const QString path = pickedFile(
        QStringLiteral("现场资料/二〇二六年三月"),
        QStringLiteral("二〇二六年三月翠湖花园八栋外墙瓷砖脱落现场勘察报告及维修方案（最终版）.docx"), "x");
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    dialogs.expectOpen(path);
    clickLabel(w, Label::AddAttachment);
    EXPECT_EQ(grid(w, "MSFlexGrid2")->textMatrix(1, 0), path);
    // Holding the whole path in the cell is not enough; no text of the grid may be cut when shown
    // either.
    EXPECT_EQ(testsupport::cutTexts(grid(w, "MSFlexGrid2")), QStringList());
}

TEST_F(ApplicationAttachments, AFileNoProgramOpensIsNamedToTheUser) {
    database.run(
        QStringLiteral("INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容) VALUES"
                       " (41, 'LX-01(2026)-00000001', '申请', '图纸.dwg', X'414243')"));
    const QString pending = pickedFile(QStringLiteral("a"), QStringLiteral("草图.dwg"), "x");
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    testsupport::click(w, "MSFlexGrid1", 1, 8);
    dialogs.expectOpen(pending);
    clickLabel(w, Label::AddAttachment);
    // Made only now, when both rows are listed, so that the two openings below fail and each
    // brings its message.
    testsupport::RecordedShell nothingOpensIt(false);
    // A stored file is named by the copy written out, a pending one where it lies.
    messages.expect(QStringLiteral("不能打开文件：") + projects::AttachmentCopyPath(41, QStringLiteral("图纸.dwg")))
        .expect(QStringLiteral("不能打开文件：") + pending);
    // The stored attachment is listed first and the one picked later follows it, which gives the
    // order of the two messages.
    testsupport::click(w, "MSFlexGrid2", 1, 2);
    testsupport::click(w, "MSFlexGrid2", 2, 2);
    EXPECT_TRUE(messages.done());
}

TEST_F(ApplicationAttachments, AFileNameFromTheDatabaseStaysInsideItsFolder) {
    database.run(
        QStringLiteral("INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容) VALUES"
                       " (40, 'LX-01(2026)-00000004', '审批', '../../逃出.txt', X'414243')"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    // Attachment 40 belongs to project 4, which is submitted but undecided, so it is reached
    // through this list and its grid MSFlexGrid3.
    clickLabel(w, Label::UnderApprovalNav);
    testsupport::click(w, "MSFlexGrid3", 1, 8);
    // The grid shows the name as stored, folders and all; only the path of the copy is cut down to
    // the last part.
    EXPECT_EQ(gridRows(grid(w, "MSFlexGrid2")), QStringList({"../../逃出.txt|审批|查看|40"}));
    testsupport::click(w, "MSFlexGrid2", 1, 2);
    ASSERT_EQ(shell.openedFiles().size(), 1);
    const QString path = shell.openedFiles().first();
    EXPECT_EQ(QFileInfo(path).fileName(), "逃出.txt");
    // Each copy lies in a folder named by its ID, here 40. The closing slash keeps a folder such
    // as 401 from matching.
    EXPECT_TRUE(path.startsWith(platform::AppPaths::tempFolder() + "/40/")) << path.toStdString();
    EXPECT_EQ(contentOf(path), "ABC");
}

}  // namespace
