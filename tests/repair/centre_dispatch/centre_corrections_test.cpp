// Corrections of an order's intake fields and the equipment pick.
#include <QTest>

#include "centre_fixture.h"
#include "platform/tree_view.h"

namespace {

using centretest::CentreTest;
using centretest::click;
using centretest::order;
using centretest::rowsOf;

// Seeds one order with a Null manner but a filled appointment and unit, so a save can be seen to
// keep what it does not edit. Of the two nested pieces of equipment only the container E01 has a
// maintenance unit. Part 099 has quotes and a semicolon in its name, so it reaches the row intact
// only if the save passes it on as plain data.
class CentreCorrectionTest : public CentreTest {
protected:
    CentreCorrectionTest()
        : CentreTest(order("00000041", "01", "报修方式 = NULL, 预约时间 = '2026-03-19 09:00:00', 维修单位 = '某单位'") +
                     R"sql(
INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('01', '电梯', NULL, 1);
INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号) VALUES
  ('E01', '1号电梯', '01', NULL, '0201'), ('E02', '曳引机', '01', 'E01', '0201');
INSERT INTO 设备保养单位 (设备编号, 保养单位) VALUES ('E01', '恒通电梯维保');
INSERT INTO PG报修部位设置 (部位编号, 部位名称) VALUES ('099', 'O''Brien; 卫生"间"');
)sql") {}

    void SetUp() override {
        CentreTest::SetUp();
        openWindow();
        openOrder("00000041");
    }
};

TEST_F(CentreCorrectionTest, ChecksPutTheRememberedItemBackAndTheSaveWritesRememberedItemsOnly) {
    auto* location = child<QComboBox>(w, "Combo6");
    auto* category = child<QComboBox>(w, "Combo7");
    auto* level = child<QComboBox>(w, "Combo8");
    EXPECT_EQ(category->currentText(), "001 水电维修");
    const struct {
        QComboBox* box;
        const char* typed;
        const char* message;
        const char* back;
    } checks[] = {
        {location, " ", "报修部位不能为空,请选择!", "厨房"},
        {category, "", "报修类别不能为空,请选择!", "001 水电维修"},
        {category, "001", "报修类别信息不完整!", "001 水电维修"},
        {level, "", "维修等级不能为空,请选择!", "普通维修"},
    };
    // A refused save puts the box back to its remembered item, so each round starts from valid
    // fields and meets its own message alone.
    for (const auto& c : checks) {
        testsupport::retypeText(c.box, QString::fromUtf8(c.typed));
        // The box completes a typed start from its list: the user deletes the completion.
        QTest::keyClick(c.box->lineEdit(), Qt::Key_Delete);
        // Stops here if a completion survived: "001" completed to "001 水电维修" would be a valid
        // category, and the expected message would not come.
        ASSERT_EQ(c.box->currentText(), QString::fromUtf8(c.typed));
        messages.expect(QString::fromUtf8(c.message));
        click(w, "Command23");
        EXPECT_TRUE(messages.done()) << c.message;
        EXPECT_EQ(c.box->currentText(), QString::fromUtf8(c.back)) << c.message;
        EXPECT_TRUE(c.box->hasFocus()) << c.message;
    }
    // Chosen items are remembered; typed text is not.
    centretest::choose(w, "Combo7", "003 门窗五金");
    const QString odd = "099 O'Brien; 卫生\"间\"";
    centretest::choose(w, "Combo6", odd);
    testsupport::retypeText(level, "随便写的");
    // The stored manner is Null, but choosing this source brings its default 电话 with it, and the
    // save below then writes that manner.
    centretest::choose(w, "Combo1", "内部报修");
    EXPECT_EQ(child<QComboBox>(w, "Combo5")->currentText(), "电话");
    messages.expect("修改信息已保存!");
    click(w, "Command23");
    EXPECT_TRUE(messages.done());
    // The category is stored as its code 003 alone, the part as its whole text. The typed level
    // names no item, so 普通维修 stays, and the appointment and unit keep their seeded values.
    EXPECT_EQ(rowsOf("SELECT 报修来源, 报修方式, 报修部位, 维修等级, 报修类别编号, 预约时间, 维修单位, 报修内容"
                     " FROM PG派工单 WHERE 编号 = '00000041'"),
              QStringList({"内部报修|电话|" + odd + "|普通维修|003|2026-03-19 09:00:00|某单位|内容00000041"}));
    auto* list = grid(w, "MSFlexGrid1");
    EXPECT_EQ(list->textMatrix(list->row(), 3), "内部报修 电话");
    EXPECT_EQ(list->textMatrix(list->row(), 9), odd);
    EXPECT_EQ(list->textMatrix(list->row(), 11), "普通维修");
}

TEST_F(CentreCorrectionTest, SourceAndMannerGoTogether) {
    auto* source = child<QComboBox>(w, "Combo1");
    auto* manner = child<QComboBox>(w, "Combo5");
    // 微信报修 and 验房报修 fix the manner and lock its box; the other two sources start at 电话 and leave
    // it open. A manner that belongs to a fixed source falls back to 电话 when picked under an open
    // one. The rows share one window, so the last starts from the 上门 of the row before and must
    // still end at 电话.
    const struct {
        const char* source;
        const char* manner;  // chosen after the source; empty: none
        const char* shown;
        bool enabled;
    } cases[] = {
        {"微信报修", "", "微信", false},    {"内部报修", "", "电话", true},    {"验房报修", "", "APP", false},
        {"业户报修", "", "电话", true},     {"业户报修", "APP", "电话", true}, {"内部报修", "上门", "上门", true},
        {"内部报修", "微信", "电话", true},
    };
    for (const auto& c : cases) {
        centretest::choose(w, "Combo1", QString::fromUtf8(c.source));
        if (*c.manner)
            centretest::choose(w, "Combo5", QString::fromUtf8(c.manner));
        EXPECT_EQ(manner->currentText(), c.shown) << c.source << c.manner;
        EXPECT_EQ(manner->isEnabled(), c.enabled) << c.source;
    }
    // No manner chosen is saved as Null and shown after a blank: the order
    // opened again (the picks above dropped, 否) shows its stored source and no manner.
    messages.expect("任务单已修改，是否保存？", platform::MsgAnswer::No);
    openOrder("00000041");
    EXPECT_TRUE(messages.done());
    ASSERT_EQ(source->currentIndex(), 0);
    // Index -1 means that no item is current. Had opening the order filled in a default such as
    // 电话, the save below would write it over the Null.
    ASSERT_EQ(manner->currentIndex(), -1);
    messages.expect("修改信息已保存!");
    click(w, "Command23");
    EXPECT_EQ(rowsOf("SELECT 报修方式 FROM PG派工单 WHERE 编号 = '00000041'"), QStringList({"<null>"}));
    EXPECT_EQ(grid(w, "MSFlexGrid1")->textMatrix(grid(w, "MSFlexGrid1")->row(), 3), "业户报修 ");
}

TEST_F(CentreCorrectionTest, TheEquipmentListPicksAPieceWithItsOwnOrItsContainersUnit) {
    // No control fills or opens the equipment pick: the test does both.
    w->设备列表();
    auto* tree = child<platform::KeyedTree>(w, "TreeView2");
    // A key is a letter and the number: T01 is type 01, SE02 is equipment E02. A piece with a
    // container hangs under that container, one without hangs under its type.
    EXPECT_EQ(tree->parentKey("SE02"), "SE01");
    EXPECT_EQ(tree->parentKey("SE01"), "T01");
    child<QWidget>(w, "Picture5")->show();
    testsupport::clickNode(w, "TreeView2", "T01");
    // A type is no piece of equipment, so selecting it leaves nothing to confirm.
    EXPECT_FALSE(button(w, "Command19")->isEnabled());
    testsupport::clickNode(w, "TreeView2", "SE02");
    ASSERT_TRUE(button(w, "Command19")->isEnabled());
    click(w, "Command19");
    // The container's name comes before the piece's own. E02 has no maintenance unit of its own,
    // so the unit checked below is the one seeded for E01.
    EXPECT_EQ(child<QLineEdit>(w, "Text1(7)")->text(), "1号电梯 曳引机");
    EXPECT_EQ(w->PickedEquipment(), "E02");
    EXPECT_EQ(child<QLineEdit>(w, "Text1(8)")->text(), "恒通电梯维保");
    EXPECT_FALSE(child<QWidget>(w, "Picture5")->isVisible());
    // Nothing of the pick is written.
    EXPECT_EQ(rowsOf("SELECT 设备名称 FROM PG派工单 WHERE 编号 = '00000041'"), QStringList({"<null>"}));
}

}  // namespace
