// The equipment picker tree of one department.
#include <gtest/gtest.h>

#include "equipment/equipment_picker_tree.h"
#include "equipment/ledger/ledger_images.h"
#include "platform/tree_view.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"
#include "support/tree_dump.h"

namespace {

// Categories with a code stored with a trailing blank and one whose parent
// is missing; D1's pumps in service (0102 scrapped this year), a motor under
// 0101 and its own sub-part, a pump scrapped last year, a cabinet of an
// unknown category, a part whose parent is D2's; D2's own pump.
const QString kFixture = QStringLiteral(
    "INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('01', '机电', NULL, 0), ('0101 ', '水泵', '01', 1),"
    " ('99', '孤儿', '98', 1), ('02', '消防', NULL, 0);"
    "INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期) VALUES"
    " ('0101-M-B', '轴承', '0101', '0101-M', 'D1', NULL),"
    " ('0101', '冷却水泵', '0101', NULL, 'D1', NULL),"
    " ('0102', '冷冻水泵', '0101', NULL, 'D1', '2026-02-01 00:00:00'),"
    " ('0101-M', '电机', '0101', '0101', 'D1', NULL),"
    " ('0103', '旧水泵', '0101', NULL, 'D1', '2025-06-30 00:00:00'),"
    " ('0201', '配电柜', '77', NULL, 'D1', NULL),"
    " ('0202', '探头', '01', '0301', 'D1', NULL),"
    " ('0301', '消防泵', '01', NULL, 'D2', NULL);");

TEST(EquipmentPickerTreeTest, CategoriesWithTheDepartmentsEquipmentInService) {
    testsupport::TestDatabase database(kFixture);
    testsupport::FixedClock clock(QStringLiteral("2026-03-18 10:00:00"));
    platform::KeyedTree tree;
    ASSERT_TRUE(equipment::LoadEquipmentPickerTree(tree, "D1").ok());
    EXPECT_EQ(testsupport::dumpKeyedTree(tree), QStringList({
                                                    "ROOT|类别索引",
                                                    "  T01|01 机电",
                                                    "    T0101|0101  水泵",
                                                    "      E0101|0101 冷却水泵",
                                                    "        E0101-M|0101-M 电机",
                                                    "          E0101-M-B|0101-M-B 轴承",
                                                    "      E0102|0102 冷冻水泵",
                                                    "    E0202|0202 探头",
                                                    "  T02|02 消防",
                                                    "  T99|99 孤儿",
                                                    "  E0201|0201 配电柜",
                                                }));
    // This year's scrap in red; pictures by kind, a part left at its category a piece's.
    EXPECT_EQ(tree.textColor("E0102"), QColor(255, 0, 0));
    EXPECT_FALSE(tree.textColor("E0101").isValid());
    const auto picture = [&](const QString& key) { return tree.nodeIcon(key).cacheKey(); };
    EXPECT_EQ(picture("ROOT"), equipment::LedgerImage(equipment::kRootPicture).cacheKey());
    EXPECT_EQ(picture("T0101"), equipment::LedgerImage(equipment::kCategoryPicture).cacheKey());
    EXPECT_EQ(picture("E0101"), equipment::LedgerImage(equipment::kEquipmentPicture).cacheKey());
    EXPECT_EQ(picture("E0202"), equipment::LedgerImage(equipment::kEquipmentPicture).cacheKey());
    for (const char* sub : {"E0101-M", "E0101-M-B"})
        EXPECT_EQ(picture(sub), equipment::LedgerImage(equipment::kSubEquipmentPicture).cacheKey()) << sub;
    EXPECT_EQ(equipment::PickedEquipment("E0101-M"), "0101-M");
    EXPECT_EQ(equipment::PickedEquipment("T0101"), "");
}

TEST(EquipmentPickerTreeTest, ADepartmentWithoutEquipmentGetsTheCategoriesAlone) {
    testsupport::TestDatabase database(kFixture);
    testsupport::FixedClock clock(QStringLiteral("2026-03-18 10:00:00"));
    platform::KeyedTree tree;
    ASSERT_TRUE(equipment::LoadEquipmentPickerTree(tree, "D9").ok());
    EXPECT_EQ(tree.keys(), QStringList({"ROOT", "T01", "T02", "T99", "T0101"}));
}

}  // namespace
