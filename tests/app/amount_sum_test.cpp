/*
 * Checks that AddCents returns a sum of exactly kMostStoredCents, but nullopt one cent past it on
 * either side or where qint64 would overflow.
 */
#include "app/amount_sum.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(AmountSum, AmountsAddUpToWhatAnAmountColumnHolds) {
    const qint64 most = app::kMostStoredCents;
    EXPECT_EQ(app::AddCents(most - 1, 1), most);
    EXPECT_EQ(app::AddCents(most, -most), 0);
    EXPECT_EQ(app::AddCents(most, 1), std::nullopt);
    EXPECT_EQ(app::AddCents(-most, -1), std::nullopt);
    EXPECT_EQ(app::AddCents(std::numeric_limits<qint64>::max(), 1), std::nullopt);  // never wraps
}

}  // namespace
