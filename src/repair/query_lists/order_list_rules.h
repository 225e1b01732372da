#pragma once
// The rules of the two repair-order query lists, apart from their windows:
// the minutes box, the timeliness verdict, the texts of a listed order's
// state, the period of the report time and the filter clauses.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/date_range.h"
#include "db/query.h"

namespace repair {

// The minutes box's key filter: digits, Backspace, ".", Enter and "-" pass;
// any other key beeps (600 Hz, 50 ms) and gives 0, so the key is dropped.
int KeyNum(int key, const QString& currentText);

// The allowed minutes the box holds: the number it starts with; a box
// without a number (empty, ".", "-") allows 0.
double AllowedMinutes(const QString& text);

// A wall-clock time in seconds (app::StoredDateTime::wallSeconds); nothing
// for a time not given.
using WallTime = std::optional<qint64>;
WallTime WallTimeOf(const QDateTime& time);

// Minute boundaries from `from` to `to`: both cut to the whole minute, then
// `to` minus `from` (negative when `to` is earlier).
qint64 MinutesBetween(qint64 from, qint64 to);

// 及时, 不及时, 未到预约时间 or 无修理记录 of an order reported at `reported`
// with its appointment and arrival, judged at `now`.
QString TimelinessVerdict(WallTime reported, WallTime appointment, WallTime arrival, qint64 now, double allowedMinutes);

// The office list's 报修来源及方式: a mobile order (no source) shows "微信名 "
// and the messenger name; any other its source and, when there is one, a
// blank and the manner of report.
QString OfficeSourceText(const QVariant& source, const QVariant& manner, const QString& weChatName);

// A row's height in twips when its 报修内容 is `textWidth` wide in a column
// `columnWidth` wide: whole column widths plus one, times the header row's
// height; nothing when the text fits.
std::optional<int> ContentRowHeight(int textWidth, int columnWidth, int headerHeight);

// The report times of a list: this month of `today`, or the first through
// the last chosen day; a half-open range (an order of 00:00 on the next
// month's first day is the next month's).
db::DateRange ListPeriod(bool currentMonth, const QDate& today, const QDate& first, const QDate& last);

// The texts of Combo4 that choose a search column.
inline const QString kSearchAddress = QStringLiteral("地址");
inline const QString kSearchWorkers = QStringLiteral("维修人员");
// The office list's source item of orders without a source.
inline const QString kMobileSource = QStringLiteral("移动端报修");

// What the ticked filter boxes ask for; nothing for a box left unticked.
struct OrderListFilters {
    db::DateRange period{};
    std::optional<QString> source{};    // 报修来源; kMobileSource: none
    std::optional<QString> location{};  // 报修部位
    std::optional<QString> state{};     // an item of Combo3
    bool followUpsOnly = false;         // 有跟随单
    QString searchColumn{};             // kSearchAddress, kSearchWorkers or another text (no search)
    QString searchText{};
};

// Appends the period and the filters to a WHERE open on PG派工单, every
// value bound.
void AppendOrderFilters(db::Statement& statement, const OrderListFilters& filters);

}  // namespace repair
