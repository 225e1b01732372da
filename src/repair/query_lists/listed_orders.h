#pragma once
// The orders of both query lists as their statements read them, and the
// fill that lists each order once, each followed by its follow-up orders.
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

#include "db/query.h"
#include "db/result.h"
#include "repair/query_lists/order_list_rules.h"

namespace platform {
class FlexGrid;
}

namespace repair {

// The columns of a listed order, in the order the statements select them.
enum class Col {
    Id,
    Number,
    Department,
    Source,
    Manner,
    WeChatName,
    Reporter,
    Address,
    Phone,
    Reported,
    Content,
    Location,
    Item,
    Grade,
    Slot,
    Appointment,
    Receptionist,
    Dispatched,
    Arrived,
    Closed,
    Visited,
    Appraisal,
    VisitResult,
    Completed,
    VoidedAt,
    Remarks,
    Office,
    Dispatcher,
    FollowUp,
    ContactSheet,
    UnitCode,  // the office's department, or the order's department
    UnitName,  // the office's or the department's name
    Count
};

// The select list of those columns for the order table `alias`, the unit
// columns given as written.
QString ListedOrderColumns(const QString& alias, const QString& unitCode, const QString& unitName);

class ListedOrder {
public:
    static ListedOrder Read(const db::Rows& row);

    const QVariant& value(Col c) const { return values_[size_t(c)]; }
    bool isNull(Col c) const { return values_[size_t(c)].isNull(); }
    QString text(Col c) const { return values_[size_t(c)].toString(); }
    // A date-time column as wall-clock seconds; nothing for Null.
    WallTime wallTime(Col c) const;
    qint64 id() const { return values_[size_t(Col::Id)].toLongLong(); }
    bool voided() const { return !isNull(Col::VoidedAt); }
    bool completed() const;
    // 完成, or 未完成 (Null counts as not completed).
    QString completionText() const;

private:
    std::array<QVariant, size_t(Col::Count)> values_;
};

// What a list shows of an order; each list places these in its own columns.
enum class Shown {
    Serial,
    Unit,
    Number,
    Source,
    Reporter,
    Address,
    Phone,
    Reported,
    Content,
    Location,
    Item,
    Grade,
    Slot,
    Appointment,
    Receptionist,
    Dispatched,
    Arrived,
    Timeliness,
    Progress,
    Closed,
    Visited,
    Appraisal,
    Quality,
    Remarks,
    Office,
    Dispatcher,
    Completion,
    OrderId,
    Count
};

// The texts of an order's row `row` as a main row shows them, judged at `now`
// against `minutes`: the source as stored, 未派工, 未销单 and 未回访 for what
// has not happened, the office and dispatcher; completion left empty.
class ShownTexts {
public:
    ShownTexts(int row, const ListedOrder& order, qint64 now, double minutes);
    QString& operator[](Shown s) { return texts_[size_t(s)]; }
    // The texts in the order of `columns`.
    QStringList arranged(std::initializer_list<Shown> columns) const;

private:
    std::array<QString, size_t(Shown::Count)> texts_;
};

// Writes one order into a grid row.
using OrderRowWriter = std::function<void(platform::FlexGrid& grid, int row, const ListedOrder& order)>;
// Writes a follow-up order into a grid row; `main` is the order it follows.
using FollowUpRowWriter =
    std::function<void(platform::FlexGrid& grid, int row, const ListedOrder& followUp, const ListedOrder& main)>;

struct OrderListFill {
    db::Statement orders;                    // ordered
    std::optional<db::Statement> followUps;  // each row ends with the ID of the order it follows
    OrderRowWriter writeOrder;
    FollowUpRowWriter writeFollowUp;
    int contentColumn = 8;  // 报修内容: the row grows to show it whole
    QFont font;             // the window's, which measures 报修内容
};

// Refills the grid: an order whose number is listed already (a repeat, or
// an earlier order's follow-up) adds no row; the follow-ups of every record
// come after it. The shown columns (the last three are hidden) widen to
// their longest texts, never narrower; 报修内容 keeps its width and its rows
// grow. The number of rows listed, or the error that stopped the
// fill (the rows listed before it stay).
db::Result<int> FillOrderList(platform::FlexGrid& grid, const OrderListFill& fill);

}  // namespace repair
