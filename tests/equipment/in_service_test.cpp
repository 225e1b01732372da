// Equipment in service: scrapped this year or later still counts.
#include <gtest/gtest.h>

#include "db/query.h"
#include "equipment/in_service.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"

namespace {

// The clock is fixed at 2026-06-15, so the limit falls at 2026-01-01 00:00:00, and that moment
// itself counts: 'first-day' is in, while 'last-day', one second earlier, is out. A Null scrap
// date keeps a piece in.
TEST(InService, CountsPiecesScrappedFromTheFirstOfThisYearOn) {
    testsupport::TestDatabase database(QStringLiteral(
        "INSERT INTO 设备 (编号, 报废日期) VALUES ('none', NULL), ('last-day', '2025-12-31 23:59:59'),"
        " ('first-day', '2026-01-01 00:00:00'), ('future', '2027-05-01 00:00:00'), ('old', '2019-07-03 00:00:00');"));
    testsupport::FixedClock clock("2026-06-15 10:00:00");
    const db::Statement inService = equipment::InService();
    QStringList codes;
    // The condition comes after another placeholder, so its arguments must follow 'x' in the same
    // order.
    const db::Status read = db::forEach(QStringLiteral("SELECT 设备.编号 FROM 设备 WHERE 设备.编号 <> ? AND ") +
                                            inService.sql + QStringLiteral(" ORDER BY 设备.编号"),
                                        QVariantList{QStringLiteral("x")} + inService.args,
                                        [&codes](const db::Rows& row) { codes << row.text(0); });
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(codes, QStringList({"first-day", "future", "none"}));
}

}  // namespace
