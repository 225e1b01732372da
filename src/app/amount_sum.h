#pragma once
// Sums of amounts kept in hundredths, checked against what an amount column
// (decimal(18,2)) holds: a sum of typed amounts never wraps and is never
// stored cut.
#include <QtGlobal>
#include <optional>

namespace app {

// The most an amount column holds, in hundredths: 9999999999999999.99.
inline constexpr qint64 kMostStoredCents = 999'999'999'999'999'999;

// a + b; nothing when the sum lies beyond ±kMostStoredCents.
std::optional<qint64> AddCents(qint64 a, qint64 b);

}  // namespace app
