-- The spare parts and the documents kept for each piece of equipment of a
-- department. The windows store what was typed, so every value column is text.
CREATE TABLE 设备备品备件 (
    ID INTEGER PRIMARY KEY,
    部门编号 varchar(20),
    设备编号 varchar(30),
    名称 varchar(100),
    规格型号 varchar(100),
    数量 varchar(50),
    单价 varchar(50),
    金额 varchar(50),
    生产厂家 varchar(200),
    存放地点 varchar(200),
    保管人 varchar(50),
    备注 varchar(500)
);
CREATE INDEX ix_设备备品备件_设备 ON 设备备品备件 (部门编号, 设备编号);

CREATE TABLE 设备资料档案 (
    ID INTEGER PRIMARY KEY,
    部门编号 varchar(20),
    设备编号 varchar(30),
    名称 varchar(200),
    数量 varchar(50),
    单位 varchar(20),
    存放地点 varchar(200),
    保管人 varchar(50),
    备注 varchar(1000),
    资料类别 varchar(50)
);
CREATE INDEX ix_设备资料档案_设备 ON 设备资料档案 (部门编号, 设备编号);
