#include <gtest/gtest.h>

#include "db/connection.h"
#include "platform/tree_view.h"
#include "repair/orders/equipment_tree.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/tree_dump.h"

namespace {

using testsupport::TestDatabase;

// Categories: 1 (held with a trailing blank) over 11, 9 before 10 on level 2;
// 7 names a parent that does not exist; X and Y name each other.
// Equipment of department D: E1 in 11 with two maintenance units, E1A in E1,
// E1A1 in E1A; E4 belongs to the scrapped E3 and E5/E6 belong to each other
// (all stay under their category); E7's category does not exist; E2 is
// another department's.
const char* kEquipment = R"sql(
INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES
  ('1 ', '机电', NULL, 1), ('11', '电梯', '1', 2), ('10', '水泵', '1 ', 2), ('9', '风机', '1', 2),
  ('7', '孤类', 'ZZ', 2), ('X', '甲类', 'Y', 3), ('Y', '乙类', 'X', 3);
INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期) VALUES
  ('E1', '客梯', '11', NULL, 'D', NULL), ('E1A', '曳引机', '11', 'E1', 'D', NULL),
  ('E1A1', '制动器', '11', 'E1A', 'D', NULL), ('E2', '别家梯', '11', NULL, 'O', NULL),
  ('E3', '旧泵', '10', NULL, 'D', '2024-01-01 00:00:00'), ('E4', '泵阀', '10', 'E3', 'D', NULL),
  ('E5', '甲机', '9', 'E6', 'D', NULL), ('E6', '乙机', '9', 'E5', 'D', NULL), ('E7', '无类', 'QQ', NULL, 'D', NULL);
INSERT INTO 设备保养单位 (ID, 设备编号, 保养单位) VALUES
  (1, 'E1', '恒通电梯'), (2, 'E1', '迅达电梯'), (3, 'E1A1', NULL), (4, 'E6', '风机厂');
)sql";

TEST(EquipmentTree, KeysEveryNodeOncePlacingOrphansAndCyclesAtTheTop) {
    TestDatabase database(QString::fromUtf8(kEquipment));
    platform::KeyedTree TreeView2;
    repair::EquipmentMaintainers maintainers;
    // A repeated key or a missing parent is a KeyedTree warning, which fails the test.
    ASSERT_TRUE(repair::LoadEquipmentTree(&TreeView2, "D", maintainers));
    EXPECT_EQ(testsupport::dumpKeyedTree(TreeView2),
              QStringList({"T1|1 机电", "  T9|9 风机", "    SE5|E5 甲机", "    SE6|E6 乙机", "  T10|10 水泵",
                           "    SE4|E4 泵阀", "  T11|11 电梯", "    SE1|E1 客梯", "      SE1A|E1A 曳引机",
                           "        SE1A1|E1A1 制动器", "T7|7 孤类", "TX|X 甲类", "TY|Y 乙类", "SE7|E7 无类"}));
    EXPECT_TRUE(TreeView2.isExpanded("T1"));
    EXPECT_EQ(maintainers.value("SE1"), "恒通电梯");  // the first unit stands
    EXPECT_EQ(maintainers.value("SE1A"), "");
}

TEST(EquipmentTree, APickTakesTheNamePathTheCodeAndTheNearestMaintainer) {
    // E1 B, a code with a blank as older data holds them, in E1.
    TestDatabase database(QString::fromUtf8(kEquipment) +
                          QStringLiteral("INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期) "
                                         "VALUES ('E1 B', '测试 泵', '11', 'E1', 'D', NULL);"));
    platform::KeyedTree TreeView2;
    repair::EquipmentMaintainers maintainers;
    ASSERT_TRUE(repair::LoadEquipmentTree(&TreeView2, "D", maintainers));
    const struct {
        const char* key;
        const char* name;
        const char* code;
        const char* maintainer;
    } cases[] = {
        {"SE1A1", "客梯 曳引机 制动器", "E1A1", "恒通电梯"},  // inherited two levels up
        {"SE1", "客梯", "E1", "恒通电梯"},
        {"SE4", "泵阀", "E4", ""},
        {"SE6", "乙机", "E6", "风机厂"},
        {"SE1 B", "客梯 测试 泵", "E1 B", "恒通电梯"},
    };
    for (const auto& c : cases) {
        const std::optional<repair::EquipmentPick> pick = repair::PickPublicEquipment(TreeView2, c.key, maintainers);
        ASSERT_TRUE(pick) << c.key;
        EXPECT_EQ(pick->name, QString::fromUtf8(c.name)) << c.key;
        EXPECT_EQ(pick->key, QString::fromUtf8(c.code)) << c.key;
        EXPECT_EQ(pick->maintainer, QString::fromUtf8(c.maintainer)) << c.key;
    }
    EXPECT_FALSE(repair::PickPublicEquipment(TreeView2, "T11", maintainers));
}

// Household 5 has three items in use and one ended; household 6 has none.
const char* kOwnEquipment = R"sql(
INSERT INTO 业主套内设备清单 (ID, ZH_ID, 类别, 名称, 形式, 开始日期, 终止日期, 维修单位, 维修次数) VALUES
  (1, 5, '厨卫', '热水器', '明装', '2020-01-01 00:00:00', NULL, '万和售后', 2),
  (2, 5, '电气', '空调', '暗装', '2020-01-01 00:00:00', NULL, NULL, 0),
  (3, 5, '厨卫', '水槽', '明装', '2019-01-01 00:00:00', NULL, NULL, NULL),
  (4, 5, '电气', '旧空调', '明装', '2015-01-01 00:00:00', '2018-01-01 00:00:00', NULL, 3);
)sql";

TEST(OwnEquipment, ListsTheHouseholdsItemsInUseAndAPickEmptiesTheEquipmentKey) {
    TestDatabase database(QString::fromUtf8(kOwnEquipment));
    const db::Result<QList<repair::OwnEquipment>> items = repair::OwnEquipmentOf("5");
    ASSERT_TRUE(items.ok());
    platform::KeyedTree TreeView3;
    repair::FillOwnEquipment(&TreeView3, *items);
    EXPECT_EQ(testsupport::dumpKeyedTree(TreeView3),
              QStringList({"P3|水槽 <明装> []", "P1|热水器 <明装> [2]", "P2|空调 <暗装> [0]"}));
    const repair::EquipmentPick pick = repair::PickOwnEquipment(items->at(1));
    EXPECT_EQ(pick.name, "热水器");
    EXPECT_EQ(pick.maintainer, "万和售后");
    EXPECT_EQ(pick.key, "");
    EXPECT_TRUE(repair::OwnEquipmentOf("6")->isEmpty());

    // A shop unit's contract number is no household: nothing, and nothing read.
    db::Connection::close();
    for (const char* key : {"HT-2", "", "5 OR 1=1"}) {
        const db::Result<QList<repair::OwnEquipment>> none = repair::OwnEquipmentOf(key);
        ASSERT_TRUE(none.ok()) << key;
        EXPECT_TRUE(none->isEmpty()) << key;
    }
}

TEST(EquipmentButton, AnEmptyLocationIsRefusedAndOnlyTheOwnWordOpensTheOwnList) {
    testsupport::ScriptedMessages messages;
    messages.expect("请选择维修部位!");
    EXPECT_EQ(repair::EquipmentPanelFor(""), repair::EquipmentPanel::None);
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(repair::EquipmentPanelFor("自用部位"), repair::EquipmentPanel::Own);
    EXPECT_EQ(repair::EquipmentPanelFor("001 自用部位"), repair::EquipmentPanel::Public);
    EXPECT_EQ(repair::EquipmentPanelFor("公共部位"), repair::EquipmentPanel::Public);
}

}  // namespace
