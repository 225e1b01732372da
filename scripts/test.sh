#!/usr/bin/env bash
# Installs what is missing, checks that each folder of src/ includes only the
# folders before it, builds with warnings as errors, runs every test with CTest,
# then checks every SQL statement the tests ran against a T-SQL parser.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-test"
bash "$root/scripts/setup.sh"
/usr/bin/python3 "$root/scripts/include_check.py" "$root/src"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DESTATE_WERROR=ON -DESTATE_STATEMENT_LOG=ON -DESTATE_TESTS=ON -DESTATE_BENCH=ON

rm -rf "$build/statement-log"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
(cd "$build" && ctest -j"$(nproc)" --output-on-failure --timeout 600)

/usr/bin/python3 "$root/scripts/tsql_check.py" --require "$build/statement-log"
