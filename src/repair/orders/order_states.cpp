/*
 * Turns the raw facts of an order into what a list row shows: dispatch text, completion text, text
 * colour and dot. DotFor works on the text that DispatchText makes, so the two must agree on its
 * wording.
 */
#include "repair/orders/order_states.h"

#include <QPainter>

namespace repair {

QString DispatchText(bool toCentre, const QString& dispatched, const QString& handedOver) {
    if (toCentre && dispatched.isEmpty())
        return QStringLiteral("提交中心 ") + handedOver;
    return dispatched;
}

// The first state that applies wins: voided, open sheet, decided sheet, plain. Printing replaces
// only the colour, so a voided and printed order still reads 作废.
DoneState DoneText(bool voided, const QString& sheetResult, bool sheetOpen, bool sheetDecided, bool completed,
                   bool printed) {
    DoneState s;
    const QString yesNo = completed ? QStringLiteral("是") : QStringLiteral("否");
    if (voided) {
        s.text = QStringLiteral("作废");
        s.colour = sheetResult == QStringLiteral("作废") ? kDecidedSheetColour : kVoidedColour;
    } else if (sheetOpen) {
        s.text = QStringLiteral("联系单");
        s.colour = kOpenSheetColour;
    } else if (sheetDecided) {
        s.text = yesNo;
        s.colour = kDecidedSheetColour;
    } else {
        s.text = yesNo;
    }
    if (printed)
        s.colour = kPrintedColour;
    return s;
}

OrderDot DotFor(const QString& dispatchText, const QString& closedText) {
    // Tested first, so an order closed without a dispatch text gets the white dot, not the green
    // one.
    if (dispatchText.isEmpty())
        return OrderDot::NotDispatched;
    if (!closedText.isEmpty())
        return OrderDot::Closed;
    // Finds the "提交中心 " that DispatchText puts before the hand-over time; a new wording there
    // needs a change here.
    if (dispatchText.contains(QStringLiteral("提交")))
        return OrderDot::AtCentre;
    return OrderDot::Dispatched;
}

namespace {

QPixmap DrawDot(const QColor& fill) {
    QPixmap p(11, 10);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    painter.drawEllipse(QRect(0, 0, 10, 9));
    return p;
}

}  // namespace

QPixmap DotPicture(OrderDot dot) {
    // Drawn once: a list shares the four pictures among all its rows.
    static const QPixmap dots[] = {DrawDot(Qt::white), DrawDot(QColor(242, 143, 45)), DrawDot(QColor(0, 187, 0)),
                                   DrawDot(QColor(0, 162, 232))};
    return dots[int(dot)];
}

}  // namespace repair
