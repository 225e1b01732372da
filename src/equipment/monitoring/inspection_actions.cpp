// frm设备巡检记录查看: internal repair orders raised from abnormal
// conclusions, and the photos of the records.
#include <QLineEdit>
#include <QPushButton>

#include "app/prompts.h"
#include "equipment/monitoring/inspection_photo_panel.h"
#include "equipment/monitoring/inspection_store.h"
#include "equipment/monitoring/inspection_window.h"
#include "equipment/monitoring/monitoring_panels.h"
#include "platform/clock.h"
#include "platform/flex_grid.h"
#include "platform/msg_box.h"

namespace equipment {

using platform::FlexGrid;

void frm设备巡检记录查看::OpenRepairPanel(FlexGrid* grid, bool linkRecord, bool onRedConclusion) {
    repairLink_ = 0;
    const int row = grid->row();
    if (row < grid->fixedRows() || row >= grid->rows() || (onRedConclusion && grid->mouseRow() < grid->fixedRows()))
        return;
    // The double-click opens the panel only on a red conclusion; 报修处理 does not look.
    if (onRedConclusion &&
        (grid->col() != kConclusionCol || grid->cellForeColor(row, kConclusionCol) != QColor(255, 0, 0)))
        return;
    auto& box = Frame3->Text6;
    box[kAddressBox]->setText(grid->textMatrix(row, kListPlaceCol));
    box[kEquipmentBox]->setText(grid->textMatrix(row, kEquipmentCol));
    box[kTimeBox]->setText(platform::Clock::now().toString(linkRecord ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                                      : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    box[kPartBox]->setText(grid->textMatrix(row, kItemCol));
    if (linkRecord)
        repairLink_ = grid->rowData(row).toLongLong();
    Frame3->move(std::max(0, (width() - Frame3->width()) / 2), std::max(0, (height() - Frame3->height()) / 2));
    Frame3->show();
    Frame3->raise();
}

void frm设备巡检记录查看::RaiseInspectionRepair() {
    auto& box = Frame3->Text6;
    if (box[kPartBox]->text().isEmpty()) {
        platform::MsgBox::information(QStringLiteral("请输入部位"), QStringLiteral("系统设置"));
        box[kPartBox]->setFocus();
        return;
    }
    if (box[kAddressBox]->text().isEmpty()) {
        app::Inform(QStringLiteral("请输入报修地址"));
        box[kAddressBox]->setFocus();
        return;
    }
    if (box[kContentBox]->text().isEmpty()) {
        app::Inform(QStringLiteral("请输入报修内容"));
        box[kContentBox]->setFocus();
        return;
    }
    const db::Result<std::optional<repair::NumberedOrder>> raised = equipment::RaiseInspectionRepair(
        {box[kAddressBox]->text(), box[kEquipmentBox]->text(), box[kPartBox]->text(), box[kContentBox]->text(),
         repairLink_});
    if (!raised) {
        app::ShowSystemError(raised.error());
        return;
    }
    if (!*raised) {
        app::Inform(QStringLiteral("该巡检记录已被他人删除，本次报修未保存！"));
        return;
    }
    Command2->setEnabled(false);
    Frame3->hide();
}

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
