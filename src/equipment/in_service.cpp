/*
 * Builds the scrap-date condition afresh on each call, so its bound date follows the program
 * clock.
 */
#include "equipment/in_service.h"

#include <QDate>

#include "platform/clock.h"

namespace equipment {

db::Statement InService() {
    return {QStringLiteral("(设备.报废日期 IS NULL OR 设备.报废日期 >= ?)"),
            {QDate(platform::Clock::today().year(), 1, 1)}};
}

}  // namespace equipment
