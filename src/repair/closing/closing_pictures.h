#pragma once
// The pictures of the order being closed (Picture17): the order picture panel
// under the closing window's names, always reading the order that was opened,
// whatever row of the order list is current by now.
#include <QString>

#include "repair/order_picture_panel.h"

class QPushButton;
class QToolButton;

namespace repair {

class ClosingPicturesPanel : public OrderPicturePanel {
public:
    explicit ClosingPicturesPanel(QWidget* parent = nullptr);

    // 维修图片 for the opened order: the panel's left edge on `Frame1`'s, its
    // top on the order list's and as high as the list, in front, showing the
    // reporter's photo.
    void showFor(qint64 orderId, const QString& orderNumber, const QWidget* Frame1, const QWidget* MSFlexGrid1);

    void Command69_Click() { Command12_Click(); }  // 故障现象(报修人)
    void Command68_Click() { Command13_Click(); }  // 故障现象(维修工)
    void Command67_Click() { Command16_Click(); }  // 维修过程

    QPushButton* Command69 = nullptr;
    QPushButton* Command68 = nullptr;
    QPushButton* Command67 = nullptr;
    QToolButton* Image1_4 = nullptr;  // "Image1(4)": the close icon
};

}  // namespace repair
