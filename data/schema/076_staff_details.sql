-- Further columns of the personnel tables of the wider system, read by the
-- document, project-transaction and equipment windows: an English name per
-- staff member, a department's short name and display position, and a post's
-- head-of-department mark, dates and notes.
ALTER TABLE 员工档案 ADD 英文名 varchar(50);
ALTER TABLE 职能部门new ADD 简称 varchar(20);
ALTER TABLE 职能部门new ADD 显示协调位置 int;
ALTER TABLE 岗位信息new ADD 部门主管 int;
ALTER TABLE 岗位信息new ADD 终止日期 datetime;
ALTER TABLE 岗位信息new ADD 起始日期 datetime;
ALTER TABLE 岗位信息new ADD 主要职责 varchar(200);
ALTER TABLE 岗位信息new ADD 备注 varchar(200);
