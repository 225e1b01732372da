#pragma once
// The visit windows' tests: the demo company's staff and offices, 王秀英
// (1003) managing areas 001 (office 01) and 002 (office 02), 刘芳 (1005)
// only 003 without an office, and the clock at 2026-03-18 10:20:30.
#include <QImage>

#include "../reception/reception_fixture.h"
#include "db/query.h"
#include "support/small_jpeg.h"
#include "support/window_test.h"

namespace visittest {

using receptiontest::demoFiles;

inline const char* kScope = R"sql(
INSERT INTO 区域设置 (区域编号, 区域名称, 流水号) VALUES ('001', '甲', 1), ('002', '乙', 2), ('003', '丙', 3);
INSERT INTO 区域对应管理处 (区域码, 管理处码) VALUES ('001', '01'), ('002', '02');
INSERT INTO 区域管理人员 (区域号, 工号, 姓名, 终止日期) VALUES
  ('001', '1003', '王秀英', NULL), ('002', '1003', '王秀英', NULL), ('002', '1002', '李明华', NULL),
  ('003', '1005', '刘芳', NULL), ('001', '1009', '郑小军', '2025-03-31 00:00:00');
INSERT INTO PG报修类别设置 (类别编号, 类别名称) VALUES ('001', '水电');
INSERT INTO FWXZK (FWXZ_dh, FWXZ_xz) VALUES ('1', '住宅');
INSERT INTO 室表 (S_ID, 房屋性质) VALUES (7, '1');
)sql";

using testsupport::SmallJpeg;

}  // namespace visittest
