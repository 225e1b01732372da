-- 翠湖花园管理处 runs the domestic water pump on a day slot and a night slot
-- and the fire pump without a break; this month's plans (the two day runs
-- touch), the quarter's first month for the fire pump, and state records of
-- the past weeks.
INSERT INTO 设备运行时段设置 (设备, 开始时间, 结束时间, 计划内容, 运行控制) VALUES
    ('SB-01', '08:00', '17:30', '白天供水，压力保持0.4MPa', '每天开停'),
    ('SB-01', '22:00', '00:00', '夜间补水', '每天开停'),
    ('XF-01', '00:00', '00:00', '消防主泵保持自动状态', '连续运行'),
    ('DT-01', '07:00', '23:00', '客梯运行', '每天开停');

INSERT INTO 设备运行计划 (设备, 年度, 月份, 开始日期, 结束日期, 时段ID) VALUES
    ('SB-01', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 1, 10,
     (SELECT ID FROM 设备运行时段设置 WHERE 设备 = 'SB-01' AND 开始时间 = '08:00')),
    ('SB-01', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 11, 20,
     (SELECT ID FROM 设备运行时段设置 WHERE 设备 = 'SB-01' AND 开始时间 = '08:00')),
    ('SB-01', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 5, 15,
     (SELECT ID FROM 设备运行时段设置 WHERE 设备 = 'SB-01' AND 开始时间 = '22:00')),
    ('XF-01', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER),
     (CAST(strftime('%m', 'now', 'localtime') AS INTEGER) - 1) / 3 * 3 + 1, 1, 28,
     (SELECT ID FROM 设备运行时段设置 WHERE 设备 = 'XF-01')),
    ('DT-01', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 1, 28,
     (SELECT ID FROM 设备运行时段设置 WHERE 设备 = 'DT-01'));

INSERT INTO 设备运行记录 (设备编号, 年, 月, 日, 时间, 状态, 状态说明, 记录人, 记录时间) VALUES
    ('SB-01', CAST(strftime('%Y', 'now', 'localtime', '-21 days') AS INTEGER), CAST(strftime('%m', 'now', 'localtime', '-21 days') AS INTEGER),
     CAST(strftime('%d', 'now', 'localtime', '-21 days') AS INTEGER), '08:00', 1, '开泵', '王建国', datetime('now', 'localtime', '-21 days')),
    ('SB-01', CAST(strftime('%Y', 'now', 'localtime', '-21 days') AS INTEGER), CAST(strftime('%m', 'now', 'localtime', '-21 days') AS INTEGER),
     CAST(strftime('%d', 'now', 'localtime', '-21 days') AS INTEGER), '17:30', 0, NULL, '王建国', datetime('now', 'localtime', '-21 days')),
    ('SB-01', CAST(strftime('%Y', 'now', 'localtime', '-14 days') AS INTEGER), CAST(strftime('%m', 'now', 'localtime', '-14 days') AS INTEGER),
     CAST(strftime('%d', 'now', 'localtime', '-14 days') AS INTEGER), '08:30', 2, '轴承异响，继续运行', '王建国', datetime('now', 'localtime', '-14 days')),
    ('SB-01', CAST(strftime('%Y', 'now', 'localtime', '-10 days') AS INTEGER), CAST(strftime('%m', 'now', 'localtime', '-10 days') AS INTEGER),
     CAST(strftime('%d', 'now', 'localtime', '-10 days') AS INTEGER), '09:00', 3, '停泵待修', '李强', datetime('now', 'localtime', '-10 days')),
    ('SB-01', CAST(strftime('%Y', 'now', 'localtime', '-8 days') AS INTEGER), CAST(strftime('%m', 'now', 'localtime', '-8 days') AS INTEGER),
     CAST(strftime('%d', 'now', 'localtime', '-8 days') AS INTEGER), '14:00', 1, '修复后运行', '李强', datetime('now', 'localtime', '-8 days')),
    ('XF-01', CAST(strftime('%Y', 'now', 'localtime', '-30 days') AS INTEGER), CAST(strftime('%m', 'now', 'localtime', '-30 days') AS INTEGER),
     CAST(strftime('%d', 'now', 'localtime', '-30 days') AS INTEGER), '00:00', 1, NULL, '王建国', datetime('now', 'localtime', '-30 days')),
    ('DT-01', CAST(strftime('%Y', 'now', 'localtime', '-7 days') AS INTEGER), CAST(strftime('%m', 'now', 'localtime', '-7 days') AS INTEGER),
     CAST(strftime('%d', 'now', 'localtime', '-7 days') AS INTEGER), '07:00', 1, NULL, '王建国', datetime('now', 'localtime', '-7 days'));
