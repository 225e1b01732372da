-- The estates as the estate-management module keeps them, read here only:
-- buildings and their rooms or shop units, owners, house kinds, the letting
-- of shop units (statuses, owners, contracts, customers) and the equipment
-- that a department looks after.

-- Buildings of an office. The address is the eight parts 地址1 字1 … 地址4 字4
-- (house numbers held as text, each followed by its word: 3 栋 2 单元).
CREATE TABLE 楼表 (
    L_ID INTEGER PRIMARY KEY,
    管理处 varchar(20),
    楼编号 varchar(20),
    地址1 varchar(20),
    字1 varchar(10),
    地址2 varchar(20),
    字2 varchar(10),
    地址3 varchar(20),
    字3 varchar(10),
    地址4 varchar(20),
    字4 varchar(10),
    开始日期 datetime,
    终止日期 datetime
);
CREATE INDEX ix_楼表_管理处 ON 楼表 (管理处);

-- Rooms of a residential building, shop units of a commercial one.
CREATE TABLE 室表 (
    S_ID INTEGER PRIMARY KEY,
    L_ID int,
    室 varchar(20),
    字 varchar(10),
    层次 varchar(10),
    建筑面积 decimal(18,2),
    房屋性质 varchar(10),
    装修日期 datetime,
    开始日期 datetime,
    结束日期 datetime
);
CREATE INDEX ix_室表_L_ID ON 室表 (L_ID);

-- Kinds of house (住宅, 商铺 …) by code.
CREATE TABLE FWXZK (
    FWXZ_dh varchar(10) NOT NULL PRIMARY KEY,
    FWXZ_xz varchar(50)
);

-- Owner households of rooms; the current owner of a room is marked "新进户".
CREATE TABLE 业主表 (
    ZH_ID INTEGER PRIMARY KEY,
    S_ID int,
    姓名 varchar(50),
    说明 varchar(20),
    固定电话 varchar(50),
    移动电话 varchar(50)
);
CREATE INDEX ix_业主表_S_ID ON 业主表 (S_ID);

-- Letting status of a shop unit from 设置日期 until 终止日期.
CREATE TABLE 单元出租状态 (
    ID INTEGER PRIMARY KEY,
    单元ID int,
    状态 varchar(20),
    设置日期 datetime,
    终止日期 datetime
);
CREATE INDEX ix_单元出租状态_单元ID ON 单元出租状态 (单元ID);

-- Owners of shop units, and which unit each owns until 中止日期.
CREATE TABLE 业主信息 (
    业主编号 varchar(20) NOT NULL PRIMARY KEY,
    业主姓名 varchar(50),
    业主属性 varchar(20)
);

CREATE TABLE 业主产业 (
    ID INTEGER PRIMARY KEY,
    S_ID int,
    业主编号 varchar(20),
    中止日期 datetime
);
CREATE INDEX ix_业主产业_S_ID ON 业主产业 (S_ID);

-- Tenants: customers, their contracts and the units a contract covers.
CREATE TABLE 客户信息 (
    客户编号 varchar(20) NOT NULL PRIMARY KEY,
    客户名称 varchar(100),
    联系人 varchar(50),
    联系电话 varchar(50)
);

-- The one contract table of the wider system: tenants' contracts reach
-- their units through 合同单元信息; the construction contracts of the small
-- projects cover no unit.
CREATE TABLE 合同信息 (
    ID INTEGER PRIMARY KEY,
    客户编号 varchar(20),
    合同编号 varchar(30),
    对方单位 varchar(200),
    合同类型 varchar(20),
    合同名称 varchar(200),
    合同签订日期 datetime,
    合同生效日期 datetime,
    字 varchar(20),
    主要条款 varchar(4000),
    合同金额 decimal(18,2),
    对应部门 varchar(20),
    签约人 varchar(50),
    对方签约人 varchar(50),
    合同状态 varchar(20),
    流水号 int,
    年份 int,
    流转结束日期 datetime,
    流转通过 bit,
    提交日期 datetime,
    对应科目 varchar(40),
    CzyDH varchar(20),
    UpdateDate datetime
);
CREATE INDEX ix_合同信息_合同编号 ON 合同信息 (合同编号);

CREATE TABLE 合同单元信息 (
    ID INTEGER PRIMARY KEY,
    单元ID int,
    合同ID int,
    起始日期 datetime,
    终止日期 datetime
);
CREATE INDEX ix_合同单元信息_单元ID ON 合同单元信息 (单元ID);

-- Equipment categories (nested by 上级编号; 级别 is 0 at the top and the
-- parent's plus one below) and the equipment of each department; 所属设备编号
-- names the equipment a piece belongs to. Codes are unique in both tables. A
-- piece may have a unit that maintains it.
CREATE TABLE 设备类别 (
    ID INTEGER PRIMARY KEY,
    编号 varchar(20) NOT NULL,
    名称 varchar(50),
    上级编号 varchar(20),
    级别 smallint,
    说明 varchar(500)
);
CREATE UNIQUE INDEX ux_设备类别_编号 ON 设备类别 (编号);

CREATE TABLE 设备 (
    ID INTEGER PRIMARY KEY,
    部门编号 varchar(20),
    类型 varchar(20),
    编号 varchar(30) NOT NULL,
    名称 varchar(100),
    型号 varchar(100),
    规格 varchar(100),
    品牌 varchar(100),
    主要技术指标 varchar(2000),
    设备价格 decimal(18,2),
    安放地点 varchar(200),
    保修截止日期 datetime,
    使用年限 decimal(18,2),
    保养周期 decimal(18,2),
    保养周期单位 varchar(10),
    设备状态 varchar(20),
    所属业委会 varchar(100),
    启用日期 datetime,
    报废日期 datetime,
    所属设备编号 varchar(30),
    备注 varchar(2000),
    内部编号 varchar(50),
    出厂编号 varchar(50),
    图纸座标 varchar(100),
    制造日期 datetime,
    购买日期 datetime,
    数量 decimal(18,2),
    安装费 decimal(18,2),
    使用情况 varchar(500),
    建设单位 varchar(100),
    安装单位 varchar(100),
    使用单位 varchar(100),
    设备供应商 varchar(100)
);
CREATE UNIQUE INDEX ux_设备_编号 ON 设备 (编号);
CREATE INDEX ix_设备_部门编号 ON 设备 (部门编号);

CREATE TABLE 设备保养单位 (
    ID INTEGER PRIMARY KEY,
    设备编号 varchar(30),
    保养单位 varchar(100),
    联系方法 varchar(100),
    联系人 varchar(50),
    开始日期 datetime,
    结束日期 datetime,
    合同编号 varchar(50),
    保养费用 decimal(18,2),
    备注 varchar(500)
);
CREATE INDEX ix_设备保养单位_设备编号 ON 设备保养单位 (设备编号);

-- Equipment inside an owner's own unit, in use until 终止日期.
CREATE TABLE 业主套内设备清单 (
    ID INTEGER PRIMARY KEY,
    ZH_ID int,
    类别 varchar(20),
    编号 varchar(30),
    名称 varchar(100),
    规格型号 varchar(100),
    单位 varchar(10),
    数量 decimal(18,2),
    形式 varchar(20),
    开始日期 datetime,
    终止日期 datetime,
    验收人 varchar(50),
    使用人 varchar(50),
    产权人 varchar(50),
    维修单位 varchar(100),
    维修次数 int
);
CREATE INDEX ix_业主套内设备清单_ZH_ID ON 业主套内设备清单 (ZH_ID);
