#!/usr/bin/env bash
# Writes the settings file of the demo database. It holds the database and
# super-user passwords and the password of issued confirmation sheets, so
# only its owner may read it.
# Usage: make_demo_settings.sh SETTINGS.ini DEMO.db
set -euo pipefail
settings="${1:?usage: make_demo_settings.sh SETTINGS.ini DEMO.db}"
demo_db="${2:?usage: make_demo_settings.sh SETTINGS.ini DEMO.db}"
mkdir -p "$(dirname "$settings")"
umask 077
tmp="$(mktemp "${settings}.XXXXXX")"
trap 'rm -f "$tmp"' EXIT
cat > "$tmp" <<INI
[DBConfig]
Driver=SQLite
DBname=$demo_db
Svr=
UID=
PWD=
Edition=2000

[CompanyName]
Name=翠湖物业管理有限公司
Name_ENG=Cuihu Property Management Co., Ltd.

[SuperUser]
Name=kelVo
Password=planet

[Projects]
ConfirmationSheetPassword=qorpaldesmun
INI
chmod 600 "$tmp"
mv "$tmp" "$settings"
trap - EXIT
echo "settings: $settings"
