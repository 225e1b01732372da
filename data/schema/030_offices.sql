-- Management offices of the estates.
CREATE TABLE 设置管理处 (
    GYD_DH varchar(20) NOT NULL PRIMARY KEY,
    Gyd_name varchar(100),
    对应部门代号 varchar(20),
    GYD_DZ varchar(200),
    GYD_TEL varchar(50),
    商用物业 bit NOT NULL DEFAULT 0,
    终止日期 datetime
);
