-- Invoice books: 翠湖花园管理处 holds its own receipt book and a quota book,
-- and shares the finance department's general invoices with 金桂苑管理处 and
-- the repair centre. One book has been returned and is no longer offered.
INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES
    ('01', '收款收据', 0),
    ('02', '增值税普通发票', 0),
    ('03', '定额发票(10元)', 1);

INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期) VALUES
    ('PJ2026001', '01', '2026-01-05 00:00:00'),
    ('PJ2026002', '02', '2026-01-05 00:00:00'),
    ('PJ2026003', '03', '2026-01-05 00:00:00'),
    ('PJ2026004', '01', '2026-01-05 00:00:00'),
    ('PJ2026005', '01', '2026-01-05 00:00:00');

INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号, 领用日期) VALUES
    ('LY2026001', '0201', '2026-01-10 00:00:00'),
    ('LY2026002', '0103', '2026-01-10 00:00:00'),
    ('LY2026003', '0202', '2026-01-10 00:00:00');

INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES
    ('LY2026001', 'PJ2026001', NULL, NULL),
    ('LY2026001', 'PJ2026003', NULL, NULL),
    ('LY2026001', 'PJ2026005', NULL, '2026-06-30 00:00:00'),
    ('LY2026002', 'PJ2026002', NULL, NULL),
    ('LY2026003', 'PJ2026004', NULL, NULL);

INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES
    ('0103', '0201'),
    ('0103', '0202'),
    ('0103', '0301');

INSERT INTO 票据 (入库单编号, 票据编号, 付款人, 金额, 收款日期, 开票人, 收款人, 收款方式, 开票部门编号, 开票日期, 作废日期) VALUES
    ('PJ2026001', '00010001', '翠湖花园 3栋201 张先生', 80.00, '2026-11-02 10:00:00', '0201001', '0201001', '现金', '0201', '2026-11-02 10:00:00', NULL),
    ('PJ2026001', '00010002', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2026-11-03 09:00:00'),
    ('PJ2026001', '00010003', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('PJ2026001', '00010004', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('PJ2026002', '20260001', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('PJ2026002', '20260002', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('PJ2026004', '00040001', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

-- Material uses: two of repair work, one with two cost accounts and one
-- without any, and one use that is not repair work.
INSERT INTO KC领用用途 (ID, 编号, 用途, 工程维修) VALUES
    (1, '01', '有偿维修', 1),
    (2, '02', '公共设施维修', 1),
    (3, '03', '办公领用', 0),
    (4, '04', '应急抢修', 1);

INSERT INTO KC领用用途对应科目 (用途ID, 科目编号) VALUES
    (1, '640102'),
    (1, '500101'),
    (2, '660207'),
    (3, '660205');
