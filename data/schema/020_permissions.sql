-- Menu permissions: groups of menu items granted to posts, and the special
-- permissions that widen a window's scope. Read only here.
CREATE TABLE GroupPrivilege (
    ID INTEGER PRIMARY KEY,
    GroupID varchar(20) NOT NULL,
    FormName varchar(100),
    Popedom bit
);

CREATE TABLE 岗位权限设置 (
    ID INTEGER PRIMARY KEY,
    组代号 varchar(20) NOT NULL,
    岗位代号 varchar(20) NOT NULL,
    授权 bit NOT NULL DEFAULT 0
);
CREATE INDEX ix_岗位权限设置_岗位代号 ON 岗位权限设置 (岗位代号);

CREATE TABLE 专项审核权限表 (
    ID INTEGER PRIMARY KEY,
    类型 varchar(50) NOT NULL,
    部门代号 varchar(20),
    岗位代号 varchar(20)
);
