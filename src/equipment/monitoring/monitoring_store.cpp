/*
 * Reads and writes the hourly states, one row per item and day, and raises repair orders from
 * them. LoadDayStates reads a day and, when it is today, first completes it: missing rows are
 * inserted and an empty current hour is filled, by the rules of monitoring_rules. SetHourStates
 * overwrites one hour for several items, and RaiseMonitoringRepair uses it to turn a cell to 修理中
 * together with its new order. Writes run in transactions and compare the number of affected rows
 * with the number expected, which is how changes by other clients are noticed.
 */
#include "equipment/monitoring/monitoring_store.h"

#include <QStringList>

#include "app/globals.h"
#include "db/claim.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "platform/clock.h"

namespace equipment {

namespace {

// The rows of a department's items: the monitoring table joined to its item and equipment.
const QString kDepartmentRows = QStringLiteral(
    " FROM 设备监控表 t INNER JOIN 设备监控项目 i ON t.项目ID = i.ID INNER JOIN 设备 e ON i.设备编号 = e.编号"
    " WHERE e.部门编号 = ?");

// The columns come in hour order, which ReadDayRows relies on when it reads them by position.
QString AllStateColumns(const QString& alias) {
    QStringList columns;
    for (int hour = 0; hour < 24; ++hour)
        columns << alias + StateColumn(hour);
    return columns.join(QStringLiteral(", "));
}

// An empty text stays a text: the board stores what the box holds.
QString NotNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

}  // namespace

// Column 0 is the item and column hour + 1 its state. The department is bound before the day,
// since kDepartmentRows holds the first placeholder.
db::Statement DayRowsStatement(const QString& deptCode, const QDate& day) {
    return {QStringLiteral("SELECT t.项目ID, ") + AllStateColumns(QStringLiteral("t.")) + kDepartmentRows +
                QStringLiteral(" AND t.日期 = ?"),
            {deptCode, day}};
}

namespace {

db::Status ReadDayRows(const QString& deptCode, const QDate& day, QHash<qint64, DayStates>& states) {
    states.clear();
    const db::Statement statement = DayRowsStatement(deptCode, day);
    return db::forEach(statement.sql, statement.args, [&](const db::Rows& row) {
        // The entry is made even when every hour is Null. LoadDayStates depends on this: an entry
        // means a row to update, no entry means a row to insert.
        DayStates& s = states[row.toInt(0)];
        for (int hour = 0; hour < 24; ++hour)
            if (const QVariant state = row.value(hour + 1); !state.isNull())
                s[hour] = static_cast<int>(state.toLongLong());  // stored as 64 bits: no conversion
    });
}

// The carried state of every item with an earlier row: its latest row's 状态23.
db::Status ReadCarriedStates(const QString& deptCode, const QDate& day, QHash<qint64, int>& carried) {
    // The inner query finds each item's latest day before `day`, and the join back fetches 状态23 of
    // that very row. The latest row need not be yesterday's, so a gap of several days is bridged.
    return db::forEach(
        QStringLiteral("SELECT p.项目ID, p.状态23 FROM (SELECT t.项目ID, max(t.日期) AS 最近") + kDepartmentRows +
            QStringLiteral(" AND t.日期 < ? GROUP BY t.项目ID) m"
                           " INNER JOIN 设备监控表 p ON p.项目ID = m.项目ID AND p.日期 = m.最近"),
        {deptCode, day}, [&](const db::Rows& row) {
            carried.insert(row.toInt(0),
                           CarriedState(row.isNull(1) ? HourState() : HourState(static_cast<int>(row.toInt(1)))));
        });
}

}  // namespace

// Gives "code name" entries. DISTINCT folds the one row per monitored item into one per
// department, and the list is empty when the department has no monitored equipment still in use
// today.
db::Result<QStringList> MonitoredDepartments(const QString& deptCode, const QDate& today) {
    QStringList entries;
    const db::Status read = db::forEach(
        QStringLiteral("SELECT DISTINCT d.职能部门编号, d.职能部门名称"
                       " FROM 设备监控项目 i INNER JOIN 设备 e ON i.设备编号 = e.编号"
                       " INNER JOIN 职能部门new d ON e.部门编号 = d.职能部门编号"
                       " WHERE (e.报废日期 IS NULL OR e.报废日期 > ?) AND d.职能部门编号 = ?"),
        {today, deptCode}, [&](const db::Rows& row) { entries << row.text(0) + QLatin1Char(' ') + row.text(1); });
    if (!read)
        return read.error();
    return entries;
}

db::Statement MonitoredItemsStatement(const QString& deptCode) {
    // The item ID closes the sort, so items of the same equipment keep a fixed order between
    // loads.
    return {QStringLiteral("SELECT i.ID, e.名称, i.监控项目, e.安放地点"
                           " FROM 设备监控项目 i INNER JOIN 设备 e ON i.设备编号 = e.编号"
                           " WHERE e.部门编号 = ? ORDER BY e.类型, e.编号, i.ID"),
            {deptCode}};
}

// Any day but today is returned as stored, without writing. For today, only the items in `ids` are
// completed, up to `hour`: a row with 07 = 2 and 08 and 09 empty gets 2 in 09 at hour 9, while 08
// stays empty.
db::Result<QHash<qint64, DayStates>> LoadDayStates(const QString& deptCode, const QList<qint64>& ids, const QDate& day,
                                                   const QDate& today, int hour) {
    QHash<qint64, DayStates> states;
    if (db::Status read = ReadDayRows(deptCode, day, states); !read)
        return read.error();
    if (day != today)
        return states;
    // Holds until the function returns, so it covers the search through earlier days and the
    // writes, but not the plain read above.
    db::NoTimeout noTimeout;
    // An item needs the earlier day's state when it has no row yet, or when
    // its current hour is empty with nothing entered before it.
    bool needCarried = false;
    for (qint64 id : ids) {
        const auto found = states.constFind(id);
        // -1 is no state code, so getting it back means that the current hour is empty and no hour
        // before it is set.
        if (found == states.constEnd() || CurrentHourFill(*found, hour, -1) == HourState(-1))
            needCarried = true;
    }
    QHash<qint64, int> carried;
    if (needCarried)
        if (db::Status read = ReadCarriedStates(deptCode, day, carried); !read)
            return read.error();

    QList<QVariantList> inserts;
    QList<QVariantList> updates;
    for (qint64 id : ids) {
        const int carry = carried.value(id, kNotRunning);
        const auto found = states.find(id);
        if (found == states.end()) {
            // The values follow the column order of dayRow: item, day, then one state per hour.
            // Item and day are bound again at the end for the claim. At hour 2 this makes 2 + 3 +
            // 2 = 7 values.
            QVariantList args{id, day};
            for (int h = 0; h <= hour; ++h)
                args << carry;
            args << id << day;
            inserts << args;
            // The map is updated alongside the planned writes, so it already matches the table if
            // every write takes effect.
            states.insert(id, NewDayStates(carry, hour));
        } else if (const HourState fill = CurrentHourFill(*found, hour, carry)) {
            updates << QVariantList{*fill, id, day};
            (*found)[hour] = fill;
        }
    }
    if (inserts.isEmpty() && updates.isEmpty())
        return states;
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    // A day row is claimed as a new code is: the item with the day as its scope.
    db::CodeRow dayRow{
        QStringLiteral("设备监控表"), QStringLiteral("项目ID"), QVariant(), {QStringLiteral("日期")}, {}};
    // Hours after the current one are left out of the insert and stay unset. The bound must equal
    // that of the loop filling `args`, or values and columns no longer match.
    for (int h = 0; h <= hour; ++h)
        dayRow.columns << StateColumn(h);
    dayRow.scopeColumn = QStringLiteral("日期");
    db::Prepared insert(db::ClaimInsertSql(dayRow, db::Dialect::current()),
                        db::ClaimInsertSql(dayRow, db::Dialect(db::Engine::SQLServer)));
    int added = 0;
    for (const QVariantList& args : inserts) {
        const db::Result<int> inserted = insert.run(args);
        if (!inserted)
            return inserted.error();
        // A row that another client has already inserted adds nothing here, which leaves the sum
        // below the number of inserts.
        added += *inserted;
    }
    const QString current = StateColumn(hour);
    // IS NULL keeps a state that someone entered since the read from being overwritten; such a row
    // is then missing from the count.
    const db::Result<int> filled = db::executeEach(
        QStringLiteral("UPDATE 设备监控表 SET ") + current + QStringLiteral(" = ? WHERE 项目ID = ?") +
            QStringLiteral(" AND 日期 = ? AND ") + current + QStringLiteral(" IS NULL"),
        updates);
    if (!filled)
        return filled.error();
    if (db::Status committed = transaction.commit(); !committed)
        return committed.error();
    // Another client was first with a row or an hour: show what is stored.
    if (added != inserts.size() || *filled != updates.size())
        if (db::Status read = ReadDayRows(deptCode, day, states); !read)
            return read.error();
    return states;
}

// True when every item was set, false with nothing changed when a row is missing, an error when
// the database fails. It also runs inside the transaction of RaiseMonitoringRepair, so
// db::Transaction has to allow one within another.
db::Result<bool> SetHourStates(const QDate& day, int hour, const QList<qint64>& items, int code) {
    QList<QVariantList> args;
    for (qint64 id : items)
        args << QVariantList{code, id, day};
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    const db::Result<int> set = db::executeEach(QStringLiteral("UPDATE 设备监控表 SET ") + StateColumn(hour) +
                                                    QStringLiteral(" = ? WHERE 项目ID = ? AND 日期 = ?"),
                                                args);
    if (!set)
        return set.error();
    // One row per item and day: a short count means a row is gone.
    if (*set < items.size()) {
        transaction.rollback();
        return false;
    }
    if (db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return true;
}

// Adds the order and marks its hour as one unit, so neither is stored without the other. An empty
// optional means that the item's row of that day is gone and no order was raised.
db::Result<std::optional<repair::NumberedOrder>> RaiseMonitoringRepair(const MonitoringRepair& order) {
    const app::LoginContext& login = app::Login();
    db::Transaction transaction;
    if (!transaction.begun())
        return transaction.error();
    // Department and reporter come from the login, and the time is taken now, not from the panel's
    // time box, which shows when the panel was opened.
    const db::Result<repair::NumberedOrder> added = repair::NextSerialNumber(
        {{QStringLiteral("部门编号"), login.CurrentDeptCode},
         {QStringLiteral("部门名称"), login.CurrentDeptName},
         {QStringLiteral("报修人"), login.CurrentStaffName},
         {QStringLiteral("地址"), NotNull(order.address)},
         {QStringLiteral("报修部位"), NotNull(order.part)},
         {QStringLiteral("报修内容"), NotNull(order.content)},
         {QStringLiteral("报修时间"), platform::Clock::now()},
         {QStringLiteral("报修来源"), QStringLiteral("内部报修")}});
    if (!added)
        return added.error();
    const db::Result<bool> marked = SetHourStates(order.day, order.hour, {order.itemId}, kUnderRepair);
    if (!marked)
        return marked.error();
    if (!*marked) {
        // The order was already added above, so it has to be taken back when the hour could not be
        // marked.
        transaction.rollback();
        return std::optional<repair::NumberedOrder>();
    }
    if (db::Status committed = transaction.commit(); !committed)
        return committed.error();
    return std::optional<repair::NumberedOrder>(*added);
}

}  // namespace equipment
