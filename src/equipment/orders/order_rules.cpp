/*
 * Maps an order's stored dates to what the user may do with its sheet, gives the boxes' places and
 * works out month limits. OrderSheetEditRule starts from a rule that locks everything and opens
 * just what one state needs, so voided and closed orders come out read-only. The functions share
 * no state: a result depends on the arguments alone.
 */
#include "equipment/orders/order_rules.h"

namespace equipment {

SheetRule OrderSheetEditRule(const QString& closeDay, const QString& dispatchDay, bool voided) {
    SheetRule rule;
    if (voided) {
        rule.state = SheetState::Voided;
    } else if (!closeDay.isEmpty()) {
        rule.state = SheetState::Closed;
    } else if (!dispatchDay.isEmpty()) {
        // With closeDay empty and dispatchDay "2019-07-05", the six closing boxes open and preset
        // is 12.
        rule.state = SheetState::Dispatched;
        for (int box : {kResultBox, kDoneDayBox, kDoneByBox, kAcceptedByBox, kCloserBox, kCloseDayBox})
            rule.editable[size_t(box)] = true;
        rule.close = true;
        rule.preset = kCloserBox;
    } else {
        rule.state = SheetState::Created;
        // 计划编号 is the generating plan's: no save stores a typed one.
        for (int box : {kPlannedDayBox, kEquipmentBox, kMaintainerBox, kContentBox, kDispatcherBox, kDispatchDayBox})
            rule.editable[size_t(box)] = true;
        rule.saveVoidDispatch = true;
        rule.preset = kDispatcherBox;
    }
    return rule;
}

QRect SheetBoxTwips(int index) {
    static constexpr int kPlaces[kSheetBoxCount][4] = {
        {6900, 270, 1425, 210},  {8850, 270, 2325, 210},   {7260, 600, 3885, 210},   {7260, 930, 3915, 210},
        {6870, 1260, 4305, 210}, {210, 1890, 10965, 2325}, {180, 4560, 10995, 2325}, {1050, 6990, 2385, 210},
        {4230, 6990, 2475, 210}, {7470, 6990, 3705, 210},  {810, 7365, 1845, 210},   {3600, 7365, 1965, 210},
        {6330, 7365, 1965, 210}, {9240, 7365, 1935, 210}};
    // The index must lie in 0 to 13, as it goes straight into the table; 5 gives QRect(210, 1890,
    // 10965, 2325).
    const int* p = kPlaces[index];
    return QRect(p[0], p[1], p[2], p[3]);
}

std::array<bool, kSheetBoxCount> EntryEditable() {
    std::array<bool, kSheetBoxCount> editable{};
    for (int box : {kPlannedDayBox, kEquipmentBox, kMaintainerBox, kContentBox})
        editable[size_t(box)] = true;
    return editable;
}

QDate FirstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

QDate LastOfMonth(const QDate& day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Months count from 1 and the table from 0. The day must be valid: an invalid QDate has month
    // 0, which would index before the table.
    int last = kDays[day.month() - 1];
    if (day.month() == 2 && QDate::isLeapYear(day.year()))
        last = 29;
    return QDate(day.year(), day.month(), last);
}

}  // namespace equipment
