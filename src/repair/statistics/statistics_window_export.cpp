// 维修统计's export button: the save dialog, the progress meanwhile, and the
// buttons back whatever came of it.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/prompts.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/flex_grid.h"
#include "repair/statistics/statistics_export.h"
#include "repair/statistics/statistics_window.h"

namespace repair {

void frm维修统计::wireExport() {
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frm维修统计::Command2_Click() {
    // Nothing to export before a refresh found orders.
    if (MSFlexGrid1->rows() <= 1 || StatisticsRows.isEmpty())
        return;
    // Hidden so that neither a second export nor 退出 starts meanwhile.
    Command1->hide();
    Command2->hide();
    const QString proposed = QDir(platform::AppPaths::workFolder())
                                 .filePath(QStringLiteral("维修情况统计表_") +
                                           platform::Clock::today().toString(QStringLiteral("yyyyMMdd")));
    const QString chosen = platform::FileDialog::getSaveFileName(this, QString(), proposed,
                                                                 QStringLiteral("电子表 (*.xlsx)"));
    if (chosen.isEmpty()) {
        app::Inform(QStringLiteral("您取消了导出操作！"));
    } else {
        ProgressBar1->setRange(0, int(StatisticsRows.size()));
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        QApplication::processEvents();
        Label2->show();
        ExportStatisticsTable(StatisticsRows, *MSFlexGrid1, RefreshedFrom, RefreshedTo, chosen,
                              [this](int position) { ProgressBar1->setValue(position); });
        Label2->hide();
        ProgressBar1->hide();
    }
    Command1->show();
    Command2->show();
}

}  // namespace repair
