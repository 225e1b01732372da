// The department, the equipment and order lists, the generation from the
// month's plan lines and 查看养护单 / 关闭查看.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "app/globals.h"
#include "app/prompts.h"
#include "app/unsaved_choice.h"
#include "equipment/in_service.h"
#include "equipment/orders/order_window.h"
#include "platform/drop_down_list.h"
#include "platform/list_view.h"
#include "platform/month_drop_down.h"
#include "platform/wait_cursor.h"

namespace equipment {

// When the user keeps the current work, nothing below runs. Otherwise the list is refilled for the
// new department and the order shown before is forgotten along with its number and void mark, so
// no button can act on it.
void frm养护单管理::Combo1_Click() {
    if (!app::MayChooseOver(Combo1, departmentIndex_, *this))
        return;
    Command1->setEnabled(true);
    adding_.leave();
    显示养护单();
    emptyBoxes();
    setEditable({});
    shownId_ = 0;
    shownNumber_.clear();
    shownVoided_ = false;
    for (QPushButton* b : {Command3, Command4, Command5, Command6})
        b->setEnabled(false);
}

void frm养护单管理::显示设备() {
    List1->clear();
    // The condition is joined on after the department's, and its arguments follow the department
    // in the same order.
    const db::Statement inService = InService();
    db::Status read = db::forEach(
        QStringLiteral("SELECT 编号, 名称, 部门编号 FROM 设备 WHERE 设备.部门编号 = ? AND ") + inService.sql,
        QVariantList{chosenDepartment()} + inService.args, [&](const db::Rows& row) {
            // The item keeps its code and name apart: a code may hold a blank.
            auto* item = new QListWidgetItem(row.text(0) + QLatin1Char(' ') + row.text(1), List1);
            item->setData(Qt::UserRole, QStringList{row.text(0), row.text(1)});
        });
    if (!read)
        app::ShowSystemError(read.error());
}

void frm养护单管理::显示养护单() {
    if (chosenDepartment().isEmpty())
        return;
    const db::Statement list = OrderListStatement(chosenDepartment(), chosenMonth(), Check1->isChecked());
    platform::WaitCursor wait;
    QList<QStringList> rows;
    db::Status read = db::forEach(list.sql, list.args, [&](const db::Rows& row) {
        rows << OrderListTexts(row);
        // The first column becomes a running number. The row is already appended, so the first one
        // gets 1.
        rows.last()[0] = QString::number(rows.size());
    });
    // After a failed read, the rows that did arrive are shown before the error is.
    ListView1->setRows(std::move(rows));
    if (!read)
        app::ShowSystemError(read.error());
}

void frm养护单管理::计划维保单() {
    // The lambda limits the wait cursor to the generation: it is gone before an error message
    // opens.
    db::Result<int> made = [&] {
        platform::WaitCursor wait;
        return GenerateOrders(chosenMonth());
    }();
    if (!made) {
        app::ShowSystemError(made.error());
        return;
    }
    // The list of the department's month, as every refresh shows it.
    显示养护单();
    // Opens the first order of the refreshed list; an empty list has no row to select.
    if (ListView1->rowCount() > 0) {
        ListView1->selectRow(0);
        显示维保单();
    }
}

void frm养护单管理::Command8_Click() {
    MonthView1->hide();
    // A second click closes the list, and it does not drop while equipmentOpen() is false.
    if (List1->isVisible() || !equipmentOpen()) {
        List1->hide();
        return;
    }
    // Read as it drops: a piece added in the ledger meanwhile is offered.
    显示设备();
    const QRect button = Command8->geometry();
    // Lines up the right edges. QRect::right() is the last pixel inside, hence the 1: a button at
    // 300, 20 wide, has right() 319, and a list 200 wide starts at 120.
    List1->move(button.right() + 1 - List1->width(), button.bottom() + 1);
    List1->show();
    List1->raise();
}

// Opens or closes the sheet. Closing asks about unsaved work first, and a refusal leaves the sheet
// as it is.
void frm养护单管理::Command9_Click() {
    if (viewing()) {
        if (!app::MayLeaveWork(*this))
            return;
        Command9->setText(QStringLiteral("查看养护单"));
        Picture3->hide();
        for (QPushButton* b : {Command2, Command3, Command4, Command5, Command6})
            b->setEnabled(false);
        return;
    }
    Picture3->show();
    Picture3->raise();
    // Printing is open for any sheet in view; the writing buttons depend on the rule applied next.
    Command4->setEnabled(true);
    applyEditRule();
    Command9->setText(QStringLiteral("关闭查看"));
}

// The rule is worked out from what the close and dispatch day boxes hold now and from the void
// mark, so those must be filled before this is called.
void frm养护单管理::applyEditRule() {
    const SheetRule rule = OrderSheetEditRule(boxText(kCloseDayBox), boxText(kDispatchDayBox), shownVoided_);
    setWritingButtons(rule.saveVoidDispatch, rule.close);
    setEditable(rule.editable);
    // A negative preset means no box is to be filled with the current user's name.
    if (rule.preset >= 0)
        setBoxText(rule.preset, app::Login().CurrentStaffName);
    // Comes after the preset, so that a name filled in by the program does not count as the user's
    // unsaved typing.
    stepBoxes_.markSaved();
}

// Saving, voiding and dispatching are allowed or refused together; closing is decided apart from
// them.
void frm养护单管理::setWritingButtons(bool saveVoidDispatch, bool close) {
    Command2->setEnabled(saveVoidDispatch);
    Command3->setEnabled(saveVoidDispatch);
    Command5->setEnabled(saveVoidDispatch);
    Command6->setEnabled(close);
}

}  // namespace equipment
