/*
 * Loads the demo data into a test database and checks what the address and equipment pickers show
 * for it. One test goes through a residential office, a commercial one and then an office's
 * equipment. Both address loads are handed the same units map, which is looked at only after the
 * commercial load has filled it.
 */
#include <gtest/gtest.h>

#include "platform/tree_view.h"
#include "repair/orders/equipment_tree.h"
#include "repair/reception/address_tree.h"
#include "support/fixed_clock.h"
#include "support/test_database.h"
#include "support/tree_dump.h"

namespace {

// The demo estates give the reception's pickers something to show: rooms
// with owners, shop units with tenants, equipment with sub-equipment.
TEST(EstateDemoData, FillsTheAddressAndEquipmentPickers) {
    testsupport::TestDatabase database(QString(), /*withDemo=*/true);
    // Statuses and contracts are judged as of this day, so the bracketed texts and the run-out
    // contract below hold for this clock only.
    testsupport::FixedClock clock("2025-06-15 10:00:00");
    repair::ShopUnitEntries units;

    platform::KeyedTree homes;
    ASSERT_TRUE(repair::LoadAddressTree(&homes, "01", false, units));
    EXPECT_EQ(testsupport::dumpTree(homes), QStringList({"1栋1单元", "1栋2单元", "9栋", "10栋"}));
    // Rooms are read at a building's first click: without this one the key "@1 1" (room 1, owner
    // 1) would not be in the tree yet.
    ASSERT_TRUE(repair::AddressNodeClick(&homes, "$1", false, units).ok());
    EXPECT_EQ(homes.childKeys("$1").size(), 4);
    const repair::AddressPick owner = repair::AddressNodeClick(&homes, "@1 1", false, units)->pick;
    EXPECT_EQ(owner.address, "1栋1单元101室");
    EXPECT_EQ(owner.houseKind, "住宅");

    platform::KeyedTree shops;
    ASSERT_TRUE(repair::LoadAddressTree(&shops, "03", true, units));
    EXPECT_EQ(testsupport::dumpTree(shops), QStringList({"A座", "  101 [已出租]", "  102 [装修中]", "  201 [已出租]",
                                                         "B座", "  101 []", "  102 [空置]"}));
    EXPECT_EQ(units.value("S101").CustomerName, "味香园餐饮");
    EXPECT_EQ(units.value("S104").ContractNo, "");  // its contract has run out

    platform::KeyedTree equipment;
    repair::EquipmentMaintainers maintainers;
    ASSERT_TRUE(repair::LoadEquipmentTree(&equipment, "0201", maintainers));
    const std::optional<repair::EquipmentPick> brake = repair::PickPublicEquipment(equipment, "SDT-01-M-B",
                                                                                   maintainers);
    ASSERT_TRUE(brake);
    EXPECT_EQ(brake->name, "1栋1号客梯 曳引机 制动器");
    EXPECT_EQ(brake->maintainer, "恒通电梯维保有限公司");
    EXPECT_EQ(repair::OwnEquipmentOf("1")->size(), 3);
}

}  // namespace
