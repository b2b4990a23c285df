#!/usr/bin/env bash
# Times `lumoboletos-cli lote pdf` (one PDF of a whole stored batch, from the database) on a demo
# suite whose account 0001 has about 1,000 open receivables (4,000 demo titles), on SQLite.
# The batch is stored once with `lote gerar`; each run writes the PDF again.
#   bench/lote_pdf.sh [CLI] [RUNS]     (CLI default: build/cli/lumoboletos-cli)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli="${1:-$root/build/cli/lumoboletos-cli}"
runs="${2:-3}"
work=$(mktemp -d /tmp/lumo-bench-pdf.XXXXXX)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/suite"
"$cli" --base sqlite --suite "$work/suite" suite criar --demo --titulos 4000 >/dev/null
"$cli" --base sqlite --suite "$work/suite" lote gerar --conta 0001 --tipo S --pasta "$work/app" |
    sed -n 4p
# The templates the program carries beside itself.
mkdir -p "$work/app/Boletos" && cp "$(dirname "$cli")"/Boletos/*.lrt "$work/app/Boletos/"
for i in $(seq "$runs"); do
    echo -n "lote pdf #$i: "
    /usr/bin/time -f "%e s wall, %U s user, %S s sys, %M KB" \
        "$cli" --base sqlite --suite "$work/suite" lote pdf 1 --saida "$work/pdf$i" \
        --pasta "$work/app" 2>&1 >/dev/null | tail -1
done
pdf=$(ls "$work"/pdf1/*.pdf)
echo "$(pdfinfo "$pdf" | grep Pages), $(du -h "$pdf" | cut -f1)"
