-- Delegations of an authority from one post to another for a period.
CREATE TABLE 权限委托设置 (
    ID INTEGER PRIMARY KEY,
    岗位 varchar(20) NOT NULL,
    受委托岗位 varchar(20) NOT NULL,
    委托类型 varchar(50) NOT NULL,
    委托开始日期 datetime,
    委托结束日期 datetime
);
