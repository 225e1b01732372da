-- The stock module's receipts, read to find what a warehouse holds of a
-- material and at what average price. 入库日期 stays Null until the receipt
-- is posted; 领用 grows as requisitions are posted against a line.
CREATE TABLE KC入库单 (
    ID INTEGER PRIMARY KEY,
    入库单编号 varchar(30) NOT NULL,
    仓库编号 varchar(20),
    材料编号 varchar(30),
    入库日期 datetime
);
CREATE UNIQUE INDEX ux_KC入库单_入库单编号 ON KC入库单 (入库单编号);
CREATE INDEX ix_KC入库单_材料编号 ON KC入库单 (材料编号, 仓库编号);

CREATE TABLE KC入库单详细 (
    ID INTEGER PRIMARY KEY,
    入库单编号 varchar(30) NOT NULL,
    数量 decimal(18, 3) NOT NULL DEFAULT 0,
    领用 decimal(18, 3) NOT NULL DEFAULT 0,
    单价 decimal(18, 4),
    -- 1: bought through central purchasing; only such lines are stock here.
    统一采购 bit NOT NULL DEFAULT 0
);
CREATE INDEX ix_KC入库单详细_入库单编号 ON KC入库单详细 (入库单编号);

-- Which departments each warehouse serves (one row per pair).
CREATE TABLE KC仓库对应服务部门 (
    ID INTEGER PRIMARY KEY,
    仓库编号 varchar(20) NOT NULL,
    部门编号 varchar(20) NOT NULL
);
CREATE UNIQUE INDEX ux_KC仓库对应服务部门 ON KC仓库对应服务部门 (部门编号, 仓库编号);
