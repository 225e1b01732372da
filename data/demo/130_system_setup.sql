-- A finished repair is closed only with a repair fee.
INSERT INTO SystemSetup (Code, Value) VALUES ('报修销单', '是');
