-- The count chart counts an office's orders of a range of report days by
-- category and by state: every column its measures read is in the key, so
-- the count reads the index alone, never the orders' rows.
CREATE INDEX ix_PG派工单_计数 ON PG派工单 (管理处, 报修时间, 报修类别编号, 派工日期, 是否销单, 撤消时间,
    联系单处理结果, 是否回访, 原任务单编号, 上级派工, 报修部位);
