#pragma once
// Which equipment counts as in service: no scrap date, or one in the current
// calendar year or later, so that a piece scrapped this year still counts
// until the year ends. The plan, order, operation and register windows append
// it to their queries on 设备.
#include "db/query.h"

namespace equipment {

// "(设备.报废日期 IS NULL OR 设备.报废日期 >= ?)" with 1 January of the
// program clock's year bound; joined to a query's other conditions with AND.
db::Statement InService();

}  // namespace equipment
