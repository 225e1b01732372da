-- Labour already charged on two open orders: 00000016 with a picked item and
-- a line typed by hand, 00000022 with one short line under an hour.
INSERT INTO PG维修人工费清单 (任务单编号, 维修项目代号, 维修项目, 维修工时, 工时单价, 数量, 人工费, 备注) VALUES
    ('00000016', '0101', '更换水龙头', 0.50, 45.00, 2, 45.00, '厨房、阳台各一个'),
    ('00000016', NULL, '清理台面 下水口', 0.25, 45.00, 1, 11.25, NULL),
    ('00000022', '0301', '墙面修补', 0.50, 45.00, 1, 22.50, NULL);
