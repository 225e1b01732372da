-- 翠湖花园管理处's maintenance orders of this month: the monthly plan gains
-- two lines, the lift's already flagged with its generated order; hand-made
-- orders dispatched, closed, voided and just created. The domestic water
-- pump's and the traction machine's lines still wait for generation.
INSERT INTO 设备年度养护计划详细 (计划编号, 设备编号, 月份, 内容, 费用, 维保单) VALUES
    ('YHJH0201' || strftime('%Y%m', 'now', 'localtime') || '000003', 'DT-01',
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER) || '月',
     '轿厢照明检查' || char(13, 10) || '层门地坎清洁', 0, 1),
    ('YHJH0201' || strftime('%Y%m', 'now', 'localtime') || '000003', 'DT-01-M',
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER) || '月', '曳引机油位检查', 0, NULL);

INSERT INTO 设备维保单 (维保单编号, Serial_number, 维保日期, 部门, 年月, 设备, 设备名称, 维保人, 维保内容,
                        维保情况, 维保计划编号, 维保ID, 完成人, 完成日期, 验收人, 派单人, 派单日期, 销单人,
                        销单日期, 作废日期) VALUES
    ('WBD000001', 1, NULL, '0201',
     strftime('%Y', 'now', 'localtime') || '年' || CAST(strftime('%m', 'now', 'localtime') AS INTEGER) || '月',
     'DT-01', '1栋1号客梯', NULL, '轿厢照明检查' || char(13, 10) || '层门地坎清洁', NULL,
     'YHJH0201' || strftime('%Y%m', 'now', 'localtime') || '000003',
     (SELECT max(ID) FROM 设备年度养护计划详细 WHERE 设备编号 = 'DT-01' AND 维保单 = 1),
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('WBD000002', 2, strftime('%Y-%m-02 00:00:00', 'now', 'localtime'), '0201',
     strftime('%Y', 'now', 'localtime') || '年' || CAST(strftime('%m', 'now', 'localtime') AS INTEGER) || '月',
     'SB-01', '生活水泵', '陈建国', '水泵盘根更换', '', NULL, NULL, '', NULL, '', '王小明',
     strftime('%Y-%m-01 00:00:00', 'now', 'localtime'), '', NULL, NULL),
    ('WBD000003', 3, strftime('%Y-%m-01 00:00:00', 'now', 'localtime'), '0201',
     strftime('%Y', 'now', 'localtime') || '年' || CAST(strftime('%m', 'now', 'localtime') AS INTEGER) || '月',
     'DT-01-M-B', '制动器', '迅达电梯维保站', '制动器闸瓦间隙调整',
     '间隙调至0.5mm' || char(13, 10) || '试运行正常', NULL, NULL, '陈建国',
     strftime('%Y-%m-01 00:00:00', 'now', 'localtime'), '王小明', '王小明',
     strftime('%Y-%m-01 00:00:00', 'now', 'localtime'), '王小明', strftime('%Y-%m-01 00:00:00', 'now', 'localtime'),
     NULL),
    ('WBD000004', 4, NULL, '0201',
     strftime('%Y', 'now', 'localtime') || '年' || CAST(strftime('%m', 'now', 'localtime') AS INTEGER) || '月',
     'SB-01', '生活水泵', '', '重复录入', '', NULL, NULL, '', NULL, '', '', NULL, '', NULL,
     strftime('%Y-%m-01 00:00:00', 'now', 'localtime')),
    ('WBD000005', 5, NULL, '0201',
     strftime('%Y', 'now', 'localtime') || '年' || CAST(strftime('%m', 'now', 'localtime') AS INTEGER) || '月',
     'DT-01-M', '曳引机', '陈建国', '曳引轮槽磨损测量', '', NULL, NULL, '', NULL, '', '', NULL, '', NULL, NULL);
