#pragma once
// Value rules of an order opened from the reception's list: which actions
// it allows, the location category it shows and the message of its open
// contact sheet.
#include <QString>

namespace repair {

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

// The item of 报修部位类别 that an order shows for its stored category
// (维修项目) and location (报修部位); empty (no item) when it names none.
QString LocationCategoryShown(const QString& category, const QString& location);

// The message of an open contact sheet; `firstPrint` is who printed it first
// and when, or empty when it was never printed.
QString PendingSheetMessage(const OpenedOrder& order, const QString& firstPrint);

}  // namespace repair
