#pragma once
// QR Code symbols (ISO/IEC 18004, versions 1 to 40) for the inspection and
// patrol labels. The bytes are segmented over the numeric, alphanumeric, byte
// and kanji modes by least cost; the mask is the one asked for (pattern 0 by
// default) and is never chosen by evaluation, because the mobile client reads
// the symbols exactly as this encoder has always made them.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "output/galois_field.h"
#include "output/reed_solomon.h"

namespace output {

// One finished symbol. modules holds (size + 3) x (size + 3) bytes, row after
// row, x running fastest: 1 dark, 0 light; the three columns and rows beyond
// the symbol are light.
struct QrSymbol {
    int version = 0;
    int level = 0;  // 1 L, 2 M, 3 Q, 4 H
    int mask = 0;
    int size = 0;
    QByteArray codewords;  // data and check codewords in their final, interleaved order
    std::vector<std::uint8_t> modules;

    int stride() const { return size + 3; }
    bool dark(int x, int y) const { return modules[std::size_t(y) * stride() + x] != 0; }
};

class clsQRCode {
public:
    enum Mode { ModeByte = 0, ModeNumeric = 1, ModeAlphanumeric = 2, ModeKanji = 3 };

    clsQRCode();

    // Sizes of versions 1 .. 40 and of Micro QR -1 .. -4 (M1 .. M4); 0 for any
    // other version (AlignmentSide applies its rule to every version).
    static int DataModuleCount(int version);
    static int CodewordCount(int version);
    static int SymbolSize(int version);
    static int AlignmentSide(int version);
    static int AlignmentPatternCount(int version);
    // Error-correction blocks and check codewords per block; 0 outside
    // versions 1 .. 40 and levels 1 .. 4.
    static int BlockCount(int version, int level);
    static int EccCodewordsPerBlock(int version, int level);
    // Bits available for data: (codewords - blocks x check codewords) x 8.
    static int DataCapacityBits(int version, int level);

    // The first length bytes of data as a picture (MatrixToPicture: one pixel
    // per module, a light quiet zone of four modules on every side). Version
    // 1 .. 40 as given, 0 or above 40 the smallest that holds the data, negative
    // refused; level 1 .. 4 (L, M, Q, H), any other value M; mask 0 .. 7, any
    // other value pattern 0. A length of 0 or less encodes nothing (only the
    // terminator and pad codewords); a length beyond data counts up to its
    // end. A null image when the data does not fit or the version is negative.
    QImage Encode(const QByteArray& data, int length, int version = 0, int level = 2, int mask = -1);
    // The same, before the picture.
    std::optional<QrSymbol> EncodeSymbol(const QByteArray& data, int length, int version = 0, int level = 2,
                                         int mask = -1);
    // A label text as the label windows encode it: its bytes in the system's
    // ANSI code page (GBK), the smallest version, level M, mask pattern 0.
    QImage EncodeLabel(const QString& text);

    // Remainder of value x x^steps divided by polynomial (top bit = its x^steps term).
    static int BchRemainder(int value, int polynomial, int topBit, int steps);
    // Inverts the size x size data matrix where the pattern's condition holds;
    // returns the pattern applied (outside 0 .. 7: 0).
    static int ApplyMask(std::vector<std::uint8_t>& matrix, int size, int mask);
    // Marks the function modules of a cleared (size + 3)-wide module matrix:
    // 1 dark, 2 light. Nothing for versions outside 1 .. 40.
    static void DrawFunctionPatterns(std::vector<std::uint8_t>& matrix, int version);
    static int AlnumValue(std::uint8_t c);
    static int CharMode(std::uint8_t c);  // 1 numeric, 2 alphanumeric, 0 other
    // A double-byte character that kanji mode can carry and give back as the
    // same two bytes.
    static bool IsKanjiPair(std::uint8_t first, std::uint8_t second);

    // Writes the segments of the first length bytes and the terminator to
    // bits (one entry per bit, cleared first) with the count widths of the
    // version's class, and returns the number of bits. Count only: writes
    // nothing and returns the number the stream would take.
    static int BuildBitStream(std::vector<std::uint8_t>& bits, const QByteArray& data, int length, int version,
                              bool countOnly);
    // The mode of every byte on the cheapest segmentation for the version's
    // count widths (empty for a length of 0 or less).
    static std::vector<Mode> Segmentation(const QByteArray& data, int length, int version);

private:
    std::shared_ptr<clsFiniteField> field_;
    std::unique_ptr<clsReedSolomon> coder_;
};

}  // namespace output
