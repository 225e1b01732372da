/*
 * Does exact decimal arithmetic on integers that carry a power-of-ten scale. Overflow is detected
 * and gives an empty result, and a loss of places rounds halves away from zero.
 */
#include "app/lenient_scaled.h"

namespace app {

namespace {

// 10^n for n up to 38; nothing beyond.
std::optional<WideScaled> PowerOfTen(int n) {
    // 10^38 is the largest power of ten that a signed 128-bit integer holds.
    if (n < 0 || n > 38)
        return std::nullopt;
    WideScaled power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

}  // namespace

qint64 LenientScaled(const QString& text, int decimals) { return LeadingScaled(text, decimals).value_or(0); }

bool LenientFits(const QString& text, int places) {
    // A decimal(18, places) column holds eighteen digits.
    constexpr qint64 most = 999'999'999'999'999'999;
    const std::optional<qint64> value = LeadingScaled(text, places);
    return value && *value <= most && *value >= -most;
}

// The scales add up as the values multiply: "1.50" and "2.25" read to 2 places give 150 * 225 =
// 33750 at scale 4, which becomes 338 at 2 decimals.
std::optional<WideScaled> LenientProduct(std::initializer_list<QString> cells, int places, int decimals) {
    WideScaled product = 1;
    int scale = 0;
    for (const QString& cell : cells) {
        const std::optional<WideScaled> value = LeadingWideScaled(cell, places);
        if (!value || __builtin_mul_overflow(product, *value, &product))
            return std::nullopt;
        scale += places;
    }
    return Rescaled(product, scale, decimals);
}

std::optional<WideScaled> Rescaled(WideScaled value, int from, int to) {
    if (from <= to) {
        const std::optional<WideScaled> up = PowerOfTen(to - from);
        WideScaled scaled = 0;
        if (!up || __builtin_mul_overflow(value, *up, &scaled))
            return std::nullopt;
        return scaled;
    }
    const std::optional<WideScaled> down = PowerOfTen(from - to);
    if (!down)
        return WideScaled(0);  // beyond 10^38: less than half of one
    WideScaled quotient = value / *down;
    const WideScaled rest = value % *down < 0 ? -(value % *down) : value % *down;
    // Comparing with the remainder's complement avoids doubling `rest`, which could overflow. The
    // sign comes from `value` because the quotient may be 0: -5 from scale 1 to 0 gives -1.
    if (rest >= *down - rest)
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

}  // namespace app
