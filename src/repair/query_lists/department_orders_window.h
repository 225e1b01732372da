#pragma once
// 报修统计 by department: the department tree; the user picks the own
// department or one below it (every department with the special permission
// 报修统计) and lists its orders this month or over chosen days, narrowed by
// the filter boxes, each with its state and a timeliness verdict. No menu
// command opens it.
//
// department_orders_window.cpp builds, wires and opens the window and admits
// departments; department_orders_query.cpp fills the list
// (QueryDepartmentOrders).
#include <QList>
#include <QString>

#include "app/department_tree.h"
#include "repair/query_lists/order_list_form.h"

namespace repair {

// The department list's columns: 22 shown, then the office, the dispatcher and the ID.
inline constexpr int kDepartmentListColumns = 25;

class frm报修统计 : public OrderListForm {
public:
    explicit frm报修统计(QWidget* parent = nullptr);

    void 报修部位列表();
    // Set by the opening: the user may pick every department.
    bool AllDepartmentsPermitted = false;

private:
    void Form_Load() override;
    void wire();
    void TreeView1_NodeClick(const QString& key);
    void QueryDepartmentOrders();

    QList<app::DepartmentRow> departments_;
};

}  // namespace repair
