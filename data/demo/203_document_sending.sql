-- The administrative seal is kept by the general manager's post, who reviews
-- the notices that bear it; the finance seal by the accountant.
UPDATE XZ印章设置 SET 编号 = 'YZ01', 部门 = '0101', 岗位 = '010101' WHERE 名称 = '行政公章';
UPDATE XZ印章设置 SET 编号 = 'YZ02', 部门 = '0103', 岗位 = '010301' WHERE 名称 = '财务专用章';
UPDATE XZ印章设置 SET 编号 = 'YZ03', 作废原因 = '印章更换' WHERE 名称 = '合同专用章';
