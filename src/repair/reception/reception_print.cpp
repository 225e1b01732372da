// Printing from the entry panel: the order with the department's stored
// format when it has one, else on the fixed task-order page; and the blank
// form.
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include "app/prompts.h"
#include "output/print_control_window.h"
#include "output/task_order_page_rules.h"
#include "output/task_order_page_window.h"
#include "repair/order_print.h"
#include "repair/reception/reception_window.h"

namespace repair {

namespace {
const QString kWindowName = QStringLiteral("frm报修接待");
}  // namespace

std::optional<output::TaskOrderOffice> frm报修接待::addressOffice() const {
    const int index = Combo3->currentIndex();
    if (index < 0 || index >= OfficeEntries_.size())
        return std::nullopt;
    const OfficeEntry& office = OfficeEntries_[index];
    return output::TaskOrderOffice{office.OfficeName, office.OfficeAddress, office.OfficePhone};
}

void frm报修接待::Command40_Click() {
    const auto department = OfficeDepartment(panelOffice_);
    if (!department) {
        app::ShowSystemError(department.error());
        return;
    }
    if (!*department) {
        app::Inform(NoDepartmentMessage(panelOffice_));
        return;
    }
    const auto stored = output::HasCustomFormat(kWindowName, **department);
    if (!stored) {
        app::ShowSystemError(stored.error());
        return;
    }
    if (*stored) {
        // The value carries its quotes: the stored statement's marker becomes a literal.
        output::PrintWithCustomFormat(kWindowName, **department,
                                      {{QStringLiteral("编号"), QLatin1Char('\'') + entryText(0) + QLatin1Char('\'')}});
        return;
    }

    // The page prints the content as one paragraph; the box shows it so too.
    setEntryText(10, output::RepairTextOnOneLine(entryText(10)));
    output::TaskOrderPrint order;
    order.报修来源 = Combo4->currentText();
    order.office = addressOffice();
    order.编号 = entryText(0);
    order.报修人 = entryText(2);
    order.地址 = entryText(1);
    order.联系电话 = entryText(3);
    order.报修时间 = entryText(8);
    order.接待人 = Combo8->currentText();
    order.预约时间 = QDateTime::fromString(entryText(9), QStringLiteral("yyyy-MM-dd HH:mm"));
    order.报修内容 = entryText(10);
    order.报修部位 = PrintedLocation(entryText(4), Combo7->currentText());
    output::PrintTaskOrderPage(order);
}

void frm报修接待::Command39_Click() {
    output::TaskOrderPrint order;
    order.blank = true;
    order.office = addressOffice();
    output::PrintTaskOrderPage(order);
}

}  // namespace repair
