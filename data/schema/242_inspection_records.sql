-- The inspection viewer lists a department's records of a period.
CREATE INDEX ix_检查记录_管理处_检查时间 ON 检查记录 (管理处, 检查时间);
