// The worker load over the order list: how many open orders each worker
// holds, one worker's orders, and handing one of them to other workers.
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "app/prompts.h"
#include "platform/flex_grid.h"
#include "repair/order_filters.h"
#include "repair/reception/reception_window.h"
#include "repair/worker_load.h"

namespace repair {

void frm报修接待::buildWorkerLoad() {
    Picture12 = new WorkerLoadPanel(this);
    Picture13 = new WorkerOrdersPanel(this);
    Image2[1] = Picture12->Image2_1;
    Image2[2] = Picture12->Image2_2;
    Image2[3] = Picture13->Image2_3;
    // Both count the orders of the days the list shows.
    const auto days = [this] { return ReportDays(Option1->isChecked(), DTPicker1[0]->date(), DTPicker1[1]->date()); };
    Picture12->setReportDays(days);
    Picture13->setReportDays(days);
    Picture12->placeBy(MSFlexGrid1, Frame1);
}

void frm报修接待::Command5_Click() { Picture12->Open(MSFlexGrid1->rows() > 1); }

void frm报修接待::OpenWorkerOrders(const QString& workers, const QString& names) {
    if (!app::MayLeaveWork(*this))
        return;
    Picture7->hide();
    // A re-dispatch without a new choice gives the order to the same workers again.
    workerChoice_ = WorkerChoiceOf(workers, names);
    Picture13->ShowWorker(workers, names);
}

void frm报修接待::OpenForRedispatch(const QString& number) {
    if (!app::MayLeaveWork(*this))
        return;
    centrePanel(Picture7);
    if (Picture13->showsChosenWorker()) {
        for (QPushButton* b : {Command29, Command36, Command38, Command41})
            b->setEnabled(false);
        Command37->setEnabled(true);
        setRedispatching(true);
    }
    ShowOrderByNumber(number);
}

void frm报修接待::setRedispatching(bool on) {
    redispatching_ = on;
    Command37->setText(on ? QStringLiteral("重新派工") : QStringLiteral("管理处派工"));
}

void frm报修接待::RedispatchPanelOrder() {
    const Dispatch dispatch{workerChoice_, dispatcher_, entryText(7),
                            AreaCodeList_.split(QLatin1Char(','), Qt::SkipEmptyParts)};
    const auto refused = RedispatchOwnOrder(panelOrder_, dispatch, entryText(9), Combo11->currentText());
    if (!refused) {
        app::ShowSystemError(refused.error());
        return;
    }
    if (*refused) {
        app::Inform(RedispatchMessage(panelOrder_, **refused));
        return;
    }
    // The re-dispatch wrote the appointment and its time slot.
    savedAppointment_.markSaved();
    Command37->setEnabled(false);
    Picture13->SetWorker(workerChoice_.workers, workerChoice_.names);
    Picture12->LoadWorkerLoad();
}

}  // namespace repair
