-- A month of patrol readings of 翠湖花园's pumps: 生活水泵's pressures (some
-- out of range), its sound with a line break in the reading, and 消防主泵's
-- flow, inlet pressure and a yes/no lamp that failed every fifth day. The
-- latest failed lamp has a JPEG and an internal repair order; 工程部经理 of
-- 工程管理部 may see every department.
INSERT INTO 设备监控项目 (设备编号, 监控项目, 标准值, 说明, 数据类型) VALUES
    ('XF-01', '出口流量', '5-10', '单位 L/s' || char(13) || char(10) || '满负荷时测', 'Numeric'),
    ('XF-01', '进口压力', '>=0.2', NULL, 'Numeric'),
    ('XF-01', '运行指示灯', '亮', NULL, 'Boolean');

INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('设备台账', '0102', '010201');

WITH RECURSIVE days(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM days WHERE n < 29),
items(k, code, name, item) AS (VALUES
    (1, 'SB-01', '生活水泵', '出水压力'), (2, 'SB-01', '生活水泵', '进水压力'), (3, 'SB-01', '生活水泵', '运行声音'),
    (4, 'XF-01', '消防主泵', '出口流量'), (5, 'XF-01', '消防主泵', '进口压力'), (6, 'XF-01', '消防主泵', '运行指示灯'))
INSERT INTO 检查记录 (ID, 分类标识, 部门, 管理处, 对象, 内容编号, 内容名称, 检查情况, 检查人, 检查时间)
SELECT 24200 + n * 10 + k, '设备巡检', '0201', '0201', item, code, name,
    CASE k
        WHEN 1 THEN CASE WHEN n % 7 = 3 THEN '0.75' ELSE '0.4' END
        WHEN 2 THEN CASE WHEN n % 9 = 4 THEN '0.25' ELSE '0.35' END
        WHEN 3 THEN '无异响' || char(13) || char(10) || '轴承正常'
        WHEN 4 THEN CASE WHEN n % 6 = 2 THEN '4.5' ELSE '7.5' END
        WHEN 5 THEN CASE WHEN n % 8 = 5 THEN '0.1' ELSE '0.3' END
        ELSE CASE WHEN n % 5 = 1 THEN 'false' ELSE 'true' END
    END,
    CASE WHEN n % 2 = 0 THEN '赵强' ELSE '钱勇' END,
    datetime('now', 'localtime', 'start of day', '-' || n || ' days', '+9 hours', '+' || (k * 5) || ' minutes')
FROM days, items;

-- The lamp found off yesterday: its photo and the order raised for it.
INSERT INTO 检查记录附件 (记录ID, 类别, 文件名, 内容, 时间, 上传人, 后缀名)
SELECT 24216, '图片', '指示灯', J图片, datetime('now', 'localtime'), '钱勇', 'jpg'
FROM PG派工单附件 WHERE 文件名 = '现场照片';

INSERT INTO PG派工单 (编号, 流水号, 部门编号, 部门名称, 管理处, 报修人, 地址, 报修来源, 报修部位, 报修时间, 报修内容, 设备名称)
SELECT printf('%08d', max(流水号) + 1), max(流水号) + 1, '0201', '翠湖花园管理处', '01', '钱勇', '消防泵房', '内部报修',
    '运行指示灯', datetime('now', 'localtime', 'start of day', '-1 days', '+10 hours'), '运行指示灯不亮',
    'XF-01' || char(13) || char(10) || '消防主泵'
FROM PG派工单;

UPDATE 检查记录 SET 派工单编号 = (SELECT max(编号) FROM PG派工单 WHERE 报修来源 = '内部报修' AND 报修部位 = '运行指示灯')
WHERE ID = 24216;
