#include "repair/detail_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "platform/draggable_panel.h"
#include "repair/panel_look.h"
#include "repair/worker_names.h"

namespace repair {

DetailPanel::DetailPanel(QWidget* window, const QString& name, const QString& titleName, const QString& titleText,
                         const QString& closeName, const QString& boxName, const QList<DetailField>& fields)
    : QFrame(window) {
    setObjectName(name);
    SetUpFloatingPanel(this);
    title = app::named<QLabel>(this, titleName, titleText);
    QWidget* titleRow = PanelTitleRow(this, title);
    closeIcon = AddTitleButton(titleRow, closeName);
    connect(closeIcon, &QToolButton::clicked, this, &QWidget::hide);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(2, 2, 2, 6);
    body->addWidget(titleRow);

    auto* grid = new QGridLayout;
    boxes = QList<QLineEdit*>(fields.size(), nullptr);
    int row = 0;
    int col = 0;
    for (const DetailField& f : fields) {
        auto* box = app::named<QLineEdit>(this, QStringLiteral("%1(%2)").arg(boxName).arg(f.index));
        box->setReadOnly(true);
        boxes[f.index] = box;
        if (f.wide && col != 0) {
            ++row;
            col = 0;
        }
        AddField(grid, row, col, QString::fromUtf8(f.caption), box, f.wide ? 2 : 1);
        if (f.wide || col == 1) {
            ++row;
            col = 0;
        } else {
            col = 1;
        }
    }
    body->addLayout(grid);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    body->addLayout(buttons_);
    new platform::DraggablePanel(this);
}

QPushButton* DetailPanel::addButton(const QString& name, const QString& caption) {
    QPushButton* b = app::NewButton(this, name, caption);
    buttons_->addWidget(b);
    return b;
}

void DetailPanel::clearBoxes() {
    for (QLineEdit* box : boxes) {
        box->clear();
        box->setReadOnly(true);
    }
}

void DetailPanel::bringUp() {
    show();
    raise();
}

QString PanelWorkers(const QVariant& workers, const QVariant& chosenByReporter) {
    QString names = workers.isNull() ? QString() : WorkerNames(workers.toString());
    if (!chosenByReporter.isNull() && chosenByReporter.toBool())
        names += QStringLiteral(" (由报修人指定)");
    return names;
}

output::ContactSheetPrint SheetPrintOf(const QList<QLineEdit*>& text3) {
    const auto t = [&text3](int i) { return text3.value(i) ? text3[i]->text() : QString(); };
    output::ContactSheetPrint sheet;
    sheet.部门 = t(13);
    sheet.岗位 = t(18);
    sheet.联系单编号 = t(0);
    sheet.任务单编号 = t(1);
    sheet.报修人 = t(3);
    sheet.联系电话 = t(4);
    sheet.报修时间 = t(5);
    sheet.地址 = t(6);
    sheet.报修部位 = t(7);
    sheet.维修项目 = t(8);
    sheet.联系原因 = t(12);
    sheet.勘查人 = t(9);
    sheet.经办人 = t(10);
    sheet.联系单日期 = t(11);
    sheet.处理结果 = t(16);
    sheet.处理人 = t(14);
    sheet.处理日期 = t(15);
    return sheet;
}

}  // namespace repair
