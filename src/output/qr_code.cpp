/*
 * Encodes bytes as a QR Code symbol and turns it into a picture. EncodeSymbol drives the work: it
 * settles the version, has BuildBitStream write the data in the cheapest mix of modes, adds check
 * codewords per block and interleaves them. The codewords then go into a data matrix that is
 * masked and merged with the function patterns drawn before it, and the version and format bits
 * are written last. The function matrix has rows of size + 3 modules, the data matrix rows of
 * size. The object keeps its field and Reed-Solomon coder between calls.
 */
#include "output/qr_code.h"

#include <algorithm>
#include <array>
#include <climits>

#include "output/matrix_picture.h"
#include "platform/text_codec.h"

namespace output {

namespace {

constexpr int kMinVersion = 1;
constexpr int kMaxVersion = 40;

// ISO/IEC 18004 block structure, per level (L, M, Q, H) and version 1 .. 40.
constexpr std::array<std::array<std::uint8_t, 40>, 4> kEccPerBlock{{
    {7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
}};
// Read together with kEccPerBlock, both by level - 1 and version - 1. Version 5 at level 3 has 4
// blocks of 18 check codewords, which leaves 134 - 72 = 62 for data.
constexpr std::array<std::array<std::uint8_t, 40>, 4> kBlocks{{
    {1, 1, 1, 1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
}};

// Distance between neighbouring alignment-pattern centres; counted back from
// size - 7 this gives the standard's centre lists.
constexpr std::array<std::uint8_t, 40> kAlignmentStep = [] {
    std::array<std::uint8_t, 40> steps{};
    for (int v = 1; v <= 40; ++v) {
        int step;
        // 255 exceeds the symbol size in these versions, so the loop in DrawFunctionPatterns stops
        // after its first centre.
        if (v <= 6)
            step = 255;
        else if (v <= 13)
            step = 2 * v + 2;
        else if (v <= 20)
            step = 2 * ((2 * v + 4) / 3);
        else if (v <= 27)
            step = (v + 2) / 2 * 2;
        else if (v <= 34)
            step = 2 * (v / 3) + 6;
        else
            step = 2 * (v / 3) + 2;
        steps[v - 1] = static_cast<std::uint8_t>(step);
    }
    return steps;
}();

// Count-indicator widths and segment limits by version class (1-9, 10-26,
// 27-40), in the order of the modes: byte, numeric, alphanumeric, kanji.
constexpr int kCountWidth[3][4] = {{8, 10, 9, 8}, {16, 12, 11, 10}, {16, 14, 13, 12}};
// The largest count its indicator can hold, 2^width - 1: 10 bits give 1023. A change in
// kCountWidth needs the matching change here.
constexpr int kSegmentLimit[3][4] = {{255, 1023, 511, 255}, {65535, 4095, 2047, 1023}, {65535, 16383, 8191, 4095}};
constexpr int kModeIndicator[4] = {0b0100, 0b0001, 0b0010, 0b1000};
constexpr int kCharBits[4] = {8, 4, 6, 13};  // first character of a segment
// Marks a table cell that cannot be reached. It has to stay above every real cost; the limit of
// 7089 bytes in EncodeSymbol keeps the costs there far below it.
constexpr long long kUnavailable = 0x70000000;
// The most characters any symbol holds (digits in version 40-L); every byte is
// at least one character.
constexpr int kMaxSymbolBytes = 7089;

int versionClass(int version) { return version <= 9 ? 0 : version <= 26 ? 1 : 2; }

bool validLevel(int level) { return level >= 1 && level <= 4; }

// One cell of the segmentation table: the cheapest way to encode bytes
// 0 .. i with byte i closing a segment of this mode.
struct Step {
    // In bits, including the headers of the segments opened so far.
    long long cost;
    int run;  // characters in the current segment
    // The mode of the cell this one was reached from, one byte back, or two for kanji. The way
    // back through the table follows it.
    std::int8_t previous;
};

// Least-cost segmentation; returns the cost in bits without the terminator
// and, when asked, the mode of every byte.
long long segment(const std::uint8_t* data, int length, int cls, std::vector<clsQRCode::Mode>* modes) {
    // The table has one row per byte and one cell per mode. length must be at least 1, since the
    // last row is read at the end; callers handle empty data themselves.
    std::vector<std::array<Step, 4>> table(static_cast<std::size_t>(length));
    const int* widths = kCountWidth[cls];
    const int* limits = kSegmentLimit[cls];
    // What one more character adds to a running segment. Three digits take 10 bits, spread as 4 +
    // 3 + 3, and two alphanumeric characters take 11, spread as 6 + 5. "123" in version 1 thus
    // costs 4 + 10 + 10 = 24 bits, against 36 as bytes.
    auto continuing = [](int mode, int run) {
        switch (mode) {
        case clsQRCode::ModeNumeric: return run % 3 == 0 ? 4 : 3;
        case clsQRCode::ModeAlphanumeric: return run % 2 == 1 ? 5 : 6;
        case clsQRCode::ModeKanji: return 13;
        default: return 8;
        }
    };
    for (int i = 0; i < length; ++i) {
        const int charMode = clsQRCode::CharMode(data[i]);
        for (int m = 0; m < 4; ++m) {
            Step& cell = table[i][m];
            bool available = true;
            // Digits may also be written as alphanumeric, and byte mode takes everything, so each
            // row has at least one usable cell.
            if (m == clsQRCode::ModeNumeric)
                available = charMode == 1;
            else if (m == clsQRCode::ModeAlphanumeric)
                available = charMode != 0;
            else if (m == clsQRCode::ModeKanji)
                available = i >= 1 && clsQRCode::IsKanjiPair(data[i - 1], data[i]);
            if (!available) {
                cell = {kUnavailable, 0, 0};
                continue;
            }
            const int start = 4 + widths[m] + kCharBits[m];
            // A kanji character covers bytes i - 1 and i, so its predecessor lies two rows back. A
            // negative index means that this segment opens the data.
            const int p = m == clsQRCode::ModeKanji ? i - 2 : i - 1;
            if (p < 0) {
                cell = {start, 1, 0};
                continue;
            }
            // Just above the marker, so the first reachable predecessor replaces it. There is one,
            // because the byte cell is usable in every row.
            cell = {kUnavailable + 1, 0, 0};
            for (int pm = 0; pm < 4; ++pm) {
                const Step& before = table[p][pm];
                if (before.cost >= kUnavailable)
                    continue;
                // A segment whose count indicator is full cannot grow; the same mode then pays for
                // a new header. BuildBitStream cuts its runs at the same limits, so the cost
                // counted here matches the bits written there.
                const bool goesOn = pm == m && before.run < limits[m];
                const long long cost = before.cost + (goesOn ? continuing(m, before.run) : start);
                if (cost < cell.cost)  // ties keep the lower-numbered predecessor
                    cell = {cost, goesOn ? before.run + 1 : 1, static_cast<std::int8_t>(pm)};
            }
        }
    }
    int final = 0;
    for (int m = 1; m < 4; ++m)
        if (table[length - 1][m].cost < table[length - 1][final].cost)
            final = m;
    if (modes) {
        modes->assign(static_cast<std::size_t>(length), clsQRCode::ModeByte);
        int m = final;
        for (int i = length - 1; i >= 0;) {
            // Read before the index moves, since it belongs to the cell being left. Both bytes of
            // a kanji pair get the mode, although only the second has a cell on the path.
            const int previous = table[i][m].previous;
            (*modes)[i] = static_cast<clsQRCode::Mode>(m);
            if (m == clsQRCode::ModeKanji) {
                (*modes)[i - 1] = clsQRCode::ModeKanji;
                i -= 2;
            } else {
                i -= 1;
            }
            m = previous;
        }
    }
    return table[length - 1][final].cost;
}

// Appends the lowest width bits of a value, highest bit first, one vector element per bit. It
// holds a reference, so the vector must outlive it.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& bits) : bits_(bits) {}
    void put(int value, int width) {
        for (int k = width - 1; k >= 0; --k)
            bits_.push_back(static_cast<std::uint8_t>((value >> k) & 1));
    }

private:
    std::vector<std::uint8_t>& bits_;
};

// Keeps the reading within the data whatever length the caller gives; a negative length counts as
// 0.
int effectiveLength(const QByteArray& data, int length) { return std::clamp(length, 0, static_cast<int>(data.size())); }

}  // namespace

// The 256-element field with polynomial 0x11D that QR Code prescribes. It is set up once and
// handed to the coder for each symbol.
clsQRCode::clsQRCode() : field_(std::make_shared<clsFiniteField>()) { field_->Init(256, 0x11D, 2); }

// Versions 1 to 40 give 21 to 177 modules per side, and -1 to -4 give the Micro QR sizes 11 to 17.
// Zero means that there is no such version.
int clsQRCode::SymbolSize(int version) {
    if (version >= kMinVersion && version <= kMaxVersion)
        return 4 * version + 17;
    if (version >= -4 && version <= -1)
        return 9 - 2 * version;
    return 0;
}

// The number of alignment centres along one side, 3 in version 7. Three of the grid's corners fall
// on finder patterns, which is why AlignmentPatternCount takes 3 off the square.
int clsQRCode::AlignmentSide(int version) { return version > 1 ? version / 7 + 2 : 1; }

int clsQRCode::AlignmentPatternCount(int version) {
    const int side = AlignmentSide(version);
    return side > 1 ? side * side - 3 : 0;
}

int clsQRCode::DataModuleCount(int version) {
    const int c = SymbolSize(version);
    if (c == 0)
        return 0;
    if (version < 0)
        return c * c + 4 * version - 81;
    const int d = AlignmentSide(version);
    // The square less three 8 x 8 corners, two timing lines of c - 16 modules, and 31 modules for
    // the format bits and the dark module. Version 1 gives 21 * 19 - 191 = 208.
    int modules = c * (c - 2) - 191;
    // Takes off 25 modules per alignment pattern, but puts back the 5 that each pattern on a
    // timing line shares with it. For d = 2 that is -25.
    if (d > 1)
        modules += (10 - 25 * d) * d + 55;
    // The two version areas of 18 modules, present from version 7 on, which is where d reaches 3.
    if (d > 2)
        modules -= 36;
    return modules;
}

int clsQRCode::CodewordCount(int version) {
    const int modules = DataModuleCount(version);
    // Regular symbols may have modules left over: version 2 has 359, hence 44 codewords and 7
    // spare modules. The Micro sizes round the other way to count a half codeword: 36 modules give
    // 5.
    return version < 0 ? (modules + 4) / 8 : modules / 8;
}

int clsQRCode::BlockCount(int version, int level) {
    if (version < kMinVersion || version > kMaxVersion || !validLevel(level))
        return 0;
    return kBlocks[level - 1][version - 1];
}

int clsQRCode::EccCodewordsPerBlock(int version, int level) {
    if (version < kMinVersion || version > kMaxVersion || !validLevel(level))
        return 0;
    return kEccPerBlock[level - 1][version - 1];
}

int clsQRCode::DataCapacityBits(int version, int level) {
    if (version < kMinVersion || version > kMaxVersion || !validLevel(level))
        return 0;
    // Version 1 at level 2 has 26 - 10 = 16 data codewords, so 128 bits.
    return (CodewordCount(version) - BlockCount(version, level) * EccCodewordsPerBlock(version, level)) * 8;
}

// Polynomial division over single bits, feeding in `steps` zero bits. value must start below
// topBit, and each round keeps it there. topBit is the polynomial's highest bit and steps its
// degree, as in 4096 and 12 for 0x1F25.
int clsQRCode::BchRemainder(int value, int polynomial, int topBit, int steps) {
    for (int i = 0; i < steps; ++i) {
        value <<= 1;
        if (value & topBit)
            value = (value ^ polynomial) & (topBit - 1);
    }
    return value;
}

int clsQRCode::ApplyMask(std::vector<std::uint8_t>& matrix, int size, int mask) {
    // The mask really used is returned, because the format bits must name it.
    if (mask < 0 || mask > 7)
        mask = 0;
    for (int i = 0; i < size; ++i) {      // row
        for (int j = 0; j < size; ++j) {  // column
            bool invert = false;
            switch (mask) {
            case 0: invert = (i + j) % 2 == 0; break;
            case 1: invert = i % 2 == 0; break;
            case 2: invert = j % 3 == 0; break;
            case 3: invert = (i + j) % 3 == 0; break;
            case 4: invert = (i / 2 + j / 3) % 2 == 0; break;
            // The sum is zero only when both remainders are zero, that is when i * j is divisible
            // by 6.
            case 5: invert = (i * j) % 2 + (i * j) % 3 == 0; break;
            case 6: invert = ((i * j) % 2 + (i * j) % 3) % 2 == 0; break;
            default: invert = ((i + j) % 2 + (i * j) % 3) % 2 == 0; break;
            }
            if (invert)
                matrix[std::size_t(i) * size + j] ^= 1;
        }
    }
    return mask;
}

// Marks every module that carries no data. The matrix must already hold (size + 3) squared zeros:
// 0 stays free for data, 1 is dark and 2 is light. EncodeSymbol turns the 2s into 0 once the data
// is in place.
void clsQRCode::DrawFunctionPatterns(std::vector<std::uint8_t>& matrix, int version) {
    if (version < kMinVersion || version > kMaxVersion)
        return;
    const int size = SymbolSize(version);
    const int stride = size + 3;
    auto set = [&](int x, int y, std::uint8_t value) { matrix[std::size_t(y) * stride + x] = value; };
    constexpr std::uint8_t dark = 1, light = 2;

    // Finder patterns with their separators.
    for (int p = 0; p <= 7; ++p) {
        for (int q = 0; q <= 7; ++q) {
            // Counted from the symbol's corner, 7 is the separator and 1 and 5 are the light ring.
            // What remains is the dark frame and the 3 x 3 core.
            const bool isLight = p == 7 || q == 7 || ((p == 1 || p == 5) && q >= 1 && q <= 5) ||
                                 ((q == 1 || q == 5) && p >= 1 && p <= 5);
            const std::uint8_t v = isLight ? light : dark;
            set(p, q, v);
            set(size - 1 - p, q, v);
            set(p, size - 1 - q, v);
        }
    }
    // Format areas, and the module that is always dark.
    for (int k = 0; k <= 7; ++k) {
        set(k, 8, light);
        set(8, k, light);
        set(size - 1 - k, 8, light);
        set(8, size - 1 - k, light);
    }
    set(8, 8, light);
    set(8, size - 8, dark);
    // Version areas.
    if (version >= 7) {
        // The areas are 6 x 3 modules. The extra seventh line at 6 belongs to the timing pattern,
        // which is drawn later and overwrites it.
        for (int x = 0; x <= 6; ++x) {
            for (int y = size - 11; y <= size - 9; ++y) {
                set(x, y, light);
                set(y, x, light);
            }
        }
    }
    // Timing patterns.
    for (int k = 8; k <= size - 9; ++k) {
        // Drawn after the format areas because those also cover (8, 6) and (6, 8), which must end
        // up as timing modules. Even positions are dark.
        const std::uint8_t v = k % 2 == 0 ? dark : light;
        set(k, 6, v);
        set(6, k, v);
    }
    // Alignment patterns.
    if (version >= 2) {
        std::vector<int> centres;
        const int step = kAlignmentStep[version - 1];
        // Stops before the centre at 6, which need not lie on the regular step: version 32 steps
        // by 26 from 138 down to 34, and the next would be 8. The centres at 6 are added
        // separately.
        for (int c = size - 7; c >= 18; c -= step)
            centres.push_back(c);
        auto alignment = [&](int cx, int cy) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const bool border = dx == -2 || dx == 2 || dy == -2 || dy == 2;
                    set(cx + dx, cy + dy, border || (dx == 0 && dy == 0) ? dark : light);
                }
        };
        for (int a : centres)
            for (int b : centres)
                alignment(a, b);
        // Starts at 1 because the outermost centre paired with 6 would fall on a finder pattern.
        // Version 7 has centres 38 and 22: four patterns from the pairs and two more here, six in
        // all.
        for (std::size_t k = 1; k < centres.size(); ++k) {
            alignment(6, centres[k]);
            alignment(centres[k], 6);
        }
    }
}

// The 0 for other characters is no valid reading; call it for characters that CharMode puts in
// class 1 or 2.
int clsQRCode::AlnumValue(std::uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    switch (c) {
    case ' ': return 36;
    case '$': return 37;
    case '%': return 38;
    case '*': return 39;
    case '+': return 40;
    case '-': return 41;
    case '.': return 42;
    case '/': return 43;
    case ':': return 44;
    default: return 0;
    }
}

// 1 for digits, 2 for the other alphanumeric characters and 0 for bytes that need byte mode or
// half a kanji pair.
int clsQRCode::CharMode(std::uint8_t c) {
    if (c >= '0' && c <= '9')
        return 1;
    if ((c >= 'A' && c <= 'Z') || c == ' ' || c == '$' || c == '%' || c == '*' || c == '+' || c == '-' || c == '.' ||
        c == '/' || c == ':')
        return 2;
    return 0;
}

bool clsQRCode::IsKanjiPair(std::uint8_t first, std::uint8_t second) {
    // Shift JIS 0x8140 .. 0x9FFC and 0xE040 .. 0xEBBF, any second byte from
    // 0x40 up: the 13-bit value then maps back to exactly these two bytes. A
    // second byte below 0x40 never does, whatever the first byte.
    if (second < 0x40)
        return false;
    // The bound 0xBF after 0xEB is where 13 bits end: (0xEB - 0xC1) * 0xC0 + 0x7F = 8191.
    return (first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xEA) || (first == 0xEB && second <= 0xBF);
}

std::vector<clsQRCode::Mode> clsQRCode::Segmentation(const QByteArray& data, int length, int version) {
    std::vector<Mode> modes;
    const int n = effectiveLength(data, length);
    if (n > 0)
        segment(reinterpret_cast<const std::uint8_t*>(data.constData()), n, versionClass(version), &modes);
    return modes;
}

// Returns the length in bits including the 4 of the terminator, so callers compare the result less
// 4 with the capacity. With countOnly the bits are left untouched. Empty data gives just the
// terminator.
int clsQRCode::BuildBitStream(std::vector<std::uint8_t>& bits, const QByteArray& data, int length, int version,
                              bool countOnly) {
    const int n = effectiveLength(data, length);
    if (n == 0) {
        if (!countOnly)
            bits.assign(4, 0);
        return 4;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    const int cls = versionClass(version);
    if (countOnly)
        return static_cast<int>(std::min<long long>(segment(bytes, n, cls, nullptr) + 4, INT_MAX));

    std::vector<Mode> modes;
    segment(bytes, n, cls, &modes);
    bits.clear();
    BitWriter out(bits);
    for (int i = 0; i < n;) {
        const Mode m = modes[i];
        // The limit counts characters, while the run counts bytes, two for each kanji character.
        const int limit = kSegmentLimit[cls][m] * (m == ModeKanji ? 2 : 1);
        int end = i;
        while (end < n && modes[end] == m && end - i < limit)
            ++end;
        const int count = end - i;
        out.put(kModeIndicator[m], 4);
        out.put(m == ModeKanji ? count / 2 : count, kCountWidth[cls][m]);
        switch (m) {
        case ModeByte:
            for (int k = i; k < end; ++k)
                out.put(bytes[k], 8);
            break;
        case ModeNumeric: {
            int k = i;
            // The low half of an ASCII digit is its value. "12345" goes out as 123 in 10 bits and
            // 45 in 7; a single digit left over takes 4.
            for (; k + 3 <= end; k += 3)
                out.put((bytes[k] & 0xF) * 100 + (bytes[k + 1] & 0xF) * 10 + (bytes[k + 2] & 0xF), 10);
            if (end - k == 2)
                out.put((bytes[k] & 0xF) * 10 + (bytes[k + 1] & 0xF), 7);
            else if (end - k == 1)
                out.put(bytes[k] & 0xF, 4);
            break;
        }
        case ModeAlphanumeric: {
            int k = i;
            // A pair is one number in base 45: "AB" gives 10 * 45 + 11 = 461. A last odd character
            // takes 6 bits.
            for (; k + 2 <= end; k += 2)
                out.put(AlnumValue(bytes[k]) * 45 + AlnumValue(bytes[k + 1]), 11);
            if (k < end)
                out.put(AlnumValue(bytes[k]), 6);
            break;
        }
        case ModeKanji:
            for (int k = i; k < end; k += 2) {
                const int h = bytes[k];
                const int l = bytes[k + 1];
                // The two offsets close the gap between the ranges: 0x9F gives 30 and 0xE0 gives
                // 31. The bytes 0x93 0x5F become 18 * 192 + 31 = 3487.
                out.put((h <= 0x9F ? h - 0x81 : h - 0xC1) * 0xC0 + (l - 0x40), 13);
            }
            break;
        }
        i = end;
    }
    out.put(0, 4);  // terminator
    return static_cast<int>(bits.size());
}

// Returns nothing for a negative version and for data that does not fit. A level out of range
// becomes 2, and version 0 or one above 40 asks for the smallest that fits.
std::optional<QrSymbol> clsQRCode::EncodeSymbol(const QByteArray& data, int length, int version, int level, int mask) {
    if (!validLevel(level))
        level = 2;
    if (version < 0)
        return std::nullopt;
    const int n = effectiveLength(data, length);
    // Refused before the segmentation table is built, so its size stays bounded.
    if (n > kMaxSymbolBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bits;

    if (version == 0 || version > kMaxVersion) {
        // The smallest version; the count widths change at 10 and 27. The
        // terminator need not fit.
        constexpr int kClassFirst[3] = {1, 10, 27};
        constexpr int kClassLast[3] = {9, 26, 40};
        version = 0;
        for (int cls = 0; cls < 3 && version == 0; ++cls) {
            // One measurement serves a whole class, as the count widths do not change within it.
            // If no version of the class holds the data, the next class measures again with its
            // wider counts.
            const int need = BuildBitStream(bits, data, n, kClassFirst[cls], true);
            for (int v = kClassFirst[cls]; v <= kClassLast[cls]; ++v) {
                if (DataCapacityBits(v, level) >= need - 4) {
                    version = v;
                    break;
                }
            }
        }
        if (version == 0)
            return std::nullopt;
    } else if (BuildBitStream(bits, data, n, version, true) - 4 > DataCapacityBits(version, level)) {
        return std::nullopt;  // too much for the version asked for
    }

    const int written = BuildBitStream(bits, data, n, version, false);
    const int capacity = DataCapacityBits(version, level);
    if (written - 4 > capacity)
        return std::nullopt;

    // Block structure: the first s blocks are one data codeword shorter.
    const int b = BlockCount(version, level);
    const int e = EccCodewordsPerBlock(version, level);
    const int total = CodewordCount(version);
    // D is the number of data codewords, L the data length of a long block and s the number of
    // short blocks. Version 5 at level 3 has D = 62 in 4 blocks, so L = 16 and s = 2: two blocks
    // of 15 and two of 16.
    const int D = total - b * e;
    const int L = (D + b - 1) / b;
    const int s = D % b > 0 ? b - D % b : 0;

    // Terminator (cut at the capacity), zero bits to a codeword boundary, then
    // the pad codewords.
    int filled = std::min(written, D * 8);
    // Cuts a terminator that runs over the capacity, or fills up with zero bits. Rounding up to a
    // whole codeword afterwards stays within D * 8, itself a multiple of 8.
    bits.resize(std::size_t(D) * 8, 0);
    filled = (filled + 7) / 8 * 8;
    for (int pad = 0; filled < D * 8; filled += 8, pad ^= 1) {
        const int value = pad ? 0x11 : 0xEC;
        for (int k = 0; k < 8; ++k)
            bits[std::size_t(filled) + k] = static_cast<std::uint8_t>((value >> (7 - k)) & 1);
    }

    // Check codewords per block, interleaved into the final sequence.
    if (!coder_)
        coder_ = std::make_unique<clsReedSolomon>();
    // The coder is set for the long blocks and serves the short ones too, which get a leading zero
    // in place of the missing codeword.
    coder_->Init(L, e, field_, 0, 0);
    QByteArray codewords(total, '\0');
    std::array<std::int32_t, 256> block{};
    int next = 0;  // next data codeword in the bit stream
    for (int j = 0; j < b; ++j) {
        const bool shortBlock = j < s;
        const int count = shortBlock ? L - 1 : L;
        // Clears what the previous block left in the top place. A long block overwrites it with
        // its first codeword; in a short one it stays as the leading zero.
        block[L + e - 1] = 0;
        for (int i = 0; i < count; ++i, ++next) {
            int cw = 0;
            for (int k = 0; k < 8; ++k)
                cw = (cw << 1) | bits[std::size_t(next) * 8 + k];
            // Codeword i of each block comes before codeword i + 1 of any. Only long blocks have a
            // last one, so there the s short blocks are subtracted: with 4 blocks, L = 16 and s =
            // 2, block 2 puts its last at 2 + 60 - 2 = 60.
            const int at = i == L - 1 ? j + (L - 1) * b - s : j + i * b;
            codewords[at] = static_cast<char>(cw);
            // The block runs downwards: data from the top index to e, with the check codewords
            // read from e - 1 to 0 after ComputeEcc.
            block[(shortBlock ? L + e - 2 : L + e - 1) - i] = cw;
        }
        coder_->ComputeEcc(block);
        for (int k = 0; k < e; ++k)
            codewords[D + j + k * b] = static_cast<char>(block[e - 1 - k]);
    }

    QrSymbol symbol;
    symbol.version = version;
    symbol.level = level;
    symbol.codewords = codewords;
    const int size = SymbolSize(version);
    symbol.size = size;
    const int stride = size + 3;
    std::vector<std::uint8_t>& modules = symbol.modules;
    modules.assign(std::size_t(stride) * stride, 0);
    // Must come before the placement, which takes only modules that are still 0.
    DrawFunctionPatterns(modules, version);
    std::vector<std::uint8_t> dataMatrix(std::size_t(size) * size, 0);

    // Placement: column pairs from the right, upwards and downwards in turn,
    // stepping over the vertical timing column.
    const int totalBits = total * 8;
    int placed = 0;
    auto place = [&](int x, int y) {
        // Modules left over after the last codeword stay 0 in the data matrix and are masked like
        // the rest.
        if (placed < totalBits && modules[std::size_t(y) * stride + x] == 0) {
            const int cw = static_cast<std::uint8_t>(codewords[placed / 8]);
            dataMatrix[std::size_t(y) * size + x] = static_cast<std::uint8_t>((cw >> (7 - placed % 8)) & 1);
            ++placed;
        }
    };
    // Each pass does two column pairs, one upwards and one downwards, and moves x by 4. The size
    // is 4 * version + 17, so x ends at 1. Left of the timing column pairs shift by one: after 8
    // and 7 come 5 and 4.
    int x = size;
    do {
        int c = x - 2;
        if (c < 6)
            --c;
        for (int y = size - 1; y >= 0; --y) {
            place(c + 1, y);
            place(c, y);
        }
        x -= 4;
        c = x;
        if (c < 6)
            --c;
        for (int y = 0; y < size; ++y) {
            place(c + 1, y);
            place(c, y);
        }
    } while (x >= 5);

    // Masking comes before the merge, so it cannot touch the function patterns. The merge ignores
    // the data matrix wherever a function module stands.
    const int m = ApplyMask(dataMatrix, size, mask);
    symbol.mask = m;

    for (int y = 0; y < size; ++y) {
        for (int xx = 0; xx < size; ++xx) {
            std::uint8_t& module = modules[std::size_t(y) * stride + xx];
            if (module == 0)
                module = dataMatrix[std::size_t(y) * size + xx];
            else if (module == 2)
                module = 0;
        }
    }
    auto set = [&](int mx, int my, int bit) {
        modules[std::size_t(my) * stride + mx] = static_cast<std::uint8_t>(bit & 1);
    };

    if (version >= 7) {
        // Six version bits followed by 12 check bits; version 7 gives 0x7C94. Each bit is written
        // twice, in areas mirrored across the diagonal.
        const int word = version * 4096 + BchRemainder(version, 0x1F25, 4096, 12);
        for (int k = 0; k < 18; ++k) {
            const int bit = (word >> k) & 1;
            set(k / 3, size - 11 + k % 3, bit);
            set(size - 11 + k % 3, k / 3, bit);
        }
    }

    // The symbol's level codes are not in order of strength: levels 1, 2, 3, 4 become 1, 0, 3, 2.
    // Level 2 with mask 0 gives f = 0, and the final XOR keeps the format bits from being all
    // light.
    const int f = ((level - 1) ^ 1) * 8 + m;
    const int format = (f * 1024 + BchRemainder(f, 0x537, 1024, 10)) ^ 0x5412;
    auto formatBit = [&](int k) { return (format >> k) & 1; };
    // The first copy runs around the top left finder pattern and skips position 6 in both
    // directions, where the timing patterns cross.
    for (int k = 14; k >= 9; --k)
        set(14 - k, 8, formatBit(k));
    set(7, 8, formatBit(8));
    set(8, 8, formatBit(7));
    set(8, 7, formatBit(6));
    for (int k = 5; k >= 0; --k)
        set(8, k, formatBit(k));
    // The second copy is split between the lower left and the upper right. Seven bits go up the
    // column, ending just below the dark module at size - 8.
    for (int k = 14; k >= 8; --k)
        set(8, size - 1 - (14 - k), formatBit(k));
    for (int k = 7; k >= 0; --k)
        set(size - 1 - k, 8, formatBit(k));

    return symbol;
}

QImage clsQRCode::Encode(const QByteArray& data, int length, int version, int level, int mask) {
    const std::optional<QrSymbol> symbol = EncodeSymbol(data, length, version, level, mask);
    // A null image tells the caller that the data could not be encoded as asked.
    if (!symbol)
        return QImage();
    // The modules are stored with three extra light columns and rows, so the side passed on has to
    // include them.
    const int side = symbol->size + 3;
    return MatrixToPicture(symbol->modules.data(), side, side, 4, 4, 1, 1);
}

QImage clsQRCode::EncodeLabel(const QString& text) {
    const QByteArray bytes = platform::Gbk::encode(text);
    // Chooses the smallest version at level 2; the mask of -1 becomes 0 in ApplyMask. Byte pairs
    // that IsKanjiPair accepts may be packed into 13 bits although the text is GBK.
    return Encode(bytes, static_cast<int>(bytes.size()), 0, 2, -1);
}

}  // namespace output
