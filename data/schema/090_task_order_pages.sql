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
