-- Staff, departments and posts. They belong to the personnel module of the
-- wider system; this client only reads them.
CREATE TABLE 职能部门类别 (
    部门类别代号 varchar(20) NOT NULL PRIMARY KEY,
    部门类别名称 varchar(50)
);

CREATE TABLE 职能部门new (
    职能部门编号 varchar(20) NOT NULL PRIMARY KEY,
    职能部门名称 varchar(100),
    职能部门类别代号 varchar(20)
);

CREATE TABLE 岗位类别 (
    岗位类别编号 varchar(20) NOT NULL PRIMARY KEY,
    岗位类别名称 varchar(50)
);

CREATE TABLE 岗位信息new (
    岗位代号 varchar(20) NOT NULL PRIMARY KEY,
    岗位名称 varchar(50),
    职能部门代号 varchar(20),
    岗位类别代号 varchar(20)
);

CREATE TABLE 员工档案 (
    工号 varchar(20) NOT NULL PRIMARY KEY,
    姓名 varchar(50),
    帐号密码 varchar(50),
    离职日期 datetime
);

CREATE TABLE 岗位员工new (
    ID INTEGER PRIMARY KEY,
    员工代号 varchar(20) NOT NULL,
    岗位代号 varchar(20) NOT NULL,
    主要岗位 bit NOT NULL DEFAULT 0,
    离岗日期 datetime
);
CREATE INDEX ix_岗位员工new_员工代号 ON 岗位员工new (员工代号);
