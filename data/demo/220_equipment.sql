-- 工程部经理 may keep the equipment of every department.
INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('设备台账', '0102', '010201');
