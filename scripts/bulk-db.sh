#!/usr/bin/env bash
# A large database for benchmarks and load tests: starts the private MariaDB kept in
# .local/bulkdb (its own socket and a free port, a plain background process) and, on
# first use, fills the database retifix_bulk with the generator's defaults (1,000,000
# orders, about 5,000,000 lines, 200,000 customers, 20,000 products; a few minutes).
# The server keeps running for the benchmarks.
#   bash scripts/bulk-db.sh           start (and fill on first use)
#   bash scripts/bulk-db.sh fresh     drop retifix_bulk and fill it again
#   bash scripts/bulk-db.sh stop      stop the server
# Arguments after start or fresh go to "retifix-db bulk", e.g. fresh --orders 100000.
# RETIFIX_BULK_POOL sets the InnoDB buffer pool (default 4G).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=dbserver.sh
source "$ROOT/scripts/dbserver.sh"

DBDIR="$ROOT/.local/bulkdb"
DATABASE=retifix_bulk
action="${1:-start}"
shift || true

if [ "$action" = stop ]; then
    db_stop "$DBDIR"
    exit 0
fi
if [ "$action" != start ] && [ "$action" != fresh ]; then
    echo "uso: bash scripts/bulk-db.sh [fresh|stop]" >&2
    exit 2
fi

bash "$ROOT/scripts/deps.sh"
bash "$ROOT/scripts/build.sh"
BIN="${RETIFIX_BUILD_DIR:-$ROOT/build}/bin"

mkdir -p "$DBDIR"
if ! { [ -f "$DBDIR/mysqld.pid" ] && kill -0 "$(cat "$DBDIR/mysqld.pid")" 2>/dev/null; }; then
    [ -f "$DBDIR/port" ] || db_free_port >"$DBDIR/port"
    db_start "$DBDIR" "$(cat "$DBDIR/port")" "${RETIFIX_BULK_POOL:-4G}"
fi
PORT="$(cat "$DBDIR/port")"
PASSWORD="$(db_password "$DBDIR")"

if [ "$action" = fresh ]; then
    db_client "$DBDIR" -e "drop database if exists $DATABASE"
    rm -f "$DBDIR/filled"
fi
if [ ! -f "$DBDIR/filled" ]; then
    # An interrupted fill leaves a partial database: start it over.
    db_client "$DBDIR" -e "drop database if exists $DATABASE"
    RETIFIX_DB_PORT="$PORT" RETIFIX_DB_PASSWORD="$PASSWORD" "$BIN/retifix-db" bulk --database "$DATABASE" "$@"
    touch "$DBDIR/filled"
fi

echo "Banco $DATABASE no servidor 127.0.0.1:$PORT (senha de root em $DBDIR/root-password)."
echo "Para parar o servidor: bash scripts/bulk-db.sh stop"
