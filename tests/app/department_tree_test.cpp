/*
 * Loads the department tree from a small test database and compares its dump with the expected
 * lines. Departments and their dated parent links are stored in separate tables; the latest link
 * of a department decides its parent, and a department whose parent is not shown is left out as
 * well. The last two tests keep the links plain and vary the order of siblings through the
 * comparison handed to LoadDepartmentTree.
 */
#include <gtest/gtest.h>

#include "app/department_tree.h"
#include "platform/tree_view.h"
#include "support/test_database.h"
#include "support/tree_dump.h"

namespace {

using testsupport::dumpKeyedTree;
using testsupport::TestDatabase;

// 甲 (1) at the top; 乙 (11), 丙 (12) and 丁 (2) are moved about by the links of each case.
const QString kDepartments = QStringLiteral(
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('1', '甲'), ('11', '乙'), ('12', '丙'), ('2', '丁'),"
    " ('111', '戊');");

struct TreeCase {
    const char* what;
    const char* links;  // rows of 上级部门new: (职能部门编号, 上级部门编号, 起始日期, 终止日期)
    const char* more;   // further SQL
    // One line per node in display order, indented by two blanks per level: the key, which is $
    // and the code, then after the bar the node's text.
    QStringList tree;
};

// In the case of equal dates, 111 also has an older link to 2; its date rules it out, and 11 beats
// 12 by code. A ring such as 11 and 12 naming each other has no top department to hang from, so
// neither is reached.
const TreeCase kCases[] = {
    {"no links: every department is a top one, by code with shorter codes first",
     "",
     "",
     {"$1|1 甲", "$2|2 丁", "$11|11 乙", "$12|12 丙", "$111|111 戊"}},
    {"the latest link counts even before its date has come, and even when it has ended",
     "('11', '1', '2020-01-01 00:00:00', NULL), ('11', '2', '2027-06-01 00:00:00', '2026-01-01 00:00:00'),"
     " ('111', '11', '2020-01-01 00:00:00', NULL)",
     "",
     {"$1|1 甲", "$2|2 丁", "  $11|11 乙", "    $111|111 戊", "$12|12 丙"}},
    {"a latest link without a parent makes a top department",
     "('11', '1', '2020-01-01 00:00:00', NULL), ('11', NULL, '2025-01-01 00:00:00', NULL)",
     "",
     {"$1|1 甲", "$2|2 丁", "$11|11 乙", "$12|12 丙", "$111|111 戊"}},
    {"an ended parent hides its whole subtree",
     "('11', '1', NULL, NULL), ('111', '11', NULL, NULL), ('12', '2', NULL, NULL)",
     "UPDATE 职能部门new SET 终止日期 = '2026-01-01 00:00:00' WHERE 职能部门编号 = '1';",
     {"$2|2 丁", "  $12|12 丙"}},
    {"a parent that is no department hides the child",
     "('11', '9', NULL, NULL), ('111', '11', NULL, NULL)",
     "",
     {"$1|1 甲", "$2|2 丁", "$12|12 丙"}},
    {"departments naming each other are not shown, nor one naming itself",
     "('11', '12', NULL, NULL), ('12', '11', NULL, NULL), ('111', '111', NULL, NULL)",
     "",
     {"$1|1 甲", "$2|2 丁"}},
    {"two links of the same latest date: the lower parent code counts",
     "('111', '12', '2024-05-01 00:00:00', NULL), ('111', '11', '2024-05-01 00:00:00', NULL),"
     " ('111', '2', '2023-01-01 00:00:00', NULL), ('11', '1', NULL, NULL), ('12', '1', NULL, NULL)",
     "",
     {"$1|1 甲", "  $11|11 乙", "    $111|111 戊", "  $12|12 丙", "$2|2 丁"}},
    {"an undated link is older than a dated one",
     "('11', '2', '2020-01-01 00:00:00', NULL), ('11', '1', NULL, NULL)",
     "",
     {"$1|1 甲", "$2|2 丁", "  $11|11 乙", "$12|12 丙", "$111|111 戊"}},
    {"no departments in force: an empty tree",
     "('11', '1', NULL, NULL)",
     "UPDATE 职能部门new SET 终止日期 = '2026-01-01 00:00:00';",
     {}},
};

TEST(DepartmentTree, PlacesEachDepartmentUnderTheParentOfItsLatestLink) {
    for (const TreeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        QString fixture = kDepartments;
        // Without links the statement is left out, as VALUES with no rows is not valid SQL.
        if (*c.links)
            fixture += QStringLiteral(
                           "INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期, 终止日期) VALUES ") +
                       QString::fromUtf8(c.links) + QLatin1Char(';');
        fixture += QString::fromUtf8(c.more);
        // Built anew for each case, so no links carry over. LoadDepartmentTree is handed no
        // connection, so the database must exist while it runs.
        TestDatabase database(fixture);
        // A key added twice or under a missing parent is a KeyedTree warning, which fails the test.
        platform::KeyedTree tree;
        QList<app::DepartmentRow> rows;
        ASSERT_TRUE(app::LoadDepartmentTree(tree, rows).ok());
        EXPECT_EQ(dumpKeyedTree(tree), c.tree);
    }
}

TEST(DepartmentTree, OrdersSiblingsAsTheCallerAsks) {
    TestDatabase database(
        kDepartments +
        "INSERT INTO 上级部门new (职能部门编号, 上级部门编号) VALUES ('11', '1'), ('12', '1'), ('111', '1');");
    platform::KeyedTree tree;
    QList<app::DepartmentRow> rows;
    // By name in code-point order: 丁 before 甲, 丙 before 乙 before 戊.
    const auto byName = [](const app::DepartmentRow& a, const app::DepartmentRow& b) { return a.name < b.name; };
    // The order applies within one parent: 12, 11 and 111 are sorted among themselves under 1 and
    // do not mix with the top level.
    ASSERT_TRUE(app::LoadDepartmentTree(tree, rows, byName).ok());
    EXPECT_EQ(dumpKeyedTree(tree), QStringList({"$2|2 丁", "$1|1 甲", "  $12|12 丙", "  $11|11 乙", "  $111|111 戊"}));
}

// 2 has no position and so precedes 1, whose position is 1. Under 1, 111 at position 1 comes
// before 11 and 12, which share 3 and fall back to their codes.
TEST(DepartmentTree, DisplayPositionOrdersSiblingsWithUnsetFirstAndCodeOnTies) {
    TestDatabase database(
        kDepartments +
        "INSERT INTO 上级部门new (职能部门编号, 上级部门编号) VALUES ('11', '1'), ('12', '1'), ('111', '1');"
        "UPDATE 职能部门new SET 显示协调位置 = 3 WHERE 职能部门编号 IN ('11', '12');"
        "UPDATE 职能部门new SET 显示协调位置 = 1 WHERE 职能部门编号 IN ('1', '111');");
    platform::KeyedTree tree;
    QList<app::DepartmentRow> rows;
    ASSERT_TRUE(app::LoadDepartmentTree(tree, rows, app::DepartmentsByPosition).ok());
    EXPECT_EQ(dumpKeyedTree(tree), QStringList({"$2|2 丁", "$1|1 甲", "  $111|111 戊", "  $11|11 乙", "  $12|12 丙"}));
}

}  // namespace
