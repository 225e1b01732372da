-- Saved administrative documents: the record with its content, the pictures
-- of an HTML document, the attachments, and the attachment templates a
-- document name prescribes (maintained by the document-flow module, only
-- read here). 流水号 is a 16-bit serial per 文头, as in the shared database.
-- Keys are never given twice, as the shared database's identity columns.
CREATE TABLE XZ文件记录 (
    UniqueID INTEGER PRIMARY KEY AUTOINCREMENT,
    编号 varchar(50),
    文头 varchar(20),
    年 int,
    月 int,
    日 int,
    流水号 smallint,
    文件类型 varchar(50),
    审批文件 int,
    是否通知 bit,
    是否公告 bit,
    文件标题 varchar(200),
    模板类型 varchar(10),
    文件内容 blob,
    文件修改内容 blob,
    部门 varchar(20),
    岗位 varchar(20),
    是否回复 int,
    是否发送 int,
    是否作废 int,
    是否结束 int,
    发送日期 datetime,
    拟稿人 varchar(20),
    拟稿日期 datetime,
    紧急程度 varchar(20),
    到期日期 datetime,
    印章名称 varchar(50),
    流转类型 varchar(10),
    允许修改 int,
    收件岗位 varchar(20),
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_XZ文件记录_文头_编号 ON XZ文件记录 (文头, 编号);
CREATE INDEX ix_XZ文件记录_编号 ON XZ文件记录 (编号);

CREATE TABLE XZ文件记录图片 (
    ID INTEGER PRIMARY KEY,
    FileID integer NOT NULL,
    ImageName varchar(200),
    Image blob
);
CREATE INDEX ix_XZ文件记录图片_FileID ON XZ文件记录图片 (FileID);

CREATE TABLE XZ文件附件 (
    UniqueID INTEGER PRIMARY KEY AUTOINCREMENT,
    行政文件ID integer NOT NULL,
    附件标题 varchar(200),
    扩展名 varchar(50),
    附件内容 blob,
    原附件ID integer,
    修订附件ID integer,
    模板附件 bit,
    编辑人 varchar(20),
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_XZ文件附件_行政文件ID ON XZ文件附件 (行政文件ID);

CREATE TABLE XZ文件附件模板 (
    ID INTEGER PRIMARY KEY,
    文件编号 varchar(50),
    模板标题 varchar(200),
    模板文件类型 varchar(20),
    模板内容 blob
);
CREATE INDEX ix_XZ文件附件模板_文件编号 ON XZ文件附件模板 (文件编号);
