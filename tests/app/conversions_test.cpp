/*
 * Pins down how stored values and typed texts become dates, numbers and display text, mostly
 * through tables of input and expected result. Two kinds of number reader are covered: the leading
 * ones take what they can from the front of a text and give 0 when nothing is there, the others
 * want the whole text to be a number. Scaled results are integers counted in units of the last
 * decimal, so 1.5 at two decimals is 150. An empty optional stands for a refusal, and formatted
 * text is checked against the values read back from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/conversions.h"

namespace {

TEST(Conversions, RecognizesDatesYearFirstAndRefusesDaysThatDoNotExist) {
    const struct {
        const char* text;
        const char* expected;  // "" when refused
    } cases[] = {
        {"2019-7-3", "2019-07-03 00:00:00"},
        {"2019-07-03", "2019-07-03 00:00:00"},
        {" 2019/7/3 ", "2019-07-03 00:00:00"},
        {"2019.12.31", "2019-12-31 00:00:00"},
        {"2019-7-3 8:05", "2019-07-03 08:05:00"},
        {"2019-07-03 23:59:59", "2019-07-03 23:59:59"},
        {"2020-02-29", "2020-02-29 00:00:00"},
        {"2019-02-30", ""},
        {"2019-02-29", ""},
        {"2019-13-01", ""},
        {"2019-7-3 25:00", ""},
        {"2019-7/3", ""},
        {"19-7-3", ""},
        {"2019-7-3x", ""},
        {"明天", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto when = app::RecognizeDateTime(QString::fromUtf8(c.text));
        // A refusal becomes a null QString, which Qt compares equal to the empty expected text.
        EXPECT_EQ(when ? when->toString("yyyy-MM-dd HH:mm:ss") : QString(), QString::fromUtf8(c.expected)) << c.text;
        // RecognizeDate must refuse the same texts, so 2019-7-3 25:00 gives no date although its
        // day exists.
        EXPECT_EQ(app::RecognizeDate(QString::fromUtf8(c.text)).has_value(), when.has_value()) << c.text;
    }
}

// Blanks inside the number are skipped, so " 1 2 3" is 123. Reading stops at the first character
// that cannot continue the number, so 1.5.3 is 1.5 and 12-3 is 12. D marks an exponent as E does,
// and an exponent without digits is dropped: 1e is 1.
TEST(Conversions, LeadingNumberReadsAsTheOldPlatformDid) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12", 12},    {"1.5", 1.5}, {" 1 2 3", 123}, {"-1.5abc", -1.5}, {"1.5.3", 1.5}, {"12-3", 12},
        {"1e2", 100},  {"2D1", 20},  {".5", 0.5},     {"abc", 0},        {"", 0},        {"-", 0},
        {"&HFF", 255}, {"&O17", 15}, {"1,000", 1},    {"0.00", 0},       {"+7", 7},      {"1e", 1},
    };
    // NaN equals nothing, so a refusal fails the check even in the rows that expect 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(app::LeadingNumber(QString::fromUtf8(c.text)).value_or(std::nan("")), c.expected) << c.text;
}

// The &H and &O forms stop at 32 bits: eight F digits give 4294967295, while &H100000000 and
// &O40000000000, both 2 to the 32nd, are refused. The bound is on the value, not on the digit
// count.
TEST(Conversions, LeadingNumberRefusesANumberThatOverflows) {
    const struct {
        QString text;
        std::optional<double> expected;
    } cases[] = {
        {"&HFFFFFFFF", 4294967295.0},
        {"&O37777777777", 4294967295.0},
        {"&H0000000000000000000000FF", 255},  // leading zeros add nothing
        {"&H100000000", std::nullopt},
        {"&O40000000000", std::nullopt},
        {"&H" + QString(40, 'F'), std::nullopt},
        {"&O" + QString(60, '7') + "x", std::nullopt},
        {"1e400", std::nullopt},
        {"-1D400", std::nullopt},
        {QString(400, '9'), std::nullopt},
        {"1e-400", 0},  // too small is just 0
    };
    // Whole optionals are compared, which keeps a refusal apart from a number that is 0.
    for (const auto& c : cases)
        EXPECT_EQ(app::LeadingNumber(c.text), c.expected) << c.text.left(20).toStdString();
}

// The decimal digits are rounded, not a double: 1.005 is 100.5 hundredths and goes up to 101,
// whereas the nearest double lies below 1.005 and would give 100. Exponents are resolved first, so
// 1.5E1 is 15, or 1500 hundredths.
TEST(Conversions, LeadingScaledReadsTheLeadingNumberExactly) {
    const struct {
        QString text;
        std::optional<qint64> hundredths;
    } cases[] = {
        {"1.005元", 101},
        {"-2.675 ", -268},
        {" 1 0.0 05x", 1001},
        {"0.125abc", 13},
        {"12", 1200},
        {"1.5E1", 1500},
        {"&H10", 1600},
        {"abc", 0},
        {"", 0},
        {"1e400", std::nullopt},
        {QString(20, '9') + "x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::LeadingScaled(c.text, 2), c.hundredths) << c.text.toStdString();
}

// Numbers past the eighteen digits of a column: the embedded database reads
// the largest amount back as 1e16, a product of cells runs longer still.
TEST(Conversions, NumbersLongerThanAColumnAreReadAndShownWhole) {
    // The limit is 38 digits after scaling: 38 nines pass at no decimals, while 37 nines at two
    // decimals would need 39 digits and are refused. 1e2 is refused because ReadWideScaled takes
    // no exponent, unlike LeadingWideScaled below.
    const struct {
        QString text;
        int decimals;
        const char* shown;  // nullptr: no number
    } cases[] = {
        {"18446744073709.5517", 4, "18446744073709.5517"},
        {" 9999999999999999.99 ", 4, "9999999999999999.9900"},
        {"-12345678901234567890.125", 2, "-12345678901234567890.13"},
        {QString(38, '9'), 0, "99999999999999999999999999999999999999"},
        {QString(39, '9'), 0, nullptr},
        {QString(37, '9'), 2, nullptr},
        {"1e2", 2, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<app::WideScaled> read = app::ReadWideScaled(c.text, c.decimals);
        // The placeholder makes a refusal comparable as text and cannot be mistaken for a
        // formatted number.
        EXPECT_EQ(read ? app::FormatWideScaled(*read, c.decimals) : QStringLiteral("<none>"),
                  c.shown ? QString::fromUtf8(c.shown) : QStringLiteral("<none>"))
            << c.text.toStdString();
    }
    EXPECT_EQ(app::ReadWideScaled(QStringLiteral("18446744073709.5517"), 4), app::WideScaled(184467440737095517));
    EXPECT_EQ(app::LeadingWideScaled(QStringLiteral("10000000000000000元"), 2), app::WideScaled(1000000000000000000));
    // The literal stops at 1.5e17 and is multiplied as a WideScaled, since 1.5e20 fits no 64-bit
    // integer literal.
    EXPECT_EQ(app::LeadingWideScaled(QStringLiteral("1.5e20"), 0), app::WideScaled(150000000000000000) * 1000);
    EXPECT_EQ(app::LeadingWideScaled(QStringLiteral("abc"), 2), app::WideScaled(0));
    EXPECT_EQ(app::LeadingWideScaled(QStringLiteral("1e40"), 0), std::nullopt);

    // Doubles and integers this large must print their full digits rather than an exponent. The
    // long text keeps digits a double would lose, and its half still rounds up to .13.
    const struct {
        QVariant stored;
        const char* shown;
    } stored[] = {
        {1e16, "10000000000000000.00"},
        {qint64(10000000000000000), "10000000000000000.00"},
        {-1e20, "-100000000000000000000.00"},
        {QStringLiteral("123456789012345678901.125"), "123456789012345678901.13"},
        {9999999999999998.0, "9999999999999998.00"},
    };
    for (const auto& c : stored)
        EXPECT_EQ(app::FormatFixed(c.stored, 2), QString::fromUtf8(c.shown)) << c.shown;
}

// Seconds are cut off, not rounded, so 23:59:30 stays 23:59. A text that is no time is shown as it
// stands, whereas DateText below gives nothing for it.
TEST(Conversions, StoredTimesShowToTheMinute) {
    const struct {
        QVariant stored;
        const char* shown;
    } cases[] = {
        {QVariant(), ""},
        {QString("2026-03-18 09:05:59"), "2026-03-18 09:05"},
        {QDateTime(QDate(2026, 3, 18), QTime(23, 59, 30)), "2026-03-18 23:59"},
        {QString("2026-03-18"), "2026-03-18 00:00"},
        {QString("不是时间"), "不是时间"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::MinuteTimeText(c.stored), QString::fromUtf8(c.shown)) << c.shown;
}

TEST(Conversions, StoredDatesShowAsTheirDayAndNothingForWhatIsNoDay) {
    // A wrong time of day spoils the value too: 2026-03-05 25:00:00 shows nothing although its day
    // exists.
    const struct {
        QVariant stored;
        const char* shown;
    } cases[] = {
        {QStringLiteral("2026-03-05 00:00:00"), "2026-03-05"},
        {QStringLiteral("2026-03-05 23:59:59"), "2026-03-05"},
        {QStringLiteral("2026-03-05"), "2026-03-05"},
        {QStringLiteral("2026-03-05T10:20:30"), "2026-03-05"},
        {QDateTime(QDate(2026, 3, 5), QTime(10, 20)), "2026-03-05"},
        {QStringLiteral("2019-02-30 00:00:00"), ""},
        {QStringLiteral("2026-03-05 25:00:00"), ""},
        {QStringLiteral("abcd-ef-gh"), ""},
        {QVariant(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::DateText(c.stored), QString::fromUtf8(c.shown)) << c.stored.toString().toStdString();
}

TEST(Conversions, WholeDecimalsAreReadAndFormattedExactlyWithHalvesAwayFromZero) {
    // Surrounding blanks are allowed, but unlike the leading readers ReadScaled refuses a text
    // with something left over, such as 12-3. The last row would be 9999999999999999900
    // hundredths, more than a qint64 holds.
    const struct {
        const char* text;
        std::optional<qint64> hundredths;
    } reads[] = {
        {"1.5", 150},
        {" 12 ", 1200},
        {"0.005", 1},
        {"-0.005", -1},
        {"2.675", 268},
        {"2.674", 267},
        {".5", 50},
        {"5.", 500},
        {"-3", -300},
        {"1.2.3", std::nullopt},
        {"12-3", std::nullopt},
        {"1e2", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"一", std::nullopt},
        {"99999999999999999", std::nullopt},
    };
    for (const auto& c : reads)
        EXPECT_EQ(app::ReadScaled(QString::fromUtf8(c.text), 2), c.hundredths) << c.text;

    EXPECT_EQ(app::FormatScaled(150, 2), "1.50");
    EXPECT_EQ(app::FormatScaled(5, 2), "0.05");
    // The whole part of -5 hundredths is 0 and has no sign of its own, so the minus must come from
    // the value.
    EXPECT_EQ(app::FormatScaled(-5, 2), "-0.05");
    EXPECT_EQ(app::FormatScaled(12, 0), "12");

    EXPECT_EQ(app::FormatFixed(QVariant(1.5), 2), "1.50");
    EXPECT_EQ(app::FormatFixed(QVariant(2.675), 2), "2.68");  // the double lies just below 2.675
    EXPECT_EQ(app::FormatFixed(QVariant(qint64(3)), 2), "3.00");
    EXPECT_EQ(app::FormatFixed(QVariant(QStringLiteral("0.125")), 2), "0.13");
    EXPECT_EQ(app::FormatFixed(QVariant(1e-9), 2), "0.00");
    // A null of type double counts as no value, not as 0.
    EXPECT_EQ(app::FormatFixed(QVariant(QMetaType::fromType<double>()), 2), "");
    EXPECT_EQ(app::FormatFixed(QVariant(QStringLiteral("abc")), 2), "");

    // The number is the text read back, whichever way it is reached.
    const QVariant numbers[] = {1.5,
                                2.675,
                                1.005,
                                0.1 + 0.2,
                                -1.235,
                                12.499999,
                                -0.004,
                                qint64(30),
                                7,
                                1e20,
                                QVariant(),
                                QStringLiteral("0.125"),
                                QStringLiteral("abc"),
                                3.14159,
                                1234567.891,
                                0.30000000001,
                                99999999.995,
                                -2.5,
                                123456789012.345,
                                qint64(999999999999),
                                qint64(-1000000000000000)};
    for (const QVariant& v : numbers)
        for (int decimals : {0, 2, 3}) {
            const QString text = app::FormatFixed(v, decimals);
            EXPECT_EQ(app::FixedValue(v, decimals), text.toDouble())
                << v.toString().toStdString() << " to " << decimals;
            EXPECT_EQ(app::ScaledValue(v, decimals), text.isEmpty() ? std::nullopt : app::ReadScaled(text, decimals))
                << v.toString().toStdString() << " to " << decimals;
        }
    EXPECT_EQ(app::FormatFixed(QVariant(-2.5), 0), "-3");
    // The half carries through the nines and lengthens the whole part.
    EXPECT_EQ(app::FormatFixed(QVariant(99999999.995), 2), "100000000.00");
}

}  // namespace
