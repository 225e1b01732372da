-- Labour lines of a task order, written line by line by the closing window.
-- 维修项目代号 is Null for an item typed in by hand; 维修工时 keeps the hours
-- as typed.
-- A deleted line's ID is never given again, as the shared database's identity
-- columns: a window still holding it must not reach another order's line.
CREATE TABLE PG维修人工费清单 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    任务单编号 varchar(20) NOT NULL,
    维修项目代号 varchar(20),
    维修项目 varchar(100),
    维修工时 decimal(18,4),
    工时单价 decimal(18,2),
    数量 decimal(18,2),
    人工费 decimal(18,2),
    备注 varchar(200)
);
CREATE INDEX ix_PG维修人工费清单_任务单编号 ON PG维修人工费清单 (任务单编号);
