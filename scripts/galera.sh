#!/usr/bin/env bash
# A three-node MariaDB Galera cluster on loopback for the benchmark: three plain
# background mariadbd processes (no system service), each with its own folder under DIR
# (DIR/node1..3: data, socket, pid, log) and its own free ports.
#   bash scripts/galera.sh start DIR    start the cluster (made on first use); writes the
#                                       three client ports to DIR/ports, one per line
#   bash scripts/galera.sh stop DIR     stop all three nodes
#   bash scripts/galera.sh status DIR   each node's port, state and the cluster size
# All nodes share one root password, kept in DIR/root-password (mode 600) and never
# printed; DIR/nodeN/client.cnf hands it to the client tools. RETIFIX_GALERA_POOL sets each
# node's InnoDB buffer pool (default 64M).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=dbserver.sh
source "$ROOT/scripts/dbserver.sh"

NODES=(1 2 3)
# Debian ships the state-transfer scripts only in mariadb-server, whose installation would
# start and enable a system service: they are unpacked here instead.
SST_DIR="$ROOT/.local/galera-sst"
PROVIDER=/usr/lib/galera/libgalera_smm.so

galera_deps() {
    local missing=()
    [ -f "$PROVIDER" ] || missing+=(galera-4)
    command -v rsync >/dev/null || missing+=(rsync)
    command -v lsof >/dev/null || command -v ss >/dev/null || missing+=(lsof)
    local sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    if ((${#missing[@]})); then
        echo "Instalando pacotes: ${missing[*]}"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    [ -x "$SST_DIR/root/usr/bin/wsrep_sst_rsync" ] && return 0
    # The scripts must match the installed server.
    local version
    version="$(dpkg-query -W -f='${Version}' mariadb-server-core)"
    mkdir -p "$SST_DIR/deb"
    rm -f "$SST_DIR"/deb/*.deb
    (cd "$SST_DIR/deb" && apt-get download "mariadb-server=$version" 2>/dev/null) || {
        $sudo apt-get update
        (cd "$SST_DIR/deb" && apt-get download "mariadb-server=$version")
    }
    rm -rf "$SST_DIR/root"
    dpkg-deb -x "$SST_DIR"/deb/mariadb-server_*.deb "$SST_DIR/root"
}

node_dir() { echo "$1/node$2"; }

running() {
    local pidfile
    pidfile="$(node_dir "$1" "$2")/mysqld.pid"
    [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null
}

# DIR/nodes: one line per node, "client gmcast ist sst". Kept across starts while the
# ports stay free, so that a load program configured once keeps working.
choose_ports() {
    local dir="$1" taken=() p n
    if [ -f "$dir/nodes" ]; then
        local saved=() free=1
        read -r -d '' -a saved <"$dir/nodes" || true
        for p in "${saved[@]}"; do
            (echo >/dev/tcp/127.0.0.1/"$p") 2>/dev/null && free=0
        done
        [ "${#saved[@]}" = 12 ] && [ "$free" = 1 ] && return 0
    fi
    : >"$dir/nodes.new"
    for n in "${NODES[@]}"; do
        local line=()
        while [ "${#line[@]}" -lt 4 ]; do
            p="$(db_free_port)"
            [[ " ${taken[*]} " == *" $p "* ]] && continue
            taken+=("$p")
            line+=("$p")
        done
        echo "${line[*]}" >>"$dir/nodes.new"
    done
    mv "$dir/nodes.new" "$dir/nodes"
}

port_of() { sed -n "${2}p" "$1/nodes" | cut -d' ' -f"$3"; }

client_config() {
    local dir="$1" n="$2"
    (umask 077; printf '[client]\nuser=root\npassword="%s"\nsocket="%s"\n' \
        "$(db_password "$dir")" "$(node_dir "$dir" "$n")/mysqld.sock" >"$(node_dir "$dir" "$n")/client.cnf")
}

# Until node 1 of a new cluster has root's password, its root has none.
node_query() {
    local nd
    nd="$(node_dir "$1" "$2")"
    db_client "$nd" -N -B -e "$3" 2>/dev/null ||
        mariadb --no-defaults -S "$nd/mysqld.sock" -u root -N -B -e "$3" 2>/dev/null || true
}

wait_synced() {
    local dir="$1" n="$2" pid="$3" state="" _
    for _ in $(seq 1 900); do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "O nó $n do cluster parou; veja $(node_dir "$dir" "$n")/mysqld.err" >&2
            return 1
        fi
        state="$(node_query "$dir" "$n" "select variable_value from information_schema.global_status
            where variable_name = 'wsrep_local_state_comment'")"
        [ "$state" = Synced ] && return 0
        sleep 0.2
    done
    echo "O nó $n do cluster não sincronizou; veja $(node_dir "$dir" "$n")/mysqld.err" >&2
    return 1
}

start_node() {
    local dir="$1" n="$2" nd me gcomm="" m
    nd="$(node_dir "$dir" "$n")"
    me="$(id -un)"
    for m in "${NODES[@]}"; do
        gcomm+="${gcomm:+,}127.0.0.1:$(port_of "$dir" "$m" 2)"
    done
    local extra=()
    if [ "$n" = 1 ]; then
        # Node 1 always founds the cluster; the others join it and copy its state. After an
        # unclean stop Galera marks no node safe to found it: node 1's state is taken.
        extra+=(--wsrep-new-cluster)
        [ -f "$nd/data/grastate.dat" ] && sed -i 's/^safe_to_bootstrap: 0/safe_to_bootstrap: 1/' "$nd/data/grastate.dat"
    elif [ "$(id -u)" -eq 0 ]; then
        # Run by root, the receiving rsync daemon drops to nobody: it must own what it writes.
        chown -R nobody:nogroup "$nd/data"
        chmod 700 "$nd/data"
    fi
    # The state-transfer scripts are found on PATH; ours come first.
    PATH="$SST_DIR/root/usr/bin:$PATH" \
        mariadbd --no-defaults --user="$me" --datadir="$nd/data" --socket="$nd/mysqld.sock" \
        --port="$(port_of "$dir" "$n" 1)" --bind-address=127.0.0.1 --pid-file="$nd/mysqld.pid" \
        --log-error="$nd/mysqld.err" --skip-log-bin --lower-case-table-names=1 --skip-name-resolve \
        --innodb-buffer-pool-size="${RETIFIX_GALERA_POOL:-64M}" --innodb-flush-log-at-trx-commit=0 \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci --max-connections=500 \
        --binlog-format=ROW --innodb-autoinc-lock-mode=2 \
        --wsrep-on=ON --wsrep-provider="$PROVIDER" --wsrep-cluster-name=retifix \
        --wsrep-cluster-address="gcomm://$gcomm" \
        --wsrep-node-address="127.0.0.1:$(port_of "$dir" "$n" 2)" \
        --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$(port_of "$dir" "$n" 2);ist.recv_addr=127.0.0.1:$(port_of "$dir" "$n" 3);gcache.size=64M" \
        --wsrep-sst-method=rsync --wsrep-sst-receive-address="127.0.0.1:$(port_of "$dir" "$n" 4)" \
        "${extra[@]}" >/dev/null 2>&1 &
    wait_synced "$dir" "$n" $!
}

# Node 1's data folder is made once and given root's password; the others receive theirs
# from it when they join.
init_cluster() {
    local dir="$1" nd
    nd="$(node_dir "$dir" 1)"
    [ -d "$nd/data/mysql" ] && return 0
    rm -rf "$nd/data"
    mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$nd/data" \
        --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve \
        --lower-case-table-names=1 >"$nd/install.log" 2>&1 || { cat "$nd/install.log" >&2; return 1; }
    (umask 077; head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$dir/root-password")
    touch "$dir/.needs-users"
}

set_root_password() {
    local dir="$1" nd sql
    [ -f "$dir/.needs-users" ] || return 0
    nd="$(node_dir "$dir" 1)"
    sql="$(db_root_sql "$(db_password "$dir")")"
    if mariadb --no-defaults -S "$nd/mysqld.sock" -u root -e 'select 1' >/dev/null 2>&1; then
        mariadb --no-defaults -S "$nd/mysqld.sock" -u root <<<"$sql"
    else
        # An earlier start stopped halfway, after the password was set.
        db_client "$nd" <<<"$sql"
    fi
    rm -f "$dir/.needs-users"
}

cluster_start() {
    local dir="$1" n
    for n in "${NODES[@]}"; do
        if running "$dir" "$n"; then
            echo "O nó $n do cluster em $dir já está rodando; pare-o antes (stop)." >&2
            return 1
        fi
    done
    galera_deps
    # The folders are their owner's alone, but root's rsync daemon runs as nobody and must reach
    # the joiners' data folders: as root others may pass through them, not list them. The sockets
    # then need root's password, as over TCP.
    local mode=700
    [ "$(id -u)" -eq 0 ] && mode=711
    mkdir -p "$dir"
    chmod "$mode" "$dir"
    for n in "${NODES[@]}"; do
        mkdir -p "$(node_dir "$dir" "$n")/data"
        chmod "$mode" "$(node_dir "$dir" "$n")"
    done
    init_cluster "$dir"
    choose_ports "$dir"
    for n in "${NODES[@]}"; do
        client_config "$dir" "$n"
        # One at a time: two nodes joining at once would both ask node 1 for its state.
        start_node "$dir" "$n"
        [ "$n" = 1 ] && set_root_password "$dir"
    done
    cut -d' ' -f1 "$dir/nodes" >"$dir/ports"
    cat "$dir/ports"
}

cluster_stop() {
    local dir="$1" n
    # Node 1 last: the last node to leave is the one Galera marks safe to found the cluster again.
    for n in 3 2 1; do
        db_stop "$(node_dir "$dir" "$n")"
    done
}

cluster_status() {
    local dir="$1" n nd status=0
    for n in "${NODES[@]}"; do
        nd="$(node_dir "$dir" "$n")"
        if running "$dir" "$n"; then
            db_client "$nd" -N -B -e "select concat('nó $n: porta $(port_of "$dir" "$n" 1), ',
                max(if(variable_name = 'wsrep_local_state_comment', variable_value, null)), ', ',
                max(if(variable_name = 'wsrep_cluster_size', variable_value, null)), ' nó(s) no cluster')
                from information_schema.global_status
                where variable_name in ('wsrep_local_state_comment', 'wsrep_cluster_size')"
        else
            echo "nó $n: parado"
            status=3
        fi
    done
    return "$status"
}

action="${1:-}"
dir="${2:-}"
case "$action" in
start) [ -n "$dir" ] && mkdir -p "$dir" ;;
stop | status) ;;
*) dir= ;;
esac
if [ -z "$dir" ] || [ ! -d "$dir" ]; then
    echo "uso: bash scripts/galera.sh start|stop|status DIR" >&2
    exit 2
fi
dir="$(cd "$dir" && pwd)"
"cluster_$action" "$dir"
