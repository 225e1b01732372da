-- Small engineering projects: one row per project from its application to
-- its settlement. The state is never stored; readers derive it from the
-- dates and flags (projects/project_state.h).
CREATE TABLE 零星工程立项记录 (
    ID INTEGER PRIMARY KEY,
    立项编号 varchar(40) NOT NULL,
    流水号 int,
    工程名称 varchar(400),
    工程地址 varchar(2000),
    工程类别 varchar(50),
    对应管理处 varchar(20),
    对应部门 varchar(20),
    工程期限 varchar(100),
    工程介绍 varchar(4000),
    业委会要求 varchar(4000),
    急修项目 varchar(200),
    申报人 varchar(50),
    申报日期 datetime,
    CzyDH varchar(20),
    UpdateDate datetime,
    提交审批日期 datetime,
    审批日期 datetime,
    审批通过 bit,
    作废日期 datetime,
    确认单生成日期 datetime,
    预算金额 decimal(18,2),
    资金冻结凭证编号 varchar(40),
    确认日期 datetime,
    确认 bit,
    备注 varchar(2000),
    签章人 varchar(50),
    工程撤销原因 varchar(2000),
    工程撤销人 varchar(20),
    施工合同编号 varchar(30),
    签合同 bit,
    施工单位 varchar(200),
    对应科目 varchar(200),
    处理部门 varchar(100),
    开工单生成日期 datetime,
    开工日期 datetime,
    进度 varchar(200),
    -- Filled by the settlement of the wider system, read here only.
    结算日期 datetime,
    结算金额 decimal(18,2),
    银行账号 varchar(50),
    开户银行 varchar(100)
);
CREATE UNIQUE INDEX ux_零星工程立项记录_立项编号 ON 零星工程立项记录 (立项编号);
CREATE INDEX ix_零星工程立项记录_对应管理处 ON 零星工程立项记录 (对应管理处);

-- Project categories: 字 begins the numbers of their projects ("LX" when
-- Null); 平行 makes all steps approve at once.
CREATE TABLE 零星工程项目类别 (
    ID INTEGER PRIMARY KEY,
    类别 varchar(50) NOT NULL,
    字 varchar(2),
    平行 bit NOT NULL DEFAULT 0
);

-- The approval steps of a category (by its name), in 序 order.
CREATE TABLE 零星工程立项审批环节设置 (
    ID INTEGER PRIMARY KEY,
    类别 varchar(50) NOT NULL,
    序 smallint NOT NULL,
    部门 varchar(20),
    岗位 varchar(20),
    决策 bit NOT NULL DEFAULT 0
);
CREATE INDEX ix_零星工程立项审批环节设置_类别 ON 零星工程立项审批环节设置 (类别);

-- A submitted project's own copy of its category's steps.
CREATE TABLE 零星工程审批路径 (
    ID INTEGER PRIMARY KEY,
    编号 varchar(40) NOT NULL,
    序 smallint NOT NULL,
    部门 varchar(20),
    岗位 varchar(20),
    决策 bit NOT NULL DEFAULT 0
);
CREATE INDEX ix_零星工程审批路径_编号 ON 零星工程审批路径 (编号);

-- Approval records: one per step put before its approvers; pending while
-- 审批日期 is Null.
CREATE TABLE 零星工程审批表 (
    ID INTEGER PRIMARY KEY,
    编号 varchar(40) NOT NULL,
    序 smallint NOT NULL,
    部门 varchar(20),
    岗位 varchar(20),
    审批人 varchar(50),
    审批人工号 varchar(20),
    审批日期 datetime,
    同意 bit,
    审批意见 varchar(4000),
    决策 bit NOT NULL DEFAULT 0
);
CREATE INDEX ix_零星工程审批表_编号 ON 零星工程审批表 (编号);

-- Files of a project, each stored whole; 性质 is the stage that added it
-- (申请, 审批, 确认) and 序 the approval step of an approver's file.
CREATE TABLE 零星工程附件 (
    ID INTEGER PRIMARY KEY,
    编号 varchar(40) NOT NULL,
    性质 varchar(10),
    附件名称 varchar(255),
    附件内容 blob,
    序 smallint
);
CREATE INDEX ix_零星工程附件_编号 ON 零星工程附件 (编号);

-- Confirmation sheets of a project; the register sums 预算 per project.
CREATE TABLE 零星工程确认单 (
    ID INTEGER PRIMARY KEY,
    工程编号 varchar(40) NOT NULL,
    预算 decimal(18,2),
    编号 varchar(40),
    出资方 varchar(200),
    施工队伍 varchar(200),
    材料选用 varchar(200),
    人工费 varchar(200),
    约定 varchar(4000),
    出资方意见 varchar(2000),
    确认日期 datetime,
    签章人 varchar(50),
    附件名称 varchar(255),
    附件内容 blob,
    流水号 int,
    文件名 varchar(255),
    文件 blob
);
CREATE INDEX ix_零星工程确认单_工程编号 ON 零星工程确认单 (工程编号);
-- A sheet number belongs to one sheet: two users saving at once cannot
-- both take it.
CREATE UNIQUE INDEX ux_零星工程确认单_编号 ON 零星工程确认单 (编号) WHERE 编号 IS NOT NULL;
