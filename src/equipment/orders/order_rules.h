#pragma once
// The order window's rules without the window: which boxes and buttons the
// shown order's state opens, the days of a month, and the breaking of a long
// sheet text into printed lines.
#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

namespace equipment {

// The sheet's boxes Text1(0) .. Text1(13) by their roles.
enum SheetBox {
    kPlannedDayBox = 0,
    kNumberBox = 1,
    kEquipmentBox = 2,
    kMaintainerBox = 3,
    kPlanBox = 4,
    kContentBox = 5,
    kResultBox = 6,
    kDoneDayBox = 7,
    kDoneByBox = 8,
    kAcceptedByBox = 9,
    kDispatcherBox = 10,
    kDispatchDayBox = 11,
    kCloserBox = 12,
    kCloseDayBox = 13,
    kSheetBoxCount = 14
};

enum class SheetState { Created, Dispatched, Closed, Voided };

struct SheetRule {
    SheetState state = SheetState::Created;
    std::array<bool, kSheetBoxCount> editable{};
    bool saveVoidDispatch = false;  // 保存养护单, 作废养护单, 派单
    bool close = false;             // 销单
    int preset = -1;                // the box that gets the user's name, -1 none
};

// OrderSheetEditRule: the state the sheet's own date boxes tell, tested
// closed, then dispatched, else created; a voided order is shown read-only
// with every writing button off.
SheetRule OrderSheetEditRule(const QString& closeDay, const QString& dispatchDay, bool voided);

// The design place of a sheet box in twips (left, top, width, height).
QRect SheetBoxTwips(int index);

// The boxes a hand-made order is entered in: 维保日期, 设备设施名称, 维保人 and 维保内容.
std::array<bool, kSheetBoxCount> EntryEditable();

// The first and last day of the month of `day`.
QDate FirstOfMonth(const QDate& day);
QDate LastOfMonth(const QDate& day);

}  // namespace equipment
