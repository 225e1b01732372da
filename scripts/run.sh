#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database and its settings
# file when absent, and starts the client on it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release -DESTATE_TESTS=OFF -DESTATE_BENCH=OFF

config_home="${XDG_CONFIG_HOME:-$HOME/.config}"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
settings="$config_home/Orlimar2011.ini"
demo_db="$data_home/Orlimar2011/demo.db"

if [ ! -f "$demo_db" ]; then
  bash "$root/scripts/make_demo_db.sh" "$demo_db"
fi
if [ ! -f "$settings" ]; then
  bash "$root/scripts/make_demo_settings.sh" "$settings" "$demo_db"
fi

client="$root/build/src/estate-client"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display; starting the client on a virtual one (xvfb-run)"
  exec xvfb-run -a "$client" "$@"
fi
exec "$client" "$@"
