#pragma once
// The lights of the hourly board, one small picture per state code.
#include <QPixmap>

namespace equipment {

// The light of `code` (0 未开机 grey, 1 正常 green, 2 故障 red, 3 修理中 amber);
// a null picture for any other value.
const QPixmap& MonitoringLight(int code);

}  // namespace equipment
