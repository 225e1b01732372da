-- What closing a completed task order posts: each requisition's link to the
-- material line it serves and the receipt lines it drew from (stock side),
-- the invoice data of an issued invoice and the receivable (finance side),
-- and the numbering rules the requisitions read.

-- One row per requisition; 清单ID is the material line (PG维修材料清单.ID).
CREATE TABLE KC领用单对应清单 (
    ID INTEGER PRIMARY KEY,
    领用单编号 varchar(30) NOT NULL,
    清单编号 varchar(30),
    清单ID int,
    清单类别 varchar(20),
    申请数量 decimal(18, 3),
    已领用 decimal(18, 3),
    单价 decimal(18, 2),
    领用数量 decimal(18, 3),
    金额 decimal(18, 2),
    对应入库详细ID int
);
CREATE INDEX ix_KC领用单对应清单_领用单编号 ON KC领用单对应清单 (领用单编号);
CREATE INDEX ix_KC领用单对应清单_清单ID ON KC领用单对应清单 (清单ID);

-- Which receipt lines supplied a requisition, oldest receipt first.
CREATE TABLE KC领用申领对应 (
    ID INTEGER PRIMARY KEY,
    领用清单ID int NOT NULL,
    申领清单ID int,
    对应入库单详细ID int NOT NULL,
    领用数 decimal(18, 3) NOT NULL
);
CREATE INDEX ix_KC领用申领对应_领用清单ID ON KC领用申领对应 (领用清单ID);

-- The lines of an issued invoice (票据id is 票据.ID).
CREATE TABLE 票据开票数据 (
    ID INTEGER PRIMARY KEY,
    票据编号 varchar(30),
    摘要 varchar(200),
    数量 decimal(18, 3),
    单价 decimal(18, 2),
    单位 varchar(20),
    金额 decimal(18, 2),
    科目代号 varchar(20),
    票据id int,
    入库单编号 varchar(30),
    收费项目代号 varchar(20),
    项目 varchar(100)
);
CREATE INDEX ix_票据开票数据_票据id ON 票据开票数据 (票据id);

-- Receivables: a resident's (ZH_ID) or a commercial customer's (客户编号).
-- ZJ_CNY is the month charged ("YYYYMM"), ZJ_SKRQ the day the fee was taken.
CREATE TABLE WYZJ (
    ZJ_ID INTEGER PRIMARY KEY,
    ZH_ID integer,
    客户编号 varchar(50),
    ZJ_CNY varchar(6),
    票据入库单编号 varchar(30),
    发票号码 varchar(30),
    ZJ_SKRQ datetime,
    ZJ_je decimal(18, 2),
    ZJ_LX varchar(20),
    ZJ_DX varchar(100),
    备注 varchar(500)
);
CREATE INDEX ix_WYZJ_ZH_ID ON WYZJ (ZH_ID);

-- How the documents of a kind are numbered; the requisitions read the row
-- 编号 '物资管理', 名称 '领用单'. 流水号位数 Null means six digits.
CREATE TABLE 编码规则 (
    ID INTEGER PRIMARY KEY,
    编号 varchar(50) NOT NULL,
    名称 varchar(50) NOT NULL,
    文头 varchar(20),
    是否部门简称 bit,
    是否含年 bit,
    是否含月 bit,
    是否含日 bit,
    流水号位数 int
);
