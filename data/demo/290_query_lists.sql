-- This month's orders of 翠湖花园 (area 东区) for the two repair-order query
-- lists: a closed and visited order (回访方式 其他) with its follow-up, a
-- mobile report (no source, a messenger name) whose appointment lies ahead,
-- a voided order, an early and a late arrival (the late one followed by an
-- order of 金桂苑 in 西区), an appointment passed without arrival, and the
-- locations 自用部位, 公共部位, the older 公用部位 and free text. 王秀英 (1003)
-- manages 东区 only; 工程部经理 may list every department.
INSERT INTO PG派工单 (编号, 流水号, 部门编号, 部门名称, 管理处, 报修来源, 报修方式, 微信名, 报修人, 地址, 联系电话,
    报修时间, 报修内容, 报修部位, 维修项目, 维修等级, 预约时段, 预约时间, 接待人, 派工日期, 派工人, 维修人,
    维修开始时间, 维修结束时间, 是否销单, 销单日期, 维修完成, 是否回访, 回访时间, 回访人, 回访方式, 回访结果, 评价,
    人工费, 材料费, 撤消时间, 撤消人, 跟随单编号, 备注) VALUES
    ('Q0000001', 901, '0201', '翠湖花园管理处', '01', '业户报修', '电话', NULL, '张伟', '翠湖花园3栋1单元502', '13800000001',
     datetime('now', 'localtime', 'start of month', '+9 hours'), '卫生间地漏返水，需疏通下水管道', '自用部位', '水电', '普通维修', '上午',
     datetime('now', 'localtime', 'start of month', '+10 hours'), '王秀英',
     datetime('now', 'localtime', 'start of month', '+9 hours', '+20 minutes'), '王秀英 1003', '1004',
     datetime('now', 'localtime', 'start of month', '+10 hours', '+20 minutes'),
     datetime('now', 'localtime', 'start of month', '+11 hours'), 1,
     datetime('now', 'localtime', 'start of month', '+11 hours', '+30 minutes'), 1, 1,
     datetime('now', 'localtime', 'start of month', '+1 days', '+10 hours'), '王秀英', '其他', '满意', '很满意',
     20.00, 12.50, NULL, NULL, 'Q0000002', NULL),
    ('Q0000002', 902, '0201', '翠湖花园管理处', '01', '内部报修', '纸质', NULL, '张伟', '翠湖花园3栋1单元502', '13800000001',
     datetime('now', 'localtime', 'start of month', '+11 hours', '+40 minutes'), '楼下顶棚渗水处修补（跟随单）', '公用部位', '土建', '普通维修', '全天',
     NULL, '王秀英', NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL),
    ('Q0000003', 903, '0201', '翠湖花园管理处', '01', NULL, NULL, '小林', '林晓', '翠湖花园8栋203', '13800000021',
     datetime('now', 'localtime', 'start of day', '+8 hours'), '楼道感应灯不亮', '公共部位', '电工', '普通维修', '下午',
     datetime('now', 'localtime', 'start of day', '+1 days', '+15 hours'), '王秀英', NULL, NULL, NULL,
     NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL),
    ('Q0000004', 904, '0201', '翠湖花园管理处', '01', '业户报修', '上门', NULL, '赵敏', '翠湖花园2栋101', '13800000022',
     datetime('now', 'localtime', 'start of month', '+9 hours', '+30 minutes'), '客厅插座松动', '自用部位', '电工', '普通维修', '上午',
     NULL, '王秀英', NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, datetime('now', 'localtime', 'start of month', '+10 hours'), '王秀英', NULL, '报修人重复报修'),
    ('Q0000005', 905, '0201', '翠湖花园管理处', '01', '内部报修', '电话', NULL, '物业前台', '翠湖花园1栋屋面', '13800000023',
     datetime('now', 'localtime', 'start of month', '+8 hours'), '屋顶水箱浮球阀失灵，水箱溢流', '屋顶水箱', '给排水', '紧急维修', '下午',
     datetime('now', 'localtime', 'start of month', '+14 hours'), '王秀英',
     datetime('now', 'localtime', 'start of month', '+8 hours', '+30 minutes'), '王秀英 1003', '1008',
     datetime('now', 'localtime', 'start of month', '+13 hours', '+40 minutes'), NULL, 0, NULL, NULL, 0,
     NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL),
    ('Q0000006', 906, '0201', '翠湖花园管理处', '01', '业户报修', '电话', NULL, '孙磊', '翠湖花园4栋602', '13800000007',
     datetime('now', 'localtime', 'start of month', '+8 hours'), '入户门闭门器漏油', '自用部位', '门窗', '普通维修', '上午',
     datetime('now', 'localtime', 'start of month', '+9 hours'), '王秀英',
     datetime('now', 'localtime', 'start of month', '+8 hours', '+10 minutes'), '王秀英 1003', '1004',
     datetime('now', 'localtime', 'start of month', '+10 hours', '+30 minutes'), NULL, 1,
     datetime('now', 'localtime', 'start of month', '+12 hours'), 0, 0, NULL, NULL, NULL, NULL, NULL,
     0, 0, NULL, NULL, 'Q0000007', '配件待采购'),
    ('Q0000007', 907, '0202', '金桂苑管理处', '02', '内部报修', '电话', NULL, '孙磊', '金桂苑仓库', '13800000007',
     datetime('now', 'localtime', 'start of month', '+12 hours', '+10 minutes'), '闭门器配件调拨（跟随单）', '公共部位', '门窗', '普通维修', '全天',
     NULL, '刘芳', NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL),
    ('Q0000008', 908, '0201', '翠湖花园管理处', '01', '业户报修', '微信', NULL, '吴芳', '翠湖花园7栋301', '13800000011',
     datetime('now', 'localtime', 'start of day', '+7 hours'), '阳台晾衣架卡死', '自用部位', '五金', '普通维修', '上午',
     datetime('now', 'localtime', 'start of day', '+7 hours', '+30 minutes'), '王秀英',
     datetime('now', 'localtime', 'start of day', '+7 hours', '+10 minutes'), '王秀英 1003', '1004',
     NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL);

INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('报修统计', '0102', '010201');
