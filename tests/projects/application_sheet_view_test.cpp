// The application sheet of a project, read-only with its attachments, as the
// transactions window shows it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <functional>

#include "db/query.h"
#include "projects/transactions/transactions_fixture.h"
#include "support/recorded_shell.h"

namespace {

using testsupport::click;
using testsupport::TransactionWindow;
using namespace projects::transactions_labels;

TEST_F(TransactionWindow, TheApplicationViewOpensAnAttachmentFromOneRead) {
    // The content goes in as bytes through a parameter, so the file written later can be compared
    // with exactly these three bytes.
    ASSERT_TRUE(
        db::execute("INSERT INTO 零星工程附件 (编号, 性质, 附件名称, 附件内容) VALUES ('P-1', N'申请', 'a.txt', ?)",
                    {QByteArray("abc")}));
    openWindow();
    openProject(w, "P-1");
    clickLabel(w, kApplicationTab);
    EXPECT_TRUE(child<QWidget>(w, "Picture14")->isVisible());
    EXPECT_EQ(labelText(w, kApplicationNumber), "项目编号 P-1");
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text20(0)")->toPlainText(), "翠湖 花园");
    // Must exist before the first double click, because it records the files that would otherwise
    // be opened on the desktop.
    testsupport::RecordedShell shell;
    testsupport::doubleClick(w, "MSFlexGrid10", 1, 0);
    // With the record gone, the second opening can succeed only from what was fetched before. The
    // click on column 2 is the other way to open the same attachment.
    ASSERT_TRUE(db::execute("DELETE FROM 零星工程附件"));
    click(w, "MSFlexGrid10", 1, 2);
    ASSERT_EQ(shell.openedFiles().size(), 2);
    // Both ways must give the same path, so the second does not write another copy under a new
    // name.
    EXPECT_EQ(shell.openedFiles().at(0), shell.openedFiles().at(1));
    QFile file(shell.openedFiles().at(0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("abc"));
}

// An attachment that cannot be written out is named with what is wrong, in
// the users' language: a stored name that is no file name, a folder that
// cannot be made, a file that cannot be written.
TEST_F(TransactionWindow, AnAttachmentThatCannotBeWrittenOutIsNamedWithItsFault) {
    // Attachments are written to Temp below the program folder, in a subfolder named after the
    // record's ID. ID 1 with a.txt therefore becomes Temp/1/a.txt, the path the last two cases
    // block.
    const QDir temp(QDir(programFolder.path()).filePath(QStringLiteral("Temp")));
    const struct {
        const char* name;
        QString stored;
        std::function<void()> block;  // run before the double click
        QString said;
    } cases[] = {
        {"no file name", QStringLiteral("资料/"), [] {}, QStringLiteral("“资料/”不是有效的文件名")},
        {"a file where the folder goes", QStringLiteral("a.txt"),
         [&] {
             ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
             // A plain file named 1 takes the place where the subfolder for ID 1 would have to be
             // created.
             QFile(temp.filePath(QStringLiteral("1"))).open(QIODevice::WriteOnly);
         },
         QStringLiteral("文件夹 %1 无法创建：%1 是一个文件").arg(temp.filePath(QStringLiteral("1")))},
        {"a folder where the file goes", QStringLiteral("a.txt"),
         [&] { ASSERT_TRUE(temp.mkpath(QStringLiteral("1/a.txt"))); },
         QStringLiteral("%1 无法写入：同名的文件夹已存在").arg(temp.filePath(QStringLiteral("1/a.txt")))},
    };
    openWindow();
    testsupport::RecordedShell shell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db::execute("DELETE FROM 零星工程附件"));
        // The ID is fixed at 1 because the blocked paths and the expected messages contain it.
        ASSERT_TRUE(db::execute(
            "INSERT INTO 零星工程附件 (ID, 编号, 性质, 附件名称, 附件内容) VALUES (1, 'P-1', N'申请', ?, ?)",
            {c.stored, QByteArray("abc")}));
        // Removes what the previous case put in the way. The order matters: this comes before the
        // block, or the new obstacle would be deleted too.
        QDir(temp).removeRecursively();
        c.block();
        // Going to another project and back makes the sheet load P-1 afresh, so it shows the
        // record just inserted and not the one from the previous case.
        openProject(w, "P-2");
        openProject(w, "P-1");
        clickLabel(w, kApplicationTab);
        messages.expect(QStringLiteral("错误号: -1 错误描述: ") + c.said);
        testsupport::doubleClick(w, "MSFlexGrid10", 1, 0);
        EXPECT_TRUE(messages.done());
    }
    // Checked after all cases: a file that could not be written must not be handed to the shell.
    EXPECT_TRUE(shell.openedFiles().isEmpty());
}

TEST_F(TransactionWindow, TheApplicationViewShowsALongAttachmentNameWhole) {
    ASSERT_TRUE(db::execute(
        "INSERT INTO 零星工程附件 (编号, 性质, 附件名称, 附件内容) VALUES ('P-1', N'申请', ?, ?)",
        {QStringLiteral(
             "二〇二六年三月翠湖花园八栋外墙瓷砖脱落现场勘察报告及维修方案（最终版）附现场照片、测量记录及业主委员会意见汇总.docx"),
         QByteArray("abc")}));
    openWindow();
    openProject(w, "P-1");
    clickLabel(w, kApplicationTab);
    // Texts are measured against the grid as laid out, so the test stops here if the sheet is not
    // on screen.
    ASSERT_TRUE(child<QWidget>(w, "Picture14")->isVisible());
    // An empty list means no cell text is cut off. Comparing with the list itself, and not with a
    // flag, makes a failure print the texts concerned.
    EXPECT_EQ(testsupport::cutTexts(grid(w, "MSFlexGrid10")), QStringList());
}

}  // namespace
