/*
 * Checks the panel that shows an order's pictures, and the loading of its signature. The fixture
 * stores pictures of different colours in a test database and points the work folder at a
 * temporary directory. A button press reads a picture from the database, writes it to a fixed file
 * name in that folder and shows it under a title; a double-click then opens the file the title
 * stands for. The tests compare the file's bytes with the stored ones, and also cover pictures
 * that are absent, unreadable or impossible to write.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/picture_file.h"
#include "db/query.h"
#include "platform/app_paths.h"
#include "platform/twips.h"
#include "repair/order_picture_panel.h"
#include "support/recorded_shell.h"
#include "support/scripted_messages.h"
#include "support/small_jpeg.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using repair::OrderPicture;
using repair::OrderPicturePanel;

// Order 7 (number 00000007) has two attachments and closing pictures of both
// kinds, two of the fault; order 8 has rows whose pictures are missing or
// broken; order 9 has nothing.
const char* kOrders = R"sql(
INSERT INTO PG派工单 (ID, 编号) VALUES (7, '00000007'), (8, '00000008'), (9, '00000009');
)sql";

// A file that cannot be opened yields empty bytes, so a missing file looks the same as an empty
// one. The tests therefore compare with contents that are not empty.
QByteArray fileBytes(const QString& name) {
    QFile file(app::PictureFilePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held, as WriteOnly truncates it. The file is closed when the function
// returns, so its contents are complete for the next reader.
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(app::PictureFilePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Sets up the orders and their pictures anew for each test. The work folder is a global setting,
// so TearDown resets it while the temporary directory still exists; the members are destroyed only
// afterwards.
class OrderPictures : public ::testing::Test {
protected:
    OrderPictures() : database(QString::fromUtf8(kOrders)) {}
    void SetUp() override {
        platform::AppPaths::setWorkFolder(work.path());
        // ASSERT_TRUE leaves only the lambda, so a failed insert is reported while the rest of the
        // setup carries on.
        auto add = [](const char* sql, const QVariantList& args) {
            ASSERT_TRUE(db::execute(QString::fromUtf8(sql), args));
        };
        // The IDs are chosen to show which row counts as first. Order 7 has attachments 2 and 3,
        // and the one with the lower ID is expected; the black picture must not appear.
        const char* attachment = "INSERT INTO PG派工单附件 (ID, PG派工单ID, J图片) VALUES (?, ?, ?)";
        const char* closing = "INSERT INTO PG销单过程图片 (ID, 维修单编号, 图片类别, 图片) VALUES (?, ?, ?, ?)";
        add(attachment, {2, 7, reporter});
        add(attachment, {1, 8, QByteArray("not a picture at all")});
        add(attachment, {3, 7, testsupport::SmallJpeg(Qt::black)});
        // The process picture has the lowest ID of the order's closing pictures, 4 against 5 and
        // 6, so a lookup that ignored the category would return it for the fault. Between 5 and 6
        // the lower one is expected.
        add(closing, {5, "00000007", "故障现象", repairer});
        add(closing, {6, "00000007", "故障现象", testsupport::SmallJpeg(Qt::black)});
        add(closing, {4, "00000007", "维修过程", process});
        // A QVariant made from the type alone is null and is stored as Null, unlike the empty
        // array in the next row, which has a value of zero bytes. Both must be treated as no
        // picture.
        add(closing, {7, "00000008", "故障现象", QVariant(QMetaType::fromType<QByteArray>())});
        add(closing, {8, "00000008", "维修过程", QByteArray()});
        add("UPDATE PG派工单 SET 签字笔迹 = ? WHERE ID = 7", {signature});
    }
    void TearDown() override { platform::AppPaths::setWorkFolder(QString()); }

    testsupport::TestDatabase database;
    QTemporaryDir work;
    testsupport::ScriptedMessages boxes;
    // Each colour gives different bytes, so a file's contents tell which picture was written to
    // it. Black marks the later rows that must not be chosen.
    const QByteArray reporter = testsupport::SmallJpeg(Qt::red), repairer = testsupport::SmallJpeg(Qt::green),
                     process = testsupport::SmallJpeg(Qt::blue), signature = testsupport::SmallJpeg(Qt::gray);
};

TEST_F(OrderPictures, EachButtonWritesItsFirstPictureToItsFileAndTheDoubleClickOpensTheTitledFile) {
    const struct {
        OrderPicture picture;
        const char* button;
        const char* title;
        const char* file;
        const QByteArray& bytes;
    } cases[] = {
        {OrderPicture::ReporterFault, "Command12", "维修任务单相关图片【故障现象(报修人)】", "报修人故障现象.jpg",
         reporter},
        {OrderPicture::RepairerFault, "Command13", "维修任务单相关图片【故障现象(维修人)】", "维修人故障现象.jpg",
         repairer},
        {OrderPicture::RepairProcess, "Command16", "维修任务单相关图片【维修过程】", "维修过程.jpg", process},
    };
    OrderPicturePanel panel;
    panel.setOrder(7, QStringLiteral("00000007"));
    panel.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A new recorder for each case, so the list of opened files holds only what this
        // double-click asked for.
        testsupport::RecordedShell shell;
        QTest::mouseClick(panel.findChild<QPushButton*>(QString::fromUtf8(c.button)), Qt::LeftButton);
        EXPECT_EQ(panel.Label5_32->text(), QString::fromUtf8(c.title));
        EXPECT_FALSE(panel.Label17->isVisible());
        EXPECT_FALSE(panel.Image6->pixmap().isNull());
        EXPECT_EQ(fileBytes(QString::fromUtf8(c.file)), c.bytes);
        QTest::mouseDClick(panel.Image6, Qt::LeftButton);
        EXPECT_EQ(shell.openedFiles(), QStringList{app::PictureFilePath(QString::fromUtf8(c.file))});
    }
}

TEST_F(OrderPictures, MissingEmptyOrBrokenPicturesShowTheNoticeLeaveTheFileAndOpenNothing) {
    const struct {
        qint64 id;
        const char* number;
        const char* button;
        const char* file;
    } cases[] = {
        {9, "00000009", "Command12", "报修人故障现象.jpg"},  // no attachment
        {8, "00000008", "Command12", "报修人故障现象.jpg"},  // bytes that are no picture
        {9, "00000009", "Command13", "维修人故障现象.jpg"},  // no closing picture
        {8, "00000008", "Command13", "维修人故障现象.jpg"},  // Null
        {8, "00000008", "Command16", "维修过程.jpg"},        // zero bytes
    };
    OrderPicturePanel panel;
    panel.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number + std::string(" ") + c.button);
        // A picture shown before must go.
        panel.setOrder(7, QStringLiteral("00000007"));
        // Shows the process picture of order 7 first, so that there is something to clear. The
        // ASSERT below makes sure it really was there.
        testsupport::click(&panel, "Command16");
        ASSERT_FALSE(panel.Image6->pixmap().isNull());
        // Written after the click above, because that click itself writes 维修过程.jpg, the file the
        // last case watches. Earlier content would be overwritten and the comparison below would
        // fail.
        writeFile(QString::fromUtf8(c.file), "earlier");
        panel.setOrder(c.id, QString::fromUtf8(c.number));
        QTest::mouseClick(panel.findChild<QPushButton*>(QString::fromUtf8(c.button)), Qt::LeftButton);
        EXPECT_TRUE(panel.Label17->isVisible());
        EXPECT_EQ(panel.Label17->text(), QStringLiteral("无维修相关图片！"));
        EXPECT_TRUE(panel.Image6->pixmap().isNull());
        EXPECT_EQ(fileBytes(QString::fromUtf8(c.file)), QByteArray("earlier"));
        testsupport::RecordedShell shell;
        QTest::mouseDClick(panel.Image6, Qt::LeftButton);
        EXPECT_TRUE(shell.requests().isEmpty());
    }
}

// ShowAt alone must bring up the reporter's photo, as no button is pressed. The parent is shown
// first, since a child of a hidden window does not count as visible. QRect::bottom() is the last
// row inside, hence the extra 1 in the gap: in a panel 500 high, a picture whose bottom() is 492
// leaves 7 pixels.
TEST_F(OrderPictures, RelatedPicturesPlacesThePanelAndShowsTheReportersPhoto) {
    QWidget window;
    window.resize(1000, 800);
    OrderPicturePanel panel(&window);
    window.show();
    panel.setOrder(7, QStringLiteral("00000007"));
    panel.ShowAt(30, 40, 500);
    QApplication::processEvents();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.geometry().topLeft(), QPoint(30, 40));
    EXPECT_EQ(panel.height(), 500);
    EXPECT_EQ(panel.Label5_32->text(), QStringLiteral("维修任务单相关图片【故障现象(报修人)】"));
    EXPECT_EQ(fileBytes(QStringLiteral("报修人故障现象.jpg")), reporter);
    // The picture reaches to 105 twips above the panel's bottom.
    EXPECT_EQ(panel.height() - panel.Image6->geometry().bottom() - 1, platform::Twips::toPixelsY(105));
}

TEST_F(OrderPictures, AFileThatCannotBeWrittenIsToldAndNothingShown) {
    // The work folder is a file: nothing can be written inside it.
    const QString blocked = work.filePath(QStringLiteral("blocked"));
    // Opening for writing creates the file; the temporary QFile closes it again at the end of the
    // statement.
    QFile(blocked).open(QIODevice::WriteOnly);
    platform::AppPaths::setWorkFolder(blocked);
    OrderPicturePanel panel;
    panel.setOrder(7, QStringLiteral("00000007"));
    panel.show();
    // The expected message is announced before the click that causes it, and done() confirms
    // afterwards that it appeared.
    boxes.expectPrefix(QStringLiteral("图片文件不能写入："));
    testsupport::click(&panel, "Command12");
    EXPECT_TRUE(boxes.done());
    EXPECT_TRUE(panel.Label17->isVisibleTo(&panel));
    EXPECT_TRUE(panel.Image6->pixmap().isNull());
}

// Both fault titles contain 故障现象, so only the person named can tell them apart. A title holding
// both names gives the reporter's picture, and one holding no known name gives no picture at all.
TEST(PictureTitles, TheDoubleClickChoosesTheFileByTheFirstNameTheTitleHolds) {
    const struct {
        const char* title;
        std::optional<OrderPicture> picture;
    } cases[] = {
        {"维修任务单相关图片【故障现象(报修人)】", OrderPicture::ReporterFault},
        {"维修任务单相关图片【故障现象(维修人)】", OrderPicture::RepairerFault},  // not the reporter's
        {"维修任务单相关图片【维修过程】", OrderPicture::RepairProcess},
        {"报修人 维修人", OrderPicture::ReporterFault},
        {"维修任务单相关图片", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repair::PictureOfTitle(QString::fromUtf8(c.title)), c.picture) << c.title;
}

// An order without a signature is a success with a null pixmap, not an error. The file still holds
// the signature of order 7 afterwards, so a caller has to go by the pixmap and not by the file.
TEST_F(OrderPictures, TheSignatureIsWrittenToItsFileAndAnOrderWithoutOneLeavesTheOldFile) {
    const db::Result<QPixmap> shown = repair::LoadSignature(QStringLiteral("00000007"));
    ASSERT_TRUE(shown.ok());
    EXPECT_FALSE(shown->isNull());
    EXPECT_EQ(fileBytes(repair::kSignatureFile), signature);

    const db::Result<QPixmap> none = repair::LoadSignature(QStringLiteral("00000009"));
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->isNull());
    EXPECT_EQ(fileBytes(repair::kSignatureFile), signature);
}

}  // namespace
