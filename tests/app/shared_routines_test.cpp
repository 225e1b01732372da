/*
 * Exercises helper routines shared by the application's windows: amounts in Chinese capitals,
 * numeric input, byte columns copied to and from files, opening files, JPEG saving, delegated
 * posts and centring of child windows. The plain conversions are checked with tables of input and
 * expected output. The others first set up what they depend on, such as a temporary folder, a test
 * database, a fixed clock or a recorded shell, which lasts for the enclosing scope. Expected
 * message boxes are announced to ScriptedMessages before the call that raises them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/shared_routines.h"
#include "db/query.h"
#include "support/fixed_clock.h"
#include "support/recorded_shell.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"

namespace {

using testsupport::ScriptedMessages;

// A run of zero digits becomes one 零, and 整 closes an amount without a fraction. In 1005.305 the 分
// digit is zero, so 零 stands between 叁角 and 伍厘, while 0.05 has nothing before it and is just 伍分.
// Four decimals are kept: 0.00005 rounds up to 0.0001, which is 壹毫. Zero, unreadable text and
// amounts too large for the units all give an empty string, so a caller can't tell them apart by
// the result.
TEST(AmountInCapitals, WritesAmountsAsOnFinancialDocuments) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1005.30", "壹仟零伍圆叁角"},
        {"10", "壹拾圆整"},
        {"1001", "壹仟零壹圆整"},
        {"10100", "壹万零壹佰圆整"},
        {"100000000", "壹亿圆整"},
        {"100010000", "壹亿零壹万圆整"},
        {"0.05", "伍分"},
        {"1005.305", "壹仟零伍圆叁角零伍厘"},
        {"0", ""},
        {"", ""},
        {"abc", ""},
        {"  12.5元", "壹拾贰圆伍角"},
        {"0.00005", "壹毫"},  // rounded at the fifth decimal, half away from zero
        {"0.00004", ""},
        {"9.99995", "壹拾圆整"},  // the carry runs through every digit
        {"123456789012345", "壹佰贰拾叁万肆仟伍佰陆拾柒亿捌仟玖佰零壹万贰仟叁佰肆拾伍圆整"},
        {"1000000000000000", ""},  // beyond the units
        {"200000.0001", "贰拾万圆零壹毫"},
        // Thousands separators are read as such, and the sign is kept.
        {"1,005.30", "壹仟零伍圆叁角"},
        {"12,345,678", "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌圆整"},
        {"-5", "负伍圆整"},
        {"-0.5", "负伍角"},
        {"-0", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::AmountInCapitals(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

// An accepted key comes back unchanged and a refused one comes back as 0 after a message. The
// current text matters for the point: '.' passes into "12" but not into "12.5". A minus passes
// even into "-1-", so the filter doesn't limit the sign's place or number.
TEST(NumericKeyFilter, DigitsPointMinusAndEditingKeysPass) {
    struct Case {
        int key;
        const char* text;
        int result;
        const char* message;
    } cases[] = {
        {'7', "12", '7', nullptr},
        {'.', "12", '.', nullptr},
        {'.', "12.5", 0, "小数点已经存在"},
        {'a', "12", 0, "只能输入数字和小数点"},
        {'-', "12", '-', nullptr},
        {'-', "-1-", '-', nullptr},
        {8, "12.5", 8, nullptr},
        {13, "", 13, nullptr},
        {',', "1", 0, "只能输入数字和小数点"},
    };
    for (const Case& c : cases) {
        ScriptedMessages boxes;
        if (c.message)
            boxes.expect(QString::fromUtf8(c.message));
        EXPECT_EQ(app::NumericKeyFilter(c.key, QString::fromUtf8(c.text)), c.result) << c.key;
        // Unlike the prompts with the information icon, these refusals carry none.
        for (const auto& r : boxes.shown())
            EXPECT_EQ(r.icon, platform::MsgIcon::None);
    }
}

// The guard applies the same two refusals to a real line edit, for typed keys and for pasted text.
TEST(NumericKeyFilter, GuardRefusesTypedAndPastedText) {
    QLineEdit box;
    new app::NumericKeyGuard(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    box.setFocus();
    {
        ScriptedMessages boxes;
        boxes.expect("只能输入数字和小数点").expect("小数点已经存在");
        // Traced key by key: 1 and 2 go in, x is refused with the first message, the first point
        // and 5 go in, and the second point is refused with the second message. That leaves 12.5.
        QTest::keyClicks(&box, "12x.5.");
        EXPECT_EQ(box.text(), "12.5");
    }
    {
        ScriptedMessages boxes;
        boxes.expect("小数点已经存在");
        // Together with the point already in 12.5, the pasted one would make two. The whole paste
        // is dropped, not only its point, so the digits 3 and 1 don't get in either.
        QGuiApplication::clipboard()->setText("3.1");
        QTest::keySequence(&box, QKeySequence::Paste);
        EXPECT_EQ(box.text(), "12.5");
    }
    {
        ScriptedMessages boxes;
        // With the box emptied there is no earlier point to clash with, so the text goes in whole,
        // sign included.
        box.clear();
        QGuiApplication::clipboard()->setText("-3.75");
        QTest::keySequence(&box, QKeySequence::Paste);
        EXPECT_EQ(box.text(), "-3.75");
    }
}

// Pieces are at most 2048 bytes. 2049 splits into 1 and 2048, while 4096 divides evenly and gets
// no leading piece of zero length. A length of 0 gives no pieces at all.
TEST(ByteColumns, PiecesAreTheRemainderFirstThenWholePieces) {
    EXPECT_EQ(app::ColumnPieces(0), QList<qint64>());
    EXPECT_EQ(app::ColumnPieces(2049), (QList<qint64>{1, 2048}));
    EXPECT_EQ(app::ColumnPieces(4096), (QList<qint64>{2048, 2048}));
    EXPECT_EQ(app::ColumnPieces(7), QList<qint64>{7});
}

TEST(ByteColumns, RoundTripThroughTheDatabaseAndAFile) {
    testsupport::TestDatabase database("CREATE TABLE 附件 (ID INTEGER PRIMARY KEY, 内容 image);");
    QTemporaryDir dir;
    const QString path = dir.filePath("附件.bin");
    // The sizes sit on the edges: 8 is the shortest content that is saved at all, 2048 fills one
    // piece, 2049 adds a remainder of one byte, and 1 << 20 makes 512 whole pieces.
    for (int size : {8, 2048, 2049, 4096, 1 << 20}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(QRandomGenerator::global()->bounded(256));
        const auto id = db::insert("INSERT INTO 附件 (内容) VALUES (?)", {bytes});
        ASSERT_TRUE(id.ok());
        // Each round reuses the same path, so the save has to replace the previous file; appending
        // to it would fail the comparison below.
        ASSERT_TRUE(app::SaveFieldToFile(*db::scalar("SELECT 内容 FROM 附件 WHERE ID = ?", {*id}), path)) << size;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes) << size;

        // Starts with other content to show that loading replaces the column instead of adding to
        // it.
        QByteArray column("old value");
        ASSERT_TRUE(app::LoadFileToField(column, path));
        EXPECT_EQ(column, bytes) << size;
    }
}

// Content of seven bytes or fewer is reported as false, the same as null. The decision has to come
// before the target is opened for writing, since that would already truncate an existing file.
TEST(ByteColumns, SevenBytesOrNullCountAsEmptyAndNothingIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.bin");
    {
        // The inner scope closes the file, which flushes the text to disk before the saves are
        // tried on it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    EXPECT_FALSE(app::SaveFieldToFile(QVariant(QByteArray("1234567")), path));
    EXPECT_FALSE(app::SaveFieldToFile(QVariant(), path));
    EXPECT_FALSE(app::SaveFieldToFile(QVariant(QByteArray()), path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
}

// An empty file counts as success although the column stays unchanged, so a true result doesn't
// mean that new content arrived. A missing file returns false and shows a box.
TEST(ByteColumns, LoadingAnEmptyFileKeepsTheColumnAndAMissingOneSaysWhy) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.bin");
    // Opening for writing creates the file, and the temporary object closes it again at the end of
    // the statement.
    QFile(empty).open(QIODevice::WriteOnly);
    QByteArray column("as it was");
    EXPECT_TRUE(app::LoadFileToField(column, empty));
    EXPECT_EQ(column, "as it was");

    ScriptedMessages boxes;
    // The wording of the reason isn't pinned; the title checked below identifies the box.
    boxes.expectPrefix("");
    EXPECT_FALSE(app::LoadFileToField(column, dir.filePath("none.bin")));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "写图像数据出错!");
    EXPECT_EQ(column, "as it was");
}

TEST(OpenForUser, OpensTheFileOrSaysWhichOneCouldNotBeOpened) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("图纸.dwg"));
    QFile(file).open(QIODevice::WriteOnly);
    // Declared outside both scopes so that the final checks see the boxes of all the calls.
    ScriptedMessages boxes;
    {
        testsupport::RecordedShell shell;
        EXPECT_TRUE(app::OpenForUser(file));
        EXPECT_EQ(shell.openedFiles(), QStringList{file});
    }
    {
        // No program for the type.
        testsupport::RecordedShell shell(false);
        boxes.expect(QStringLiteral("不能打开文件：") + file);
        EXPECT_FALSE(app::OpenForUser(file));
        // The second argument replaces the word 文件 in the message, giving 不能打开图片文件.
        boxes.expect(QStringLiteral("不能打开图片文件：") + file);
        EXPECT_FALSE(app::OpenForUser(file, QStringLiteral("图片文件")));
        // A file gone meanwhile.
        const QString gone = dir.filePath(QStringLiteral("没有.pdf"));
        boxes.expect(QStringLiteral("不能打开文件：") + gone);
        EXPECT_FALSE(app::OpenForUser(gone));
    }
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.shown().first().title, "系统提示");
    EXPECT_EQ(boxes.shown().first().icon, platform::MsgIcon::Information);
}

// The quality a JPEG was written with, from its luminance quantisation table
// (the standard table scaled the way the common encoder does it).
int jpegQuality(const QByteArray& jpeg) {
    static const int base[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                 14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                 18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    // Entry k is the row-by-row position of the k-th value in a JPEG table, which is stored in
    // zigzag order while `base` is laid out in rows.
    static const int zigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                   12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                   35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                   58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    // FF DB marks a segment with quantisation tables. Without one there is nothing to measure, and
    // the result is -1.
    const int at = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
    if (at < 0)
        return -1;
    // Skips two marker bytes, two length bytes and one byte with precision and table number, which
    // leads to the first of 64 one-byte entries.
    const auto* table = reinterpret_cast<const uchar*>(jpeg.constData() + at + 5);
    for (int q = 1; q <= 100; ++q) {
        // For quality 64 the scale is 200 - 128 = 72, so the first entry is (16 * 72 + 50) / 100 =
        // 12. For quality 20 it is 5000 / 20 = 250, which gives 40. The 50 rounds to the nearest
        // whole number, and the clamp keeps entries within 1 to 255.
        const int scale = q < 50 ? 5000 / q : 200 - 2 * q;
        bool match = true;
        for (int k = 0; k < 64 && match; ++k)
            match = table[k] == qBound(1, (base[zigzag[k]] * scale + 50) / 100, 255);
        if (match)
            return q;
    }
    return -1;
}

TEST(SavePictureAsJpeg, WritesTheRequestedQuality) {
    QTemporaryDir dir;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    for (int quality : {64, 90, 20}) {
        const QString path = dir.filePath(QString("签字单%1.jpg").arg(quality));
        ASSERT_TRUE(app::SavePictureAsJpeg(picture, path, quality));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(jpegQuality(f.readAll()), quality);
        EXPECT_EQ(QImage(path).size(), picture.size());
    }
    // A missing folder isn't created; the save returns false.
    EXPECT_FALSE(app::SavePictureAsJpeg(picture, dir.filePath("no/such/folder/x.jpg"), 64));
}

// Each row tests one condition against 14 December. A1 is in the middle of its period and A2
// starts today, so both count. A5 has another type, and A6 delegates to a post that only a query
// for P3 would find.
TEST(DelegatedPosts, OnlyDelegationsInForceTodayCount) {
    testsupport::TestDatabase database(R"sql(
INSERT INTO 权限委托设置 (岗位, 受委托岗位, 委托类型, 委托开始日期, 委托结束日期) VALUES
  ('A1', 'P1', '工程立项审批', '2026-12-01 00:00:00', '2026-12-31 00:00:00'),
  ('A2', 'P2', '工程立项审批', '2026-12-14 00:00:00', '2026-12-15 00:00:00'),
  ('A3', 'P1', '工程立项审批', '2026-12-01 00:00:00', '2026-12-14 00:00:00'),
  ('A4', 'P1', '工程立项审批', '2026-12-15 00:00:00', '2026-12-31 00:00:00'),
  ('A5', 'P1', '其它', '2026-12-01 00:00:00', '2026-12-31 00:00:00'),
  ('A6', 'P3', '工程立项审批', '2026-12-01 00:00:00', '2026-12-31 00:00:00');
)sql");
    testsupport::FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    // Splits and sorts the returned codes, so the expectations don't depend on the order in which
    // the database yields the rows. Codes go in and come out quoted and separated by commas.
    auto posts = [](const QString& list) {
        auto r = app::DelegatedPosts("工程立项审批", list);
        EXPECT_TRUE(r.ok());
        QStringList parts = r.valueOr(QString()).split(',', Qt::SkipEmptyParts);
        parts.sort();
        return parts.join(',');
    };
    EXPECT_EQ(posts("'P1','P2'"), "'A1','A2'");  // A3 ended today, A4 starts tomorrow
    EXPECT_EQ(posts("'P9'"), "");
    EXPECT_EQ(posts(""), "");
    EXPECT_EQ(posts("'x'') OR 1=1 --'"), "");  // a code is a value, never SQL
}

TEST(CenterInMdiClient, CentresAndMayGoNegative) {
    testsupport::TestDatabase database;
    app::Login().CurrentStaffNo = "超级用户";
    app::MDIForm1 main;
    main.resize(800, 600);
    main.show();
    QWidget* small = new QWidget;
    small->resize(200, 100);
    auto* sub = main.addChild(small);
    sub->resize(200, 100);
    app::CenterInMdiClient(small);
    const QSize client = main.mdiArea()->viewport()->size();
    // The reference is the viewport of the MDI area, not the main window's outer size. With a
    // viewport 780 wide, a window of 200 would land at x = 290.
    EXPECT_EQ(sub->pos(), QPoint((client.width() - 200) / 2, (client.height() - 100) / 2));

    QWidget* wide = new QWidget;
    auto* wideSub = main.addChild(wide);
    // Being 300 wider than the client area puts x at about -150. The position isn't clamped to 0,
    // so both sides stick out equally.
    wideSub->resize(client.width() + 300, 100);
    app::CenterInMdiClient(wide);
    EXPECT_LT(wideSub->pos().x(), 0);
    // The login is shared by the whole program, so it is emptied for the tests that follow.
    app::Login().clear();
}

}  // namespace
