#!/usr/bin/env bash
# A throw-away PostgreSQL server in a folder, for the server's tests and its bench.
#   postgres.sh start DIR   initialises and starts it (Unix socket in DIR, no TCP), prints the connection URL
#   postgres.sh createdb DIR NAME   adds an empty database
#   postgres.sh stop DIR    stops it
# PostgreSQL refuses to run as root, so under root the server runs as the user "nobody".
# Exit status 77: PostgreSQL is not installed here.
set -euo pipefail
command=$1
dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL is not installed (no initdb under /usr/lib/postgresql; Debian package postgresql)" >&2
  exit 77
fi

as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

case "$command" in
start)
  mkdir -p "$dir"
  chmod 0755 "$dir"
  if [ "$(id -u)" = 0 ]; then chown nobody "$dir"; fi
  as_owner "$bin/initdb" -D "$dir/data" -U jadewell -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/postgres.log" -w -t 30 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c max_connections=200" start >/dev/null
  as_owner "$bin/createdb" -h "$dir" -U jadewell jadewell
  echo "postgresql://jadewell@/jadewell?host=$dir"
  ;;
createdb)
  as_owner "$bin/createdb" -h "$dir" -U jadewell "$3"
  ;;
stop)
  as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null
  ;;
*)
  echo "usage: postgres.sh start DIR | createdb DIR NAME | stop DIR" >&2
  exit 2
  ;;
esac
