#pragma once
// The work contact sheet "维修服务分公司工作联系单" laid out for printing.
// Every print that reaches the printer is logged in PG工作联系单打印记录 and
// reported to the list that handed the sheet over, so that it shows who
// printed the sheet last.
#include <QString>
#include <functional>

#include "output/fixed_page.h"

namespace platform {
class FlexGrid;
}

namespace output {

// Told after a print which sheet was printed and the "最后打印" text
// (the printer's name, a blank and the time "yyyy-mm-dd hh:mm").
using ContactSheetMark = std::function<void(const QString& sheetNo, const QString& mark)>;

class frm打印工作联系单 : public FixedPage {
public:
    explicit frm打印工作联系单(QWidget* parent = nullptr);

    // Whom a print is reported to; a fill sets or clears it.
    ContactSheetMark markPrinted;

protected:
    void Print_Click() override;
};

// What the caller's contact-sheet panel shows.
struct ContactSheetPrint {
    QString 部门;  // of the handling: stored, or the user's while handling
    QString 岗位;
    QString 联系单编号;
    QString 任务单编号;  // the order that carries this sheet's number
    QString 报修人;
    QString 联系电话;
    QString 报修时间;  // as the panel shows it
    QString 地址;
    QString 报修部位;
    QString 维修项目;
    QString 联系原因;
    QString 勘查人;
    QString 经办人;
    QString 联系单日期;
    QString 处理结果;
    QString 处理人;
    QString 处理日期;
    // The calling panel lets the user edit 处理结果: only then does a 处理结果
    // too long for the paper stop the print.
    bool resultShortenable = false;
};

// Empties and fills the page's single instance and shows it; returns at once.
// `mark` is the handling list's (a print from the statistics window marks no list).
frm打印工作联系单* PrintContactSheet(const ContactSheetPrint& sheet, ContactSheetMark mark = {});

// The contact-sheet list's side of a print: "最后打印" (column 13) of the row
// that shows the printed sheet (its number in column 1), the current row when
// it is one of them. False when the list shows no row of that sheet.
bool MarkSheetPrinted(platform::FlexGrid& grid, const QString& sheetNo, const QString& mark);

}  // namespace output
