-- Attachments of a task order, added and deleted by the closing window. The
-- first attachment of an order is shown as the reporter's photo of the fault.
CREATE TABLE PG派工单附件 (
    ID INTEGER PRIMARY KEY,
    PG派工单ID integer NOT NULL,
    属性 varchar(50),
    文件名 varchar(200),
    后缀 varchar(20),
    J图片 blob,
    CzyDH varchar(20),
    updatedate datetime
);
CREATE INDEX ix_PG派工单附件_PG派工单ID ON PG派工单附件 (PG派工单ID);

-- Pictures the workers' mobile client stores while closing an order.
CREATE TABLE PG销单过程图片 (
    ID INTEGER PRIMARY KEY,
    维修单编号 varchar(20) NOT NULL,
    图片类别 varchar(20),
    图片 blob
);
CREATE INDEX ix_PG销单过程图片_维修单编号 ON PG销单过程图片 (维修单编号, 图片类别);

-- The reporter's answers to the visit questionnaire, one row per question.
CREATE TABLE PG维修回访记录 (
    ID INTEGER PRIMARY KEY,
    任务单编号 varchar(20) NOT NULL,
    回访内容 varchar(200),
    选项 varchar(200),
    意见 varchar(500)
);
CREATE INDEX ix_PG维修回访记录_任务单编号 ON PG维修回访记录 (任务单编号);
