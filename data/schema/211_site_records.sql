-- The start-work notice of a project (one per project), issued as a Word
-- document kept whole in 内容, with the construction unit's receipt and the
-- confirmed start. 流水号 is read when numbering and never written.
CREATE TABLE 零星工程开工通知 (
    ID INTEGER PRIMARY KEY,
    编号 varchar(30) NOT NULL,
    工程编号 varchar(40) NOT NULL,
    开工日期 datetime,
    施工期限 varchar(200),
    签发部门 varchar(20),
    签发人 varchar(50),
    签发日期 datetime,
    备注 varchar(2000),
    名称 varchar(400),
    内容 blob,
    日期 datetime,
    期限 varchar(200),
    负责人 varchar(50),
    联系方式 varchar(100),
    回执备注 varchar(2000),
    确认日期 datetime,
    流水号 int,
    CZYDH varchar(20),
    UpdateDate datetime
);
CREATE INDEX ix_零星工程开工通知_编号 ON 零星工程开工通知 (编号);
CREATE INDEX ix_零星工程开工通知_工程编号 ON 零星工程开工通知 (工程编号);

-- Inspection records written by the mobile patrol client; the equipment
-- windows keep theirs here too under other 分类标识 values. The four
-- 异常处理 columns are written by the handling of a finding.
CREATE TABLE 检查记录 (
    ID INTEGER PRIMARY KEY,
    分类标识 varchar(20),
    类别标识 varchar(40),
    部门 varchar(20),
    管理处 varchar(20),
    对象编号 varchar(40),
    对象 varchar(200),
    内容编号 varchar(40),
    内容名称 varchar(200),
    检查情况 varchar(2000),
    检查人 varchar(50),
    检查时间 datetime,
    异常处理方式 varchar(50),
    异常处理时间 datetime,
    异常处理内容 varchar(4000),
    异常处理人 varchar(50),
    派工单编号 varchar(40)
);
CREATE INDEX ix_检查记录_类别标识 ON 检查记录 (分类标识, 类别标识);

-- The pictures, videos and sounds of an inspection record.
CREATE TABLE 检查记录附件 (
    ID INTEGER PRIMARY KEY,
    记录ID int NOT NULL,
    类别 varchar(10),
    文件名 varchar(200),
    内容 blob,
    时间 datetime,
    上传人 varchar(50),
    后缀名 varchar(20)
);
CREATE INDEX ix_检查记录附件_记录ID ON 检查记录附件 (记录ID);

-- Other construction records of a project, each with at most one file.
CREATE TABLE 零星工程其他记录 (
    ID INTEGER PRIMARY KEY,
    记录编号 varchar(20) NOT NULL,
    工程编号 varchar(40) NOT NULL,
    日期 datetime,
    记录名称 varchar(400),
    记录人 varchar(50),
    记录文件名 varchar(400),
    记录内容 blob,
    流水号 int,
    CzyDH varchar(20),
    UpdateDate datetime
);
CREATE INDEX ix_零星工程其他记录_记录编号 ON 零星工程其他记录 (记录编号);
CREATE INDEX ix_零星工程其他记录_工程编号 ON 零星工程其他记录 (工程编号);
