-- Routing of administrative documents: the stored path of each document, the
-- default path of a document name (maintained by the document-flow module of
-- the wider system, only read here) and the users' saved custom paths. Paths
-- of the pseudo staff number '00000000' are shared with every user.
CREATE TABLE XZ文件流转路径 (
    ID INTEGER PRIMARY KEY,
    文件ID integer NOT NULL,
    部门 varchar(20),
    岗位 varchar(20),
    顺序 integer,
    是否主送 bit,
    显示收件人 bit,
    部门主管审批 bit
);
CREATE INDEX ix_XZ文件流转路径_文件ID ON XZ文件流转路径 (文件ID);

CREATE TABLE XZ文件默认流转路径设置 (
    ID INTEGER PRIMARY KEY,
    文件编号 varchar(50) NOT NULL,
    部门编号 varchar(20),
    岗位编号 varchar(20),
    环节序号 integer,
    需要回复 bit
);
CREATE INDEX ix_XZ文件默认流转路径设置_文件编号 ON XZ文件默认流转路径设置 (文件编号);

CREATE TABLE XZ自定义流转路径设置 (
    ID INTEGER PRIMARY KEY,
    工号 varchar(20) NOT NULL,
    路径名称 varchar(100),
    单级 integer
);
CREATE INDEX ix_XZ自定义流转路径设置_工号 ON XZ自定义流转路径设置 (工号);

CREATE TABLE XZ自定义流转路径详细 (
    ID INTEGER PRIMARY KEY,
    LJID integer NOT NULL,
    序号 integer,
    部门编号 varchar(20),
    部门名称 varchar(100),
    岗位编号 varchar(20),
    岗位名称 varchar(50),
    审批人 varchar(50),
    审批人Eng varchar(50)
);
CREATE INDEX ix_XZ自定义流转路径详细_LJID ON XZ自定义流转路径详细 (LJID);
