/*
 * Supplies a database of requisitions, a matching login and a window fixture to tests of the
 * requisition query window. The set-up logs in as 张三 of department 0201 before the base class
 * runs, and openWindow() then remembers the grid of the window it opens. tick() works on that
 * grid, so it needs openWindow() first. The free functions read the grid by requisition number, so
 * tests need not know in which row a requisition stands.
 */
#pragma once
// The requisitions of department 0201 that the window tests read: 张三 (12)
// holds two posts, 孙七 (77) has left his post, 赵六 (30) works in 0202.
// LL-000005's recipient and LL-000006's warehouse are unknown, LL-000002 is
// collected, LL-000003 has no 规格, LL-000004 belongs to 0202.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/flex_grid.h"
#include "repair/charges/requisition_window.h"
#include "support/window_test.h"

namespace reqtest {

// The last requisition has a number of another form and a repair number with a quote and a
// semicolon: 'WX''3;维修' is stored as WX'3;维修. It shows whether such text passes through a search
// or an update unharmed.
inline const QString kFixture = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0201', '翠湖花园管理处'), ('0202', '金桂苑管理处');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P1', '维修工', '0201'), ('P2', '主任', '0201'),"
    " ('P3', '维修工', '0202');"
    "INSERT INTO 员工档案 (工号, 姓名) VALUES ('12', '张三'), ('101', '李四'), ('9', '王小三'), ('30', '赵六'),"
    " ('77', '孙七');"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('12', 'P1', NULL), ('12', 'P2', NULL),"
    " ('101', 'P1', NULL), ('9', 'P2', NULL), ('30', 'P3', NULL), ('77', 'P1', '2025-01-01 00:00:00');"
    "INSERT INTO KC仓库设置 (仓库编号, 仓库名称) VALUES ('01', '一号仓'), ('02', '二号仓');"
    "INSERT INTO KC领用单 (领用单编号, 提交日期, 领用日期, 仓库编号, 部门编号, 领用人工号, 材料编号, 材料名称, 规格,"
    " 单位, 领出数量, 维修单编号) VALUES"
    " ('LL-000001', '2026-03-01 00:00:00', NULL, '01', '0201', '12', 'M1', '水龙头', 'DN15', '个', 2, 'WX1'),"
    " ('LL-000002', '2026-03-01 00:00:00', '2026-03-02 00:00:00', '01', '0201', '101', 'M2', '角阀', 'DN15', '个', 1,"
    " 'WX2'),"
    " ('LL-000003', '2026-03-03 00:00:00', NULL, '02', '0201', '12', 'M3', '生料带', NULL, NULL, 3.5, 'WX2'),"
    " ('LL-000004', '2026-03-03 00:00:00', NULL, '01', '0202', '30', 'M1', '水龙头', 'DN15', '个', 1, 'WX4'),"
    " ('LL-000005', '2026-03-04 00:00:00', NULL, '01', '0201', '99', 'M1', '水龙头', 'DN15', '个', 1, 'WX5'),"
    " ('LL-000006', '2026-03-04 00:00:00', NULL, '09', '0201', '12', 'M1', '水龙头', 'DN15', '个', 1, 'WX6'),"
    " ('LL-000123', '2026-03-05 00:00:00', NULL, '01', '0201', '9', 'M4', '灯管', 'T8', '支', 4, 'WX3'),"
    " ('XS-2026-000777', '2026-03-06 00:00:00', NULL, '02', '0201', '101', 'M5', '开关', '2P', '个', 1,"
    " 'WX''3;维修');");

inline QStringList loginOf0201() {
    return {QStringLiteral("12"), QStringLiteral("张三"), QStringLiteral("0201"), QStringLiteral("翠湖花园管理处")};
}

// The requisition numbers listed, in grid order.
inline QStringList listedNumbers(const platform::FlexGrid* grid) {
    // Row 0 is the header and column 6 holds the requisition number.
    QStringList numbers;
    for (int r = 1; r < grid->rows(); ++r)
        numbers << grid->textMatrix(r, 6);
    return numbers;
}

// For comparisons where the order does not matter. A set hides duplicates, so a requisition listed
// twice, say once per post of its recipient, shows up only in listedNumbers().
inline QSet<QString> listedSet(const platform::FlexGrid* grid) {
    const QStringList numbers = listedNumbers(grid);
    return {numbers.begin(), numbers.end()};
}

// The grid row that lists this requisition; 0 when none does.
inline int rowOf(const platform::FlexGrid* grid, const QString& number) {
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, 6) == number)
            return r;
    // 0 can stand for "none" because row 0 is the header and never a requisition.
    return 0;
}

class RequisitionWindowTest : public testsupport::WindowTest {
protected:
    RequisitionWindowTest() : WindowTest(kFixture) {}
    // The login must precede the base set-up.
    void SetUp() override {
        login(loginOf0201());
        WindowTest::SetUp();
    }
    repair::frm维修材料领用单查询* openWindow() {
        auto* w = open<repair::frm维修材料领用单查询>();
        grid_ = w->MSFlexGrid1;
        return w;
    }
    void tick(const QString& number) {
        const int r = rowOf(grid_, number);
        // This ASSERT leaves only tick(), not the calling test, but it prevents a click on the
        // header when the number is not listed.
        ASSERT_GT(r, 0) << number.toStdString();
        testsupport::clickCell(grid_, r, 3);
    }
    // Null until openWindow() has run. It belongs to the window opened last and must not be used
    // after that window is gone.
    platform::FlexGrid* grid_ = nullptr;
};

}  // namespace reqtest
