/*
 * Checks the lists that fill the order entry window: categories, locations, common texts, repair
 * items, offices and dispatchers. Each loader reads a small test database into a combo box, list
 * or tree, and the tests compare the resulting texts, their order and what is chosen. The second
 * fixture also sets the global login, because the dispatcher list picks the logged-in user. The
 * last test covers two plain text rules that need no database.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>

#include "app/globals.h"
#include "app/user_scope.h"
#include "db/connection.h"
#include "platform/tree_view.h"
#include "repair/orders/entry_lists.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/tree_dump.h"
#include "support/window_test.h"

namespace {

using testsupport::comboTexts;
using testsupport::listTexts;
using testsupport::ScriptedMessages;
using testsupport::TestDatabase;

// Codes 9 and 10 show the code order; 3 has ended; a Null common text sits
// between two others; item 0301 has no category.
const char* kReference = R"sql(
INSERT INTO PG报修类别设置 (类别编号, 类别名称, 终止日期) VALUES
  ('10', '十', NULL), ('9', '九', NULL), ('3', '三', '2024-01-01 00:00:00'), ('1', NULL, NULL);
INSERT INTO PG报修部位设置 (部位编号, 部位名称) VALUES ('10', '屋面'), ('9', '厨房'), ('2', '其他部位');
INSERT INTO PG常用报修内容 (ID, 常用报修内容) VALUES (1, '漏水'), (2, NULL), (3, '门锁坏;''换'), (4, '灯不亮');
INSERT INTO 维修项目类别 (ID, 编号, 名称) VALUES (1, '10', '电气'), (2, '9', '给排水'), (3, '11', '门窗');
INSERT INTO 维修项目工时设置 (ID, 类别编号, 编号, 名称) VALUES
  (1, '9', '910', '换阀'), (2, '9', '99', '换龙头'), (3, '10', '1001', '换灯'), (4, '03', '0301', '孤项');
)sql";

// The messages are declared before the database, so they are ready when it is built and outlive
// it.
class EntryLists : public ::testing::Test {
protected:
    EntryLists() : database(QString::fromUtf8(kReference)) {}
    ScriptedMessages messages;
    TestDatabase database;
};

// Codes are compared as codes, not as plain text, which would put 10 before 9. The ended category
// 3 is left out, while category 1 stays although its name is Null: it shows as the code and a
// blank.
TEST_F(EntryLists, ReferenceListsComeByCodeWithNothingChosenAndSkipNullTexts) {
    QComboBox Combo2, Combo7;
    ASSERT_TRUE(repair::LoadRepairCategories(&Combo2));
    EXPECT_EQ(comboTexts(&Combo2), QStringList({"1 ", "9 九", "10 十"}));
    EXPECT_EQ(Combo2.currentIndex(), -1);
    ASSERT_TRUE(repair::LoadRepairParts(&Combo7));
    EXPECT_EQ(comboTexts(&Combo7), QStringList({"2 其他部位", "9 厨房", "10 屋面"}));
    EXPECT_EQ(Combo7.currentIndex(), -1);
    // A picked location is "code name", so it never opens the free-location box.
    EXPECT_FALSE(repair::OtherLocationEditable(Combo7.itemText(0)));

    QListWidget List2;
    ASSERT_TRUE(repair::LoadCommonContents(&List2));
    EXPECT_EQ(listTexts(&List2), QStringList({"漏水", "门锁坏;'换", "灯不亮"}));
    // In Qt the current row and the selection are separate: the first row is current, yet nothing
    // is selected. The doubled quote in the fixture is SQL's way to write one, so the text arrives
    // with a single quote.
    EXPECT_EQ(List2.currentRow(), 0);
    EXPECT_TRUE(List2.selectedItems().isEmpty());
}

TEST_F(EntryLists, AFailedReadShowsItsErrorAndKeepsWhatCameBefore) {
    // Dropping the table makes the read fail, which must give a message and a false result and
    // leave the new combo box empty.
    database.run("DROP TABLE PG报修部位设置;");
    QComboBox Combo7;
    messages.expectPrefix("错误号：");
    EXPECT_FALSE(repair::LoadRepairParts(&Combo7));
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(Combo7.count(), 0);
}

TEST_F(EntryLists, RepairItemTreeHasCategoriesByCodeWithTheirItemsByCode) {
    platform::KeyedTree TreeView4;
    ASSERT_TRUE(repair::LoadRepairItemCategories(&TreeView4));
    EXPECT_EQ(testsupport::dumpTree(TreeView4),
              QStringList({"9 给排水", "  99 换龙头", "  910 换阀", "10 电气", "  1001 换灯", "11 门窗"}));
    // The keys are built from the IDs, not the codes: S2 is the item with ID 2, whose code is 99.
    // ID2 is a category, and picking one gives no item.
    EXPECT_EQ(repair::PickRepairItem(TreeView4, "S2"), "99 换龙头");
    EXPECT_FALSE(repair::PickRepairItem(TreeView4, "ID2"));
    // Loading again replaces the tree.
    ASSERT_TRUE(repair::LoadRepairItemCategories(&TreeView4));
    // Three categories and three items. Item 0301 is not counted, as its category 03 does not
    // exist. Had the second load appended, there would be 12 nodes.
    EXPECT_EQ(TreeView4.nodeCount(), 6);
}

// 1003 manages 001 (offices 9, 10 and 01) and 002; 1005 has left the company;
// 1009's row has ended; 1004 manages 002 only.
const char* kScope = R"sql(
INSERT INTO 员工档案 (工号, 姓名, 离职日期) VALUES
  ('1003', '王秀英', NULL), ('1002', '李明华', NULL), ('1005', '刘芳', '2024-05-01 00:00:00'),
  ('1009', '郑小军', NULL), ('1004', '陈志强', NULL);
INSERT INTO 设置管理处 (GYD_DH, Gyd_name, GYD_DZ, GYD_TEL, 商用物业) VALUES
  ('01', '翠湖花园', '湖滨路88号', '0571-1', 0), ('9', '九号院', NULL, NULL, 0), ('10', '广场', '中山路', NULL, 1),
  ('02', '金桂苑', NULL, NULL, 0);
INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('001', '10'), ('001', '01'), ('001', '9'), ('002', '02');
INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 终止日期) VALUES
  ('001', '1003', '王秀英', NULL), ('001', '1002', '李明华', NULL), ('001', '1005', '刘芳', NULL),
  ('001', '1009', '郑小军', '2025-01-01 00:00:00'), ('002', '1003', '王秀英', NULL), ('002', '1004', '陈志强', NULL);
)sql";

// The login is global state, so the destructor clears it and no later test inherits this user.
class EntryScope : public ::testing::Test {
protected:
    EntryScope() : database(QString::fromUtf8(kScope)) { app::Login().setValues({"1003", "王秀英"}); }
    ~EntryScope() override { app::Login().clear(); }
    ScriptedMessages messages;
    TestDatabase database;
};

TEST_F(EntryScope, OfficeListKeepsCodeNameAddressPhoneAndKindAndChoosesTheFirst) {
    QComboBox Combo3;
    QSignalSpy chosen(&Combo3, &QComboBox::currentIndexChanged);
    repair::OfficeEntries entries;
    // Shorter codes come first and equal lengths go by text: 9, then 01, then 10. A purely numeric
    // order would put 01 before 9.
    ASSERT_TRUE(repair::LoadOfficeList(&Combo3, entries, "1003", "001"));
    EXPECT_EQ(comboTexts(&Combo3), QStringList({"9 九号院", "01 翠湖花园", "10 广场"}));
    ASSERT_EQ(entries.size(), 3);
    // The entries run parallel to the rows of the combo box, so the same index finds the office in
    // both.
    EXPECT_EQ(entries[1].OfficeCode, "01");
    EXPECT_EQ(entries[1].OfficeAddress, "湖滨路88号");
    EXPECT_EQ(entries[1].OfficePhone, "0571-1");
    // A Null address arrives as an empty text.
    EXPECT_EQ(entries[0].OfficeAddress, "");
    EXPECT_TRUE(entries[2].commercial);
    EXPECT_EQ(Combo3.itemData(2).toInt(), 1);
    EXPECT_EQ(Combo3.itemData(1).toInt(), 0);
    // The first office is chosen once, after the list is complete.
    EXPECT_EQ(Combo3.currentIndex(), 0);
    EXPECT_EQ(chosen.count(), 1);

    // Staff numbers and area codes are values, never SQL.
    ASSERT_TRUE(repair::LoadOfficeList(&Combo3, entries, "1003' OR '1'='1", "001"));
    // The odd staff number matches nobody. The emptied lists also show that a reload replaces the
    // earlier rows, unlike the dispatcher lists below, which grow.
    EXPECT_EQ(Combo3.count(), 0);
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(Combo3.currentIndex(), -1);
}

TEST_F(EntryScope, DispatchersAreActiveManagersAddedOnEachAreaWithTheUserChosen) {
    const db::Result<QList<app::AreaDispatcher>> first = app::AreaDispatchers("001");
    ASSERT_TRUE(first.ok());
    // Area 001 has four managers on file; 1005 has left the company and the row of 1009 has ended,
    // which leaves 1002 and 1003.
    ASSERT_EQ(first->size(), 2);
    EXPECT_EQ(first->first().staffNo, "1002");

    QComboBox Combo8, Combo13;
    // Area 001, then 002, then 001 again: the lists keep growing, and the
    // user's first entry is the one chosen.
    EXPECT_EQ(*repair::LoadAreaDispatchers(&Combo8, &Combo13, "001"), "王秀英 1003");
    EXPECT_EQ(*repair::LoadAreaDispatchers(&Combo8, &Combo13, "002"), "王秀英 1003");
    EXPECT_EQ(*repair::LoadAreaDispatchers(&Combo8, &Combo13, "001"), "王秀英 1003");
    // Each call adds two rows, so three calls make six, with repeats kept. The user stands at rows
    // 1, 2 and 5, and row 1 stays chosen in both boxes.
    EXPECT_EQ(comboTexts(&Combo13),
              QStringList({"李明华 1002", "王秀英 1003", "王秀英 1003", "陈志强 1004", "李明华 1002", "王秀英 1003"}));
    // This box holds the name alone, the other the name with the staff number.
    EXPECT_EQ(comboTexts(&Combo8).first(), "李明华");
    EXPECT_EQ(Combo13.currentIndex(), 1);
    EXPECT_EQ(Combo8.currentIndex(), 1);

    // A user who is no dispatcher of the area: nothing chosen, no Tag.
    app::Login().setValues({"1004", "陈志强"});
    QComboBox other8, other13;
    EXPECT_EQ(*repair::LoadAreaDispatchers(&other8, &other13, "001"), "");
    EXPECT_EQ(other13.currentIndex(), -1);
    EXPECT_TRUE(app::AreaDispatchers("001' OR '1'='1")->isEmpty());
}

TEST(EntryFieldRules, LocationAndCommonContents) {
    EXPECT_TRUE(repair::OtherLocationEditable("其他部位"));

    const struct {
        const char* text;
        QStringList chosen;
        // Text and chosen contents are joined with commas. A text of blanks alone counts as empty,
        // so "   " with B gives "B" without a leading comma. Otherwise blanks are kept: "A  " with
        // B gives "A  ,B". With nothing chosen the text stays as it is.
        const char* result;
    } contents[] = {
        {"A", {"B", "C"}, "A,B,C"}, {"", {"B", "C"}, "B,C"}, {"   ", {"B"}, "B"},
        {"A  ", {"B"}, "A  ,B"},    {" A", {"B"}, " A,B"},   {"A", {}, "A"},
    };
    for (const auto& c : contents)
        EXPECT_EQ(repair::WithCommonContents(c.text, c.chosen), QString::fromUtf8(c.result)) << c.text;
}

}  // namespace
