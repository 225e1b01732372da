// Printing the order the frame shows: on the format stored for the department
// of its office (the reception's formats), else on the fixed task-order page.
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/prompts.h"
#include "output/print_control_window.h"
#include "output/task_order_page_rules.h"
#include "output/task_order_page_window.h"
#include "repair/centre_dispatch/centre_window.h"
#include "repair/order_print.h"

namespace repair {

namespace {
// The repair centre prints with the reception's formats.
const QString kFormatWindow = QStringLiteral("frm报修接待");
}  // namespace

void frm报修派工::Command5_Click() {
    const auto department = OfficeDepartment(orderOffice_);
    if (!department) {
        app::ShowSystemError(department.error());
        return;
    }
    if (!*department) {
        app::Inform(NoDepartmentMessage(orderOffice_));
        return;
    }
    const auto stored = output::HasCustomFormat(kFormatWindow, **department);
    if (!stored) {
        app::ShowSystemError(stored.error());
        return;
    }
    if (*stored) {
        // The value carries its quotes: the stored statement's marker becomes a literal.
        output::PrintWithCustomFormat(
            kFormatWindow, **department,
            {{QStringLiteral("编号"), QLatin1Char('\'') + order_.number + QLatin1Char('\'')}});
        return;
    }

    // The page prints the content as one paragraph; the box shows it so too.
    Text1_4->setPlainText(output::RepairTextOnOneLine(Text1_4->toPlainText()));
    output::TaskOrderPrint order;
    order.fromReception = false;
    order.报修来源 = Combo1->currentText();
    // An owner's report names its own office on the receipt.
    for (const OfficeEntry& office : OfficeContacts_)
        if (office.OfficeCode == orderOffice_)
            order.office = output::TaskOrderOffice{office.OfficeName, office.OfficeAddress, office.OfficePhone};
    order.编号 = order_.number;
    order.报修人 = Text1[1]->text();
    order.地址 = Text1[2]->text();
    order.联系电话 = Text1[3]->text();
    order.报修时间 = Text1[0]->text();
    order.接待人 = Combo2->currentText();
    order.预约时间 = QDateTime::fromString(Text1[5]->text(), QStringLiteral("yyyy-MM-dd HH:mm"));
    order.报修内容 = Text1_4->toPlainText();
    // The location kind ticks its box.
    order.报修部位 = Text1[14]->text();
    output::PrintTaskOrderPage(order);
}

}  // namespace repair
