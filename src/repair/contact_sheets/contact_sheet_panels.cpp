// The order panel (Picture5), the contact-sheet panel (Picture7) and the
// hand-off of the shown sheet to the printed page.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/child_window.h"
#include "app/conversions.h"
#include "app/globals.h"
#include "app/list_fill.h"
#include "app/prompts.h"
#include "db/query.h"
#include "output/contact_sheet_page_window.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/twips.h"
#include "repair/contact_sheets/contact_sheet_window.h"
#include "repair/detail_panel.h"

namespace repair {

// The window keeps its own pointers to the panel's parts, and Text2 addresses the boxes by index.
// This must run before wire, which connects Command5 to the panel. The height is taken from the
// size hint once the button is in place.
void frm维修工作联系单处理::buildOrderPanel() {
    Picture5 = new DetailPanel(this, QStringLiteral("Picture5"), QStringLiteral("Label7(0)"),
                               QStringLiteral("原维修任务单"), QStringLiteral("Image1(0)"), QStringLiteral("Text2"),
                               OrderPanelFields("联系单编号", "联系单日期"));
    Label7 = Picture5->title;
    Image1[0] = Picture5->closeIcon;
    Text2 = Picture5->boxes;
    Command5 = Picture5->addButton(QStringLiteral("Command5"), QStringLiteral("关闭"));
    Picture5->resize(platform::Twips::toPixelsX(11000), Picture5->sizeHint().height());
}

// Built like the order panel, with Text3 for the boxes. Command9 and Command7 carry the two
// verdicts; ShowContactSheetDetail enables them only for handling.
void frm维修工作联系单处理::buildSheetPanel() {
    Picture7 = new DetailPanel(this, QStringLiteral("Picture7"), QStringLiteral("Label8(0)"),
                               QStringLiteral("联系单处理"), QStringLiteral("Image1(1)"), QStringLiteral("Text3"),
                               SheetPanelFields("报修部位类别"));
    Image1[1] = Picture7->closeIcon;
    Text3 = Picture7->boxes;
    Command10 = Picture7->addButton(QStringLiteral("Command10"), QStringLiteral("打印联系单"));
    Command9 = Picture7->addButton(QStringLiteral("Command9"), QStringLiteral("继续维修,可派工"));
    Command8 = Picture7->addButton(QStringLiteral("Command8"), QStringLiteral("查看原任务单"));
    Command7 = Picture7->addButton(QStringLiteral("Command7"), QStringLiteral("终止维修,作废处理"));
    Command6 = Picture7->addButton(QStringLiteral("Command6"), QStringLiteral("关闭"));
    Picture7->resize(platform::Twips::toPixelsX(10000), Picture7->sizeHint().height());
}

void frm维修工作联系单处理::ClearOrderDetail() { Picture5->clearBoxes(); }

void frm维修工作联系单处理::ClearContactSheetDetail() { Picture7->clearBoxes(); }

void frm维修工作联系单处理::ShowOrderDetail(const QString& orderNo) {
    // An order from which two sheets were raised is read twice: the boxes
    // end with the sheet raised last.
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ") + kOrderPanelColumns +
            QStringLiteral(", o.报修来源, o.微信名, o.地址, o.报修内容, s.联系单编号, s.联系原因, s.联系单日期"
                           " FROM PG派工单 o INNER JOIN PG工作联系单 s ON o.编号 = s.任务单号"
                           " WHERE o.编号 = ? ORDER BY s.ID"),
        {orderNo}, [&](const db::Rows& r) {
            // The shared columns come first in the SELECT, so the seven added here start at index
            // c: c is 报修来源 and c + 6 is 联系单日期. A column inserted between them shifts the offsets
            // below.
            const int c = kOrderPanelColumnCount;
            ShowOrderPanelColumns(Text2, r, PanelTimes::Minutes);
            Text2[0]->setText(orderNo);
            // An order whose 报修来源 is Null is shown by its 微信名 instead, with that label in front.
            Text2[1]->setText(r.isNull(c) ? QStringLiteral("微信名 ") + r.text(c + 1) : r.text(c));
            Text2[4]->setText(r.text(c + 2));
            Text2[17]->setText(r.text(c + 3));
            Text2[25]->setText(r.text(c + 4));
            Text2[26]->setText(r.text(c + 5));
            Text2[27]->setText(app::DateText(r.value(c + 6)));
        });
    if (!read)
        app::ShowSystemError(read.error());
}

// The mode and the three view texts must be set before the last call, because
// ShowContactSheetDetail reads them while it fills the boxes. The handler, department and post
// come from the grid row, where the list query has already resolved the names.
void frm维修工作联系单处理::openSheet(const QString& mode, int row) {
    Picture7->bringUp();
    panelMode_ = mode;
    viewHandler_ = MSFlexGrid1->textMatrix(row, kSheetColHandler);
    viewDept_ = MSFlexGrid1->textMatrix(row, kSheetColDept);
    viewPost_ = MSFlexGrid1->textMatrix(row, kSheetColPost);
    // This is the follow-up order's number, not the originating one: the query finds the sheet
    // through the order that carries it.
    ShowContactSheetDetail(MSFlexGrid1->textMatrix(row, kSheetColOrder));
}

void frm维修工作联系单处理::ShowContactSheetDetail(const QString& orderNo) {
    ClearContactSheetDetail();
    // Both numbers are emptied before the read, so that a failed or empty read does not leave the
    // previous sheet's numbers for a decision to act on.
    panelSheetNo_.clear();
    panelOrderNo_.clear();
    const bool handling = panelMode_ == QStringLiteral("处理");
    const app::LoginContext& login = app::Login();
    const db::Status read = db::forEach(
        QStringLiteral("SELECT ") + kSheetPanelColumns +
            QStringLiteral(" FROM PG派工单 o INNER JOIN PG工作联系单 s ON o.联系单编号 = s.联系单编号"
                           " WHERE o.编号 = ? ORDER BY s.ID"),
        {orderNo}, [&](const db::Rows& r) {
            ShowSheetPanelColumns(Text3, r, PanelTimes::Minutes);
            // For handling, the boxes preview who would sign and today's date. They are display
            // only: WriteSheetDecision takes the login again, and the time is read when the
            // decision is saved. For viewing, they show what was recorded.
            if (handling) {
                Text3[13]->setText(login.CurrentDeptName);
                Text3[18]->setText(login.CurrentPostName);
                Text3[14]->setText(login.CurrentStaffName);
                Text3[15]->setText(app::DayText(platform::Clock::today()));
            } else {
                Text3[13]->setText(viewDept_);
                Text3[18]->setText(viewPost_);
                Text3[14]->setText(viewHandler_);
                Text3[15]->setText(app::DateText(r.value(kSheetPanelDecidedColumn)));
            }
            // The decision acts on the sheet shown, whatever row is current later.
            panelSheetNo_ = r.text(0);
            // Relies on kSheetPanelColumns starting with the sheet number and then the follow-up
            // order's number; the decision updates its two rows by them.
            panelOrderNo_ = r.text(1);
        });
    if (!read)
        return app::ShowSystemError(read.error());
    Text3[16]->setReadOnly(false);
    // The baseline for UnsavedWork, taken after the boxes are filled so that a stored conclusion
    // does not count as typing.
    shownConclusion_ = Text3[16]->text();
    // A sheet opened with 查看 can be read, but neither verdict can be given on it.
    Command9->setEnabled(handling);
    Command7->setEnabled(handling);
}

// The originating order's number is taken from the sheet panel itself, so the order shown belongs
// to the open sheet even if the grid's current row has changed.
void frm维修工作联系单处理::Command8_Click() {
    Picture5->bringUp();
    ShowOrderDetail(Text3[2]->text());
}

void frm维修工作联系单处理::PrintContactSheet() {
    // Only a print from this list marks a row of it.
    QPointer<frm维修工作联系单处理> self = this;
    // The callback may run after this window is gone; the QPointer is then null and is tested
    // before the grid is touched. When MarkSheetPrinted reports no marked row, the widths stay as
    // they are.
    output::PrintContactSheet(SheetPrintOf(Text3), [self](const QString& sheetNo, const QString& mark) {
        if (!self || !output::MarkSheetPrinted(*self->MSFlexGrid1, sheetNo, mark))
            return;
        // The mark is longer than the column's blank ones were: it shows whole.
        app::WidenToLongestTexts(*self->MSFlexGrid1, kSheetColLastPrint, kSheetColLastPrint);
        // The wider print column takes its room from the two elastic columns, so their shares are
        // worked out again.
        self->stretchColumns();
    });
}

}  // namespace repair
