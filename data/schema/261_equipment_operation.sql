-- Equipment operation: the daily time slots of a piece of equipment, the
-- plans binding a run of days of one month to a slot, and the operation
-- state records ("from this time of day on the equipment was ...").
CREATE TABLE 设备运行时段设置 (
    ID INTEGER PRIMARY KEY,
    设备 varchar(30),
    开始时间 varchar(5),
    结束时间 varchar(5),
    计划内容 varchar(2000),
    运行控制 varchar(10)
);
CREATE INDEX ix_设备运行时段设置_设备 ON 设备运行时段设置 (设备);

CREATE TABLE 设备运行计划 (
    ID INTEGER PRIMARY KEY,
    设备 varchar(30),
    年度 int,
    月份 int,
    开始日期 int,
    结束日期 int,
    时段ID int
);
CREATE INDEX ix_设备运行计划_设备 ON 设备运行计划 (设备, 年度, 月份);

CREATE TABLE 设备运行记录 (
    ID INTEGER PRIMARY KEY,
    设备编号 varchar(30),
    年 int,
    月 int,
    日 int,
    时间 varchar(5),
    状态 int,
    状态说明 varchar(2000),
    记录人 varchar(50),
    记录时间 datetime
);
CREATE INDEX ix_设备运行记录_设备 ON 设备运行记录 (设备编号, 年, 月, 日, 时间);

-- The equipment of each department as the plan calendar reads it.
CREATE VIEW 部门设备 AS SELECT 编号, 名称, 部门编号 FROM 设备;
