#pragma once
// The printable task order "维修服务任务单" with its tear-off receipt
// "报修凭证", filled by the reception and repair-centre windows when no
// stored print format serves their department.
#include <QDateTime>
#include <QString>
#include <optional>

#include "output/fixed_page.h"

namespace output {

// What the task-order pages have in common: page size, the quality-document
// code, the order part's ruled grid and the receipt.
class TaskOrderPage : public FixedPage {
public:
    static constexpr int kPageWidth = 11925;
    static constexpr int kPageHeight = 17008;

    TaskOrderPage(const QString& name, const QString& caption, QWidget* parent, int pageHeight = kPageHeight);

    // The receipt's repair text (Label2(16), Label2(17)). A text that fits two
    // lines at the design size takes them, one line sitting half a line lower,
    // between the two; a longer one goes whole into Label2(16), which wraps it
    // over its cell and sets it smaller as far as it must.
    void setReceiptText(const QString& text);

protected:
    // What a printed caption keeps clear of its cell's rules and of its value:
    // half a millimetre.
    static constexpr int kCaptionClearance = 30;

    // The 49 rules of the order part.
    void addOrderGrid();
    // Captions, value fields and rules of the receipt; the second layout has
    // its own English captions and company lines.
    void addReceipt(bool secondLayout);
};

class frm维修服务任务单打印 : public TaskOrderPage {
public:
    explicit frm维修服务任务单打印(QWidget* parent = nullptr);
};

// The office chosen in the calling window.
struct TaskOrderOffice {
    QString name;       // Gyd_name
    QString address;    // gyd_dz, empty when Null
    QString telephone;  // gyd_tel, empty when Null
};

// The order as the calling window holds it.
struct TaskOrderPrint {
    bool blank = false;         // 打印空白任务单: office lines only
    bool fromReception = true;  // only reception writes a free location into the order part
    QString 报修来源;
    std::optional<TaskOrderOffice> office;
    QString 编号;
    QString 报修人;
    QString 地址;
    QString 联系电话;
    QString 报修时间;  // as entered, "yyyy-mm-dd hh:mm"
    QString 接待人;
    QDateTime 预约时间;  // invalid: none
    QString 报修内容;
    QString 报修部位;  // "自用部位", "公共部位" ("公用部位"), or the free text of another location
};

// Fills the page's single instance from the order and shows it; returns at once.
frm维修服务任务单打印* PrintTaskOrderPage(const TaskOrderPrint& order);

}  // namespace output
