/*
 * Tests decimal arithmetic on cell texts and scaled integers: exact products, rescaling with
 * rounding, and whether a value fits its column. Products and rescaled values go through one
 * helper that writes them as text or as a marker for no result, so an overflow is compared in the
 * same way as a number.
 */
#include "app/lenient_scaled.h"

#include <gtest/gtest.h>

namespace {

// A product or quotient as FormatWideScaled writes it; "<none>" for nothing.
QString Shown(const std::optional<app::WideScaled>& value, int decimals) {
    return value ? app::FormatWideScaled(*value, decimals) : QStringLiteral("<none>");
}

TEST(LenientScaled, ProductsOfCellsAreExactAndNeverWrap) {
    // Halves round away from zero: 0.125 × 45 × 1 is 5.625 and gives 5.63, while its negative
    // gives -5.63. Letters after a number are dropped, so 1.5x counts as 1.5.
    const struct {
        std::initializer_list<QString> cells;
        const char* product;  // to two places, cells read to four
    } cases[] = {
        {{"1.2", "10.5"}, "12.60"},
        {{"0.125", "45", "1"}, "5.63"},
        {{"-0.125", "45"}, "-5.63"},
        {{"", "8"}, "0.00"},
        {{"2", "1.5x"}, "3.00"},
        {{"10000", "18446744073709.5517"}, "184467440737095517.00"},
        {{"99999999999999", "99999999999999"}, "9999999999999800000000000001.00"},
        {{"2", "5000000000000000"}, "10000000000000000.00"},
        {{"1", "9999999999999999.99", "1"}, "9999999999999999.99"},
        // Beyond 128 bits: no product rather than a wrapped one.
        {{"99999999999999.9999", "9999999999999999.99", "9999999999999999.99"}, "<none>"},
        {{QString(40, '9'), "0"}, "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(app::LenientProduct(c.cells, 4, 2), 2), QString::fromUtf8(c.product)) << c.product;

    EXPECT_EQ(Shown(app::Rescaled(125, 3, 2), 2), "0.13");
    EXPECT_EQ(Shown(app::Rescaled(-125, 3, 2), 2), "-0.13");
    EXPECT_EQ(Shown(app::Rescaled(124, 3, 2), 2), "0.12");
    EXPECT_EQ(Shown(app::Rescaled(7, 0, 2), 2), "7.00");
    // 2^120 is still a valid value, but scaling it by 10^30 leaves 128 bits, so no result may come
    // back.
    EXPECT_EQ(Shown(app::Rescaled(app::WideScaled(1) << 120, 0, 30), 30), "<none>");
}

TEST(LenientScaled, ACellFitsItsColumnUpToEighteenDigits) {
    // Rounding to the column's places counts too: 9999999999999999.995 becomes
    // 10000000000000000.00 at two places, which is nineteen digits and no longer fits.
    const struct {
        const char* text;
        int places;
        bool fits;
    } cases[] = {
        {"9999999999999999.99", 2, true},
        {"-9999999999999999.99", 2, true},
        {"10000000000000000", 2, false},
        {"9999999999999999.995", 2, false},
        {"99999999999999.9999", 4, true},
        {"100000000000000", 4, false},
        {"999999999999999.999", 3, true},
        {"1e16", 2, false},
        {"", 2, true},
        {"abc", 2, true},
        {"12.5x", 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::LenientFits(QString::fromUtf8(c.text), c.places), c.fits) << c.text;
}

}  // namespace
