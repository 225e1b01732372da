-- 翠湖花园管理处's maintenance plans of this year: a yearly plan rejected by
-- 工程管理部 and the approved one that replaced it (lifts and the domestic
-- water pump in March and October), and this month's plan, not yet
-- submitted. Its plans go to 工程部经理 at step 1.
INSERT INTO 设备养护计划审批流程 (计划部门, 环节号, 部门, 岗位) VALUES ('0201', 1, '0102', '010201');

INSERT INTO 设备年度维护计划 (计划编号, 部门, 年月, 预算, Serial_number, 年度, 提交日期, 审批日期, 通过) VALUES
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '000001', '0201', strftime('%Y', 'now', 'localtime'),
     3000, 1, 1, strftime('%Y-01-05 09:00:00', 'now', 'localtime'), strftime('%Y-01-08 15:30:00', 'now', 'localtime'), 0),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '000002', '0201', strftime('%Y', 'now', 'localtime'),
     4460, 2, 1, strftime('%Y-01-10 10:00:00', 'now', 'localtime'), strftime('%Y-01-12 11:20:00', 'now', 'localtime'), 1),
    ('YHJH0201' || strftime('%Y%m', 'now', 'localtime') || '000003', '0201',
     strftime('%Y', 'now', 'localtime') || '年' || CAST(strftime('%m', 'now', 'localtime') AS INTEGER) || '月',
     380, 3, 0, NULL, NULL, NULL);

INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用, 维保单) VALUES
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '000001', 'DT-01', '3月', '曳引机保养', 3000, NULL),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '000002', 'DT-01', '3月',
     '曳引钢丝绳清洁润滑' || char(13, 10) || '制动器间隙检查' || char(13, 10) || '门机皮带更换', 1200, NULL),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '000002', 'DT-01', '10月', '年度安全检验前全面保养', 2000, NULL),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '000002', 'SB-01', '3月', '水泵轴承加油', 380, NULL),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '000002', 'SB-01', '10月',
     '电机绝缘测试' || char(13, 10) || '止回阀检查', 880, NULL),
    ('YHJH0201' || strftime('%Y%m', 'now', 'localtime') || '000003', 'SB-01',
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER) || '月', '水泵轴承加油', 380, NULL);

INSERT INTO 设备养护计划审批 (计划编号, 环节, 部门, 岗位, 姓名, 审批意见, 同意, 审批时间) VALUES
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '000001', 1, '0102', '010201', '李明华',
     '电梯保养费用偏高，' || char(13, 10) || '请按合同价重新编制', 0, strftime('%Y-01-08 15:30:00', 'now', 'localtime')),
    ('YHJH0201' || strftime('%Y', 'now', 'localtime') || '000002', 1, '0102', '010201', '李明华', '同意', 1,
     strftime('%Y-01-12 11:20:00', 'now', 'localtime'));
