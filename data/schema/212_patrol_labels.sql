-- The patrol QR labels of a project: one row per save, never changed. 项目
-- holds the label's item lines, each "code|name" and CR LF.
CREATE TABLE 零星工程二维码标签 (
    ID INTEGER PRIMARY KEY,
    工程编号 varchar(40) NOT NULL,
    标题 varchar(200),
    项目 varchar(4000),
    生成日期 datetime,
    CZYDH varchar(20),
    UpdateDate datetime
);
CREATE INDEX ix_零星工程二维码标签_工程编号 ON 零星工程二维码标签 (工程编号);

-- The construction inspection items of each project category (by its name)
-- and kind; ended items keep their row with the day they were ended.
CREATE TABLE 零星工程检查内容 (
    ID INTEGER PRIMARY KEY,
    工程类别 varchar(50) NOT NULL,
    项目标识 varchar(20) NOT NULL,
    编号 varchar(30) NOT NULL,
    内容名称 varchar(200) NOT NULL,
    作业指导 varchar(4000),
    指标参数 varchar(4000),
    流水号 int NOT NULL,
    终止日期 datetime
);
CREATE INDEX ix_零星工程检查内容_编号 ON 零星工程检查内容 (编号);
CREATE INDEX ix_零星工程检查内容_类别 ON 零星工程检查内容 (工程类别, 项目标识);
