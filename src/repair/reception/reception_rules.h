#pragma once
// Value rules of the reception window's task-order list and of an order
// opened from it: the state texts and colours of a row, its state dot, and
// which actions an opened order allows.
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

// An opened order's list cells that decide its actions.
struct OpenedOrder {
    QString number;       // column 2
    QString dispatched;   // column 15
    QString done;         // column 16
    QString closed;       // column 17
    QString sheetResult;  // column 31
    QString sheetNo;      // column 35
};

// What the entry panel allows for an opened order (printing and a new report
// always), and the message that goes with it.
struct OrderActions {
    bool save = true;           // Command29 保存
    bool voidIt = true;         // Command36 作废报修单
    bool dispatch = true;       // Command37 管理处派工
    bool submit = true;         // Command38 提交维修中心
    bool pendingSheet = false;  // the open contact sheet's message is due (PendingSheetMessage)
    QString message;            // the decided sheet's message, shown after the fields are filled
};
OrderActions ActionsFor(const OpenedOrder& order);

// The message of an open contact sheet; `firstPrint` is who printed it first
// and when, or empty when it was never printed.
QString PendingSheetMessage(const OpenedOrder& order, const QString& firstPrint);

}  // namespace repair
