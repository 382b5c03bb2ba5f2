# Shared by start and stop: where things live and how postgres tools are run.
# shellcheck shell=bash

devserver_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run_dir=${OV_DEV_RUN_DIR:-$devserver_dir/run}
server_pid_file=$run_dir/server.pid
pg_location_file=$run_dir/pg-location
fixture_mark=$run_dir/started-by-fixture

# Postgres refuses to run as root: then its tools run as the postgres user,
# from / since the caller's folder may be closed to that user.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then
    (cd / && runuser -u postgres -- "$@")
  else
    "$@"
  fi
}

find_pg_bin() {
  local dir
  if command -v pg_ctl >/dev/null 2>&1 && command -v initdb >/dev/null 2>&1; then
    dirname "$(readlink -f "$(command -v pg_ctl)")"
    return
  fi
  for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$dir/pg_ctl" ]; then echo "$dir"; return; fi
  done
  echo "devserver: no PostgreSQL server tools found; run scripts/setup" >&2
  return 1
}

# Server instance 1 keeps the historic names; the others are numbered.
instance_pid_file() { if [ "$1" -eq 1 ]; then echo "$server_pid_file"; else echo "$run_dir/server-$1.pid"; fi; }
instance_log() { if [ "$1" -eq 1 ]; then echo "$run_dir/logs/server.log"; else echo "$run_dir/logs/server-$1.log"; fi; }

# True while the process recorded in the pid file is still our server (a reused pid is not).
instance_running() {
  [ -f "$1" ] || return 1
  local pid
  pid=$(cat "$1")
  [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' < "/proc/$pid/cmdline" | grep -q "$devserver_dir/server/index.js"
}

server_running() { instance_running "$server_pid_file"; }
