#!/usr/bin/env bash
# Creates the embedded demo database: the schema of data/schema plus the demo
# company of data/demo. Usage: make_demo_db.sh OUTPUT.db
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: make_demo_db.sh OUTPUT.db}"
mkdir -p "$(dirname "$out")"
tmp="$(mktemp "${out}.XXXXXX")"
trap 'rm -f "$tmp"' EXIT
{
  echo "BEGIN;"
  cat "$root"/data/schema/*.sql "$root"/data/demo/*.sql
  echo "COMMIT;"
} | sqlite3 -bail "$tmp"
mv "$tmp" "$out"
trap - EXIT
echo "demo database: $out"
