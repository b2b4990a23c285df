#!/usr/bin/env bash
# Times `lumoboletos-cli lote gerar` on a demo suite whose account 0001 has 10,001 open
# receivables (40,000 demo titles), on SQLite and, when PG* points at a server, on PostgreSQL.
# Each run starts from a copy of the same suite.
#   bench/lote_gerar.sh [CLI] [RUNS]     (CLI default: build/cli/lumoboletos-cli)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli="${1:-$root/build/cli/lumoboletos-cli}"
runs="${2:-3}"
work=$(mktemp -d /tmp/lumo-bench-lote.XXXXXX)
trap 'rm -rf "$work"' EXIT

gerar() {  # base suite-folder app-folder
    /usr/bin/time -f "%e s wall, %U s user, %S s sys, %M KB" \
        "$cli" --base "$1" --suite "$2" lote gerar --conta 0001 --tipo S --pasta "$3" \
        2>&1 >"$work/out.txt" | tail -1
    head -4 "$work/out.txt" | tail -1
}

mkdir -p "$work/modelo/suite"
"$cli" --base sqlite --suite "$work/modelo/suite" suite criar --demo --titulos 40000 >/dev/null
for i in $(seq "$runs"); do
    rm -rf "$work/run" && cp -r "$work/modelo" "$work/run"
    echo -n "sqlite     #$i: "; gerar sqlite "$work/run/suite" "$work/run/app"
done

if command -v psql >/dev/null && psql -q -d postgres -c 'select 1' >/dev/null 2>&1; then
    psql -q -d postgres -c 'DROP DATABASE IF EXISTS lumo_bench_modelo' \
        -c 'CREATE DATABASE lumo_bench_modelo' >/dev/null
    mkdir -p "$work/pg/suite"
    PGDATABASE=lumo_bench_modelo "$cli" --base postgresql --suite "$work/pg/suite" \
        suite criar --demo --titulos 40000 >/dev/null
    for i in $(seq "$runs"); do
        psql -q -d postgres -c 'DROP DATABASE IF EXISTS lumo_bench_run' \
            -c 'CREATE DATABASE lumo_bench_run TEMPLATE lumo_bench_modelo' >/dev/null
        rm -rf "$work/pg/app"
        echo -n "postgresql #$i: "
        PGDATABASE=lumo_bench_run gerar postgresql "$work/pg/suite" "$work/pg/app"
    done
    psql -q -d postgres -c 'DROP DATABASE IF EXISTS lumo_bench_run' \
        -c 'DROP DATABASE IF EXISTS lumo_bench_modelo' >/dev/null
fi
