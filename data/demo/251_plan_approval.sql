-- Plan approval on the demo data: the holders took their posts at the start
-- of 2020, and 何志明, who joined this year, holds 工程部经理 too. 翠湖花园管理处's
-- route runs through 工程部经理 (two holders) and then 工程师, whom nobody
-- holds. Its yearly plan of next year (lines in March and October) and its
-- October plan wait at step 1, and so does a plan of 金桂苑管理处.
UPDATE 岗位员工new SET 入岗日期 = '2020-01-01 00:00:00' WHERE 入岗日期 IS NULL;
UPDATE 岗位信息new SET 起始日期 = '2020-01-01 00:00:00' WHERE 起始日期 IS NULL;
INSERT INTO 员工档案 (工号, 姓名, 帐号密码, 离职日期) VALUES ('1020', '何志明', '123456', NULL);
INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期, 入岗日期) VALUES
    ('1020', '010201', 1, NULL, strftime('%Y-01-01 00:00:00', 'now', 'localtime'));

INSERT INTO 设备养护计划审批流程 (计划部门, 环节号, 部门, 岗位) VALUES
    ('0201', 2, '0102', '010202'),
    ('0202', 1, '0102', '010201');

INSERT INTO 设备年度维护计划 (计划编号, 部门, 年月, 预算, Serial_number, 年度, 提交日期, 审批日期, 通过) VALUES
    ('YHJH0201' || strftime('%Y', 'now', 'localtime', '+1 year') || '000004', '0201',
     strftime('%Y', 'now', 'localtime', '+1 year'), 1200, 4, 1,
     strftime('%Y-%m-%d 09:30:00', 'now', 'localtime'), NULL, NULL),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '10000005', '0201',
     strftime('%Y', 'now', 'localtime') || '年10月', 2880, 5, 0,
     strftime('%Y-%m-%d 10:00:00', 'now', 'localtime'), NULL, NULL),
    ('YHJH0202' || strftime('%Y', 'now', 'localtime') || '000006', '0202', strftime('%Y', 'now', 'localtime'),
     NULL, 6, 1, strftime('%Y-%m-%d 11:00:00', 'now', 'localtime'), NULL, NULL);

INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用, 维保单) VALUES
    ('YHJH0201' || strftime('%Y', 'now', 'localtime', '+1 year') || '000004', 'DT-01', '3月', '曳引机保养', 800, NULL),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime', '+1 year') || '000004', 'SB-01', '10月',
     '电机绝缘测试' || char(13, 10) || '止回阀检查', 400, NULL),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '10000005', 'DT-01', '10月', '年度安全检验前全面保养', 2000,
     NULL),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '10000005', 'SB-01', '10月',
     '电机绝缘测试' || char(13, 10) || '止回阀检查', 880, NULL),
    ('YHJH0202' || strftime('%Y', 'now', 'localtime') || '000006', 'DT-21', '6月', '曳引机保养', NULL, NULL);

INSERT INTO 设备养护计划审批 (计划编号, 环节, 部门, 岗位, 姓名, 审批意见, 同意, 审批时间) VALUES
    ('YHJH0201' || strftime('%Y', 'now', 'localtime', '+1 year') || '000004', 1, '0102', '010201',
     NULL, NULL, NULL, NULL),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '10000005', 1, '0102', '010201', NULL, NULL, NULL, NULL),
    ('YHJH0202' || strftime('%Y', 'now', 'localtime') || '000006', 1, '0102', '010201', NULL, NULL, NULL, NULL);
