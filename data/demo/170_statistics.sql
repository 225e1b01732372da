-- Three hundred orders of the three open offices over the two months before
-- the day the demo database is made (3 to 60 days back), for the statistics
-- windows: every state (open, dispatched, sent to the centre, closed,
-- visited, voided, cancelled by the reporter, turned into a plan with a
-- contact sheet and its follow-up order), every source (and none, a WeChat
-- report), manner, slot and category, with labour lines, scores, visit
-- answers, pictures and signatures. 翠湖花园 lies in both areas. The
-- contact sheets are older than a month, out of the sheet window's first view.
INSERT INTO 区域对应管理处 (区域码, 管理处码, 报修人指定维修人, CzyDH, updatedate) VALUES
    ('002', '01', NULL, '1002', '2025-01-06 09:05:00');

-- k = i % 10 picks the state: 0 received, 1 dispatched, 2 dispatched by the
-- centre, 3 waiting at the centre, 4 closed, 5 closed and visited, 6 voided,
-- 7 cancelled by the reporter (every other one also written off), 8 turned
-- into a plan with a contact sheet, 9 the follow-up order of that sheet.
INSERT INTO PG派工单 (编号, 流水号, 部门编号, 部门名称, 管理处, 室ID, 区域DH, 报修人, 地址, 联系电话, 报修来源, 报修方式,
    报修部位, 维修项目, 报修类别编号, 维修等级, 报修时间, 报修内容, 预约时间, 预约时段, 接待人, 上级派工, 提交上级派工日期,
    派工日期, 派工人, 维修人, 报修人指定维修人, 维修单位, 是否销单, 销单日期, 消单人, 维修完成, 故障现象, 维修情况,
    未完成原因, 跟随单编号, 原任务单编号, 人工费, 材料费, 保修, 费用自理, 评价, 维修评价分值, 是否回访, 回访时间, 回访人,
    回访方式, 回访结果, 回访验收结果, 验收不合格原因, 撤消时间, 撤消人, 微信名, 联系单日期, 联系单编号)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300),
o AS (SELECT i, i % 10 AS k, i % 3 AS f,
             CASE WHEN i % 10 IN (8, 9) THEN 33 + (i * 7) % 27 ELSE 3 + (i * 7) % 58 END AS d FROM n),
t AS (SELECT *, datetime('now', 'localtime', 'start of day', printf('-%d days', d), printf('+%d hours', 8 + i % 9),
                         printf('+%d minutes', (i * 13) % 60)) AS at
      FROM o)
SELECT printf('%08d', 200 + i), 200 + i,
    CASE f WHEN 0 THEN '0201' WHEN 1 THEN '0202' ELSE '0203' END,
    CASE f WHEN 0 THEN '翠湖花园管理处' WHEN 1 THEN '金桂苑管理处' ELSE '华茂商业广场管理处' END,
    printf('%02d', f + 1),
    CASE f WHEN 0 THEN CAST(1 + i % 4 AS text) WHEN 1 THEN '9' ELSE CAST(101 + i % 5 AS text) END,
    CASE f WHEN 0 THEN '001,002' ELSE '002' END,
    CASE f WHEN 2 THEN '华茂租户' || (i % 17) ELSE substr('张王李赵刘陈杨黄周吴', 1 + i % 10, 1) || substr('伟芳娜敏静丽强磊军洋', 1 + (i / 10) % 10, 1) END,
    CASE f WHEN 0 THEN printf('翠湖花园%d栋%d', 1 + i % 9, 101 + i % 12) WHEN 1 THEN printf('金桂苑%d栋%d', 1 + i % 6, 201 + i % 15)
           ELSE printf('华茂商业广场%s座%d层', substr('AB', 1 + i % 2, 1), 1 + i % 5) END,
    printf('139%08d', i * 7919),
    CASE (i / 10) % 5 WHEN 0 THEN '业户报修' WHEN 1 THEN '内部报修' WHEN 2 THEN '微信报修' WHEN 3 THEN '验房报修'
         ELSE CASE WHEN i % 2 = 0 THEN NULL ELSE '业户报修' END END,
    CASE (i / 7) % 5 WHEN 0 THEN '电话' WHEN 1 THEN '上门' WHEN 2 THEN '纸质' WHEN 3 THEN '微信' ELSE 'APP' END,
    CASE i % 8 WHEN 0 THEN '厨房' WHEN 1 THEN '卫生间' WHEN 2 THEN '客厅' WHEN 3 THEN '卧室' WHEN 4 THEN '阳台'
         WHEN 5 THEN '公共楼道' WHEN 6 THEN '地下车库' ELSE '屋面' END,
    CASE WHEN i % 8 < 5 THEN '自用部位' WHEN i % 8 < 7 THEN '公共部位' ELSE '其他部位' END,
    printf('%03d', 1 + (i / 11) % 6),
    CASE WHEN i % 6 = 0 THEN '紧急维修' ELSE '普通维修' END,
    at,
    CASE i % 6 WHEN 0 THEN '水管漏水' WHEN 1 THEN '灯具不亮' WHEN 2 THEN '门锁损坏' WHEN 3 THEN '墙面渗水'
         WHEN 4 THEN '下水堵塞' ELSE '插座无电' END,
    datetime(at, '+1 days'),
    CASE (i / 3) % 6 WHEN 0 THEN '上午' WHEN 1 THEN '中午' WHEN 2 THEN '下午' WHEN 3 THEN '半天' WHEN 4 THEN '全天' ELSE '每天' END,
    CASE f WHEN 0 THEN '王秀英' ELSE '刘芳' END,
    CASE WHEN k IN (2, 3) THEN 1 ELSE 0 END,
    CASE WHEN k IN (2, 3) THEN datetime(at, '+10 minutes') END,
    CASE WHEN k IN (0, 3, 6) THEN NULL ELSE datetime(at, '+40 minutes') END,
    CASE WHEN k IN (0, 3, 6) THEN NULL WHEN k = 2 THEN '孙丽 1007' WHEN f = 0 THEN '王秀英 1003' WHEN f = 1 THEN '刘芳 1005'
         ELSE '李明华 1002' END,
    CASE WHEN k IN (0, 3, 6) THEN NULL WHEN k = 2 THEN '1008' WHEN f = 0 THEN CASE WHEN i % 4 = 1 THEN '1004,1008' ELSE '1004' END
         WHEN f = 1 THEN '1006' ELSE '维保单位' END,
    CASE WHEN f = 0 AND i % 4 = 1 THEN 1 ELSE 0 END,
    CASE WHEN f = 2 AND k NOT IN (0, 3, 6) THEN '华茂机电维保' END,
    CASE WHEN k IN (4, 5, 7, 8) THEN 1 ELSE 0 END,
    CASE WHEN k IN (4, 5, 7, 8) THEN datetime(at, '+1 days', '+6 hours') END,
    CASE WHEN k IN (4, 5, 7, 8) THEN CASE f WHEN 0 THEN '王秀英' ELSE '刘芳' END END,
    CASE WHEN k IN (4, 5, 7) THEN 1 ELSE 0 END,
    CASE WHEN k IN (4, 5, 8) THEN '配件老化' END,
    CASE k WHEN 4 THEN '更换配件' WHEN 5 THEN '修复完成' WHEN 7 THEN CASE WHEN i % 20 = 7 THEN '报修人取消' ELSE '报修人取消，转注销' END
           WHEN 8 THEN '需停水施工，转计划' END,
    CASE WHEN k = 8 THEN '需停水施工' END,
    CASE WHEN k = 8 THEN printf('%08d', 201 + i) END,
    CASE WHEN k = 9 THEN printf('%08d', 199 + i) END,
    CASE WHEN k IN (4, 5) THEN 22.5 * (1 + i % 3) ELSE 0 END,
    CASE WHEN k IN (4, 5) THEN 12.5 * (i % 4) ELSE 0 END,
    CASE WHEN i % 9 = 0 THEN 1 ELSE 0 END,
    CASE WHEN i % 5 = 1 THEN 1 ELSE 0 END,
    CASE WHEN k IN (4, 5) THEN CASE WHEN i % 3 = 0 THEN '一般' ELSE '满意' END END,
    CASE WHEN k IN (4, 5) THEN CASE i % 4 WHEN 0 THEN '5,5' WHEN 1 THEN '4,5' WHEN 2 THEN '4' END END,
    CASE WHEN k = 5 THEN 1 ELSE 0 END,
    CASE WHEN k = 5 THEN datetime(at, '+2 days', '+2 hours') END,
    CASE WHEN k = 5 THEN CASE f WHEN 0 THEN '王秀英' ELSE '刘芳' END END,
    CASE WHEN k = 5 THEN CASE WHEN i % 4 = 1 THEN '上门回访' ELSE '电话回访' END END,
    CASE WHEN k = 5 THEN CASE WHEN i % 20 = 15 THEN '验收不合格' ELSE '维修验收合格' END END,
    CASE WHEN k = 5 THEN CASE WHEN i % 20 = 15 THEN '0' ELSE '1' END END,
    CASE WHEN k = 5 AND i % 20 = 15 THEN '仍有渗水' END,
    CASE WHEN k = 6 THEN datetime(at, '+3 hours') END,
    CASE WHEN k = 6 THEN CASE f WHEN 0 THEN '王秀英' ELSE '刘芳' END END,
    CASE WHEN (i / 10) % 5 = 4 AND i % 2 = 0 THEN '微信用户' || i END,
    CASE WHEN k = 9 THEN datetime(at, '-1 days', '+7 hours') END,
    CASE WHEN k = 9 THEN printf('LXD%05d', 100 + i) END
FROM t;

-- The follow-up order was made when its sheet was raised, an hour after the
-- original was closed; two in three sheets are decided, and only a sheet
-- decided 派工 has its follow-up order dispatched.
UPDATE PG派工单 SET 报修时间 = (SELECT datetime(p.销单日期, '+1 hours') FROM PG派工单 p WHERE p.编号 = PG派工单.原任务单编号),
                   联系单日期 = (SELECT datetime(p.销单日期, '+1 hours') FROM PG派工单 p WHERE p.编号 = PG派工单.原任务单编号),
                   联系单处理日期 = CASE (流水号 / 10) % 3 WHEN 0 THEN NULL
                                       ELSE (SELECT datetime(p.销单日期, '+1 days') FROM PG派工单 p WHERE p.编号 = PG派工单.原任务单编号) END,
                   联系单处理结果 = CASE (流水号 / 10) % 3 WHEN 1 THEN '派工' WHEN 2 THEN '作废' END,
                   派工日期 = CASE (流水号 / 10) % 3 WHEN 1
                              THEN (SELECT datetime(p.销单日期, '+1 days', '+2 hours') FROM PG派工单 p WHERE p.编号 = PG派工单.原任务单编号) END,
                   派工人 = CASE (流水号 / 10) % 3 WHEN 1 THEN 派工人 END,
                   维修人 = CASE (流水号 / 10) % 3 WHEN 1 THEN 维修人 END,
                   维修单位 = CASE (流水号 / 10) % 3 WHEN 1 THEN 维修单位 END
 WHERE 流水号 BETWEEN 201 AND 500 AND 联系单编号 IS NOT NULL;

INSERT INTO PG工作联系单 (联系单编号, 流水号, PG派工单ID, 任务单号, 联系原因, 勘查人, 经办人, 联系单日期, updatedate, CzyDH,
    处理日期, 处理人, 处理结果, 部门, 岗位, 工号)
SELECT f.联系单编号, 100 + f.流水号 - 200, o.ID, o.编号, '需停水施工，先联系业主确定时间', '陈志强', o.消单人, f.联系单日期, f.联系单日期, '1003',
    f.联系单处理日期, CASE WHEN f.联系单处理日期 IS NOT NULL THEN '李明华' END,
    CASE f.联系单处理结果 WHEN '派工' THEN '同意安排施工' WHEN '作废' THEN '业主已自行维修' END,
    CASE WHEN f.联系单处理日期 IS NOT NULL THEN '0102' END, CASE WHEN f.联系单处理日期 IS NOT NULL THEN '010201' END,
    CASE WHEN f.联系单处理日期 IS NOT NULL THEN '1002' END
FROM PG派工单 f INNER JOIN PG派工单 o ON o.编号 = f.原任务单编号
WHERE f.流水号 BETWEEN 201 AND 500 AND f.联系单编号 IS NOT NULL;

-- Labour on every closed, finished order; one in two has a second line.
INSERT INTO PG维修人工费清单 (任务单编号, 维修项目代号, 维修项目, 维修工时, 工时单价, 数量, 人工费, 备注)
SELECT 编号, '0101', '更换水龙头', 0.5, 45.00, 1 + 流水号 % 3, 22.5 * (1 + 流水号 % 3), NULL
FROM PG派工单 WHERE 流水号 BETWEEN 201 AND 500 AND 流水号 % 10 IN (4, 5);
INSERT INTO PG维修人工费清单 (任务单编号, 维修项目代号, 维修项目, 维修工时, 工时单价, 数量, 人工费, 备注)
SELECT 编号, NULL, '清理现场', 0.25, 45.00, 1, 11.25, NULL
FROM PG派工单 WHERE 流水号 BETWEEN 201 AND 500 AND 流水号 % 20 IN (4, 5);

INSERT INTO PG维修回访记录 (任务单编号, 回访内容, 选项, 意见)
SELECT 编号, '维修人员是否按预约时间上门', CASE WHEN 流水号 % 3 = 0 THEN '迟到' ELSE '准时' END, ''
FROM PG派工单 WHERE 流水号 BETWEEN 201 AND 500 AND 流水号 % 10 = 5;
INSERT INTO PG维修回访记录 (任务单编号, 回访内容, 选项, 意见)
SELECT 编号, '对本次维修质量是否满意', CASE WHEN 验收不合格原因 IS NULL THEN '很满意' ELSE '不满意' END, COALESCE(验收不合格原因, '')
FROM PG派工单 WHERE 流水号 BETWEEN 201 AND 500 AND 流水号 % 10 = 5;

-- Pictures and signatures of the visited orders of 翠湖花园, copied from the
-- demo order that has them.
UPDATE PG派工单 SET 签字笔迹 = (SELECT 签字笔迹 FROM PG派工单 WHERE 编号 = '00000061')
 WHERE 流水号 BETWEEN 201 AND 500 AND 流水号 % 30 = 5;
INSERT INTO PG派工单附件 (PG派工单ID, 属性, 文件名, 后缀, J图片, CzyDH, updatedate)
SELECT o.ID, 'A', '故障照片', 'jpg', a.J图片, '1003', o.报修时间
FROM PG派工单 o, PG派工单附件 a
WHERE o.流水号 BETWEEN 201 AND 500 AND o.流水号 % 30 = 5
  AND a.PG派工单ID = (SELECT ID FROM PG派工单 WHERE 编号 = '00000061');
INSERT INTO PG销单过程图片 (维修单编号, 图片类别, 图片)
SELECT o.编号, c.类别, p.图片
FROM PG派工单 o, PG销单过程图片 p, (SELECT '故障现象' AS 类别 UNION ALL SELECT '维修过程') c
WHERE o.流水号 BETWEEN 201 AND 500 AND o.流水号 % 30 = 5 AND p.维修单编号 = '00000061';
