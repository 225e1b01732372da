// QR-code symbols: the standard's figures and codewords, the module layout,
// and every kind of symbol read back by zbarimg, byte for byte.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include "output/matrix_picture.h"
#include "output/qr_code.h"
#include "platform/text_codec.h"

using output::clsQRCode;
using output::QrSymbol;

namespace {

// Checks the QR encoder from two sides. Fixed figures, codewords and module positions are compared
// with the symbol that EncodeSymbol returns, and pictures from Encode are saved as PNG, read by
// the zbarimg program and compared with the input bytes. Tests that use both calls pass them the
// same arguments, so the symbol's version and modules describe the picture as well. Chinese text
// is turned into GBK bytes first, because the encoder takes bytes and a length. The read-back
// tests need zbarimg on the search path and fail when it cannot be started.
QByteArray gbk(const char* utf8) { return platform::Gbk::encode(QString::fromUtf8(utf8)); }

// The flag is kept apart from the bytes because an empty symbol is a valid reading: found is true
// and bytes is empty. The defaults stand for every failure, whether the picture was not saved, the
// program did not run or no symbol was seen.
struct Reading {
    bool found = false;
    QByteArray bytes;
};

// The picture scaled up to 4 pixels per module, read by zbarimg. Binary:
// the segments' bytes as they are (-Sbinary), else zbar's text conversion.
Reading readWithZbar(const QImage& picture, bool binary = true) {
    // Declared before the process, so it is destroyed after it: a zbarimg still running after a
    // timeout is killed before the directory is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("symbol.png"));
    // The fast transformation repeats pixels without smoothing, so module edges stay sharp. A
    // version 1 picture of 29 pixels becomes 116.
    const QImage scaled = picture.scaled(picture.width() * 4, picture.height() * 4, Qt::IgnoreAspectRatio,
                                         Qt::FastTransformation);
    if (!scaled.save(path))
        return {};
    // With --raw the output holds the data without the symbol type in front, so it can be compared
    // directly with the input.
    QStringList args{QStringLiteral("--nodbus"), QStringLiteral("--raw"), QStringLiteral("-q")};
    if (binary)
        args << QStringLiteral("-Sbinary");
    args << path;
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), args);
    // Also false when the program could not be started, so a missing zbarimg ends here as a
    // reading that found nothing.
    if (!zbar.waitForFinished(30000) || zbar.exitStatus() != QProcess::NormalExit)
        return {};
    return {zbar.exitCode() == 0, zbar.readAllStandardOutput()};
}

// The 15-bit format word from one of its two copies.
int formatWord(const QrSymbol& s, bool secondCopy) {
    const int n = s.size;
    auto at = [&](int x, int y) { return s.dark(x, y) ? 1 : 0; };
    int word = 0;
    // k is the bit number, highest first. The first copy runs along row 8 from x = 0 to 5, then
    // (7, 8), (8, 8), (8, 7), and up column 8 from y = 5 to 0; column 6 and row 6 are skipped
    // because the timing patterns lie there. The second copy goes up column 8 from the bottom and
    // then right along row 8: at size 21, bits 14 to 8 are (8, 20) to (8, 14) and bits 7 to 0 are
    // (13, 8) to (20, 8).
    for (int k = 14; k >= 0; --k) {
        int bit;
        if (!secondCopy)
            bit = k >= 9 ? at(14 - k, 8) : k == 8 ? at(7, 8) : k == 7 ? at(8, 8) : k == 6 ? at(8, 7) : at(8, k);
        else
            bit = k >= 8 ? at(8, n - 1 - (14 - k)) : at(n - 1 - k, 8);
        word |= bit << k;
    }
    return word;
}

// The 18-bit version word: lower-left block, or upper-right (transposed).
int versionWord(const QrSymbol& s, bool upperRight) {
    int word = 0;
    for (int k = 0; k < 18; ++k) {
        // Three bits per step of a, lowest bit first. At version 7, size 45, b runs from 34 to 36:
        // bit 0 is at (0, 34) and bit 17 at (5, 36) in the lower-left block, with x and y
        // exchanged in the other.
        const int a = k / 3, b = s.size - 11 + k % 3;
        word |= (upperRight ? s.dark(b, a) : s.dark(a, b)) << k;
    }
    return word;
}

// One letter per byte of input. The mode's value is the index into the literal, so the letters
// must stay in the order of the enum values 0 to 3.
std::string modeString(const std::vector<clsQRCode::Mode>& modes) {
    std::string text;
    for (clsQRCode::Mode m : modes)
        text += "BNAK"[m];
    return text;
}

TEST(QrCode, VersionFiguresOfTheStandard) {
    struct Figures {
        int version, size, dataModules, codewords, alignmentPatterns;
    };
    // Positive versions round codewords down: 359 modules give 44 codewords and 7 spare bits. The
    // negative ones are the Micro sizes, where a half codeword counts as one: 36 modules give 5,
    // and 132 give 17. The last three rows lie outside the valid versions and fix what each
    // function returns there, including 46 alignment patterns for version 41.
    const Figures table[] = {
        {1, 21, 208, 26, 0},        {2, 25, 359, 44, 1}, {7, 45, 1568, 196, 6}, {14, 73, 4651, 581, 13},
        {40, 177, 29648, 3706, 46}, {-1, 11, 36, 5, 0},  {-2, 13, 80, 10, 0},   {-3, 15, 132, 17, 0},
        {-4, 17, 192, 24, 0},       {0, 0, 0, 0, 0},     {41, 0, 0, 0, 46},     {-5, 0, 0, 0, 0},
    };
    for (const Figures& f : table) {
        EXPECT_EQ(clsQRCode::SymbolSize(f.version), f.size) << f.version;
        EXPECT_EQ(clsQRCode::DataModuleCount(f.version), f.dataModules) << f.version;
        EXPECT_EQ(clsQRCode::CodewordCount(f.version), f.codewords) << f.version;
        EXPECT_EQ(clsQRCode::AlignmentPatternCount(f.version), f.alignmentPatterns) << f.version;
    }
    // Data codewords per level (L, M, Q, H) from the standard's capacity table.
    struct Capacity {
        int version, data[4];
    };
    const Capacity capacities[] = {{1, {19, 16, 13, 9}},         {5, {108, 86, 62, 46}},
                                   {10, {274, 216, 154, 122}},   {15, {523, 415, 295, 223}},
                                   {27, {1468, 1128, 808, 628}}, {40, {2956, 2334, 1666, 1276}}};
    for (const Capacity& c : capacities)
        for (int level = 1; level <= 4; ++level)
            EXPECT_EQ(clsQRCode::DataCapacityBits(c.version, level), c.data[level - 1] * 8)
                << "version " << c.version << " level " << level;
}

TEST(QrCode, DigitsGiveTheStandardCodewords) {
    clsQRCode qr;
    const auto s = qr.EncodeSymbol("01234567", 8);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->version, 1);
    // Mode 0001, the count 8 in ten bits, then 012, 345 and 67 in 10, 10 and 7 bits make 41 bits.
    // The terminator and zero bits fill six codewords, 10 to 80; ec and 11 alternate up to the 16
    // data codewords of version 1 at level M, and the last ten are error correction.
    EXPECT_EQ(s->codewords.toHex(' '), "10 20 0c 56 61 80 ec 11 ec 11 ec 11 ec 11 ec 11 a5 24 d4 c1 ed 36 c7 87 2c 55");
    EXPECT_EQ(formatWord(*s, false), 0x5412);
    // The symbol's 21 modules plus a quiet zone of four on each side.
    EXPECT_EQ(qr.Encode("01234567", 8).size(), QSize(29, 29));

    // Nothing to encode: the terminator, then pad codewords.
    const auto empty = qr.EncodeSymbol(QByteArray(), 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->version, 1);
    EXPECT_EQ(empty->codewords.left(16).toHex(' '), "00 ec 11 ec 11 ec 11 ec 11 ec 11 ec 11 ec 11 ec");
}

// Bits of each segmentation without the terminator, and the mode per byte.
TEST(QrCode, SegmentationByLeastCost) {
    struct Case {
        QByteArray data;
        int bits;
        const char* modes;
    };
    // The bits are those of version 1. "HELLO " costs 4 + 9 + 33 = 46 as alphanumeric and "world"
    // 4 + 8 + 40 = 52 as bytes, 98 together. For c9e8b1b8, kanji in the middle would cost 20 + 25
    // + 20 = 65 against 44 for a single byte segment.
    const Case cases[] = {
        {"01234567", 41, "NNNNNNNN"},
        {"HELLO world", 98, "AAAAAABBBBB"},
        {"ab12345678cd", 97, "BBNNNNNNNNBB"},
        {QByteArray::fromHex("93fa"), 25, "KK"},
        // Two GBK characters; the middle pair would pass as kanji but costs more.
        {QByteArray::fromHex("c9e8b1b8"), 44, "BBBB"},
        // 0xEB with a second byte below 0x40 is no kanji character.
        {QByteArray::fromHex("eb31"), 28, "BB"},
        {QByteArray::fromHex("ebbf"), 25, "KK"},
    };
    std::vector<std::uint8_t> bits;
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.data.size());
        // The returned count includes the four-bit terminator, so the first case gives 45. The
        // last argument must make no difference to it.
        EXPECT_EQ(clsQRCode::BuildBitStream(bits, c.data, n, 1, true), c.bits + 4) << c.data.toHex().toStdString();
        EXPECT_EQ(clsQRCode::BuildBitStream(bits, c.data, n, 1, false), c.bits + 4) << c.data.toHex().toStdString();
        EXPECT_EQ(modeString(clsQRCode::Segmentation(c.data, n, 1)), c.modes) << c.data.toHex().toStdString();
    }
}

TEST(QrCode, VersionChoiceAndLimits) {
    clsQRCode qr;
    // Gives -1 when no symbol is made, so a refused input can be compared like a version number.
    auto versionOf = [&](const QByteArray& data, int version = 0, int level = 2) {
        const auto s = qr.EncodeSymbol(data, static_cast<int>(data.size()), version, level);
        return s ? s->version : -1;
    };
    // At level M version 1 holds 128 bits. Fourteen bytes need 4 + 8 + 112 = 124, fifteen need 132
    // and move to version 2.
    EXPECT_EQ(versionOf(QByteArray(14, 'a')), 1);
    EXPECT_EQ(versionOf(QByteArray(15, 'a')), 2);
    // Version 40 holds 2334 * 8 = 18672 bits at level M, and its byte count takes 16 bits: 2331
    // bytes need 18668, one more needs 18676.
    EXPECT_EQ(versionOf(QByteArray(2331, 'a')), 40);
    EXPECT_EQ(versionOf(QByteArray(2332, 'a')), -1);
    EXPECT_TRUE(qr.Encode(QByteArray(2332, 'a'), 2332).isNull());
    EXPECT_EQ(versionOf(QByteArray(15, 'a'), 1), -1) << "given version too small";
    EXPECT_EQ(versionOf("0123", -1), -1);
    EXPECT_TRUE(qr.Encode("0123", 4, -1).isNull());
    EXPECT_EQ(versionOf(QByteArray(15, 'a'), 41), 2) << "above 40 chooses";
    // A given version that is larger than needed is kept, not reduced to the smallest.
    EXPECT_EQ(versionOf(QByteArray(15, 'a'), 12), 12);

    // Levels outside 1 .. 4 are M, masks outside 0 .. 7 pattern 0.
    for (int level : {0, 5, -3}) {
        const auto s = qr.EncodeSymbol("0123", 4, 0, level);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->level, 2);
    }
    for (int mask : {-1, 8, 100}) {
        const auto s = qr.EncodeSymbol("0123", 4, 0, 2, mask);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->mask, 0);
        // Reads the modules too, so the pattern named in the symbol must also be the one written
        // into its format word.
        EXPECT_EQ(formatWord(*s, false), 0x5412);
    }
}

// Faults that must end in a symbol or no picture, never in a crash.
TEST(QrCode, OversizedInputGivesNoPictureOrItsOwnEnd) {
    clsQRCode qr;
    // Far beyond the working streams with a version given.
    const QByteArray huge(6000, 'a');
    EXPECT_TRUE(qr.Encode(huge, 6000, 40, 1).isNull());
    EXPECT_TRUE(qr.Encode(QByteArray(100000, '7'), 100000, 0, 1).isNull());
    // A length beyond the bytes counts up to their end.
    const QByteArray data("EQUIPMENT 0042");
    const QImage whole = qr.Encode(data, static_cast<int>(data.size()));
    EXPECT_FALSE(whole.isNull());
    // The text has 14 bytes. Equal pictures show that the excess length adds neither padding nor a
    // larger count to the symbol.
    EXPECT_EQ(qr.Encode(data, 500), whole);
}

TEST(QrCode, FormatWordsForEveryLevelAndMask) {
    // ISO/IEC 18004 format words, levels L, M, Q, H, masks 0 .. 7.
    const int words[4][8] = {
        {0x77C4, 0x72F3, 0x7DAA, 0x789D, 0x662F, 0x6318, 0x6C41, 0x6976},
        {0x5412, 0x5125, 0x5E7C, 0x5B4B, 0x45F9, 0x40CE, 0x4F97, 0x4AA0},
        {0x355F, 0x3068, 0x3F31, 0x3A06, 0x24B4, 0x2183, 0x2EDA, 0x2BED},
        {0x1689, 0x13BE, 0x1CE7, 0x19D0, 0x0762, 0x0255, 0x0D0C, 0x083B},
    };
    clsQRCode qr;
    for (int level = 1; level <= 4; ++level) {
        for (int mask = 0; mask < 8; ++mask) {
            const auto s = qr.EncodeSymbol("01234567", 8, 2, level, mask);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->mask, mask);
            EXPECT_EQ(formatWord(*s, false), words[level - 1][mask]) << level << "/" << mask;
            EXPECT_EQ(formatWord(*s, true), words[level - 1][mask]) << level << "/" << mask;
            // This module belongs to neither copy of the format word, which leave it out, and is
            // dark in every symbol whatever the mask.
            EXPECT_TRUE(s->dark(8, s->size - 8));
        }
    }
}

TEST(QrCode, VersionWordsInBothAreas) {
    clsQRCode qr;
    // The upper six bits of the word are the version itself: 0x07C94 >> 12 is 7, 0x15683 >> 12 is
    // 21. The lower twelve are its error correction. Symbols below version 7 have no version word.
    const struct { int version, word; } cases[] = {{7, 0x07C94}, {21, 0x15683}, {40, 0x28C69}};
    for (const auto& c : cases) {
        const auto s = qr.EncodeSymbol("0123", 4, c.version);
        ASSERT_TRUE(s);
        EXPECT_EQ(versionWord(*s, false), c.word) << c.version;
        EXPECT_EQ(versionWord(*s, true), c.word) << c.version;
    }
}

TEST(MatrixPicture, PaletteAndMargins) {
    std::vector<std::uint8_t> matrix(24 * 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            matrix[y * 24 + x] = static_cast<std::uint8_t>((x + 2 * y) % 4 == 3 ? 7 : (x + 2 * y) % 4);
    // Margins of 4 before and 1 after the 24 modules give 29 pixels a side.
    const QImage picture = output::MatrixToPicture(matrix.data(), 24, 24, 4, 4, 1, 1);
    ASSERT_EQ(picture.size(), QSize(29, 29));
    const QRgb colours[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0x80, 0x80, 0x80), qRgb(0, 0, 0)};
    for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 29; ++x) {
            const bool inside = x >= 4 && x < 28 && y >= 4 && y < 28;
            const QRgb expected = inside ? colours[(x - 4 + 2 * (y - 4)) % 4] : qRgb(255, 255, 255);
            ASSERT_EQ(picture.pixel(x, y), expected) << x << "," << y;
        }
    }
    // Rows are exactly width bytes apart, whatever the width.
    const std::uint8_t narrow[] = {1, 0, 1, 0, 1, 0};
    const QImage small = output::MatrixToPicture(narrow, 3, 2, 0, 0, 0, 0);
    ASSERT_EQ(small.size(), QSize(3, 2));
    EXPECT_EQ(small.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(small.pixel(1, 1), qRgb(0, 0, 0));

    EXPECT_TRUE(output::MatrixToPicture(matrix.data(), 24, 24, -1, 4, 1, 1).isNull());
    EXPECT_TRUE(output::MatrixToPicture(nullptr, 24, 24, 4, 4, 1, 1).isNull());
    EXPECT_TRUE(output::BitmapToPicture(QImage()).isNull());
    EXPECT_EQ(output::BitmapToPicture(picture).size(), QSize(29, 29));
}

// One pixel per module at (4, 4), a light quiet zone of four modules around.
TEST(MatrixPicture, SymbolPictureHasItsQuietZone) {
    clsQRCode qr;
    const QByteArray data = gbk("设备编号 AHU-0042");
    // Version 0 lets the encoder choose; 7 adds a symbol with version words, 45 + 8 = 53 pixels
    // wide.
    for (int version : {0, 7}) {
        const auto s = qr.EncodeSymbol(data, static_cast<int>(data.size()), version);
        ASSERT_TRUE(s);
        const QImage picture = qr.Encode(data, static_cast<int>(data.size()), version);
        const int side = s->size + 8;
        ASSERT_EQ(picture.size(), QSize(side, side));
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int mx = x - 4, my = y - 4;
                const bool inSymbol = mx >= 0 && my >= 0 && mx < s->size && my < s->size;
                const bool dark = inSymbol && s->dark(mx, my);
                ASSERT_EQ(picture.pixel(x, y), dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << "version " << s->version << " at " << x << "," << y;
            }
        }
    }
}

struct ReadBack {
    const char* name;
    QByteArray data;
    int version;  // 0: smallest
    int level;
    // -1 is outside 0 .. 7 and so gives pattern 0.
    int mask;
    int minVersion;  // the symbol's version is at least this
    bool kanji;      // the segmentation uses kanji mode
};

// googletest finds this by the argument's type, so it must stay in the namespace of ReadBack.
// Without it a failing case would be printed as raw bytes of the struct.
void PrintTo(const ReadBack& c, std::ostream* os) { *os << c.name; }

class QrZbar : public ::testing::TestWithParam<ReadBack> {};

TEST_P(QrZbar, ReadsBackTheExactBytes) {
    const ReadBack& c = GetParam();
    clsQRCode qr;
    const int n = static_cast<int>(c.data.size());
    const auto symbol = qr.EncodeSymbol(c.data, n, c.version, c.level, c.mask);
    ASSERT_TRUE(symbol);
    EXPECT_GE(symbol->version, c.minVersion);
    // Uses the version the encoder settled on, because the width of the count fields grows with
    // the version and can change which segmentation is cheapest.
    const std::string modes = modeString(clsQRCode::Segmentation(c.data, n, symbol->version));
    EXPECT_EQ(modes.find('K') != std::string::npos, c.kanji) << modes;

    const Reading raw = readWithZbar(qr.Encode(c.data, n, c.version, c.level, c.mask));
    ASSERT_TRUE(raw.found) << "zbarimg found no symbol, version " << symbol->version;
    // Compared as hex so that a failure stays readable when the bytes are not valid text.
    EXPECT_EQ(raw.bytes.toHex(' ').toStdString(), c.data.toHex(' ').toStdString());

    bool ascii = true;
    for (char ch : c.data)
        ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    // Without the binary option zbar converts the text, so its output is sure to match the input
    // only for ASCII. It also ends the output with a line feed, which the expected text adds.
    if (ascii) {
        const Reading text = readWithZbar(qr.Encode(c.data, n, c.version, c.level, c.mask), false);
        EXPECT_EQ(text.bytes.toStdString(), (c.data + '\n').toStdString());
    }
}

// The values 1 to 255 in order. The run contains neighbours such as 81 82 that form kanji pairs,
// so its row expects kanji mode.
QByteArray allBytes() {
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

QByteArray repeated(const QByteArray& piece, int times) {
    QByteArray text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A text with numeric, alphanumeric, byte and kanji stretches.
const QByteArray kMixed = gbk("AHU-01 型号KFR-72LW/BP 编号20190701001 嗒喃喱喹喈喁喟啾嗖喑啻嗟 位置b2层");

// Built before main, and after kMixed because objects of one source file are initialised in the
// order of their definitions; kMixed must stay above. The pairs 9 and 10, and 26 and 27, stand on
// both sides of the versions where the count fields grow wider. The mask rows use version 7, so
// each pattern is read together with version words.
const ReadBack kReadBacks[] = {
    {"Empty", QByteArray(), 0, 2, -1, 1, false},
    {"Digits", "0123456789012345678901234567890", 0, 2, -1, 1, false},
    {"Alphanumeric", "HELLO WORLD $%*+-./: 42", 0, 2, -1, 1, false},
    {"LowerCaseBytes", "room 12, floor 3; valve #7 (checked)", 0, 2, -1, 1, false},
    {"AllByteValues", allBytes(), 0, 2, -1, 1, true},
    {"ChineseLabel", gbk("设备编号：空调机组\r\n安装位置：3号楼地下室"), 0, 2, -1, 1, false},
    {"ChineseKanjiMode", gbk("嗒喃喱喹喈喁喟啾嗖喑啻嗟"), 0, 2, -1, 1, true},
    // Kanji pairs made of one character's second byte and the next one's first.
    {"KanjiAcrossCharacters", gbk("班搬扳般颁板版扮拌伴瓣编贬扁便变卞辨"), 0, 2, -1, 1, true},
    {"LeadByteEBBeforeDigit", QByteArray::fromHex("eb31"), 0, 2, -1, 1, false},
    // ... and at the end of such a run: 彪 ends in 0xEB, the digit follows.
    {"KanjiRunBeforeDigit", gbk("班搬扳般颁板版扮拌伴瓣编贬扁便变卞辨彪1号"), 0, 2, -1, 1, true},
    {"MixedModes", "ab12345678cd", 0, 2, -1, 1, false},
    {"MixedLabel", kMixed, 0, 2, -1, 1, true},
    {"LevelL", kMixed, 0, 1, -1, 1, true},
    {"LevelQ", kMixed, 0, 3, -1, 1, true},
    {"LevelH", kMixed, 0, 4, -1, 1, true},
    {"Version9", kMixed, 9, 2, -1, 9, true},
    {"Version10", kMixed, 10, 2, -1, 10, true},
    {"Version26", kMixed, 26, 2, -1, 26, true},
    {"Version27", kMixed, 27, 2, -1, 27, true},
    {"LongTextHighVersion", repeated(kMixed, 16), 0, 2, -1, 27, true},
    {"LongTextLevelH", repeated(kMixed, 9), 0, 4, -1, 28, true},
    {"LargestByteText", QByteArray(2331, 'a'), 0, 2, -1, 40, false},
    {"Mask0", kMixed, 7, 2, 0, 7, true},
    {"Mask1", kMixed, 7, 2, 1, 7, true},
    {"Mask2", kMixed, 7, 2, 2, 7, true},
    {"Mask3", kMixed, 7, 2, 3, 7, true},
    {"Mask4", kMixed, 7, 2, 4, 7, true},
    {"Mask5", kMixed, 7, 2, 5, 7, true},
    {"Mask6", kMixed, 7, 2, 6, 7, true},
    {"Mask7", kMixed, 7, 2, 7, 7, true},
};

// The row's name becomes part of the test name, so names must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Symbols, QrZbar, ::testing::ValuesIn(kReadBacks),
                         [](const ::testing::TestParamInfo<ReadBack>& test) { return test.param.name; });

// What the label windows do: the text's GBK bytes, smallest version, level M.
TEST(QrLabel, EquipmentLabelReadsBackAsItsGbkBytes) {
    const QString text = QString::fromUtf8(
        "设备名称：冷却塔风机\r\n设备编号：LQT-2019-0042\r\n安装位置：翠湖花园3号楼屋顶\r\n"
        "下次保养：2024-07-01");
    clsQRCode qr;
    const Reading raw = readWithZbar(qr.EncodeLabel(text));
    ASSERT_TRUE(raw.found);
    EXPECT_EQ(raw.bytes.toHex(' ').toStdString(), platform::Gbk::encode(text).toHex(' ').toStdString());
    // The comparison above encodes the expected text too, so a character lost in GBK would be lost
    // on both sides; decoding back to the original text shows such a loss.
    EXPECT_EQ(platform::Gbk::decode(raw.bytes), text);
}

}  // namespace
