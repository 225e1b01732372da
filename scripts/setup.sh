#!/usr/bin/env bash
# Installs the Debian packages the client, its tests and its tools need.
# Quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc libqt6opengl6-dev
  libgl-dev
  unixodbc unixodbc-dev tdsodbc
  libzip-dev zlib1g-dev
  qt6-webengine-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev libqrencode-dev
  fonts-noto-cjk fonts-noto-color-emoji fonts-arphic-ukai fonts-arphic-uming fonts-dejavu-core qt6-translations-l10n
  xvfb xauth x11-utils wmctrl
  zbar-tools poppler-utils libreoffice-calc-nogui libreoffice-writer-nogui
  python3 python3-openpyxl python3-docx sqlfluff
  sqlite3 libsqlite3-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Another run of the package manager (a second script's set-up, unattended
# upgrades) may hold its locks: the set-up waits for them, up to this many
# seconds, instead of failing.
LOCK_WAIT=600

# apt-get waits for the dpkg lock when told to, but not for the lock of the
# package lists that update takes: that one is waited for here.
update_lists() {
  local waited=0 rc out
  for (( ; ; )); do
    rc=0
    out=$($SUDO env LC_ALL=C apt-get update -qq 2>&1) || rc=$?
    if ((rc == 0)) || ! grep -q "Could not get lock" <<<"$out" || ((waited >= LOCK_WAIT)); then
      if [ -n "$out" ]; then printf '%s\n' "$out" >&2; fi
      return "$rc"
    fi
    if ((waited == 0)); then echo "setup: waiting for another run of the package manager to finish" >&2; fi
    sleep 5
    waited=$((waited + 5))
  done
}

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  update_lists
  $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout="$LOCK_WAIT" --no-install-recommends "${missing[@]}" >/dev/null
fi
