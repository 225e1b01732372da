-- Material lines of a task order, written line by line by the closing window.
-- 仓库 holds the warehouse as "编号 名称"; 代购单价 is the purchase price of a
-- bought material or the stock average of a material priced on it.
-- A deleted line's ID is never given again, as the shared database's identity
-- columns: a window still holding it must not reach another order's line.
CREATE TABLE PG维修材料清单 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    派工单编号 nvarchar(20) NOT NULL,
    材料来源 nvarchar(10),
    材料编号 nvarchar(30),
    材料名称 nvarchar(100),
    规格型号 nvarchar(100),
    仓库 nvarchar(100),
    单价 decimal(18,4),
    代购单价 decimal(18,4),
    数量 decimal(18,3),
    金额 decimal(18,2),
    毛利 decimal(18,2),
    毛利对应科目 nvarchar(50),
    领用确认 bit,
    领用单编号 nvarchar(30),
    备注 nvarchar(200),
    UpdateDate datetime,
    CzyDH varchar(20)
);
CREATE INDEX ix_PG维修材料清单_派工单编号 ON PG维修材料清单 (派工单编号);
