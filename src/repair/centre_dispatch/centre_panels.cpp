// The panels over the list and the frame: the order's pictures and visit, the
// workers' load with one worker's orders, and the date-time picker.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "app/panel_look.h"
#include "platform/flex_grid.h"
#include "repair/centre_dispatch/centre_window.h"
#include "repair/date_time_picker.h"
#include "repair/order_filters.h"
#include "repair/order_picture_panel.h"
#include "repair/visit_record.h"
#include "repair/worker_load.h"

namespace repair {

// The panels are shared classes with control names of their own, so they are renamed here to the
// names this window uses. MSFlexGrid1 and Picture7 must exist before this runs, since Picture1 is
// placed by them.
void frm报修派工::buildPanels() {
    Picture1 = app::named<WorkerLoadPanel>(this, QStringLiteral("Picture1"));
    app::RenameControls(Picture1, {{"Command9", "Command14"},
                                   {"Command6", "Command11"},
                                   {"Text4", "Text6"},
                                   {"Label13", "Label9"},
                                   {"Label5(25)", "Label1(44)"}});
    Picture1->setCentreOrders(true);
    Picture2 = app::named<WorkerOrdersPanel>(this, QStringLiteral("Picture2"));
    app::RenameControls(Picture2, {{"Command10", "Command16"}, {"Label15", "Label10"}});
    Picture2->setCentreOrders(true);
    // Reads the option and the dates when it is called, not now, so both panels work with the
    // period chosen at that moment.
    const auto days = [this] { return ReportDays(Option1->isChecked(), DTPicker1[0]->date(), DTPicker1[1]->date()); };
    Picture1->setReportDays(days);
    Picture2->setReportDays(days);
    Picture1->placeBy(MSFlexGrid1, Picture7, 15, 5);

    Picture14 = new OrderPicturePanel(this);
    app::RenameControls(Picture14, {{"Command12", "Command27"},
                                    {"Command13", "Command26"},
                                    {"Command16", "Command25"},
                                    {"Image2(5)", "Image2(4)"}});
    Picture9 = app::named<VisitRecordPanel>(this, QStringLiteral("Picture9"));
    Picture9->Label5_33->setObjectName(QStringLiteral("Label5(3)"));
    app::RenameControls(Picture9, {{"Image2(6)", "Image2(5)"}});
    // 回访日期, 回访人, 回访方式, 回访结果.
    const int boxes[] = {0, 2, 3, 1};
    // The array maps a box's position to its number in the name: position 1 becomes Text7(2) and
    // position 3 becomes Text7(1).
    for (int i = 0; i < 4; ++i)
        Picture9->Text5[size_t(i)]->setObjectName(QStringLiteral("Text7(%1)").arg(boxes[i]));

    Picture4 = new DateTimePickerPopup(this);
}

void frm报修派工::Picture4_Written(const QString& text) {
    // One picker serves two boxes: a dispatch time goes to Text1[18], any other target to
    // Text1[5], the appointment time.
    Text1[Picture4->target() == PickerTarget::DispatchTime ? 18 : 5]->setText(text);
}

void frm报修派工::Command24_Click() {
    // The pictures of the order the frame shows.
    Picture14->setOrder(order_.id, order_.number);
    Picture14->ShowAt(Frame1->x(), MSFlexGrid1->y(), MSFlexGrid1->height());
}

void frm报修派工::Command28_Click() { Picture9->ToggleAbove(Command28, order_.number); }

// Row 0 is the header, so more than one row means that the list holds orders.
void frm报修派工::Command9_Click() { Picture1->Open(MSFlexGrid1->rows() > 1); }

void frm报修派工::OpenWorkerOrders(const QString& workers, const QString& names) {
    if (!app::MayLeaveWork(*this))
        return;
    Frame1->hide();
    // A re-dispatch without a new choice gives the order to the same workers again.
    chosen_ = WorkerChoiceOf(workers, names);
    Picture2->ShowWorker(workers, names);
}

void frm报修派工::OpenForRedispatch(const QString& number) {
    if (!app::MayLeaveWork(*this))
        return;
    // The buttons and the re-dispatch state are set before ShowOrderForDispatch fills the frame.
    // When Picture2 does not show the chosen worker, they stay as they were.
    centre(Frame1);
    if (Picture2->showsChosenWorker()) {
        Command13->setEnabled(false);
        Command12->setEnabled(true);
        setRedispatching(true);
    }
    Label5[0]->setText(Text5->text());
    ShowOrderForDispatch(number);
}

void frm报修派工::Command10_Click() {
    Picture4->OpenAbove(PickerTarget::AnyTime, Text1[5]->text(), QString(), Text1[5], Command10);
}

void frm报修派工::Command17_Click() {
    // Unlike Command10_Click, this also hands over the report time from Text1[0]; the appointment
    // picker gets an empty text in that place.
    Picture4->OpenAbove(PickerTarget::DispatchTime, Text1[18]->text(), Text1[0]->text(), Text1[18], Command17);
}

}  // namespace repair
