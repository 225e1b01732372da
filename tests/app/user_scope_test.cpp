#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/staff_grid_routines.h"
#include "app/user_scope.h"
#include "db/connection.h"
#include "platform/tree_view.h"
#include "support/scripted_messages.h"
#include "support/test_database.h"
#include "support/window_test.h"

namespace {

using app::CodesOf;
using app::ManagedAreas;
using app::ManagedOffices;
using testsupport::ScriptedMessages;
using testsupport::TestDatabase;

const QString kNoArea = QStringLiteral("工号【1003 王秀英】尚未加入区域管理，\n请去进行区域管理人员设置！");

// 1003 manages 001 (twice over), 003 and, no longer, 002; 009 is a manager
// row of an area that was deleted. Offices 9 and 10 show the code order.
const char* kScope = R"sql(
INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 对应部门代号, 终止日期) VALUES
  ('01', '翠湖花园', '0201', NULL), ('9', '九号院', '0202', NULL), ('10', '十号院', '0202', NULL),
  ('4''5', '引号院', '0202', NULL);
INSERT INTO 区域设置 (区域编号, 区域名称, 区域说明, 流水号) VALUES
  ('001', '东区', '东', 1), ('002', '西区', NULL, 2), ('003', '北区', NULL, 3), ('004', '南区', NULL, 4);
INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES
  ('001', '10'), ('001', '01'), ('001', '9'), ('003', '01'), ('002', '4''5'), ('004', '9');
INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 终止日期) VALUES
  ('003', '1003', '王秀英', NULL), ('001', '1003', '王秀英', NULL), ('001', '1003', '王秀英', NULL),
  ('002', '1003', '王秀英', '2025-01-01 00:00:00'), ('009', '1003', '王秀英', NULL),
  ('004', '1005', '刘芳', NULL), ('002', '1001', '周建国', NULL);
INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES
  ('区域管理人员', '0102', '010201'), ('报修接待', '0201', ''), ('区域维修人员', '', '');
)sql";

class AreaScope : public ::testing::Test {
protected:
    AreaScope() : database(QString::fromUtf8(kScope)) {}
    void SetUp() override { app::Login().clear(); }
    ScriptedMessages messages;
    TestDatabase database;
};

TEST_F(AreaScope, SpecialPermissionMatchesKindDepartmentAndPostOfTheLoginNow) {
    const struct {
        const char* kind;
        const char* dept;
        const char* post;
        bool granted;
    } cases[] = {
        {"区域管理人员", "0102", "010201", true},
        {"区域维修人员", "0102", "010201", false},  // another kind
        {"区域管理人员", "0102", "010202", false},  // another post
        {"区域管理人员", "0201", "010201", false},  // another department
        {"报修接待", "0201", "", true},
        {"区域维修人员", "", "", true},  // the super user has empty codes
        {"区域管理人员", "", "", false},
    };
    for (const auto& c : cases) {
        app::Login().CurrentDeptCode = QString::fromUtf8(c.dept);
        app::Login().CurrentPostCode = QString::fromUtf8(c.post);
        const db::Result<bool> granted = app::HasSpecialPermission(QString::fromUtf8(c.kind));
        ASSERT_TRUE(granted.ok());
        EXPECT_EQ(*granted, c.granted) << c.kind << " " << c.dept << " " << c.post;
    }
}

TEST_F(AreaScope, ManagedAreasAreTheAreasOfTheUsersRowsInForceEachOnce) {
    const db::Result<QList<app::ManagedArea>> areas = ManagedAreas("1003");
    ASSERT_TRUE(areas.ok());
    ASSERT_EQ(CodesOf(*areas), QStringList({"001", "003"}));
    EXPECT_EQ(areas->first().text(), "001 东区");
    EXPECT_EQ(areas->first().description, "东");
    EXPECT_EQ(CodesOf(*ManagedAreas("1001")), QStringList({"002"}));
    EXPECT_TRUE(ManagedAreas("1002")->isEmpty());
    EXPECT_TRUE(ManagedAreas("1003' OR '1'='1")->isEmpty());
}

TEST_F(AreaScope, ManagedOfficesAreThoseOfTheGivenAreasTheUserManagesShorterCodesFirst) {
    EXPECT_EQ(CodesOf(*ManagedOffices("1003", {"001", "003"})), QStringList({"9", "01", "10"}));
    EXPECT_EQ(ManagedOffices("1003", {"003"})->first().text(), "01 翠湖花园");
    // An area the user does not manage (now) gives nothing.
    EXPECT_TRUE(ManagedOffices("1003", {"002", "004"})->isEmpty());
    EXPECT_EQ(CodesOf(*ManagedOffices("1001", {"002"})), QStringList({"4'5"}));
}

TEST_F(AreaScope, NoAreaGivesNoOfficeWithoutAskingTheDatabase) {
    db::Connection::close();
    const db::Result<QList<app::ManagedOffice>> none = ManagedOffices("1003", {});
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(AreaScope, AUserWithoutAreaIsRefusedWithTheNoAreaMessage) {
    app::Login().setValues({"1003", "王秀英"});
    database.run("UPDATE 区域管理人员 SET 终止日期 = '2026-01-01 00:00:00' WHERE 工号 = '1003';");
    const QList<app::ManagedArea> areas = *ManagedAreas("1003");
    messages.expect(kNoArea);
    EXPECT_TRUE(app::RefuseUserWithoutArea(areas));
    EXPECT_EQ(messages.shown().last().title, "系统提示");
    EXPECT_EQ(messages.shown().last().icon, platform::MsgIcon::Information);
    EXPECT_EQ(app::NoAreaMessage("1003", "王秀英"), kNoArea);

    messages.expect("提取区域管理处代码失败!");
    EXPECT_TRUE(app::RefuseAreasWithoutOffices({}));
    // With an area and an office nothing is shown.
    EXPECT_FALSE(app::RefuseUserWithoutArea(*ManagedAreas("1001")));
    EXPECT_FALSE(app::RefuseAreasWithoutOffices(*ManagedOffices("1001", {"002"})));
}

// Departments: 甲 at the top with 乙 and 丙 under it; 丁 has two parent links
// in force (乙 and 甲) and shows once; 戊's only link has ended and 己 has
// ended itself; 庚 and 辛 are each other's parent and reach no top.
const char* kDepartments = R"sql(
INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES
  ('1', '甲'), ('11', '乙'), ('12', '丙'), ('111', '丁'), ('13', '戊'), ('14', '己'), ('20', '庚'), ('21', '辛'), ('3', '壬');
UPDATE 职能部门new SET 终止日期 = '2024-01-01 00:00:00' WHERE 职能部门编号 = '14';
INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 终止日期) VALUES
  ('11', '1', NULL), ('12', '1', NULL), ('111', '11', NULL), ('111', '1', NULL),
  ('13', '1', '2024-01-01 00:00:00'), ('14', '1', NULL), ('20', '21', NULL), ('21', '20', NULL);
)sql";

QString dump(const platform::KeyedTree& t, const QString& parent = QString(), int depth = 0) {
    QString out;
    for (const QString& key : t.childKeys(parent))
        out += QString(depth * 2, ' ') + key + " " + t.text(key) + "\n" + dump(t, key, depth + 1);
    return out;
}

TEST(StaffDepartmentTree, HoldsTheDepartmentsReachableFromATopOnceEach) {
    TestDatabase database(QString::fromUtf8(kDepartments));
    app::Login().clear();
    // A department added twice or before its parent is a KeyedTree warning: the test fails on it.
    platform::KeyedTree tree;
    QList<app::StaffDepartmentRow> rows;
    ASSERT_TRUE(app::LoadStaffDepartmentTree(tree, true, rows).ok());
    EXPECT_EQ(dump(tree),
              "$1 1 甲\n"
              "  $11 11 乙\n"
              "    $111 111 丁\n"
              "  $12 12 丙\n"
              "$3 3 壬\n");
    // Codes in the order of their length, then text.
    EXPECT_EQ(rows.first().code, "1");
    EXPECT_EQ(rows.last().code, "111");

    // Without the permission: the own department alone, whatever its parent.
    app::Login().CurrentDeptCode = "11";
    platform::KeyedTree own;
    ASSERT_TRUE(app::LoadStaffDepartmentTree(own, false, rows).ok());
    EXPECT_EQ(dump(own), "$11 11 乙\n");
    // The super user has no department.
    app::Login().CurrentDeptCode.clear();
    platform::KeyedTree none;
    ASSERT_TRUE(app::LoadStaffDepartmentTree(none, false, rows).ok());
    EXPECT_EQ(none.nodeCount(), 0);
}

}  // namespace
