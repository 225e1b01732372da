/*
 * Adds two amounts, refusing a 64-bit overflow as well as a sum beyond either limit.
 */
#include "app/amount_sum.h"

#include <QtNumeric>

namespace app {

std::optional<qint64> AddCents(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (qAddOverflow(a, b, &sum) || sum > kMostStoredCents || sum < -kMostStoredCents)
        return std::nullopt;
    return sum;
}

}  // namespace app
