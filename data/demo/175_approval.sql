-- Approvers of the demo projects: a holder for the accountant's post, two
-- delegations of approval to the engineering manager (one in force from a
-- month before the demo is made to the end of the next year, one ended), and two projects of
-- 土建维修 on their step-by-step path: one waiting at its first step, one at
-- its decisive second step.
INSERT INTO 员工档案 (工号, 姓名, 帐号密码, 离职日期) VALUES
    ('1012', '钱文静', '123456', NULL);

INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES
    ('1012', '010301', 1, NULL);

INSERT INTO 权限委托设置 (岗位, 受委托岗位, 委托类型, 委托开始日期, 委托结束日期) VALUES
    ('010101', '010201', '工程立项审批', datetime('now', 'localtime', 'start of day', '-30 days'),
     strftime('%Y-12-31 00:00:00', 'now', 'localtime', '+1 year')),
    ('020101', '010201', '工程立项审批', '2025-01-01 00:00:00', '2025-07-01 00:00:00');

INSERT INTO 零星工程立项记录 (ID, 立项编号, 流水号, 工程名称, 工程地址, 工程类别, 对应管理处, 对应部门, 工程期限,
    工程介绍, 业委会要求, 急修项目, 申报人, 申报日期, CzyDH, UpdateDate, 提交审批日期, 审批日期, 审批通过) VALUES
    (21, 'TJ-01(2026)-00000021', 21, '8栋外墙瓷砖修复', '翠湖花园8栋', '土建维修', '01', '0201', '25天',
     '8栋东侧外墙瓷砖空鼓脱落', '先设警戒区', '屋面外墙脱落', '王秀英', '2026-03-09 00:00:00', '1003',
     '2026-03-09 09:00:00', '2026-03-09 10:00:00', NULL, NULL),
    (22, 'TJ-01(2026)-00000022', 22, '儿童乐园地面翻新', '翠湖花园中心花园', '土建维修', '01', '0201', '12天',
     '塑胶地面破损', NULL, NULL, '王秀英', '2026-03-11 00:00:00', '1003', '2026-03-11 09:00:00',
     '2026-03-11 10:00:00', NULL, NULL);

INSERT INTO 零星工程审批路径 (编号, 序, 部门, 岗位, 决策) VALUES
    ('TJ-01(2026)-00000021', 1, '0201', '020101', 0),
    ('TJ-01(2026)-00000021', 2, '0102', '010201', 1),
    ('TJ-01(2026)-00000022', 1, '0201', '020101', 0),
    ('TJ-01(2026)-00000022', 2, '0102', '010201', 1);

INSERT INTO 零星工程审批表 (编号, 序, 部门, 岗位, 审批人, 审批人工号, 审批日期, 同意, 审批意见, 决策) VALUES
    ('TJ-01(2026)-00000021', 1, '0201', '020101', '郑小军', '1009', '2026-03-10 11:00:00', 1, '同意，注意安全', 0),
    ('TJ-01(2026)-00000021', 2, '0102', '010201', NULL, NULL, NULL, NULL, '待现场查看', 1),
    ('TJ-01(2026)-00000022', 1, '0201', '020101', NULL, NULL, NULL, NULL, NULL, 0);

INSERT INTO 零星工程附件 (编号, 性质, 附件名称, 附件内容, 序) VALUES
    ('TJ-01(2026)-00000021', '审批', '现场照片说明.txt', X'E78EB0E59CBAE5B7B2E8AEBEE8ADA6E68892E58CBA', 1),
    ('LX-01(2026)-00000005', '确认', '出资方回函.txt', X'E5908CE6848FE5AE9EE696BD', NULL);
