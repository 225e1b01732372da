#include <gtest/gtest.h>

#include "platform/text_codec.h"

using platform::Gbk;

namespace {

struct Vector {
    const char* utf8;
    QByteArray gbk;
};

TEST(Gbk, KnownByteVectorsBothWays) {
    const Vector vectors[] = {
        {"", QByteArray()},
        {"注销", QByteArray::fromHex("d7a2cffa")},
        {"中文", QByteArray::fromHex("d6d0cec4")},
        {"Room 12-3", QByteArray("Room 12-3")},
        {"报修A1，（）", QByteArray::fromHex("b1a8d0de4131a3aca3a8a3a9")},
        {"€", QByteArray::fromHex("80")},  // code page 936 has the euro sign at 0x80
    };
    for (const Vector& v : vectors) {
        const QString text = QString::fromUtf8(v.utf8);
        EXPECT_EQ(Gbk::encode(text).toHex(' '), v.gbk.toHex(' ')) << v.utf8;
        EXPECT_EQ(Gbk::decode(v.gbk), text) << v.utf8;
    }
}

TEST(Gbk, MixedTextRoundTrips) {
    const QString text = QString::fromUtf8(
        "3号楼 2单元 501室：厨房水管漏水，请于14:30前到场。\r\n"
        "联系人：王先生 Tel 0571-88886666; 备注 <无>");
    const QByteArray bytes = Gbk::encode(text);
    EXPECT_EQ(Gbk::decode(bytes), text);
    EXPECT_FALSE(bytes.contains('?'));
}

TEST(Gbk, CharactersOutsideGbkBecomeQuestionMarks) {
    // An emoji (outside the BMP, one "?" for the pair) and a Hangul syllable.
    const QString text = QString::fromUtf8("a😀b한c");
    EXPECT_EQ(Gbk::encode(text), QByteArray("a?b?c"));
}

TEST(Gbk, NamesTheCharactersItCannotHoldOnceEach) {
    const struct {
        const char* text;
        const char* unencodable;
    } cases[] = {
        {"东区巡检 A-01?", ""},        // a question mark of its own is no loss
        {"a😀b한c😀", "😀한"},       // a pair counts as one character, named once
        {"单价 €5", ""},             // the euro sign is in code page 936
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gbk::unencodable(QString::fromUtf8(c.text)), QString::fromUtf8(c.unencodable)) << c.text;
    EXPECT_EQ(Gbk::unencodable(QString(QChar(0xD83D)) + QStringLiteral("巡")), QString(QChar(0xD83D)));
}

TEST(Gbk, BrokenBytesBecomeReplacementCharacters) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray("\x81\x20", 2), QStringLiteral(u"\uFFFD ")},  // lead byte, then no trail byte
        {QByteArray("A\xd6", 2), QStringLiteral(u"A\uFFFD")},     // cut in the middle of "中"
        {QByteArray("\xd6", 1), QStringLiteral(u"\uFFFD")},
        {QByteArray("\xd6\xd0\xce", 3), QStringLiteral(u"中\uFFFD")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gbk::decode(c.bytes), c.text) << c.bytes.toHex(' ').toStdString();
}

}  // namespace
