/*
 * Builds the window on OrderListForm, connects its signals and decides which departments may be
 * queried. Form_Load fills the tree and reads the special permission last; until that succeeds
 * AllDepartmentsPermitted stays false and clicks are held to the own department. A node click is
 * checked against that flag and switches Command1, which starts QueryDepartmentOrders, on or off.
 * An admitted click also reloads the locations for the chosen department.
 */
#include "repair/query_lists/department_orders_window.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/globals.h"
#include "app/login_status_bar.h"
#include "app/user_scope.h"
#include "platform/msg_box.h"
#include "platform/tree_view.h"
#include "repair/query_lists/order_list_fills.h"

namespace repair {

namespace {

void ShowFailure(const db::DbError& error) {
    platform::MsgBox::information(error.description, platform::programFileTitle());
}

}  // namespace

frm报修统计::frm报修统计(QWidget* parent)
    : OrderListForm(QStringLiteral("frm报修统计"), {QStringLiteral("业户报修"), QStringLiteral("内部报修")},
                    QStringLiteral("报修性质"), DepartmentListFormat(), parent) {
    buttonRow->addStretch(1);
    buttonRow->addWidget(Command3);
    buttonRow->addWidget(Command2);
    // This list has no status bar.
    StatusBar1->hide();
    wire();
}

void frm报修统计::wire() {
    wireShared();
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](const QString& key) { TreeView1_NodeClick(key); });
    connect(Command1, &QPushButton::clicked, this, [this] { QueryDepartmentOrders(); });
}

void frm报修统计::Form_Load() {
    TreeView1->clear();
    // The opening stops at its first failure: the later steps keep their design state.
    if (const db::Status tree = app::LoadDepartmentTree(*TreeView1, departments_, app::DepartmentsByPosition); !tree)
        return ShowFailure(tree.error());
    OpenShared();
    const db::Result<bool> permitted = app::HasSpecialPermission(QStringLiteral("报修统计"));
    if (!permitted)
        return ShowFailure(permitted.error());
    AllDepartmentsPermitted = *permitted;
}

void frm报修统计::TreeView1_NodeClick(const QString& key) {
    if (!AllDepartmentsPermitted) {
        // The own department and those below it.
        const QString own = QStringLiteral("$") + app::Login().CurrentDeptCode;
        // Climbs from the clicked node through its parents until it meets the own department.
        // Running out of parents leaves `node` empty, which means the click lies outside it.
        QString node = key;
        while (!node.isEmpty() && node != own)
            node = TreeView1->parentKey(node);
        // Without a department code `own` is just "$", so the code is tested separately and such a
        // user is refused whatever the climb found.
        if (node.isEmpty() || app::Login().CurrentDeptCode.isEmpty()) {
            platform::MsgBox::plain(QStringLiteral("不属于您所在的项目，请选择您所在项目"));
            Command1->setEnabled(false);
            return;
        }
    }
    Command1->setEnabled(true);
    报修部位列表();
}

void frm报修统计::报修部位列表() {
    // In SQL the two <> tests also leave out orders whose 报修部位 is Null.
    const db::Status read = FillLocations(QStringLiteral("SELECT DISTINCT 报修部位 FROM PG派工单 WHERE 部门编号 = ?"
                                                         " AND 报修部位 <> N'自用部位' AND 报修部位 <> N'公共部位'"),
                                          {ChosenNodeCode()});
    if (!read)
        ShowFailure(read.error());
}

}  // namespace repair
