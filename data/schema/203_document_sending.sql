-- Sending a document: the seal's keeper (who reviews a sealed notice before
-- it goes out) and the delivery rows the document-flow application reads.
-- This client only adds delivery rows; 是否查阅 is set by that application.
ALTER TABLE XZ印章设置 ADD 编号 varchar(20);
ALTER TABLE XZ印章设置 ADD 文件 blob;
ALTER TABLE XZ印章设置 ADD 宽度 int;
ALTER TABLE XZ印章设置 ADD 高度 int;
ALTER TABLE XZ印章设置 ADD 部门 varchar(20);
ALTER TABLE XZ印章设置 ADD 岗位 varchar(20);
ALTER TABLE XZ印章设置 ADD 作废原因 varchar(200);
ALTER TABLE XZ印章设置 ADD 已销毁 int;
ALTER TABLE XZ印章设置 ADD 销毁日期 datetime;
ALTER TABLE XZ印章设置 ADD 销毁人 varchar(20);

CREATE TABLE XZ文件流转情况 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    文件ID int NOT NULL,
    部门 varchar(20),
    岗位 varchar(20),
    顺序 smallint,
    是否主送 smallint,
    是否查阅 smallint,
    盖章环节 smallint,
    送达时间 datetime,
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_XZ文件流转情况_文件ID ON XZ文件流转情况 (文件ID);
