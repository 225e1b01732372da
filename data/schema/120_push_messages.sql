-- Messages for the workers' mobile client, which delivers and marks them.
-- This client only adds rows, naming the receiver and the kind; the rest
-- takes its defaults.
CREATE TABLE 消息推送 (
    ID INTEGER PRIMARY KEY,
    接收人 varchar(20) NOT NULL,
    消息类型 smallint NOT NULL,
    创建时间 datetime DEFAULT CURRENT_TIMESTAMP,
    已推送 bit NOT NULL DEFAULT 0,
    推送时间 datetime
);
CREATE INDEX ix_消息推送_接收人 ON 消息推送 (接收人);
