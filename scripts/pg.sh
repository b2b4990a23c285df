#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL server on loopback for the tests.
#   scripts/pg.sh start DIR   -> prints the export lines for PGHOST/PGPORT/PGUSER/PGDATABASE
#   scripts/pg.sh stop DIR
set -euo pipefail
cmd=$1; dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

case "$cmd" in
start)
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
  as_pg "$bin/initdb" -D "$dir/data" -U lumo --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
  # A random free port on loopback; retried when another server holds it.
  started=0
  for _ in 1 2 3 4 5 6 7 8; do
    port=$(shuf -i 20000-60000 -n 1)
    if as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c max_connections=100" \
      start >/dev/null 2>&1; then
      started=1; break
    fi
  done
  if [ "$started" -ne 1 ]; then
    echo "Não foi possível iniciar o PostgreSQL de teste (veja $dir/server.log)" >&2
    exit 1
  fi
  as_pg "$bin/createdb" -h 127.0.0.1 -p "$port" -U lumo lumo_test
  echo "export PGHOST=127.0.0.1 PGPORT=$port PGUSER=lumo PGDATABASE=lumo_test"
  ;;
stop)
  [ -d "$dir/data" ] && as_pg "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
*) echo "uso: $0 start|stop DIR" >&2; exit 2 ;;
esac
