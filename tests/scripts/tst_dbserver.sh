#!/usr/bin/env bash
# The private server of scripts/dbserver.sh: its folder (and so its socket) belongs to its
# owner alone, and root needs the password on the socket as over TCP, also in a folder made
# before root had one there.
set -euo pipefail
# shellcheck source=../../scripts/dbserver.sh
source "$1/scripts/dbserver.sh"
DIR="$(mktemp -d "${TMPDIR:-/tmp}/retifix-dbserver.XXXXXX")"
trap 'db_stop "$DIR"; rm -rf "$DIR"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
check() {
    [ "$(stat -c %a "$DIR")" = 700 ] || fail "folder mode $(stat -c %a "$DIR"), expected 700"
    if mariadb --no-defaults -S "$DIR/mysqld.sock" -u root -e 'select 1' >/dev/null 2>&1; then
        fail "root connects over the socket without a password"
    fi
    [ "$(db_client "$DIR" -N -e "select count(*) from mysql.user where user = 'root' and authentication_string = ''")" = 0 ] \
        || fail "a root account without password"
    [ "$(db_client "$DIR" -N -e 'select 1')" = 1 ] || fail "root with its password is refused"
}

db_start "$DIR" "$(db_free_port)" 32M
check
db_client "$DIR" -e "ALTER USER 'root'@'localhost' IDENTIFIED BY ''"
chmod 755 "$DIR"
db_stop "$DIR"
db_start "$DIR" "$(db_free_port)" 32M
check
echo PASS
