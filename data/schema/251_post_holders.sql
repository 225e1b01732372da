-- The day a holder took a post, so that the approval route names only the
-- holders of today.
ALTER TABLE 岗位员工new ADD 入岗日期 datetime;
