-- Funding lines of a confirmation sheet (by its 编号): a channel (by its
-- name) paying a share of the remainder of the budget (按比例 = 1, 比例 in
-- percent) or a fixed 金额. 对应科目/科目名称 is the funds-freeze account
-- the channel had for the project's department and category when picked.
CREATE TABLE 零星工程资金 (
    ID INTEGER PRIMARY KEY,
    确认单编号 varchar(40) NOT NULL,
    资金 varchar(100),
    按比例 bit,
    比例 decimal(18,10),
    金额 decimal(18,2),
    对应科目 varchar(40),
    科目名称 varchar(200)
);
CREATE INDEX ix_零星工程资金_确认单编号 ON 零星工程资金 (确认单编号);
