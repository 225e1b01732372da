-- Switches shared by several modules, one row per setting. The repair
-- windows only read them.
CREATE TABLE SystemSetup (
    ID INTEGER PRIMARY KEY,
    Code varchar(50) NOT NULL,
    Value varchar(200)
);
CREATE INDEX ix_SystemSetup_Code ON SystemSetup (Code);
