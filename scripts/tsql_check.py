#!/usr/bin/python3
"""Check the statement log of a test build against what SQL Server accepts.

Test builds append every SQL text they prepare to
$ESTATE_STATEMENT_LOG_DIR/statements-<pid>.jsonl, one JSON string per line.
This script reads those files, de-duplicates the statements and checks each
distinct one:

1. It must parse with sqlfluff's T-SQL dialect.  Before parsing, identifiers
   with non-ASCII characters (`员工档案`, `岗位信息new`) become ASCII
   placeholders (zh_1, zh_2, ...), and each `?` outside string literals,
   quoted identifiers and comments becomes @p1, @p2, ...  String literals
   are left as they are.
2. Every function call must be one both engines provide with the same
   meaning and argument count (FUNCTIONS below); CAST may only target the
   types in CAST_TYPES.  Bare identifiers may hold only characters SQL
   Server accepts in one (a full-width comma typed by mistake is not).
3. A text constant with non-ASCII characters carries the N prefix
   (N'作废'), which the SQLite side of the Dialect takes off.
4. Syntax SQL Server rejects or reads differently (LIMIT, ||, RETURNING,
   TRUE, CURRENT_TIMESTAMP, ...) fails with a clear reason even where the
   parser would let it through (NOT_PORTABLE below).

Results are cached per statement (sha256) beside a single log directory,
in <LOG_DIR>.tsql_check-cache.json; the cache is dropped whenever this
script or sqlfluff changes.

The SQL Server forms that the Dialect logs on purpose pass:
`SET NOCOUNT ON; INSERT ...; SELECT CAST(SCOPE_IDENTITY() AS BIGINT)` and
`... ORDER BY x OFFSET ? ROWS FETCH NEXT ? ROWS ONLY` (sqlfluff 1.4 cannot
parse OFFSET/FETCH, so that trailing clause is checked here and removed
before parsing).

Run with /usr/bin/python3 (Debian's sqlfluff).  Exit status: 0 all passed,
1 some statement failed (or the log was empty with --require), 2 bad usage.
"""

import argparse
import concurrent.futures
import hashlib
import json
import logging
import multiprocessing
import os
import re
import sys
import time
import unicodedata

# name -> (fewest, most) arguments; None = no upper bound.  Only functions
# both SQLite (3.34+) and SQL Server (2012+) provide with the same meaning
# for that argument count.
FUNCTIONS = {
    "coalesce": (2, None),
    "nullif": (2, 2),
    "count": (1, 1),  # count(*), count(x), count(DISTINCT x)
    "sum": (1, 1),
    "avg": (1, 1),  # SQL Server averages integers as integers: cast first
    "min": (1, 1),  # two or more arguments: a SQLite-only scalar function
    "max": (1, 1),
    "abs": (1, 1),
    "round": (2, 2),  # SQL Server requires the length argument
    "upper": (1, 1),
    "lower": (1, 1),
    "ltrim": (1, 1),  # the two-argument form is SQLite / SQL Server 2022
    "rtrim": (1, 1),
    "replace": (3, 3),
    "substring": (3, 3),  # SQL Server requires the length argument
    "cast": (1, 1),  # checked against CAST_TYPES
    "scope_identity": (0, 0),  # the Dialect's SQL Server form for a new id
}

# Why a function that people reach for is not in FUNCTIONS.
FUNCTION_HINTS = {
    "ifnull": "SQLite only; use coalesce",
    "isnull": "SQL Server only; use coalesce",
    "length": "SQLite only; SQL Server has len, no common form",
    "len": "SQL Server only; SQLite has length, no common form",
    "datalength": "SQL Server only",
    "substr": "SQLite only; use substring(x, start, count)",
    "trim": "needs SQL Server 2017; use ltrim(rtrim(x))",
    "iif": "use CASE",
    "concat": "not in SQLite 3.40; concatenate in C++",
    "group_concat": "SQLite only; aggregate the rows in C++",
    "string_agg": "SQL Server only; aggregate the rows in C++",
    "total": "SQLite only; use coalesce(sum(x), 0)",
    "instr": "SQLite only",
    "charindex": "SQL Server only",
    "printf": "SQLite only; format in C++",
    "format": "format in C++",
    "last_insert_rowid": "the new row's id comes from the Dialect",
    "convert": "SQL Server only; use CAST",
    "try_cast": "SQL Server only",
}
for _name in ("strftime", "date", "time", "datetime", "julianday",
              "unixepoch", "getdate", "sysdatetime", "datepart", "datename",
              "dateadd", "datediff", "year", "month", "day"):
    FUNCTION_HINTS[_name] = ("engine-specific date function; compute the "
                             "range in C++ and bind it")
for _name in ("random", "rand", "newid", "typeof"):
    FUNCTION_HINTS[_name] = "engine-specific"

# CAST target types that mean the same on both engines.  Character types
# need a length: SQL Server's default is 30 characters, cut silently.
# TEXT/BLOB/DATE/DATETIME are left out on purpose (SQLite casts a date
# string to DATETIME as a number: '2024-05-01' -> 2024).
CAST_TYPES = {"int", "integer", "bigint", "smallint", "decimal", "numeric",
              "float", "real"}
CAST_TYPES_WITH_LENGTH = {"varchar", "nvarchar", "char", "nchar"}

# Syntax that SQL Server rejects or that means something else on the two
# engines.  Checked on the SQL with string literals, quoted identifiers and
# comments blanked out, so data never trips them.
NOT_PORTABLE = [
    (re.compile(r"\blimit\b", re.I),
     "LIMIT is SQLite only; paging goes through the Dialect"),
    (re.compile(r"\|\|"),
     "|| is not string concatenation in SQL Server; concatenate in C++"),
    (re.compile(r"\breturning\b", re.I),
     "RETURNING is SQLite only; the new row's id comes from the Dialect"),
    (re.compile(r"\bautoincrement\b", re.I),
     "AUTOINCREMENT is SQLite only"),
    (re.compile(r"\b(?:true|false)\b", re.I),
     "SQL Server has no TRUE/FALSE literals; bind a value or use 1/0"),
    (re.compile(r"\binsert\s+or\b|\breplace\s+into\b|\bon\s+conflict\b",
                re.I),
     "INSERT OR / REPLACE INTO / ON CONFLICT are SQLite only"),
    (re.compile(r"\bglob\b", re.I), "GLOB is SQLite only"),
    (re.compile(r"\bpragma\b", re.I), "PRAGMA is SQLite only"),
    (re.compile(r"=="), "== is SQLite only; use ="),
    (re.compile(r"`"), "backtick quoting is not T-SQL"),
    (re.compile(r"\bcurrent_(?:timestamp|date|time)\b", re.I),
     "CURRENT_TIMESTAMP/DATE/TIME differ between the engines (SQLite: UTC "
     "text); bind the time from C++"),
]

_TOKEN = re.compile(r"""
    (?P<comment> --[^\n]* | /\*.*?(?:\*/|\Z) )
  | (?P<string>  '(?:[^']|'')*(?:'|\Z) )
  | (?P<qident>  "(?:[^"]|"")*(?:"|\Z) | \[[^\]]*(?:\]|\Z) | `[^`]*(?:`|\Z) )
  | (?P<number>  (?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)? )
  | (?P<word>    [A-Za-z_\#\u0080-\U0010FFFF][A-Za-z0-9_$\#@\u0080-\U0010FFFF]* )
  | (?P<param>   \? )
  | (?P<space>   \s+ )
  | (?P<other>   . )
""", re.X | re.S)

_PLACEHOLDER = re.compile(r"zh_\d+(?!\d)|@p\d+(?!\d)")


_CLOSED = {"'": re.compile(r"'(?:[^']|'')*'", re.S),
           '"': re.compile(r'"(?:[^"]|"")*"', re.S),
           "[": re.compile(r"\[[^\]]*\]"),
           "`": re.compile(r"`[^`]*`"),
           "/": re.compile(r"/\*.*\*/", re.S),
           "-": re.compile(r"--.*", re.S)}


def _terminated(kind, text):
    if kind not in ("string", "qident", "comment"):
        return True
    return _CLOSED[text[0]].fullmatch(text) is not None


def tokenize(sql):
    """Split SQL into (kind, text) pairs; the texts join back to the input."""
    return [(m.lastgroup, m.group()) for m in _TOKEN.finditer(sql)]


def _identifier_fault(word):
    """Why SQL Server would reject this bare identifier, or None."""
    for i, ch in enumerate(word):
        if ord(ch) < 0x80:
            continue
        cat = unicodedata.category(ch)
        ok = cat.startswith("L") or (i > 0 and cat in ("Nd", "Mn", "Mc"))
        if not ok:
            return ("identifier %s contains %r (U+%04X), which SQL Server "
                    "does not accept in an identifier" % (word, ch, ord(ch)))
    return None


def _strip_offset_fetch(tokens):
    """Remove `OFFSET n ROWS [FETCH FIRST|NEXT m ROWS ONLY]` clauses, which
    SQL Server accepts only in a query with ORDER BY (the parser then checks
    what is left).  Returns the new token list and the reasons for any
    OFFSET without an ORDER BY at its level."""
    reasons = []
    out = []
    depth = 0
    order_by_at = set()  # paren depths that have seen ORDER BY
    code = [i for i, (k, _) in enumerate(tokens)
            if k not in ("space", "comment")]
    pos = {ti: ci for ci, ti in enumerate(code)}

    def word(ci):
        if ci >= len(code):
            return None
        k, t = tokens[code[ci]]
        return t.upper() if k in ("word", "number", "param", "other") else None

    def count(ci):
        return ci < len(code) and (
            tokens[code[ci]][0] in ("number", "param"))

    skip_until = -1
    for i, (kind, text) in enumerate(tokens):
        if i <= skip_until:
            continue
        if kind == "other" and text == "(":
            depth += 1
        elif kind == "other" and text == ")":
            order_by_at.discard(depth)
            depth -= 1
        elif kind == "other" and text == ";":
            order_by_at.clear()
        elif kind == "word" and text.upper() == "BY" and i in pos \
                and pos[i] > 0 and word(pos[i] - 1) == "ORDER":
            order_by_at.add(depth)
        elif kind == "word" and text.upper() == "OFFSET":
            ci = pos[i]
            if not (count(ci + 1) and word(ci + 2) in ("ROW", "ROWS")):
                out.append((kind, text))
                continue  # let the parser report it
            end = ci + 2
            if word(end + 1) == "FETCH":
                if (word(end + 2) in ("FIRST", "NEXT") and count(end + 3)
                        and word(end + 4) in ("ROW", "ROWS")
                        and word(end + 5) == "ONLY"):
                    end += 5
                else:
                    out.append((kind, text))
                    continue
            if depth not in order_by_at:
                reasons.append("OFFSET ... ROWS needs an ORDER BY before it")
            skip_until = code[end]
            out.append(("space", " "))
            continue
        out.append((kind, text))
    return out, reasons


def prepare(sql):
    """Turn a logged statement into text for the T-SQL parser.

    Returns (parse_text, code_text, names, reasons): code_text is parse_text
    with literals, quoted identifiers and comments blanked; names maps each
    placeholder back to what it stands for."""
    tokens = tokenize(sql)
    reasons = []
    if tokens:
        kind, text = tokens[-1]
        if not _terminated(kind, text):
            reasons.append("unterminated %s" % (
                "comment" if kind == "comment" else
                "string literal" if kind == "string" else "quoted identifier"))
    names = {}
    zh = {}
    nparam = 0
    mapped = []
    for i, (kind, text) in enumerate(tokens):
        if kind == "string" and not text.isascii() and not (
                i > 0 and tokens[i - 1] == ("word", "N")):
            reason = ("text constant %s holds non-ASCII characters: write it "
                      "N'...' (SQL Server reads it in the database's code "
                      "page otherwise) or bind it" % text[:40])
            if reason not in reasons:
                reasons.append(reason)
        if kind == "word" and not text.isascii():
            fault = _identifier_fault(text)
            if fault and fault not in reasons:
                reasons.append(fault)
            if text not in zh:
                zh[text] = "zh_%d" % (len(zh) + 1)
                names[zh[text]] = text
            mapped.append(("word", zh[text]))
        elif kind == "param":
            nparam += 1
            names["@p%d" % nparam] = "?"
            mapped.append(("param", "@p%d" % nparam))
        else:
            mapped.append((kind, text))
    mapped, offset_reasons = _strip_offset_fetch(mapped)
    reasons += offset_reasons
    parse_text = "".join(t for _, t in mapped)
    blank = {"string": "''", "qident": "[q]", "comment": " "}
    code_text = "".join(blank.get(k, t) for k, t in mapped)
    return parse_text, code_text, names, reasons


def _unmap(text, names):
    return _PLACEHOLDER.sub(lambda m: names.get(m.group(), m.group()), text)


_linter = None


def _get_linter():
    global _linter
    if _linter is None:
        logging.getLogger("sqlfluff").setLevel(logging.CRITICAL)
        from sqlfluff.core import FluffConfig, Linter
        _linter = Linter(config=FluffConfig(
            overrides={"dialect": "tsql", "templater": "raw"}))
    return _linter


def _call_arguments(function):
    """Number of arguments of a sqlfluff `function` segment."""
    brackets = [c for c in function.segments if c.is_type("bracketed")]
    if not brackets:
        return 0
    inner = [c for c in brackets[0].segments
             if not (c.is_meta or c.is_whitespace or c.is_comment
                     or c.is_type("start_bracket", "end_bracket"))]
    if not inner:
        return 0
    return 1 + sum(1 for c in inner if c.is_type("comma"))


def _cast_fault(function):
    brackets = [c for c in function.segments if c.is_type("bracketed")]
    types = [c for c in brackets[0].segments if c.is_type("data_type")] \
        if brackets else []
    if not types:
        return "CAST without AS type"
    dtype = types[0]
    name = dtype.raw.split("(")[0].strip().strip("[]").lower()
    has_length = any(c.is_type("bracketed") for c in dtype.segments)
    if name in CAST_TYPES:
        return None
    if name in CAST_TYPES_WITH_LENGTH:
        if has_length:
            return None
        return "CAST to %s needs a length" % name.upper()
    return "CAST to %s is not allowed (use one of: %s)" % (
        dtype.raw.strip(), ", ".join(sorted(
            CAST_TYPES | {t + "(n)" for t in CAST_TYPES_WITH_LENGTH})))


def check_statement(sql):
    """Return the reasons SQL Server (or the common subset) rejects sql;
    an empty list means it passes."""
    if not sql.strip():
        return ["empty statement"]
    parse_text, code_text, names, reasons = prepare(sql)
    for pattern, reason in NOT_PORTABLE:
        if pattern.search(code_text):
            reasons.append(reason)

    parsed = _get_linter().parse_string(parse_text)
    for v in parsed.violations:
        desc = getattr(v, "desc", None)
        desc = desc() if callable(desc) else str(v)
        reasons.append("does not parse as T-SQL: " + _unmap(desc, names))
    tree = parsed.tree
    if tree is None:
        if not parsed.violations:
            reasons.append("does not parse as T-SQL")
        return reasons
    for seg in tree.recursive_crawl("unparsable"):
        reason = "does not parse as T-SQL: unparsable section %r" % (
            _unmap(seg.raw, names)[:80])
        if not any(r.startswith("does not parse") for r in reasons):
            reasons.append(reason)

    for function in tree.recursive_crawl("function"):
        name_segs = [c for c in function.segments
                     if c.is_type("function_name", "keyword")]
        raw = name_segs[0].raw if name_segs else function.raw.split("(")[0]
        name = re.sub(r"\s+", "", _unmap(raw, names)).lower()
        if name not in FUNCTIONS:
            reason = "function not allowed: " + name
            if name in FUNCTION_HINTS:
                reason += " (%s)" % FUNCTION_HINTS[name]
            reasons.append(reason)
            continue
        fewest, most = FUNCTIONS[name]
        n = _call_arguments(function)
        if n < fewest or (most is not None and n > most):
            want = str(fewest) if fewest == most else (
                "%d or more" % fewest if most is None
                else "%d to %d" % (fewest, most))
            reasons.append("%s takes %s argument%s on both engines, not %d"
                           % (name, want, "" if want == "1" else "s", n))
        if name == "cast":
            fault = _cast_fault(function)
            if fault:
                reasons.append(fault)
    return list(dict.fromkeys(reasons))


def _check_safely(sql):
    try:
        return check_statement(sql)
    except Exception as e:  # a parser crash must not hide the other results
        return ["checker error: %s: %s" % (type(e).__name__, e)]


# ---------------------------------------------------------------- the log

def read_log(paths, stdin=False):
    """Return (statements in first-seen order, unreadable-line messages,
    number of log files read)."""
    files = []
    for path in paths:
        if os.path.isdir(path):
            files += sorted(os.path.join(path, f) for f in os.listdir(path)
                            if f.startswith("statements-")
                            and f.endswith(".jsonl"))
        elif os.path.exists(path):
            files.append(path)
    seen = {}
    errors = []

    def take(lines, where):
        for n, line in enumerate(lines, 1):
            if not line.strip():
                continue
            try:
                value = json.loads(line)
            except ValueError:
                value = None
            if not isinstance(value, str):
                errors.append("%s:%d: not a JSON string: %s"
                              % (where, n, line.rstrip()[:120]))
                continue
            seen.setdefault(value, None)

    for f in files:
        with open(f, encoding="utf-8", errors="replace") as fh:
            take(fh, f)
    if stdin:
        take(sys.stdin, "<stdin>")
    return list(seen), errors, len(files)


def _rules_key():
    import sqlfluff
    with open(os.path.abspath(__file__), "rb") as fh:
        own = fh.read()
    return hashlib.sha256(own + sqlfluff.__version__.encode()).hexdigest()


def _digest(sql):
    return hashlib.sha256(sql.encode("utf-8")).hexdigest()


def _load_cache(path, key):
    try:
        with open(path, encoding="utf-8") as fh:
            data = json.load(fh)
        if data.get("rules") == key and isinstance(data.get("results"), dict):
            return data["results"]
    except (OSError, ValueError):
        pass
    return {}


def _save_cache(path, key, results):
    tmp = "%s.%d.tmp" % (path, os.getpid())
    try:
        with open(tmp, "w", encoding="utf-8") as fh:
            json.dump({"rules": key, "results": results}, fh)
        os.replace(tmp, path)
    except OSError as e:
        print("tsql_check: cannot write cache %s: %s" % (path, e),
              file=sys.stderr)


def check_all(statements, jobs=None):
    """Check statements, in parallel when there are enough of them.
    Returns a list of reason lists in the same order."""
    jobs = jobs or os.cpu_count() or 1
    _get_linter()  # load the dialect once; forked workers inherit it
    if jobs <= 1 or len(statements) < 2 * jobs:
        return [_check_safely(s) for s in statements]
    methods = multiprocessing.get_all_start_methods()
    ctx = multiprocessing.get_context("fork" if "fork" in methods else None)
    with concurrent.futures.ProcessPoolExecutor(jobs, mp_context=ctx) as pool:
        chunk = max(1, len(statements) // (jobs * 4))
        return list(pool.map(_check_safely, statements, chunksize=chunk))


def _default_cache(paths):
    dirs = [p for p in paths if os.path.isdir(p)]
    if len(dirs) != 1:
        return None
    d = os.path.abspath(dirs[0])
    return os.path.join(os.path.dirname(d),
                        os.path.basename(d) + ".tsql_check-cache.json")


def main(argv=None):
    ap = argparse.ArgumentParser(
        description="Check logged SQL statements against T-SQL and the "
                    "subset both SQLite and SQL Server accept.")
    ap.add_argument("paths", nargs="*",
                    help="statement log directories or .jsonl files")
    ap.add_argument("--stdin", action="store_true",
                    help="also read JSON-string lines from stdin")
    ap.add_argument("--sql", action="append", default=[], metavar="TEXT",
                    help="check this statement too (repeatable)")
    ap.add_argument("--require", action="store_true",
                    help="fail when there is nothing to check")
    ap.add_argument("--jobs", type=int, default=None,
                    help="worker processes (default: CPU count)")
    ap.add_argument("--cache", metavar="FILE",
                    help="result cache (default: <LOG_DIR>.tsql_check-"
                         "cache.json beside a single log directory)")
    ap.add_argument("--no-cache", action="store_true")
    ap.add_argument("--verbose", "-v", action="store_true",
                    help="also list passing statements and timing")
    args = ap.parse_args(argv)
    if not args.paths and not args.stdin and not args.sql:
        ap.error("give a log directory, .jsonl files, --stdin or --sql")

    started = time.monotonic()
    statements, errors, nfiles = read_log(args.paths, args.stdin)
    for sql in args.sql:
        if sql not in statements:
            statements.append(sql)
    for e in errors:
        print("tsql_check: unreadable log line: " + e)

    if not statements:
        where = ", ".join(args.paths) or "the input"
        print("tsql_check: nothing to check (no statements in %s)" % where)
        return 1 if (args.require or errors) else 0

    cache_path = None if args.no_cache else (
        args.cache or _default_cache(args.paths))
    key = _rules_key() if cache_path else None
    cache = _load_cache(cache_path, key) if cache_path else {}

    digests = [_digest(s) for s in statements]
    todo = [s for s, d in zip(statements, digests) if d not in cache]
    for s, reasons in zip(todo, check_all(todo, args.jobs)):
        cache[_digest(s)] = reasons
    if cache_path:
        _save_cache(cache_path, key, {d: cache[d] for d in digests})

    failed = 0
    for sql, d in zip(statements, digests):
        reasons = cache[d]
        if reasons:
            failed += 1
            print("FAIL: " + "; ".join(reasons))
            print("    " + sql.replace("\n", "\n    "))
        elif args.verbose:
            print("ok:   " + sql.replace("\n", "\n      "))
    if args.verbose:
        print("tsql_check: %d file(s), %d parsed now, %d from cache, %.1fs"
              % (nfiles, len(todo), len(statements) - len(todo),
                 time.monotonic() - started))
    print("tsql_check: %d statements, %d passed, %d failed"
          % (len(statements), len(statements) - failed, failed))
    return 1 if failed or errors else 0


if __name__ == "__main__":
    sys.exit(main())
