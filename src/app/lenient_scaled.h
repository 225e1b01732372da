#pragma once
// Reading a cell or box as an exact decimal when it may hold more than a
// number: the number it begins with counts.
#include <QString>
#include <initializer_list>
#include <optional>

#include "app/conversions.h"

namespace app {

// A cell or box read as the number it begins with, exactly, scaled by
// 10^decimals (halves away from zero); 0 for a text that begins with none
// and for one that does not fit.
qint64 LenientScaled(const QString& text, int decimals);

// Whether the number a cell or box begins with, to `places` places, fits a
// decimal(18, places) column; a text that begins with none counts 0.
bool LenientFits(const QString& text, int places);

// The product of the numbers the cells begin with, each read to `places`
// places (up to 38 digits), exactly, scaled by 10^decimals (halves away from
// zero); nothing when a number or the product lies beyond 128 bits. Never
// wraps: the caller checks the product against what its column holds.
std::optional<WideScaled> LenientProduct(std::initializer_list<QString> cells, int places, int decimals);

// A value scaled by 10^from, scaled by 10^to instead (halves away from
// zero); nothing when it lies beyond 128 bits.
std::optional<WideScaled> Rescaled(WideScaled value, int from, int to);

}  // namespace app
