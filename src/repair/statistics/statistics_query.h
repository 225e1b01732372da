#pragma once
// The statistics statement: the orders of the chosen offices reported within
// a range of days, narrowed by the window's conditions, each read into a
// StatisticsRow. Every code, number and typed text is a bound value.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "db/date_range.h"
#include "db/query.h"
#include "db/result.h"
#include "repair/statistics/statistics_row.h"

namespace repair {

// The conditions as the window holds them when its refresh runs.
struct StatisticsConditions {
    std::optional<db::DateRange> days;  // of 报修时间; nothing (a box without a date) finds nothing
    QStringList offices;                // whole office codes, each once
    QStringList areas;                  // ticked area codes
    bool byArea = false;                // Option2 按区域: also within the ticked areas
    bool byWorker = false;              // the 维修人 box holds a name
    QStringList workerNumbers;          // MatchedWorkerNumbers, parts of the order's 维修人
    QString source;                     // Combo1 报修来源
    QString reporter;                   // Text1(3) 报修人, as typed
    QString part;                       // Combo2 报修部位
    QString category;                   // Combo3 报修类别, "code name"
    QString manner;                     // Combo4 报修方式
    QString address;                    // Text1(4) 报修地址
    QString content;                    // Text1(5) 报修内容
    QString receiver;                   // Text1(6) 接待人
    QString dispatcher;                 // Text1(7) 派工人
    QString slot;                       // Combo5 预约时段
    std::array<bool, 13> checks{};      // Check1..Check12 at 1..12
};

// The statement for `c` (offices and days given); ordered by office and number.
db::Statement StatisticsStatement(const StatisticsConditions& c);

// The orders that meet `c`, in the statement's order, without the totals
// line (the list has room for it); names of the workers from one read of
// the staff. Nothing is read without offices or days.
db::Result<QList<StatisticsRow>> RunStatisticsQuery(const StatisticsConditions& c);

// The staff numbers whose names contain `text` as typed, in the order read.
db::Result<QStringList> WorkerNumbersNamed(const QString& text);

}  // namespace repair
