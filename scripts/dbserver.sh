#!/usr/bin/env bash
# A private MariaDB server: own data folder, socket and port, a plain background
# process (no system service). Sourced by run.sh and test.sh.
#   db_start DIR PORT   initialises DIR on first use, starts the server, waits for it
#                       (DB_FLUSH_AT_COMMIT=2 keeps every commit through a killed server;
#                       the default 0 trades that for speed)
#   db_stop DIR         stops the server whose pid file is in DIR
#   db_free_port        prints a free TCP port on 127.0.0.1
#   db_client DIR ...   the mariadb client as root over the server's socket
# DIR is readable by its owner only, and the socket with it; root has the same
# password on the socket as over TCP.

db_free_port() {
    local p
    while :; do
        p=$((20000 + RANDOM % 30000))
        (echo >/dev/tcp/127.0.0.1/$p) 2>/dev/null || { echo "$p"; return; }
    done
}

# The root password lives in DIR/root-password (mode 600), generated at
# initialisation; nothing prints it. DIR/client.cnf hands it to the client tools, so
# it never shows in a process list.
db_password() { cat "$1/root-password"; }

db_client() {
    local dir="$1"
    shift
    mariadb --defaults-file="$dir/client.cnf" "$@"
}

_db_client_config() {
    local dir="$1"
    (umask 077; printf '[client]\nuser=root\npassword="%s"\nsocket="%s"\n' \
        "$(db_password "$dir")" "$dir/mysqld.sock" >"$dir/client.cnf")
}

# The statements that give root the password PW on the socket and over TCP, and drop the
# account install-db made for the host name.
db_root_sql() {
    local pw="$1"
    printf '%s\n' "ALTER USER 'root'@'localhost' IDENTIFIED BY '$pw';
CREATE OR REPLACE USER 'root'@'127.0.0.1' IDENTIFIED BY '$pw';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
CREATE OR REPLACE USER 'root'@'::1' IDENTIFIED BY '$pw';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'::1' WITH GRANT OPTION;
DROP USER IF EXISTS 'root'@'$(hostname)';
FLUSH PRIVILEGES;"
}

db_start() {
    local dir="$1" port="$2" pool="${3:-128M}"
    local me
    me="$(id -un)"
    mkdir -p "$dir"
    # The socket lives here: nobody else may reach it.
    chmod 700 "$dir"
    if [ ! -d "$dir/data/mysql" ]; then
        rm -rf "$dir/data"
        mariadb-install-db --no-defaults --user="$me" --datadir="$dir/data" \
            --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve \
            --lower-case-table-names=1 >"$dir/install.log" 2>&1 \
            || { cat "$dir/install.log" >&2; return 1; }
        (umask 077; head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$dir/root-password")
        touch "$dir/.needs-users"
    fi
    [ -f "$dir/client.cnf" ] || _db_client_config "$dir"
    mariadbd --no-defaults --user="$me" --datadir="$dir/data" --socket="$dir/mysqld.sock" \
        --port="$port" --bind-address=127.0.0.1 --pid-file="$dir/mysqld.pid" \
        --log-error="$dir/mysqld.err" --skip-log-bin --lower-case-table-names=1 --skip-name-resolve \
        --innodb-buffer-pool-size="$pool" --innodb-flush-log-at-trx-commit="${DB_FLUSH_AT_COMMIT:-0}" \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
        --max-connections=500 >/dev/null 2>&1 &
    local i
    for i in $(seq 1 600); do
        mariadb-admin --no-defaults -S "$dir/mysqld.sock" -u root ping >/dev/null 2>&1 && break
        sleep 0.2
    done
    if ! mariadb-admin --no-defaults -S "$dir/mysqld.sock" -u root ping >/dev/null 2>&1; then
        echo "O servidor MariaDB não iniciou; veja $dir/mysqld.err" >&2
        return 1
    fi
    # A new folder, or one made before root had a password on the socket: root gets it now.
    local sql
    sql="$(db_root_sql "$(db_password "$dir")")"
    if mariadb --no-defaults -S "$dir/mysqld.sock" -u root -e 'select 1' >/dev/null 2>&1; then
        mariadb --no-defaults -S "$dir/mysqld.sock" -u root <<<"$sql" || return 1
    elif [ -f "$dir/.needs-users" ]; then
        # An earlier start stopped halfway, after the password was set.
        db_client "$dir" <<<"$sql" || return 1
    fi
    rm -f "$dir/.needs-users"
}

db_stop() {
    local dir="$1" pid
    [ -f "$dir/mysqld.pid" ] || return 0
    pid="$(cat "$dir/mysqld.pid")"
    kill -TERM "$pid" 2>/dev/null || return 0
    while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
}
