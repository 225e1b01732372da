// The address picker's tree of buildings and rooms and the address text
// composed from its ticks.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include "application_fixture.h"
#include "platform/tree_view.h"
#include "projects/application/project_address.h"

namespace {

using projects::AddressNode;
using projects::frm工程项目立项申请;
using Label = projects::ApplicationLabel;

// Calls the function directly, without a window. A ticked building gives its own entry, and ticked
// rooms give the building's text with the rooms in brackets; the two don't replace each other, so
// X and its room 101 both ticked become X,X(101).
TEST(ComposeAddress, BracketsTickedRoomsAfterTheirBuilding) {
    // Buildings X (rooms 101, 102) and Y (room 201); ticks by node.
    auto nodes = [](bool x, bool r101, bool r102, bool y, bool r201) {
        // In order: whether the node is a building, its own text, the text of its building, and
        // the tick. Rooms follow their building, as in the tree.
        return QList<AddressNode>{{true, "X", "X", x},
                                  {false, "101", "X", r101},
                                  {false, "102", "X", r102},
                                  {true, "Y", "Y", y},
                                  {false, "201", "Y", r201}};
    };
    struct Case {
        QList<AddressNode> ticks;
        const char* address;
    };
    // The third case goes through all the forms at once: room 101 alone gives X(101), the tick on
    // Y gives Y, and its room 201 adds Y(201). Without a tick the address is empty.
    const Case cases[] = {
        {nodes(false, true, true, false, true), "X(101,102),Y(201)"}, {nodes(true, false, false, false, false), "X"},
        {nodes(false, true, false, true, true), "X(101),Y,Y(201)"},   {nodes(false, false, false, false, false), ""},
        {nodes(true, true, false, false, false), "X,X(101)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(projects::ComposeAddress(c.ticks), QString::fromUtf8(c.address));
}

// Office 01 is residential: two buildings share the text 2号楼, one has no
// rooms, numbers sort shorter first. Office 03 is commercial: a building
// ended today, one that begins tomorrow and a unit ended today are left out.
const QString kEstates = QStringLiteral(
    "UPDATE 设置管理处 SET 商用物业 = 1 WHERE GYD_DH = '02';"
    "INSERT INTO 楼表 (L_ID, 管理处, 楼编号, 地址1, 字1, 开始日期, 终止日期) VALUES"
    " (1, '01', '1', '2', '号楼', NULL, NULL), (2, '01', '2', '10', '号楼', NULL, NULL),"
    " (3, '01', '3', '2', '号楼', NULL, NULL), (4, '01', '4', '20', '号楼', NULL, '2020-01-01 00:00:00'),"
    " (5, '02', 'B2', 'A', '座', NULL, NULL), (6, '02', 'B1', 'B', '座', NULL, '2026-03-18 00:00:00'),"
    " (7, '02', 'B3', 'C', '座', '2026-03-19 00:00:00', NULL), (8, '02', 'B10', 'D', '座', '2026-03-18 00:00:00', NULL);"
    "INSERT INTO 室表 (S_ID, L_ID, 室, 字, 层次, 开始日期, 结束日期) VALUES"
    " (11, 1, '101', NULL, NULL, NULL, NULL), (12, 1, '20', 'A', NULL, NULL, NULL), (13, 2, '201', NULL, NULL, NULL, NULL),"
    " (14, 3, '102', NULL, NULL, NULL, NULL), (15, 1, '9', NULL, NULL, NULL, NULL),"
    " (21, 5, '105', NULL, '1', NULL, NULL), (22, 5, '201', NULL, '2', NULL, '2026-03-18 00:00:00'),"
    " (23, 5, '103', NULL, '1', NULL, '2026-03-19 00:00:00'), (24, 8, '101', NULL, '1', '2026-03-17 00:00:00', NULL),"
    " (25, 5, '99', NULL, '10', NULL, NULL);");

class AddressPicker : public testsupport::ApplicationRegister {
protected:
    AddressPicker() : ApplicationRegister(kEstates) {}
    // Writes the tree as one line per building, key and text first and its rooms after the colon.
    // Keys and order are part of the text, so two buildings with the same name can still be told
    // apart.
    static QStringList treeLines(const platform::KeyedTree* tree) {
        QStringList out;
        for (const QString& b : tree->childKeys()) {
            QStringList rooms;
            for (const QString& r : tree->childKeys(b))
                rooms << r + " " + tree->text(r);
            out << b + " " + tree->text(b) + ": " + rooms.join(", ");
        }
        return out;
    }
};

// An office's 商用物业 decides what is offered: 01 shows building 4 although it ended in 2020, while
// 02 shows what is current on the day of the clock.
TEST_F(AddressPicker, ListsEachBuildingOnceWithItsRoomsAndOnlyCurrentCommercialUnits) {
    // The dates in kEstates lie around this day, so it must be fixed before the window opens.
    clock.set(QStringLiteral("2026-03-18 09:00:00"));
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    const platform::KeyedTree* tree = child<platform::KeyedTree>(w, "TreeView1");
    EXPECT_EQ(testsupport::comboTexts(child<QComboBox>(w, "Combo3")),
              QStringList({"01 翠湖 花园", "02 碧水湾", "05 旧城"}));
    // Room 9 comes before 20A and 101, and 2号楼 before 10号楼, because shorter numbers sort first.
    // Keys are L or S with the ID of the row, which keeps L1 and L3 apart under one name. A
    // building without rooms keeps its line.
    EXPECT_EQ(treeLines(tree), QStringList({"L1 2号楼: S15 9, S12 20A, S11 101", "L3 2号楼: S14 102",
                                            "L2 10号楼: S13 201", "L4 20号楼: "}));
    clickLabel(w, Label::NewApplication);
    testsupport::click(w, "Command1(2)");
    testsupport::choose(w, "Combo3", QStringLiteral("02 碧水湾"));
    // Ending on the 18th is already over, which drops unit 22 and building 6, while unit 23 ends
    // on the 19th and stays. Beginning on the 18th counts, so building 8 is in and building 7, a
    // day later, is not. Unit 99 comes last because its floor 10 goes before its number in the
    // sorting. Units have the key letter U.
    EXPECT_EQ(treeLines(tree), QStringList({"L5 A座: U23 103, U21 105, U25 99", "L8 D座: U24 101"}));
}

TEST_F(AddressPicker, TheTicksBecomeTheAddressOfTheProject) {
    frm工程项目立项申请* w = open<frm工程项目立项申请>();
    clickLabel(w, Label::NewApplication);
    testsupport::click(w, "Command1(2)");
    QFrame* picker = child<QFrame>(w, "Picture8");
    EXPECT_TRUE(picker->isVisible());
    // Typed text, to show that the composed address replaces what is in the box and isn't added to
    // it.
    box(w, 3)->setText(QStringLiteral("typed"));
    // 20A and 101 belong to building 1, 102 to building 3, and L2 is a building ticked without its
    // rooms, so it appears without brackets.
    for (const char* key : {"S12", "S11", "S14", "L2"})
        child<platform::KeyedTree>(w, "TreeView1")->setChecked(QString::fromUtf8(key), true);
    testsupport::click(w, "Command2");
    EXPECT_FALSE(picker->isVisible());
    // Rooms of the two 2号楼 buildings follow one another: one group.
    EXPECT_EQ(box(w, 3)->text(), "2号楼(20A,101,102),10号楼");
    // 关闭 closes it and leaves the address.
    testsupport::click(w, "Command1(2)");
    testsupport::click(w, "Command15");
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(box(w, 3)->text(), "2号楼(20A,101,102),10号楼");
}

}  // namespace
