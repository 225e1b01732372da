-- Maintenance orders: generated from the lines of a month's monthly plans
-- (维保计划编号 and 维保ID name the line) or entered by hand. The state
-- follows from the dates: 派单日期 dispatched, 销单日期 closed, 作废日期
-- voided. Numbers are "WBD" and the serial, at least six digits.
CREATE TABLE 设备维保单 (
    ID INTEGER PRIMARY KEY,
    维保单编号 varchar(20) NOT NULL,
    Serial_number bigint NOT NULL,
    维保日期 datetime,
    部门 varchar(20) NOT NULL,
    年月 varchar(20) NOT NULL,
    设备 varchar(30),
    设备名称 varchar(100),
    维保人 varchar(100),
    维保内容 varchar(4000),
    维保情况 varchar(4000),
    维保计划编号 varchar(40),
    维保ID int,
    完成人 varchar(50),
    完成日期 datetime,
    验收人 varchar(50),
    派单人 varchar(50),
    派单日期 datetime,
    销单人 varchar(50),
    销单日期 datetime,
    作废日期 datetime
);
CREATE UNIQUE INDEX ux_设备维保单_维保单编号 ON 设备维保单 (维保单编号);
CREATE INDEX ix_设备维保单_部门 ON 设备维保单 (部门, 年月);
-- The next serial is the highest one plus one: read from the index, not the table.
CREATE INDEX ix_设备维保单_Serial ON 设备维保单 (Serial_number);
