-- Maintenance plans of a department: a yearly plan (年度 1, 年月 the year)
-- or a monthly plan (年度 0, 年月 "2019年3月"), its lines per equipment and
-- month, the approval route of each planning department and the approval
-- steps a submitted plan has reached. 维保单 marks a line an order was made
-- from.
CREATE TABLE 设备年度维护计划 (
    ID INTEGER PRIMARY KEY,
    计划编号 varchar(40) NOT NULL,
    部门 varchar(20),
    年月 varchar(20),
    预算 decimal(18,2),
    Serial_number int,
    年度 smallint,
    提交日期 datetime,
    审批日期 datetime,
    通过 int
);
CREATE UNIQUE INDEX ux_设备年度维护计划_计划编号 ON 设备年度维护计划 (计划编号);
CREATE INDEX ix_设备年度维护计划_部门 ON 设备年度维护计划 (部门, 年月);

CREATE TABLE 设备年度养护计划详细 (
    ID INTEGER PRIMARY KEY,
    计划编号 varchar(40),
    设备编号 varchar(30),
    月份 varchar(10),
    内容 varchar(4000),
    费用 decimal(18,2),
    维保单 int
);
CREATE INDEX ix_设备年度养护计划详细_计划编号 ON 设备年度养护计划详细 (计划编号);

CREATE TABLE 设备养护计划审批流程 (
    ID INTEGER PRIMARY KEY,
    计划部门 varchar(20),
    环节号 int,
    部门 varchar(20),
    岗位 varchar(20)
);

CREATE TABLE 设备养护计划审批 (
    ID INTEGER PRIMARY KEY,
    计划编号 varchar(40),
    环节 int,
    部门 varchar(20),
    岗位 varchar(20),
    姓名 varchar(50),
    审批意见 varchar(2000),
    同意 int,
    审批时间 datetime
);
CREATE INDEX ix_设备养护计划审批_计划编号 ON 设备养护计划审批 (计划编号);
