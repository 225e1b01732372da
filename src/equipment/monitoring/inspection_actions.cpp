// frm设备巡检记录查看: internal repair orders raised from abnormal
// conclusions, and the photos of the records.
#include <QLineEdit>
#include <QPushButton>

#include "app/prompts.h"
#include "app/unsaved_work.h"
#include "equipment/monitoring/inspection_photo_panel.h"
#include "equipment/monitoring/inspection_store.h"
#include "equipment/monitoring/inspection_window.h"
#include "equipment/monitoring/monitoring_panels.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"

namespace equipment {

using platform::FlexGrid;

// An empty text means there is no typed order to lose.
QString frm设备巡检记录查看::UnsavedWork() const { return Frame3->typed() ? QStringLiteral("报修单") : QString(); }

// Goes through the same checks as the panel itself, so false means the order is still waiting in
// the panel.
bool frm设备巡检记录查看::SaveUnsavedWork() { return RaiseInspectionRepair(); }

void frm设备巡检记录查看::DropUnsavedWork() { Frame3->drop(); }

// Fills the repair panel from the current row of either list. With linkRecord the order is tied to
// the inspection record; with onRedConclusion the mouse must also be below the header, because a
// click there leaves row() on the earlier cell.
void frm设备巡检记录查看::OpenRepairPanel(FlexGrid* grid, bool linkRecord, bool onRedConclusion) {
    const int row = grid->row();
    if (row < grid->fixedRows() || row >= grid->rows() || (onRedConclusion && grid->mouseRow() < grid->fixedRows()))
        return;
    // The double-click opens the panel only on a red conclusion; 报修处理 does not look.
    if (onRedConclusion &&
        (grid->col() != kConclusionCol || grid->cellForeColor(row, kConclusionCol) != QColor(255, 0, 0)))
        return;
    const qint64 record = grid->rowData(row).toLongLong();
    if (Frame3->typed()) {
        // The order put off for this record comes back as it was typed.
        if (grid == repairList_ && record == repairRecord_) {
            // Nothing is refilled, so repairLink_ also stays as it was set when the order was
            // begun, whatever linkRecord says this time.
            Frame3->show();
            Frame3->raise();
            return;
        }
        // Asked before any member changes: if the user stays, the panel keeps its texts, its
        // record and its link.
        if (!app::MayLeaveWork(*this))
            return;
    }
    // The link goes with the filling: a stray double-click leaves the panel's record linked.
    repairLink_ = 0;
    // List and record are remembered together, so the same record opened from the other list
    // counts as a different order.
    repairList_ = grid;
    repairRecord_ = record;
    auto& box = Frame3->Text6;
    box[kAddressBox]->setText(grid->textMatrix(row, kListPlaceCol));
    box[kEquipmentBox]->setText(grid->textMatrix(row, kEquipmentCol));
    box[kTimeBox]->setText(platform::Clock::now().toString(linkRecord ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                                      : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    box[kPartBox]->setText(grid->textMatrix(row, kItemCol));
    if (linkRecord)
        repairLink_ = record;
    // Comes after the last setText, so that the texts filled in here do not count as typed.
    Frame3->filled();
    // A panel larger than the window starts at its edge: 600 wide against 800 gives -100, raised
    // to 0, which keeps the left end in view.
    Frame3->move(std::max(0, (width() - Frame3->width()) / 2), std::max(0, (height() - Frame3->height()) / 2));
    Frame3->show();
    Frame3->raise();
}

// Needs part, address and content, and puts the focus on the first one missing. The panel closes
// only once the order is stored.
bool frm设备巡检记录查看::RaiseInspectionRepair() {
    auto& box = Frame3->Text6;
    if (box[kPartBox]->text().isEmpty()) {
        platform::MsgBox::information(QStringLiteral("请输入部位"), QStringLiteral("系统设置"));
        box[kPartBox]->setFocus();
        return false;
    }
    if (box[kAddressBox]->text().isEmpty()) {
        app::Inform(QStringLiteral("请输入报修地址"));
        box[kAddressBox]->setFocus();
        return false;
    }
    if (box[kContentBox]->text().isEmpty()) {
        app::Inform(QStringLiteral("请输入报修内容"));
        box[kContentBox]->setFocus();
        return false;
    }
    // The namespace must be written out: inside this class the bare name finds the member function
    // of the same name.
    const db::Result<std::optional<repair::NumberedOrder>> raised = equipment::RaiseInspectionRepair(
        {box[kAddressBox]->text(), box[kEquipmentBox]->text(), box[kPartBox]->text(), box[kContentBox]->text(),
         repairLink_});
    if (!raised) {
        app::ShowSystemError(raised.error());
        return false;
    }
    // No error but no order either: the inspection record is gone. The panel stays open with its
    // texts.
    if (!*raised) {
        app::Inform(QStringLiteral("该巡检记录已被他人删除，本次报修未保存！"));
        return false;
    }
    Command2->setEnabled(false);
    // The order is stored, so its texts stop counting as typed and UnsavedWork reports nothing.
    Frame3->filled();
    Frame3->hide();
    return true;
}

// Reacts only to the photo column below the header; a record without an attachment is left to
// ShowRecord, which then does nothing.
void frm设备巡检记录查看::ShowPhoto(FlexGrid* grid) {
    // A click on the header leaves the current cell where it was.
    const int row = grid->row();
    if (grid->mouseRow() < grid->fixedRows() || grid->col() != kPhotoCol || row < grid->fixedRows() ||
        row >= grid->rows())
        return;
    if (db::Status shown = Picture3->ShowRecord(grid->rowData(row).toLongLong()); !shown)
        app::ShowSystemError(shown.error());
}

}  // namespace equipment
