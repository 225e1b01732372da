// The date-and-time picker of the entry panel's two times, the order's
// pictures, the reporter's signature and the return visit.
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/prompts.h"
#include "platform/flex_grid.h"
#include "repair/date_time_picker.h"
#include "repair/order_picture_panel.h"
#include "repair/reception/reception_window.h"
#include "repair/visit_record.h"

namespace repair {

void frm报修接待::buildPicturePanels() {
    Picture4 = new DateTimePickerPopup(this);
    // The signature opens inside the entry panel and moves with it; the visit
    // record floats over the window, so the panel's edges never cut it.
    signature_ = new SignatureEnlargement(Picture7);
    Picture1 = signature_;
    pictures_ = new OrderPicturePanel(this);
    Picture14 = pictures_;
    visit_ = new VisitRecordPanel(this);
    Picture15 = visit_;
    Picture15->hide();
    for (int i : {4, 5, 6})
        Image2[i] = findChild<QToolButton*>(QStringLiteral("Image2(%1)").arg(i));
}

void frm报修接待::Command27_Click() { Picture4->OpenForReportTime(entryText(8), Text7[8]); }

void frm报修接待::Command28_Click() {
    Picture4->OpenForAppointment(
        entryText(9), [this] { return entryText(8); }, Text7[9]);
}

void frm报修接待::Picture4_Written(const QString& text) {
    setEntryText(Picture4->target() == PickerTarget::ReportTime ? 8 : 9, text);
}

void frm报修接待::Command11_Click() {
    // The pictures of the order the panel shows.
    pictures_->setOrder(panelOrder_.id, panelOrder_.number);
    pictures_->ShowAt(Picture7->x(), MSFlexGrid1->y(), MSFlexGrid1->height());
}

void frm报修接待::Command17_Click() { visit_->ToggleAbove(Command17, entryText(0)); }

bool frm报修接待::signatureClicked(QObject* watched, QEvent* event) {
    if (watched != Image4 || event->type() != QEvent::MouseButtonRelease)
        return false;
    signature_->Image4_Click(Image4);
    return true;
}

void frm报修接待::loadSignature(const QString& number) {
    Image4->clear();
    Image4->show();
    const auto signature = LoadSignature(number);
    if (!signature) {
        app::ShowSystemError(signature.error());
        return;
    }
    if (!signature->isNull())
        Image4->setPixmap(*signature);
}

}  // namespace repair
