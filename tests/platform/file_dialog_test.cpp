/*
 * Exercises the file dialog calls in two ways: answered from a queue of scripted replies, and
 * through a real dialog operated by a timer. While a ScriptedDialogs object is in scope it answers
 * the calls in the order expected and keeps what each one asked for. It raises a test failure for
 * a dialog that was not expected, is of another kind or never came.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/file_dialog.h"
#include "support/scripted_dialogs.h"

using platform::FileDialog;
using platform::FileDialogKind;
using testsupport::ScriptedDialogs;

namespace {

TEST(FileDialog, ScriptAnswersInOrderAndRecordsWhatWasAsked) {
    ScriptedDialogs dialogs;
    dialogs.expectSave(QStringLiteral("/tmp/out/台账.xlsx"))
        .expectOpen(QString())  // Cancel
        .expectDirectory(QStringLiteral("/tmp/pictures"));

    EXPECT_EQ(FileDialog::getSaveFileName(nullptr, QStringLiteral("导出"), QStringLiteral("/tmp"),
                                          QStringLiteral("Excel (*.xlsx)")),
              QStringLiteral("/tmp/out/台账.xlsx"));
    EXPECT_EQ(FileDialog::getOpenFileName(nullptr, QStringLiteral("选择图片"), QStringLiteral("/home"),
                                          QStringLiteral("图片 (*.jpg *.bmp)")),
              QString());
    EXPECT_EQ(FileDialog::getExistingDirectory(nullptr, QStringLiteral("选择文件夹"), QStringLiteral("/srv")),
              QStringLiteral("/tmp/pictures"));
    EXPECT_TRUE(dialogs.done());

    ASSERT_EQ(dialogs.fileDialogs().size(), 3);
    const platform::FileDialogRecord& save = dialogs.fileDialogs().at(0);
    EXPECT_EQ(save.kind, FileDialogKind::Save);
    EXPECT_EQ(save.caption, QStringLiteral("导出"));
    EXPECT_EQ(save.dir, QStringLiteral("/tmp"));
    EXPECT_EQ(save.filter, QStringLiteral("Excel (*.xlsx)"));
    EXPECT_EQ(dialogs.fileDialogs().at(1).kind, FileDialogKind::Open);
    EXPECT_EQ(dialogs.fileDialogs().at(1).filter, QStringLiteral("图片 (*.jpg *.bmp)"));
    EXPECT_EQ(dialogs.fileDialogs().at(2).kind, FileDialogKind::Directory);
    EXPECT_EQ(dialogs.fileDialogs().at(2).dir, QStringLiteral("/srv"));
}

TEST(FileDialog, ScriptFailsOnDialogsNobodyExpected) {
    // The macro passes only when its block raises exactly one non-fatal failure containing the
    // given text. The inner EXPECT_EQ must therefore hold: the call nobody scripted returns an
    // empty string besides being reported.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            EXPECT_EQ(FileDialog::getOpenFileName(nullptr, QStringLiteral("选择图片")), QString());
        },
        "unexpected open dialog: 选择图片");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectOpen(QStringLiteral("/tmp/a.jpg"));
            // The wrong kind is cancelled, not answered with the open dialog's path.
            EXPECT_EQ(FileDialog::getSaveFileName(nullptr, QStringLiteral("保存")), QString());
        },
        "save dialog shown: 保存");
    // No dialog is asked for here; the failure comes when the script goes out of scope, so that
    // has to happen inside the block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectDirectory(QStringLiteral("/tmp"));
        },
        "expected folder dialog never shown");
}

TEST(FileDialog, ScriptEndsWithItsScope) {
    { ScriptedDialogs dialogs; }
    // Without a script the real dialog comes up; close it at once.
    QTimer::singleShot(0, [] {
        // The timer is queued before the blocking call below and fires in the dialog's own event
        // loop, when the dialog is the active modal widget.
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    EXPECT_EQ(FileDialog::getOpenFileName(), QString());
}

// The real dialog gets caption, folder and filter in the right places.
// Several files come back as their paths in the order chosen; Cancel as none.
TEST(FileDialog, SeveralFilesComeBackInOrder) {
    ScriptedDialogs dialogs;
    // One reply can carry several files, split at line breaks only, so the blank in "a b.doc"
    // stays part of the path.
    dialogs.expectOpen(QStringLiteral("/tmp/a b.doc\n/tmp/附件.xls")).expectOpen(QString());
    EXPECT_EQ(FileDialog::getOpenFileNames(nullptr, QString(), QString(), QStringLiteral("所有文件 (*.*)")),
              (QStringList{QStringLiteral("/tmp/a b.doc"), QStringLiteral("/tmp/附件.xls")}));
    EXPECT_EQ(FileDialog::getOpenFileNames(), QStringList());
    EXPECT_TRUE(dialogs.fileDialogs().at(0).several);
    EXPECT_EQ(dialogs.fileDialogs().at(0).kind, FileDialogKind::Open);
}

TEST(FileDialog, RealDialogShowsCaptionFolderAndFilter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is new and empty, so saving under this name raises no question about overwriting
    // that would keep the dialog open.
    const QString chosen = dir.filePath(QStringLiteral("报表.xlsx"));
    QString title;
    QString folder;
    QStringList filters;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        dialog->selectFile(chosen);
        // accept is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's version when called through the base.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the name
    });
    EXPECT_EQ(FileDialog::getSaveFileName(nullptr, QStringLiteral("导出到"), dir.path(),
                                          QStringLiteral("Excel (*.xlsx);;所有文件 (*)")),
              chosen);
    EXPECT_EQ(title, QStringLiteral("导出到"));
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Excel (*.xlsx)"), QStringLiteral("所有文件 (*)")}));
}

}  // namespace
