/*
 * Builds ranges from midnight to midnight, ending at the start of the following day, month or
 * year, so late times on the last day still match.
 */
#include "db/date_range.h"

namespace db {

DateRange dayRange(const QDate& day) { return daysRange(day, day); }

DateRange daysRange(const QDate& first, const QDate& last) {
    return {first.startOfDay(), last.addDays(1).startOfDay()};
}

DateRange monthRange(int year, int month) {
    const QDate first(year, month, 1);
    // December needs no special case: one month after 1 December is 1 January of the next year.
    return {first.startOfDay(), first.addMonths(1).startOfDay()};
}

DateRange yearRange(int year) { return {QDate(year, 1, 1).startOfDay(), QDate(year + 1, 1, 1).startOfDay()}; }

}  // namespace db
