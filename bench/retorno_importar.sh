#!/usr/bin/env bash
# Times `lumoboletos-cli retorno importar --processar` of a return with 10,001 payments: a demo
# suite whose account 0001 has 10,001 open receivables (40,000 demo titles), their batch
# (`lote gerar`) and the bank's return for it (`simular-retorno --pagos 100`: paid on time, late
# with interest, partly, with discount). Each run posts on a copy of the same suite; the load and
# the posting are timed together, as the window runs them. SQLite and, when PG* points at a
# server, PostgreSQL.
#   bench/retorno_importar.sh [CLI] [RUNS]     (CLI default: build/cli/lumoboletos-cli)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli="${1:-$root/build/cli/lumoboletos-cli}"
runs="${2:-3}"
work=$(mktemp -d /tmp/lumo-bench-retorno.XXXXXX)
trap 'rm -rf "$work"' EXIT

prepara() {  # base suite-folder
    "$cli" --base "$1" --suite "$2" suite criar --demo --titulos 40000 >/dev/null
    "$cli" --base "$1" --suite "$2" lote gerar --conta 0001 --tipo S --pasta "$work/app" \
        --usuario 0002 >/dev/null
    "$cli" --base "$1" --suite "$2" simular-retorno 1 --saida "$work/retorno.ret" --pagos 100 \
        >/dev/null
}
posta() {  # base suite-folder
    /usr/bin/time -f "%e s wall, %U s user, %S s sys, %M KB" \
        "$cli" --base "$1" --suite "$2" retorno importar "$work/retorno.ret" --processar \
        --usuario 0002 2>&1 >"$work/out.txt" | tail -1
    echo "    $(grep -c '"resultado":"postado"' "$work/out.txt") títulos postados"
}

mkdir -p "$work/modelo/suite"
prepara sqlite "$work/modelo/suite"
for i in $(seq "$runs"); do
    rm -rf "$work/run" && cp -r "$work/modelo" "$work/run"
    echo -n "sqlite     #$i: "; posta sqlite "$work/run/suite"
done

if command -v psql >/dev/null && psql -q -d postgres -c 'select 1' >/dev/null 2>&1; then
    psql -q -d postgres -c 'DROP DATABASE IF EXISTS lumo_bench_modelo' \
        -c 'CREATE DATABASE lumo_bench_modelo' >/dev/null
    mkdir -p "$work/pg/suite"
    PGDATABASE=lumo_bench_modelo prepara postgresql "$work/pg/suite"
    for i in $(seq "$runs"); do
        psql -q -d postgres -c 'DROP DATABASE IF EXISTS lumo_bench_run' \
            -c 'CREATE DATABASE lumo_bench_run TEMPLATE lumo_bench_modelo' >/dev/null
        echo -n "postgresql #$i: "
        PGDATABASE=lumo_bench_run posta postgresql "$work/pg/suite"
    done
    psql -q -d postgres -c 'DROP DATABASE IF EXISTS lumo_bench_run' \
        -c 'DROP DATABASE IF EXISTS lumo_bench_modelo' >/dev/null
fi
