#pragma once
// Sums of typed amounts. A box takes up to 18 digits, what a decimal(18,2)
// column holds, so a few full boxes add up to more than a column (or a
// 64-bit integer) can hold: such a sum is refused, never wrapped.
#include <QtGlobal>
#include <optional>

namespace app {

// The largest amount in cents that a decimal(18,2) column stores.
inline constexpr qint64 kMaxStoredCents = 999'999'999'999'999'999;

// a + b in cents when the sum is one a decimal(18,2) column stores (either
// sign); nothing otherwise.
std::optional<qint64> CheckedCentsSum(qint64 a, qint64 b);

}  // namespace app
