-- Parent links of the departments and the end of a department. They belong to
-- the personnel module of the wider system; this client only reads them (the
-- department trees of the staff pickers and of the settings windows).
ALTER TABLE 职能部门new ADD 终止日期 datetime;

CREATE TABLE 上级部门new (
    ID INTEGER PRIMARY KEY,
    职能部门编号 varchar(20) NOT NULL,
    上级部门编号 varchar(20),
    终止日期 datetime,
    起始日期 datetime
);
CREATE INDEX ix_上级部门new_职能部门编号 ON 上级部门new (职能部门编号);
