-- Administrative documents: their types and names, the numbering rule of each
-- name (编码规则), content templates with their pictures, urgency levels and
-- seals. They are maintained by the document-flow module of the wider system;
-- the drafts window only reads them.
CREATE TABLE XZ文件类型 (
    ID INTEGER PRIMARY KEY,
    类型编号 varchar(20) NOT NULL,
    类型名称 varchar(50)
);

CREATE TABLE XZ文件名称 (
    ID INTEGER PRIMARY KEY,
    文件编号 varchar(50),
    文件名称 varchar(100),
    文件类型 varchar(20),
    流程类型 varchar(10),
    是否公告 bit,
    是否通知 bit,
    印章名称 varchar(50),
    审批文件 bit,
    修改路径 bit,
    部门主管审批 bit
);
CREATE INDEX ix_XZ文件名称_文件类型 ON XZ文件名称 (文件类型);

CREATE TABLE XZ文件模板 (
    ID INTEGER PRIMARY KEY,
    行政文件ID integer NOT NULL,
    文件编号 varchar(50),
    模板标题 varchar(200),
    模板文件类型 varchar(10),
    模板内容 text
);
CREATE INDEX ix_XZ文件模板_行政文件ID ON XZ文件模板 (行政文件ID);

CREATE TABLE XZ文件模板图片 (
    ID INTEGER PRIMARY KEY,
    TemplatID integer NOT NULL,
    ImageName varchar(200),
    Image blob
);
CREATE INDEX ix_XZ文件模板图片_TemplatID ON XZ文件模板图片 (TemplatID);

CREATE TABLE XZ紧急程度 (
    ID INTEGER PRIMARY KEY,
    紧急程度 varchar(20),
    时限 int,
    岗位 varchar(50),
    岗位编号 varchar(20),
    序 int
);

CREATE TABLE XZ印章设置 (
    ID INTEGER PRIMARY KEY,
    名称 varchar(50),
    作废日期 datetime
);
