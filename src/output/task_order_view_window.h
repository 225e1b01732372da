#pragma once
// The read-only view of one task order with its closing and return-visit
// results, and the red "作 废" stamp on voided orders. It has no print.
#include <QString>

#include "db/result.h"
#include "output/task_order_page_window.h"

class QLabel;
namespace platform {
class FlexGrid;
}

namespace output {

class frm维修服务任务单查看 : public TaskOrderPage {
public:
    static constexpr int kPageHeight = 11445;

    explicit frm维修服务任务单查看(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;   // "作 废"
    QWidget* Shape1 = nullptr;  // the stamp's frame

protected:
    void Print_Click() override {}
};

// Reads the order (and the name of its office) and shows it on the view's
// single instance; `voided` puts the stamp on. Nothing of an order shown
// before stays on the page.
db::Status ShowTaskOrderView(const QString& orderNo, bool voided);

// The order of the grid's current data row on the view: the whole row
// selected, the order read by the ID in its last column, stamped void when
// its first column starts with "×", date-times in the default conversion.
// Nothing happens on the header row, and nothing changes on the view when
// the order cannot be read (a deleted order); no message in any case.
void ShowTaskOrderView(platform::FlexGrid& grid);

}  // namespace output
