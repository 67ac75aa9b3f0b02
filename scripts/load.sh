#!/usr/bin/env bash
# The load benchmark: eight workstations × 10,000 actions on a fresh demo workshop of a private
# MariaDB, killed (SIGKILL) and started again twice during the run; prints each action's outcomes,
# the actions per second and the invariants.
#   bash scripts/load.sh [retifix-load options]     e.g. --workstations 4 --actions 1000
#   bash scripts/load.sh --cluster [options]        on a three-node Galera cluster (scripts/galera.sh)
# Builds first when the program is missing. Stops and removes its server at the end.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=dbserver.sh
source "$ROOT/scripts/dbserver.sh"
BUILD="${RETIFIX_BUILD_DIR:-$ROOT/build}"
[ -x "$BUILD/bin/retifix-load" ] || bash "$ROOT/scripts/build.sh"

BASE=/dev/shm
[ -d "$BASE" ] && [ -w "$BASE" ] || BASE="${TMPDIR:-/tmp}"
DBDIR="$(mktemp -d "$BASE/retifix-load-db.XXXXXX")"

if [ "${1:-}" = --cluster ]; then
    # The same load on a three-node cluster, each workstation on one node; no server is killed.
    shift
    cleanup() {
        bash "$ROOT/scripts/galera.sh" stop "$DBDIR" >/dev/null
        rm -rf "$DBDIR"
    }
    trap cleanup EXIT
    bash "$ROOT/scripts/galera.sh" start "$DBDIR" >/dev/null
    export RETIFIX_DB_HOST=127.0.0.1 RETIFIX_DB_PORT="$(sed -n 1p "$DBDIR/ports")" RETIFIX_DB_USER=root
    RETIFIX_DB_PASSWORD="$(cat "$DBDIR/root-password")"
    export RETIFIX_DB_PASSWORD
    "$BUILD/bin/retifix-load" --fresh --workstations 8 --actions 10000 --seconds 3600 \
        --ports "$(paste -sd, "$DBDIR/ports")" "$@"
    exit
fi

cleanup() {
    db_stop "$DBDIR"
    rm -rf "$DBDIR"
}
trap cleanup EXIT
PORT="$(db_free_port)"
# Every commit is written at once: a killed server must keep what it said it stored.
DB_FLUSH_AT_COMMIT=2 db_start "$DBDIR" "$PORT" 512M

export RETIFIX_DB_HOST=127.0.0.1 RETIFIX_DB_PORT="$PORT" RETIFIX_DB_USER=root
RETIFIX_DB_PASSWORD="$(db_password "$DBDIR")"
export RETIFIX_DB_PASSWORD
"$BUILD/bin/retifix-load" --fresh --workstations 8 --actions 10000 --seconds 3600 \
    --kill-server "$DBDIR" --kills 2 "$@"
