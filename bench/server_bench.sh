#!/usr/bin/env bash
# The back-end's bounded load test over loopback (`make bench-server`):
#   1. one server on SQLite;
#   2. the same while 1,000 connections trickle their headers and 5,000 idle keep-alive ones stay open;
#   3. two server processes sharing one PostgreSQL database, also with the held connections;
#   4. on each back-end, a server killed (SIGKILL) in the middle of the load and started again: every write
#      it acknowledged must still be there.
# The players come as if through a TLS proxy (the load generator sends X-Forwarded-For), so the servers
# trust 127.0.0.1; the held connections come from 127.1.x.y, which they do not trust.
# Usage: bench/server_bench.sh [BUILD_DIR]   (SECONDS_PER_RUN, PLAYERS, THREADS, IDLE and TRICKLING may be
# set)
set -euo pipefail
build=${1:-build}
seconds=${SECONDS_PER_RUN:-10}
players=${PLAYERS:-200}
threads=${THREADS:-32}
idle=${IDLE:-5000}
trickling=${TRICKLING:-1000}
server=$build/server/jadewell-server
load=$build/server/jadewell-server-load
postgres_script=$(dirname "$0")/../server/tests/postgres.sh
work=$(mktemp -d /tmp/jadewell-bench-XXXXXX)
pg_dir=""
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "$pg_dir" ]; then bash "$postgres_script" stop "$pg_dir" || true; rm -rf "$pg_dir"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# start_server NAME ARGS...: starts a server in the background; sets $url and $pid.
start_server() {
  local name=$1
  shift
  local out=$work/$name.out
  "$server" --port 0 --workers 64 --trust-proxy 127.0.0.1/32 "$@" >"$out" 2>"$work/$name.err" &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 100); do
    if grep -q '^listening on ' "$out" 2>/dev/null; then break; fi
    sleep 0.1
  done
  url=$(sed -n 's/^listening on //p' "$out")
  [ -n "$url" ] || { echo "server $name did not start:"; cat "$work/$name.err"; exit 1; }
}

# kill_test LABEL DATABASE_ARGS...: load, SIGKILL the server a third of the way in, restart, verify.
kill_test() {
  local label=$1
  shift
  start_server "$label-before" "$@"
  local before_pid=$pid
  "$load" --urls "$url" --players 50 --threads 16 --seconds 6 --acks "$work/$label.acks" \
    >"$work/$label.load" 2>"$work/$label.load-err" &
  local load_pid=$!
  for _ in $(seq 300); do
    if grep -q 'timed load started' "$work/$label.load-err" 2>/dev/null; then break; fi
    sleep 0.1
  done
  sleep 2
  kill -9 "$before_pid"
  wait "$load_pid"
  echo "  load while killed: $(cat "$work/$label.load")"
  start_server "$label-after" "$@"
  echo "  $("$load" --urls "$url" --players 50 --verify "$work/$label.acks")"
  kill "$pid"
}

echo "== SQLite, one server process"
start_server sqlite --data "$work/sqlite"
"$load" --urls "$url" --players "$players" --threads "$threads" --seconds "$seconds"
kill "$pid"

echo "== SQLite, one server process, with $trickling trickling and $idle idle connections held"
start_server sqlite-held --data "$work/sqlite-held"
"$load" --urls "$url" --players "$players" --threads "$threads" --seconds "$seconds" \
  --hold-idle "$idle" --hold-trickling "$trickling"
kill "$pid"

echo "== SQLite, server killed mid-load and restarted"
kill_test sqlite-kill --data "$work/sqlite-kill"

pg_dir=$(mktemp -d /tmp/jadewell-bench-pg-XXXXXX)
if ! pg_url=$(bash "$postgres_script" start "$pg_dir"); then
  echo "== PostgreSQL skipped: it cannot be installed or started here"
  pg_dir=""
  exit 0
fi
bash "$postgres_script" createdb "$pg_dir" bench
bash "$postgres_script" createdb "$pg_dir" killtest
pg_base=${pg_url%%\?*}
pg_base=${pg_base%/*}

echo "== PostgreSQL, two server processes on one database"
start_server pg-a --database "$pg_base/bench?host=$pg_dir"
first=$url
start_server pg-b --database "$pg_base/bench?host=$pg_dir"
"$load" --urls "$first,$url" --players "$players" --threads "$threads" --seconds "$seconds"

echo "== PostgreSQL, two server processes, with $trickling trickling and $idle idle connections held on the first"
"$load" --urls "$first,$url" --players "$players" --threads "$threads" --seconds "$seconds" \
  --hold-idle "$idle" --hold-trickling "$trickling"

echo "== PostgreSQL, server killed mid-load and restarted"
kill_test pg-kill --database "$pg_base/killtest?host=$pg_dir"
