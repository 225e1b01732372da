#pragma once
// The state of a task order as the order lists show it: the texts of its
// dispatch and completion columns, the colour of its row and its state dot.
// The reception's list and the repair centre's share them.
#include <QColor>
#include <QPixmap>
#include <QString>

namespace repair {

// Row colours of the list (text colour of the row).
inline const QColor kVoidedColour{255, 128, 128};    // 任务单作废
inline const QColor kPrintedColour{192, 0, 192};     // 任务单已打印
inline const QColor kOpenSheetColour{0, 0, 192};     // 联系单未处理
inline const QColor kDecidedSheetColour{0, 128, 0};  // 联系单已处理

// The "派工时间" text: the dispatch time, or "提交中心 " and the hand-over
// time for an order with the centre and not yet dispatched. Times as the list
// shows them ("yyyy-MM-dd hh:mm", empty for Null).
QString DispatchText(bool toCentre, const QString& dispatched, const QString& handedOver);

// The "完成" text and the row's colour (invalid: the grid's own). The print
// colour wins over the state's.
struct DoneState {
    QString text;
    QColor colour;
};
DoneState DoneText(bool voided, const QString& sheetResult, bool sheetOpen, bool sheetDecided, bool completed,
                   bool printed);

// The state dot of column 1, from the row's "派工时间" and "销单时间" texts.
enum class OrderDot { NotDispatched, Dispatched, Closed, AtCentre };
OrderDot DotFor(const QString& dispatchText, const QString& closedText);
// The dot drawn: 11 x 10 pixels, black outline, white, orange, green or blue.
QPixmap DotPicture(OrderDot dot);

}  // namespace repair
