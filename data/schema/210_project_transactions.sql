-- Contract types of the wider system; the payment contracts (合同类别
-- '付款合同') number the construction contracts, 字 beginning the number.
CREATE TABLE 合同类型 (
    ID INTEGER PRIMARY KEY,
    合同类型编号 varchar(20) NOT NULL,
    合同类型 varchar(50),
    合同类别 varchar(20),
    对应科目 varchar(40),
    字 varchar(20),
    科目名称 varchar(200),
    单级流转 bit
);

-- Payment plans: of a construction contract (by 合同编号) and of a project
-- without contract (by its 立项编号 in 工程编号). 余额 is lowered by the
-- payment confirmation of contract plans only.
CREATE TABLE 合同付款计划表 (
    ID INTEGER PRIMARY KEY,
    合同编号 varchar(30) NOT NULL,
    付款日期 datetime,
    付款条件 varchar(500),
    付款金额 decimal(18,2),
    余额 decimal(18,2)
);
CREATE INDEX ix_合同付款计划表_合同编号 ON 合同付款计划表 (合同编号);

CREATE TABLE 零星工程付款计划表 (
    ID INTEGER PRIMARY KEY,
    工程编号 varchar(40) NOT NULL,
    付款日期 datetime,
    付款条件 varchar(500),
    付款金额 decimal(18,2),
    余额 decimal(18,2)
);
CREATE INDEX ix_零星工程付款计划表_工程编号 ON 零星工程付款计划表 (工程编号);

-- Payments made on a plan row; only rows with 作废 = 0 count as paid.
CREATE TABLE 合同付款记录 (
    ID INTEGER PRIMARY KEY,
    合同付款计划ID int NOT NULL,
    付款日期 datetime,
    付款金额 decimal(18,2),
    凭证编号 varchar(20),
    支付确认单编号 varchar(30),
    科目代号 varchar(40),
    作废 bit NOT NULL DEFAULT 0
);
CREATE INDEX ix_合同付款记录_合同付款计划ID ON 合同付款记录 (合同付款计划ID);

CREATE TABLE 零星工程付款记录 (
    ID INTEGER PRIMARY KEY,
    计划ID int NOT NULL,
    付款日期 datetime,
    付款金额 decimal(18,2),
    作废 bit NOT NULL DEFAULT 0
);
CREATE INDEX ix_零星工程付款记录_计划ID ON 零星工程付款记录 (计划ID);

-- What a project is to receive from other parties: one row per funding
-- channel whose lines carry no account; 金额 is kept from the first save.
CREATE TABLE 零星工程应收应分摊台账 (
    ID INTEGER PRIMARY KEY,
    工程项目编号 varchar(40) NOT NULL,
    管理处 varchar(20),
    部门 varchar(20),
    台账资金 varchar(100),
    对方单位 varchar(200),
    是否分摊 bit,
    金额 decimal(18,2),
    日期 datetime
);
CREATE INDEX ix_零星工程应收应分摊台账_工程项目编号 ON 零星工程应收应分摊台账 (工程项目编号);
