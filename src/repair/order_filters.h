#pragma once
// Filters on task orders that several statements share, so that what a list
// offers and what a write accepts agree. The conditions are appended to a
// WHERE already open on PG派工单.
#include <QDate>
#include <QString>
#include <QStringList>

#include "db/date_range.h"
#include "db/query.h"
#include "platform/clock.h"

namespace repair {

// `select` (over PG派工单) with the WHERE opened on the orders of `offices`
// (not empty), the codes bound.
inline db::Statement OrdersOfOffices(const QString& select, const QStringList& offices) {
    return {
        select + QStringLiteral(" WHERE PG派工单.管理处 IN (") + db::Placeholders(offices.size()) + QLatin1Char(')'),
        db::ValuesOf(offices)};
}

// Voided by the user or by the decision on its contact sheet.
inline const QString kNotVoided = QStringLiteral(
    " AND 撤消时间 IS NULL AND (联系单处理结果 IS NULL OR 联系单处理结果 <> N'作废')");
inline const QString kNotClosed = QStringLiteral(" AND coalesce(是否销单, 0) <> 1");

// The report days of the order list: today and the two days before
// (`lastThreeDays`), else `from` through `to`.
inline db::DateRange ReportDays(bool lastThreeDays, const QDate& from, const QDate& to) {
    const QDate today = platform::Clock::today();
    return lastThreeDays ? db::daysRange(today.addDays(-2), today) : db::daysRange(from, to);
}

}  // namespace repair
