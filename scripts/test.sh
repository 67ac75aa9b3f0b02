#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB on a free port, runs
# every test with ctest, stops the server and exits non-zero on any failure.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=dbserver.sh
source "$ROOT/scripts/dbserver.sh"

bash "$ROOT/scripts/deps.sh"
bash "$ROOT/scripts/build.sh"

# A throw-away server: in memory when /dev/shm allows it, gone after the run.
BASE=/dev/shm
[ -d "$BASE" ] && [ -w "$BASE" ] || BASE="${TMPDIR:-/tmp}"
DBDIR="$(mktemp -d "$BASE/retifix-test-db.XXXXXX")"
cleanup() {
    local status=$?
    # A failed run shows the end of the server's log: a crash of the server is read there.
    if [ "$status" -ne 0 ] && [ -f "$DBDIR/mysqld.err" ]; then
        echo "--- fim do registro do servidor de testes ($DBDIR/mysqld.err) ---"
        tail -n 80 "$DBDIR/mysqld.err"
    fi
    db_stop "$DBDIR"
    rm -rf "$DBDIR"
}
trap cleanup EXIT
PORT="$(db_free_port)"
db_start "$DBDIR" "$PORT" 256M

export RETIFIX_DB_HOST=127.0.0.1 RETIFIX_DB_PORT="$PORT" RETIFIX_DB_USER=root
RETIFIX_DB_PASSWORD="$(db_password "$DBDIR")"
export RETIFIX_DB_PASSWORD
export QT_QPA_PLATFORM=offscreen

cd "${RETIFIX_BUILD_DIR:-$ROOT/build}"
ctest --output-on-failure -j"${RETIFIX_TEST_JOBS:-2}" "$@"
