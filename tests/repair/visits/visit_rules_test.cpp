/*
 * Pins the text made from a visit's labour and material amounts and from its time. The tests pass
 * plain values and compare strings, so they need no database and no window.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "repair/date_time_picker.h"
#include "repair/visits/visit_rules.h"

namespace {

// A missing amount counts as zero in the total, but the two forms write it differently: with no
// labour and 12.25 material the sheet reads 0, 12.25, 12.25 and the confirmation 0.00, 12.25,
// 12.25.
TEST(VisitAmounts, EachSheetShowsTheAmountsItsOwnWay) {
    const struct {
        QVariant labour;
        QVariant material;
        const char* sheet;  // labour|material|total
        const char* confirmation;
    } cases[] = {
        {150, 30.5, "150.00|30.50|180.50", "150.00|30.50|180.50"},
        {QVariant(), QVariant(), "0|0|0.00", "0.00|0.00|0.00"},
        {QStringLiteral("0.1"), QStringLiteral("0.2"), "0.10|0.20|0.30", "0.10|0.20|0.30"},
        {QVariant(), 12.25, "0|12.25|12.25", "0.00|12.25|12.25"},
    };
    for (const auto& c : cases) {
        const repair::SheetAmounts sheet = repair::VisitSheetAmounts(c.labour, c.material);
        const repair::SheetAmounts confirmation = repair::ConfirmationAmounts(c.labour, c.material);
        EXPECT_EQ(QStringList({sheet.labour, sheet.material, sheet.total}).join('|'), QString::fromUtf8(c.sheet));
        EXPECT_EQ(QStringList({confirmation.labour, confirmation.material, confirmation.total}).join('|'),
                  QString::fromUtf8(c.confirmation));
    }
}

TEST(VisitTime, TheMinuteHasNoLeadingZero) {
    EXPECT_EQ(repair::ShortMinuteText(QDateTime(QDate(2026, 3, 8), QTime(10, 5))), "2026-03-08 10:5");
    EXPECT_EQ(repair::ShortMinuteText(QDateTime(QDate(2026, 3, 8), QTime(9, 45))), "2026-03-08 09:45");
    // The picker's 10:05 comes back as 10:5, the same short form as above.
    const repair::PickerOk ok = repair::PickerOkRule(repair::PickerTarget::VisitTime, "2026-03-08 10:05", "");
    EXPECT_TRUE(ok.write);
    EXPECT_TRUE(ok.close());
    EXPECT_EQ(ok.text, "2026-03-08 10:5");
}

}  // namespace
