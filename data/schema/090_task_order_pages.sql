-- What the task-order view shows of an order beyond reception: the
-- appointment, the closing and the return visit.
ALTER TABLE PG派工单 ADD COLUMN 预约时间 datetime;
ALTER TABLE PG派工单 ADD COLUMN 故障现象 varchar(500);
ALTER TABLE PG派工单 ADD COLUMN 维修情况 varchar(500);
ALTER TABLE PG派工单 ADD COLUMN 材料消耗 varchar(500);
ALTER TABLE PG派工单 ADD COLUMN 维修开始时间 datetime;
ALTER TABLE PG派工单 ADD COLUMN 维修结束时间 datetime;
ALTER TABLE PG派工单 ADD COLUMN 维修人 varchar(200);
ALTER TABLE PG派工单 ADD COLUMN 发票号码 varchar(50);
ALTER TABLE PG派工单 ADD COLUMN 费用自理 bit;
ALTER TABLE PG派工单 ADD COLUMN 维修完成 bit;
ALTER TABLE PG派工单 ADD COLUMN 未完成原因 varchar(500);
ALTER TABLE PG派工单 ADD COLUMN 是否签字 bit;
ALTER TABLE PG派工单 ADD COLUMN 签字人 varchar(50);
ALTER TABLE PG派工单 ADD COLUMN 评价 varchar(20);
ALTER TABLE PG派工单 ADD COLUMN 建议 varchar(500);
ALTER TABLE PG派工单 ADD COLUMN 回访人 varchar(50);
ALTER TABLE PG派工单 ADD COLUMN 回访时间 datetime;
ALTER TABLE PG派工单 ADD COLUMN 回访方式 varchar(20);
ALTER TABLE PG派工单 ADD COLUMN 回访结果 varchar(20);
ALTER TABLE PG派工单 ADD COLUMN 发票确认 bit;
ALTER TABLE PG派工单 ADD COLUMN 确认人 varchar(50);

-- One row per printed work contact sheet; the contact-sheet list shows each
-- person's latest print of a sheet. 打印日期 is the text "yyyy-mm-dd hh:mm".
CREATE TABLE PG工作联系单打印记录 (
    ID INTEGER PRIMARY KEY,
    联系单号 varchar(50),
    任务单编号 varchar(20),
    打印日期 varchar(20),
    工号 varchar(20),
    姓名 varchar(50)
);
CREATE INDEX ix_PG工作联系单打印记录_联系单号 ON PG工作联系单打印记录 (联系单号);
