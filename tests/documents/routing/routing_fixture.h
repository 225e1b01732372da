#pragma once
// Departments in three levels (and an ended one with a group under it),
// posts with and without holder, a head post, names with routing settings
// and default paths, and custom paths of 1001, of 1002 and shared ones; the
// drafts window opened on them.
#include <QListWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include "documents/drafts/drafts_fixture.h"
#include "platform/flex_grid.h"
#include "platform/tree_view.h"

namespace testsupport {

// D1 工程部 over D2 物业 服务部 over D4 维修 班; D5 has ended and D6 hangs
// under it; D3 is a second top department. P1 is D1's head (张伟); P5 班长
// is held by 李强, P6 夜班 值守 by nobody. XZ文件名称: NR (多级) and DJ
// (单级) begin with the head's approval, TZ's path is fixed, BA has eight steps.
inline const QString kRoutingFixture = QStringLiteral(
    "INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', '职能');"
    "INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('01', '管理');"
    "UPDATE 职能部门new SET 职能部门类别代号 = '01';"
    "INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号, 显示协调位置, 终止日期) VALUES"
    " ('D4', '维修 班', '01', NULL, NULL), ('D5', '旧部', '01', NULL, '2025-01-01 00:00:00'), ('D6', '旧组', '01', NULL, NULL);"
    "UPDATE 职能部门new SET 显示协调位置 = 2 WHERE 职能部门编号 = 'D1';"
    "UPDATE 职能部门new SET 显示协调位置 = 1 WHERE 职能部门编号 = 'D3';"
    "INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('D2', 'D1', '2020-01-01 00:00:00'),"
    " ('D4', 'D2', '2020-01-01 00:00:00'), ('D5', 'D1', '2020-01-01 00:00:00'), ('D6', 'D5', '2020-01-01 00:00:00');"
    "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号, 部门主管, 终止日期) VALUES"
    " ('P5', '班长', 'D4', '01', NULL, NULL), ('P6', '夜班 值守', 'D4', '01', NULL, NULL),"
    " ('P7', '旧岗', 'D2', '01', NULL, '2025-01-01 00:00:00'), ('P8', '旧组长', 'D6', '01', NULL, NULL);"
    "UPDATE 岗位信息new SET 岗位类别代号 = '01';"
    "UPDATE 岗位信息new SET 部门主管 = 1 WHERE 岗位代号 = 'P1';"
    "INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('1002', 'P5', NULL);"
    "UPDATE XZ文件名称 SET 修改路径 = 1, 部门主管审批 = 1 WHERE 文件编号 = 'NR';"
    "UPDATE XZ文件名称 SET 部门主管审批 = 1 WHERE 文件编号 = 'TZ';"
    "INSERT INTO XZ文件名称 (ID, 文件编号, 文件名称, 文件类型, 流程类型, 审批文件, 修改路径, 部门主管审批) VALUES"
    " (14, 'DJ', '单级审批', '02', '单级', 1, 1, 1), (15, 'BA', '八步', '02', '多级', 0, 1, 0);"
    "INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 需要回复) VALUES"
    " ('NR', 'D4', 'P6', 2, 0), ('NR', 'D3', 'P4', 1, 1), ('NR', 'D1', 'P9', 3, 1),"
    " ('DJ', 'D3', 'P4', 1, 1), ('DJ', 'D4', 'P6', 2, 0), ('TZ', 'D4', 'P5', 1, 1),"
    " ('BA', 'D3', 'P4', 1, 1), ('BA', 'D4', 'P5', 2, 1), ('BA', 'D4', 'P6', 3, 1), ('BA', 'D1', 'P1', 4, 1),"
    " ('BA', 'D1', 'P2', 5, 1), ('BA', 'D2', 'P3', 6, 1), ('BA', 'D3', 'P4', 7, 1), ('BA', 'D4', 'P5', 8, 1);"
    "INSERT INTO XZ自定义流转路径设置 (ID, 工号, 路径名称, 单级) VALUES (1, '1001', 'A路线', 0),"
    " (2, '00000000', 'A路线', 1), (3, '00000000', '公共', 1), (4, '1002', '别人的', 0), (5, '1001', '空路线', 0);"
    "INSERT INTO XZ自定义流转路径详细 (LJID, 序号, 部门编号, 部门名称, 岗位编号, 岗位名称, 审批人, 审批人Eng) VALUES"
    " (1, 1, 'D4', '维修 班', 'P5', '班长', '李强', NULL), (1, 2, 'D3', '财务部', 'P4', '会计', NULL, NULL),"
    " (1, 3, 'D1', '工程部', 'P1', '工程 主管', '张伟', 'Wei Zhang'),"
    " (2, 1, 'D1', '工程部', 'P1', '工程 主管', '张伟', 'Wei Zhang'),"
    " (3, 1, 'D3', '财务部', 'P4', '会计', NULL, NULL), (4, 1, 'D3', '财务部', 'P4', '会计', NULL, NULL);");

// Whether the named control is shown.
inline bool Shown(QWidget* w, const char* name) {
    QWidget* control = child<QWidget>(w, name);
    return control && control->isVisible();
}

class RoutingTest : public DraftsWindowTest {
protected:
    RoutingTest() : DraftsWindowTest(kRoutingFixture) {}

    // The window with its routing panel in front.
    documents::frmXZ文件草稿箱New* openRouting() {
        documents::frmXZ文件草稿箱New* w = openDrafts();
        click(w, "Label1(37)");
        return w;
    }

    // The routing rows a save stores, as 部门|岗位|顺序|是否主送|显示收件人|部门主管审批;
    // the draft gets a title first when it has none.
    static QStringList savedPath(documents::frmXZ文件草稿箱New* w) {
        if (child<QLineEdit>(w, "Text2(0)")->text().isEmpty())
            type(w, "Text2(0)", QStringLiteral("路径"));
        click(w, "Label4(1)");
        return rowsOf(QStringLiteral(
            "SELECT 部门, 岗位, 顺序, 是否主送, 显示收件人, 部门主管审批 FROM XZ文件流转路径 ORDER BY ID"));
    }

    // The tick box of a node, as a user ticks it.
    static void tickNode(platform::KeyedTree* tree, const QString& key, bool on) {
        ASSERT_TRUE(tree->isVisible());
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) {
                ASSERT_TRUE((*it)->flags() & Qt::ItemIsUserCheckable) << key.toStdString() << " has no tick box";
                (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
                return;
            }
        ADD_FAILURE() << "no node " << key.toStdString();
    }

    // The box emptied and typed into, as a user replaces its text.
    static void retype(QWidget* w, const char* name, const QString& text) {
        auto* box = child<QLineEdit>(w, name);
        ASSERT_NE(box, nullptr) << name;
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }

    // A click on the cell of step i.
    static void clickStep(documents::frmXZ文件草稿箱New* w, int i) {
        platform::FlexGrid* g = grid(w, "MSFlexGrid2");
        click(w, "MSFlexGrid2", i / g->cols(), i % g->cols());
    }

    // The step panel opened on step i, as by its card's 修改.
    static void openStep(documents::frmXZ文件草稿箱New* w, int i) {
        clickStep(w, i);
        click(w, "Picture17(0)");
    }

    // The saved path of List1's row `row`, picked from its drop-down.
    static void choosePath(documents::frmXZ文件草稿箱New* w, int row) {
        auto* list = child<QListWidget>(w, "List1");
        click(w, "Picture8(5)");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    static void doubleClickNode(platform::KeyedTree* tree, const QString& key) {
        ASSERT_TRUE(tree->isVisible()) << "the tree is hidden";
        ASSERT_TRUE(tree->contains(key)) << key.toStdString();
        tree->ensureNodeVisible(key);
        QApplication::processEvents();
        const QRect node = tree->nodeRect(key);
        ASSERT_FALSE(node.isEmpty());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, node.center());
    }
};

}  // namespace testsupport
