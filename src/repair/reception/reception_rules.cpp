#include "repair/reception/reception_rules.h"

#include <QPainter>

namespace repair {

QString DispatchText(bool toCentre, const QString& dispatched, const QString& handedOver) {
    if (toCentre && dispatched.isEmpty())
        return QStringLiteral("提交中心 ") + handedOver;
    return dispatched;
}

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
    if (dispatchText.isEmpty())
        return OrderDot::NotDispatched;
    if (!closedText.isEmpty())
        return OrderDot::Closed;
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

OrderActions ActionsFor(const OpenedOrder& order) {
    const auto only = [](bool save, bool voidIt, bool dispatch, bool submit) {
        OrderActions a;
        a.save = save;
        a.voidIt = voidIt;
        a.dispatch = dispatch;
        a.submit = submit;
        return a;
    };
    const QString decided = QStringLiteral("任务单【") + order.number + QStringLiteral("】的工作联系单已处理！\n");
    if (order.done == QStringLiteral("作废"))
        return only(false, false, false, false);
    if (order.done == QStringLiteral("联系单")) {
        OrderActions a = only(false, false, false, false);
        a.pendingSheet = true;
        return a;
    }
    if (order.sheetResult == QStringLiteral("作废")) {
        OrderActions a = only(false, false, false, false);
        a.message = decided + QStringLiteral("处理结果是:作废任务单！");
        return a;
    }
    if (order.sheetResult == QStringLiteral("派工")) {
        if (!order.dispatched.isEmpty())
            return only(false, false, false, false);
        OrderActions a = only(true, false, true, true);
        a.message = decided + QStringLiteral("处理结果是:任务单可派工！");
        return a;
    }
    if (!order.closed.isEmpty())
        return only(false, false, false, false);
    if (!order.dispatched.isEmpty())
        return only(false, true, false, false);
    return only(true, true, true, true);
}

QString PendingSheetMessage(const OpenedOrder& order, const QString& firstPrint) {
    return QStringLiteral("任务单【") + order.number + QStringLiteral("】有维修工作联系单未处理！\n联系单【") +
           order.sheetNo + QStringLiteral("】第一次打印是：\n【") +
           (firstPrint.isEmpty() ? QStringLiteral("尚未处理") : firstPrint) + QStringLiteral("】");
}

}  // namespace repair
