-- The monitoring items of a piece of equipment: what staff watch on it, its
-- standard value and the type by which a reading is judged ("String",
-- "Numeric" or "Boolean"). Names need not be unique; 设备编号 is the link.
CREATE TABLE 设备监控项目 (
    ID INTEGER PRIMARY KEY,
    设备编号 varchar(30),
    监控项目 varchar(100),
    标准值 varchar(100),
    说明 varchar(500),
    数据类型 varchar(20)
);
CREATE INDEX ix_设备监控项目_设备编号 ON 设备监控项目 (设备编号);
