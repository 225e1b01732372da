-- Finance accounts and budget systems. They belong to the finance module of
-- the wider system; this client only reads them (the account picker).
CREATE TABLE 财务科目 (
    科目代号 varchar(20) NOT NULL,
    科目名称 varchar(100),
    上级科目代号 varchar(20),
    终止日期 datetime,
    预算 bit NOT NULL DEFAULT 0,
    非预算 bit NOT NULL DEFAULT 0,
    其他 bit NOT NULL DEFAULT 0,
    冲成本 bit NOT NULL DEFAULT 0,
    向公司借款 bit NOT NULL DEFAULT 0,
    支出项 bit NOT NULL DEFAULT 0,
    科目属性 varchar(20),
    费用类别 varchar(50)
);
CREATE INDEX ix_财务科目_科目代号 ON 财务科目 (科目代号);

-- A budget system applies to one department category for a period.
CREATE TABLE 预算体系索引 (
    ID INTEGER PRIMARY KEY,
    部门类别代号 varchar(20) NOT NULL,
    起始日期 datetime NOT NULL,
    终止日期 datetime
);

CREATE TABLE 预算体系明细表 (
    体系ID int NOT NULL,
    明细科目代号 varchar(20) NOT NULL
);
CREATE INDEX ix_预算体系明细表_体系ID ON 预算体系明细表 (体系ID);
