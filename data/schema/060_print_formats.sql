-- User-defined print formats. The print-format designer of the wider system
-- writes them; this client only reads them. Positions and sizes are in
-- millimetres; 头部, 列表 and 底部 are the heights of the header band, of one
-- list row and of the footer band.
CREATE TABLE 自定义打印格式 (
    ID INTEGER PRIMARY KEY,
    格式名称 varchar(100) NOT NULL,
    使用部门 varchar(200),
    窗体名称 varchar(100),
    Sql text,
    LSql text,
    LOrder varchar(200),
    预览条件 varchar(500),
    说明 varchar(500),
    PaperHeight real NOT NULL DEFAULT 0,
    PaperWidth real NOT NULL DEFAULT 0,
    头部 real NOT NULL DEFAULT 0,
    列表 real NOT NULL DEFAULT 0,
    底部 real NOT NULL DEFAULT 0
);

-- One row per element drawn on the page.
CREATE TABLE 自定义打印格式详细 (
    ID INTEGER PRIMARY KEY,
    格式ID int NOT NULL,
    类别 varchar(20) NOT NULL,
    名称 varchar(50) NOT NULL,
    T real NOT NULL DEFAULT 0,
    L real NOT NULL DEFAULT 0,
    W real NOT NULL DEFAULT 0,
    H real NOT NULL DEFAULT 0,
    字体 varchar(50) NOT NULL DEFAULT '宋体',
    字号 varchar(10) NOT NULL DEFAULT '9',
    粗体 bit NOT NULL DEFAULT 0,
    斜体 bit NOT NULL DEFAULT 0,
    下划线 bit NOT NULL DEFAULT 0,
    删除线 bit NOT NULL DEFAULT 0,
    换行 bit NOT NULL DEFAULT 0,
    行间距 real NOT NULL DEFAULT 1,
    FormatString varchar(100),
    对齐 smallint NOT NULL DEFAULT 0,
    内容 text
);
CREATE INDEX ix_自定义打印格式详细_格式ID ON 自定义打印格式详细 (格式ID);
