/*
 * Holds the decisions behind the order lists as free functions that keep no state: reading the
 * minutes, judging timeliness, sizing rows and building the WHERE clauses. Times are compared as
 * wall-clock seconds cut to whole minutes, and the current time is passed in by the caller.
 * AppendOrderFilters turns what the window's boxes held into SQL text and bound values.
 */
#include "repair/query_lists/order_list_rules.h"

#include <cmath>

#include "app/conversions.h"
#include "app/date_time_text.h"
#include "platform/beep.h"

namespace repair {

int KeyNum(int key, const QString& /*currentText*/) {
    const bool digit = key >= '0' && key <= '9';
    if (digit || key == 8 || key == '.' || key == 13 || key == '-')
        return key;
    platform::Beep(600, 50);
    return 0;
}

double AllowedMinutes(const QString& text) { return app::LeadingNumber(text).value_or(0); }

WallTime WallTimeOf(const QDateTime& time) {
    if (!time.isValid())
        return std::nullopt;
    return app::StoredDateTime{time.date(), time.time()}.wallSeconds();
}

// Counts minute boundaries, not elapsed time: 59 to 60 gives 1, while 60 to 119 gives 0.
qint64 MinutesBetween(qint64 from, qint64 to) { return to / 60 - from / 60; }

QString TimelinessVerdict(WallTime reported, WallTime appointment, WallTime arrival, qint64 now,
                          double allowedMinutes) {
    const QString timely = QStringLiteral("及时");
    const QString late = QStringLiteral("不及时");
    // An order without a report time counts from the start of the day count.
    const auto within = [allowedMinutes](WallTime from, qint64 to) {
        return double(MinutesBetween(from.value_or(0), to)) <= allowedMinutes;
    };
    // Once there is an arrival, the current time no longer matters. With an appointment at 09:00
    // and 30 minutes allowed, 09:30:59 is still 及时 and 09:31:00 is 不及时. The separate test for an
    // early arrival counts when the allowance is negative, as the minutes box accepts "-".
    if (arrival) {
        if (appointment)
            return *arrival < *appointment || within(appointment, *arrival) ? timely : late;
        return within(reported, *arrival) ? timely : late;
    }
    const QString noRecord = QStringLiteral("无修理记录");
    if (appointment) {
        if (*appointment > now)
            return QStringLiteral("未到预约时间");
        return within(appointment, now) ? noRecord : late;
    }
    return within(reported, now) ? noRecord : late;
}

QString OfficeSourceText(const QVariant& source, const QVariant& manner, const QString& weChatName) {
    if (source.isNull())
        return QStringLiteral("微信名 ") + weChatName;
    QString text = source.toString();
    if (!manner.isNull())
        text += QLatin1Char(' ') + manner.toString();
    return text;
}

std::optional<int> ContentRowHeight(int textWidth, int columnWidth, int headerHeight) {
    // Also keeps a zero width out of the division below.
    if (columnWidth <= 0 || textWidth <= columnWidth)
        return std::nullopt;
    // A text 2500 wide in a column of 1000 under a 300 header gives (2 + 1) * 300 = 900. An exact
    // multiple such as 2000 also gets the extra line.
    return (textWidth / columnWidth + 1) * headerHeight;
}

db::DateRange ListPeriod(bool currentMonth, const QDate& today, const QDate& first, const QDate& last) {
    if (currentMonth)
        return db::monthRange(today.year(), today.month());
    return db::daysRange(first, last);
}

namespace {

// The item must equal the Combo3 text exactly; a state that matches no entry adds no clause.
struct StateClause {
    const char* item;
    const char* clause;
};
// Null 维修完成 is not completed.
const StateClause kStates[] = {
    {"报修中", " AND PG派工单.派工日期 IS NULL"},
    {"已派工", " AND PG派工单.派工日期 IS NOT NULL AND PG派工单.销单日期 IS NULL"},
    {"已消单", " AND PG派工单.销单日期 IS NOT NULL"},
    {"已回访", " AND PG派工单.是否回访 = 1"},
    {"未完成", " AND PG派工单.销单日期 IS NOT NULL AND coalesce(PG派工单.维修完成, 0) = 0"},
};

}  // namespace

// Each placeholder and its value are appended together, since they pair by position. Values for
// earlier placeholders must already be in args.
void AppendOrderFilters(db::Statement& s, const OrderListFilters& f) {
    s.sql += QStringLiteral(" AND PG派工单.报修时间 >= ? AND PG派工单.报修时间 < ?");
    s.args << f.period.from << f.period.until;
    if (f.source) {
        if (*f.source == kMobileSource) {
            s.sql += QStringLiteral(" AND PG派工单.报修来源 IS NULL");
        } else {
            s.sql += QStringLiteral(" AND PG派工单.报修来源 = ?");
            s.args << *f.source;
        }
    }
    if (f.location) {
        s.sql += QStringLiteral(" AND PG派工单.报修部位 = ?");
        s.args << *f.location;
    }
    if (f.state)
        for (const StateClause& state : kStates)
            if (*f.state == QString::fromUtf8(state.item))
                s.sql += QString::fromUtf8(state.clause);
    if (f.followUpsOnly)
        s.sql += QStringLiteral(" AND PG派工单.跟随单编号 IS NOT NULL");
    const bool address = f.searchColumn == kSearchAddress;
    if (address || f.searchColumn == kSearchWorkers) {
        s.sql += address ? QStringLiteral(" AND PG派工单.地址 LIKE ?") : QStringLiteral(" AND PG派工单.维修人 LIKE ?");
        s.args << QLatin1Char('%') + f.searchText + QLatin1Char('%');
    }
}

}  // namespace repair
