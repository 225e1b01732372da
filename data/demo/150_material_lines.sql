-- Materials already entered on two open orders: 00000016 draws a tap and a
-- length of wire from warehouse 01 and uses the customer's own hose;
-- 00000022 has a lock bought for the customer.
INSERT INTO PG维修材料清单 (派工单编号, 材料来源, 材料编号, 材料名称, 规格型号, 仓库, 单价, 代购单价, 数量, 金额,
                          UpdateDate, CzyDH) VALUES
    ('00000016', '仓库领用', 'SN-001', '水龙头', 'DN15', '01 翠湖花园维修仓', 35.00, NULL, 1, 35.00,
     datetime('now', 'localtime', 'start of day', '-2 days', '+15 hours', '+20 minutes'), '1003'),
    ('00000016', '仓库领用', 'DQ-003', '电线', 'BV2.5', '01 翠湖花园维修仓', 2.16, 1.8, 5, 10.80,
     datetime('now', 'localtime', 'start of day', '-2 days', '+15 hours', '+22 minutes'), '1003'),
    ('00000016', '客户自备', NULL, '不锈钢软管', '50cm', NULL, NULL, NULL, 2, NULL, datetime('now', 'localtime', 'start of day', '-2 days', '+15 hours', '+25 minutes'), '1003'),
    ('00000022', '代购', NULL, '指纹门锁', 'A7', NULL, 680.00, 620.00, 1, 620.00, datetime('now', 'localtime', 'start of day', '-1 days', '+9 hours', '+40 minutes'), '1003');
