/*
 * Checks the attachments of a repair order, first the plain rules for names, questions and file
 * types, then the panel working on a test database. toggleFor gives the panel its order and loads
 * the grid, where each row carries the ID of its attachment. Command49 and Command50 store a
 * chosen file as survey or repair picture, and Command51 deletes the current row after a question.
 * A click on 查看 or a double click writes the stored bytes into Temp and passes the file to the
 * recorded shell. Dialog answers and expected boxes are queued before the click that uses them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/globals.h"
#include "db/query.h"
#include "platform/app_paths.h"
#include "platform/flex_grid.h"
#include "repair/closing/closing_attachments.h"
#include "support/fixed_clock.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using repair::ClosingAttachmentsPanel;
using testsupport::clickCell;
using testsupport::gridRows;
using testsupport::rowsOf;

// The suffix is also what gets stored beside the content, so a dot in a folder's name must not
// reach it.
TEST(AttachmentRules, NameAndSuffixComeFromTheChosenFilesNameNotItsFolders) {
    // Slash and backslash both end a folder, whatever system the test runs on. The suffix starts
    // after the first dot of the bare name, keeping its letter case: a.tar.gz gives tar.gz, while
    // x. and a name without a dot give nothing.
    const struct {
        const char* path;
        const char* name;
        const char* suffix;  // "" is stored as Null
    } cases[] = {
        {"D:\\照片\\门锁.jpg", "门锁.jpg", "jpg"},
        {"D:\\a.b\\c.jpg", "c.jpg", "jpg"},
        {"/home/u/a.b/c.JPG", "c.JPG", "JPG"},
        {"/home/u/v1.2/说明", "说明", ""},
        {"/tmp/x.", "x.", ""},
        {"/tmp/a.tar.gz", "a.tar.gz", "tar.gz"},
        {"/tmp/it's;\"前\".jpg", "it's;\"前\".jpg", "jpg"},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(repair::AttachmentFileName(path), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(repair::AttachmentSuffix(path), QString::fromUtf8(c.suffix)) << c.path;
    }
}

TEST(AttachmentRules, TheDeleteQuestionNamesTheKindAfterTheFirstBlank) {
    // Only the first blank divides: 销单 维修 图片 keeps 维修 图片 whole. An attribute without a blank is
    // named as it is.
    const struct {
        const char* attribute;
        const char* question;
    } cases[] = {
        {"销单 勘查图片", "确认要删除【勘查图片】图片资料吗？"},
        {"勘查图片", "确认要删除【勘查图片】图片资料吗？"},
        {"销单 维修 图片", "确认要删除【维修 图片】图片资料吗？"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::DeleteAttachmentQuestion(QString::fromUtf8(c.attribute)), QString::fromUtf8(c.question));
}

TEST(AttachmentRules, OnlyPicturesAreOfferedAndOpenedWhateverTheLetterCase) {
    // The two rules differ on purpose in the table: png files are opened but not offered for
    // adding. The last ending decides, so x.jpg.desktop is neither, and a bare jpg without a dot
    // is no picture.
    const struct {
        const char* name;
        bool offered;  // by the file dialog's filter
        bool opened;   // by the viewer
    } cases[] = {
        {"门锁.jpg", true, true},    {"门锁.JPG", true, true},        {"a.jPeG", true, true},
        {"b.Bmp", true, true},       {"c.png", false, true},          {"c.PNG", false, true},
        {"x.desktop", false, false}, {"x.jpg.desktop", false, false}, {"jpg", false, false},
        {"", false, false},
    };
    // Qt's form: "text (pattern pattern …)"
    const QRegularExpression form(QStringLiteral("^图片文件 \\(([^()]+)\\)$"));
    // The file types are read out of the filter text itself, so the test follows what the dialog
    // is really given.
    const QRegularExpressionMatch match = form.match(repair::AttachmentFileFilter());
    ASSERT_TRUE(match.hasMatch()) << repair::AttachmentFileFilter().toStdString();
    const QStringList patterns = match.captured(1).split(QLatin1Char(' '));
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        bool offered = false;
        // The expression made from a wildcard matches the whole name and respects letter case. A
        // name such as a.jPeG is therefore offered only if the patterns themselves cover both
        // cases of each letter.
        for (const QString& p : patterns)
            offered = offered ||
                      QRegularExpression(QRegularExpression::wildcardToRegularExpression(p)).match(name).hasMatch();
        EXPECT_EQ(offered, c.offered) << c.name;
        EXPECT_EQ(repair::IsViewablePicture(name), c.opened) << c.name;
    }
}

// Order 7 has three attachments: the user's survey picture, one the mobile
// client stored without an operator or kind, and the user's repair picture.
// Order 8 has another user's, one named to leave Temp and one without
// content; order 9 has none.
const char* kFixture = R"sql(
INSERT INTO PG派工单 (ID, 编号, 维修项目) VALUES (7, '00000007', '自用部位'), (8, '00000008', '公共部位'), (9, '00000009', NULL);
INSERT INTO PG派工单附件 (ID, PG派工单ID, 属性, 文件名, 后缀, J图片, CzyDH) VALUES
    (1, 7, '销单 勘查图片', '门锁.jpg', 'jpg', X'0102030405060708090a', '1003'),
    (2, 7, NULL, '现场"前";侧.JPG', 'JPG', X'1112131415161718', NULL),
    (3, 7, '销单 维修图片', '完工.png', 'png', X'2122232425262728', '1003'),
    (4, 8, 'A', '灯具照片.jpg', 'jpg', X'3132333435363738', '1004'),
    (5, 8, '销单 勘查图片', '../x.desktop', 'desktop', X'5b44657369676e5d', '1003'),
    (6, 8, '销单 勘查图片', '../逃逸.jpg', 'jpg', X'4142434445464748', '1003'),
    (7, 8, '销单 维修图片', '空.jpg', 'jpg', NULL, '1003');
)sql";

// Sets up the panel on a shown window, with staff member 1003 as the user. The work folder, the
// files to choose from, the clock, the dialogs and the boxes are all private to the test.
class ClosingAttachments : public ::testing::Test {
protected:
    // The orders and attachments are inserted before the panel exists.
    ClosingAttachments() : database(QString::fromUtf8(kFixture)) {}
    void SetUp() override {
        // Puts Temp below a temporary folder, so that opening an attachment writes nothing into
        // the real work folder.
        platform::AppPaths::setWorkFolder(work.path());
        // The login is shared by the whole program, so anything left by an earlier test is cleared
        // before the staff number is set.
        app::Login().clear();
        app::Login().CurrentStaffNo = QStringLiteral("1003");
        window.resize(1200, 800);
        panel = new ClosingAttachmentsPanel(&window);
        window.show();
    }
    // Login and work folder outlive the fixture; without this the next test would start as 1003
    // with a folder already deleted.
    void TearDown() override {
        app::Login().clear();
        platform::AppPaths::setWorkFolder(QString());
    }

    platform::FlexGrid* grid() const { return panel->MSFlexGrid5; }
    void open(qint64 id) {
        // Pads to the eight digits of the fixture, 7 giving 00000007; it fits only IDs of one
        // digit.
        const QString number = QStringLiteral("0000000%1").arg(id);
        // toggleFor hides a visible panel, so it is hidden first; the call then ends with the
        // panel shown and freshly loaded.
        panel->hide();
        panel->toggleFor(id, number, QStringLiteral("自用部位"));
        QApplication::processEvents();
    }
    // A file that cannot be opened gives an empty array, which differs from the non-empty contents
    // it is compared with.
    QByteArray fileBytes(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Creates the folders on the way, so a test can place equal names in different folders. The
    // file is closed on return, before the panel reads it.
    QString writeFile(const QString& relative, const QByteArray& bytes) const {
        const QString path = chosen.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A failed read gives a marker text, so it cannot pass for an attachment with Null content,
    // which would read as empty.
    static QByteArray content(qint64 id) {
        const auto bytes = repair::ReadAttachmentContent(id);
        return bytes ? bytes->toByteArray() : QByteArray("<error>");
    }
    // One text per row, fields joined by a bar and the ID first: section 1 onwards leaves the ID
    // out, and section 0 is the ID alone.
    QStringList attachments(qint64 orderId) const {
        return rowsOf(QStringLiteral("SELECT ID, 属性, 文件名, 后缀, CzyDH, updatedate FROM PG派工单附件 "
                                     "WHERE PG派工单ID = ? ORDER BY ID"),
                      {orderId});
    }

    // Members are destroyed from the last to the first, so the window and its panel go while the
    // database, clock and folders still exist.
    testsupport::TestDatabase database;
    testsupport::FixedClock clock{QStringLiteral("2026-03-18 10:20:30")};
    testsupport::ScriptedMessages boxes;
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir work, chosen;
    QWidget window;
    // Owned by the window as its child, so it is never deleted here.
    ClosingAttachmentsPanel* panel = nullptr;
};

TEST_F(ClosingAttachments, TheButtonListsTheGivenOrderAndASecondPressHidesAndReloads) {
    // Without an order number the panel neither opens nor loads, although an ID is given.
    panel->toggleFor(7, QString(), QStringLiteral("自用部位"));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(grid()->rows(), 1);

    panel->toggleFor(7, QStringLiteral("00000007"), QStringLiteral("自用部位"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry().center(), window.rect().center()) << "centred";
    EXPECT_EQ(panel->Text18->text(), QStringLiteral("维修单:00000007 , 维修项目:自用部位"));
    EXPECT_EQ(grid()->textMatrix(0, 1), QStringLiteral("图片属性"));
    EXPECT_EQ(grid()->cols(), 5);
    EXPECT_EQ(grid()->colWidth(4), 0);
    EXPECT_EQ(gridRows(grid()), (QStringList{"1|销单 勘查图片|门锁.jpg|查看|1003", "2||现场\"前\";侧.JPG|查看|",
                                             "3|销单 维修图片|完工.png|查看|1003"}));
    // Row data is the attachment's ID, not its place in the list; the two happen to be equal here.
    EXPECT_EQ(grid()->rowData(2).toLongLong(), 2);
    // Loading leaves the last row current, so Command51 can be used at once.
    EXPECT_EQ(grid()->row(), 3);
    EXPECT_TRUE(panel->Command51->isEnabled());

    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM PG派工单附件 WHERE ID = 2")));
    // The panel is visible, so this press hides it, but it still loads the list: three rows are
    // the title and the two attachments left.
    panel->toggleFor(7, QStringLiteral("00000007"), QStringLiteral("自用部位"));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(grid()->rows(), 3);

    // Nothing to delete or open for an order without attachments.
    testsupport::RecordedShell shell;
    open(9);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_FALSE(panel->Command51->isEnabled());
    // A double click on the empty list area and a click on the disabled button must neither open a
    // file nor raise a box.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton);
    testsupport::click(panel, "Command51");
    EXPECT_TRUE(shell.requests().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());

    QTest::mouseClick(panel->Image1_0, Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(ClosingAttachments, AddingStoresTheChosenFileWholeUnderThePanelsOrder) {
    // The first content is 5000 bytes and the second 11, so a leftover tail would show if a later
    // copy did not replace the earlier one.
    const QByteArray first(5000, 'a'), second("second file");
    const QString name = QStringLiteral("门锁\"前\";侧.JPG");
    open(9);
    // The folder's name has a dot, and the stored suffix must still be JPG, from the file's own
    // name.
    dialogs.expectOpen(writeFile(QStringLiteral("a.b/") + name, first));
    QTest::mouseClick(panel->Command49, Qt::LeftButton);
    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    EXPECT_EQ(dialogs.fileDialogs()[0].filter, repair::AttachmentFileFilter());

    // The same file name from another folder, added as the other kind; it must become a second
    // row, not replace the first.
    dialogs.expectOpen(writeFile(QStringLiteral("c/") + name, second));
    QTest::mouseClick(panel->Command50, Qt::LeftButton);
    const QStringList stored = attachments(9);
    ASSERT_EQ(stored.size(), 2);
    // The new ID is cut off because the database assigns it; the time is the fixed clock's.
    EXPECT_EQ(stored[0].section(QLatin1Char('|'), 1),
              QStringLiteral("销单 勘查图片|门锁\"前\";侧.JPG|JPG|1003|2026-03-18 10:20:30"));
    EXPECT_EQ(stored[1].section(QLatin1Char('|'), 1),
              QStringLiteral("销单 维修图片|门锁\"前\";侧.JPG|JPG|1003|2026-03-18 10:20:30"));
    EXPECT_EQ(content(stored[0].section(QLatin1Char('|'), 0, 0).toLongLong()), first);
    EXPECT_EQ(content(stored[1].section(QLatin1Char('|'), 0, 0).toLongLong()), second);
    EXPECT_EQ(gridRows(grid()),
              (QStringList{"1|销单 勘查图片|" + name + "|查看|1003", "2|销单 维修图片|" + name + "|查看|1003"}));
    // Positions count from 1 in the grid, while the data behind row 2 must be the second
    // attachment's new ID.
    EXPECT_EQ(grid()->rowData(2).toString(), stored[1].section(QLatin1Char('|'), 0, 0));
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_TRUE(panel->Command51->isEnabled());
    // The second copy replaced the longer first one in Temp.
    EXPECT_EQ(fileBytes(repair::AttachmentFilePath(name)), second);

    // Cancel: nothing at all; a file that cannot be read: the adding's error box.
    dialogs.expectOpen(QString());
    // An empty answer is what a cancelled file dialog returns.
    QTest::mouseClick(panel->Command49, Qt::LeftButton);
    // This file was never written, so reading it fails. Only the start of the box is fixed, since
    // the error number may differ.
    dialogs.expectOpen(chosen.filePath(QStringLiteral("gone.jpg")));
    boxes.expectPrefix(QStringLiteral("错误号: "));
    QTest::mouseClick(panel->Command49, Qt::LeftButton);
    EXPECT_TRUE(dialogs.done());
    ASSERT_TRUE(boxes.done());
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral(" , 错误描述: "))) << boxes.texts()[0].toStdString();
    // Neither the cancelled nor the failed adding may leave a row behind.
    EXPECT_EQ(attachments(9), stored);
    EXPECT_EQ(grid()->rows(), 3);

    // Below a long list the new row is scrolled into view.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(db::execute(QStringLiteral("INSERT INTO PG派工单附件 (PG派工单ID, 文件名) VALUES (9, 'a.jpg')")));
    open(9);
    // Moves the list back to its top, so that the new row can be in view only if adding scrolls to
    // it.
    grid()->setTopRow(1);
    dialogs.expectOpen(writeFile(QStringLiteral("last.jpg"), second));
    QTest::mouseClick(panel->Command49, Qt::LeftButton);
    QApplication::processEvents();
    const int last = grid()->rows() - 1;
    EXPECT_EQ(grid()->textMatrix(last, 2), QStringLiteral("last.jpg"));
    // The visible area is moved into the grid's coordinates, the ones cellRect uses. The last row
    // must lie wholly inside it.
    const QRect shown(grid()->viewport()->mapTo(grid(), QPoint(0, 0)), grid()->viewport()->size());
    EXPECT_TRUE(shown.contains(grid()->cellRect(last, 0)));
}

TEST_F(ClosingAttachments, DeletingRefusesOtherUsersRowsAsksFirstAndRenumbers) {
    open(7);
    // A click in column 1 makes the row current without opening the attachment, and Command51
    // works on the current row.
    const auto select = [&](int row) { clickCell(grid(), row, 1); };
    select(2);  // stored by the mobile client, without an operator
    boxes.expect(QStringLiteral("您不能删除其他操作人员添加的图片资料!"));
    QTest::mouseClick(panel->Command51, Qt::LeftButton);
    select(1);
    boxes.expect(QStringLiteral("确认要删除【勘查图片】图片资料吗？"), platform::MsgAnswer::No);
    QTest::mouseClick(panel->Command51, Qt::LeftButton);
    // One refusal and one No: all three attachments are still there.
    EXPECT_EQ(attachments(7).size(), 3);
    ASSERT_EQ(boxes.shown().size(), 2);
    for (const platform::MsgRecord& box : boxes.shown())
        EXPECT_EQ(box.title, QStringLiteral("系统提示"));
    EXPECT_EQ(boxes.shown()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(boxes.shown()[1].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(boxes.shown()[1].buttons, platform::MsgButtons::YesNo);

    boxes.expect(QStringLiteral("确认要删除【勘查图片】图片资料吗？"), platform::MsgAnswer::Yes);
    QTest::mouseClick(panel->Command51, Qt::LeftButton);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ID FROM PG派工单附件 WHERE PG派工单ID = 7 ORDER BY ID")),
              (QStringList{"2", "3"}));
    // ID 1 is gone, so the attachments 2 and 3 now stand in rows 1 and 2; the numbers in column 0
    // are positions.
    EXPECT_EQ(gridRows(grid(), 2), (QStringList{"1||现场\"前\";侧.JPG", "2|销单 维修图片|完工.png"}));

    // The list said the row was ours, but it no longer is: the delete states
    // the user and removes nothing; the list is read again.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE PG派工单附件 SET CzyDH = '1004' WHERE ID = 3")));
    // The grid still shows 1003 for this row, so the question is asked; the changed operator comes
    // to light only in the delete itself.
    select(2);
    boxes.expect(QStringLiteral("确认要删除【维修图片】图片资料吗？"), platform::MsgAnswer::Yes)
        .expect(QStringLiteral("该图片资料已被删除或已不是您添加的，未能删除!"));
    QTest::mouseClick(panel->Command51, Qt::LeftButton);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(attachments(7).size(), 2);
    // The list read again shows the new operator, so the next attempt on this row would be refused
    // before any question.
    EXPECT_EQ(gridRows(grid()).last(), QStringLiteral("2|销单 维修图片|完工.png|查看|1004"));

    // The only row: the list keeps its title row and 删除图片 is disabled.
    ASSERT_TRUE(db::execute(QStringLiteral("DELETE FROM PG派工单附件 WHERE ID IN (2, 3)")));
    ASSERT_TRUE(db::execute(QStringLiteral(
        "INSERT INTO PG派工单附件 (ID, PG派工单ID, 属性, 文件名, CzyDH) VALUES (9, 7, N'销单 维修图片', 'a.jpg', '1003')")));
    // Loads the list again after the rows were exchanged behind the panel's back.
    open(7);
    boxes.expect(QStringLiteral("确认要删除【维修图片】图片资料吗？"), platform::MsgAnswer::Yes);
    QTest::mouseClick(panel->Command51, Qt::LeftButton);
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_FALSE(panel->Command51->isEnabled());
    EXPECT_TRUE(attachments(7).isEmpty());
}

TEST_F(ClosingAttachments, OpeningWritesTheStoredBytesIntoTempAndHandsOnlyPicturesToTheViewer) {
    const QString temp = platform::AppPaths::tempFolder();
    // Each case clicks one row of an order. Rows of order 8 follow its IDs 4 to 7, so row 2 is
    // ../x.desktop, refused for its type, and row 3 is ../逃逸.jpg, written under its bare name
    // inside Temp.
    const struct {
        qint64 order;
        int row;
        int col;              // clicked cell; -1: double-click on column 1
        const char* file;     // written in Temp and opened, or nothing
        const char* message;  // or the box shown instead
    } cases[] = {
        {7, 1, 3, "门锁.jpg", nullptr},  {7, 2, -1, "现场\"前\";侧.JPG", nullptr},
        {7, 3, 1, nullptr, nullptr},  // only selects
        {7, 3, -1, "完工.png", nullptr}, {8, 2, 3, nullptr, "附件【../x.desktop】不是图片文件，不能查看!"},
        {8, 3, 3, "逃逸.jpg", nullptr},  {8, 4, 3, nullptr, "附件【空.jpg】没有图片内容!"},
    };
    // An older, longer file of the same name is replaced whole.
    QFile older(QDir(temp).filePath(QStringLiteral("门锁.jpg")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // The older file has 4000 bytes and the stored picture 10, so the byte comparison below fails
    // if anything of the old one stays.
    older.write(QByteArray(4000, 'z'));
    older.close();

    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("order %1 row %2").arg(c.order).arg(c.row).toStdString());
        open(c.order);
        // A new recorder for every case, so the requests checked below come from this click alone.
        testsupport::RecordedShell shell;
        if (c.message)
            boxes.expect(QString::fromUtf8(c.message));
        if (c.col >= 0) {
            clickCell(grid(), c.row, c.col);
        } else {
            // A double click starts with a click.
            clickCell(grid(), c.row, 1);
            // The double click must reach the widget that lies under the cell, so that child is
            // looked up and the point moved from the grid's coordinates into its own.
            const QRect cell = grid()->cellRect(c.row, 1);
            QWidget* target = grid()->childAt(cell.center());
            ASSERT_NE(target, nullptr);
            QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(grid(), cell.center()));
        }
        EXPECT_TRUE(boxes.done());
        // A row that is only selected, refused or empty must ask the shell for nothing.
        if (!c.file) {
            EXPECT_TRUE(shell.requests().isEmpty());
            continue;
        }
        const QString path = repair::AttachmentFilePath(QString::fromUtf8(c.file));
        // The file must lie directly in Temp, also for a stored name that begins with a step to
        // the parent folder.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(temp).absoluteFilePath());
        EXPECT_EQ(shell.openedFiles(), QStringList{path});
        // The file is compared with the content stored under the row's ID, which also proves that
        // the right attachment was opened.
        EXPECT_EQ(fileBytes(path), content(grid()->rowData(c.row).toLongLong()));
    }
    // Nothing went beside Temp.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList());
    // The refused file must not have been written at all, not merely left unopened.
    EXPECT_FALSE(QFile::exists(QDir(temp).filePath(QStringLiteral("x.desktop"))));
}

}  // namespace
