#!/usr/bin/env bash
# Installs what is missing, builds, starts the local private MariaDB (data kept in
# .local/db), creates the demo workshop on first use and opens the program at its login.
# The program connects as root unless RETIFIX_APP_USER and RETIFIX_APP_PASSWORD name
# another account (README: an account with only the rights the program needs).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=dbserver.sh
source "$ROOT/scripts/dbserver.sh"

bash "$ROOT/scripts/deps.sh"
bash "$ROOT/scripts/build.sh"

BIN="${RETIFIX_BUILD_DIR:-$ROOT/build}/bin"
DBDIR="$ROOT/.local/db"
DATABASE=retifix
mkdir -p "$DBDIR"

started_here=0
if ! { [ -f "$DBDIR/mysqld.pid" ] && kill -0 "$(cat "$DBDIR/mysqld.pid")" 2>/dev/null; }; then
    [ -f "$DBDIR/port" ] || db_free_port >"$DBDIR/port"
    db_start "$DBDIR" "$(cat "$DBDIR/port")"
    started_here=1
fi
PORT="$(cat "$DBDIR/port")"
PASSWORD="$(db_password "$DBDIR")"

if [ ! -f "$DBDIR/demo-loaded" ]; then
    RETIFIX_DB_PORT="$PORT" RETIFIX_DB_USER=root RETIFIX_DB_PASSWORD="$PASSWORD" "$BIN/retifix-db" demo --database "$DATABASE"
    touch "$DBDIR/demo-loaded"
else
    # Upgrades the schema of a database made by an older build.
    RETIFIX_DB_PORT="$PORT" RETIFIX_DB_USER=root RETIFIX_DB_PASSWORD="$PASSWORD" "$BIN/retifix-db" install --database "$DATABASE" >/dev/null
fi

# The program reads these next to its executable.
printf '127.0.0.1:%s\n' "$PORT" >"$BIN/sys.txt"
printf '%s\n' "$DATABASE" >"$BIN/banco.txt"
# Values quoted, so that any password reads back as it is.
ini_quote() {
    local value="${1//\\/\\\\}"
    printf '"%s"' "${value//\"/\\\"}"
}
APP_USER="${RETIFIX_APP_USER:-root}"
APP_PASSWORD="${RETIFIX_APP_PASSWORD:-$PASSWORD}"
(umask 077; printf '[database]\nuser=%s\npassword=%s\n' "$(ini_quote "$APP_USER")" "$(ini_quote "$APP_PASSWORD")" \
    >"$BIN/retifix.ini")

status=0
"$BIN/retifix" || status=$?
if [ "$started_here" = 1 ]; then
    db_stop "$DBDIR"
fi
exit "$status"
