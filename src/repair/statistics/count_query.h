#pragma once
// The per-office counts of the count chart window: one pass over the task
// orders of the ticked offices, grouped by office and category, a count per
// status, choice and text measure.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "db/date_range.h"
#include "db/query.h"
#include "db/result.h"

namespace repair {

// The ten status measures in the order of their count columns.
enum class CountStatus { 已派工, 未派工, 已销单, 未销单, 已作废, 未作废, 已回访, 未回访, 跟随单, 中心派工 };
inline constexpr int kStatusMeasures = 10;
// The text measures in the order of their count columns and their boxes.
enum class CountText { 维修人, 报修人, 派工人, 接待人, 报修地址, 报修内容 };
inline constexpr int kTextMeasures = 6;
// Columns of the count table without category columns.
inline constexpr int kCountColumns = 22;

struct CountCategory {
    QString code;
    QString name;
};

struct CountFilters {
    std::optional<db::DateRange> days;  // none: a box without a date counts nothing
    QStringList offices;                // never empty
    QStringList areas;
    bool byArea = false;  // counts only orders of the ticked areas
    std::array<bool, kStatusMeasures> statuses{};
    // Combo texts; "全部" for no condition.
    QString source;
    QString part;
    QString manner;
    QString slot;
    // The six boxes as typed; a blank box leaves its measure out.
    std::array<QString, kTextMeasures> texts;
    QStringList workerNumbers;  // staff numbers matched by the worker-name box
    QList<CountCategory> categories;
};

struct OfficeCounts {
    QString name;
    // Count columns 2 to n + 21 in table order; nothing where the measure is
    // not computed or counts 0.
    QList<std::optional<qint64>> counts;
};

// Count column of each measure for n categories.
int StatusColumn(CountStatus status);
int TextColumn(CountText text, int categories);

// The count statement: one row per ticked office that exists, by office code.
struct OfficeCountStatement {
    db::Statement statement;
    // Per count column 2 to n + 21: whether the statement computes it.
    QList<bool> computed;
};
OfficeCountStatement OfficeCountStatementOf(const CountFilters& filters);
// A row of that statement.
OfficeCounts ReadOfficeCounts(const db::Rows& row, const QList<bool>& computed);

// Every row of the count statement.
db::Result<QList<OfficeCounts>> LoadOfficeCountRows(const CountFilters& filters);

}  // namespace repair
