-- Funding channels: the named sources of a small project's funds. Every
-- other table refers to a channel by its name, never by ID.
CREATE TABLE 零星工程资金渠道 (
    ID INTEGER PRIMARY KEY,
    渠道 varchar(100)
);

-- Per department and project category, each channel's reimbursement account
-- (对应科目) and funds-freeze account (预算科目, Null when there is none).
-- 工程类别 holds the category's whole name.
CREATE TABLE 零星工程资金与科目关系设置 (
    ID INTEGER PRIMARY KEY,
    对应部门 varchar(20),
    工程类别 varchar(50),
    资金渠道 varchar(100),
    对应科目 varchar(40),
    对应科目名称 varchar(100),
    预算科目 varchar(40),
    预算科目名称 varchar(100)
);
CREATE INDEX ix_零星工程资金与科目关系设置_部门类别 ON 零星工程资金与科目关系设置 (对应部门, 工程类别);
