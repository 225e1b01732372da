-- Stock side: the warehouses and the requisitions that closing a task order
-- posts for its warehouse materials. 领用日期 stays Null until the stock side
-- confirms the pickup.
CREATE TABLE KC仓库设置 (
    仓库编号 varchar(20) NOT NULL PRIMARY KEY,
    仓库名称 varchar(100),
    部门编号 varchar(20)
);

CREATE TABLE KC领用单 (
    ID INTEGER PRIMARY KEY,
    领用单编号 varchar(30) NOT NULL,
    流水号 int,
    提交日期 datetime,
    领用日期 datetime,
    仓库编号 varchar(20),
    部门编号 varchar(20),
    领用人工号 varchar(20),
    材料编号 varchar(30),
    材料名称 varchar(100),
    规格 varchar(100),
    单位 varchar(20),
    领出数量 decimal(18, 3),
    维修单编号 varchar(30),
    领用用途 varchar(20),
    单价 decimal(18, 2),
    金额 decimal(18, 2),
    科目代号 varchar(20),
    预算 bit
);
CREATE UNIQUE INDEX ix_KC领用单_领用单编号 ON KC领用单 (领用单编号);
CREATE INDEX ix_KC领用单_部门编号 ON KC领用单 (部门编号);
