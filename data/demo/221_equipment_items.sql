-- 生活水泵's monitoring items, one of each standard-value form and one
-- without a type, and its two maintenance contractors, the newer one without
-- an end date; spray pumps whose codes run in numbers for the batch copy.
INSERT INTO 设备监控项目 (设备编号, 监控项目, 标准值, 说明, 数据类型) VALUES
    ('SB-01', '出水压力', '0.2-0.6', '单位 MPa', 'Numeric'),
    ('SB-01', '进水压力', '>=0.3', NULL, 'Numeric'),
    ('SB-01', '运行声音', '正常', '无异响', 'String'),
    ('SB-01', '外观', NULL, '无锈蚀、无渗漏', NULL),
    ('DT-01', '运行状态', '正常', NULL, 'String');

INSERT INTO 设备保养单位 (设备编号, 保养单位, 联系方法, 联系人, 开始日期, 结束日期, 合同编号, 保养费用, 备注) VALUES
    ('SB-01', '清泉水务设备维修部', '0755-26881234', '李强', '2024-01-01 00:00:00', '2025-12-31 00:00:00',
     'WB-2024-017', 12000, NULL),
    ('SB-01', '恒流泵业服务公司', '13800138000', '周敏', '2026-01-01 00:00:00', NULL, 'WB-2026-003', 15600.5,
     '按季度保养');

INSERT INTO 设备 (编号, 名称, 类型, 所属设备编号, 部门编号, 报废日期, 设备状态, 安放地点, 型号) VALUES
    ('A-001-B', '喷淋泵', '0201', NULL, '0201', NULL, '正常', '消防泵房', 'XBD-5'),
    ('A-002-B', '喷淋泵', '0201', NULL, '0201', NULL, '正常', '消防泵房', 'XBD-5'),
    ('K98', '稳压泵', '0201', NULL, '0201', NULL, '正常', '消防泵房', NULL),
    ('K99', '稳压泵', '0201', NULL, '0201', NULL, '正常', '消防泵房', NULL);
