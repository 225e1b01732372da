#pragma once
// 报修统计 by area and office: every area with its offices in the tree; a
// click on an area the user manages lists the orders of its offices this
// month or over chosen days, narrowed by the filter boxes, each with its
// state and a timeliness verdict. No menu command opens it.
//
// office_orders_window.cpp builds, wires and opens the window and handles
// the tree; office_orders_query.cpp fills the list (QueryOfficeOrders).
#include <QString>
#include <QStringList>

#include "db/result.h"
#include "repair/query_lists/order_list_form.h"

namespace repair {

// The office list's columns: 25 shown, then the office, the dispatcher and the ID.
inline constexpr int kOfficeListColumns = 28;

class frm报修统计New : public OrderListForm {
public:
    explicit frm报修统计New(QWidget* parent = nullptr);

    void 报修部位列表();
    void QueryOfficeOrders();
    // The office codes of the last area the user may manage; empty after a refusal.
    const QStringList& AreaOfficeList() const { return areaOfficeList_; }

private:
    void Form_Load() override;
    void wire();
    void TreeView1_NodeClick(const QString& key);

    db::Status LoadAreaTree();
    db::Status AddAreaOffices(const QString& areaCode, const QString& areaKey);
    db::Status LoadAreaOfficeList(const QString& areaCode);
    db::Result<bool> IsAreaManager(const QString& staffNo, const QString& areaCode);

    QStringList areaOfficeList_;
};

}  // namespace repair
