-- The head office above the other departments; the repair centre reports to
-- the engineering department.
INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 终止日期) VALUES
    ('0101', NULL, NULL),
    ('0102', '0101', NULL),
    ('0103', '0101', NULL),
    ('0201', '0101', NULL),
    ('0202', '0101', NULL),
    ('0203', '0101', NULL),
    ('0301', '0102', NULL);
