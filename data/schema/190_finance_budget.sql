-- The budget, claim, personnel-cost and voucher tables of the wider finance
-- system, as far as this client reads or writes them: the funds freeze of a
-- confirmed project checks the department's budget balance here and writes
-- its transfer voucher into the income vouchers.
CREATE TABLE 预算计划 (
    ID INTEGER PRIMARY KEY,
    计划编号 varchar(40) NOT NULL,
    部门代号 varchar(20) NOT NULL,
    年度 varchar(4) NOT NULL,
    审核通过 bit NOT NULL DEFAULT 0,
    审核完成日期 datetime
);
CREATE INDEX ix_预算计划_部门代号 ON 预算计划 (部门代号, 年度);

CREATE TABLE 预算详细 (
    ID INTEGER PRIMARY KEY,
    计划编号 varchar(40) NOT NULL,
    科目代码 varchar(20) NOT NULL,
    数据来源 varchar(20),
    一月 decimal(18,2),
    二月 decimal(18,2),
    三月 decimal(18,2),
    四月 decimal(18,2),
    五月 decimal(18,2),
    六月 decimal(18,2),
    七月 decimal(18,2),
    八月 decimal(18,2),
    九月 decimal(18,2),
    十月 decimal(18,2),
    十一月 decimal(18,2),
    十二月 decimal(18,2)
);
CREATE INDEX ix_预算详细_计划编号 ON 预算详细 (计划编号, 科目代码);

CREATE TABLE 预算调整审批单 (
    ID INTEGER PRIMARY KEY,
    预算计划编号 varchar(40) NOT NULL,
    是否通过 bit NOT NULL DEFAULT 0
);
CREATE INDEX ix_预算调整审批单_预算计划编号 ON 预算调整审批单 (预算计划编号);

CREATE TABLE 预算调整详细 (
    ID INTEGER PRIMARY KEY,
    预算调整ID int NOT NULL,
    科目代码 varchar(20) NOT NULL,
    月份 varchar(4) NOT NULL,
    拟调整预算额 decimal(18,2) NOT NULL DEFAULT 0,
    原预算金额 decimal(18,2) NOT NULL DEFAULT 0
);
CREATE INDEX ix_预算调整详细_预算调整ID ON 预算调整详细 (预算调整ID, 科目代码);

CREATE TABLE 人事费用 (
    ID INTEGER PRIMARY KEY,
    预算科目 varchar(20),
    金额 decimal(18,2) NOT NULL DEFAULT 0,
    预算 bit NOT NULL DEFAULT 0,
    预算部门 varchar(20),
    日期 datetime
);
CREATE INDEX ix_人事费用_预算部门 ON 人事费用 (预算部门, 预算科目, 日期);

-- Expense claims; 出纳退回 is set when the cashier hands a claim back.
CREATE TABLE 报销单表 (
    报销单ID INTEGER PRIMARY KEY,
    部门代号 varchar(20),
    报批日期 datetime,
    审批通过 bit NOT NULL DEFAULT 0,
    审批日期 datetime,
    作废日期 datetime,
    报销类型 varchar(20),
    报销单类型 varchar(20),
    出纳退回 bit NOT NULL DEFAULT 0,
    报销单编号 varchar(20),
    流水号 int,
    报销费用类别 varchar(50),
    报销日期 datetime,
    付款方式 varchar(50),
    对方单位名称 varchar(200),
    对方帐号 varchar(50),
    对方银行 varchar(100),
    制单人 varchar(20),
    报销人 varchar(20),
    备注 varchar(500),
    一事一报 bit NOT NULL DEFAULT 0,
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_报销单表_报销单编号 ON 报销单表 (报销单编号);
CREATE INDEX ix_报销单表_部门代号 ON 报销单表 (部门代号, 报批日期);

CREATE TABLE 报销单明细 (
    ID INTEGER PRIMARY KEY,
    报销单ID int NOT NULL,
    科目代号 varchar(20),
    金额 decimal(18,2) NOT NULL DEFAULT 0,
    摘要 varchar(500),
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_报销单明细_报销单ID ON 报销单明细 (报销单ID, 科目代号);

-- Income vouchers of every module; 流水号 is one serial for all of them.
CREATE TABLE 收入凭证 (
    ID INTEGER PRIMARY KEY,
    凭证编号 varchar(20) NOT NULL,
    收款部门编号 varchar(20),
    凭证日期 datetime,
    收款方式 varchar(20),
    交审日期 datetime,
    摘要 varchar(500),
    金额 decimal(18,2),
    制单人 varchar(50),
    打印 bit NOT NULL DEFAULT 0,
    打印日期 datetime,
    审批日期 datetime,
    审批同意 bit,
    审批部门代号 varchar(20),
    审批人 varchar(50),
    流水号 int,
    作废日期 datetime,
    借方金额 decimal(18,2),
    转帐 bit NOT NULL DEFAULT 0,
    预算转账 bit NOT NULL DEFAULT 0,
    借方科目 varchar(1000)
);
CREATE UNIQUE INDEX ix_收入凭证_凭证编号 ON 收入凭证 (凭证编号);
CREATE INDEX ix_收入凭证_收款部门编号 ON 收入凭证 (收款部门编号, 凭证日期);

CREATE TABLE 收入凭证明细 (
    ID INTEGER PRIMARY KEY,
    凭证ID int NOT NULL,
    摘要 varchar(200),
    科目代号 varchar(20),
    科目名称 varchar(100),
    贷方金额 decimal(18,2) NOT NULL DEFAULT 0,
    借方金额 decimal(18,2) NOT NULL DEFAULT 0
);
CREATE INDEX ix_收入凭证明细_凭证ID ON 收入凭证明细 (凭证ID, 科目代号);
