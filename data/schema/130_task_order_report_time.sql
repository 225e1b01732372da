-- The worker load counts every office's orders of a few report days.
CREATE INDEX ix_PG派工单_报修时间 ON PG派工单 (报修时间);
