/*
 * Drives the panel that shows an order's pictures against a test database and checks the files it
 * leaves in the work folder. The fixture stores three JPEGs for each of two orders, the first by
 * the order's ID and the other two by its number, so both keys must lead to the same order. A test
 * opens an order with `showFor`, clicks the button of a kind, then reads title, label and file.
 * The work folder is a process-wide setting, which the fixture sets before the panel exists and
 * resets afterwards.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/picture_file.h"
#include "db/query.h"
#include "platform/app_paths.h"
#include "repair/closing/closing_pictures.h"
#include "support/recorded_shell.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

namespace {

using repair::ClosingPicturesPanel;

const char* kOrders = R"sql(
INSERT INTO PG派工单 (ID, 编号) VALUES (7, '00000007'), (8, '00000008'), (9, '00000009');
)sql";

// A JPEG of `width` x `height` noisy pixels: the larger, the more bytes.
QByteArray jpeg(int width, int height, quint32 seed) {
    // Noise hardly compresses, so the byte count follows the pixel count: 400 x 300 has 120000
    // pixels, 16 x 8 only 128. A fixed seed gives the same picture on each run.
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// A file that cannot be opened reads as empty, so a picture that was not written fails the
// comparison with its JPEG.
QByteArray fileBytes(const char* name) {
    QFile file(app::PictureFilePath(QString::fromUtf8(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Order 7 has large pictures of every kind, order 8 small ones, order 9 none.
class ClosingPictures : public ::testing::Test {
protected:
    ClosingPictures() : database(QString::fromUtf8(kOrders)) {}
    void SetUp() override {
        platform::AppPaths::setWorkFolder(work.path());
        for (const auto& [id, pictures] : {std::pair{7, &large}, std::pair{8, &small}}) {
            // Seven zeros and one digit, 7 giving "00000007"; an ID of two digits would come out
            // one character too long.
            const QString number = QStringLiteral("0000000%1").arg(id);
            ASSERT_TRUE(db::execute(QStringLiteral("INSERT INTO PG派工单附件 (PG派工单ID, J图片) VALUES (?, ?)"),
                                    {id, (*pictures)[0]}));
            ASSERT_TRUE(db::execute(
                QStringLiteral(
                    "INSERT INTO PG销单过程图片 (维修单编号, 图片类别, 图片) VALUES (?, N'故障现象', ?), (?, N'维修过程', ?)"),
                {number, (*pictures)[1], number, (*pictures)[2]}));
        }
        window.resize(1200, 800);
        // Two plain widgets with different edges, so that the expected rectangle shows which of
        // them gave the left side and which the top and height.
        Frame1 = new QWidget(&window);
        Frame1->setGeometry(300, 120, 500, 400);
        MSFlexGrid1 = new QWidget(&window);
        MSFlexGrid1->setGeometry(10, 60, 1100, 650);
        panel = new ClosingPicturesPanel(&window);
        window.show();
    }
    void TearDown() override { platform::AppPaths::setWorkFolder(QString()); }

    QPushButton* button(const char* name) { return panel->findChild<QPushButton*>(QString::fromUtf8(name)); }

    testsupport::TestDatabase database;
    testsupport::ScriptedMessages boxes;
    QTemporaryDir work;
    // Six different seeds, so a picture of the wrong order or kind does not compare equal. The
    // index is the `kind` of the test's cases.
    const QByteArray large[3] = {jpeg(400, 300, 1), jpeg(400, 300, 2), jpeg(400, 300, 3)};
    const QByteArray small[3] = {jpeg(16, 8, 4), jpeg(16, 8, 5), jpeg(16, 8, 6)};
    QWidget window;
    QWidget* Frame1 = nullptr;
    QWidget* MSFlexGrid1 = nullptr;
    ClosingPicturesPanel* panel = nullptr;
};

TEST_F(ClosingPictures, EachButtonShowsTheOpenedOrdersPictureAndASmallOneReplacesALargeFileWhole) {
    const struct {
        const char* button;
        const char* title;
        const char* file;
        int kind;
    } cases[] = {
        {"Command69", "维修任务单相关图片【故障现象(报修人)】", "报修人故障现象.jpg", 0},
        {"Command68", "维修任务单相关图片【故障现象(维修人)】", "维修人故障现象.jpg", 1},
        {"Command67", "维修任务单相关图片【维修过程】", "维修过程.jpg", 2},
    };
    // The premise of the test: were the file not cut to its new length, the tail of order 7's
    // picture would remain behind order 8's.
    ASSERT_GT(large[2].size(), 4 * small[2].size());
    // Order 7 first, then order 8 opened: every button reads order 8.
    panel->showFor(7, QStringLiteral("00000007"), Frame1, MSFlexGrid1);
    for (const auto& c : cases)
        QTest::mouseClick(button(c.button), Qt::LeftButton);
    EXPECT_EQ(fileBytes("维修过程.jpg"), large[2]);

    panel->showFor(8, QStringLiteral("00000008"), Frame1, MSFlexGrid1);
    // Left 300 comes from Frame1, top 60 and height 650 from MSFlexGrid1; the width is the panel's
    // own.
    EXPECT_EQ(panel->geometry(), QRect(300, 60, panel->width(), 650));
    EXPECT_EQ(panel->Label5_32->text(), QString::fromUtf8(cases[0].title));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QTest::mouseClick(button(c.button), Qt::LeftButton);
        EXPECT_EQ(panel->Label5_32->text(), QString::fromUtf8(c.title));
        EXPECT_FALSE(panel->Label17->isVisible());
        EXPECT_EQ(fileBytes(c.file), small[c.kind]);
        // Made anew for each button, so the list holds just the opening caused by this double
        // click.
        testsupport::RecordedShell shell;
        QTest::mouseDClick(panel->Image6, Qt::LeftButton);
        EXPECT_EQ(shell.openedFiles(), QStringList{app::PictureFilePath(QString::fromUtf8(c.file))});
    }
    QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("Image1(4)")), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ClosingPictures, AnOrderWithoutPicturesSaysSoForEachButtonAndOpensNothing) {
    panel->showFor(9, QStringLiteral("00000009"), Frame1, MSFlexGrid1);
    for (const char* name : {"Command69", "Command68", "Command67"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(button(name), Qt::LeftButton);
        EXPECT_TRUE(panel->Label17->isVisible());
        EXPECT_EQ(panel->Label17->text(), QStringLiteral("无维修相关图片！"));
        EXPECT_TRUE(panel->Image6->pixmap().isNull());
        testsupport::RecordedShell shell;
        QTest::mouseDClick(panel->Image6, Qt::LeftButton);
        EXPECT_TRUE(shell.requests().isEmpty());
    }
}

}  // namespace
