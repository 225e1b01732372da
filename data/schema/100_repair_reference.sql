-- Reference data of the repair service: the code tables the repair windows
-- offer as choices, repair items with their standard hours, labour-hour rates
-- and material prices of each office, the charge item of repair fees, the
-- return-visit questionnaire and the outside contractor of each office and
-- repair category.

-- Repair categories: a generated code (流水号 formatted "000"); a category
-- leaves the choice lists by an end date. Task orders refer to it by code.
CREATE TABLE PG报修类别设置 (
    ID INTEGER PRIMARY KEY,
    类别编号 varchar(10) NOT NULL,
    类别名称 varchar(50),
    终止日期 datetime,
    流水号 int
);
CREATE UNIQUE INDEX ux_PG报修类别设置_类别编号 ON PG报修类别设置 (类别编号);

CREATE TABLE PG报修部位设置 (
    ID INTEGER PRIMARY KEY,
    部位编号 varchar(10) NOT NULL,
    部位名称 varchar(50),
    部位说明 varchar(200),
    流水号 int
);
CREATE UNIQUE INDEX ux_PG报修部位设置_部位编号 ON PG报修部位设置 (部位编号);

-- Categories of repair items; the code is typed by the user.
CREATE TABLE 维修项目类别 (
    ID INTEGER PRIMARY KEY,
    编号 varchar(20),
    名称 varchar(50),
    说明 varchar(200)
);
CREATE UNIQUE INDEX ux_维修项目类别_编号 ON 维修项目类别 (编号);

CREATE TABLE PG常用报修内容 (
    ID INTEGER PRIMARY KEY,
    常用报修内容 varchar(500)
);

-- Repair items with their standard hours. 使用次数 is counted up by the
-- closing window each time an item is used on a labour line.
CREATE TABLE 维修项目工时设置 (
    ID INTEGER PRIMARY KEY,
    类别编号 varchar(20),
    编号 varchar(20) NOT NULL,
    名称 varchar(100),
    工时 decimal(18,2),
    设置日期 datetime,
    终止日期 datetime,
    备注 varchar(200),
    使用次数 int NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX ux_维修项目工时设置_编号 ON 维修项目工时设置 (编号);
CREATE INDEX ix_维修项目工时设置_类别编号 ON 维修项目工时设置 (类别编号);

-- The stock module's material catalogue; read here to pick priced materials.
CREATE TABLE KC材料分类 (
    ID INTEGER PRIMARY KEY,
    上级类别ID int,
    分类名称 varchar(50),
    级别 int
);

CREATE TABLE KC材料设置 (
    ID INTEGER PRIMARY KEY,
    材料编号 varchar(30) NOT NULL,
    材料名称 varchar(100),
    规格型号 varchar(100),
    计量单位 varchar(20),
    所属类别ID int,
    终止 bit NOT NULL DEFAULT 0,
    -- The serial of a temporary material ("临时-" and the serial in eight digits).
    流水号 int
);
CREATE INDEX ix_KC材料设置_所属类别ID ON KC材料设置 (所属类别ID);

-- Prices of the materials charged in paid repair service, per office. 牌价 is
-- the unit price ("固定牌价") or the factor on the purchase price
-- ("按采购价*比例"). In force from 执行日期 while 终止日期 is Null.
CREATE TABLE PG有偿服务材料牌价 (
    ID INTEGER PRIMARY KEY,
    管理处 varchar(20),
    材料编号 varchar(30),
    材料名称 varchar(100),
    规格型号 varchar(100),
    单位 varchar(20),
    计价方式 varchar(20),
    牌价 decimal(18,4),
    执行日期 datetime,
    终止日期 datetime,
    毛利对应科目编号 varchar(150),
    UpdateDate datetime,
    CzyDH varchar(20)
);
CREATE INDEX ix_PG有偿服务材料牌价_管理处 ON PG有偿服务材料牌价 (管理处);

-- The price of one hour of repair labour, per office and period.
CREATE TABLE PG维修工时收费标准设置 (
    ID INTEGER PRIMARY KEY,
    管理处代号 varchar(20),
    工时单价 decimal(18,2),
    设置日期 datetime,
    终止日期 datetime,
    备注 varchar(200)
);
CREATE INDEX ix_PG维修工时收费标准设置_管理处代号 ON PG维修工时收费标准设置 (管理处代号);

-- Charge items of the charging module; 维修费对应 marks the one item that
-- receives the repair fees.
CREATE TABLE SetupSFXM (
    ID INTEGER PRIMARY KEY,
    DH varchar(20) NOT NULL,
    XM varchar(100),
    对应科目 varchar(20),
    维修费对应 bit DEFAULT 0
);

-- The return-visit questionnaire: questions and their answer options.
CREATE TABLE PG回访内容 (
    ID INTEGER PRIMARY KEY,
    内容 varchar(200) NOT NULL,
    说明 varchar(500)
);

CREATE TABLE PG回访内容选项 (
    ID INTEGER PRIMARY KEY,
    内容ID int NOT NULL,
    选项 varchar(200) NOT NULL
);
CREATE INDEX ix_PG回访内容选项_内容ID ON PG回访内容选项 (内容ID);

-- The outside contractor that repairs one category for one office, and when.
CREATE TABLE PG报修类别对应外委单位 (
    ID INTEGER PRIMARY KEY,
    管理处代号 varchar(20),
    管理处名称 varchar(100),
    报修类别代号 varchar(10),
    报修类别名称 varchar(50),
    外委单位名称 varchar(100),
    开始日期 datetime,
    结束日期 datetime,
    czydh varchar(80),
    updatedate datetime
);
CREATE INDEX ix_PG报修类别对应外委单位_管理处代号 ON PG报修类别对应外委单位 (管理处代号);


-- Departments of the engineering-repair kind offer themselves as contractors.
ALTER TABLE 职能部门new ADD 工程维修类 bit NOT NULL DEFAULT 0;
