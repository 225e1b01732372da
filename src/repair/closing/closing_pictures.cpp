/*
 * Shows the pictures of one order by reusing OrderPicturePanel under other control names and
 * placing it against two widgets of the window.
 */
#include "repair/closing/closing_pictures.h"

#include <QPushButton>
#include <QToolButton>

#include "app/panel_look.h"

namespace repair {

namespace {

// Where `widget`'s top left corner lies in `panel`'s parent.
QPoint originIn(const QWidget* panel, const QWidget* widget) {
    const QWidget* parent = panel->parentWidget();
    if (!parent || !widget)
        return {};
    return parent->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
}

}  // namespace

ClosingPicturesPanel::ClosingPicturesPanel(QWidget* parent) : OrderPicturePanel(parent) {
    setObjectName(QStringLiteral("Picture17"));
    // The renaming has to come before the lookup of "Image1(4)" below, which searches by the new
    // name.
    app::RenameControls(this, {{"Command12", "Command69"},
                               {"Command13", "Command68"},
                               {"Command16", "Command67"},
                               {"Image2(5)", "Image1(4)"}});
    Command69 = Command12;
    Command68 = Command13;
    Command67 = Command16;
    Image1_4 = findChild<QToolButton*>(QStringLiteral("Image1(4)"));
}

void ClosingPicturesPanel::showFor(qint64 orderId, const QString& orderNumber, const QWidget* Frame1,
                                   const QWidget* MSFlexGrid1) {
    setOrder(orderId, orderNumber);
    // The left edge comes from one widget and the top from the other. A null widget gives 0 there,
    // and a null grid keeps the panel's present height.
    ShowAt(originIn(this, Frame1).x(), originIn(this, MSFlexGrid1).y(), MSFlexGrid1 ? MSFlexGrid1->height() : height());
}

}  // namespace repair
