#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz (clang, ASan + UBSan) and runs each for SECONDS
# (default 20) from a seed corpus of the peer CNAB files and fuzz/seeds. The corpus grows in
# build-fuzz/corpus between runs; a crashing input lands in build-fuzz/artifacts and makes the
# script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
secs="${1:-20}"
build="${LUMO_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_FUZZ=ON \
  -DLUMO_BUILD_GUI=OFF -DLUMO_BUILD_TESTS=OFF -DLUMO_BUILD_BENCH=OFF >/dev/null
targets=(fuzz_retorno_itau fuzz_retorno_le_cedente fuzz_retorno_safra237 fuzz_json)
cmake --build "$build" --target "${targets[@]}"

# Return readers start from the peer files and fuzz/seeds; the JSON input from fuzz/seeds/json.
seeds="$build/seeds"
rm -rf "$seeds" && mkdir -p "$seeds" "$build/artifacts"
find "$root/tests/fixtures/peers" -type f \( -iname '*.ret' -o -iname '*.crt' \) \
  -exec cp {} "$seeds/" \;
find "$root/fuzz/seeds" -maxdepth 1 -type f -exec cp {} "$seeds/" \;

status=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  seeds_t="$seeds"
  [ "$t" = fuzz_json ] && seeds_t="$root/fuzz/seeds/json"
  echo "== $t: ${secs}s"
  if ! "$build/fuzz/$t" -max_total_time="$secs" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
      "$build/corpus/$t" "$seeds_t" 2>"$build/$t.log"; then
    status=1
    echo "!! $t found a fault: see $build/$t.log and $build/artifacts/"
    grep -E "ERROR|SUMMARY|runtime error|terminate" "$build/$t.log" | head -5 || true
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/$t.log" || true
done
exit "$status"
