// 设备巡检记录查看: the window as it opens, the department tree with and
// without the permission, the equipment tree in both forms, the tick cascades
// and the select-all boxes.
#include <gtest/gtest.h>

#include <QFrame>
#include <QPushButton>

#include "app/login_status_bar.h"
#include "inspection_fixture.h"

namespace {

using equipment_test::ViewerTest;
using testsupport::click;

const QStringList kHierarchy = {"T01<", "T02<", "T0101<T01"};

TEST_F(ViewerTest, OpensOnYesterdayToTodayWithTheCategoryHierarchyAndThePanelHidden) {
    openViewer();
    EXPECT_EQ(w->windowTitle(), "设备巡检记录");
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1")->date(), QDate(2026, 3, 17));
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker2")->date(), QDate(2026, 3, 18));
    EXPECT_EQ(child<QDateEdit>(w, "DTPicker1")->displayFormat(), "yyyy-MM-dd");
    EXPECT_EQ(shape(equipmentTree()), kHierarchy);
    EXPECT_EQ(equipmentTree()->text("T0101"), "0101 水泵");
    EXPECT_TRUE(ticked(departments()).isEmpty());
    auto* conditions = child<QFrame>(w, "Picture7");
    EXPECT_FALSE(conditions->isVisible());
    click(w, "Command4");
    EXPECT_TRUE(conditions->isVisible());
    click(w, "Command4");
    EXPECT_FALSE(conditions->isVisible());
    click(w, "Command4");
    click(w, "Command9");
    EXPECT_FALSE(conditions->isVisible());
    EXPECT_EQ(full()->rows(), 1);
    EXPECT_EQ(full()->colWidth(13), 0);
    EXPECT_EQ(full()->colWidth(14), 0);
    EXPECT_EQ(abnormal()->textMatrix(0, 13), "报修单编号");
    EXPECT_EQ(abnormal()->textMatrix(0, 14), "完成情况");
    auto* bar = child<app::LoginStatusBar>(w, "StatusBar1");
    EXPECT_EQ(bar->panelText(2), "张伟");
    EXPECT_EQ(bar->panelText(4), "工程部");
    EXPECT_EQ(bar->panelText(6), "工程员");
}

TEST_F(ViewerTest, ACategoryUnderAMissingParentStopsTheHierarchyWithTheErrorCode) {
    ASSERT_TRUE(db::execute("INSERT INTO 设备类别 (编号, 名称, 上级编号, 级别) VALUES ('0301', N'孤儿', '03', 1)"));
    messages.expectPrefix("错误码:35601 错误描述:");
    openViewer();
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(messages.shown().at(0).title, "系统提示");
    EXPECT_EQ(shape(equipmentTree()), kHierarchy);  // what was added before stays
}

TEST_F(ViewerTest, WithoutThePermissionOnlyTheOwnDepartmentShowsAndTickingItLoadsItsEquipmentOnly) {
    openViewer();
    EXPECT_EQ(shape(departments()), QStringList{"$D1<"});
    EXPECT_EQ(departments()->text("$D1"), "D1 工程部");
    click(w, "Command4");
    tickDepartment("D1");
    EXPECT_EQ(w->SelectedDepartmentCodes(), QStringList{"D1"});
    // Categories side by side; unscrapped equipment of D1 only (P0 has a scrap date to come).
    EXPECT_EQ(shape(equipmentTree()), QStringList({"T01<", "SP2<T01", "T02<", "T0101<", "SP1<T0101"}));
    EXPECT_EQ(equipmentTree()->text("SP1"), "P1 水泵");
}

TEST_F(ViewerTest, WithThePermissionEveryReachableDepartmentShowsInDisplayOrder) {
    grantAllDepartments();
    openViewer();
    // D3's latest hierarchy row puts it under D1; D4 is ended and D5 hangs under it.
    EXPECT_EQ(shape(departments()), QStringList({"$D2<", "$D1<", "$D3<$D1", "$D6<"}));
}

TEST_F(ViewerTest, TickingCascadesDownAndTheEquipmentTreeFollowsTheTickedDepartments) {
    grantAllDepartments();
    openViewer();
    click(w, "Command4");
    tickDepartment("D1");
    EXPECT_EQ(ticked(departments()), QStringList({"$D1", "$D3"}));
    EXPECT_TRUE(equipmentTree()->contains("SP3"));

    // A tick in the equipment tree ticks a category's equipment; a department change drops it.
    testsupport::tickNode(equipmentTree(), "T0101");
    EXPECT_EQ(ticked(equipmentTree()), QStringList({"T0101", "SP1"}));
    tickDepartment("D3", false);
    EXPECT_EQ(ticked(departments()), QStringList{"$D1"});
    EXPECT_FALSE(equipmentTree()->contains("SP3"));
    EXPECT_TRUE(equipmentTree()->contains("SP1"));
    EXPECT_TRUE(ticked(equipmentTree()).isEmpty());

    // The last department unticked leaves the equipment tree as it was.
    const QStringList before = shape(equipmentTree());
    tickDepartment("D1", false);
    EXPECT_TRUE(w->SelectedDepartmentCodes().isEmpty());
    EXPECT_EQ(shape(equipmentTree()), before);
}

TEST_F(ViewerTest, SelectAllBoxesTickAndClearEveryNode) {
    grantAllDepartments();
    openViewer();
    click(w, "Command4");
    click(w, "Check3");
    EXPECT_EQ(ticked(departments()), QStringList({"$D2", "$D1", "$D3", "$D6"}));
    EXPECT_EQ(w->SelectedDepartmentCodes(), QStringList({"D2", "D1", "D3", "D6"}));
    EXPECT_TRUE(equipmentTree()->contains("SQ"));
    click(w, "Check2");
    EXPECT_EQ(ticked(equipmentTree()), equipmentTree()->keys());
    click(w, "Check2");
    EXPECT_TRUE(ticked(equipmentTree()).isEmpty());

    // A node cleared by hand leaves 全选 ticked; clicking it clears every node
    // and brings back the plain category tree.
    tickDepartment("D6", false);
    EXPECT_TRUE(child<QCheckBox>(w, "Check3")->isChecked());
    click(w, "Check3");
    EXPECT_TRUE(ticked(departments()).isEmpty());
    EXPECT_EQ(shape(equipmentTree()), kHierarchy);
}

}  // namespace
