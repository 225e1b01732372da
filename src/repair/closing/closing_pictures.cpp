#include "repair/closing/closing_pictures.h"

#include <QPushButton>
#include <QToolButton>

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
    Command69 = Command12;
    Command68 = Command13;
    Command67 = Command16;
    Command69->setObjectName(QStringLiteral("Command69"));
    Command68->setObjectName(QStringLiteral("Command68"));
    Command67->setObjectName(QStringLiteral("Command67"));
    Image1_4 = findChild<QToolButton*>(QStringLiteral("Image2(5)"));
    if (Image1_4)
        Image1_4->setObjectName(QStringLiteral("Image1(4)"));
}

void ClosingPicturesPanel::Command70_Click(qint64 orderId, const QString& orderNumber, const QWidget* Frame1,
                                           const QWidget* MSFlexGrid1) {
    setOrder(orderId, orderNumber);
    ShowAt(originIn(this, Frame1).x(), originIn(this, MSFlexGrid1).y(), MSFlexGrid1 ? MSFlexGrid1->height() : height());
}

}  // namespace repair
