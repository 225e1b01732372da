-- The hourly board of 翠湖花园: items of the fire pump and of the pump
-- scrapped last year; yesterday's states (出水压力 ended in a fault, 运行状态
-- without a last hour) and today's row of 出水压力 with a fault at 08:00.
INSERT INTO 设备监控项目 (设备编号, 监控项目, 标准值, 说明, 数据类型) VALUES
    ('XF-01', '出口压力', '0.5-1.0', '单位 MPa', 'Numeric'),
    ('XF-01-K', '电源指示', '正常', NULL, 'String'),
    ('SB-02', '出水压力', '0.2-0.6', NULL, 'Numeric');

INSERT INTO 设备监控表 (项目ID, 日期, 状态00, 状态01, 状态02, 状态03, 状态04, 状态05, 状态06, 状态07, 状态08,
    状态09, 状态10, 状态11, 状态12, 状态13, 状态14, 状态15, 状态16, 状态17, 状态18, 状态19, 状态20, 状态21, 状态22,
    状态23)
SELECT ID, date('now', 'localtime', '-1 day') || ' 00:00:00', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,
    3, 3, 2, 2, 2, 2
FROM 设备监控项目 WHERE 设备编号 = 'SB-01' AND 监控项目 = '出水压力';
INSERT INTO 设备监控表 (项目ID, 日期, 状态00, 状态01, 状态02, 状态03, 状态04, 状态05, 状态06, 状态07, 状态08,
    状态09, 状态10, 状态11, 状态12, 状态13, 状态14, 状态15, 状态16, 状态17, 状态18, 状态19, 状态20, 状态21, 状态22,
    状态23)
SELECT ID, date('now', 'localtime', '-1 day') || ' 00:00:00', 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 0, 0, NULL
FROM 设备监控项目 WHERE 设备编号 = 'DT-01' AND 监控项目 = '运行状态';
INSERT INTO 设备监控表 (项目ID, 日期, 状态00, 状态01, 状态02, 状态03, 状态04, 状态05, 状态06, 状态07, 状态08)
SELECT ID, date('now', 'localtime') || ' 00:00:00', 1, 1, 1, 1, 1, 1, 1, 1, 2
FROM 设备监控项目 WHERE 设备编号 = 'SB-01' AND 监控项目 = '出水压力';
