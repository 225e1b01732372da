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

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
