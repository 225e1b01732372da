#!/usr/bin/python3
"""Self-test of scripts/tsql_check.py (run with /usr/bin/python3)."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.environ.get("ESTATE_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "tsql_check.py")
sys.path.insert(0, os.path.dirname(SCRIPT))
import tsql_check  # noqa: E402

JOIN = ("SELECT 员工档案.姓名, 岗位信息new.岗位名称 FROM 岗位员工new "
        "INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号 "
        "WHERE 岗位员工new.员工代号 = ? AND 员工档案.离职日期 IS NULL")

MUST_PASS = [
    JOIN,
    "SELECT DISTINCT 姓名, 部门 FROM 员工档案 WHERE 部门 IS NOT NULL "
    "ORDER BY 部门, 姓名 DESC",
    "INSERT INTO 表 (a, b) VALUES (?, ?)",
    "UPDATE 表 SET a = ? WHERE ID = ? AND 状态 IS NULL",
    "DELETE FROM 表 WHERE ID = ?",
    "SELECT coalesce(sum(金额), 0) FROM 表 WHERE 日期 >= ? AND 日期 < ?",
    "SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END FROM t",
    "SELECT count(*) FROM t",
    "SELECT 部门, count(DISTINCT 员工代号) AS 人数 FROM 员工档案 e "
    "LEFT JOIN PG派工单 p ON p.员工代号 = e.员工代号 "
    "GROUP BY 部门 HAVING count(*) > ?",
    "SELECT a FROM t WHERE b IN (SELECT b FROM u WHERE c = ?) "
    "AND NOT EXISTS (SELECT 1 FROM v WHERE v.a = t.a)",
    # the Dialect's SQL Server forms
    "SET NOCOUNT ON; INSERT INTO PG派工单 (单号, 日期) VALUES (?, ?); "
    "SELECT CAST(SCOPE_IDENTITY() AS BIGINT)",
    "SELECT 单号 FROM PG派工单 ORDER BY 日期 DESC, 单号 "
    "OFFSET ? ROWS FETCH NEXT ? ROWS ONLY",
    # literals and comments are data: no parameters, no rule hits
    "SELECT a FROM t WHERE 备注 = N'编号?' AND b = ? AND c = N'是否?'",
    "SELECT a FROM t WHERE b <> N'作废' AND c LIKE N'%报修人取消%' AND d = 'ASCII only'",
    "SELECT a FROM t WHERE b = 'LIMIT 5 || RETURNING strftime(''%Y'')'",
    "SELECT a FROM t -- 取第一个? LIMIT\nWHERE b = ?",
    "SELECT [订单 编号] FROM t",
    "UPDATE 合同信息\n   SET 状态 = ?,\n       备注 = ?\n WHERE ID = ?\n",
    "SELECT round(avg(CAST(金额 AS DECIMAL(12, 2))), 2), nullif(a, ''), "
    "abs(b), upper(c), lower(c), ltrim(rtrim(c)), replace(c, 'a', 'b'), "
    "substring(c, 1, 2), min(d), max(d), CAST(e AS NVARCHAR(20)) FROM t",
]

MUST_FAIL = [  # (statement, part of the reason)
    ("SELECT * FROM t LIMIT 5", "LIMIT"),
    ("SELECT a || b FROM t", "||"),
    ("SELECT strftime('%Y', d) FROM t", "function not allowed: strftime"),
    ("SELECT ifnull(a, 0) FROM t", "function not allowed: ifnull"),
    ("INSERT INTO t (a) VALUES (?) RETURNING id", "RETURNING"),
    ("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT)",
     "AUTOINCREMENT"),
    ("SELECT group_concat(a) FROM t", "function not allowed: group_concat"),
    ("SELECT length(名称) FROM 表", "function not allowed: length"),
    ("SELECT len(名称) FROM 表", "function not allowed: len"),
    ("SELECT a FROM t WHERE b IN (SELECT instr(c, 'x') FROM u)",
     "function not allowed: instr"),
    ("SELECT a FROM t WHERE d >= CURRENT_TIMESTAMP", "CURRENT_TIMESTAMP"),
    ("SELECT a FROM t WHERE flag = TRUE", "TRUE/FALSE"),
    ("INSERT OR IGNORE INTO t (a) VALUES (?)", "INSERT OR"),
    # arguments and CAST types both engines read the same way
    ("SELECT round(金额) FROM t", "round takes 2 arguments"),
    ("SELECT max(a, b) FROM t", "max takes 1 argument"),
    ("SELECT substring(a, 2) FROM t", "substring takes 3 arguments"),
    ("SELECT CAST(a AS TEXT) FROM t", "CAST to TEXT"),
    ("SELECT CAST(a AS NVARCHAR) FROM t", "needs a length"),
    ("SELECT CAST(日期 AS DATETIME) FROM t", "CAST to DATETIME"),
    ("SELECT a FROM t OFFSET ? ROWS FETCH NEXT ? ROWS ONLY",
     "needs an ORDER BY"),
    ("SELECT 姓名，部门 FROM 员工档案", "U+FF0C"),
    # a non-ASCII text constant without N is read in the server's code page
    ("SELECT a FROM t WHERE b <> '作废'", "N'...'"),
    ("SELECT a FROM t WHERE b = N'x' AND c LIKE '%取消%'", "'%取消%'"),
    # syntax errors
    ("SELECT FROM WHERE", "does not parse"),
    ("SELECT a FROM t WHERE (b = ?", "does not parse"),
    ("INSERT INTO 表 (a, b) VALUES (?, ?", "does not parse"),
    ("UPDATE 表 SET WHERE ID = ?", "does not parse"),
    ("SELECT a FROM t WHERE b = 'x", "unterminated string"),
    ("", "empty statement"),
]


class CheckStatement(unittest.TestCase):
    def test_must_pass(self):
        for sql in MUST_PASS:
            with self.subTest(sql=sql):
                self.assertEqual(tsql_check.check_statement(sql), [])

    def test_must_fail_for_the_right_reason(self):
        for sql, reason in MUST_FAIL:
            with self.subTest(sql=sql):
                reasons = tsql_check.check_statement(sql)
                self.assertTrue(any(reason in r for r in reasons), reasons)

    def test_placeholders_leave_literals_alone(self):
        text = tsql_check.prepare(
            "SELECT '?', ? FROM 表 WHERE 表.a = ? AND 岗位信息new.b = N'x?'"
            " -- ?")[0]
        self.assertEqual(
            text, "SELECT '?', @p1 FROM zh_1 WHERE zh_1.a = @p2 "
                  "AND zh_2.b = N'x?' -- ?")

    def test_reasons_name_the_original_identifiers(self):
        for sql, name in (("SELECT 计算(a) FROM t", "计算"),
                          ("SELECT a FROM 表 WHERE 表.状态 IS 原状态", "原状态")):
            with self.subTest(sql=sql):
                reasons = " ".join(tsql_check.check_statement(sql))
                self.assertIn(name, reasons)
                self.assertNotIn("zh_", reasons)


def write_log(directory, files):
    """Write statement logs as the test builds do: one JSON string a line."""
    os.makedirs(directory, exist_ok=True)
    for n, statements in enumerate(files):
        path = os.path.join(directory, "statements-%d.jsonl" % (4000 + n))
        with open(path, "w", encoding="utf-8") as fh:
            for sql in statements:
                fh.write(json.dumps(sql, ensure_ascii=n % 2 == 0) + "\n")


def run(*args):
    proc = subprocess.run([sys.executable, SCRIPT, *args], text=True,
                          capture_output=True, timeout=300)
    return proc.returncode, proc.stdout + proc.stderr


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.log = os.path.join(self.tmp.name, "statement-log")

    def test_failures_are_reported_once_per_distinct_statement(self):
        multi_line = "SELECT 姓名\n  FROM 员工档案\n WHERE 员工代号 = ?"
        bad = "SELECT 姓名 FROM 员工档案 LIMIT 5"
        good = MUST_PASS[:4]
        write_log(self.log, [good + [multi_line, bad],
                             [bad, multi_line] + good, [JOIN]])
        rc, out = run("--jobs", "2", "--no-cache", self.log)
        self.assertEqual(rc, 1, out)
        self.assertIn("tsql_check: 6 statements, 5 passed, 1 failed", out)
        self.assertEqual(out.count(bad), 1, out)
        self.assertNotIn("员工代号 = ?", out)

    def test_all_passing_log_files(self):
        write_log(self.log, [MUST_PASS[:3], MUST_PASS[2:5]])
        files = sorted(os.path.join(self.log, f) for f in os.listdir(self.log))
        rc, out = run("--no-cache", *files)
        self.assertEqual(rc, 0, out)
        self.assertIn("tsql_check: 5 statements, 5 passed, 0 failed", out)

    def test_nothing_to_check_fails_only_with_require(self):
        os.makedirs(self.log)
        missing = os.path.join(self.tmp.name, "missing")
        for path in (self.log, missing):
            for extra, want in (([], 0), (["--require"], 1)):
                with self.subTest(path=path, extra=extra):
                    rc, out = run(*extra, path)
                    self.assertEqual(rc, want, out)
                    self.assertIn("nothing to check", out)

    def test_unreadable_log_line_fails(self):
        write_log(self.log, [["SELECT a FROM t"]])
        with open(os.path.join(self.log, "statements-9.jsonl"), "w") as fh:
            fh.write('"SELECT b FRO\n')
        rc, out = run("--no-cache", self.log)
        self.assertEqual(rc, 1, out)
        self.assertIn("statements-9.jsonl:1", out)

    def test_cached_results_keep_failing(self):
        write_log(self.log, [["SELECT a FROM t", "SELECT ifnull(a, 0) FROM t"]])
        first = run("-v", self.log)
        self.assertTrue(os.path.exists(self.log + ".tsql_check-cache.json"))
        rc, out = run("-v", self.log)
        self.assertEqual(rc, 1, out)
        self.assertIn("0 parsed now, 2 from cache", out)
        self.assertIn("function not allowed: ifnull", out)
        self.assertIn("tsql_check: 2 statements, 1 passed, 1 failed", out)
        self.assertEqual(first[0], rc)


if __name__ == "__main__":
    unittest.main(verbosity=2)
