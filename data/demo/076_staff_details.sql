-- Short names and display positions of the demo departments, English names of
-- the staff, and the head post of each department.
UPDATE 职能部门new SET 简称 = 'ZJB', 显示协调位置 = 1 WHERE 职能部门编号 = '0101';
UPDATE 职能部门new SET 简称 = 'GCB', 显示协调位置 = 2 WHERE 职能部门编号 = '0102';
UPDATE 职能部门new SET 简称 = 'CWB', 显示协调位置 = 3 WHERE 职能部门编号 = '0103';
UPDATE 职能部门new SET 简称 = 'CH', 显示协调位置 = 5 WHERE 职能部门编号 = '0201';
UPDATE 职能部门new SET 简称 = 'JG', 显示协调位置 = 6 WHERE 职能部门编号 = '0202';
UPDATE 职能部门new SET 简称 = 'HM', 显示协调位置 = 7 WHERE 职能部门编号 = '0203';
UPDATE 职能部门new SET 简称 = 'WX', 显示协调位置 = 4 WHERE 职能部门编号 = '0301';

UPDATE 员工档案 SET 英文名 = 'Jianguo Zhou' WHERE 工号 = '1001';
UPDATE 员工档案 SET 英文名 = 'Minghua Li' WHERE 工号 = '1002';
UPDATE 员工档案 SET 英文名 = 'Xiuying Wang' WHERE 工号 = '1003';
UPDATE 员工档案 SET 英文名 = 'Zhiqiang Chen' WHERE 工号 = '1004';
UPDATE 员工档案 SET 英文名 = 'Fang Liu' WHERE 工号 = '1005';
UPDATE 员工档案 SET 英文名 = 'Desheng Zhao' WHERE 工号 = '1006';
UPDATE 员工档案 SET 英文名 = 'Li Sun' WHERE 工号 = '1007';
UPDATE 员工档案 SET 英文名 = 'Haitao Wu' WHERE 工号 = '1008';
UPDATE 员工档案 SET 英文名 = 'Xiaojun Zheng' WHERE 工号 = '1009';

UPDATE 岗位信息new SET 部门主管 = 1
 WHERE 岗位代号 IN ('010101', '010201', '020101', '020201', '020301', '030101');
