#pragma once
// The orders of both query lists as their statements read them, and the
// fill that lists each order once, each followed by its follow-up orders.
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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
    // The order of the current row of `row`, each value read straight into its place.
    explicit ListedOrder(const db::Rows& row) : ListedOrder(row, std::make_index_sequence<size_t(Col::Count)>()) {}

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
    template <size_t... I>
    ListedOrder(const db::Rows& row, std::index_sequence<I...>) : values_{row.value(int(I))...} {}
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

// The shown texts of a list in the order of its grid columns.
class ShownColumns {
public:
    ShownColumns() = default;
    ShownColumns(std::initializer_list<Shown> columns);
    int count() const { return count_; }
    // The grid column that shows `s`; -1 when the list does not show it.
    int columnOf(Shown s) const { return columnOf_[size_t(s)]; }

private:
    std::array<int, size_t(Shown::Count)> columnOf_{};
    int count_ = 0;
};

// The texts of one row at a time, kept from row to row so that a long list
// builds no list of texts per row. make() gives a main row's texts judged at
// `now` against `minutes`: the source as stored, 未派工, 未销单 and 未回访
// for what has not happened, the office and dispatcher; completion empty.
class ShownTexts {
public:
    ShownTexts(const ShownColumns& columns, qint64 now, double minutes);
    ShownTexts(const ShownTexts&) = delete;
    ShownTexts& operator=(const ShownTexts&) = delete;

    void make(int row, const ListedOrder& order);
    QString& operator[](Shown s) { return *slots_[size_t(s)]; }
    // The row's texts in the list's column order.
    const QStringList& row() const { return texts_; }
    // The office list's source text; the few pairs of source and manner
    // are joined once per fill.
    QString officeSource(const ListedOrder& order);

private:
    // A text joined from two stored texts, made once for each pair: few
    // pairs (office code and name, source and manner) repeat over thousands
    // of rows.
    class Joined {
    public:
        const QString& of(const QString& first, const QString& second);

    private:
        struct Made {
            QString first, second, text;
        };
        std::vector<Made> made_;
        QString last_;  // when more pairs came than are kept
    };

    QStringList texts_;
    QString unshown_;  // what the list has no column for
    std::array<QString*, size_t(Shown::Count)> slots_{};
    qint64 now_;
    double minutes_;
    Joined units_;
    Joined sources_;
};

// Adjusts the texts of a main row to its list and gives the row its looks;
// the fill writes the texts after it.
using OrderRowWriter =
    std::function<void(platform::FlexGrid& grid, int row, const ListedOrder& order, ShownTexts& texts)>;
// The same for a follow-up order; `main` is the order it follows.
using FollowUpRowWriter = std::function<void(platform::FlexGrid& grid, int row, const ListedOrder& followUp,
                                             const ListedOrder& main, ShownTexts& texts)>;

struct OrderListFill {
    db::Statement orders;                    // ordered
    std::optional<db::Statement> followUps;  // each row ends with the ID of the order it follows
    ShownColumns columns;                    // none: the writers write the texts themselves
    qint64 now = 0;                          // wall-clock seconds the timeliness is judged at
    double minutes = 0;                      // the minutes an arrival may take
    OrderRowWriter writeOrder;
    FollowUpRowWriter writeFollowUp;
    int contentColumn = 8;  // 报修内容: the row grows to show it whole
    QFont font;             // the window's, which measures 报修内容
};

// Refills the grid: an order whose number is listed already (a repeat, or
// an earlier order's follow-up) adds no row (the orders come by ID, so a
// repeat follows the record it repeats); the follow-ups of every record
// come after it. The shown columns (the last three are hidden) widen to
// their longest texts, never narrower; 报修内容 keeps its width and its rows
// grow. The number of rows listed, or the error that stopped the
// fill (the rows listed before it stay).
db::Result<int> FillOrderList(platform::FlexGrid& grid, const OrderListFill& fill);

}  // namespace repair
