#pragma once
// The repair centre's dispatch of an order that an office handed over: the
// checks of the dispatch frame, its questions and its write. The write states
// in its WHERE the state the dispatch button was enabled for; zero rows
// changed means someone else acted first, and nothing is written.
#include <QString>
#include <QStringList>
#include <optional>

#include "db/result.h"
#include "repair/orders/order_dispatch.h"

namespace repair {

// What the frame's boxes hold when 派工确定 is pressed.
struct CentreDispatchBoxes {
    QString dispatcher;    // Combo2's visible text
    QString workers;       // Text1(9)
    QString dispatchDate;  // Text1(18)
    QString appointment;   // Text1(5)
    QString slot;          // Combo4
};

// The first check the boxes fail, with the control that takes the focus.
std::optional<Refusal> CheckCentreDispatch(const CentreDispatchBoxes& boxes);

// The first check a correction fails: the location, category and level
// boxes' texts; the control that takes the focus.
std::optional<Refusal> CheckCorrections(const QString& location, const QString& category, const QString& level);

// The intake fields a correction writes: the source, the manner (Null when
// none is chosen), the remembered location, level and category (its code).
struct Correction {
    QString source, manner, location, level, category;
};
// Writes them into order `number`; the rows changed (0: the order is gone).
db::Result<int> SaveCorrections(const QString& number, const Correction& correction);

// "您确定为任务单【N】进行派工吗?"
QString CentreDispatchQuestion(const QString& number);
// "确定要作废编号为【N】\n已派工的维修任务单吗?"
QString CentreVoidQuestion(const QString& number);
// "中心已派工,维修人是" followed by the names (处理状态).
QString CentreDispatchStateText(const QString& names);

// Why a write changed nothing.
enum class CentreRefusal { Accepted, Taken };
QString CentreRefusalMessage(const QString& number, CentreRefusal refusal);

// The first dispatch of order `order` (by its number) while it is not
// dispatched, closed or voided: 派工日期 now, the workers, the unit (Null when
// empty), the dispatcher, the appointment ("yyyy-mm-dd hh:mm") and its slot,
// the state text and the user's areas; one push message per staff worker, all
// in one transaction. Nothing: written.
db::Result<std::optional<CentreRefusal>> DispatchCentreOrder(const PanelOrder& order, const Dispatch& dispatch,
                                                             const QString& appointment, const QString& slot);

}  // namespace repair
