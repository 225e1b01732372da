// 维修统计's export button: the save dialog, the progress meanwhile, and the
// buttons back whatever came of it.
#include <QLabel>
#include <QPushButton>

#include "platform/flex_grid.h"
#include "repair/statistics/statistics_export.h"
#include "repair/statistics/statistics_window.h"

namespace repair {

void frm维修统计::Command2_Click() {
    // Nothing to export before a refresh found orders.
    if (MSFlexGrid1->rows() <= 1 || StatisticsRows.isEmpty())
        return;
    RunExportHandOff(
        this, {Command1, Command2}, QStringLiteral("维修情况统计表_"), ProgressBar1, int(StatisticsRows.size()),
        [this](const QString& chosen, const std::function<void(int)>& progress) {
            Label2->show();
            ExportStatisticsTable(StatisticsRows, *MSFlexGrid1, RefreshedFrom, RefreshedTo, chosen, progress);
            Label2->hide();
        });
}

}  // namespace repair
