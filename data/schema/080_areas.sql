-- Areas: named groups of management offices. The managers of an area decide
-- which offices the repair windows offer a user; its repair staff are the
-- workers those windows dispatch.
CREATE TABLE 区域设置 (
    ID INTEGER PRIMARY KEY,
    区域编号 varchar(10) NOT NULL,
    区域名称 varchar(50),
    区域说明 varchar(200),
    流水号 int
);
CREATE UNIQUE INDEX ux_区域设置_区域编号 ON 区域设置 (区域编号);

-- The offices of each area; one row per pair, removed by deleting it.
CREATE TABLE 区域对应管理处 (
    ID INTEGER PRIMARY KEY,
    区域码 varchar(10) NOT NULL,
    管理处码 varchar(20) NOT NULL,
    报修人指定维修人 bit,
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_区域对应管理处_区域码 ON 区域对应管理处 (区域码);

-- Area managers and area repair staff: in force while 终止日期 is Null, never deleted.
CREATE TABLE 区域管理人员 (
    ID INTEGER PRIMARY KEY,
    区域号 varchar(10),
    工号 varchar(20),
    姓名 varchar(50),
    岗位 varchar(100),
    说明 varchar(200),
    终止日期 datetime,
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_区域管理人员_工号 ON 区域管理人员 (工号);
CREATE INDEX ix_区域管理人员_区域号 ON 区域管理人员 (区域号);

CREATE TABLE PG区域维修人员 (
    ID INTEGER PRIMARY KEY,
    区域号 varchar(10),
    工号 varchar(20),
    姓名 varchar(50),
    岗位 varchar(100),
    说明 varchar(200),
    终止日期 datetime,
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_PG区域维修人员_区域号 ON PG区域维修人员 (区域号);

-- Engineering maintenance staff of each management office (管理处 Null: of no office).
CREATE TABLE PG维修人员 (
    ID INTEGER PRIMARY KEY,
    管理处 varchar(20),
    工号 varchar(20),
    姓名 varchar(50),
    岗位 varchar(100),
    说明 varchar(200),
    终止日期 datetime
);
CREATE INDEX ix_PG维修人员_管理处 ON PG维修人员 (管理处);
