/*
 * Adds in 64 bits and tests for overflow before comparing the sum with both limits.
 */
#include "app/checked_sum.h"

namespace app {

std::optional<qint64> CheckedCentsSum(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum) || sum > kMaxStoredCents || sum < -kMaxStoredCents)
        return std::nullopt;
    return sum;
}

}  // namespace app
