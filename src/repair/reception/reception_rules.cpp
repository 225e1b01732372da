/*
 * Decides from an order's texts alone, without window or database, what may be done with it and
 * what the panel says about it. The panel asks ActionsFor first; a due contact sheet then leads to
 * PendingSheetMessage, while a decided sheet brings its message along in the result.
 */
#include "repair/reception/reception_rules.h"

namespace repair {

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
    // The first match wins, so the order of the tests counts: a closed order that was also
    // dispatched must meet the closed test first, or it could still be voided.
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
        // Once the order is dispatched the sheet's decision has been carried out, so neither an
        // action nor the message remains.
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

QString LocationCategoryShown(const QString& category, const QString& location) {
    const QString own = QStringLiteral("自用部位"), common = QStringLiteral("公共部位"),
                  other = QStringLiteral("其他部位");
    // The own category outranks the location, but 其他部位 does not: with location 公用部位 it becomes
    // 公共部位.
    if (category == own)
        return own;
    // "公用部位" is the older word for a public location.
    if (location == QStringLiteral("公用部位") || category == common)
        return common;
    return category == other ? other : QString();
}

}  // namespace repair
