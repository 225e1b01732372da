-- The contact-sheet list reads a range of sheet dates.
CREATE INDEX ix_PG工作联系单_联系单日期 ON PG工作联系单 (联系单日期);
-- A sheet finds its follow-up order by the sheet number.
CREATE INDEX ix_PG派工单_联系单编号 ON PG派工单 (联系单编号);

-- The staff who may decide contact sheets; a row is in force while 终止日期
-- is Null. Rows are ended, never deleted.
CREATE TABLE PG联系单处理人员 (
    ID INTEGER PRIMARY KEY,
    部门编号 varchar(20),
    岗位编号 varchar(20),
    工号 varchar(20),
    姓名 varchar(50),
    说明 varchar(200),
    开始日期 datetime,
    终止日期 datetime,
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_PG联系单处理人员_工号 ON PG联系单处理人员 (工号);
