-- What the closing's postings need of the demo: the residents' orders carry
-- their owner account and the shopping centre's order its customer contract,
-- so that a paid repair makes a receivable; two more orders draw on warehouse
-- 01, 00000019 within its stock and 00000024 beyond it (40 taps are left).
-- There is no 编码规则 row: requisitions are numbered "LL-" and six digits or more.
UPDATE PG派工单 SET ZH_ID = 1 WHERE 编号 = '00000016';
UPDATE PG派工单 SET ZH_ID = 2 WHERE 编号 = '00000019';
UPDATE PG派工单 SET ZH_ID = 4 WHERE 编号 = '00000018';
UPDATE PG派工单 SET ZH_ID = 5 WHERE 编号 = '00000024';
UPDATE PG派工单 SET 客户编号 = 'HT2020-001' WHERE 编号 = '00000021';

INSERT INTO PG维修材料清单 (派工单编号, 材料来源, 材料编号, 材料名称, 规格型号, 仓库, 单价, 代购单价, 数量, 金额,
                          UpdateDate, CzyDH) VALUES
    ('00000019', '仓库领用', 'DQ-003', '电线', 'BV2.5', '01 翠湖花园维修仓', 2.16, 1.8, 12, 25.92,
     datetime('now', 'localtime', 'start of day', '-1 days', '+16 hours'), '1003'),
    ('00000019', '仓库领用', 'DQ-003', '电线', 'BV2.5', '01 翠湖花园维修仓', 2.16, 1.8, 3, 6.48,
     datetime('now', 'localtime', 'start of day', '-1 days', '+16 hours', '+5 minutes'), '1003'),
    ('00000024', '仓库领用', 'SN-001', '水龙头', 'DN15', '01 翠湖花园维修仓', 35.00, NULL, 50, 1750.00,
     datetime('now', 'localtime', 'start of day', '-13 days', '+10 hours'), '1003');
