// The rules of the registers and the inventory without a window: the checks
// before a new entry, the spare-part amount, the inventory's checks and statement.
#include <gtest/gtest.h>

#include "equipment/registers/inventory_query.h"
#include "equipment/registers/register_trees.h"
#include "equipment/registers/spare_part_rules.h"

namespace {

// The department is checked before the selection, so a missing department is reported even when
// T01 is selected. The root and the T keys of categories are refused alike; only a key such as
// E01-M, a piece of equipment, passes.
TEST(RegisterRules, NewEntryChecksDepartmentThenSelectionThenPiece) {
    struct Case {
        const char* department;
        const char* selected;
        const char* refusal;
    } cases[] = {{"", "", "请选择部门"},
                 {"", "T01", "请选择部门"},
                 {"D1", "", "请选择设备"},
                 {"D1", "ROOT", "请选择设备分类中的具体设备"},
                 {"D1", "T0101", "请选择设备分类中的具体设备"},
                 {"D1", "E01-M", ""}};
    // An empty refusal means that the entry may begin.
    for (const Case& c : cases)
        EXPECT_EQ(equipment::NewEntryRefusal(c.department, c.selected), QString::fromUtf8(c.refusal))
            << c.department << "/" << c.selected;
}

// Only text that is empty before trimming becomes NULL. Three blanks become an empty string, which
// the database keeps apart from NULL.
TEST(RegisterRules, TrimmedOrNull) {
    EXPECT_TRUE(equipment::TrimmedOrNull("").isNull());
    EXPECT_EQ(equipment::TrimmedOrNull("   ").toString(), "");
    EXPECT_FALSE(equipment::TrimmedOrNull("   ").isNull());
    EXPECT_EQ(equipment::TrimmedOrNull(" a b ").toString(), "a b");
}

// Text is read as a leading number: 12个 counts as 12, abc and an empty text as 0, and the blank
// inside "1 0" is skipped to give 10. The product is rounded to 15 significant digits and loses
// its trailing zeros, so 2 times 1.25 gives 2.5. Small results are written out, 0.000001 and not
// with an exponent.
TEST(RegisterRules, SparePartAmountIsAnExactProductInGeneralForm) {
    struct Case {
        const char* quantity;
        const char* price;
        const char* amount;
    } cases[] = {
        {"3", "2.5", "7.5"},
        {"abc", "2.5", "0"},
        {"", "9", "0"},
        {"0.1", "0.2", "0.02"},
        {"1.1", "1.1", "1.21"},
        {"3", "0.1", "0.3"},
        {"12个", "3.5元", "42"},
        {"-2", "1.25", "-2.5"},
        {"1 0", "2", "20"},
        {"1e3", "2", "2000"},
        {"0.001", "0.001", "0.000001"},
        {"1.23456789012345", "3", "3.70370367037035"},
        {"2.000000000000005", "1", "2.00000000000001"},  // 15 digits, the half away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(equipment::SparePartAmount(c.quantity, c.price), QString::fromUtf8(c.amount))
            << c.quantity << " x " << c.price;
}

// std::nullopt means that a condition is switched off and is passed over; an empty list means that
// it is on with nothing chosen, which is refused. In the fourth case the category is off and a
// name is chosen, so the status is the first one missing.
TEST(InventoryRules, TheFirstMissingConditionStopsTheQuery) {
    using equipment::InventoryConditions;
    const QStringList some{"x"};
    struct Case {
        InventoryConditions conditions;
        const char* refusal;
    } cases[] = {
        {{{}, QStringList(), QStringList(), QStringList(), QStringList()},
         "请选择统计的部门或者你没有的查看勾选部门的权限！"},
        {{some, QStringList(), QStringList(), QStringList(), QStringList()}, "请选择设备类别！"},
        {{some, some, QStringList(), QStringList(), QStringList()}, "请选择设备名称！"},
        {{some, std::nullopt, some, QStringList(), QStringList()}, "请选择设备状态！"},
        {{some, std::nullopt, std::nullopt, std::nullopt, QStringList()}, "请选择所属业委会！"},
        {{some, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, ""},
        {{some, some, some, some, some}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equipment::InventoryRefusal(c.conditions), QString::fromUtf8(c.refusal)) << c.refusal;
}

TEST(InventoryRules, EveryChosenValueIsBoundInTheConditionsOrder) {
    // Category and status are off here and must leave no trace in the WHERE clause.
    const db::Statement s = equipment::InventoryStatement(
        {{"D1", "D2"}, std::nullopt, QStringList{"O'Brien", "泵"}, std::nullopt, QStringList{"甲业委会"}});
    // One placeholder stands for each value, 2 + 2 + 1, and the five arguments below must follow
    // in the same order.
    EXPECT_TRUE(s.sql.endsWith(" WHERE SB.部门编号 IN (?, ?) AND SB.名称 IN (?, ?) AND SB.所属业委会 IN (?)"))
        << s.sql.toStdString();
    EXPECT_FALSE(s.sql.contains("O'Brien"));
    EXPECT_EQ(s.args, QVariantList({"D1", "D2", "O'Brien", "泵", "甲业委会"}));
}

}  // namespace
