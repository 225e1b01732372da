-- Work contact sheets: raised by the closing of an unfinished repair for its
-- follow-up order, decided later (dispatch or void the follow-up order). A
-- sheet is pending while 处理日期 is Null.
CREATE TABLE PG工作联系单 (
    ID INTEGER PRIMARY KEY,
    联系单编号 varchar(20) NOT NULL,
    流水号 integer,
    PG派工单ID integer,
    任务单号 varchar(20),
    联系原因 varchar(500),
    勘查人 varchar(50),
    经办人 varchar(100),
    联系单日期 datetime,
    updatedate datetime,
    CzyDH varchar(20),
    -- the decision
    处理日期 datetime,
    处理人 varchar(50),
    处理结果 varchar(500),
    部门 varchar(20),
    岗位 varchar(20),
    工号 varchar(20)
);
CREATE UNIQUE INDEX ux_PG工作联系单_联系单编号 ON PG工作联系单 (联系单编号);
