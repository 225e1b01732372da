#include <gtest/gtest.h>

#include "db/connection.h"
#include "platform/tree_view.h"
#include "repair/reception/address_tree.h"
#include "support/fixed_clock.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/tree_dump.h"

namespace {

using repair::AddressClick;
using testsupport::TestDatabase;

// Office R is residential: buildings 9 and 10 and one without any address.
// Building 1 has rooms 10, 2 (two current owners), 3 (a house kind without
// name row), 4 (its owner has moved out) and a room without number.
const char* kResidential = R"sql(
INSERT INTO FWXZK (FWXZ_dh, FWXZ_xz) VALUES ('01', '住宅');
INSERT INTO 楼表 (L_ID, 管理处, 地址1, 字1) VALUES (1, 'R', '9', '栋'), (2, 'R', '10', '栋'), (3, 'R', NULL, NULL),
  (4, 'Q', '1', '栋');
INSERT INTO 室表 (S_ID, L_ID, 室, 字, 房屋性质) VALUES
  (11, 1, '10', '室', '01'), (12, 1, '2', '室', '01'), (13, 1, NULL, '号', '01'), (14, 1, '3', '室', '99'),
  (15, 1, '4', '室', '01');
INSERT INTO 业主表 (ZH_ID, S_ID, 姓名, 说明, 固定电话, 移动电话) VALUES
  (21, 11, '甲', '新进户', '0571-1', '139'), (22, 12, '乙', '新进户', NULL, '138'), (23, 12, '丙', '新进户', NULL, NULL),
  (24, 13, '丁', '新进户', ' 0571-4', NULL), (25, 14, '戊', '新进户', NULL, NULL), (26, 15, '己', '迁出', NULL, NULL);
)sql";

TEST(AddressTree, ResidentialBuildingsByHouseNumberReadTheirRoomsWhenFirstClicked) {
    TestDatabase database(QString::fromUtf8(kResidential));
    platform::KeyedTree TreeView1;
    repair::ShopUnitEntries units{{"S1", {}}};
    ASSERT_TRUE(repair::LoadAddressTree(&TreeView1, "R", false, units));
    EXPECT_EQ(testsupport::dumpKeyedTree(TreeView1), QStringList({"$3|", "$1|9栋", "$2|10栋"}));
    EXPECT_EQ(units.size(), 1);  // only a commercial load rebuilds the units

    const db::Result<AddressClick> rooms = repair::AddressNodeClick(&TreeView1, "$1", false, units);
    ASSERT_TRUE(rooms.ok());
    EXPECT_EQ(rooms->kind, AddressClick::RoomsAdded);
    EXPECT_TRUE(TreeView1.isExpanded("$1"));
    EXPECT_EQ(testsupport::dumpKeyedTree(TreeView1, "$1"),
              QStringList({"@13 24| 丁", "@12 22|2室 乙", "@12 23|2室 丙", "@14 25|3室 戊", "@11 21|10室 甲"}));
    // Loaded once: a second click reads nothing more.
    EXPECT_EQ(repair::AddressNodeClick(&TreeView1, "$1", false, units)->kind, AddressClick::Nothing);
    EXPECT_EQ(TreeView1.childKeys("$1").size(), 5);
    // A building without a current owner stays empty and reads again next time.
    EXPECT_EQ(repair::AddressNodeClick(&TreeView1, "$2", false, units)->kind, AddressClick::RoomsAdded);
    EXPECT_TRUE(TreeView1.childKeys("$2").isEmpty());
    // Another load starts again from the buildings.
    ASSERT_TRUE(repair::LoadAddressTree(&TreeView1, "R", false, units));
    EXPECT_TRUE(TreeView1.childKeys("$1").isEmpty());
}

TEST(AddressTree, AnOwnerPickGivesAddressOwnerTelephonesAndHouseKind) {
    TestDatabase database(QString::fromUtf8(kResidential));
    platform::KeyedTree TreeView1;
    repair::ShopUnitEntries units;
    ASSERT_TRUE(repair::LoadAddressTree(&TreeView1, "R", false, units));
    ASSERT_TRUE(repair::AddressNodeClick(&TreeView1, "$1", false, units).ok());
    const struct {
        const char* key;
        const char* address;
        const char* reporter;
        const char* phone;
    } cases[] = {
        {"@11 21", "9栋10室", "甲", "0571-1 139"},
        {"@12 22", "9栋2室", "乙", "138"},  // a mobile number alone, no leading blank
        {"@12 23", "9栋2室", "丙", ""},
        {"@13 24", "9栋号", "丁", "0571-4"},  // no room number: the room word alone
    };
    for (const auto& c : cases) {
        const db::Result<AddressClick> click = repair::AddressNodeClick(&TreeView1, c.key, false, units);
        ASSERT_TRUE(click.ok());
        ASSERT_EQ(click->kind, AddressClick::Picked) << c.key;
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(click->pick.address, QString::fromUtf8(c.address)) << c.key;
        EXPECT_EQ(click->pick.reporter, QString::fromUtf8(c.reporter)) << c.key;
        EXPECT_EQ(click->pick.phone, QString::fromUtf8(c.phone)) << c.key;
        EXPECT_EQ(click->pick.addressKey, key.mid(1, key.indexOf(' ') - 1)) << c.key;
        EXPECT_EQ(click->pick.reporterKey, key.mid(key.indexOf(' ') + 1)) << c.key;
        EXPECT_EQ(click->pick.houseKind, "住宅") << c.key;
    }
    // A house kind without its row finds no owner: the keys are emptied, the panel stays.
    EXPECT_EQ(repair::AddressNodeClick(&TreeView1, "@14 25", false, units)->kind, AddressClick::KeysCleared);
}

// Office C is commercial, on 2025-06-15. Building 0 has the key L0; building
// 6 has no unit; 8 and 9 share number and address; 10 ended today. Unit 101
// has two statuses, two owners and two contracts in force (the later status
// and contract stand); 102's status and contract ended today; 103 ended.
const char* kCommercial = R"sql(
INSERT INTO 楼表 (L_ID, 管理处, 楼编号, 地址1, 字1, 开始日期, 终止日期) VALUES
  (0, 'C', '2', 'B', '座', NULL, NULL), (5, 'C', '1', 'A', '座', '2025-06-15 23:00:00', NULL),
  (6, 'C', '3', 'C', '座', NULL, NULL), (8, 'C', '4', 'D', '座', NULL, NULL), (9, 'C', '4', 'D', '座', NULL, NULL),
  (10, 'C', '5', 'E', '座', NULL, '2025-06-15 00:00:00');
INSERT INTO 室表 (S_ID, L_ID, 室, 层次, 开始日期, 结束日期) VALUES
  (100, 5, '101', '1', NULL, NULL), (101, 5, '102', '1', NULL, '2025-06-16 00:00:00'), (102, 5, '9', '1', NULL, NULL),
  (103, 5, '201', '2', NULL, '2025-06-15 00:00:00'), (104, 0, '101', '1', NULL, NULL),
  (105, 8, '101', '1', NULL, NULL), (106, 9, '101', '1', NULL, NULL), (107, 8, '201', '2', NULL, NULL),
  (108, 9, '201', '2', NULL, NULL), (109, 10, '101', '1', NULL, NULL);
INSERT INTO 单元出租状态 (单元ID, 状态, 设置日期, 终止日期) VALUES
  (101, '空置', '2020-01-01 00:00:00', NULL), (101, '已出租', '2025-06-15 23:59:59', NULL),
  (102, '装修中', '2024-01-01 00:00:00', '2025-06-15 00:00:00'), (104, '空置', '2024-01-01 00:00:00', NULL);
INSERT INTO 业主信息 (业主编号, 业主姓名, 业主属性) VALUES ('Y1', '甲业主', '单位'), ('Y2', '乙业主', '个人');
INSERT INTO 业主产业 (S_ID, 业主编号, 中止日期) VALUES (101, 'Y1', NULL), (101, 'Y2', '2025-06-15 10:00:01');
INSERT INTO 客户信息 (客户编号, 客户名称, 联系人, 联系电话) VALUES ('K1', '甲商户', '张', '138'), ('K2', '乙商户', '李', '139');
INSERT INTO 合同信息 (ID, 客户编号, 合同编号) VALUES (1, 'K1', 'HT-1'), (2, 'K2', 'HT-2'), (3, 'K1', 'HT-3');
INSERT INTO 合同单元信息 (单元ID, 合同ID, 起始日期, 终止日期) VALUES
  (101, 1, '2020-01-01 00:00:00', '2025-06-16 00:00:00'), (101, 2, '2024-01-01 00:00:00', NULL),
  (102, 3, '2024-01-01 00:00:00', '2025-06-15 12:00:00');
)sql";

TEST(AddressTree, CommercialTreeKeysEveryBuildingAndUnitOnceWithTodaysStatus) {
    TestDatabase database(QString::fromUtf8(kCommercial));
    testsupport::FixedClock clock("2025-06-15 10:00:00");
    platform::KeyedTree TreeView1;
    repair::ShopUnitEntries units;
    // A repeated key or a missing parent is a KeyedTree warning, which fails the test.
    ASSERT_TRUE(repair::LoadAddressTree(&TreeView1, "C", true, units));
    EXPECT_EQ(testsupport::dumpKeyedTree(TreeView1),
              QStringList({"L5|A座", "  S102|9 []", "  S100|101 []", "  S101|102 [已出租]", "L0|B座",
                           "  S104|101 [空置]", "L6|C座", "L8|D座", "  S105|101 []", "  S107|201 []", "L9|D座",
                           "  S106|101 []", "  S108|201 []"}));
    ASSERT_EQ(units.size(), 8);
    EXPECT_EQ(units["S101"].ContractNo, "HT-2");
    EXPECT_EQ(units["S101"].CustomerNo, "K2");
    EXPECT_EQ(units["S101"].ContactPerson, "李");
    EXPECT_TRUE(units["S101"].OwnerNo == "Y1" || units["S101"].OwnerNo == "Y2");
    EXPECT_EQ(units["S102"].ContractNo, "");

    const db::Result<AddressClick> shop = repair::AddressNodeClick(&TreeView1, "S101", true, units);
    ASSERT_TRUE(shop.ok());
    ASSERT_EQ(shop->kind, AddressClick::Picked);
    EXPECT_EQ(shop->pick.address, "A座102");
    EXPECT_EQ(shop->pick.addressKey, "101");
    EXPECT_EQ(shop->pick.reporter, "乙商户");
    EXPECT_EQ(shop->pick.reporterKey, "HT-2");
    EXPECT_EQ(shop->pick.phone, "139");
    EXPECT_FALSE(shop->pick.houseKind);
    // Neither owner nor contract: an empty reporter and telephone.
    const repair::AddressPick empty = repair::AddressNodeClick(&TreeView1, "S100", true, units)->pick;
    EXPECT_EQ(empty.address, "A座101");
    EXPECT_EQ(empty.reporter + empty.reporterKey + empty.phone, "");
    // Buildings do nothing.
    EXPECT_EQ(repair::AddressNodeClick(&TreeView1, "L5", true, units)->kind, AddressClick::Nothing);
}

TEST(AddressTree, AnOfficeOfMoreThan32767UnitsLoadsThemAll) {
    TestDatabase database("INSERT INTO 楼表 (L_ID, 管理处, 地址1) VALUES (1, 'BIG', '1');");
    database.run(
        "INSERT INTO 室表 (S_ID, L_ID, 室, 层次)"
        " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000)"
        " SELECT i, 1, CAST(i AS TEXT), '1' FROM n;");
    platform::KeyedTree TreeView1;
    repair::ShopUnitEntries units;
    ASSERT_TRUE(repair::LoadAddressTree(&TreeView1, "BIG", true, units));
    EXPECT_EQ(TreeView1.nodeCount(), 33001);
    EXPECT_EQ(units.size(), 33000);
    EXPECT_EQ(TreeView1.text(TreeView1.childKeys("L1").last()), "33000 []");
}

TEST(AddressTree, AFailedReadShowsTheErrorAndLeavesNoTree) {
    TestDatabase database(QString::fromUtf8(kResidential));
    testsupport::ScriptedMessages messages;
    platform::KeyedTree TreeView1;
    repair::ShopUnitEntries units;
    ASSERT_TRUE(repair::LoadAddressTree(&TreeView1, "R", false, units));
    database.run("DROP TABLE 楼表;");
    messages.expectPrefix("错误号: ");
    EXPECT_FALSE(repair::LoadAddressTree(&TreeView1, "R", false, units));
    EXPECT_EQ(TreeView1.nodeCount(), 0);
}

}  // namespace
