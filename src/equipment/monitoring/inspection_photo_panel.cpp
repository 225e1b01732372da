/*
 * Shows the photo of one inspection record in a floating panel over its parent window. ShowRecord
 * fetches the attachment, writes it to a picture file and puts it in the label; a click on the
 * label then opens that file. hasPicture_ links the two steps, so ShowRecord has to come first.
 */
#include "equipment/monitoring/inspection_photo_panel.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/child_window.h"
#include "app/panel_look.h"
#include "app/picture_file.h"
#include "app/shared_routines.h"
#include "equipment/monitoring/inspection_store.h"
#include "platform/action_label.h"
#include "platform/draggable_panel.h"
#include "platform/twips.h"

namespace equipment {

using app::named;
using platform::Twips;

InspectionPhotoPanel::InspectionPhotoPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture3"));
    app::SetUpFloatingPanel(this);
    auto* layout = new QVBoxLayout(this);
    QWidget* title = app::PanelTitleRow(this, QStringLiteral("巡检图片"));
    Image2 = app::AddTitleButton(title, QStringLiteral("Image2(0)"));
    layout->addWidget(title);
    Image3 = named<platform::ActionLabel>(this, QStringLiteral("Image3"), QString());
    Image3->setScaledContents(true);
    Image3->setToolTip(QStringLiteral("双击查看原图"));
    // With the contents scaled, a photo of whatever size is stretched to this frame, and the panel
    // keeps its size.
    Image3->setFixedSize(Twips::toPixelsX(6000), Twips::toPixelsY(4500));
    layout->addWidget(Image3);
    Label1 = named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("(双击查看原图)"));
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);
    // Sizes the panel while it is still hidden, as ShowRecord centres it by its width and height
    // before showing it.
    adjustSize();
    drag_ = new platform::DraggablePanel(this);
    hide();
    wire();
}

void InspectionPhotoPanel::wire() {
    connect(Image3, &platform::ActionLabel::clicked, this, [this] { Image3_Click(); });
    connect(Image2, &QToolButton::clicked, this, &QWidget::hide);
}

// Without an attachment this succeeds and leaves the panel as it was.
db::Status InspectionPhotoPanel::ShowRecord(qint64 recordId) {
    const db::Result<std::optional<QVariant>> attachment = FirstAttachment(recordId);
    if (!attachment)
        return attachment.error();
    if (!*attachment)
        return {};
    if (QWidget* window = parentWidget())
        move((window->width() - width()) / 2, (window->height() - height()) / 2);
    show();
    raise();
    const app::PictureFile file = app::WritePictureFile(**attachment, kInspectionPhotoFile);
    // Data that is no picture blanks the label and turns the click off.
    hasPicture_ = !file.picture.isNull();
    Image3->setPixmap(file.picture);
    // Reported last, so the photo is visible even when its file could not be written.
    if (file.writeFailed)
        return db::DbError{QStringLiteral("75"), QStringLiteral("无法写入文件 ") + kInspectionPhotoFile};
    return {};
}

void InspectionPhotoPanel::Image3_Click() {
    if (hasPicture_)
        app::OpenForUser(app::PictureFilePath(kInspectionPhotoFile), QStringLiteral("图片文件"));
}

}  // namespace equipment
