#!/usr/bin/env bash
# Sets up, builds and runs every test: installs the packages, builds with warnings as errors,
# starts a PostgreSQL server on loopback in a temporary folder, runs ctest, stops the server,
# then fuzzes the return readers and the JSON input briefly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" -DLUMO_WERROR=ON

pgdir=$(mktemp -d /tmp/lumo-pg.XXXXXX)
trap 'bash "$root/scripts/pg.sh" stop "$pgdir"' EXIT
eval "$(bash "$root/scripts/pg.sh" start "$pgdir")"
export LUMO_TEST_POSTGRES=1

cd "${LUMO_BUILD_DIR:-$root/build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"

# A short fuzzing run of the return readers and the JSON input (clang, ASan + UBSan); longer
# runs by hand.
bash "$root/scripts/fuzz.sh" "${LUMO_FUZZ_SECONDS:-15}"
