/*
 * Records a user's verdict on a pending contact sheet. The two verdict buttons pass it to decide,
 * which demands a conclusion and a confirmation; SaveContactSheetDecision then hands
 * WriteSheetDecision the sheet and order numbers remembered when the panel was filled. That
 * function updates the sheet and its follow-up order in one transaction and answers Written, Taken
 * or an error. Only after Written does the sheet's row leave the grid and do both panels close.
 * LoadHandlerPermission sets the flag that the grid click consults before it opens a sheet for
 * handling.
 */
#include "repair/contact_sheets/contact_sheet_decision.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "app/globals.h"
#include "app/prompts.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"
#include "repair/contact_sheets/contact_sheet_window.h"
#include "repair/detail_panel.h"

namespace repair {

// Only the plain blank is stripped, so a trailing tab stays: " ab  " becomes " ab", and a text of
// blanks alone becomes "". decide tests this same form, so a conclusion that passes there is not
// stored empty.
QString StoredConclusion(const QString& typed) {
    qsizetype end = typed.size();
    while (end > 0 && typed[end - 1] == QLatin1Char(' '))
        --end;
    return typed.left(end);
}

db::Result<app::WriteOutcome> WriteSheetDecision(const SheetDecision& d) {
    const app::LoginContext& login = app::Login();
    db::Transaction transaction;
    // The pending test is part of the UPDATE itself: when two users decide one sheet, the second
    // matches no row instead of overwriting the first.
    const db::Result<int> sheet = db::execute(
        QStringLiteral("UPDATE PG工作联系单 SET 处理日期 = ?, 处理人 = ?, 处理结果 = ?, 部门 = ?, 岗位 = ?, 工号 = ?,"
                       " updatedate = ?, CzyDH = ? WHERE 联系单编号 = ? AND 处理日期 IS NULL"),
        {d.now, login.CurrentStaffName, StoredConclusion(d.conclusion), login.CurrentDeptCode, login.CurrentPostCode,
         login.CurrentStaffNo, d.now, login.CurrentStaffNo, d.sheetNo});
    if (!sheet)
        return sheet.error();
    // Leaving before the order is touched keeps the result that the first decision gave it.
    if (*sheet == 0)
        return app::WriteOutcome::Taken;
    const db::Result<int> order = db::execute(
        QStringLiteral("UPDATE PG派工单 SET 联系单处理日期 = ?, 联系单处理结果 = ? WHERE 编号 = ?"),
        {d.now, d.decision, d.followUpNo});
    if (!order)
        return order.error();
    if (db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return app::WriteOutcome::Written;
}

void frm维修工作联系单处理::LoadHandlerPermission() {
    // A handler is a staff number with an entry that has no end date. When the query fails,
    // MayProcessSheets keeps its earlier value.
    const db::Result<bool> handler = db::exists(
        QStringLiteral("SELECT ID FROM PG联系单处理人员 WHERE 工号 = ? AND 终止日期 IS NULL"),
        {app::Login().CurrentStaffNo});
    if (!handler)
        return app::ShowSystemError(handler.error());
    MayProcessSheets = *handler;
}

void frm维修工作联系单处理::Command7_Click() { decide(QStringLiteral("作废"), QStringLiteral("终止维修,作废任务单!")); }

void frm维修工作联系单处理::Command9_Click() { decide(QStringLiteral("派工"), QStringLiteral("继续维修,可派工!")); }

void frm维修工作联系单处理::decide(const QString& decision, const QString& confirmation) {
    if (StoredConclusion(Text3[16]->text()).isEmpty()) {
        app::Inform(QStringLiteral("请输入维修工作联系单处理结论!"));
        Text3[16]->setFocus();
        return;
    }
    if (!platform::MsgBox::question(
            QStringLiteral("联系单处理结果:\r\n") + confirmation + QStringLiteral("\r\n是否确定?"), app::kPromptTitle,
            platform::MsgIcon::Exclamation))
        return;
    SaveContactSheetDecision(decision);
}

void frm维修工作联系单处理::SaveContactSheetDecision(const QString& decision) {
    const db::Result<app::WriteOutcome> written = WriteSheetDecision(
        {panelSheetNo_, panelOrderNo_, decision, Text3[16]->text(), platform::Clock::now()});
    if (!written)
        return app::ShowSystemError(written.error());
    // UnsavedWork compares the box with shownConclusion_; once both are equal it reports nothing.
    if (*written == app::WriteOutcome::Taken) {
        // The sheet takes no conclusion any more: the typing is no work to keep.
        shownConclusion_ = Text3[16]->text();
        return app::Inform(kSheetAlreadyDecided);
    }

    // The page loses the decided sheet's row, wherever it stands now.
    int row = -1;
    // Row 0 is the heading, so the search starts at 1; row stays -1 when the sheet is not on the
    // page shown.
    for (int r = 1; r < MSFlexGrid1->rows() && row < 0; ++r)
        if (MSFlexGrid1->textMatrix(r, kSheetColNo) == panelSheetNo_)
            row = r;
    if (row > 0) {
        // Another marked row must lose its colour now: highlighted_ is reset below, and highlight
        // could not find that row afterwards.
        if (highlighted_ >= 1 && highlighted_ < MSFlexGrid1->rows() && highlighted_ != row)
            for (int c = 1; c < kSheetColCount; ++c)
                MSFlexGrid1->setCellBackColor(highlighted_, c, QColor());
        // Two rows are the heading and this sheet, so the heading alone remains and there is no
        // row left to mark.
        if (MSFlexGrid1->rows() == 2) {
            MSFlexGrid1->setRows(1);
            highlighted_ = -1;
        } else {
            MSFlexGrid1->removeItem(row);
            // The rows behind the gap have moved up by one: with serials 1 to 5 and the third
            // removed, 4 and 5 become 3 and 4.
            for (int r = row; r < MSFlexGrid1->rows(); ++r)
                MSFlexGrid1->setTextMatrix(r, kSheetColSerial,
                                           QString::number(MSFlexGrid1->textMatrix(r, kSheetColSerial).toInt() - 1));
            // The old index belongs to the layout before the removal; -1 keeps highlight from
            // unpainting a wrong row.
            highlighted_ = -1;
            MSFlexGrid1->setRow(1);
            highlight(1);
        }
    }
    Picture5->hide();
    Picture7->hide();
}

}  // namespace repair
