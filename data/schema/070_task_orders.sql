-- Repair task orders, one row per repair report. 打印任务单 is set once the
-- order has been printed on a stored print format.
CREATE TABLE PG派工单 (
    ID INTEGER PRIMARY KEY,
    编号 varchar(20) NOT NULL,
    部门编号 varchar(20),
    管理处 varchar(20),
    报修人 varchar(50),
    地址 varchar(200),
    联系电话 varchar(50),
    报修部位 varchar(50),
    报修时间 datetime,
    报修内容 varchar(500),
    接待人 varchar(50),
    人工费 decimal(18,2) NOT NULL DEFAULT 0,
    材料费 decimal(18,2) NOT NULL DEFAULT 0,
    打印任务单 bit NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ix_PG派工单_编号 ON PG派工单 (编号);
