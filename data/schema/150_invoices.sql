-- Invoice books of the finance module and the stock module's material uses.
-- The closing window reads them to offer the books a department may issue
-- from, their blank invoices, and the cost accounts of repair materials.

-- Invoice kinds; 定额 marks fixed-amount (quota) invoices, typed by hand.
CREATE TABLE 票据类型 (
    ID INTEGER PRIMARY KEY,
    票据类型代号 varchar(20) NOT NULL,
    票据类型 varchar(50),
    定额 bit NOT NULL DEFAULT 0
);

-- A book of invoices taken into stock.
CREATE TABLE 票据入库单 (
    ID INTEGER PRIMARY KEY,
    入库单编号 varchar(30) NOT NULL,
    票据类型编号 varchar(20),
    入库日期 datetime
);
CREATE INDEX ix_票据入库单_入库单编号 ON 票据入库单 (入库单编号);

-- A hand-out of books to a department; its books are listed below.
CREATE TABLE 票据领用记录 (
    ID INTEGER PRIMARY KEY,
    票据领用记录编号 varchar(30) NOT NULL,
    领用部门代号 varchar(20),
    领用日期 datetime
);
CREATE INDEX ix_票据领用记录_领用部门代号 ON 票据领用记录 (领用部门代号);

-- A book stays usable until it is written off or returned.
CREATE TABLE 票据领用清单 (
    ID INTEGER PRIMARY KEY,
    领用记录编号 varchar(30) NOT NULL,
    入库单编号 varchar(30) NOT NULL,
    核销日期 datetime,
    归还日期 datetime
);
CREATE INDEX ix_票据领用清单_领用记录编号 ON 票据领用清单 (领用记录编号);

-- One invoice of a book; blank while neither issued nor voided.
CREATE TABLE 票据 (
    ID INTEGER PRIMARY KEY,
    入库单编号 varchar(30) NOT NULL,
    票据编号 varchar(30) NOT NULL,
    付款人 varchar(200),
    金额 decimal(18,2),
    收款日期 datetime,
    开票人 varchar(20),
    收款人 varchar(20),
    收款方式 varchar(20),
    开票部门编号 varchar(20),
    开票日期 datetime,
    作废日期 datetime
);
CREATE INDEX ix_票据_入库单编号 ON 票据 (入库单编号);

-- 共用部门编号 may issue from the books handed to 领用部门编号.
CREATE TABLE 票据共用设置 (
    ID INTEGER PRIMARY KEY,
    领用部门编号 varchar(20) NOT NULL,
    共用部门编号 varchar(20) NOT NULL
);
CREATE INDEX ix_票据共用设置_共用部门编号 ON 票据共用设置 (共用部门编号);

-- Purposes of stock issues; 工程维修 marks those of repair work.
CREATE TABLE KC领用用途 (
    ID INTEGER PRIMARY KEY,
    编号 varchar(20) NOT NULL,
    用途 varchar(100),
    工程维修 bit NOT NULL DEFAULT 0
);

-- The cost accounts a purpose may be booked to.
CREATE TABLE KC领用用途对应科目 (
    ID INTEGER PRIMARY KEY,
    用途ID int NOT NULL,
    科目编号 varchar(20) NOT NULL
);
CREATE INDEX ix_KC领用用途对应科目_用途ID ON KC领用用途对应科目 (用途ID);
