-- Routing demo: a safety department that has ended, with a patrol group still
-- under it (neither shows in the pickers); the default path of the expense
-- report, which the drafting department's head approves first; an own custom
-- path of 1001 and one shared with every user.
INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号, 终止日期) VALUES
    ('0104', '安全管理部', '01', '2024-06-30 00:00:00'),
    ('0105', '安全巡查组', '01', NULL);
INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 终止日期) VALUES
    ('0104', '0101', NULL),
    ('0105', '0104', NULL);

INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 需要回复) VALUES
    ('BG01', '0103', '010301', 1, 1),
    ('BG01', '0101', '010101', 2, 1),
    ('QS01', '0102', '010202', 1, 0);

INSERT INTO XZ自定义流转路径设置 (ID, 工号, 路径名称, 单级) VALUES
    (1, '1001', '工程审批路线', 0),
    (2, '00000000', '公司通用路线', 1);
INSERT INTO XZ自定义流转路径详细 (LJID, 序号, 部门编号, 部门名称, 岗位编号, 岗位名称, 审批人, 审批人Eng) VALUES
    (1, 1, '0102', '工程管理部', '010201', '工程部经理', '李明华', 'Minghua Li'),
    (1, 2, '0301', '维修服务中心', '030101', '维修中心主管', '李明华', 'Minghua Li'),
    (2, 1, '0201', '翠湖花园管理处', '020101', '管理处主任', '郑小军', 'Xiaojun Zheng'),
    (2, 2, '0203', '华茂商业广场管理处', '020301', '管理处主任', NULL, NULL);
